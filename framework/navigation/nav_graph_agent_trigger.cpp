// NavGraphAgentTrigger: the reachability handler and registration.
#include "framework/navigation/nav_graph_agent_trigger.h"

#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "framework/core/event_manager.h"
#include "framework/levelobject/level_object.h"
#include "framework/navigation/nav_graph.h"
#include "framework/navigation/nav_graph_agent.h"
#include "framework/navigation/nav_graph_point.h"

namespace Tessel {

// Counts towards a trigger once a unit has an open route to one of a set of tagged points. The
// constructor gathers the unit and the points a single time; after that, Start and incoming graph
// events both end in CheckPath, which asks the road graph for a route cost. Unit and points are
// held as references and tested for null on each check, so points lost meanwhile are skipped.
NavGraphAgentTriggerHandler::NavGraphAgentTriggerHandler(std::int32_t neededCount, NavGraphEventType eventType,
                                                         const NavGraphAgentTrigger* trigger, LevelObject* levelObject)
    : Base(neededCount, eventType, trigger, levelObject) {
    if (levelObject == nullptr || trigger == nullptr) return;
    _agent = levelObject->GetGameObject().GetComponent<NavGraphAgent>();
    for (Engine::GameObject* object : Engine::FindGameObjectsWithTag(trigger->TargetPointTag())) {
        if (NavGraphPoint* point = object->GetComponent<NavGraphPoint>()) _points.emplace_back(point);
    }
}

void NavGraphAgentTriggerHandler::Start() {
    if (EventManager* hub = EventManager::Instance()) {
        // Removing first keeps a repeated Start from stacking a second registration, which could
        // count one event twice.
        hub->RemoveEventListener<NavGraphEvent>(this, &TriggerHandler::OnEvent);
        hub->AddEventListener<NavGraphEvent>(this, &TriggerHandler::OnEvent);
    }
    // A route that is already open would otherwise go unnoticed until the next blocker change.
    CheckPath();
}

void NavGraphAgentTriggerHandler::Stop() { StopListening(); }

void NavGraphAgentTriggerHandler::OnEvent(const NavGraphEvent& /*triggerEvent*/) { CheckPath(); }

void NavGraphAgentTriggerHandler::CheckPath() {
    NavGraphAgent* agent = _agent.Get();
    if (agent == nullptr) return;
    NavGraph* graph = NavGraph::Instance();
    if (graph == nullptr) return;
    for (const Engine::Ref<NavGraphPoint>& ref : _points) {
        const NavGraphPoint* point = ref.Get();
        if (point == nullptr) continue;
        // The null stack asks for the cost alone, without the points of the route. The return
        // below stops at the first hit, so three reachable places still add one.
        if (graph->GetPath(*agent, point->AffectedEdges(), nullptr, false) < NavGraphNetwork::NoRoute) {
            IncreaseCount();
            return;
        }
    }
}

std::unique_ptr<ITriggerHandler> NavGraphAgentTrigger::GetHandler() const {
    return std::make_unique<NavGraphAgentTriggerHandler>(_neededCount, _eventType, this, nullptr);
}

std::unique_ptr<ITriggerHandler> NavGraphAgentTrigger::GetHandler(LevelObject& levelObject) const {
    return std::make_unique<NavGraphAgentTriggerHandler>(_neededCount, _eventType, this, &levelObject);
}

}  // namespace Tessel

VELORA_REGISTER_CLASS(Tessel::NavGraphAgentTrigger)
