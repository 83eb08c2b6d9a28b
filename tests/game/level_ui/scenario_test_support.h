// Pointer scenarios on real levels: where on the screen a level object can be clicked.
#pragma once

#include <optional>

#include "engine/math/vector.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "framework/levelobject/level_object.h"

namespace LevelUiTest {

// A screen pixel over the object's click area: the first point above its ground point its collider holds.
inline std::optional<Engine::Vec2> ScreenPointOn(const Tessel::LevelObject& levelObject) {
    const auto* collider = levelObject.GetGameObject().GetComponent<Engine::Collider2D>();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (collider == nullptr || camera == nullptr) return std::nullopt;
    const Engine::Vec3 ground = levelObject.GetTransform().Position();
    for (float dy = 0.05f; dy < 2.0f; dy += 0.05f) {
        const Engine::Vec2 point{ground.x, ground.y + dy};
        if (!collider->OverlapPoint(point)) continue;
        const Engine::Vec3 screen = camera->WorldToScreenPoint(Engine::Vec3{point.x, point.y, 0.0f});
        return Engine::Vec2{screen.x, screen.y};
    }
    return std::nullopt;
}

}  // namespace LevelUiTest
