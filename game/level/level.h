// The game's running level: its level class, configuration, the player's order path and the class-wide callbacks.
#pragma once

#include "game/level/level_completed_handler.h"
#include "game/level/level_info.h"
#include "game/level/level_orders.h"
#include "game/level/velora_level.h"
#include "game/level/velora_level_config.h"
