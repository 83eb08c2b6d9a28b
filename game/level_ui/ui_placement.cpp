// Placing interface elements over level points: the canvas position of a level point, and keeping an element there.
#include "game/level_ui/ui_placement.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace Velora {

// A level point goes through the main camera to a screen pixel and from there into the space of
// the outermost canvas above the element; ScreenPointInLevel takes the opposite way and flattens z
// to 0. LevelPointPlacement::Place puts a cache in front of this: it compares the pixel, camera
// and parent pose with those of its last success and calls LevelPointOnCanvas only when something
// differs. Without a main camera the functions return nothing, and Place returns false and drops
// its cache.
std::optional<Engine::Vec3> LevelPointOnCanvas(Engine::Vec3 levelPoint, const Engine::Transform& element) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return std::nullopt;
    const Engine::Canvas* canvas = element.GetGameObject().GetComponentInParent<Engine::Canvas>();
    if (canvas == nullptr) return std::nullopt;
    // Nested canvases draw as part of the outermost one.
    while (!canvas->IsRootCanvas()) {
        // Starting at the parent steps past the canvas already held; without one further up, the
        // climb ends with the last canvas found.
        const Engine::Transform* parent = canvas->GetTransform().Parent();
        const Engine::Canvas* outer =
            parent != nullptr ? parent->GetGameObject().GetComponentInParent<Engine::Canvas>() : nullptr;
        if (outer == nullptr) break;
        canvas = outer;
    }
    const Engine::Vec3 screen = camera->WorldToScreenPoint(levelPoint);
    return canvas->ScreenToWorldPoint(Engine::Vec2{screen.x, screen.y});
}

bool LevelPointPlacement::Place(Engine::Vec3 levelPoint, Engine::Transform& element) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) {
        _valid = false;
        return false;
    }
    const Engine::Vec3 screen = camera->WorldToScreenPoint(levelPoint);
    const Engine::Transform* parent = element.Parent();
    // An element without a parent gets a neutral pose, so the comparison below needs no special
    // case.
    const Engine::Vec3 parentPosition = parent != nullptr ? parent->Position() : Engine::Vec3{};
    const Engine::Quat parentRotation = parent != nullptr ? parent->Rotation() : Engine::Quat::Identity();
    const Engine::Vec3 parentScale = parent != nullptr ? parent->LossyScale() : Engine::Vec3{1, 1, 1};
    // The comparisons are exact, and the last one notices when other code has moved the element
    // since it was placed.
    if (_valid && _camera == camera && _parent == parent && _screen == screen && _parentPosition == parentPosition &&
        _parentRotation == parentRotation && _parentScale == parentScale && element.Position() == _placed) {
        return true;
    }
    const std::optional<Engine::Vec3> onCanvas = LevelPointOnCanvas(levelPoint, element);
    if (!onCanvas) {
        _valid = false;
        return false;
    }
    element.SetPosition(*onCanvas);
    _valid = true;
    _camera = camera;
    _parent = parent;
    _screen = screen;
    // Read back instead of copying *onCanvas: if setting the position rounds it, the exact
    // comparison with Position() would otherwise fail every frame.
    _placed = element.Position();
    _parentPosition = parentPosition;
    _parentRotation = parentRotation;
    _parentScale = parentScale;
    return true;
}

std::optional<Engine::Vec3> ScreenPointInLevel(Engine::Vec2 screen) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return std::nullopt;
    Engine::Vec3 world = camera->ScreenToWorldPoint(Engine::Vec3{screen.x, screen.y, 0.0f});
    world.z = 0.0f;
    return world;
}

}  // namespace Velora
