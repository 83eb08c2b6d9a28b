// StateTransitionDescription: one possible outcome of a triggered state transition.
#pragma once

#include <string>
#include <utility>

#include "engine/asset/field.h"
#include "engine/math/vector.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace Tessel {

// With a replacement template the object is replaced by a copy of it, which enters the target state; without
// one the object itself enters the target state. An empty target state name removes the object. The offset
// is added to the object's position when the outcome is performed (not on removal).
class StateTransitionDescription {
public:
    StateTransitionDescription() = default;
    explicit StateTransitionDescription(std::string targetStateName, Engine::Vec3 transformOffset = {},
                                        Engine::GameObject* targetLevelObject = nullptr)
        : _targetLevelObject(targetLevelObject),
          _targetStateName(std::move(targetStateName)),
          _transformOffset(transformOffset) {}

    [[nodiscard]] Engine::GameObject* TargetLevelObject() const { return _targetLevelObject.Get(); }
    [[nodiscard]] const std::string& TargetStateName() const { return _targetStateName; }
    [[nodiscard]] Engine::Vec3 TransformOffset() const { return _transformOffset; }

    static void DeclareFields(Engine::Fields<StateTransitionDescription>& f) {
        f.Add("_targetLevelObject", &StateTransitionDescription::_targetLevelObject)
            .Add("_targetStateName", &StateTransitionDescription::_targetStateName)
            .Add("_transformOffset", &StateTransitionDescription::_transformOffset);
    }

private:
    Engine::Ref<Engine::GameObject> _targetLevelObject;
    std::string _targetStateName;
    Engine::Vec3 _transformOffset{};
};

}  // namespace Tessel
