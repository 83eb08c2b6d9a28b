// The scaler, rectangle and parent rectangle that canvases and rectangles keep follow additions, removals, moves.
#include <gtest/gtest.h>

#include "engine/object/find.h"
#include "tests/engine/ui/ui_fixture.h"

namespace EngineTest {
namespace {

using Engine::Vec2;

// The tests change the hierarchy after a frame has already laid it out, so a part remembered from
// that frame would show up as a wrong size.
class UiPartLookupTest : public UiFixture {};

TEST_F(UiPartLookupTest, ACanvasScalesWithAScalerAddedAfterItWasPlacedAndNoLongerOnceItIsGone) {
    Engine::Canvas& canvas = MakeCanvas("Canvas");
    Frame();
    EXPECT_EQ(canvas.ScaleFactor(), 1.0f);
    EXPECT_EQ(canvas.GetRectTransform().Size(), (Vec2{1280, 720}));

    auto& scaler = canvas.GetGameObject().AddComponent<Engine::CanvasScaler>();
    scaler._uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler._referenceResolution = {640, 360};
    Frame();
    // The width decides: 1280 / 640 = 2, and the canvas then measures 1280 by 720 divided by 2.
    EXPECT_EQ(canvas.ScaleFactor(), 2.0f);
    EXPECT_EQ(canvas.GetRectTransform().Size(), (Vec2{640, 360}));

    // The scaler's effect is checked after the next frame, when the canvas has to be back at its
    // unscaled size.
    Engine::Destroy(scaler);
    Frame();
    EXPECT_EQ(canvas.ScaleFactor(), 1.0f);
    EXPECT_EQ(canvas.GetRectTransform().Size(), (Vec2{1280, 720}));
}

TEST_F(UiPartLookupTest, AnElementMovedUnderAnotherParentIsSizedAndPlacedFromTheNewParent) {
    Engine::Canvas& canvas = MakeCanvas("Canvas");
    Engine::RectTransform& small = MakeBox(canvas.GetGameObject(), "Small", {-300, 0}, {100, 50});
    Engine::RectTransform& large = MakeBox(canvas.GetGameObject(), "Large", {300, 0}, {400, 200});
    // Stretched over its parent, 10 units in from every side.
    Engine::RectTransform& inner =
        MakeElement(small.GetGameObject(), "Inner", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    Frame();
    EXPECT_EQ(inner.Size(), (Vec2{80, 30}));

    // Apply is called without a frame in between, so the rectangle has to find the new parent by
    // itself: 400 - 20 = 380 and 200 - 20 = 180.
    inner.GetGameObject().SetParent(&large.GetGameObject(), false);
    inner.Apply();
    EXPECT_EQ(inner.Size(), (Vec2{380, 180}));
    Frame();
    // With a centred pivot and no offset, the inner rectangle's centre coincides with its
    // parent's.
    EXPECT_EQ(inner.GetTransform().Position().x, large.GetTransform().Position().x);

    inner.GetGameObject().SetParent(&canvas.GetGameObject(), false);
    inner.Apply();
    // Here the parent's rectangle is the whole screen: 1280 - 20 by 720 - 20.
    EXPECT_EQ(inner.Size(), (Vec2{1260, 700})) << "the canvas's own rectangle";
}

}  // namespace
}  // namespace EngineTest
