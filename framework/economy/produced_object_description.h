// ProducedObjectDescription: one object an object producer makes per cycle, and the state it starts in.
#pragma once

#include <string>
#include <utility>

#include "engine/asset/field.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace Tessel {

// Authored fields, in order: `_producedObject` (a template) and `_levelObjectStateName` (the state the copy
// starts in when it is a level object).
class ProducedObjectDescription {
public:
    ProducedObjectDescription() = default;
    ProducedObjectDescription(Engine::GameObject* producedObject, std::string levelObjectStateName)
        : _producedObject(producedObject), _levelObjectStateName(std::move(levelObjectStateName)) {}

    static void DeclareFields(Engine::Fields<ProducedObjectDescription>& f) {
        f.Add("_producedObject", &ProducedObjectDescription::_producedObject)
            .Add("_levelObjectStateName", &ProducedObjectDescription::_levelObjectStateName);
    }

    [[nodiscard]] Engine::GameObject* ProducedObject() const { return _producedObject.Get(); }
    [[nodiscard]] const std::string& LevelObjectStateName() const { return _levelObjectStateName; }

private:
    Engine::Ref<Engine::GameObject> _producedObject;
    std::string _levelObjectStateName;
};

}  // namespace Tessel
