// Headless play: sessions, play scripts and their runner, the end-state report and hash, the autoplayer, the whole
// run from the start scene (shell loop).
#pragma once

#include "game/play/autoplayer.h"
#include "game/play/end_state.h"
#include "game/play/headless_play.h"
#include "game/play/play_script.h"
#include "game/play/play_script_runner.h"
#include "game/play/play_session.h"
#include "game/play/shell_loop.h"
