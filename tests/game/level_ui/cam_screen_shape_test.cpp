// Tests of the screen's shape: boxed viewports of the main camera, canvas fitters and centring the map's markers.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/injected_input.h"
#include "engine/input/screen.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/scroll_rect.h"
#include "game/level_ui/aspect.h"
#include "game/level_ui/fix_canvas_aspect.h"
#include "game/level_ui/map_focus.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/game/level_ui/cam_test_support.h"

namespace {

using Engine::InjectedInput;
using Velora::Aspect;

// Checks how screen size turns into layout: the main camera's viewport and its black bars, the
// mode of a canvas fitter, and the scroll position that centres a map marker. Each case sets the
// screen size first, then builds its objects, because the components read the size as they start.
// Components that need their fields set beforehand are built on an inactive object, which is
// activated last. Cases in a loop destroy what they made and run a frame, so that nothing is left
// for the next one to find.
constexpr float kTolerance = 1e-4f;

class ScreenShapeTest : public EngineTest::UiFixture {
protected:
    // The main camera with an Aspect, made on a screen of `width` × `height` pixels.
    Engine::Camera& MakeCamera(int width, int height) {
        // The size must be set before the Aspect is added: the first test reads the viewport
        // straight after this call, with no frame in between.
        Engine::Screen::SetSize(width, height);
        Engine::Camera& camera = CamTest::MakeMainCamera(5.4f);
        camera.GetGameObject().AddComponent<Aspect>();
        return camera;
    }

    // Counts by name over the cameras found in the scene, so a duplicate shows up even though
    // BackgroundCam() can return only one.
    static int BackgroundCameras() {
        int count = 0;
        for (const Engine::Camera* camera : Engine::FindObjectsOfType<Engine::Camera>()) {
            if (camera->GetGameObject().Name() == Aspect::kBackgroundCameraName) ++count;
        }
        return count;
    }

