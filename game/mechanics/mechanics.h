// Special level mechanics: the events of the level creatures.
#pragma once

#include "game/mechanics/druid_event.h"
#include "game/mechanics/druid_trigger.h"
#include "game/mechanics/mouse_event.h"
#include "game/mechanics/mouse_trigger.h"
