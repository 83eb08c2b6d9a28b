// Layout groups and fitters: rows, columns, grids, content sizes, aspect ratios, the end-of-frame rebuild.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/behaviour.h"
#include "engine/routine/routine.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace EngineTest {
namespace {

using Engine::Rect;
using Engine::TextAnchor;
using Engine::Vec2;

// Lays out small hierarchies with known sizes and compares the results with positions worked out
// by hand. Rows, columns and grids run from tables: each case gets its own canvas, one frame to
// lay it out, and a comparison measured from the group's top-left corner. The fitter tests read
// the sizes that content or an aspect ratio produces. The last test uses a behaviour that changes
// a text in Update and a routine that reads the panel's height at the end of that frame. Sizes are
// read after Frame(), which gives the layout its chance to run.
constexpr float kTolerance = 0.01f;

// A child's rectangle measured from its parent's top-left corner, x right and y down (canvas units = pixels).
Rect FromTopLeft(const Engine::RectTransform& child) {
    // The child must have a parent rectangle, as the pointer is dereferenced unchecked.
    const Engine::RectTransform& parent = *child.ParentRect();
    const auto p = parent.WorldCorners();
    const auto c = child.WorldCorners();
    // Corner 0 is bottom-left, 1 top-left and 2 top-right. World y points up, so the child's top
    // is subtracted from the parent's to get a distance downwards. The differences are a width and
    // a height only for rectangles that are not rotated.
    return {c[1].x - p[1].x, p[1].y - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y};
}

// Compares with a tolerance because the expanded cases contain thirds, which floats cannot hold
// exactly.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.width, expected.width, kTolerance);
    EXPECT_NEAR(actual.height, expected.height, kTolerance);
}

class LayoutTest : public UiFixture {
protected:
    // Three children preferring 50 × 20 (at least 30 × 10), each 40 × 30 when the group leaves them their size.
    std::vector<Engine::RectTransform*> AddChildren(Engine::GameObject& parent, int count = 3) {
        std::vector<Engine::RectTransform*> children;
        for (int i = 0; i < count; ++i) {
            Engine::RectTransform& rt = MakeBox(parent, "Child" + std::to_string(i), {0, 0}, {40, 30});
            auto& element = rt.GetGameObject().AddComponent<Engine::LayoutElement>();
            // Minimum, preferred and actual sizes all differ, so a result shows which of them the
            // group used: a width of 30, 50 or 40.
            element.SetMinSize(30, 10);
            element.SetPreferredSize(50, 20);
            children.push_back(&rt);
        }
        return children;
    }
};

// One group setup and where its three children must land; control and expand apply to both axes
// alike.
struct RowCase {
    const char* name;
    bool vertical;
    Vec2 groupSize;
    bool control;
    bool expand;
    TextAnchor alignment;
    std::vector<Rect> expected;  // each child from the group's top-left corner
};

