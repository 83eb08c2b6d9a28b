// Core framework: the event hub and its events, triggers, tag collections and small shared helpers.
#pragma once

// Events and the hub
#include "framework/core/base_event.h"
#include "framework/core/event_listener.h"
#include "framework/core/event_manager.h"
#include "framework/core/gui_extend.h"
#include "framework/core/i_event_manager.h"
#include "framework/core/listener_key.h"
#include "framework/core/listener_lifetime.h"
#include "framework/core/listener_owner.h"
#include "framework/core/owned_callback_list.h"
#include "framework/core/scene_switcher_event.h"
#include "framework/core/trigger_handler_event.h"

// Triggers and their handlers
#include "framework/core/base_trigger.h"
#include "framework/core/i_trigger_handler.h"
#include "framework/core/i_trigger_with_level_object.h"
#include "framework/core/inherited_field.h"
#include "framework/core/multi_trigger.h"
#include "framework/core/multi_trigger_handler.h"
#include "framework/core/not_implemented_error.h"
#include "framework/core/trigger.h"
#include "framework/core/trigger_handler.h"
#include "framework/core/trigger_with_level_object.h"
#include "framework/core/trigger_with_level_object_handler.h"
#include "framework/core/trigger_with_level_object_type.h"
#include "framework/core/value_comparer.h"

// Tags and helpers
#include "framework/core/animator_strings_hashes_cache.h"
#include "framework/core/array_extensions.h"
#include "framework/core/cheats.h"
#include "framework/core/i_enumerable_ext.h"
#include "framework/core/i_tag_collection.h"
#include "framework/core/scene_field.h"
#include "framework/core/scene_field_codec.h"
#include "framework/core/tag_collection.h"

// Scene changes
#include "framework/core/scene_switcher.h"
#include "framework/core/scene_switching_button.h"

// Object template cache
#include "framework/core/cachable_prefab.h"
#include "framework/core/prefabs_cache.h"
