// NavGraphAgentTrigger: counts when a unit can reach a tagged place on the roads, checked when its handler
// starts and after every change of the road graph's blockers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "framework/core/trigger_with_level_object.h"
#include "framework/navigation/nav_graph_event.h"

namespace Tessel {

class NavGraph;
class NavGraphAgent;
class NavGraphPoint;
class NavGraphAgentTrigger;

// Watches the unit of one level object. On creation it takes the object's NavGraphAgent and, once, the
// NavGraphPoint of every scene object tagged with the trigger's place tag (objects without a point are
// passed over). Starting does not reset the count: it subscribes to graph events and checks at once.
class NavGraphAgentTriggerHandler final
    : public TriggerWithLevelObjectHandler<NavGraphEvent, NavGraphEventType, Engine::Ref<NavGraph>> {
public:
    using Base = TriggerWithLevelObjectHandler<NavGraphEvent, NavGraphEventType, Engine::Ref<NavGraph>>;

    // Without a level object the handler has no agent and no places, and never counts.
    NavGraphAgentTriggerHandler(std::int32_t neededCount, NavGraphEventType eventType,
                                const NavGraphAgentTrigger* trigger, LevelObject* levelObject);

    void Start() override;
    void Stop() override;
    // Every graph event is a reason to check again.
    void OnEvent(const NavGraphEvent& triggerEvent) override;
    // Counts once when any place, in the order collected, can be reached with blockers respected.
    void CheckPath();

    [[nodiscard]] NavGraphAgent* Agent() const { return _agent.Get(); }
    [[nodiscard]] std::size_t PlaceCount() const { return _points.size(); }

private:
    Engine::Ref<NavGraphAgent> _agent;
    std::vector<Engine::Ref<NavGraphPoint>> _points;
};

class NavGraphAgentTrigger final
    : public TriggerWithLevelObject<NavGraphEvent, NavGraphEventType, Engine::Ref<NavGraph>> {
public:
    using Base = TriggerWithLevelObject<NavGraphEvent, NavGraphEventType, Engine::Ref<NavGraph>>;
    VELORA_CLASS(NavGraphAgentTrigger, Base)

public:
    // The engine tag of the places to reach.
    std::string _targetPointTag;

    static void DeclareFields(Engine::Fields<NavGraphAgentTrigger>& f) {
        DeclareTriggerFields(f);
        f.Add("_targetPointTag", &NavGraphAgentTrigger::_targetPointTag);
    }

    [[nodiscard]] const std::string& TargetPointTag() const { return _targetPointTag; }

    // The handler does the work: the trigger's own test never passes and names no level object.
    [[nodiscard]] bool EventFitsConditions(const NavGraphEvent& /*triggerEvent*/,
                                           const Handler& /*triggerHandler*/) const override {
        return false;
    }
    [[nodiscard]] LevelObject* GetEventLevelObject(const NavGraphEvent& /*triggerEvent*/) const override {
        return nullptr;
    }

    // A handler with no unit to watch (the trigger is meant for use with a level object).
    [[nodiscard]] std::unique_ptr<ITriggerHandler> GetHandler() const override;
    [[nodiscard]] std::unique_ptr<ITriggerHandler> GetHandler(LevelObject& levelObject) const override;
};

}  // namespace Tessel
