// GridLayoutGroup: column and row counts and cell placement.
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine {

// Sizes and places children as equal cells in a grid. The CalculateLayoutInput methods turn the
// child count and the constraint into the minimum and preferred size of the group, and
// SetCellsAlongAxis() then places the cells. The horizontal pass sets just anchors and sizes;
// positions on both axes wait for the vertical pass, because the number of columns and rows can
// depend on the final width and height. The setters mark the layout dirty, which a direct write to
// the fields does not do.
void GridLayoutGroup::SetCellSize(Vec2 size) {
    _cellSize = size;
    UiSystem::MarkLayoutDirty(*this);
}

void GridLayoutGroup::SetSpacing(Vec2 spacing) {
    _spacing = spacing;
    UiSystem::MarkLayoutDirty(*this);
}

void GridLayoutGroup::SetConstraint(Constraint constraint, std::int32_t count) {
    _constraint = constraint;
    _constraintCount = count;
    UiSystem::MarkLayoutDirty(*this);
}

void GridLayoutGroup::SetStart(Corner corner, StartAxis axis) {
    _startCorner = corner;
    _startAxis = axis;
    UiSystem::MarkLayoutDirty(*this);
}

namespace {
// Division rounded up: 7 children at 3 per row give 2 + 1 = 3 rows. A divisor of zero or less
// gives 0.
int CeilDiv(int count, int per) { return per <= 0 ? 0 : count / per + (count % per != 0 ? 1 : 0); }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    const int constraintCount = std::max(1, _constraintCount);
    int minColumns = 0;
    int preferredColumns = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, constraintCount);
    } else {
        minColumns = 1;
        // A free grid can shrink to one column but prefers a roughly square shape: 10 children
        // give ceil(3.16) = 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float padding = _padding.Horizontal();
    // Each column is counted with a gap after it, and the last gap is taken off again. Three
    // columns of 100 with spacing 10 need 3 * 110 - 10 = 320 plus padding.
    SetLayoutInputForAxis(padding + (_cellSize.x + _spacing.x) * static_cast<float>(minColumns) - _spacing.x,
                          padding + (_cellSize.x + _spacing.x) * static_cast<float>(preferredColumns) - _spacing.x, -1,
                          0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(RectChildren().size());
    const int constraintCount = std::max(1, _constraintCount);
    int minRows = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, constraintCount);
    } else if (_constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        // The row count follows from the actual width, so the width must be settled before this
        // runs.
        const float width = OwnRect().Size().x;
        // One spacing is added because the last column has no gap after it: an inner width of 320
        // with cells of 100 and spacing 10 gives 330.001 / 110, so 3 columns. The 0.001 keeps
        // float rounding from losing a column that fits exactly. SetCellsAlongAxis() uses the same
        // formula, and the two must agree or the height asked for will not match the rows placed.
        const int columns =
            std::max(1, static_cast<int>(std::floor((width - _padding.Horizontal() + _spacing.x + 0.001f) /
                                                    (_cellSize.x + _spacing.x))));
        minRows = CeilDiv(count, columns);
    }
    const float space = _padding.Vertical() + (_cellSize.y + _spacing.y) * static_cast<float>(minRows) - _spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Widths first: every child takes the cell size, positions follow in the vertical pass.
        for (RectTransform* child : children) {
            child->SetAnchors({0, 1}, {0, 1});
            // Both dimensions are set here, although this is the horizontal pass.
            child->SetSizeDelta(_cellSize);
        }
        return;
    }
    const Vec2 size = OwnRect().Size();
    int cellCountX = 1;
    int cellCountY = 1;
    // At least 1, so a count of zero or less in the field cannot lead to a division by zero
    // further down.
    const int constraintCount = std::max(1, _constraintCount);
    if (_constraint == Constraint::FixedColumnCount) {
        cellCountX = constraintCount;
        if (count > cellCountX) cellCountY = CeilDiv(count, cellCountX);
    } else if (_constraint == Constraint::FixedRowCount) {
        cellCountY = constraintCount;
        if (count > cellCountY) cellCountX = CeilDiv(count, cellCountY);
    } else {
        // When a step takes no room, any number of cells fits. The huge count is cut down to the
        // number of children by the clamps below.
        if (_cellSize.x + _spacing.x <= 0) {
            cellCountX = std::numeric_limits<int>::max();
        } else {
            cellCountX =
                std::max(1, static_cast<int>(std::floor((size.x - _padding.Horizontal() + _spacing.x + 0.001f) /
                                                        (_cellSize.x + _spacing.x))));
        }
        if (_cellSize.y + _spacing.y <= 0) {
            cellCountY = std::numeric_limits<int>::max();
        } else {
            cellCountY = std::max(1, static_cast<int>(std::floor((size.y - _padding.Vertical() + _spacing.y + 0.001f) /
                                                                 (_cellSize.y + _spacing.y))));
        }
    }
    // Relies on the numbering of Corner: odd values are the right-hand corners, values from 2 up
    // the lower ones. LowerRight = 3 gives 1 and 1.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    int cellsPerMainAxis = 0;
    int actualCellCountX = 0;
    int actualCellCountY = 0;
    if (_startAxis == StartAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Limits the block to cells in use, so that alignment works on what is visible. With 5
        // children and room for 4 by 3 cells, the block is 4 by 2.
        actualCellCountX = std::clamp(cellCountX, 1, std::max(1, count));
        actualCellCountY = std::clamp(cellCountY, 1, std::max(1, CeilDiv(count, cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = std::clamp(cellCountY, 1, std::max(1, count));
        actualCellCountX = std::clamp(cellCountX, 1, std::max(1, CeilDiv(count, cellsPerMainAxis)));
    }
    // Size of the used block without padding, with one gap fewer than cells on each axis.
    const Vec2 required{
        static_cast<float>(actualCellCountX) * _cellSize.x + static_cast<float>(actualCellCountX - 1) * _spacing.x,
        static_cast<float>(actualCellCountY) * _cellSize.y + static_cast<float>(actualCellCountY - 1) * _spacing.y};
    const Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        // The index runs along the start axis first: with 4 cells per row, child 4 lands at x = 0,
        // y = 1.
        int x = _startAxis == StartAxis::Horizontal ? i % cellsPerMainAxis : i / cellsPerMainAxis;
        int y = _startAxis == StartAxis::Horizontal ? i / cellsPerMainAxis : i % cellsPerMainAxis;
        // Mirrors the index inside the used block, so in a block 4 wide column 0 becomes column 3.
        // Rows beyond those that fit the height get a negative index when mirrored and run over
        // the edge opposite the start corner.
        if (cornerX == 1) x = actualCellCountX - 1 - x;
        if (cornerY == 1) y = actualCellCountY - 1 - y;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (_cellSize.x + _spacing.x) * static_cast<float>(x), _cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (_cellSize.y + _spacing.y) * static_cast<float>(y), _cellSize.y);
    }
}

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::GridLayoutGroup)
