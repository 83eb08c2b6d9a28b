// Level objects and their components: states, transitions, state triggers, the component framework, the simple
// component families, and the events they announce.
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

// Areas: components acting on other components inside or outside circles
#include "framework/levelobject/abstract_area_component.h"
#include "framework/levelobject/abstract_area_component_state.h"
#include "framework/levelobject/abstract_area_component_state_type.h"
#include "framework/levelobject/area.h"
#include "framework/levelobject/i_component_affected_by_area.h"
#include "framework/levelobject/ordered_ref_set.h"

// Health and health areas
#include "framework/levelobject/health_area_component.h"
#include "framework/levelobject/health_area_component_state.h"
#include "framework/levelobject/health_area_component_trigger.h"
#include "framework/levelobject/health_component.h"
#include "framework/levelobject/health_component_state.h"
#include "framework/levelobject/health_component_state_type.h"
#include "framework/levelobject/health_component_trigger.h"

// Visibility and visibility areas
#include "framework/levelobject/visibility_area_component.h"
#include "framework/levelobject/visibility_area_component_state.h"
#include "framework/levelobject/visibility_area_effect.h"
#include "framework/levelobject/visibility_component.h"
#include "framework/levelobject/visibility_component_state.h"
#include "framework/levelobject/visibility_component_state_type.h"
#include "framework/levelobject/visibility_component_trigger.h"

// Extra task costs and stock limits
#include "framework/levelobject/level_resource_limit_modifier_component.h"
#include "framework/levelobject/level_resource_limit_modifier_component_state.h"
#include "framework/levelobject/level_resource_limit_modifier_component_state_type.h"
#include "framework/levelobject/task_cost_modifier_area_component.h"
#include "framework/levelobject/task_cost_modifier_area_component_state.h"
#include "framework/levelobject/task_cost_modifier_component.h"
#include "framework/levelobject/task_cost_modifier_component_state.h"
#include "framework/levelobject/task_cost_modifier_component_state_type.h"

// Sounds (played through IAudioDataPlayer, by default DefaultAudioDataPlayer)
#include "framework/levelobject/audio_component.h"
#include "framework/levelobject/audio_component_state.h"
#include "framework/levelobject/audio_component_state_type.h"
#include "framework/levelobject/audio_data.h"
#include "framework/levelobject/default_audio_data_player.h"
#include "framework/levelobject/i_audio_data_player.h"

// Decorations, interface-element positions and tooltips
#include "framework/levelobject/stated_game_objects_component.h"
#include "framework/levelobject/stated_game_objects_component_state.h"
#include "framework/levelobject/stated_game_objects_component_state_type.h"
#include "framework/levelobject/tooltip_component.h"
#include "framework/levelobject/tooltip_component_state.h"
#include "framework/levelobject/tooltip_component_state_type.h"
#include "framework/levelobject/ui_element_position.h"
#include "framework/levelobject/ui_elements_positions_component.h"
#include "framework/levelobject/ui_elements_positions_component_state.h"
#include "framework/levelobject/ui_elements_positions_component_state_type.h"

// Tweens (ScriptableTween assets; ScalePunchTween is the framework's kind)
#include "framework/levelobject/scale_punch_tween.h"
#include "framework/levelobject/scriptable_tween.h"
#include "framework/levelobject/tween_component.h"
#include "framework/levelobject/tween_component_state.h"
#include "framework/levelobject/tween_component_state_type.h"
#include "framework/levelobject/tween_component_trigger.h"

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
