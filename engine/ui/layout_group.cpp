// LayoutGroup: collecting children, start offsets and placing a child along an axis.
#include "engine/ui/layout_group.h"

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine {

// Gathers the children a layout group arranges, works out where their content starts and writes
// each child's anchors, size and position. The horizontal input step must run first, since it
// refills the child list and records the signature that ChildrenChanged compares against. Totals
// stored through SetLayoutInputForAxis are what the group reports as its own sizes.
void LayoutGroup::SetPadding(RectOffset padding) {
    _padding = padding;
    UiSystem::MarkLayoutDirty(*this);
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    _childAlignment = alignment;
    UiSystem::MarkLayoutDirty(*this);
}

RectTransform& LayoutGroup::OwnRect() const {
    RectTransform* rt = GetGameObject().GetComponent<RectTransform>();
    // Although const, this may add a component to the object, so callers always get a valid
    // rectangle.
    if (rt == nullptr) rt = &GetGameObject().AddComponent<RectTransform>();
    return *rt;
}

// Pairs are in child order and include inactive children, so reordering or toggling a child counts
// as a change, as do adding and removing.
std::vector<std::pair<Ref<GameObject>, bool>> LayoutGroup::ChildSignature() const {
    std::vector<std::pair<Ref<GameObject>, bool>> out;
    const GameObject& object = GetGameObject();
    out.reserve(object.ChildCount());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        out.emplace_back(Ref<GameObject>(&child), child.ActiveSelf());
    }
    return out;
}

bool LayoutGroup::ChildrenChanged() const { return ChildSignature() != _laidOutChildren; }

void LayoutGroup::CalculateLayoutInputHorizontal() {
    _laidOutChildren = ChildSignature();
    _rectChildren.clear();
    const GameObject& object = GetGameObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (!child.ActiveInHierarchy()) continue;
        RectTransform* rt = child.GetComponent<RectTransform>();
        if (rt == nullptr || LayoutUtility::IgnoresLayout(*rt)) continue;
        _rectChildren.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalAlignment(_childAlignment) : VerticalAlignmentFromTop(_childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + _padding.Along(axis);
    const float available = UiMath::Axis(OwnRect().Size(), axis);
    const float surplus = available - required;
    // With width 200, left padding 10, total padding 30 and content 100, the surplus is 70 and
    // centring starts at 10 + 35 = 45. Content that is too large makes the surplus negative, which
    // moves a centred or end-aligned start back past the padding.
    return (axis == 0 ? _padding._left : _padding._top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    SetChildAlongAxis(child, axis, position, UiMath::Axis(child.SizeDelta(), axis));
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    // Both anchors on one point make the size delta equal the child's actual size.
    child.SetAnchors({0, 1}, {0, 1});
    Vec2 sizeDelta = child.SizeDelta();
    UiMath::AxisRef(sizeDelta, axis) = size;
    child.SetSizeDelta(sizeDelta);
    Vec2 anchored = child.AnchoredPosition();
    const float pivot = UiMath::Axis(child.Pivot(), axis);
    // The anchored position locates the pivot, and y points up while `position` runs down. For
    // position 10, size 40 and pivot 0.25, x becomes 10 + 10 = 20 and y becomes -10 - 30 = -40.
    UiMath::AxisRef(anchored, axis) = axis == 0 ? position + size * pivot : -position - size * (1.0f - pivot);
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::OnEnable() {
    UiSystem::Current().AddLayoutGroup(*this);
    UiSystem::MarkLayoutDirty(*this);
}

void LayoutGroup::OnDisable() {
    // Looked up with a null check, so disabling also works when no UiSystem is found.
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveLayoutGroup(*this);
    UiSystem::MarkLayoutDirty(*this);
}

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::LayoutGroup)
