// Screen canvases reach the drawing backend as one pass over every camera, in screen pixels.
#include <algorithm>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_test_support.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace EngineTest {
namespace {

// Follows one half-transparent panel from its rectangle to the recorded draw and checks that no
// camera transform touches it on the way: the corners arrive as the pixels that were set.
TEST(UiRenderOverlayTest, AScreenCanvasIsDrawnAfterTheCamerasInScreenPixels) {
    NullRenderFixture fixture;
    Engine::GameObject& cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject.SetTag(Engine::Camera::kMainCameraTag);
    cameraObject.AddComponent<Engine::Camera>();

    Engine::GameObject& root = Engine::GameObject::Create("HUD");
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::Canvas>();
    Engine::GameObject& panel = Engine::GameObject::Create("Panel", *root.GetScene(), &root);
    auto& rt = panel.AddComponent<Engine::RectTransform>();
    // With both anchors and the pivot at the lower left, the anchored position is simply the
    // distance of the panel's lower-left corner from that of the screen. Position (10, 20) and
    // size (100, 50) therefore give the opposite corner (110, 70).
    rt._anchorMin = rt._anchorMax = rt._pivot = {0, 0};
    rt._anchoredPosition = {10, 20};
    rt._sizeDelta = {100, 50};
    panel.AddComponent<Engine::UiImage>().SetColor({1, 0, 0, 0.5f});

    const auto& passes = fixture.Frame();
    // The camera gets its pass although it has no sprites to draw, and the overlay comes last.
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].cameraName, "Main Camera");
    const Engine::RecordedPass& overlay = passes[1];
    EXPECT_EQ(overlay.cameraName, "UI overlay");
    // The overlay must not clear, or it would wipe out what the camera drew before it.
    EXPECT_EQ(overlay.clear, Engine::ClearMode::Nothing);
    ASSERT_EQ(overlay.draws.size(), 1u);
    const Engine::RecordedDraw& quad = overlay.draws[0];
    EXPECT_EQ(quad.color, (Engine::Color{1, 0, 0, 0.5f}));
    EXPECT_NE(quad.texture, nullptr) << "solid quads sample the white texture";
    EXPECT_FLOAT_EQ(quad.corners[0].x, 10.0f);
    EXPECT_FLOAT_EQ(quad.corners[0].y, 20.0f);
    EXPECT_FLOAT_EQ(quad.corners[2].x, 110.0f);
    EXPECT_FLOAT_EQ(quad.corners[2].y, 70.0f);
}

TEST(UiRenderOverlayTest, AWorldCanvasIsSortedWithTheSpritesOfTheCamerasFrame) {
    NullRenderFixture fixture;
    AddCamera("Main Camera", {0, 0}, 3.0f);
    auto square = MakeSquareSprite();
    AddSprite("Below", square.get(), {0, 0, 0}, "Default", 0);
    // "Above" is created before the canvas but has to be drawn after it, so creation order alone
    // cannot produce the expected result.
    AddSprite("Above", square.get(), {0, 0, 0}, "UI", 5);

    Engine::GameObject& root = Engine::GameObject::Create("Sign");
    auto& rootRect = root.AddComponent<Engine::RectTransform>();
    rootRect._sizeDelta = {2, 1};
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas._renderMode = Engine::Canvas::RenderMode::WorldSpace;
    canvas._sortingLayerName = "UI";
    canvas._sortingOrder = 1;
    // The image sits on the canvas object itself and so fills the canvas's own 2 by 1 rectangle.
    root.AddComponent<Engine::UiImage>().SetColor({0, 1, 0, 1});

    const auto& passes = fixture.Frame();
    ASSERT_EQ(passes.size(), 1u) << "no screen canvas, so no overlay pass";
    const auto& draws = passes[0].draws;
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].objectName, "Below");
    // The canvas's draw is recognised by its green colour, while the sprites are recognised by
    // their object names.
    EXPECT_EQ(draws[1].color, (Engine::Color{0, 1, 0, 1})) << "UI order 1 draws between Default and UI order 5";
    EXPECT_EQ(draws[2].objectName, "Above");
}

