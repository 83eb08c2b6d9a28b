// UiTreeWalk: the drawing-order traversal shared by the draw list and hit tests.
#include "engine/ui/ui_tree_walk.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {

// Smallest axis-aligned x/y box around the four corners; z is ignored. For a rotated rectangle it
// is larger than the shape: a 10 by 10 square turned by 45 degrees gives about 14.1 by 14.1.
Rect WorldBounds(const RectTransform& rt) {
    const auto corners = rt.WorldCorners();
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

struct Walker {
    const std::function<void(GameObject&, const UiClip&)>& visit;
    // One stack shared by the whole walk. Every UiClip points at it, so a visitor that wants the
    // masks later must copy them during its call.
    std::vector<const RectTransform*> masks;

    void Visit(GameObject& object, UiClip clip, bool root) {
        if (!object.ActiveSelf()) return;
        if (!root) {
            if (const Canvas* nested = object.GetComponent<Canvas>(); nested != nullptr && !nested->Enabled()) return;
        }
        clip.masks = &masks;
        // Runs before the object's own mask is pushed: a mask clips what lies below it, not the
        // object that carries it.
        visit(object, clip);
        const RectMask2D* mask = object.GetComponent<RectMask2D>();
        const RectTransform* maskRect =
            mask != nullptr && mask->Enabled() ? object.GetComponent<RectTransform>() : nullptr;
        UiClip inner = clip;
        if (maskRect != nullptr) {
            const Rect bounds = WorldBounds(*maskRect);
            // The outermost mask supplies its bounds as they are, since worldRect means nothing
            // while active is false. Deeper masks can only shrink the area.
            inner.worldRect = clip.active ? clip.worldRect.Intersect(bounds) : bounds;
            inner.active = true;
            masks.push_back(maskRect);
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i), inner, false);
        // Balances the push, so the following siblings are not clipped by this mask.
        if (maskRect != nullptr) masks.pop_back();
    }
};

}  // namespace

void UiTreeWalk::Walk(Canvas& canvas, const std::function<void(GameObject&, const UiClip&)>& visit) {
    GameObject& root = canvas.GetGameObject();
    // Checks the ancestors once; below this point ActiveSelf is enough, because the walk never
    // enters an inactive parent.
    if (!root.ActiveInHierarchy()) return;
    Walker walker{visit, {}};
    walker.Visit(root, UiClip{}, true);
}

}  // namespace Engine
