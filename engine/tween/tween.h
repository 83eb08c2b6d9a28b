// Tween: one value animated from where it is to an end value over a duration, with an ease.
#pragma once

#include <functional>
#include <memory>

#include "engine/math/vector.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"

namespace Engine {

class CanvasGroup;
class SpriteRenderer;
class Transform;

// A tween starts playing by itself (from the next tween step of the frame; one made inside a tween
// callback from the next frame), reads its start value when it starts, eases linearly unless told
// otherwise and runs on real time unless told otherwise. It can be put into a Sequence before it
// starts. The factories below bind the tween to the object they animate (see SetTarget).
class Tween final : public TweenOptions<Tween> {
public:
    Tween() = default;

    Tween SetEase(Ease ease);

    // Any value with a getter and a setter (interface images and labels plug in here); bind a
    // target with SetTarget so that the tween dies with it.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

    // Placement (local scale, local or world position, rotation about z), bound to the object.
    static Tween ScaleTo(Transform& transform, float uniformScale, float duration);
    static Tween ScaleTo(Transform& transform, Vec3 scale, float duration);
    static Tween MoveTo(Transform& transform, Vec3 worldPosition, float duration);
    static Tween MoveLocalTo(Transform& transform, Vec3 localPosition, float duration);
    // Relative to the local position at the start; MoveYBy touches only y, so it can run with an x move.
    static Tween MoveBy(Transform& transform, Vec3 localDelta, float duration);
    static Tween MoveYBy(Transform& transform, float deltaY, float duration);
    // From the current angle about z (as Quat::EulerDegrees reads it) to `degrees`, numerically (no
    // shortest-way wrap); the rotation about the other axes is dropped.
    static Tween RotateZTo(Transform& transform, float degrees, float duration);

    // Sprite colour (all four channels) and fade (alpha only, so it can run with a colour change of
    // the other channels), bound to the renderer.
    static Tween ColorTo(SpriteRenderer& renderer, Color color, float duration);
    static Tween FadeTo(SpriteRenderer& renderer, float alpha, float duration);
    // The alpha of a canvas group (a window fading in or out with everything on it), bound to the group.
    static Tween FadeTo(CanvasGroup& group, float alpha, float duration);

private:
    explicit Tween(const std::shared_ptr<detail::TweenCore>& core) : TweenOptions(core) {}
    template <class V>
    static Tween Make(std::function<V()> getter, std::function<void(V)> setter, V end, float duration, bool relative,
                      Object* target);
};

}  // namespace Engine
