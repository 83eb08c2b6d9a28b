// Level objects and their components: states, transitions, state triggers, the component framework, and the events they
// announce.
#pragma once

// Level objects, states and transitions
#include "framework/levelobject/base_component.h"
#include "framework/levelobject/base_component_state.h"
#include "framework/levelobject/i_animator_provider.h"
#include "framework/levelobject/i_base_component.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_state.h"
#include "framework/levelobject/level_object_state_trigger.h"
#include "framework/levelobject/level_object_state_trigger_handler.h"
#include "framework/levelobject/level_object_states_list.h"
#include "framework/levelobject/level_object_trigger.h"
#include "framework/levelobject/state_transition_description.h"
#include "framework/levelobject/triggered_state_transition.h"

// Events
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
