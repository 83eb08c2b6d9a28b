// WorkComponentTrigger: counts work events whose progress the comparer accepts, for the objects it selects.
#pragma once

#include <utility>

#include "engine/object/ref.h"
#include "framework/core/trigger_with_level_object.h"
#include "framework/core/value_comparer.h"
#include "framework/economy/work_component.h"
#include "framework/economy/work_component_event.h"

namespace Tessel {

// Authored field after the general ones: `_workProgress`, the test of the work component's progress.
class WorkComponentTrigger final
    : public TriggerWithLevelObject<WorkComponentEvent, WorkComponentEventType, Engine::Ref<WorkComponent>> {
public:
    using Base = TriggerWithLevelObject<WorkComponentEvent, WorkComponentEventType, Engine::Ref<WorkComponent>>;
    VELORA_CLASS(WorkComponentTrigger, Base)

public:
    static void DeclareFields(Engine::Fields<WorkComponentTrigger>& f) {
        DeclareTriggerFields(f);
        f.Add("_workProgress", &WorkComponentTrigger::_workProgress);
    }

    [[nodiscard]] const ValueComparer& WorkProgress() const { return _workProgress; }
    void SetWorkProgress(ValueComparer comparer) { _workProgress = comparer; }

    // The progress is read from the component when the check runs, because the event carries just
    // its subtype and target. If the component's progress has changed since the dispatch, the
    // newer value is the one tested.
    [[nodiscard]] bool EventFitsConditions(const WorkComponentEvent& triggerEvent,
                                           const Handler& triggerHandler) const override {
        // Null when the target component no longer exists. The null test must stay first in the
        // condition below, since the progress is read through this pointer; such an event is
        // rejected and never counted.
        const WorkComponent* work = triggerEvent.Target().Get();
        return work != nullptr && _workProgress.IsValidValue(work->WorkProgress()) &&
               Base::EventFitsConditions(triggerEvent, triggerHandler);
    }
    // Goes from the event's target to the level object that owns the work component. The result is
    // null when the component is gone, so callers must handle a null object.
    [[nodiscard]] LevelObject* GetEventLevelObject(const WorkComponentEvent& triggerEvent) const override {
        const WorkComponent* work = triggerEvent.Target().Get();
        return work != nullptr ? work->GetLevelObject() : nullptr;
    }

private:
    ValueComparer _workProgress;
};

}  // namespace Tessel
