// TaskAvailableTrigger and its handler: the availability check and when it runs; registration.
#include "framework/economy/task_available_trigger.h"

#include <algorithm>

#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "framework/core/event_manager.h"
#include "framework/core/scene_switcher_event.h"
#include "framework/core/trigger_handler_event.h"
#include "framework/economy/resource_value_event.h"
#include "framework/economy/task_available_trigger_handler.h"
#include "framework/economy/work_component.h"
#include "framework/level/level.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_event.h"
#include "framework/navigation/nav_graph_event.h"
#include "framework/navigation/nav_graph_point.h"

// Reports, once per start, that a task could be ordered right now on one of a set of tagged level
// objects. The trigger holds the authored data and a stateless check, while each handler owns the
// completion flag and the object list that the check refills. Start subscribes and checks at once;
// later resource, level object and nav graph events lead back into the same check, and scene
// switcher events only set a flag that mutes it. A completed handler stays subscribed until Stop
// or destruction, but its flag ends further checks early.
VELORA_REGISTER_CLASS(Tessel::TaskAvailableTrigger)

namespace Tessel {

// Each call makes a separate handler that refers back to this trigger, so completion is tracked
// per handler and not here.
std::unique_ptr<ITriggerHandler> TaskAvailableTrigger::GetHandler() const {
    return std::make_unique<TaskAvailableTriggerHandler>(this);
}

bool TaskAvailableTrigger::CheckTaskAvailability(std::vector<LevelObject*>& levelObjects) const {
    // Cleared before the early return, so without a level or a task the caller gets an empty list,
    // not the one from its last check.
    levelObjects.clear();
    const Level* level = Level::Instance();
    const Tessel::Task* task = _task.Get();
    if (level == nullptr || task == nullptr) return false;
    level->GetLevelObjectsByTags(_targetLevelObjectTags, levelObjects);
    const Engine::GameObject* baseObject = Engine::FindWithTag(_baseTag);
    const NavGraphPoint* basePoint = baseObject != nullptr ? baseObject->GetComponent<NavGraphPoint>() : nullptr;
    if (basePoint == nullptr) return false;
    for (LevelObject* levelObject : levelObjects) {
        const LevelObjectState* state = levelObject->CurrentState();
        if (state == nullptr) continue;
        const auto& tasks = state->Tasks();
        // The current state must list this task itself; another task with equal settings does not
        // count.
        if (std::none_of(tasks.begin(), tasks.end(),
                         [task](const Engine::Ref<Tessel::Task>& t) { return t == task; })) {
            continue;
        }
        const WorkComponent* work = levelObject->GetGameObject().GetComponent<WorkComponent>();
        if (work == nullptr) continue;
        // The base point's edges stand in for a worker's position, so no actual worker is
        // consulted. Only the existence of a workpoint matters here and its distance is ignored.
        if (work->GetNearestFreeWaypointWithDistance(basePoint->AffectedEdges(), false).first == nullptr) continue;
        if (task->IsTaskAvailable(levelObject)) return true;
    }
    return false;
}

// ---- Handler ----

TaskAvailableTriggerHandler::TaskAvailableTriggerHandler(const TaskAvailableTrigger* trigger)
    : _taskAvailableTrigger(trigger) {}

// The hub is given this object's address, so the listeners must be gone before the memory is.
TaskAvailableTriggerHandler::~TaskAvailableTriggerHandler() { StopListening(); }

void TaskAvailableTriggerHandler::Start() {
    _isComplete = false;
    if (EventManager* hub = EventManager::Instance()) {
        // Removing first keeps a second Start without a Stop from registering every listener
        // twice.
        StopListening();
        hub->AddEventListener<ResourceValueEvent>(this, &TaskAvailableTriggerHandler::OnResourceValueEvent);
        hub->AddEventListener<LevelObjectEvent>(this, &TaskAvailableTriggerHandler::OnLevelObjectEvent);
        hub->AddEventListener<NavGraphEvent>(this, &TaskAvailableTriggerHandler::OnNavGraphEvent);
        hub->AddEventListener<SceneSwitcherEvent>(this, &TaskAvailableTriggerHandler::OnSceneSwitcherEvent);
    }
    // The task may be available already, in which case no later event need come to announce it.
    CheckTrigger();
}

void TaskAvailableTriggerHandler::Stop() { StopListening(); }

void TaskAvailableTriggerHandler::StopListening() {
    if (EventManager* hub = EventManager::InstalledInstance()) {
        hub->RemoveEventListener<ResourceValueEvent>(this, &TaskAvailableTriggerHandler::OnResourceValueEvent);
        hub->RemoveEventListener<LevelObjectEvent>(this, &TaskAvailableTriggerHandler::OnLevelObjectEvent);
        hub->RemoveEventListener<NavGraphEvent>(this, &TaskAvailableTriggerHandler::OnNavGraphEvent);
        hub->RemoveEventListener<SceneSwitcherEvent>(this, &TaskAvailableTriggerHandler::OnSceneSwitcherEvent);
    }
}

void TaskAvailableTriggerHandler::CheckTrigger() {
    const Level* level = Level::Instance();
    if (level == nullptr || _sceneSwitching || !level->Started() || _isComplete) return;
    const TaskAvailableTrigger* trigger = _taskAvailableTrigger.Get();
    if (trigger == nullptr || !trigger->CheckTaskAvailability(_levelObjects)) return;
    // Set before the dispatch: a listener that changes a resource can lead back into CheckTrigger,
    // which then returns at the flag and sends no second completion.
    _isComplete = true;
    if (EventManager* hub = EventManager::InstalledInstance()) {
        hub->DispatchEvent(TriggerHandlerEvent(TriggerHandlerEventType::TriggerHandlerComplete, this));
    }
}

void TaskAvailableTriggerHandler::OnResourceValueEvent(const ResourceValueEvent& /*resourceEvent*/) { CheckTrigger(); }

void TaskAvailableTriggerHandler::OnLevelObjectEvent(const LevelObjectEvent& levelObjectEvent) {
    if (levelObjectEvent.EventSubtype() == LevelObjectEventType::StateChanged) CheckTrigger();
}

void TaskAvailableTriggerHandler::OnNavGraphEvent(const NavGraphEvent& /*navGraphEvent*/) { CheckTrigger(); }

void TaskAvailableTriggerHandler::OnSceneSwitcherEvent(const SceneSwitcherEvent& switcherEvent) {
    // Every subtype except SceneSwitchingComplete mutes the checks. Clearing the flag runs no
    // check itself; the next event that calls CheckTrigger does.
    _sceneSwitching = switcherEvent.EventSubtype() != SceneSwitcherEventType::SceneSwitchingComplete;
}

}  // namespace Tessel