    static void ExpectViewport(const Engine::Camera& camera, Engine::Rect expected, const std::string& what) {
        const Engine::Rect& got = camera.ViewportRect();
        EXPECT_NEAR(got.x, expected.x, kTolerance) << what;
        EXPECT_NEAR(got.y, expected.y, kTolerance) << what;
        EXPECT_NEAR(got.width, expected.width, kTolerance) << what;
        EXPECT_NEAR(got.height, expected.height, kTolerance) << what;
    }
};

TEST_F(ScreenShapeTest, WideScreensArePillarBoxedToSixteenByNineAndOthersKeepTheFullView) {
    struct Case {
        int width;
        int height;
        Engine::Rect viewport;
        bool bars;
    };
    // 16/9 over 2 is about 0.889 of the width, which leaves a bar of about 0.056 on each side. For
    // 2560x1080 the same sum gives a width of 0.75 and bars of 0.125.
    const float pillar = 16.0f / 9.0f / 2.0f;  // wanted ÷ screen on a 2:1 screen
    const Case cases[] = {
        {2000, 1000, {(1 - pillar) / 2, 0, pillar, 1}, true},
        {2560, 1080, {(1 - 1.7777778f / (2560.0f / 1080.0f)) / 2, 0, 1.7777778f / (2560.0f / 1080.0f), 1}, true},
        {1920, 1080, {0, 0, 1, 1}, false},
        {1280, 720, {0, 0, 1, 1}, false},
        {1600, 1200, {0, 0, 1, 1}, false},  // 4:3 keeps its own shape
        {1280, 800, {0, 0, 1, 1}, false},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        Engine::Camera& camera = MakeCamera(c.width, c.height);
        ExpectViewport(camera, c.viewport, what);
        EXPECT_EQ(BackgroundCameras(), c.bars ? 1 : 0) << what;
        if (c.bars) {
            const Engine::Camera* background = Aspect::BackgroundCam();
            ASSERT_NE(background, nullptr) << what;
            // The background camera only fills the bars: it has the lower depth so that it lies
            // under the main picture, draws no objects and clears to black. Without the main
            // camera's tag, a lookup by that tag cannot pick it up.
            EXPECT_LT(background->Depth(), camera.Depth());
            EXPECT_EQ(background->_culling, Engine::Camera::Culling::Nothing);
            EXPECT_EQ(background->_clearFlags, Engine::Camera::ClearFlags::SolidColor);
            EXPECT_EQ(background->_backgroundColor, (Engine::Color{0, 0, 0, 1}));
            EXPECT_NE(background->GetGameObject().Tag(), Engine::Camera::kMainCameraTag);
        }
        // The background camera sits on an object of its own, so destroying the main camera is not
        // enough. It is null in the cases without bars.
        Engine::Destroy(camera.GetGameObject());
        if (Aspect::BackgroundCam() != nullptr) Engine::Destroy(Aspect::BackgroundCam()->GetGameObject());
        Frame();
    }
}

TEST_F(ScreenShapeTest, TheJKeyBoxesANarrowScreenToTheWantedRatioWithOneBackgroundCamera) {
    Engine::Camera& camera = MakeCamera(1600, 1200);
    ExpectViewport(camera, {0, 0, 1, 1}, "4:3 at start");
    // Pressed twice, because applying the ratio again must reuse the background camera instead of
    // adding a second one.
    for (int i = 0; i < 2; ++i) {
        InjectedInput::TapKey(Engine::KeyCode::J);
        Frame();
    }
    // Letter-boxed: bars above and below.
    ExpectViewport(camera, {0, 0.125f, 1, 0.75f}, "4:3 after J");
    EXPECT_EQ(BackgroundCameras(), 1);
    // 1600 pixels at 16:9 need a height of 900, which is 0.75 of 1200; the remaining 300 are split
    // into 150 below and 150 above.
    EXPECT_FLOAT_EQ(Aspect::ScreenWidth(), 1600.0f);
    EXPECT_FLOAT_EQ(Aspect::ScreenHeight(), 900.0f);
    EXPECT_FLOAT_EQ(Aspect::YOffset(), 150.0f);

    // The screen becomes 16:9 (a window resized); J applies the ratio again: the bars go.
    Engine::Screen::SetSize(1920, 1080);
    InjectedInput::TapKey(Engine::KeyCode::J);
    Frame(2);
    ExpectViewport(camera, {0, 0, 1, 1}, "16:9 after J");
    EXPECT_EQ(BackgroundCameras(), 0);
    // The static pointer has to be cleared along with the object, or later callers would reach a
    // destroyed camera.
    EXPECT_EQ(Aspect::BackgroundCam(), nullptr);
}

TEST_F(ScreenShapeTest, PointerReadOutsAreRelativeToTheViewport) {
    MakeCamera(2000, 1000);
    // About 1777.8 pixels of picture, with a bar of about 111.1 on each side.
    const float width = 2000.0f * 16.0f / 9.0f / 2.0f;
    const float offset = (2000.0f - width) / 2.0f;
    EXPECT_NEAR(Aspect::ScreenWidth(), width, 0.01f);
    EXPECT_NEAR(Aspect::ScreenHeight(), 1000.0f, 0.01f);
    EXPECT_NEAR(Aspect::XOffset(), offset, 0.01f);
    EXPECT_NEAR(Aspect::YOffset(), 0.0f, 0.01f);
    InjectedInput::MovePointer(30, 400);  // on the left bar
    Frame();
    // MousePosition is not clamped: 30 - 111.1 gives about -81.1 on the left bar, while
    // GuiMousePosition stops at 0.
    EXPECT_NEAR(Aspect::MousePosition().x, 30.0f - offset, 0.01f);
    EXPECT_NEAR(Aspect::MousePosition().y, 400.0f, 0.01f);
    EXPECT_NEAR(Aspect::GuiMousePosition().x, 0.0f, 0.01f);
    EXPECT_NEAR(Aspect::GuiMousePosition().y, 400.0f, 0.01f);
    // Past the right and top edges: 1990 - 111.1 is about 1878.9, clamped to the picture's width,
    // and 1200 is clamped to 1000.
    InjectedInput::MovePointer(1990, 1200);
    Frame();
    EXPECT_NEAR(Aspect::GuiMousePosition().x, width, 0.01f);
    EXPECT_NEAR(Aspect::GuiMousePosition().y, 1000.0f, 0.01f);
}

TEST_F(ScreenShapeTest, FixCanvasAspectDrivesTheFitterByTheScreensShape) {
    using Mode = Engine::AspectRatioFitter::AspectMode;
    struct Case {
        int width;
        int height;
        Mode mode;
        float ratio;
    };
    // The authored ratio of 1.5 survives only on the 2:1 screen; the other cases take the screen's
    // own ratio. The controlling side changes between 4:3, where width leads, and 1.6, where
    // height does.
    const Case cases[] = {
        {2000, 1000, Mode::HeightControlsWidth, 1.5f},               // wide: the authored ratio stays
        {1920, 1080, Mode::HeightControlsWidth, 1920.0f / 1080.0f},  // 1.77777 is just below 1.7778
        {1280, 800, Mode::HeightControlsWidth, 1.6f},
        {1600, 1200, Mode::WidthControlsHeight, 1600.0f / 1200.0f},
        {1000, 1000, Mode::WidthControlsHeight, 1.0f},
    };
    Engine::Canvas& canvas = MakeCanvas("Canvas");
    for (const Case& c : cases) {
        Engine::Screen::SetSize(c.width, c.height);
        Engine::GameObject& panel =
            Engine::GameObject::Create("Panel", *canvas.GetGameObject().GetScene(), &canvas.GetGameObject());
        // Kept inactive until the fitter has its ratio of 1.5, since the result is read right
        // after activation, without a frame.
        panel.SetActive(false);
        panel.AddComponent<Engine::RectTransform>();
        auto& fitter = panel.AddComponent<Engine::AspectRatioFitter>();
        fitter._aspectRatio = 1.5f;
        panel.AddComponent<Velora::FixCanvasAspect>();
        panel.SetActive(true);
        EXPECT_EQ(fitter._aspectMode, c.mode) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(fitter._aspectRatio, c.ratio) << c.width << "x" << c.height;
    }
}

class MapFocusTest : public EngineTest::UiFixture {
protected:
    // A full-screen scroll view over a map of `mapWidth` canvas units with a marker at anchored x `markerX`
    // (from the map's centre); a canvas scale factor of `scale`.
    Velora::MapFocus& MakeMap(float mapWidth, float markerX, float scale = 1.0f) {
        // Fixed at 1920 pixels wide, so the screen's centre is x = 960, which the marker test
        // relies on.
        Engine::Screen::SetSize(1920, 1080);
        Engine::Canvas& canvas = MakeCanvas("Canvas");
        if (scale != 1.0f) {
            auto& scaler = canvas.GetGameObject().AddComponent<Engine::CanvasScaler>();
            scaler._scaleFactor = scale;
        }
        Engine::GameObject& root = canvas.GetGameObject();
        Engine::RectTransform& view = MakeElement(root, "Scroll", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        view.GetGameObject().SetActive(false);
        // Stretched to the view's height and pinned by its left edge, so its width is exactly
        // `mapWidth`, whatever the screen.
        map = &MakeElement(view.GetGameObject(), "Map", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {mapWidth, 0});
        marker = &MakeBox(map->GetGameObject(), "Marker", {markerX, 0}, {40, 40});
        scroll = &view.GetGameObject().AddComponent<Engine::ScrollRect>();
        scroll->_content = map;
        scroll->_vertical = false;
        // With no elastic pull and no inertia, the position that the focus sets is the one that
        // stays to be measured.
        scroll->_movementType = Engine::ScrollRect::MovementType::Unrestricted;
        scroll->_inertia = false;
        auto& focus = view.GetGameObject().AddComponent<Velora::MapFocus>();
        // The marker and the map are set while the view is inactive, so they are in place when the
        // focus starts.
        focus.SetSelector(marker);
        focus.SetMapImage(map);
        view.GetGameObject().SetActive(true);
        return focus;
    }

    // The marker's centre on the screen, in screen pixels.
    [[nodiscard]] float MarkerScreenX() const {
        // Brings the marker's layout up to date first, so that the position reflects the latest
        // scroll.
        marker->ForceUpdate();
        return marker->GetGameObject().GetTransform().Position().x;
    }

    // Set anew by each MakeMap call and not owned. They must not be used after the canvas is
    // destroyed, until the next call.
    Engine::RectTransform* map = nullptr;
    Engine::RectTransform* marker = nullptr;
    Engine::ScrollRect* scroll = nullptr;
};

TEST_F(MapFocusTest, OneFrameAfterStartTheSelectedMarkerIsCentred) {
    struct Case {
        float mapWidth;
        float markerX;
        float scale;
        float x;
    };
    // x is the distance from the map's left edge to the marker, less half the view, over the
    // hidden width. For a map of 3840 and a marker at 480: (1920 + 480 - 960) / (3840 - 1920) =
    // 0.75.
    const Case cases[] = {
        {3840, 480, 1, 0.75f},
        {3840, -960, 1, 0.0f},
        {5760, 0, 1, 0.5f},
        {5760, 960, 1, 0.75f},
        // A canvas at half scale is 3840 units wide on this screen: the map of 7680 units hides as much again.
        {7680, 960, 0.5f, 0.75f},
    };
    for (const Case& c : cases) {
        Velora::MapFocus& focus = MakeMap(c.mapWidth, c.markerX, c.scale);
        Frame();
        EXPECT_FLOAT_EQ(focus.X(), 0.0f) << "not yet";
        Frame();
        EXPECT_NEAR(focus.X(), c.x, kTolerance) << c.mapWidth << " " << c.markerX;
        EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), c.x, kTolerance) << c.mapWidth << " " << c.markerX;
        EXPECT_NEAR(MarkerScreenX(), 960.0f, 0.5f) << c.mapWidth << " " << c.markerX;
        // The view's parent is the canvas, so this removes the whole tree and not only the scroll
        // view.
        Engine::Destroy(focus.GetGameObject().GetTransform().Parent()->GetGameObject());
        Frame();
    }
}

