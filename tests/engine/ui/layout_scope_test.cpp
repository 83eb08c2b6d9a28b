// Layout rebuilt below a change's layout root: the change reaches the layout above and matches a full rebuild.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace EngineTest {
namespace {

using Engine::Vec2;
using Engine::Vec3;

// Checks that one local change to a settled layout ends in the same rectangles as laying
// everything out again. The fixture builds a canvas with nested groups and a free rectangle, and a
// table pairs each change with a rectangle it must affect. The parameterised test applies a
// change, runs a frame, records the corners, calls RebuildLayout and compares the two records. The
// first record has to be taken before the rebuild, which works on the same rectangles.
constexpr float kTolerance = 0.001f;

// Canvas
//  ├ Column   vertical group, height fitted to its content
//  │   ├ Row  horizontal group
//  │   │   ├ Cell0, Cell1   preferring 50 × 20
//  │   └ Label  wrapping text
//  └ Free     no controller above it; FreeChild stretches over it
class LayoutScopeTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = &MakeCanvas("Canvas");
        column = &MakeBox(canvas->GetGameObject(), "Column", {-200, 0}, {200, 10});
        auto& columnGroup = column->GetGameObject().AddComponent<Engine::VerticalLayoutGroup>();
        // Children are widened to the column but not stretched in height, so the fitted height
        // comes from what the row and the label ask for.
        columnGroup.SetChildForceExpand(true, false);
        column->GetGameObject().AddComponent<Engine::ContentSizeFitter>().SetVerticalFit(
            Engine::ContentSizeFitter::FitMode::PreferredSize);
        row = &MakeBox(column->GetGameObject(), "Row", {0, 0}, {10, 10});
        auto& rowGroup = row->GetGameObject().AddComponent<Engine::HorizontalLayoutGroup>();
        rowGroup.SetChildForceExpand(false, false);
        for (const char* name : {"Cell0", "Cell1"}) {
            Engine::RectTransform& cell = MakeBox(row->GetGameObject(), name, {0, 0}, {10, 10});
            cell.GetGameObject().AddComponent<Engine::LayoutElement>().SetPreferredSize(50, 20);
            cells.push_back(&cell);
        }
        Engine::RectTransform& labelRect = MakeBox(column->GetGameObject(), "Label", {0, 0}, {10, 10});
        label = &labelRect.GetGameObject().AddComponent<Engine::Text>();
        label->SetFont(&MetricFont());
        label->SetFontSize(20);
        label->SetText("one");
        free = &MakeBox(canvas->GetGameObject(), "Free", {300, 0}, {100, 50});
        freeChild = &MakeElement(free->GetGameObject(), "FreeChild", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
        // Settles the starting layout, so that the corners a test reads first are final and its
        // next frame has just the case's change to process.
        Frame();
    }

public:
    // A cell preferring `size`, last in the row.
    void AddCell(Vec2 size) {
        Engine::RectTransform& cell = MakeBox(row->GetGameObject(), "Added", {0, 0}, {10, 10});
        cell.GetGameObject().AddComponent<Engine::LayoutElement>().SetPreferredSize(size.x, size.y);
    }

    // Lists the rectangles in the order GetComponentsInChildren yields them, so two calls on an
    // unchanged hierarchy can be compared index by index. The corners are copies and keep their
    // values through a later rebuild.
    [[nodiscard]] std::vector<std::array<Vec3, 4>> Corners() const {
        std::vector<std::array<Vec3, 4>> corners;
        for (const Engine::RectTransform* rect :
             canvas->GetGameObject().GetComponentsInChildren<Engine::RectTransform>(true)) {
            corners.push_back(rect->WorldCorners());
        }
        return corners;
    }

    // Public because the lambdas in Cases() are not members and reach these through a
    // LayoutScopeTest reference.
    Engine::Canvas* canvas = nullptr;
    Engine::RectTransform* column = nullptr;
    Engine::RectTransform* row = nullptr;
    std::vector<Engine::RectTransform*> cells;
    Engine::Text* label = nullptr;
    Engine::RectTransform* free = nullptr;
    Engine::RectTransform* freeChild = nullptr;
};

