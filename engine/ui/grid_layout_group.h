// GridLayoutGroup: children in cells of one size, row by row or column by column, with a column/row constraint.
#pragma once

#include <cstdint>

#include "engine/ui/layout_group.h"

namespace Engine {

// Cells are `_cellSize` apart by `_spacing`, filled from `_startCorner` along `_startAxis`. The number of
// columns is free (as many as fit the width; the preferred width is a square-ish grid), fixed
// (`_constraintCount` columns), or follows a fixed number of rows. The grid as a whole sits in the
// rectangle by the child alignment. Every child takes the cell size.
class GridLayoutGroup : public LayoutGroup {
    VELORA_CLASS(GridLayoutGroup, LayoutGroup)

public:
    enum class Corner : std::int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis : std::int32_t { Horizontal = 0, Vertical = 1 };
    enum class Constraint : std::int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vec2 _cellSize{100, 100};
    Vec2 _spacing{0, 0};
    Corner _startCorner = Corner::UpperLeft;
    StartAxis _startAxis = StartAxis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    std::int32_t _constraintCount = 2;

    static void DeclareFields(Fields<GridLayoutGroup>& f) {
        f.Add("_cellSize", &GridLayoutGroup::_cellSize)
            .Add("_spacing", &GridLayoutGroup::_spacing)
            .Add("_startCorner", &GridLayoutGroup::_startCorner)
            .Add("_startAxis", &GridLayoutGroup::_startAxis)
            .Add("_constraint", &GridLayoutGroup::_constraint)
            .Add("_constraintCount", &GridLayoutGroup::_constraintCount);
    }

    void SetCellSize(Vec2 size);
    void SetSpacing(Vec2 spacing);
    void SetConstraint(Constraint constraint, std::int32_t count);
    void SetStart(Corner corner, StartAxis axis);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);
};

}  // namespace Engine
