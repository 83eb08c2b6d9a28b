// BaseComponent<TComponentState, TComponentStateType>: a component that follows its level object's state.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "framework/core/event_manager.h"
#include "framework/core/inherited_field.h"
#include "framework/levelobject/i_base_component.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_event.h"
#include "framework/levelobject/level_object_states_list.h"

namespace Tessel {

// Holds `_componentStates`, the family's settings records in authored order. Whenever its level object
// announces StateChanged, the first record whose state list names the new state is chosen:
// - another record than the current one: the current one (if any) is deactivated while still current, the
//   new one becomes current and is activated, and at the end of that frame OnActivationComplete is called
//   (also when the component was switched again or deactivated meanwhile: implementations read CurrentState
//   and Active as they are then);
// - the current record again: nothing;
// - no record: the component deactivates and has no current record.
// Disabling the component deactivates it; after enabling again it waits for the next StateChanged.
//
// Components of one object react in the order in which they were enabled, all within the delivery of the
// StateChanged event. Derived classes overriding the hooks call these versions first. The generic base is not a
// registered class: families name Behaviour as their registered base and declare `_componentStates` first
// with DeclareComponentFields.
template <class TComponentState, class TComponentStateType>
class BaseComponent : public Engine::Behaviour, public IBaseComponent {
public:
    using Super = Engine::Behaviour;
    using ComponentState = TComponentState;
    using ComponentStateType = TComponentStateType;

    // Derived classes' registry entries name Behaviour as their base.
    static const Engine::ClassInfo& StaticClass() { return Engine::Behaviour::StaticClass(); }

    [[nodiscard]] LevelObject* GetLevelObject() const override { return _levelObject.Get(); }
    [[nodiscard]] bool Active() const override { return _active; }
    [[nodiscard]] std::size_t ComponentStateCount() const override { return _componentStates.size(); }
    [[nodiscard]] const LevelObjectStatesList& ComponentStatesList(std::size_t index) const override {
        return _componentStates.at(index).StatesList();
    }
    // The record in force, or null.
    [[nodiscard]] const TComponentState* CurrentState() const {
        return _currentState < _componentStates.size() ? &_componentStates[_currentState] : nullptr;
    }
    [[nodiscard]] const std::vector<TComponentState>& ComponentStates() const { return _componentStates; }
    // Replaces the records; meant for components built in code while inactive.
    void SetComponentStates(std::vector<TComponentState> states) { _componentStates = std::move(states); }

    // The first record whose state list names `levelObjectStateName`, or null: the settings the component
    // will use in that state.
    [[nodiscard]] const TComponentState* GetInnerStateForLevelObjectState(std::string_view levelObjectStateName) const {
        const std::size_t index = FindRecord(levelObjectStateName);
        return index < _componentStates.size() ? &_componentStates[index] : nullptr;
    }

    void Awake() override { _levelObject = GetGameObject().template GetComponent<LevelObject>(); }

    void OnEnable() override {
        if (EventManager* hub = EventManager::Instance()) {
            hub->AddEventListener<LevelObjectEvent>(this, &BaseComponent::OnLevelObjectEvent);
        }
    }

    void OnDisable() override {
        if (_active) Deactivate();
        if (EventManager* hub = EventManager::InstalledInstance()) {
            hub->RemoveEventListener<LevelObjectEvent>(this, &BaseComponent::OnLevelObjectEvent);
        }
    }

protected:
    // CurrentState has just been set: start behaving according to it.
    virtual void ActivateCurrentState() = 0;
    // At the end of the frame of an activation, once every reaction to the same state change has run.
    virtual void OnActivationComplete() = 0;
    // CurrentState is still the record being left: stop behaving according to it and undo its effects.
    virtual void DeactivateCurrentState() = 0;

    template <class Derived>
    static void DeclareComponentFields(Engine::Fields<Derived>& f) {
        AddInheritedField(f, "_componentStates", &BaseComponent::_componentStates);
    }

    std::vector<TComponentState> _componentStates;

private:
    static constexpr std::size_t kNoRecord = static_cast<std::size_t>(-1);

    [[nodiscard]] std::size_t FindRecord(std::string_view levelObjectStateName) const {
        for (std::size_t i = 0; i < _componentStates.size(); ++i) {
            if (_componentStates[i].IsLevelObjectStateAffected(levelObjectStateName)) return i;
        }
        return kNoRecord;
    }

    void OnLevelObjectEvent(const LevelObjectEvent& levelObjectEvent) {
        if (levelObjectEvent.EventSubtype() != LevelObjectEventType::StateChanged) return;
        const LevelObject* levelObject = levelObjectEvent.Target().Get();
        if (levelObject == nullptr || levelObject != _levelObject.Get()) return;
        const std::size_t found = FindRecord(levelObject->CurrentStateName());
        if (found == kNoRecord) {
            if (_active) Deactivate();
            return;
        }
        if (found == _currentState) return;
        if (_currentState != kNoRecord) {
            DeactivateCurrentState();
        } else {
            _active = true;
        }
        _currentState = found;
        ActivateCurrentState();
        StartRoutine(CompleteActivationAtEndOfFrame());
    }

    void Deactivate() {
        DeactivateCurrentState();
        _active = false;
        _currentState = kNoRecord;
    }

    Engine::Routine CompleteActivationAtEndOfFrame() {
        co_await Engine::WaitForEndOfFrame{};
        OnActivationComplete();
    }

    Engine::Ref<LevelObject> _levelObject;
    bool _active = false;
    std::size_t _currentState = kNoRecord;
};

}  // namespace Tessel
