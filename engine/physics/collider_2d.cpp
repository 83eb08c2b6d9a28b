// Collider2D: joining and leaving the physics world from the enable and disable hooks.
#include "engine/physics/collider_2d.h"

#include "engine/physics/physics_2d.h"
#include "engine/runtime/runtime.h"

namespace Engine {

VELORA_REGISTER_CLASS(Collider2D)

Collider2D::~Collider2D() {
    // Normally the disable hook has already left the world; this covers a collider freed without hooks.
    if (_physics != nullptr) _physics->Forget(*this);
}

void Collider2D::SetIsTrigger(bool value) {
    if (value == _isTrigger) return;
    _isTrigger = value;
    // Which pairs count depends on it, so it is handled like a change of the outline.
    RefreshShape();
}

void Collider2D::SetOffset(Vec2 value) {
    if (value == _offset) return;
    _offset = value;
    RefreshShape();
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    return _physics != nullptr && _physics->Contains(*this, worldPoint);
}

void Collider2D::RefreshShape() {
    ++_shapeVersion;
    if (_physics != nullptr) _physics->ShapeChanged();
}

void Collider2D::OnEnable() { Physics2D::Of(Runtime::Current()).Register(*this); }

void Collider2D::OnDisable() {
    if (_physics != nullptr) _physics->Unregister(*this);
}

}  // namespace Engine
