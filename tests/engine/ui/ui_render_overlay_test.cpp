// Screen canvases reach the drawing backend as one pass over every camera, in screen pixels.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_test_support.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace EngineTest {
namespace {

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
    rt._anchorMin = rt._anchorMax = rt._pivot = {0, 0};
    rt._anchoredPosition = {10, 20};
    rt._sizeDelta = {100, 50};
    panel.AddComponent<Engine::UiImage>().SetColor({1, 0, 0, 0.5f});

    const auto& passes = fixture.Frame();
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].cameraName, "Main Camera");
    const Engine::RecordedPass& overlay = passes[1];
    EXPECT_EQ(overlay.cameraName, "UI overlay");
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
    AddSprite("Above", square.get(), {0, 0, 0}, "UI", 5);

    Engine::GameObject& root = Engine::GameObject::Create("Sign");
    auto& rootRect = root.AddComponent<Engine::RectTransform>();
    rootRect._sizeDelta = {2, 1};
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas._renderMode = Engine::Canvas::RenderMode::WorldSpace;
    canvas._sortingLayerName = "UI";
    canvas._sortingOrder = 1;
    root.AddComponent<Engine::UiImage>().SetColor({0, 1, 0, 1});

    const auto& passes = fixture.Frame();
    ASSERT_EQ(passes.size(), 1u) << "no screen canvas, so no overlay pass";
    const auto& draws = passes[0].draws;
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].objectName, "Below");
    EXPECT_EQ(draws[1].color, (Engine::Color{0, 1, 0, 1})) << "UI order 1 draws between Default and UI order 5";
    EXPECT_EQ(draws[2].objectName, "Above");
}

}  // namespace
}  // namespace EngineTest
