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