// Both functions take the live fixture, because the objects they work on exist only once SetUp has
// run.
struct ScopeCase {
    const char* name;
    std::function<void(LayoutScopeTest&)> change;
    // The rectangle the change must move or resize.
    std::function<const Engine::RectTransform&(LayoutScopeTest&)> affected;
};

const std::vector<ScopeCase>& Cases() {
    // Built on the first call and then kept, so the suite's range, the name generator and the test
    // body index the same table.
    static const std::vector<ScopeCase> cases = {
        {"LongerTextGrowsTheFittedColumn",
         [](LayoutScopeTest& t) { t.label->SetText("one two three four five six seven eight nine ten"); },
         [](LayoutScopeTest& t) -> const Engine::RectTransform& { return *t.column; }},
        {"CellTwoGroupsDownPreferringMoreMovesTheLabelBelow",
         [](LayoutScopeTest& t) {
             // The cell's preferred height goes from 20 to 40, so the change has to pass through
             // the row to the column before the label can shift.
             t.cells[0]->GetGameObject().GetComponent<Engine::LayoutElement>()->SetPreferredSize(90, 40);
         },
         [](LayoutScopeTest& t) -> const Engine::RectTransform& { return *t.label->GetRectTransform(); }},
        {"CellSwitchedOffMovesItsNeighbour", [](LayoutScopeTest& t) { t.cells[0]->GetGameObject().SetActive(false); },
         [](LayoutScopeTest& t) -> const Engine::RectTransform& { return *t.cells[1]; }},
        {"NewCellInTheRowMovesTheLabelBelow",
         [](LayoutScopeTest& t) {
             // At 60 the new cell is taller than the 20 of the others, which makes the row higher
             // and pushes the label.
             t.AddCell({20, 60});
         },
         [](LayoutScopeTest& t) -> const Engine::RectTransform& { return *t.label->GetRectTransform(); }},
        {"ResizedFreeRectangleStretchesItsChild",
         [](LayoutScopeTest& t) {
             // The child's anchors span its parent and its size delta is -10, so it goes from 90 ×
             // 40 to 150 × 80 without a layout group.
             t.free->SetSizeDelta({160, 90});
         },
         [](LayoutScopeTest& t) -> const Engine::RectTransform& { return *t.freeChild; }},
    };
    return cases;
}

class LayoutScopeCaseTest : public LayoutScopeTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(LayoutScopeCaseTest, TheChangeReachesTheLayoutAboveItAndEndsWhereAFullRebuildPutsIt) {
    const ScopeCase& c = Cases()[GetParam()];
    const std::array<Vec3, 4> before = c.affected(*this).WorldCorners();
    c.change(*this);
    Frame();
    const std::array<Vec3, 4> after = c.affected(*this).WorldCorners();
    // One differing corner is enough. Without this check a change that had no effect at all would
    // still pass the comparison below, as both records would show the old layout.
    bool moved = false;
    for (std::size_t i = 0; i < before.size(); ++i) moved = moved || before[i] != after[i];
    EXPECT_TRUE(moved);

    const std::vector<std::array<Vec3, 4>> scoped = Corners();
    Engine::UiSystem::Current().RebuildLayout();
    const std::vector<std::array<Vec3, 4>> full = Corners();
    // Stops on a mismatch, since the loops index both lists by the size of the first.
    ASSERT_EQ(scoped.size(), full.size());
    for (std::size_t r = 0; r < scoped.size(); ++r) {
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(scoped[r][i].x, full[r][i].x, kTolerance) << "rectangle " << r;
            EXPECT_NEAR(scoped[r][i].y, full[r][i].y, kTolerance) << "rectangle " << r;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, LayoutScopeCaseTest, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             // gtest builds the test's name from this, so case names must be
                             // unique and free of spaces and punctuation.
                             return std::string(Cases()[info.param].name);
                         });

}  // namespace
}  // namespace EngineTest