TEST_F(MapFocusTest, AMapNoWiderThanTheScreenIsCentredInsteadOfDividingByZero) {
    // The hidden width is 0 for the first map and -920 for the second. Neither can be divided by
    // usefully, so the marker at 300 is ignored and the map is centred.
    for (const float width : {1920.0f, 1000.0f}) {
        Velora::MapFocus& focus = MakeMap(width, 300);
        Frame(2);
        EXPECT_FLOAT_EQ(focus.X(), Velora::MapFocus::kCentred) << width;
        const Engine::Vec2 position = map->AnchoredPosition();
        // A division by zero could leave NaN or infinity in the map's position even with X()
        // correct, so the position is checked too.
        EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y)) << width;
        Engine::Destroy(focus.GetGameObject().GetTransform().Parent()->GetGameObject());
        Frame();
    }

    // FocusOn later moves to another marker.
    Velora::MapFocus& focus = MakeMap(3840, 0);
    Frame(2);
    EXPECT_NEAR(focus.X(), 0.5f, kTolerance);
    Engine::RectTransform& other = MakeBox(map->GetGameObject(), "Other", {-480, 0}, {40, 40});
    // Takes effect at once, with no frame needed: (1920 - 480 - 960) / 1920 = 0.25.
    focus.FocusOn(&other);
    EXPECT_NEAR(focus.X(), 0.25f, kTolerance);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.25f, kTolerance);
}

}  // namespace
