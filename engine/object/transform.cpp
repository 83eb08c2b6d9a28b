// Transform: composition of local placements through the parent chain, and the moved flag.
#include "engine/object/transform.h"

#include "engine/object/game_object.h"

namespace Engine {

namespace {
// Setters store local placement and stamp the transform from one shared counter, while world
// values are recomputed on every read by recursing up the parents. The moved flag is worked out
// the same way, by comparing stamps up the chain, so a write never has to visit children.
std::uint64_t g_placementVersion = 0;
}  // namespace

std::uint64_t Transform::PlacementVersion() { return g_placementVersion; }

Transform* Transform::Parent() const {
    GameObject* parent = _owner->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::MarkChanged() { _changedAt = ++g_placementVersion; }

bool Transform::HasChanged() const {
    if (_setByHand) return true;
    for (const Transform* t = this; t != nullptr; t = t->Parent()) {
        // If the flag was cleared at count 7 and a parent is written next, the parent's stamp is
        // 8, and 8 > 7 reports this child as moved.
        if (t->_changedAt > _clearedAt) return true;
    }
    return false;
}

void Transform::SetHasChanged(bool value) {
    _setByHand = value;
    // Taking the current count puts every stamp given so far, including those of parents, at or
    // below the cleared mark.
    if (!value) _clearedAt = g_placementVersion;
}

void Transform::SetLocalPosition(Vec3 value) {
    // An equal value returns before stamping, so neither the moved flag nor the shared count
    // reacts to it.
    if (value == _localPosition) return;
    _localPosition = value;
    MarkChanged();
}

void Transform::SetLocalRotation(Quat value) {
    if (value == _localRotation) return;
    _localRotation = value;
    MarkChanged();
}

void Transform::SetLocalScale(Vec3 value) {
    if (value == _localScale) return;
    _localScale = value;
    MarkChanged();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotation, then translation; InverseTransformPoint undoes them in the opposite
    // order, so the two must change together.
    return Rotation().Rotate(Vec3::Scale(local, LossyScale())) + Position();
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec3 unrotated = Rotation().Inverse().Rotate(world - Position());
    const Vec3 s = LossyScale();
    // An axis scaled to zero cannot be inverted; it gives 0 instead of an infinity or NaN.
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(unrotated.x, s.x), div(unrotated.y, s.y), div(unrotated.z, s.z)};
}

Vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(_localPosition) : _localPosition;
}

Quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() * _localRotation : _localRotation;
}

Vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent != nullptr ? Vec3::Scale(parent->LossyScale(), _localScale) : _localScale;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = Parent();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
    const Transform* parent = Parent();
    SetLocalRotation(parent != nullptr ? parent->Rotation().Inverse() * world : world);
}

}  // namespace Engine
