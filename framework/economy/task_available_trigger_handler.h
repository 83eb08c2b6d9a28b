// TaskAvailableTriggerHandler: checks a TaskAvailableTrigger on every change that may make the task available.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/ref.h"
#include "framework/core/i_trigger_handler.h"
#include "framework/core/listener_owner.h"

namespace Tessel {

class LevelObject;
class LevelObjectEvent;
class NavGraphEvent;
class ResourceValueEvent;
class SceneSwitcherEvent;
class TaskAvailableTrigger;

// Needed count 1, current count always 0. Started, it checks at once and then on every resource event, every
// StateChanged of a level object and every road-graph event; the first check at which the trigger holds
// completes it (TriggerHandlerComplete), once per start. No check completes it without a level, before the
// level has started, or while a scene switch is under way.
class TaskAvailableTriggerHandler final : public ITriggerHandler, public ListenerOwner {
public:
    explicit TaskAvailableTriggerHandler(const TaskAvailableTrigger* trigger);
    ~TaskAvailableTriggerHandler() override;
    TaskAvailableTriggerHandler(const TaskAvailableTriggerHandler&) = delete;
    TaskAvailableTriggerHandler& operator=(const TaskAvailableTriggerHandler&) = delete;

    [[nodiscard]] std::int32_t NeededCount() const override { return 1; }
    [[nodiscard]] bool IsComplete() const override { return _isComplete; }
    void SetIsComplete(bool complete) { _isComplete = complete; }
    [[nodiscard]] std::int32_t CurrentCount() const override { return 0; }

    void Start() override;
    void Stop() override;
    void CheckTrigger();

private:
    void OnResourceValueEvent(const ResourceValueEvent& resourceEvent);
    void OnLevelObjectEvent(const LevelObjectEvent& levelObjectEvent);
    void OnNavGraphEvent(const NavGraphEvent& navGraphEvent);
    void OnSceneSwitcherEvent(const SceneSwitcherEvent& switcherEvent);
    void StopListening();

    bool _isComplete = false;
    bool _sceneSwitching = false;
    Engine::Ref<const TaskAvailableTrigger> _taskAvailableTrigger;
    std::vector<LevelObject*> _levelObjects;
};

}  // namespace Tessel
