// RectTransform: rectangle arithmetic and placing the Transforms of a UI subtree.
#include "engine/ui/rect_transform.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_system.h"

namespace Engine {

using UiMath::Lerp;

// Turns anchors, pivot, size delta and anchored position into the local x and y of a UI subtree's
// Transforms. A setter first takes in any outside move of the Transform (SyncFromTransform), then
// stores its value, then calls Changed, which places this element and those below it and marks the
// layout dirty. Sizes are not stored: they are worked out on demand by climbing the parent
// rectangles. `_appliedLocal` and `_applied` hold the last placement, the baseline against which
// outside moves are detected.
Vec2 RectTransform::AnchoredPosition() {
    SyncFromTransform();
    return _anchoredPosition;
}

void RectTransform::SetAnchorMin(Vec2 value) {
    SyncFromTransform();
    _anchorMin = value;
    Changed();
}

void RectTransform::SetAnchorMax(Vec2 value) {
    SyncFromTransform();
    _anchorMax = value;
    Changed();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SyncFromTransform();
    _anchorMin = min;
    _anchorMax = max;
    Changed();
}

void RectTransform::SetPivot(Vec2 value) {
    SyncFromTransform();
    _pivot = value;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    SyncFromTransform();
    _anchoredPosition = value;
    Changed();
}

void RectTransform::SetSizeDelta(Vec2 value) {
    SyncFromTransform();
    _sizeDelta = value;
    Changed();
}

// Solves the formula in Size() for the size delta. With a parent 800 wide and anchors at 0.25 and
// 0.75 the span is 400, so a wanted width of 500 stores 100. Without a parent rectangle the span
// counts as 0 and the delta is the size itself.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    SyncFromTransform();
    const RectTransform* parent = ParentRect();
    const float parentSize = parent != nullptr ? UiMath::Axis(parent->Size(), axis) : 0.0f;
    UiMath::AxisRef(_sizeDelta, axis) =
        size - parentSize * (UiMath::Axis(_anchorMax, axis) - UiMath::Axis(_anchorMin, axis));
    Changed();
}

// The pivot splits the size delta between the two sides: position 10, delta 100 and pivot 0.5 give
// -40 here and 60 in OffsetMax.
Vec2 RectTransform::OffsetMin() {
    SyncFromTransform();
    return {_anchoredPosition.x - _sizeDelta.x * _pivot.x, _anchoredPosition.y - _sizeDelta.y * _pivot.y};
}

Vec2 RectTransform::OffsetMax() {
    SyncFromTransform();
    return {_anchoredPosition.x + _sizeDelta.x * (1.0f - _pivot.x),
            _anchoredPosition.y + _sizeDelta.y * (1.0f - _pivot.y)};
}

// Moves the lower-left corner while the upper-right one stays. Going from -40 to -20 in the
// example above cuts the delta to 80 and moves the position to 20, so OffsetMax is still 20 + 40 =
// 60.
void RectTransform::SetOffsetMin(Vec2 value) {
    // OffsetMin() also syncs with the Transform, so it has to run before the fields are changed
    // below.
    const Vec2 offset = value - OffsetMin();
    _sizeDelta = _sizeDelta - offset;
    _anchoredPosition = _anchoredPosition + Vec2{offset.x * (1.0f - _pivot.x), offset.y * (1.0f - _pivot.y)};
    Changed();
}

void RectTransform::SetOffsetMax(Vec2 value) {
    const Vec2 offset = value - OffsetMax();
    _sizeDelta = _sizeDelta + offset;
    _anchoredPosition = _anchoredPosition + Vec2{offset.x * _pivot.x, offset.y * _pivot.y};
    Changed();
}

