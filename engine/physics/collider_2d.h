// Collider2D: the base of the 2D colliders — trigger flag, offset, and membership of the physics world.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider_shape.h"

namespace Engine {

class Physics2D;

// A collider takes part in the physics world while it is enabled and its object is active in a live
// scene: it joins in its enable hook and leaves in its disable hook (also when it or its object is
// destroyed). Leaving ends its trigger contacts at once (see Physics2D). Its outline follows the
// object's world placement; `_offset` is in the object's local frame, so it scales and turns with it.
//
// Shape fields are changed at run time through the setters, which tell the physics world; code that
// writes declared fields another way (the inspector) calls RefreshShape afterwards.
class Collider2D : public Component {
    VELORA_CLASS(Collider2D, Component)

public:
    Collider2D() = default;
    ~Collider2D() override;

    static void DeclareFields(Fields<Collider2D>& f) {
        f.Add("_isTrigger", &Collider2D::_isTrigger).Add("_offset", &Collider2D::_offset);
    }

    [[nodiscard]] bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool value);
    [[nodiscard]] Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 value);

    // The engine tag of the collider's object ("a collider tagged …").
    [[nodiscard]] const std::string& Tag() const { return GetGameObject().Tag(); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return GetGameObject().CompareTag(tag); }

    // Whether the collider is in the physics world now (enabled, on an active object of a live scene).
    [[nodiscard]] bool IsInWorld() const { return _physics != nullptr; }
    // Whether the collider's outline, at its object's current placement, contains `worldPoint`
    // (edges included). False while it is not in the world.
    [[nodiscard]] bool OverlapPoint(Vec2 worldPoint) const;

    // The outline in the body's frame (origin at the object's position, axes turned with it) for the
    // object's signed world scale `scale`: the offset and the shape's sizes are scaled by it.
    virtual void BuildShape(Vec2 scale, ColliderShape& out) const = 0;

    // Tells the physics world that the outline changed; the setters call it.
    void RefreshShape();
    // Grows with every change of the outline; lets the physics world and shape caches skip rebuilding.
    [[nodiscard]] std::uint32_t ShapeVersion() const { return _shapeVersion; }

    // Joins and leaves the physics world; colliders cannot opt out.
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Physics2D;

    bool _isTrigger = false;
    Vec2 _offset{};

    // Physics world bookkeeping (not serialized).
    Physics2D* _physics = nullptr;
    std::uint32_t _entry = 0;
    // Order of first joining a world, process-wide; 0 until then. Older colliders win ties.
    std::uint64_t _serial = 0;
    std::uint32_t _shapeVersion = 0;
};

}  // namespace Engine
