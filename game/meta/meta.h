// Campaign and meta game: level results, the achievements and the events of the campaign map.
#pragma once

#include "game/meta/achievements.h"
#include "game/meta/level_result_calculator.h"
#include "game/meta/level_unlock_event.h"
