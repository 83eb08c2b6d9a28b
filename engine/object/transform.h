// Transform: the placement of a scene object relative to its parent, with a moved flag.
#pragma once

#include <cstdint>

#include "engine/math/vector.h"

namespace Engine {

class GameObject;

// Local position, rotation and scale; world values are composed through the parent chain.
// `HasChanged` starts clear and is set by every write that really changes the placement of this
// object or of any object above it; user code clears it.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner), _clearedAt(PlacementVersion()) {}

    [[nodiscard]] GameObject& GetGameObject() const { return *_owner; }
    [[nodiscard]] Transform* Parent() const;

    [[nodiscard]] Vec3 LocalPosition() const { return _localPosition; }
    [[nodiscard]] Quat LocalRotation() const { return _localRotation; }
    [[nodiscard]] Vec3 LocalScale() const { return _localScale; }
    void SetLocalPosition(Vec3 value);
    void SetLocalRotation(Quat value);
    void SetLocalScale(Vec3 value);

    [[nodiscard]] Vec3 Position() const;
    [[nodiscard]] Quat Rotation() const;
    [[nodiscard]] Vec3 LossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);

    // World point of a local point, and back.
    [[nodiscard]] Vec3 TransformPoint(Vec3 local) const;
    [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const;

    [[nodiscard]] bool HasChanged() const;
    void SetHasChanged(bool value);

    // A process-wide count of placement changes: it grows with every change that sets a moved flag,
    // and only then. Engine caches of world placements (collider bodies) compare it to know that
    // nothing moved without reading every transform; it is never cleared.
    [[nodiscard]] static std::uint64_t PlacementVersion();

private:
    friend class GameObject;
    void MarkChanged();

    GameObject* _owner;
    Vec3 _localPosition{};
    Quat _localRotation{};
    Vec3 _localScale{1, 1, 1};
    // The moved flag is kept as stamps of the placement count instead of being copied down the tree at
    // every write (animated rigs write many transforms with many children each frame): a transform has
    // changed when it or an object above it was written after the flag was last cleared, or when it was
    // set by hand.
    std::uint64_t _changedAt = 0;
    std::uint64_t _clearedAt = 0;
    bool _setByHand = false;
};

}  // namespace Engine
