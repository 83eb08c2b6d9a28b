// ObjectProducerComponent: output and base points, making the objects of a cycle, gathering, and the trigger's
// registration.
#include "framework/economy/object_producer_component.h"

#include <algorithm>
#include <limits>

#include "engine/content/content_checks.h"
#include "engine/log/log.h"
#include "engine/object/find.h"
#include "engine/object/instantiate.h"
#include "framework/economy/object_producer_trigger.h"
#include "framework/level/bonus_modifiers.h"
#include "framework/level/object_producer_speed_bonus.h"
#include "framework/navigation/nav_graph.h"

// Makes copies of template objects once per timed cycle and decides when the next cycle begins.
// The base class's routine advances Progress and calls Produce, which places the copies, records
// them in _producedObjects and stops the routine. The record's rule then decides: a new cycle
// starts at once, or OnLevelObjectEvent starts it when the last recorded copy is gone, or none
// follows. Activation looks up the output and base points and registers the listeners this depends
// on.
VELORA_REGISTER_CLASS(Tessel::ObjectProducerComponent)
VELORA_REGISTER_CLASS(Tessel::ObjectProducerTrigger)

namespace Tessel {

namespace {

// Reports a record with neither a tag nor a position, because Produce would have nowhere to put
// its copies. A tag alone passes, even if no object carries it.
void CheckObjectProducer(const ObjectProducerComponent& producer, Engine::ContentLoadContext& context) {
    const std::vector<ObjectProducerComponentState>& states = producer.ComponentStates();
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (!states[i].NearestPointTag().empty() || !states[i].Positions().empty()) continue;
        Engine::LoadContext::Scope field(context, "_componentStates");
        Engine::LoadContext::Scope item(context, i);
        context.Error("an object producer state needs a nearest point tag or at least one position");
    }
}

const Engine::ContentCheckRegistration kObjectProducerCheck{&CheckObjectProducer};

}  // namespace

// One list serves all producers, so Invoke passes the producer concerned. Being a local static, it
// is built on the first call and can be used during static initialization.
ProducerCallbackList& ObjectProducerComponent::ProductionPickHandler() {
    static ProducerCallbackList handler;
    return handler;
}

void ObjectProducerComponent::Awake() {
    BaseProducerComponent::Awake();
    _producedObjects.clear();
    _outPosition.Reset();
}

// Entries are weak, so copies destroyed since they were made are left out.
std::vector<Engine::GameObject*> ObjectProducerComponent::ProducedObjects() const {
    std::vector<Engine::GameObject*> objects;
    for (const auto& entry : _producedObjects) {
        if (Engine::GameObject* alive = entry.Get()) objects.push_back(alive);
    }
    return objects;
}

// Points into the current record, so do not keep it across a state change; null when no record is
// current.
const std::vector<ProducedObjectDescription>* ObjectProducerComponent::ObjectsToBeProduced() const {
    const ObjectProducerComponentState* state = CurrentState();
    return state != nullptr ? &state->Objects() : nullptr;
}

Engine::GameObject* ObjectProducerComponent::GetProducrionPoint() const {
    const NavGraphPoint* point = _outPosition.Get();
    return point != nullptr ? &point->GetGameObject() : nullptr;
}

// The base starts the routine only while the object is active in the hierarchy; the state change
// and the StartProduce event happen either way.
void ObjectProducerComponent::StartProducing() {
    BaseProducerComponent::StartProducing();
    _producerState = ObjectProducerEventType::StartProduce;
    Announce(ObjectProducerEventType::StartProduce);
}

// The base call may start a cycle before the points and the speed are known. That works because
// the routine waits one step of 0.1 s before its first progress, by which time this method has
// finished.
void ObjectProducerComponent::ActivateCurrentState() {
    BaseProducerComponent::ActivateCurrentState();
    if (EventManager* hub = EventManager::Instance()) {
        // Removing first keeps a single registration if activation runs twice without a
        // deactivation between.
        hub->RemoveEventListener<BonusEvent>(this, &ObjectProducerComponent::OnBonusEvent);
        hub->AddEventListener<BonusEvent>(this, &ObjectProducerComponent::OnBonusEvent);
        hub->RemoveEventListener<LevelObjectEvent>(this, &ObjectProducerComponent::OnLevelObjectEvent);
        hub->AddEventListener<LevelObjectEvent>(this, &ObjectProducerComponent::OnLevelObjectEvent);
    }
    _producedObjects.clear();
    if (const ObjectProducerComponentState* state = CurrentState()) FindPoints(*state);
    RefreshResultSpeedBonus();
}

