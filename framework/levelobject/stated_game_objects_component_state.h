// StatedGameObjectsComponentState: the scene objects a level object shows in some states.
#pragma once

#include <utility>
#include <vector>

#include "engine/asset/field.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "framework/levelobject/base_component_state.h"
#include "framework/levelobject/stated_game_objects_component_state_type.h"

namespace Tessel {

// Adds to the base state record a list of handles to scene objects, which
// StatedGameObjectsComponent switches on at activation and off at deactivation. A listed object
// may be destroyed meanwhile; its handle then reads empty.
class StatedGameObjectsComponentState : public BaseComponentState<StatedGameObjectsComponentStateType> {
public:
    // Refers into the record, so a loop whose body may change the record must copy the list first.
    [[nodiscard]] const std::vector<Engine::Ref<Engine::GameObject>>& GameObjects() const { return _gameObjects; }
    // Replaces the whole list but switches nothing; a later deactivation acts on the new list.
    void SetGameObjects(std::vector<Engine::Ref<Engine::GameObject>> gameObjects) {
        _gameObjects = std::move(gameObjects);
    }

    static void DeclareFields(Engine::Fields<StatedGameObjectsComponentState>& f) {
        DeclareStateFields(f);
        f.Add("_gameObjects", &StatedGameObjectsComponentState::_gameObjects);
    }

private:
    std::vector<Engine::Ref<Engine::GameObject>> _gameObjects;
};

}  // namespace Tessel
