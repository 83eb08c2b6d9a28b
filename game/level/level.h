// The game's running level: its level class, configuration and the class-wide completion callbacks.
#pragma once

#include "game/level/level_completed_handler.h"
#include "game/level/velora_level.h"
#include "game/level/velora_level_config.h"