void ObjectProducerComponent::DeactivateCurrentState() {
    BaseProducerComponent::DeactivateCurrentState();
    if (EventManager* hub = EventManager::InstalledInstance()) {
        hub->RemoveEventListener<BonusEvent>(this, &ObjectProducerComponent::OnBonusEvent);
        hub->RemoveEventListener<LevelObjectEvent>(this, &ObjectProducerComponent::OnLevelObjectEvent);
    }
}

// The output point is the nearest tagged object in a straight line, not along the graph; on a tie
// the first one found stays.
void ObjectProducerComponent::FindPoints(const ObjectProducerComponentState& state) {
    if (!state.NearestPointTag().empty()) {
        const Engine::Vec3 here = GetTransform().Position();
        Engine::GameObject* nearest = nullptr;
        float nearestDistance = std::numeric_limits<float>::max();
        for (Engine::GameObject* candidate : Engine::FindGameObjectsWithTag(state.NearestPointTag())) {
            const float distance = Engine::Vec3::Distance(here, candidate->GetTransform().Position());
            if (nearest == nullptr || distance < nearestDistance) {
                nearest = candidate;
                nearestDistance = distance;
            }
        }
        // If the nearest object has no NavGraphPoint the result is null; the next nearest is not
        // tried.
        _outPosition = nearest != nullptr ? nearest->GetComponent<NavGraphPoint>() : nullptr;
    }
    if (!state.BasePointTag().empty()) {
        _basePosition.Reset();
        // Distance plays no part here: the first tagged object that has a NavGraphPoint wins.
        for (Engine::GameObject* candidate : Engine::FindGameObjectsWithTag(state.BasePointTag())) {
            if (auto* point = candidate->GetComponent<NavGraphPoint>()) {
                _basePosition = point;
                break;
            }
        }
    }
}

// A missing point or graph counts as an open route, so producers that work from positions alone
// are not held up.
bool ObjectProducerComponent::IsRouteToBaseBlocked() const {
    NavGraphPoint* out = _outPosition.Get();
    NavGraphPoint* base = _basePosition.Get();
    // Without a base point there is no route to ask about.
    if (out == nullptr || base == nullptr) return false;
    NavGraph* graph = NavGraph::Instance();
    if (graph == nullptr) return false;
    return graph->GetPath(out->AffectedEdges(), base->AffectedEdges(), nullptr, false) >= NavGraphNetwork::NoRoute;
}

void ObjectProducerComponent::Produce() {
    const ObjectProducerComponentState* state = CurrentState();
    // A blocked route makes no copies, yet the cycle is announced as Produced and a new one starts
    // whatever the record's rule, OneTimeProducing included.
    if (IsRouteToBaseBlocked()) {
        _producerState = ObjectProducerEventType::Produced;
        Announce(ObjectProducerEventType::Produced);
        StopProducing();
        _producedObjects.clear();
        StartProducing();
        return;
    }
    if (state != nullptr) {
        // Copies: the hooks of the new objects run inside Instantiate and may change this component's record.
        const std::vector<ProducedObjectDescription> descriptions = state->Objects();
        const std::vector<Engine::Vec3> positions = state->Positions();
        const Engine::GameObject* outPoint = GetProducrionPoint();
        std::size_t positionIndex = 0;
        for (const ProducedObjectDescription& description : descriptions) {
            const Engine::GameObject* produced = description.ProducedObject();
            if (produced == nullptr) {
                Engine::Log::Error(
                    "Object producer " + GetGameObject().Name() + " has a description without a template", this);
                continue;
            }
            Engine::GameObject& copy = Engine::Instantiate(*produced, GetGameObject().Parent());
            // An output point takes precedence: all copies are placed on it and the positions are
            // ignored.
            if (outPoint != nullptr) {
                copy.GetTransform().SetPosition(outPoint->GetTransform().Position());
            } else if (!positions.empty()) {
                copy.GetTransform().SetPosition(positions[positionIndex]);
                // Wraps round when copies outnumber positions: three copies on two positions use
                // 0, 1, 0. A description skipped for lack of a template uses up no position.
                positionIndex = (positionIndex + 1) % positions.size();
            } else {
                Engine::Log::Error("Object producer " + GetGameObject().Name() +
                                       " has neither an output point nor positions; the object stays where it was made",
                                   this);
            }
            _producedObjects.emplace_back(&copy);
            if (auto* levelObject = copy.GetComponent<LevelObject>()) {
                levelObject->SetCurrentStateName(description.LevelObjectStateName());
            }
        }
    }
    _producerState = ObjectProducerEventType::Produced;
    Announce(ObjectProducerEventType::Produced);
    // The base routine would loop into another cycle under the waiting rule, so it is stopped here
    // and OnLevelObjectEvent restarts it.
    StopProducing();
    // Read again, since hooks of the new copies or listeners to Produced may have changed the
    // record.
    state = CurrentState();
    if (state != nullptr &&
        state->StateType() == BaseProducerComponentStateType::ContinuousProducingWithoutWaitGathering) {
        // Forgetting the copies keeps their later disabling from restarting a cycle that is
        // already running. Listeners to Produced above could still read them.
        _producedObjects.clear();
        StartProducing();
    }
}

