// RectTransform: the rectangle of a UI element — anchors in its parent's rectangle, pivot, size and position.
#pragma once

#include <array>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/render/rect.h"

namespace Engine {

class Canvas;

// A UI element's rectangle, relative to the rectangle of the nearest RectTransform on its parent object:
//   - the anchors (normalized points in the parent's rectangle, 0,0 = its bottom-left corner) pin the
//     element's corners to the parent: with equal anchors the size is `_sizeDelta`; with spread anchors the
//     size is the anchor span plus `_sizeDelta` (a negative size delta insets the edges);
//   - the pivot (normalized in the element's own rectangle) is the point placed at the reference point
//     between the anchors plus `_anchoredPosition`; it is also the origin of the local rectangle.
// The object's Transform follows: its local x and y are the pivot's position in the parent's local space
// (z, rotation and scale are the Transform's own). Code that moves the Transform directly (a tween, a
// SetLocalPosition) moves the anchored position with it; it is read back at the next use of the rectangle
// transform. A RectTransform without a parent RectTransform is placed at its anchored position, except the
// root of a screen-space canvas, which the canvas places (see Canvas).
//
// Setters take effect at once for this element and those below it (their rectangles and Transforms).
// Layout groups and fitters drive these values as well; they run when the UI layout is rebuilt, which
// happens before the end of every frame in which anything changed (UiSystem), or at once in ForceUpdate.
class RectTransform : public Component {
    VELORA_CLASS(RectTransform, Component)

public:
    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition{0, 0};
    Vec2 _sizeDelta{100, 100};

    static void DeclareFields(Fields<RectTransform>& f) {
        f.Add("_anchorMin", &RectTransform::_anchorMin)
            .Add("_anchorMax", &RectTransform::_anchorMax)
            .Add("_pivot", &RectTransform::_pivot)
            .Add("_anchoredPosition", &RectTransform::_anchoredPosition)
            .Add("_sizeDelta", &RectTransform::_sizeDelta);
    }

    [[nodiscard]] Vec2 AnchorMin() const { return _anchorMin; }
    [[nodiscard]] Vec2 AnchorMax() const { return _anchorMax; }
    [[nodiscard]] Vec2 Pivot() const { return _pivot; }
    [[nodiscard]] Vec2 AnchoredPosition();
    [[nodiscard]] Vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vec2 value);
    void SetAnchorMax(Vec2 value);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 value);
    void SetAnchoredPosition(Vec2 value);
    void SetSizeDelta(Vec2 value);
    // Makes the size along `axis` (0 = width, 1 = height) `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // The lower-left and upper-right corners relative to the anchors.
    [[nodiscard]] Vec2 OffsetMin();
    [[nodiscard]] Vec2 OffsetMax();
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);

    // The rectangle in this element's local space: its origin is the pivot.
    [[nodiscard]] Rect GetRect() const;
    [[nodiscard]] Vec2 Size() const;
    // The rectangle's corners in local space and in world space (for a screen-overlay canvas world space is
    // screen pixels), in the order bottom-left, top-left, top-right, bottom-right.
    [[nodiscard]] std::array<Vec3, 4> LocalCorners() const;
    [[nodiscard]] std::array<Vec3, 4> WorldCorners() const;
    // Whether a world point (z ignored) lies inside the rectangle.
    [[nodiscard]] bool ContainsWorldPoint(Vec3 world) const;
    // The point of this element's local space under a screen pixel, seen through its root canvas (false
    // without a canvas).
    bool ScreenToLocalPoint(Vec2 screen, Vec2& local) const;
    // The screen pixel of a local point (through the root canvas; the world point itself without one).
    [[nodiscard]] Vec2 LocalToScreenPoint(Vec2 local) const;

    // The RectTransform of the parent object, or null.
    [[nodiscard]] RectTransform* ParentRect() const;
    // The outermost Canvas on this object or above it, or null.
    [[nodiscard]] Canvas* RootCanvas() const;

    // "Force the rectangle to update": rebuilds the UI layout now (when anything changed) and places every
    // Transform, so that rectangles and positions read right away reflect the latest changes.
    void ForceUpdate();

    // Places this element's Transform and those below it from the rectangle values.
    void Apply();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Canvas;

    // Takes over a move of the Transform made by other code into the anchored position.
    void SyncFromTransform();
    void Changed();
    [[nodiscard]] bool PlacedByCanvas() const;
    void ApplySelf();

    Vec2 _appliedLocal{};
    bool _applied = false;
    // The parent object's rectangle as last found (looked up again when the parent changed or it is gone).
    mutable Ref<RectTransform> _parentRect;
};

}  // namespace Engine
