// Level runtime: the running level, its configuration, conditions and goals, and the level's events.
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

// Events
#include "framework/level/bonus_activator_component_event.h"
#include "framework/level/bonus_event.h"
#include "framework/level/level_condition_event.h"
#include "framework/level/level_event.h"
#include "framework/level/level_mouse_event.h"