void ObjectProducerComponent::OnLevelObjectEvent(const LevelObjectEvent& levelObjectEvent) {
    if (levelObjectEvent.EventSubtype() != LevelObjectEventType::Disabled || _producedObjects.empty()) return;
    const LevelObject* levelObject = levelObjectEvent.Target().Get();
    const Engine::GameObject* object = levelObject != nullptr ? &levelObject->GetGameObject() : nullptr;
    const std::size_t before = _producedObjects.size();
    // Entries whose object is gone are dropped too, so a destroyed copy counts as collected at the
    // next Disabled event, whichever object that concerns.
    std::erase_if(_producedObjects,
                  [object](const Engine::Ref<Engine::GameObject>& entry) { return !entry || entry.Get() == object; });
    // Goes on only when this event emptied the list: with three copies, the first two leave 2 and
    // 1 entries and return, the third leaves 0.
    if (_producedObjects.size() == before || !_producedObjects.empty()) return;
    const ObjectProducerComponentState* state = CurrentState();
    if (state == nullptr || state->StateType() == BaseProducerComponentStateType::OneTimeProducing) return;
    // Started before the callbacks run, so they find the producer already in StartProduce with
    // Progress at 0.
    StartProducing();
    ProductionPickHandler().Invoke(*this);
}

// The base calls this before testing for completion, so a cycle's last UpdateProgress precedes its
// Produced.
void ObjectProducerComponent::DispatchUpdateEvent() { Announce(ObjectProducerEventType::UpdateProgress); }

void ObjectProducerComponent::RefreshResultSpeedBonus() {
    const LevelObject* levelObject = GetLevelObject();
    // Must be set before the base call, which writes the modifier to the animator. It is computed
    // afresh from the bonuses, not adjusted by a difference.
    SetSpeedModifier(levelObject != nullptr ? CombinedSpeedModifier<ObjectProducerSpeedBonus>(*levelObject) : 1.0f);
    BaseProducerComponent::RefreshResultSpeedBonus();
}

void ObjectProducerComponent::OnBonusEvent(const BonusEvent& bonusEvent) {
    // The cast gives null for other kinds of bonus and for one that is gone; such events leave the
    // speed as it is.
    const auto* bonus = dynamic_cast<const ObjectProducerSpeedBonus*>(bonusEvent.Target().Get());
    const LevelObject* levelObject = GetLevelObject();
    if (bonus == nullptr || levelObject == nullptr || !IsBonusAffecting(*bonus, *levelObject)) return;
    RefreshResultSpeedBonus();
}

// Without an installed event manager the event is dropped.
void ObjectProducerComponent::Announce(ObjectProducerEventType eventType) {
    if (EventManager* hub = EventManager::InstalledInstance()) {
        hub->DispatchEvent(ObjectProducerEvent(eventType, Engine::Ref<ObjectProducerComponent>(this)));
    }
}

}  // namespace Tessel
