// Economy and work: resource kinds and amounts, their trigger, and the events of resources, tasks, workers,
// runners, bases and producers.
#pragma once

// Resources
#include "framework/economy/limited_resource_value.h"
#include "framework/economy/resource.h"
#include "framework/economy/resource_value.h"
#include "framework/economy/resource_value_trigger.h"
#include "framework/economy/resource_value_trigger_handler.h"
#include "framework/economy/worker_resource.h"

// Task manager, work, workers, runners and the units base
#include "framework/economy/runner_component.h"
#include "framework/economy/runner_component_trigger.h"
#include "framework/economy/task_available_trigger.h"
#include "framework/economy/task_available_trigger_handler.h"
#include "framework/economy/task_manager.h"
#include "framework/economy/units_base_component.h"
#include "framework/economy/units_base_component_trigger.h"
#include "framework/economy/work_component.h"
#include "framework/economy/work_component_trigger.h"
#include "framework/economy/worker_component.h"
#include "framework/economy/worker_component_trigger.h"
#include "framework/economy/worker_component_trigger_handler.h"

// Tasks and their costs
#include "framework/economy/task.h"
#include "framework/economy/task_cost.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_trigger.h"
#include "framework/economy/task_trigger_handler.h"

// Producers
#include "framework/economy/base_producer_component.h"
#include "framework/economy/base_producer_component_state.h"
#include "framework/economy/base_producer_component_state_type.h"
#include "framework/economy/object_producer_component.h"
#include "framework/economy/object_producer_component_state.h"
#include "framework/economy/object_producer_trigger.h"
#include "framework/economy/produced_object_description.h"
#include "framework/economy/producer_callback_list.h"
#include "framework/economy/resource_value_producer_component.h"
#include "framework/economy/resource_value_producer_component_state.h"
#include "framework/economy/resource_value_producer_component_trigger.h"

// Events
#include "framework/economy/object_producer_event.h"
#include "framework/economy/resource_value_event.h"
#include "framework/economy/resource_value_producer_component_event.h"
#include "framework/economy/runner_backpack_event.h"
#include "framework/economy/runner_component_event.h"
#include "framework/economy/task_in_queue_event.h"
#include "framework/economy/units_base_component_event.h"
#include "framework/economy/work_component_event.h"
#include "framework/economy/worker_component_event.h"
