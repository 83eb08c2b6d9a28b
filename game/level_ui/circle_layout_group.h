// CircleLayoutGroup: sets the context menu's item buttons on a circle, the first straight above the centre.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Velora {

// On the buttons' parent. While enabled it hears ContextMenu::OnMenuShow: with N the count it is given, it
// re-reads its children and puts the a-th active child (a = 0, 1, 2, ... in child order) at the local position
// (cos θ, sin θ, 0) × distanceFromCenter, θ = 450 − (360 div N) × a degrees in integer arithmetic — clockwise
// from the top. N is the state's full task count, so a ring that left restricted tasks out keeps their gaps.
class CircleLayoutGroup : public Engine::Behaviour {
    VELORA_CLASS(CircleLayoutGroup, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<CircleLayoutGroup>& f) {
        f.Add("distanceFromCenter", &CircleLayoutGroup::distanceFromCenter);
    }

    // θ in degrees of the a-th active child of N (N of 0 or less: 90, straight up).
    [[nodiscard]] static std::int32_t AngleDegrees(std::int32_t count, std::int32_t index);
    // The local position of the a-th active child of N at `distance` from the centre.
    [[nodiscard]] static Engine::Vec3 PositionFor(std::int32_t count, std::int32_t index, float distance);

    // Lays the active children out for a state of `count` tasks.
    void Layout(std::int32_t count);

    void OnEnable() override;
    void OnDisable() override;

    float distanceFromCenter = 120.0f;

private:
    std::vector<Engine::Transform*> _children;
    std::int32_t _childCount = 0;
};

}  // namespace Velora
