// Rectangles from anchors, pivot, size and position in a canvas scaled from a reference resolution.
#include "engine/ui/rect_transform.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/transform.h"
#include "tests/engine/ui/ui_fixture.h"

namespace EngineTest {
namespace {

using Engine::Rect;
using Engine::Vec2;

// Checks the arithmetic that turns anchors, pivot, anchored position and size delta into
// rectangles and screen corners. A table covers the typical anchor setups on a scaled canvas. The
// other tests change a parent, the screen, the Transform or an offset and read the values derived
// from it. After changes to a rectangle or its Transform, results are read with no frame in
// between, so they must be current at once; the screen resize is followed by a frame first.
constexpr float kTolerance = 0.01f;

// Size is the anchor span times the parent's size, plus the size delta. The local rectangle starts
// at minus pivot times size: a pivot of {0.25, 0.75} on 80 × 40 gives {-20, -30}.
struct RectCase {
    const char* name;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 anchoredPosition;
    Vec2 sizeDelta;
    Rect expectedLocal;       // in canvas units, origin at the pivot
    Vec2 expectedBottomLeft;  // screen pixels
    Vec2 expectedTopRight;
};

class RectTransformTest : public UiFixture {};

// The canvas is laid out for 1920 × 1080 and shown on 1280 × 720: one canvas unit is 2/3 of a pixel.
TEST_F(RectTransformTest, RectanglesAndScreenCornersFollowAnchorsPivotAndTheCanvasScale) {
    Engine::Canvas& canvas = MakeCanvas("Canvas", {1920, 1080});
    Frame();
    // Width and height agree on the scale, 1280 / 1920 = 720 / 1080. The test stops if it is off,
    // because the pixel values below are all multiplied by it.
    ASSERT_NEAR(canvas.ScaleFactor(), 2.0f / 3.0f, 1e-5f);
    EXPECT_EQ(canvas.GetRectTransform().Size(), (Vec2{1920, 1080}));

    constexpr float k = 2.0f / 3.0f;
    // For the stretched case, 1920 - 100 = 1820 wide and centred leaves 50 units on either side,
    // so the edges lie at 50 and 1870 before scaling. The band's pivot is on its bottom edge, 100
    // above the middle, so it runs from 540 + 100 = 640 up to 720.
    const std::vector<RectCase> cases = {
        {"centred box",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {-100, -50, 200, 100},
         {640 - 100 * k, 360 - 50 * k},
         {640 + 100 * k, 360 + 50 * k}},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {0, 0, 100, 50},
         {10 * k, 20 * k},
         {110 * k, 70 * k}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-100, -50},
         {-910, -515, 1820, 1030},
         {50 * k, 25 * k},
         {1870 * k, 1055 * k}},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -10},
         {300, 60},
         {-300, -60, 300, 60},
         {1600 * k, 1010 * k},
         {1900 * k, 1070 * k}},
        {"horizontal band",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         {0, 100},
         {-40, 80},
         {-940, 0, 1880, 80},
         {20 * k, 640 * k},
         {1900 * k, 720 * k}},
        {"off-centre pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.25f, 0.75f},
         {40, -40},
         {80, 40},
         {-20, -30, 80, 40},
         {(960 + 40 - 20) * k, (540 - 40 - 30) * k},
         {(960 + 40 + 60) * k, (540 - 40 + 10) * k}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::RectTransform& rt = MakeElement(canvas.GetGameObject(), c.name, c.anchorMin, c.anchorMax, c.pivot,
                                                c.anchoredPosition, c.sizeDelta);
        const Rect local = rt.GetRect();
        EXPECT_NEAR(local.x, c.expectedLocal.x, kTolerance);
        EXPECT_NEAR(local.y, c.expectedLocal.y, kTolerance);
        EXPECT_NEAR(local.width, c.expectedLocal.width, kTolerance);
        EXPECT_NEAR(local.height, c.expectedLocal.height, kTolerance);
        // Corners 0 and 2 are bottom-left and top-right, and this diagonal fixes an unrotated
        // rectangle.
        const auto corners = rt.WorldCorners();
        EXPECT_NEAR(corners[0].x, c.expectedBottomLeft.x, kTolerance);
        EXPECT_NEAR(corners[0].y, c.expectedBottomLeft.y, kTolerance);
        EXPECT_NEAR(corners[2].x, c.expectedTopRight.x, kTolerance);
        EXPECT_NEAR(corners[2].y, c.expectedTopRight.y, kTolerance);
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectangleWhenItChanges) {
    Engine::Canvas& canvas = MakeCanvas("Canvas");
    Engine::RectTransform& panel = MakeBox(canvas.GetGameObject(), "Panel", {0, 0}, {400, 200});
    // Pinned to the panel's top edge, centred.
    Engine::RectTransform& title =
        MakeElement(panel.GetGameObject(), "Title", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {100, 20});
    // The panel is centred at y 360 and half its height is 100; the title's pivot is on its top
    // edge, 10 below the panel's.
    EXPECT_NEAR(title.WorldCorners()[1].y, 360 + 100 - 10, kTolerance);

    panel.SetSizeDelta({400, 300});
    // The panel grows by 50 at the top and the title follows from 450 to 500.
    EXPECT_NEAR(title.WorldCorners()[1].y, 360 + 150 - 10, kTolerance);

    // A screen twice as large: the overlay canvas grows with it and keeps one unit per pixel.
    Engine::Screen::SetSize(2560, 1440);
    Frame();
    // The centre moves to {1280, 720} while the panel keeps its 400 × 300 units.
    EXPECT_NEAR(panel.WorldCorners()[0].x, 1280 - 200, kTolerance);
    EXPECT_NEAR(title.WorldCorners()[1].y, 720 + 150 - 10, kTolerance);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPositionWithIt) {
    Engine::Canvas& canvas = MakeCanvas("Canvas");
    Engine::RectTransform& box =
        MakeElement(canvas.GetGameObject(), "Box", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 10});
    Engine::Transform& transform = box.GetTransform();
    // Local positions count from the canvas pivot in the middle, anchored ones from the
    // bottom-left corner here, so the two differ by half the canvas: 640 and 360.
    EXPECT_EQ(transform.LocalPosition().x, -640 + 100);

    // A move tween writes the Transform; the rectangle transform takes the move over.
    transform.SetLocalPosition({-640 + 130, -360 + 70, 5});
    EXPECT_EQ(box.AnchoredPosition(), (Vec2{130, 70}));
    box.SetSizeDelta({20, 20});
    // Resizing must neither undo the move nor reset z, which the anchored position does not
    // contain.
    EXPECT_EQ(transform.LocalPosition(), (Engine::Vec3{-640 + 130, -360 + 70, 5}));

    // Offsets are the corners relative to the anchors.
    EXPECT_EQ(box.OffsetMin(), (Vec2{130, 70}));
    // The corner is the lower one plus the size: 130 + 20 and 70 + 20.
    EXPECT_EQ(box.OffsetMax(), (Vec2{150, 90}));
    box.SetOffsetMax({160, 100});
    // The lower corner stays put, so the size becomes 160 - 130 by 100 - 70. The pivot is on that
    // corner, and the anchored position therefore does not change.
    EXPECT_EQ(box.SizeDelta(), (Vec2{30, 30}));
    EXPECT_EQ(box.AnchoredPosition(), (Vec2{130, 70}));
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsKeepsTheAnchorSpan) {
    Engine::Canvas& canvas = MakeCanvas("Canvas");
    Engine::RectTransform& band =
        MakeElement(canvas.GetGameObject(), "Band", {0.25f, 0}, {0.75f, 0}, {0.5f, 0.5f}, {0, 0}, {0, 40});
    // The anchors span half of 1280, so a size delta of 0 already means 640 wide.
    EXPECT_EQ(band.Size(), (Vec2{640, 40}));
    // Axis 0 is the width. The delta becomes 700 - 640 = 60, and the height is left alone.
    band.SetSizeWithCurrentAnchors(0, 700);
    EXPECT_EQ(band.SizeDelta(), (Vec2{60, 40}));
    EXPECT_EQ(band.Size(), (Vec2{700, 40}));
}

}  // namespace
}  // namespace EngineTest