TEST_F(LayoutTest, RowsAndColumnsPlaceTheirChildrenBySizeControlExpansionAndAlignment) {
    // The spare length each child receives when expanded. In the row, 300 - 20 padding - 20
    // spacing - 3 × 50 leaves 110; in the column, 200 - 10 - 20 - 3 × 20 leaves 110 as well, so
    // one constant serves both.
    constexpr float third = 110.0f / 3.0f;
    // In the centred row the content is 170 of 280 wide, so it starts at 10 + 55 = 65, and at 5 +
    // (90 - 20) / 2 = 40 down. The squeezed row has 110 inside its padding, exactly 3 × 30 + 2 ×
    // 10, so widths drop to the minimum while heights stay at the preferred 20. The bottom-right
    // column starts at 10 + 80 - 50 = 40 across and 5 + 190 - 80 = 115 down.
    const std::vector<RowCase> cases = {
        {"row, controlled and expanded",
         false,
         {300, 100},
         true,
         true,
         TextAnchor::UpperLeft,
         {{10, 5, 50 + third, 90}, {70 + third, 5, 50 + third, 90}, {130 + 2 * third, 5, 50 + third, 90}}},
        {"row, controlled at preferred size",
         false,
         {300, 100},
         true,
         false,
         TextAnchor::UpperLeft,
         {{10, 5, 50, 20}, {70, 5, 50, 20}, {130, 5, 50, 20}}},
        {"row, centred",
         false,
         {300, 100},
         true,
         false,
         TextAnchor::MiddleCenter,
         {{65, 40, 50, 20}, {125, 40, 50, 20}, {185, 40, 50, 20}}},
        {"row, children keep their sizes",
         false,
         {300, 100},
         false,
         false,
         TextAnchor::UpperLeft,
         {{10, 5, 40, 30}, {60, 5, 40, 30}, {110, 5, 40, 30}}},
        {"row, squeezed to minimum sizes",
         false,
         {130, 100},
         true,
         false,
         TextAnchor::UpperLeft,
         {{10, 5, 30, 20}, {50, 5, 30, 20}, {90, 5, 30, 20}}},
        {"column, controlled at preferred size, bottom right",
         true,
         {100, 200},
         true,
         false,
         TextAnchor::LowerRight,
         {{40, 115, 50, 20}, {40, 145, 50, 20}, {40, 175, 50, 20}}},
        {"column, controlled and expanded",
         true,
         {100, 200},
         true,
         true,
         TextAnchor::UpperLeft,
         {{10, 5, 80, 20 + third}, {10, 35 + third, 80, 20 + third}, {10, 65 + 2 * third, 80, 20 + third}}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Canvas& canvas = MakeCanvas(c.name);
        Engine::RectTransform& group = MakeBox(canvas.GetGameObject(), "Group", {0, 0}, c.groupSize);
        // The common base lets rows and columns share the setup that follows.
        Engine::HorizontalOrVerticalLayoutGroup* layout = nullptr;
        if (c.vertical) {
            layout = &group.GetGameObject().AddComponent<Engine::VerticalLayoutGroup>();
        } else {
            layout = &group.GetGameObject().AddComponent<Engine::HorizontalLayoutGroup>();
        }
        // The order is left, right, top, bottom: the expected rectangles start at x 10 and y 5,
        // and an expanded column is 100 - 20 = 80 wide.
        layout->SetPadding({10, 10, 5, 5});
        layout->SetSpacing(10);
        layout->SetChildControlSize(c.control, c.control);
        layout->SetChildForceExpand(c.expand, c.expand);
        layout->SetChildAlignment(c.alignment);
        const auto children = AddChildren(group.GetGameObject());
        Frame();
        for (std::size_t i = 0; i < children.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectRect(FromTopLeft(*children[i]), c.expected[i]);
        }
        // Switches the finished case off so that its canvas takes no part in the frames of the
        // next ones.
        canvas.GetGameObject().SetActive(false);
    }
}

// Expected cells are counted from the top-left whatever the start corner is, so a grid filled from
// the lower right has child 0 in the last column and row.
struct GridCase {
    const char* name;
    Engine::GridLayoutGroup::Constraint constraint;
    Engine::GridLayoutGroup::Corner corner;
    Engine::GridLayoutGroup::StartAxis axis;
    // Column and row of children 0, 4 and 6.
    std::vector<std::pair<int, int>> cells;
};

TEST_F(LayoutTest, GridsFillCellsFromTheirStartCornerAlongTheirStartAxis) {
    using Grid = Engine::GridLayoutGroup;
    // In a width of 250, four cells need 4 × 50 + 3 × 10 = 230 and five would need 290, hence four
    // flexible columns. Seven children in three columns make three rows; from the lower right,
    // child 4 stays in the middle at {1, 1} and child 6 lands at {2, 0}. With two rows filled
    // column by column, child 4 opens the third column and child 6 the fourth.
    const std::vector<GridCase> cases = {
        {"as many columns as fit (4)",
         Grid::Constraint::Flexible,
         Grid::Corner::UpperLeft,
         Grid::StartAxis::Horizontal,
         {{0, 0}, {0, 1}, {2, 1}}},
        {"three columns",
         Grid::Constraint::FixedColumnCount,
         Grid::Corner::UpperLeft,
         Grid::StartAxis::Horizontal,
         {{0, 0}, {1, 1}, {0, 2}}},
        {"three columns from the lower right",
         Grid::Constraint::FixedColumnCount,
         Grid::Corner::LowerRight,
         Grid::StartAxis::Horizontal,
         {{2, 2}, {1, 1}, {2, 0}}},
        {"two rows, column by column",
         Grid::Constraint::FixedRowCount,
         Grid::Corner::UpperLeft,
         Grid::StartAxis::Vertical,
         {{0, 0}, {2, 0}, {3, 0}}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Canvas& canvas = MakeCanvas(c.name);
        Engine::RectTransform& group = MakeBox(canvas.GetGameObject(), "Grid", {0, 0}, {250, 200});
        auto& grid = group.GetGameObject().AddComponent<Grid>();
        grid.SetCellSize({50, 40});
        grid.SetSpacing({10, 5});
        // The flexible case is passed 3 as well, yet expects four columns: the count must have no
        // effect there.
        grid.SetConstraint(c.constraint, c.constraint == Grid::Constraint::FixedRowCount ? 2 : 3);
        grid.SetStart(c.corner, c.axis);
        const auto children = AddChildren(group.GetGameObject(), 7);
        Frame();
        // The first child shows the start corner, the fifth shows how filling wraps to a new line,
        // and the seventh is the last one.
        const std::size_t probes[] = {0, 4, 6};
        for (std::size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(probes[k]);
            // Cells repeat every 50 + 10 = 60 across and 40 + 5 = 45 down. The children prefer a
            // height of 20, so finding 40 shows that the cell size overrides it.
            const auto [column, row] = c.cells[k];
            ExpectRect(FromTopLeft(*children[probes[k]]),
                       {60.0f * static_cast<float>(column), 45.0f * static_cast<float>(row), 50, 40});
        }
        canvas.GetGameObject().SetActive(false);
    }
}

TEST_F(LayoutTest, ContentSizeFittersTakeTheSizesTheirContentPrefers) {
    Engine::Canvas& canvas = MakeCanvas("Canvas");
    // A grid of seven cells in three columns prefers 3 × 50 + 2 × 10 by 3 × 40 + 2 × 5 (plus padding).
    Engine::RectTransform& gridRect = MakeBox(canvas.GetGameObject(), "Grid", {0, 0}, {10, 10});
    auto& grid = gridRect.GetGameObject().AddComponent<Engine::GridLayoutGroup>();
    grid.SetCellSize({50, 40});
    grid.SetSpacing({10, 5});
    // Left and right add 10 to the width, top and bottom add 3 to the height.
    grid.SetPadding({4, 6, 1, 2});
    grid.SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount, 3);
    auto& gridFitter = gridRect.GetGameObject().AddComponent<Engine::ContentSizeFitter>();
    gridFitter.SetHorizontalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    gridFitter.SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    AddChildren(gridRect.GetGameObject(), 7);

    // A label of the metric font at 20: "Hello" is 5 × 12, the space 6; one line is 16 + 4 high.
    Engine::RectTransform& labelRect = MakeBox(canvas.GetGameObject(), "Label", {0, 0}, {10, 10});
    auto& label = labelRect.GetGameObject().AddComponent<Engine::Text>();
    label.SetFont(&MetricFont());
    label.SetFontSize(20);
    label.SetText("Hello world");
    auto& labelFitter = labelRect.GetGameObject().AddComponent<Engine::ContentSizeFitter>();
    labelFitter.SetHorizontalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    labelFitter.SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    Frame();
    // Seven cells in three columns take three rows, giving 180 × 133 with padding. These are whole
    // numbers, so exact comparison works.
    EXPECT_EQ(gridRect.Size(), (Vec2{170 + 10, 130 + 3}));
    EXPECT_EQ(labelRect.Size(), (Vec2{126, 20}));

    // Text has no minimum width; at no width every character takes a line, but the space is not one.
    labelFitter.SetHorizontalFit(Engine::ContentSizeFitter::FitMode::MinSize);
    Frame();
    // Ten letters make ten lines: 20 for the first and 24 for each of the other nine, 236 in all.
    // The vertical fit still asks for the preferred height, which depends on the width, so the
    // width has to be settled first.
    EXPECT_EQ(labelRect.Size(), (Vec2{0, 20 + 9 * 24}));
}

TEST_F(LayoutTest, AspectFittersDeriveOneSideFromTheOther) {
    Engine::Canvas& canvas = MakeCanvas("Canvas");
    Engine::RectTransform& wide = MakeBox(canvas.GetGameObject(), "Wide", {0, 0}, {300, 10});
    auto& wideFitter = wide.GetGameObject().AddComponent<Engine::AspectRatioFitter>();
    wideFitter.SetAspectMode(Engine::AspectRatioFitter::AspectMode::WidthControlsHeight);
    // The ratio is width over height: 300 / 2 gives 150 here, and 100 × 0.5 gives a width of 50
    // for the tall box. The sides of 10 they start with are replaced.
    wideFitter.SetAspectRatio(2);
    Engine::RectTransform& tall = MakeBox(canvas.GetGameObject(), "Tall", {0, 0}, {10, 100});
    auto& tallFitter = tall.GetGameObject().AddComponent<Engine::AspectRatioFitter>();
    tallFitter.SetAspectMode(Engine::AspectRatioFitter::AspectMode::HeightControlsWidth);
    tallFitter.SetAspectRatio(0.5f);
    Engine::RectTransform& inside = MakeBox(canvas.GetGameObject(), "Inside", {0, 0}, {10, 10});
    auto& insideFitter = inside.GetGameObject().AddComponent<Engine::AspectRatioFitter>();
    insideFitter.SetAspectMode(Engine::AspectRatioFitter::AspectMode::FitInParent);
    insideFitter.SetAspectRatio(1);
    Frame();
    EXPECT_EQ(wide.Size(), (Vec2{300, 150}));
    EXPECT_EQ(tall.Size(), (Vec2{50, 100}));
    // The largest square inside the 1280 × 720 canvas has the canvas height as its side. Centred
    // on x 640, its left edge is at 640 - 360 = 280.
    EXPECT_EQ(inside.Size(), (Vec2{720, 720}));
    EXPECT_NEAR(inside.WorldCorners()[0].x, 640 - 360, kTolerance);
}

// Sets the label's text in Update and reads the panel's height at the end of the same frame.
class PanelWriter : public Engine::Behaviour {
    VELORA_CLASS(PanelWriter, Engine::Behaviour)

public:
    // Both pointers must be set before a text is assigned, since Update and the routine use them
    // without a check.
    Engine::Text* label = nullptr;
    Engine::RectTransform* panel = nullptr;
    std::string text;
    // Receives one entry for each text applied, so its length also tells how often the routine
    // finished.
    std::vector<float> heightsAtEndOfFrame;

    void Update() override {
        // A non-empty text is a request for one change. Clearing it afterwards keeps later frames
        // from setting it again and recording another height.
        if (text.empty()) return;
        label->SetText(text);
        text.clear();
        StartRoutine(ReadAtEndOfFrame());
    }

private:
    // The wait is what puts the reading after the frame's layout; without it the height would be
    // read during Update, straight after the text was set.
    Engine::Routine ReadAtEndOfFrame() {
        co_await Engine::WaitForEndOfFrame{};
        heightsAtEndOfFrame.push_back(panel->Size().y);
    }
};

TEST_F(LayoutTest, ThePanelOfALabelHasItsNewSizeByTheEndOfTheFrameInWhichTheTextChanged) {
    Engine::Canvas& canvas = MakeCanvas("Canvas");
    Engine::RectTransform& panel = MakeBox(canvas.GetGameObject(), "Panel", {0, 0}, {200, 10});
    auto& column = panel.GetGameObject().AddComponent<Engine::VerticalLayoutGroup>();
    column.SetPadding({8, 8, 8, 8});
    // The label is given the full inner width, 200 - 2 × 8 = 184, and that is the width its text
    // wraps at.
    column.SetChildForceExpand(true, false);
    panel.GetGameObject().AddComponent<Engine::ContentSizeFitter>().SetVerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    Engine::RectTransform& labelRect = MakeBox(panel.GetGameObject(), "Label", {0, 0}, {10, 10});
    auto& label = labelRect.GetGameObject().AddComponent<Engine::Text>();
    label.SetFont(&MetricFont());
    label.SetFontSize(20);
    auto& writer = canvas.GetGameObject().AddComponent<PanelWriter>();
    writer.label = &label;
    writer.panel = &panel;
    Frame();
    // With no text the label adds no height, which leaves the padding of 8 above and below.
    EXPECT_EQ(panel.Size().y, 16.0f);

    // 184 units wide: "one two three four five" wraps after "three" (11 × 12 + 2 × 6 = 144; with " four" 198).
    writer.text = "one two three four five";
    Frame();
    // Exactly one entry means the routine ran to its end within the Frame() call that applied the
    // text. It also guards the index below.
    ASSERT_EQ(writer.heightsAtEndOfFrame.size(), 1u);
    // Padding 16, a first line of 20 and a second of 24 make 60.
    EXPECT_EQ(writer.heightsAtEndOfFrame[0], 16 + 20 + 24);
}

}  // namespace
}  // namespace EngineTest

// The class sits in an unnamed namespace, so it can be named only within this source file, and the
// registration has to stand here too.
VELORA_REGISTER_CLASS(EngineTest::PanelWriter)
