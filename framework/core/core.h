// Core framework: the event hub and its events, tag collections and small shared helpers.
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
#include "framework/core/scene_switcher_event.h"
#include "framework/core/trigger_handler_event.h"

// Tags and helpers
#include "framework/core/animator_strings_hashes_cache.h"
#include "framework/core/array_extensions.h"
#include "framework/core/cheats.h"
#include "framework/core/i_enumerable_ext.h"
#include "framework/core/i_tag_collection.h"
#include "framework/core/scene_field.h"
#include "framework/core/tag_collection.h"
