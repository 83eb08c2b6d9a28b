// SwitcherComponent: sends another level object to a state when a given task completes on this object.
#pragma once

#include <string>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "framework/economy/task.h"
#include "framework/economy/task_in_queue_event.h"
#include "framework/levelobject/level_object.h"

namespace Velora {

// Authored: `turnOff` (the task), `targetObject` and `state` (default "Idle 2"). While enabled it follows
// TaskInQueueEvent: a TaskComplete of `turnOff` whose work was done on this scene object sets `targetObject`'s
// state to `state`.
class SwitcherComponent : public Engine::Behaviour {
    VELORA_CLASS(SwitcherComponent, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<SwitcherComponent>& f) {
        f.Add("turnOff", &SwitcherComponent::turnOff)
            .Add("targetObject", &SwitcherComponent::targetObject)
            .Add("state", &SwitcherComponent::state);
    }

    void OnEnable() override;
    void OnDisable() override;

    void SetTurnOff(Tessel::Task* task) { turnOff = task; }
    void SetTargetObject(Tessel::LevelObject* target) { targetObject = target; }
    void SetState(std::string name) { state = std::move(name); }

private:
    void OnTaskEvent(const Tessel::TaskInQueueEvent& taskEvent);

    Engine::Ref<Tessel::Task> turnOff;
    Engine::Ref<Tessel::LevelObject> targetObject;
    std::string state = "Idle 2";
};

}  // namespace Velora
