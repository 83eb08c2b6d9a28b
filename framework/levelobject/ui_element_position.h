// UIElementPosition: where an interface element made from one template sits over a level object, and its scale.
#pragma once

#include "engine/asset/field.h"
#include "engine/math/vector.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace Tessel {

// A plain record. `_elementPrefab` is the interface template (progress bar, marker) the entry is for;
// `_elementPosition` is the element's offset from the level object and `_elementScale` its scale (1, 1, 1 unless
// authored).
class UIElementPosition {
public:
    UIElementPosition() = default;
    UIElementPosition(Engine::GameObject* elementPrefab, Engine::Vec3 elementPosition, Engine::Vec3 elementScale)
        : _elementPrefab(elementPrefab), _elementPosition(elementPosition), _elementScale(elementScale) {}

    [[nodiscard]] Engine::GameObject* ElementPrefab() const { return _elementPrefab.Get(); }
    [[nodiscard]] Engine::Vec3 ElementPosition() const { return _elementPosition; }
    [[nodiscard]] Engine::Vec3 ElementScale() const { return _elementScale; }

    static void DeclareFields(Engine::Fields<UIElementPosition>& f) {
        f.Add("_elementPrefab", &UIElementPosition::_elementPrefab)
            .Add("_elementPosition", &UIElementPosition::_elementPosition)
            .Add("_elementScale", &UIElementPosition::_elementScale);
    }

private:
    Engine::Ref<Engine::GameObject> _elementPrefab;
    Engine::Vec3 _elementPosition{};
    Engine::Vec3 _elementScale{1.0f, 1.0f, 1.0f};
};

}  // namespace Tessel
