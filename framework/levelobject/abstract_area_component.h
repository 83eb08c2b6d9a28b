// AbstractAreaComponent<TComponentState, TAffectedComponent>: acts on components inside or outside circles.
#pragma once

#include <cstdint>
#include <iterator>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "framework/core/event_manager.h"
#include "framework/economy/runner_component_event.h"
#include "framework/level/level.h"
#include "framework/levelobject/abstract_area_component_state.h"
#include "framework/levelobject/abstract_area_component_state_type.h"
#include "framework/levelobject/base_component.h"
#include "framework/levelobject/i_component_affected_by_area.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_event.h"
#include "framework/levelobject/ordered_ref_set.h"

namespace Tessel {

namespace detail {
// The scene object of the runner that sent `runnerEvent` and its level object (both null once it is gone).
struct MovedRunner {
    const Engine::GameObject* gameObject = nullptr;
    LevelObject* levelObject = nullptr;
};
[[nodiscard]] MovedRunner MovedRunnerOf(const RunnerComponentEvent& runnerEvent);
}  // namespace detail

// Records derive from AbstractAreaComponentState. While active the component sorts the candidates — enabled level
// objects carrying any of the record's `_affectedObjectsTags` whose TAffectedComponent is active — into the objects
// inside its areas and those outside (`_affectedLevelObjectsInAreas`, `_affectedLevelObjectsOutsideAreas`):
// - at the end of the frame of an activation both sets are rebuilt from every enabled level object of the level;
// - a StateChanged of an object sorts that object again;
// - a runner's Moved sorts the runner's object again, or every object when the runner is this component's own
//   object (the areas moved with it).
// After each object is sorted, OnAreasChanged() runs. An object that stops being a candidate (its component went
// inactive, its tags changed) stays in the set it was last put in until the sets are rebuilt.
//
// Objects and components are held by handle: a destroyed object in the cache or the sets is never reached, and
// the cache drops destroyed objects whenever the sets are rebuilt. Deactivation stops listening but keeps the sets,
// so families can undo their effects on the components they affected.
//
// Families name Behaviour as their registered base and declare `_componentStates` first (DeclareComponentFields).
// Derived classes overriding the three hooks call these versions first.
template <class TComponentState, class TAffectedComponent>
class AbstractAreaComponent : public BaseComponent<TComponentState, AbstractAreaComponentStateType> {
    static_assert(std::is_base_of_v<AbstractAreaComponentState, TComponentState>,
                  "area records derive from AbstractAreaComponentState");
    static_assert(std::is_base_of_v<IComponentAffectedByArea, TAffectedComponent>,
                  "affected components implement IComponentAffectedByArea");

public:
    using AreaBase = BaseComponent<TComponentState, AbstractAreaComponentStateType>;

    // The components to act on, by the current record's type (none without a record): those of the objects
    // inside the areas for AllObjectsInArea and AllObjects, then those of the objects outside for
    // AllObjectsOutsideArea and AllObjects. Objects without such a component, and destroyed ones, are skipped.
    [[nodiscard]] std::vector<TAffectedComponent*> AffectedComponents() const {
        std::vector<TAffectedComponent*> components;
        const TComponentState* record = this->CurrentState();
        if (record == nullptr) return components;
        const AbstractAreaComponentStateType type = record->StateType();
        if (type == AbstractAreaComponentStateType::AllObjectsInArea ||
            type == AbstractAreaComponentStateType::AllObjects) {
            AppendComponents(_affectedLevelObjectsInAreas, components);
        }
        if (type == AbstractAreaComponentStateType::AllObjectsOutsideArea ||
            type == AbstractAreaComponentStateType::AllObjects) {
            AppendComponents(_affectedLevelObjectsOutsideAreas, components);
        }
        return components;
    }

    // Strictly closer than the radius to the centre of at least one area of the current record; false without
    // a record. A centre is this object's world position plus the area's offset rotated by its world rotation.
    [[nodiscard]] bool PointIsInAreas(Engine::Vec3 point) const {
        const TComponentState* record = this->CurrentState();
        if (record == nullptr) return false;
        const Engine::Transform& transform = this->GetGameObject().GetTransform();
        const Engine::Vec3 position = transform.Position();
        const Engine::Quat rotation = transform.Rotation();
        for (const Area& area : record->Areas()) {
            const Engine::Vec3 center = position + rotation.Rotate(area.AreaCenter());
            if (Engine::Vec3::Distance(point, center) < area.AreaRadius()) return true;
        }
        return false;
    }

    // The sets as they are (members that were destroyed read empty and are skipped by AffectedComponents).
    [[nodiscard]] const OrderedRefSet<LevelObject>& AffectedLevelObjectsInAreas() const {
        return _affectedLevelObjectsInAreas;
    }
    [[nodiscard]] const OrderedRefSet<LevelObject>& AffectedLevelObjectsOutsideAreas() const {
        return _affectedLevelObjectsOutsideAreas;
    }

protected:
    void ActivateCurrentState() override {
        if (EventManager* hub = EventManager::Instance()) {
            hub->AddEventListener<LevelObjectEvent>(this, &AbstractAreaComponent::OnAreaLevelObjectEvent);
            hub->AddEventListener<RunnerComponentEvent>(this, &AbstractAreaComponent::OnRunnerComponentEvent);
        }
    }

