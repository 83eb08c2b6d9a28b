// VerticalLayoutGroup: children stacked top to bottom.
#pragma once

#include "engine/ui/horizontal_or_vertical_layout_group.h"

namespace Engine {

// Each override only selects the axis, 0 for horizontal and 1 for vertical, and passes true for a
// vertical stack; the inherited along-axis methods do the work.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    VELORA_CLASS(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)

public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

}  // namespace Engine