Vec2 RectTransform::Size() const {
    const RectTransform* parent = ParentRect();
    const Vec2 parentSize = parent != nullptr ? parent->Size() : Vec2{};
    return {parentSize.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
            parentSize.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

Rect RectTransform::GetRect() const {
    const Vec2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

std::array<Vec3, 4> RectTransform::LocalCorners() const {
    const Rect r = GetRect();
    return {Vec3{r.x, r.y, 0}, Vec3{r.x, r.YMax(), 0}, Vec3{r.XMax(), r.YMax(), 0}, Vec3{r.XMax(), r.y, 0}};
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    std::array<Vec3, 4> corners = LocalCorners();
    const Transform& transform = GetTransform();
    for (Vec3& c : corners) c = transform.TransformPoint(c);
    return corners;
}

bool RectTransform::ContainsWorldPoint(Vec3 world) const {
    const Vec3 local = GetTransform().InverseTransformPoint(world);
    const Rect r = GetRect();
    return local.x >= r.x && local.x <= r.XMax() && local.y >= r.y && local.y <= r.YMax();
}

bool RectTransform::ScreenToLocalPoint(Vec2 screen, Vec2& local) const {
    const Canvas* canvas = RootCanvas();
    if (canvas == nullptr) return false;
    const Vec3 p = GetTransform().InverseTransformPoint(canvas->ScreenToWorldPoint(screen));
    local = {p.x, p.y};
    return true;
}

Vec2 RectTransform::LocalToScreenPoint(Vec2 local) const {
    const Vec3 world = GetTransform().TransformPoint({local.x, local.y, 0});
    const Canvas* canvas = RootCanvas();
    return canvas != nullptr ? canvas->WorldToScreenPoint(world) : Vec2{world.x, world.y};
}

RectTransform* RectTransform::ParentRect() const {
    const GameObject* parent = GetGameObject().Parent();
    if (parent == nullptr) return nullptr;
    // The cached rectangle counts only while it still sits on the present parent, so reparenting
    // needs no notification. A null result is looked up again on every call.
    if (RectTransform* cached = _parentRect.Get();
        cached != nullptr && &cached->GetGameObject() == parent && !cached->IsBeingDestroyed()) {
        return cached;
    }
    RectTransform* found = parent->GetComponent<RectTransform>();
    _parentRect = found;
    return found;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (const GameObject* o = &GetGameObject(); o != nullptr; o = o->Parent()) {
        // No early exit: a canvas found further up replaces the one below it, so the outermost
        // wins.
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    }
    return found;
}

void RectTransform::ForceUpdate() {
    if (UiSystem* ui = UiSystem::Find()) ui->EnsureLayout();
    RectTransform* top = this;
    while (RectTransform* parent = top->ParentRect()) top = parent;
    // ApplySelf skips a root that its canvas places, so the canvas has to place it before the
    // elements below are applied.
    if (Canvas* canvas = top->GetGameObject().GetComponent<Canvas>()) canvas->PlaceRoot();
    top->Apply();
}

bool RectTransform::PlacedByCanvas() const {
    if (ParentRect() != nullptr) return false;
    const Canvas* canvas = GetGameObject().GetComponent<Canvas>();
    return canvas != nullptr && canvas->_renderMode != Canvas::RenderMode::WorldSpace;
}

void RectTransform::SyncFromTransform() {
    // Before the first placement there is no baseline, and the stored anchored position must not
    // be altered by whatever the Transform holds.
    if (!_applied || PlacedByCanvas()) return;
    const Vec3 local = GetTransform().LocalPosition();
    if (local.x != _appliedLocal.x || local.y != _appliedLocal.y) {
        // Only the difference is added: placed at x 50 and then moved by a tween to 70, the
        // anchored x grows by 20. Moving the baseline along keeps a second call from adding it
        // again.
        _anchoredPosition = _anchoredPosition + Vec2{local.x - _appliedLocal.x, local.y - _appliedLocal.y};
        _appliedLocal = {local.x, local.y};
    }
}

void RectTransform::ApplySelf() {
    if (PlacedByCanvas()) return;
    SyncFromTransform();
    Vec2 reference{};
    if (const RectTransform* parent = ParentRect()) {
        const Rect pr = parent->GetRect();
        // The reference point lies between the anchors at the pivot's fraction. For a parent
        // rectangle starting at -400 and 800 wide, both anchors at 1 give 400; an anchored x of
        // -10 then places the pivot at 390.
        reference = {pr.x + pr.width * Lerp(_anchorMin.x, _anchorMax.x, _pivot.x),
                     pr.y + pr.height * Lerp(_anchorMin.y, _anchorMax.y, _pivot.y)};
    }
    Transform& transform = GetTransform();
    const Vec3 local = transform.LocalPosition();
    const Vec2 target = reference + _anchoredPosition;
    if (local.x != target.x || local.y != target.y) transform.SetLocalPosition({target.x, target.y, local.z});
    _appliedLocal = target;
    _applied = true;
}

namespace {

void ApplyBelow(const GameObject& object) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (RectTransform* rt = child.GetComponent<RectTransform>()) {
            rt->Apply();
        } else {
            // An object without a RectTransform is passed through, so that rectangles deeper down
            // are still placed.
            ApplyBelow(child);
        }
    }
}

}  // namespace

void RectTransform::Apply() {
    ApplySelf();
    ApplyBelow(GetGameObject());
}

void RectTransform::Changed() {
    // During a layout rebuild a setter only stores its value; placing here or marking the layout
    // dirty would make the rebuild ask for another one.
    if (LayoutRebuilder::IsRunning()) return;
    Apply();
    UiSystem::MarkLayoutDirty(*this);
}

void RectTransform::OnEnable() {
    Apply();
    UiSystem::MarkLayoutDirty(*this);
}

void RectTransform::OnDisable() { UiSystem::MarkLayoutDirty(*this); }

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::RectTransform)
