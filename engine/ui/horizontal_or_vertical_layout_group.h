// HorizontalOrVerticalLayoutGroup: children in one row or one column, with spacing, size control and expansion.
#pragma once

#include "engine/ui/layout_group.h"

namespace Engine {

// Along the main axis children follow each other `_spacing` apart; across it each fills the inner size
// (or sits by the child alignment). With `_childControlWidth`/`_childControlHeight` the group sets the
// children's sizes from their layout sizes: between minimum and preferred as space allows, and leftover
// space shared by flexible size; `_childForceExpand…` makes every child flexible (at least 1). Without
// control, children keep their own sizes and only move. When no child is flexible, the row as a whole sits
// by the child alignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    VELORA_CLASS(HorizontalOrVerticalLayoutGroup, LayoutGroup)

public:
    float _spacing = 0.0f;
    bool _childForceExpandWidth = true;
    bool _childForceExpandHeight = true;
    bool _childControlWidth = true;
    bool _childControlHeight = true;

    static void DeclareFields(Fields<HorizontalOrVerticalLayoutGroup>& f) {
        f.Add("_spacing", &HorizontalOrVerticalLayoutGroup::_spacing)
            .Add("_childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::_childForceExpandWidth)
            .Add("_childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::_childForceExpandHeight)
            .Add("_childControlWidth", &HorizontalOrVerticalLayoutGroup::_childControlWidth)
            .Add("_childControlHeight", &HorizontalOrVerticalLayoutGroup::_childControlHeight);
    }

    void SetSpacing(float spacing);
    void SetChildForceExpand(bool width, bool height);
    void SetChildControlSize(bool width, bool height);

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

}  // namespace Engine
