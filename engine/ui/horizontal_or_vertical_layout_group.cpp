// HorizontalOrVerticalLayoutGroup: summing children along or across the main axis and placing them.
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine {

// Measures and places children in a single row or column. For each axis CalcAlongAxis() stores the
// group's minimum, preferred and flexible totals, and SetChildrenAlongAxis() later reads them back
// to share out the real size, so measuring must come first and with the same settings. Both take
// isVertical, the direction of the group, and treat the axis either as the main one, where sizes
// add up, or as the cross one, where the largest child counts. GetChildSizes() feeds both, which
// keeps the two steps consistent.
void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    _spacing = spacing;
    UiSystem::MarkLayoutDirty(*this);
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height) {
    _childForceExpandWidth = width;
    _childForceExpandHeight = height;
    UiSystem::MarkLayoutDirty(*this);
}

void HorizontalOrVerticalLayoutGroup::SetChildControlSize(bool width, bool height) {
    _childControlWidth = width;
    _childControlHeight = height;
    UiSystem::MarkLayoutDirty(*this);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child whose size is not controlled counts with its present size, as both minimum and
    // preferred.
    if (!controlSize) {
        min = UiMath::Axis(child.SizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: their cell grows while they keep their size and are
    // aligned within it.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = _padding.Along(axis);
    const bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    const bool forceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0;
    // True on the cross axis: a vertical group on axis 0, or a horizontal one on axis 1.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    for (const RectTransform* child : children) {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // Takes off the gap counted after the last child; without children no gap was added. Three
    // children of 50 with spacing 10 and padding 20 total 20 + 180 - 10 = 190.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // Keeps preferred from falling below the minimum, since a child's own values may be the other
    // way round.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = UiMath::Axis(OwnRect().Size(), axis);
    const bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    const bool forceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    if (alongOtherAxis) {
        const float innerSize = size - _padding.Along(axis);
        for (RectTransform* child : children) {
            float min = 0;
            float preferred = 0;
            float flexible = 0;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            // A flexible child fills the inner size, others stop at their preferred size, and none
            // goes below its minimum even if it overflows. With size 200, padding 20, minimum 30
            // and preferred 80, the child gets 80, or 180 when flexible. The inner max keeps the
            // upper bound from dropping under the lower one, which std::clamp requires.
            const float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // Shifts the child within its cell by the alignment share of the free room: a
                // child of 60 in a cell of 100 at alignment 0.5 moves by 20.
                const float offsetInCell = (required - UiMath::Axis(child->SizeDelta(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float position = axis == 0 ? _padding._left : _padding._top;
    float flexibleMultiplier = 0;
    const float surplus = size - TotalPreferredSize(axis);
    if (surplus > 0) {
        if (TotalFlexibleSize(axis) == 0) {
            // Nobody takes the surplus, so the row is aligned as one block. The stored total
            // includes padding, which is removed to pass the content size alone.
            position = GetStartOffset(axis, TotalPreferredSize(axis) - _padding.Along(axis));
        } else if (TotalFlexibleSize(axis) > 0) {
            // Surplus handed out per unit of flexible size: 90 left over for children of flexible
            // 1 and 2 gives 30 per unit, so they grow by 30 and 60.
            flexibleMultiplier = surplus / TotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0;
    // Between the two totals, children sit at the same fraction of their own range: minimum 100,
    // preferred 200 and size 150 give 0.5. Below the minimum the fraction is 0 and the children
    // overflow. The test avoids dividing by zero when the totals are equal.
    if (TotalMinSize(axis) != TotalPreferredSize(axis)) {
        minMaxLerp = UiMath::Clamp01((size - TotalMinSize(axis)) / (TotalPreferredSize(axis) - TotalMinSize(axis)));
    }
    for (RectTransform* child : children) {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = UiMath::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            const float offsetInCell = (childSize - UiMath::Axis(child->SizeDelta(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, position + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so an uncontrolled child does not
        // pull the following ones out of their cells.
        position += childSize + _spacing;
    }
}

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::HorizontalOrVerticalLayoutGroup)