    void OnActivationComplete() override {
        _affectedLevelObjectsInAreas.Clear();
        _affectedLevelObjectsOutsideAreas.Clear();
        PruneCache();
        ClassifyAll();
    }

    void DeactivateCurrentState() override {
        if (EventManager* hub = EventManager::InstalledInstance()) {
            hub->RemoveEventListener<LevelObjectEvent>(this, &AbstractAreaComponent::OnAreaLevelObjectEvent);
            hub->RemoveEventListener<RunnerComponentEvent>(this, &AbstractAreaComponent::OnRunnerComponentEvent);
        }
    }

    // Runs after an object has been sorted.
    virtual void OnAreasChanged() {}

    // The affected component of `levelObject`, looked up once per object and remembered (also when absent).
    [[nodiscard]] TAffectedComponent* AffectedComponentOf(LevelObject& levelObject) {
        const std::int32_t id = levelObject.GetInstanceID();
        auto it = _componentsByLevelObjects.find(id);
        if (it == _componentsByLevelObjects.end()) {
            CacheEntry entry{Engine::Ref<LevelObject>(&levelObject),
                             Engine::Ref<TAffectedComponent>(
                                 levelObject.GetGameObject().template GetComponent<TAffectedComponent>())};
            it = _componentsByLevelObjects.emplace(id, std::move(entry)).first;
        }
        return it->second.component.Get();
    }

    // Sorts one object into the inside or the outside set (see the class comment).
    void Classify(LevelObject& levelObject) {
        TAffectedComponent* component = AffectedComponentOf(levelObject);
        if (component == nullptr || !component->Active()) return;
        const TComponentState* record = this->CurrentState();
        if (record == nullptr) return;
        if (!levelObject.TagCollection().HasIntersection(record->AffectedObjectsTags().Tags())) return;
        if (PointIsInAreas(component->AffectedPoint())) {
            _affectedLevelObjectsInAreas.Insert(&levelObject);
            _affectedLevelObjectsOutsideAreas.Erase(&levelObject);
        } else {
            _affectedLevelObjectsOutsideAreas.Insert(&levelObject);
            _affectedLevelObjectsInAreas.Erase(&levelObject);
        }
        OnAreasChanged();
    }

    // Sorts every enabled level object of the level (none without a level).
    void ClassifyAll() {
        const Level* level = Level::Instance();
        if (level == nullptr) return;
        std::vector<Engine::Ref<LevelObject>> levelObjects;
        for (LevelObject* levelObject : level->LevelObjects()) levelObjects.emplace_back(levelObject);
        // Held by handle: a reaction to one classification may destroy another object.
        for (const Engine::Ref<LevelObject>& levelObject : levelObjects) {
            if (LevelObject* alive = levelObject.Get()) Classify(*alive);
        }
    }

private:
    struct CacheEntry {
        Engine::Ref<LevelObject> levelObject;
        Engine::Ref<TAffectedComponent> component;
    };

    void AppendComponents(const OrderedRefSet<LevelObject>& set, std::vector<TAffectedComponent*>& out) const {
        for (LevelObject* levelObject : set.Alive()) {
            const auto it = _componentsByLevelObjects.find(levelObject->GetInstanceID());
            if (it == _componentsByLevelObjects.end()) continue;
            if (TAffectedComponent* component = it->second.component.Get()) out.push_back(component);
        }
    }

    void PruneCache() {
        for (auto it = _componentsByLevelObjects.begin(); it != _componentsByLevelObjects.end();) {
            it = it->second.levelObject ? std::next(it) : _componentsByLevelObjects.erase(it);
        }
    }

    void OnAreaLevelObjectEvent(const LevelObjectEvent& levelObjectEvent) {
        if (levelObjectEvent.EventSubtype() != LevelObjectEventType::StateChanged) return;
        if (LevelObject* levelObject = levelObjectEvent.Target().Get()) Classify(*levelObject);
    }

    void OnRunnerComponentEvent(const RunnerComponentEvent& runnerEvent) {
        if (runnerEvent.EventSubtype() != RunnerComponentEventType::Moved) return;
        const detail::MovedRunner runner = detail::MovedRunnerOf(runnerEvent);
        if (runner.gameObject == nullptr) return;
        if (runner.gameObject == &this->GetGameObject()) {
            ClassifyAll();
        } else if (runner.levelObject != nullptr) {
            Classify(*runner.levelObject);
        }
    }

    // By level-object instance id (never reused in a run).
    std::unordered_map<std::int32_t, CacheEntry> _componentsByLevelObjects;
    OrderedRefSet<LevelObject> _affectedLevelObjectsInAreas;
    OrderedRefSet<LevelObject> _affectedLevelObjectsOutsideAreas;
};

}  // namespace Tessel
