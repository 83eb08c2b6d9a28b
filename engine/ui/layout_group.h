// LayoutGroup: the base of the layout groups — padding, child alignment and placing children in the rectangle.
#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_geometry.h"

namespace Engine {

class GameObject;
class RectTransform;

// Arranges the active children of its object (those with a RectTransform that do not ignore layout), in
// child order. It is itself a layout element: its sizes are what its children need. Children it places
// get their anchors set to the parent's top-left corner; positions are measured from that corner, x to the
// right and y downwards.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
    VELORA_CLASS(LayoutGroup, Component)

public:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;

    static void DeclareFields(Fields<LayoutGroup>& f) {
        f.Add("_padding", &LayoutGroup::_padding).Add("_childAlignment", &LayoutGroup::_childAlignment);
    }

    [[nodiscard]] const RectOffset& Padding() const { return _padding; }
    void SetPadding(RectOffset padding);
    [[nodiscard]] TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    // ILayoutElement: collects the children, then (in subclasses) sums their sizes.
    void CalculateLayoutInputHorizontal() override;
    [[nodiscard]] float MinWidth() const override { return _totalMin[0]; }
    [[nodiscard]] float PreferredWidth() const override { return _totalPreferred[0]; }
    [[nodiscard]] float FlexibleWidth() const override { return _totalFlexible[0]; }
    [[nodiscard]] float MinHeight() const override { return _totalMin[1]; }
    [[nodiscard]] float PreferredHeight() const override { return _totalPreferred[1]; }
    [[nodiscard]] float FlexibleHeight() const override { return _totalFlexible[1]; }

    // Whether the set of active children differs from the one of the last layout (an object moved in or
    // out with SetParent runs no hook, so UiSystem asks every frame).
    [[nodiscard]] bool ChildrenChanged() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The children being arranged in this layout pass (valid during the pass only).
    [[nodiscard]] const std::vector<RectTransform*>& RectChildren() const { return _rectChildren; }
    [[nodiscard]] RectTransform& OwnRect() const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    [[nodiscard]] float TotalMinSize(int axis) const { return _totalMin[axis]; }
    [[nodiscard]] float TotalPreferredSize(int axis) const { return _totalPreferred[axis]; }
    [[nodiscard]] float TotalFlexibleSize(int axis) const { return _totalFlexible[axis]; }
    // Where content of `requiredSpaceWithoutPadding` starts along `axis` so that it sits as the child
    // alignment says (from the left edge for x, from the top edge for y).
    [[nodiscard]] float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1: the child alignment along `axis` (for y, 0 is the top).
    [[nodiscard]] float GetAlignmentOnAxis(int axis) const;
    // Places `child` at `position` from the top-left corner along `axis`, keeping its size, or with `size`.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);

private:
    [[nodiscard]] std::vector<std::pair<Ref<GameObject>, bool>> ChildSignature() const;

    std::vector<RectTransform*> _rectChildren;
    std::vector<std::pair<Ref<GameObject>, bool>> _laidOutChildren;
    float _totalMin[2] = {0, 0};
    float _totalPreferred[2] = {0, 0};
    float _totalFlexible[2] = {0, 0};
};

}  // namespace Engine
