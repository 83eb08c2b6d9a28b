// Special level mechanics: the events of the level creatures and the level scripting components.
#pragma once

#include "game/mechanics/druid_event.h"
#include "game/mechanics/druid_trigger.h"
#include "game/mechanics/mouse_event.h"
#include "game/mechanics/mouse_trigger.h"

// Level scripting: small components that script a level from its scene data.
#include "game/mechanics/action_list.h"                 // ActionList: authored calls a component invokes
#include "game/mechanics/action_on_disable.h"           // ActionOnDisable: actions at every disable
#include "game/mechanics/action_on_enable.h"            // ActionOnEnable: actions after every enable (real time)
#include "game/mechanics/action_on_state.h"             // ActionOnState: actions on entering a state (real time)
#include "game/mechanics/assign_task.h"                 // AssignTask: orders a task on entering a state
#include "game/mechanics/cancel_task.h"                 // CancelTask: a zone that calls off workers' tasks
#include "game/mechanics/delay_component.h"             // DelayComponent: a timed state chain
#include "game/mechanics/delay_component_pro.h"         // DelayComponentPro: timed links, "Destroy" removes
#include "game/mechanics/disable_by_resource_event.h"   // DisableByResourceEvent: hides objects on a resource event
#include "game/mechanics/disable_in_state.h"            // DisableInState: switches its object off in a state
#include "game/mechanics/enable_by_object_state.h"      // EnableByObjectState: shows objects on another's state
#include "game/mechanics/enable_objects.h"              // EnableObjects: shows listed objects one per call
#include "game/mechanics/level_object_public_setter.h"  // LevelObjectPublicSetter: SetState for action lists
#include "game/mechanics/money_box.h"                   // MoneyBox: gives out objects in "Final"
#include "game/mechanics/own_state_listener.h"          // OwnStateListener: base that follows its own states
#include "game/mechanics/scriptable_level_object.h"     // ScriptableLevelObject: a resource on entering a state
#include "game/mechanics/sequence_selector.h"           // SequenceSelector: look left, right or down
#include "game/mechanics/spawn_handler.h"               // SpawnHandler: the upgradable buildings' callback list
#include "game/mechanics/spawnable_prefab.h"            // SpawnablePrefab: one object of an alms box
#include "game/mechanics/spawner.h"                     // Spawner: a template copy after 0.5 s
#include "game/mechanics/state_delay.h"                 // StateDelay: a link of a timed chain
#include "game/mechanics/state_pair.h"                  // StatePair: a state and the state it sends another to
#include "game/mechanics/state_switcher.h"              // StateSwitcher: moves another object with its own
#include "game/mechanics/switcher_component.h"          // SwitcherComponent: a state on a task's completion
#include "game/mechanics/timed_state_change.h"          // TimedStateChange: the wait of a timed state chain
#include "game/mechanics/triggered_level_object.h"      // TriggeredLevelObject: base reacting to own states
#include "game/mechanics/upgradable_component.h"        // UpgradableComponent: announces itself at start
#include "game/mechanics/work_trigger.h"                // WorkTrigger: a resource on the first work progress
