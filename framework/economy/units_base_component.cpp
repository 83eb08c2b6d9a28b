// UnitsBaseComponent: arrivals by position on the base's road point, departures, counting; registration.
#include "framework/economy/units_base_component.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "framework/core/event_manager.h"
#include "framework/economy/runner_component.h"
#include "framework/economy/runner_component_event.h"
#include "framework/economy/units_base_component_trigger.h"
#include "framework/levelobject/level_object.h"
#include "framework/navigation/nav_graph_agent.h"
#include "framework/navigation/nav_graph_point.h"

// Keeps the list of runners standing on the base by reacting to runner events: an Idle leads to a
// position check and perhaps an entry, a StartRunning removes the entry. While no state is
// current, idle runners wait in a second list that OnActivationComplete works off. The list is
// changed before the event about it goes out, so a listener that counts units at once, as
// UnitsBaseComponentTrigger does, sees the new number.
VELORA_REGISTER_CLASS(Tessel::UnitsBaseComponent)
VELORA_REGISTER_CLASS(Tessel::UnitsBaseComponentTrigger)

namespace Tessel {

namespace {

bool Holds(const std::vector<Engine::Ref<RunnerComponent>>& runners, const RunnerComponent* runner) {
    return std::any_of(runners.begin(), runners.end(),
                       [runner](const Engine::Ref<RunnerComponent>& r) { return r.Get() == runner; });
}

}  // namespace

// A handle whose runner is gone stays in the list and is skipped here, so the list's size is no
// substitute for this count. When tags are asked for, a runner without a level object does not
// count.
std::int32_t UnitsBaseComponent::GetUnitsOnBaseCount(const TagCollection* unitTags) const {
    std::int32_t count = 0;
    for (const Engine::Ref<RunnerComponent>& runner : _runnersOnBase) {
        if (!runner) continue;
        if (unitTags == nullptr || unitTags->Count() == 0) {
            ++count;
            continue;
        }
        const LevelObject* levelObject = runner->GetLevelObject();
        if (levelObject != nullptr && levelObject->TagCollection().Contains(unitTags->Tags())) ++count;
    }
    return count;
}

bool UnitsBaseComponent::IsOnBase(const RunnerComponent& runner) const { return Holds(_runnersOnBase, &runner); }

void UnitsBaseComponent::CheckIfRunnerIsHere(RunnerComponent& runnerComponent) {
    // A runner may announce Idle repeatedly; this keeps one entry and one UnitArrived per stay.
    if (Holds(_runnersOnBase, &runnerComponent)) return;
    const NavGraphPoint* point = GetGameObject().GetComponent<NavGraphPoint>();
    if (point == nullptr) point = GetGameObject().GetComponentInChildren<NavGraphPoint>();
    if (point == nullptr) return;
    const Engine::Vec3 position = runnerComponent.GetTransform().Position();
    Engine::Vec2 foot{position.x, position.y};
    if (const NavGraphAgent* agent = runnerComponent.Agent()) foot = foot + agent->Center();
    // The rim counts as inside: position (3, 1) with agent center (0, -0.5) gives the foot (3,
    // 0.5), which a point at (3, 0) with radius 0.5 still accepts.
    if ((foot - point->WorldCenter()).Length() > point->Radius()) return;
    _runnersOnBase.emplace_back(&runnerComponent);
    Dispatch(UnitsBaseComponentEventType::UnitArrived);
}

void UnitsBaseComponent::Dispatch(UnitsBaseComponentEventType eventType) {
    if (EventManager* hub = EventManager::Instance()) {
        hub->DispatchEvent(UnitsBaseComponentEvent(eventType, Engine::Ref<UnitsBaseComponent>(this)));
    }
}

void UnitsBaseComponent::OnRunnerEvent(const RunnerComponentEvent& runnerEvent) {
    RunnerComponent* runner = runnerEvent.Target().Get();
    if (runner == nullptr) return;
    switch (runnerEvent.EventSubtype()) {
        case RunnerComponentEventType::StartRunning: {
            const auto it = std::find_if(_runnersOnBase.begin(), _runnersOnBase.end(),
                                         [runner](const Engine::Ref<RunnerComponent>& r) { return r.Get() == runner; });
            // A runner that was not on the base starts running without a UnitLeft.
            if (it == _runnersOnBase.end()) return;
            _runnersOnBase.erase(it);
            Dispatch(UnitsBaseComponentEventType::UnitLeft);
            return;
        }
        case RunnerComponentEventType::Idle:
            if (CurrentState() != nullptr) {
                CheckIfRunnerIsHere(*runner);
            } else if (!Holds(_runnersToCheckOnStart, runner)) {
                _runnersToCheckOnStart.emplace_back(runner);
            }
            return;
        default:
            return;
    }
}

void UnitsBaseComponent::OnActivationComplete() {
    // The waiting list is emptied before the checks, because a check may dispatch UnitArrived and
    // a listener may bring about new entries; those must not change the list being walked.
    const std::vector<Engine::Ref<RunnerComponent>> waiting = std::move(_runnersToCheckOnStart);
    _runnersToCheckOnStart.clear();
    for (const Engine::Ref<RunnerComponent>& runner : waiting) {
        if (RunnerComponent* living = runner.Get()) CheckIfRunnerIsHere(*living);
    }
}

void UnitsBaseComponent::Awake() {
    BaseComponent::Awake();
    _runnersToCheckOnStart.clear();
    _runnersOnBase.clear();
}

void UnitsBaseComponent::OnEnable() {
    BaseComponent::OnEnable();
    if (EventManager* hub = EventManager::Instance()) {
        hub->AddEventListener<RunnerComponentEvent>(this, &UnitsBaseComponent::OnRunnerEvent);
    }
}

void UnitsBaseComponent::OnDisable() {
    BaseComponent::OnDisable();
    if (EventManager* hub = EventManager::InstalledInstance()) {
        hub->RemoveEventListener<RunnerComponentEvent>(this, &UnitsBaseComponent::OnRunnerEvent);
    }
}

}  // namespace Tessel