// A sliced image with a material, on a screen canvas and on a world canvas: the material reaches the
// backend, and the own coordinates run once across the whole element, not across each slice.
TEST(UiRenderOverlayTest, AGraphicsMaterialAndItsWholeElementCoordinatesReachTheBackend) {
    NullRenderFixture fixture;
    AddCamera("Main Camera", {0, 0}, 3.0f);
    auto square = MakeSquareSprite();
    auto glint = Engine::Material::Create("Sprites/GradientGlint");
    ASSERT_NE(glint, nullptr);
    // Builds a canvas with one button of the same size. The root stays inactive until everything
    // is set, so that no component becomes active half configured. The image belongs to its game
    // object, so the returned reference is good only as long as that object lives. The sprite and
    // material are passed as raw pointers, and their owners in the test body have to outlive the
    // frame.
    const auto makeButton = [&](Engine::Canvas::RenderMode mode, Engine::Vec2 size) -> Engine::UiImage& {
        Engine::GameObject& root = Engine::GameObject::Create("Canvas");
        root.SetActive(false);
        root.AddComponent<Engine::RectTransform>()._sizeDelta = size;
        root.AddComponent<Engine::Canvas>()._renderMode = mode;
        Engine::GameObject& button = Engine::GameObject::Create("Button", *root.GetScene(), &root);
        auto& rt = button.AddComponent<Engine::RectTransform>();
        rt._sizeDelta = size;
        auto& image = button.AddComponent<Engine::UiImage>();
        image.SetSprite(square.get());
        image.SetType(Engine::UiImage::Type::Sliced);
        image.SetBorder({2, 2, 2, 2});
        image.SetSharedMaterial(glint.get());
        root.SetActive(true);
        return image;
    };
    makeButton(Engine::Canvas::RenderMode::ScreenSpaceOverlay, {200, 50});
    // This button is kept by reference because it is turned from sliced to filled below. The
    // screen button stays sliced, so one frame covers both kinds of mesh.
    Engine::UiImage& worldImage = makeButton(Engine::Canvas::RenderMode::WorldSpace, {2, 1});
    // A filled piece of a radial fill samples its own part of the sprite in the world too.
    worldImage.SetType(Engine::UiImage::Type::Filled);
    worldImage.SetFillMethod(Engine::ImageMesh::FillMethod::Radial90);
    worldImage.SetFillAmount(0.5f);

    const auto& passes = fixture.Frame();
    // The world canvas adds no pass of its own: it is drawn in the camera's, and the screen canvas
    // in the overlay.
    ASSERT_EQ(passes.size(), 2u);
    for (const Engine::RecordedPass& pass : passes) {
        SCOPED_TRACE(pass.cameraName);
        ASSERT_FALSE(pass.draws.empty());
        // The bounds start inverted, at 1 and 0, and can only widen towards what the draws
        // contain. Both ends are checked, so coordinates that fall short of the element's edges
        // fail, as do coordinates that run past them. The half-filled world image has to reach the
        // edges too.
        Engine::Vec2 lo{1, 1};
        Engine::Vec2 hi{0, 0};
        for (const Engine::RecordedDraw& d : pass.draws) {
            EXPECT_EQ(d.material, glint.get());
            EXPECT_EQ(d.shader, "Sprites/GradientGlint");
            for (const Engine::Vec2 l : d.local) {
                lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
                hi = {std::max(hi.x, l.x), std::max(hi.y, l.y)};
            }
        }
        EXPECT_NEAR(lo.x, 0.0f, 1e-4f);
        EXPECT_NEAR(lo.y, 0.0f, 1e-4f);
        EXPECT_NEAR(hi.x, 1.0f, 1e-4f);
        EXPECT_NEAR(hi.y, 1.0f, 1e-4f);
    }
    // The world pass's radial piece: a triangle from the pivot corner whose texture coordinates follow it.
    const Engine::RecordedDraw& piece = passes[0].draws.front();
    // The set merges equal corners. A triangle stored in a quad may repeat one of its corners, so
    // three different coordinates are enough.
    std::set<std::pair<float, float>> uvs;
    for (const Engine::Vec2 uv : piece.uv) uvs.insert({uv.x, uv.y});
    EXPECT_GE(uvs.size(), 3u) << "a fan piece needs its own texture coordinate at each corner";
}

}  // namespace
}  // namespace EngineTest
