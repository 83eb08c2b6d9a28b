// BaseComponentState<TComponentStateType>: the base of a component family's per-state settings record.
#pragma once

#include <string_view>

#include "engine/asset/field.h"
#include "framework/core/inherited_field.h"
#include "framework/levelobject/level_object_states_list.h"

namespace Tessel {

// Authored fields, in order: `_levelObjectStatesList` (the level-object states in which the record applies)
// and `_stateType` (the variant of behaviour). A family's record derives from this and declares these first:
//
//     static void DeclareFields(Engine::Fields<TweenComponentState>& f) {
//         DeclareStateFields(f);
//         f.Add("_duration", &TweenComponentState::_duration);
//     }
template <class TComponentStateType>
class BaseComponentState {
public:
    [[nodiscard]] const Tessel::LevelObjectStatesList& StatesList() const { return _levelObjectStatesList; }
    void SetStatesList(Tessel::LevelObjectStatesList states) { _levelObjectStatesList = std::move(states); }
    [[nodiscard]] TComponentStateType StateType() const { return _stateType; }
    void SetStateType(TComponentStateType stateType) { _stateType = stateType; }

    // The record's state list names `stateName` (exactly).
    [[nodiscard]] bool IsLevelObjectStateAffected(std::string_view stateName) const {
        return _levelObjectStatesList.Contains(stateName);
    }

protected:
    template <class Derived>
    static void DeclareStateFields(Engine::Fields<Derived>& f) {
        AddInheritedField(f, "_levelObjectStatesList", &BaseComponentState::_levelObjectStatesList);
        AddInheritedField(f, "_stateType", &BaseComponentState::_stateType);
    }

    Tessel::LevelObjectStatesList _levelObjectStatesList;
    TComponentStateType _stateType{};
};

}  // namespace Tessel
