// RunnerComponentTrigger: counts runner events for the level objects it selects.
#pragma once

#include <utility>

#include "engine/object/ref.h"
#include "framework/core/tag_collection.h"
#include "framework/core/trigger_with_level_object.h"
#include "framework/economy/runner_component.h"
#include "framework/economy/runner_component_event.h"

namespace Tessel {

// Authored fields after the general ones: `_targetTagWaypoint`, `_reachedWaypointTags` (declared for authored
// data; a WaypointReached event, or a TargetWaypointNotFound event with `_targetTagWaypoint` set, has no
// implementation and fails loudly). The level object of an event is the runner's.
class RunnerComponentTrigger final
    : public TriggerWithLevelObject<RunnerComponentEvent, RunnerComponentEventType, Engine::Ref<RunnerComponent>> {
public:
    using Base = TriggerWithLevelObject<RunnerComponentEvent, RunnerComponentEventType, Engine::Ref<RunnerComponent>>;
    VELORA_CLASS(RunnerComponentTrigger, Base)

public:
    static void DeclareFields(Engine::Fields<RunnerComponentTrigger>& f) {
        DeclareTriggerFields(f);
        f.Add("_targetTagWaypoint", &RunnerComponentTrigger::_targetTagWaypoint)
            .Add("_reachedWaypointTags", &RunnerComponentTrigger::_reachedWaypointTags);
    }

    [[nodiscard]] const TagCollection& TargetTagWaypoint() const { return _targetTagWaypoint; }
    void SetTargetTagWaypoint(TagCollection tags) { _targetTagWaypoint = std::move(tags); }
    [[nodiscard]] const TagCollection& ReachedWaypointTags() const { return _reachedWaypointTags; }

    [[nodiscard]] bool EventFitsConditions(const RunnerComponentEvent& triggerEvent,
                                           const Handler& triggerHandler) const override;
    [[nodiscard]] LevelObject* GetEventLevelObject(const RunnerComponentEvent& triggerEvent) const override {
        const RunnerComponent* runner = triggerEvent.Target().Get();
        return runner != nullptr ? runner->GetLevelObject() : nullptr;
    }

private:
    TagCollection _targetTagWaypoint;
    TagCollection _reachedWaypointTags;
};

}  // namespace Tessel
