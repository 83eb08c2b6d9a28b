// LevelObjectStateTrigger: counts level objects entering — or leaving — any of the listed states.
#pragma once

#include <memory>

#include "engine/object/ref.h"
#include "framework/core/trigger_with_level_object.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_event.h"
#include "framework/levelobject/level_object_states_list.h"

namespace Tessel {

// Fields after the selection: `_targetLevelObjectState` (the states of interest) and `_onExitFromThatStates`
// (count leaving those states instead of being in them).
//
// An event fits when the object is selected and its current state is listed. GetHandler() makes the own
// handler (LevelObjectStateTriggerHandler), which follows entries and exits of every selected object;
// GetHandler(owner) makes the general owner-bound handler, which counts events of the trigger's subtype of
// the owner while it is in a listed state (the exit option does not apply to it).
class LevelObjectStateTrigger final
    : public TriggerWithLevelObject<LevelObjectEvent, LevelObjectEventType, Engine::Ref<LevelObject>> {
public:
    using Base = TriggerWithLevelObject<LevelObjectEvent, LevelObjectEventType, Engine::Ref<LevelObject>>;
    VELORA_CLASS(LevelObjectStateTrigger, Base)

public:
    using Base::GetHandler;

    [[nodiscard]] const LevelObjectStatesList& TargetLevelObjectState() const { return _targetLevelObjectState; }
    void SetTargetLevelObjectState(LevelObjectStatesList states) { _targetLevelObjectState = std::move(states); }
    [[nodiscard]] bool OnExitFromThatStates() const { return _onExitFromThatStates; }
    void SetOnExitFromThatStates(bool value) { _onExitFromThatStates = value; }

    // The own handler; like the general one, it fails for an owner-bound trigger.
    [[nodiscard]] std::unique_ptr<ITriggerHandler> GetHandler() const override;
    [[nodiscard]] bool EventFitsConditions(const LevelObjectEvent& triggerEvent,
                                           const Handler& triggerHandler) const override;
    [[nodiscard]] LevelObject* GetEventLevelObject(const LevelObjectEvent& triggerEvent) const override {
        return triggerEvent.Target().Get();
    }

    static void DeclareFields(Engine::Fields<LevelObjectStateTrigger>& f) {
        DeclareTriggerFields(f);
        f.Add("_targetLevelObjectState", &LevelObjectStateTrigger::_targetLevelObjectState)
            .Add("_onExitFromThatStates", &LevelObjectStateTrigger::_onExitFromThatStates);
    }

private:
    LevelObjectStatesList _targetLevelObjectState;
    bool _onExitFromThatStates = false;
};

}  // namespace Tessel
