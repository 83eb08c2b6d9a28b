// CircleLayoutGroup: the integer-degree angles of the ring and placing the active children on it.
#include "game/level_ui/circle_layout_group.h"

#include <cmath>
#include <numbers>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "game/level_ui/context_menu.h"

namespace Velora {

// Places the active children of its object on a ring whenever the context menu announces a task
// count. OnEnable and OnDisable tie the subscription to the enabled state, and Layout turns the
// count and the child order into positions through PositionFor and AngleDegrees.
VELORA_REGISTER_CLASS(CircleLayoutGroup)

std::int32_t CircleLayoutGroup::AngleDegrees(std::int32_t count, std::int32_t index) {
    if (count <= 0) return 90;
    // The division truncates first: 7 tasks give steps of 51 degrees, so the last gap is 54. For 4
    // tasks, index 1 gives 360, straight right.
    return 450 - (360 / count) * index;
}

Engine::Vec3 CircleLayoutGroup::PositionFor(std::int32_t count, std::int32_t index, float distance) {
    const double radians = static_cast<double>(AngleDegrees(count, index)) * std::numbers::pi / 180.0;
    return Engine::Vec3{static_cast<float>(std::cos(radians)) * distance,
                        static_cast<float>(std::sin(radians)) * distance, 0.0f};
}

void CircleLayoutGroup::Layout(std::int32_t count) {
    _children.clear();
    Engine::GameObject& self = GetGameObject();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) _children.push_back(&self.Child(i).GetTransform());
    _childCount = static_cast<std::int32_t>(_children.size());
    std::int32_t active = 0;
    for (Engine::Transform* child : _children) {
        // Inactive children take no slot, so `active`, not the child index, sets the angle.
        if (!child->GetGameObject().ActiveSelf()) continue;
        child->SetLocalPosition(PositionFor(count, active, distanceFromCenter));
        ++active;
    }
}

void CircleLayoutGroup::OnEnable() {
    ContextMenu::OnMenuShow().Add(*this, [this](std::int32_t& count) { Layout(count); });
}

void CircleLayoutGroup::OnDisable() { ContextMenu::OnMenuShow().Remove(*this); }

}  // namespace Velora
