// Level objects and their components: the events they announce.
#pragma once

#include "framework/levelobject/health_area_component_event.h"
#include "framework/levelobject/health_component_event.h"
#include "framework/levelobject/level_object_event.h"
#include "framework/levelobject/stated_game_objects_component_event.h"
#include "framework/levelobject/task_cost_modifier_area_component_event.h"
#include "framework/levelobject/task_cost_modifier_component_event.h"
#include "framework/levelobject/triggered_state_transition_event.h"
#include "framework/levelobject/tween_component_event.h"
#include "framework/levelobject/visibility_are_component_event.h"
#include "framework/levelobject/visibility_component_event.h"
