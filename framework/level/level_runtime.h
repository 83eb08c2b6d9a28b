// Level runtime: the running level, its configuration, goals, bonuses, depth sorting and sprite effects, events.
#pragma once

// The running level and its configuration
#include "framework/level/background.h"
#include "framework/level/i_on_level_mouse_handler.h"
#include "framework/level/level.h"
#include "framework/level/level_camera.h"
#include "framework/level/level_camera_center.h"
#include "framework/level/level_config.h"
#include "framework/level/timing_debugger.h"

// Conditions, goals and their triggers
#include "framework/level/cancelable_level_condition.h"
#include "framework/level/level_condition.h"
#include "framework/level/level_goal.h"
#include "framework/level/level_objects_count_trigger.h"
#include "framework/level/level_trigger.h"

// Bonuses, their combination, trigger and activator component
#include "framework/level/affected_level_object.h"
#include "framework/level/bonus.h"
#include "framework/level/bonus_activator_component.h"
#include "framework/level/bonus_activator_component_state.h"
#include "framework/level/bonus_activator_component_state_type.h"
#include "framework/level/bonus_activator_component_trigger.h"
#include "framework/level/bonus_modifiers.h"
#include "framework/level/bonus_trigger.h"
#include "framework/level/level_object_bonus.h"
#include "framework/level/level_resource_freeze_bonus.h"
#include "framework/level/level_time_bonus.h"
#include "framework/level/level_time_speed_bonus.h"
#include "framework/level/object_producer_speed_bonus.h"
#include "framework/level/resource_value_producer_speed_bonus.h"
#include "framework/level/runner_speed_bonus.h"
#include "framework/level/speed_bonus.h"
#include "framework/level/task_cost_reduce_bonus.h"
#include "framework/level/work_resources_bonus.h"
#include "framework/level/work_speed_bonus.h"
#include "framework/level/worker_speed_bonus.h"

// Depth sorting, sprite effects and animation-state behaviours
#include "framework/level/animation_for_process.h"
#include "framework/level/random_transition_behaviour.h"
#include "framework/level/simple_y_sorter.h"
#include "framework/level/sortable_part.h"
#include "framework/level/sorter.h"
#include "framework/level/sprite_fade_effect.h"
#include "framework/level/sprite_highlight_effect.h"

// Events
#include "framework/level/bonus_activator_component_event.h"
#include "framework/level/bonus_event.h"
#include "framework/level/level_condition_event.h"
#include "framework/level/level_event.h"
#include "framework/level/level_mouse_event.h"
