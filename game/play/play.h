// Headless play: sessions, play scripts and their runner, the end-state report and hash, the autoplayer.
#pragma once

#include "game/play/autoplayer.h"
#include "game/play/end_state.h"
#include "game/play/headless_play.h"
#include "game/play/play_script.h"
#include "game/play/play_script_runner.h"
#include "game/play/play_session.h"
