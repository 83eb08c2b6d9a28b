// Cameras: viewports with pillar- and letter-boxing, conversions between screen, viewport and world,
// the main camera, and the order cameras draw in.
#include "engine/render/camera.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/screen.h"
#include "engine/render/render_texture.h"

#include "render_test_support.h"

namespace EngineTest {
namespace {

// The tolerance is absolute and also serves pixel values: near 1000, neighbouring floats lie about
// 0.00006 apart, so 1e-4 leaves room for little more than one rounding step.
void ExpectNear(Engine::Vec3 actual, Engine::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Each case is checked in both directions, so the screen and world columns must describe exactly
// the same point, including its depth.
TEST(CameraTest, ScreenAndWorldPointsRespectTheViewport) {
    struct Case {
        const char* what;
        int screenWidth, screenHeight;
        Engine::Rect viewport;
        Engine::Vec3 screen;  // a screen point (pixels, bottom-left origin; z in front of the camera)
        Engine::Vec3 world;   // where it lies for a camera at (2, 1, −10) with half-height 5
    };
    // At 1000 × 500 the full view is 20 × 10 units, so its bottom-left is (2 - 10, 1 - 5) = (-8,
    // -4). The pillar box is 500 × 500 pixels and 10 × 10 units, so its left edge is at 2 - 5 =
    // -3. Pixel 0, half a box further left, maps to -8: points outside the viewport are
    // extrapolated, not clamped.
    const std::vector<Case> cases = {
        {"full screen, centre", 1000, 500, {0, 0, 1, 1}, {500, 250, 10}, {2, 1, 0}},
        {"full screen, bottom-left corner", 1000, 500, {0, 0, 1, 1}, {0, 0, 10}, {-8, -4, 0}},
        {"full screen, top-right corner", 1000, 500, {0, 0, 1, 1}, {1000, 500, 10}, {12, 6, 0}},
        // Pillar-boxing: a square viewport in the middle of a wide screen.
        {"pillar box, its left edge", 1000, 500, {0.25f, 0, 0.5f, 1}, {250, 0, 10}, {-3, -4, 0}},
        {"pillar box, its centre", 1000, 500, {0.25f, 0, 0.5f, 1}, {500, 250, 10}, {2, 1, 0}},
        {"pillar box, left of it", 1000, 500, {0.25f, 0, 0.5f, 1}, {0, 250, 10}, {-8, 1, 0}},
        // Letter-boxing: a wide band across a tall screen.
        {"letter box, its top edge", 500, 1000, {0, 0.25f, 1, 0.5f}, {500, 750, 10}, {7, 6, 0}},
        {"letter box, its bottom-left", 500, 1000, {0, 0.25f, 1, 0.5f}, {0, 250, 10}, {-3, -4, 0}},
        {"z is the distance in front", 1000, 500, {0, 0, 1, 1}, {500, 250, 0}, {2, 1, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fixture for each case keeps the camera of one case from living on into the next.
        NullRenderFixture f;
        Engine::Screen::SetSize(c.screenWidth, c.screenHeight);
        auto& camera = AddCamera("Camera", {2, 1}, 5);
        camera.SetViewportRect(c.viewport);
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
    }
}

TEST(CameraTest, AspectPixelRectAndWorldViewFollowTheViewport) {
    NullRenderFixture f;
    Engine::Screen::SetSize(1600, 900);
    auto& camera = AddCamera("Camera", {0, 0}, 4.5f);
    EXPECT_NEAR(camera.Aspect(), 16.0f / 9.0f, 1e-5f);
    // The view is 2 * 4.5 = 9 units high on 900 pixels, which gives 100 pixels per unit.
    EXPECT_NEAR(camera.PixelsPerUnit(), 100.0f, 1e-4f);
    // A 4:3 box in the middle of the 16:9 screen.
    camera.SetViewportRect({0.125f, 0, 0.75f, 1});
    // The box starts at 0.125 * 1600 = 200 and is 0.75 * 1600 = 1200 pixels wide.
    EXPECT_EQ(camera.PixelRect(), (Engine::Rect{200, 0, 1200, 900}));
    EXPECT_NEAR(camera.Aspect(), 4.0f / 3.0f, 1e-5f);
    // The height stays at 9 units and the width follows the box: 9 * 4/3 = 12.
    EXPECT_NEAR(camera.WorldView().width, 12.0f, 1e-4f);
    // An explicit aspect overrides the one taken from the viewport: 9 * 2 = 18 units, although the
    // box is still 4:3.
    camera.SetAspect(2.0f);
    EXPECT_NEAR(camera.WorldView().width, 18.0f, 1e-4f);
    camera.ResetAspect();
    // A viewport reaching past the screen is cut at its edge.
    camera.SetViewportRect({0.5f, 0.5f, 1, 1});
    // Uncut, the rectangle would be 1600 × 900 pixels starting at (800, 450); only the 800 × 450
    // that lie on the screen remain.
    EXPECT_EQ(camera.PixelRect(), (Engine::Rect{800, 450, 800, 450}));
    // The viewport round trip.
    ExpectNear(camera.ViewportToScreenPoint(camera.ScreenToViewportPoint({1000, 600, 3})), {1000, 600, 3});
}

TEST(CameraTest, TargetTextureCamerasMeasureTheirTexture) {
    NullRenderFixture f;
    auto texture = Engine::RenderTexture::Create(256, 128, "unit view");
    // With half-height 1 and a texture twice as wide as high, the view is 4 × 2 units, which puts
    // the world point (2, 1) in its corner. The screen size plays no part.
    auto& camera = AddCamera("Render Camera", {0, 0}, 1, false);
    camera.SetTargetTexture(texture.get());
    EXPECT_EQ(camera.TargetWidth(), 256);
    EXPECT_EQ(camera.PixelRect(), (Engine::Rect{0, 0, 256, 128}));
    EXPECT_NEAR(camera.Aspect(), 2.0f, 1e-6f);
    ExpectNear(camera.WorldToScreenPoint({2, 1, 0}), {256, 128, 10});  // the top-right corner
}

TEST(CameraTest, MainCameraIsTheFirstEnabledCameraTaggedMainCamera) {
    NullRenderFixture f;
    EXPECT_EQ(Engine::Camera::Main(), nullptr);
    // The last argument leaves out the main camera tag. Such a camera is never returned by Main(),
    // but it still counts in AllCameras().
    auto& untagged = AddCamera("Plain", {0, 0}, 5, false);
    EXPECT_EQ(Engine::Camera::Main(), nullptr);
    auto& first = AddCamera("First", {0, 0}, 5);
    auto& second = AddCamera("Second", {0, 0}, 5);
    EXPECT_EQ(Engine::Camera::Main(), &first);
    // Disabling takes the camera out of the running, so the next tagged one becomes the main
    // camera at once, without a frame in between.
    first.SetEnabled(false);
    EXPECT_EQ(Engine::Camera::Main(), &second);
    first.SetEnabled(true);  // enabled again: now after the second
    EXPECT_EQ(Engine::Camera::Main(), &second);
    // The list is in the order of enabling, with tagged and untagged cameras mixed, and the
    // re-enabled first camera has moved to its end.
    EXPECT_EQ(Engine::Camera::AllCameras(), (std::vector<Engine::Camera*>{&untagged, &second, &first}));
}

TEST(CameraTest, CamerasDrawTargetTexturesFirstThenByDepth) {
    NullRenderFixture f;
    auto texture = Engine::RenderTexture::Create(64, 64);
    // Front is made first but has the highest depth of the cameras that draw to the screen, so
    // creation order alone would fail the test.
    auto& front = AddCamera("Front", {0, 0}, 5);
    front.SetDepth(2);
    auto& back = AddCamera("Back", {0, 0}, 5, false);
    back.SetDepth(-1);
    // The two middle cameras keep the default depth, which sorts between -1 and 2. Their tie is
    // settled by the order in which they were added.
    AddCamera("Middle A", {0, 0}, 5, false);
    AddCamera("Middle B", {0, 0}, 5, false);
    auto& offscreen = AddCamera("To Texture", {0, 0}, 5, false);
    // The greatest depth of all would put this camera last; the target texture still brings it to
    // the front.
    offscreen.SetDepth(10);
    offscreen.SetTargetTexture(texture.get());
    auto& blank = AddCamera("Blank", {0, 0}, 5, false);
    blank.SetDepth(-5);
    // A camera that draws no objects still gets its own pass, in its place by depth, with an empty
    // draw list.
    blank._culling = Engine::Camera::Culling::Nothing;
    auto sprite = MakeSquareSprite();
    AddSprite("thing", sprite.get(), {0, 0, 0});

    const auto& passes = f.Frame();
    std::vector<std::string> names;
    for (const auto& p : passes) names.push_back(p.cameraName);
    EXPECT_EQ(names, (std::vector<std::string>{"To Texture", "Blank", "Back", "Middle A", "Middle B", "Front"}));
    EXPECT_TRUE(passes[0].toTexture);
    EXPECT_TRUE(passes[1].draws.empty());
    EXPECT_EQ(passes[2].draws.size(), 1u);
}

}  // namespace
}  // namespace EngineTest
