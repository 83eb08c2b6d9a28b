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

}  // namespace
}  // namespace EngineTest
