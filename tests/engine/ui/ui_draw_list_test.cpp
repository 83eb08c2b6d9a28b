// The UI draw list: batch order and spaces, rich-text glyph and sprite quads, camera and world canvases.
#include "engine/ui/ui_draw_list.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/font_face.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_raycaster.h"
#include "tests/engine/ui/ui_fixture.h"

namespace EngineTest {
namespace {

using Engine::UiQuad;
using Engine::Vec2;

// Allowed error for positions that pass through scales and pixel-to-unit conversions in float.
constexpr float kTolerance = 1e-4f;

// Builds small canvases, runs a frame and inspects the list the UI system produced, without going
// through a drawing backend.
class UiDrawListTest : public UiFixture {
protected:
    // The sorting layers are set through a static call and outlive the test's runtime, so they are
    // put back here. Otherwise the extra "UI" layer would still be there for the next test in the
    // process.
    void TearDown() override { Engine::SortingLayers::Set({"Default"}); }

    // Runs a frame before reading, so changes made just before the call are in the list. The
    // result refers to the UI system's own list, so read what is needed from it before running
    // another frame.
    const Engine::UiDrawList& Draw() {
        Frame();
        return Engine::UiSystem::Current().DrawList();
    }
};

TEST_F(UiDrawListTest, BatchesListWorldAndCameraCanvasesByLayerAndOrderThenTheOverlays) {
    // The position in this list is the layer's rank: "Default" is 0 and "UI" is 1.
    Engine::SortingLayers::Set({"Default", "UI"});
    struct Spec {
        const char* name;
        Engine::Canvas::RenderMode mode;
        const char* layer;
        int order;
    };
    // The creation order differs from the expected drawing order, so the list has to be sorted to
    // pass. "Camera" has the higher order, 5 against 0, yet comes before "World" because the layer
    // is compared first. The overlays follow whatever their order is, with -5 ahead of 10.
    const std::vector<Spec> specs = {
        {"OverlayA", Engine::Canvas::RenderMode::ScreenSpaceOverlay, "Default", 10},
        {"World", Engine::Canvas::RenderMode::WorldSpace, "UI", 0},
        {"OverlayB", Engine::Canvas::RenderMode::ScreenSpaceOverlay, "Default", -5},
        {"Camera", Engine::Canvas::RenderMode::ScreenSpaceCamera, "Default", 5},
    };
    for (const Spec& s : specs) {
        Engine::Canvas& canvas = MakeCanvas(s.name);
        canvas.SetRenderMode(s.mode);
        canvas.SetSortingLayerName(s.layer);
        canvas.SetSortingOrder(s.order);
        // One plain image per canvas, so that every batch holds exactly one quad and the quad
        // offsets are easy to predict.
        MakeBox(canvas.GetGameObject(), "Box", {0, 0}, {10, 10}).GetGameObject().AddComponent<Engine::UiImage>();
    }
    const Engine::UiDrawList& list = Draw();
    std::vector<std::string> names;
    for (const Engine::UiCanvasBatch& b : list.canvases) {
        names.push_back(b.canvas->GetGameObject().Name());
        EXPECT_EQ(b.quadCount, 1u);
        // Camera canvases share the world space with world canvases. The separate cameraSpace
        // flag, checked below, tells the two apart.
        EXPECT_EQ(b.space, b.canvas->GetRenderMode() == Engine::Canvas::RenderMode::ScreenSpaceOverlay
                               ? Engine::UiSpace::Screen
                               : Engine::UiSpace::World);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Camera", "World", "OverlayB", "OverlayA"}));
    EXPECT_TRUE(list.canvases[0].cameraSpace);
    EXPECT_EQ(list.canvases[1].sortingLayerRank, 1);
    // Batches index into one shared quad array. Three batches of one quad come before this one, so
    // it starts at 3.
    EXPECT_EQ(list.canvases[3].firstQuad, 3u);
}

TEST_F(UiDrawListTest, CameraCanvasesCoverTheirCamerasViewInWorldUnitsAndWorldCanvasesAreHitThroughTheCamera) {
    // Without cameras the view is the screen around the origin, 10 units high: 72 pixels per unit.
    Engine::Canvas& cameraCanvas = MakeCanvas("Camera");
    cameraCanvas.SetRenderMode(Engine::Canvas::RenderMode::ScreenSpaceCamera);
    // The box is centred 72 pixels right of the middle and is 72 wide, so it spans 36 to 108
    // pixels, which is 0.5 to 1.5 units. Vertically it spans -36 to 36 pixels, so its top is at
    // 0.5.
    MakeBox(cameraCanvas.GetGameObject(), "Box", {72, 0}, {72, 72}).GetGameObject().AddComponent<Engine::UiImage>();
    Engine::Canvas& worldCanvas = MakeCanvas("World");
    worldCanvas.SetRenderMode(Engine::Canvas::RenderMode::WorldSpace);
    Engine::RectTransform& root = worldCanvas.GetRectTransform();
    root.SetSizeDelta({100, 50});
    root.SetAnchoredPosition({1, 0.5f});
    // The 100 by 50 rectangle shrinks to 2 by 1 world units. Centred on (1, 0.5), it runs from (0,
    // 0) to (2, 1), the corners checked below.
    root.GetTransform().SetLocalScale({0.02f, 0.02f, 1});
    // Anchors on opposite corners with a zero size delta make the label exactly as large as the
    // canvas.
    Engine::RectTransform& label =
        MakeElement(root.GetGameObject(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label.GetGameObject().AddComponent<Engine::UiImage>();

    const Engine::UiDrawList& list = Draw();
    ASSERT_EQ(list.quads.size(), 2u);
    // The test does not depend on which canvas is drawn first, so it finds the quad through the
    // canvas pointer. The batch index can serve as the quad index because both canvases hold a
    // single quad. Corner 0 is the lower left and corner 2 the upper right.
    const UiQuad& box = list.quads[list.canvases[0].canvas.Get() == &cameraCanvas ? 0 : 1];
    EXPECT_NEAR(box.position[0].x, 0.5f, kTolerance);
    EXPECT_NEAR(box.position[2].x, 1.5f, kTolerance);
    EXPECT_NEAR(box.position[2].y, 0.5f, kTolerance);
    const UiQuad& world = list.quads[list.canvases[0].canvas.Get() == &cameraCanvas ? 1 : 0];
    EXPECT_NEAR(world.position[0].x, 0.0f, kTolerance);
    EXPECT_NEAR(world.position[2].x, 2.0f, kTolerance);
    EXPECT_NEAR(world.position[2].y, 1.0f, kTolerance);

    // World (1, 0.5) is screen pixel (712, 396).
    const auto hits = Engine::UiRaycaster::RaycastAll({712, 396});
    ASSERT_FALSE(hits.empty());
    // The pixel is the label's centre: 640 + 1 * 72 = 712 and 360 + 0.5 * 72 = 396.
    EXPECT_EQ(hits.front().object, &label.GetGameObject());

    // A bridge whose camera draws into the left half of the screen sizes camera canvases to that half.
    struct HalfScreen : Engine::UiCameraBridge {
        // The component argument is ignored, so every canvas that asks gets the same view.
        Engine::UiCameraView View(const Engine::Component*) const override {
            Engine::UiCameraView view;
            view.pixelViewport = {0, 0, 640, 720};
            view.worldCenter = {-5, 0};
            view.unitsPerPixel = 0.01f;
            return view;
        }
    };
    Engine::UiSystem::Current().SetCameraBridge(std::make_shared<HalfScreen>());
    Frame();
    // The canvas is measured in the viewport's pixels and not in world units, while its position
    // is the view's centre in the world.
    EXPECT_EQ(cameraCanvas.GetRectTransform().Size(), (Vec2{640, 720}));
    EXPECT_NEAR(cameraCanvas.GetTransform().Position().x, -5.0f, kTolerance);
}

TEST_F(UiDrawListTest, RichTextDrawsColouredGlyphsFromTheAtlasAndInlineSprites) {
    auto coin = Engine::Sprite::Create(nullptr, {0, 0, 32, 32}, {0.5f, 0.5f}, 100, "coin");
    coin->_pixelSize = {32, 32};
    // The lookup captures coin by reference and hands out a raw pointer, so coin has to stay alive
    // while frames are drawn. The index from the tag is ignored.
    Engine::UiSystem::Current().SetSpriteLookup(
        [&](std::string_view name, std::int32_t) { return name == "coin" ? coin.get() : nullptr; });
    Engine::Canvas& canvas = MakeCanvas("Canvas");
    Engine::RectTransform& rt = MakeBox(canvas.GetGameObject(), "Label", {0, 0}, {400, 100});
    auto& text = rt.GetGameObject().AddComponent<Engine::Text>();
    text.SetFontSize(24);
    // The half alpha shows how colours combine. The tag replaces red, green and blue for "A" but
    // keeps the alpha, "B" takes the whole text colour, and the sprite is drawn white with that
    // alpha instead of being tinted blue.
    text.SetColor({0, 0, 1, 0.5f});
    text.SetText("<color=#FF0000>A</color>B <sprite=\"coin\" index=0>");

    const Engine::UiDrawList& list = Draw();
    // One quad for "A", one for "B" and one for the sprite: the space moves the sprite along but
    // draws nothing.
    ASSERT_EQ(list.quads.size(), 3u);
    const UiQuad& a = list.quads[0];
    EXPECT_EQ(a.source, Engine::UiQuadSource::Texture);
    EXPECT_EQ(a.color, (Engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(list.quads[1].color, (Engine::Color{0, 0, 1, 0.5f}));
    // Both glyphs come from the same atlas page.
    EXPECT_EQ(list.quads[1].texture, a.texture);
    EXPECT_EQ(list.quads[2].source, Engine::UiQuadSource::Sprite);
    EXPECT_EQ(list.quads[2].sprite, coin.get());
    EXPECT_EQ(list.quads[2].color, (Engine::Color{1, 1, 1, 0.5f}));
    // Sprites are as wide as they are high here, and placed after "AB ".
    EXPECT_NEAR(list.quads[2].position[2].x - list.quads[2].position[0].x,
                list.quads[2].position[2].y - list.quads[2].position[0].y, kTolerance);
    EXPECT_GT(list.quads[2].position[0].x, list.quads[1].position[2].x);

    // The glyph's corner texture coordinates frame inked pixels of the atlas page.
    ASSERT_NE(a.texture, nullptr);
    const Engine::Image& page = a.texture->Pixels();
    // Corner 1 is the upper left and corner 3 the lower right. Texture rows count downwards, so
    // the upper corner has the smaller y, the opposite of the quad's positions.
    const Vec2 topLeft = a.uv[1];
    const Vec2 bottomRight = a.uv[3];
    ASSERT_LT(topLeft.x, bottomRight.x);
    ASSERT_LT(topLeft.y, bottomRight.y);
    // Scales the texture coordinates to page pixels and counts those that are more than half
    // opaque. Coordinates pointing at an empty part of the page would leave the count at 0.
    int inked = 0;
    for (int y = static_cast<int>(topLeft.y * page.Height()); y < static_cast<int>(bottomRight.y * page.Height());
         ++y) {
        for (int x = static_cast<int>(topLeft.x * page.Width()); x < static_cast<int>(bottomRight.x * page.Width());
             ++x) {
            if (page.At(x, y)[3] > 128) ++inked;
        }
    }
    EXPECT_GT(inked, 20);
    // The glyph box sits inside the label's rectangle, on its first line.
    EXPECT_GE(a.position[0].x, 640 - 200);
    // The label is 400 by 100 around (640, 360), so its left edge is at 440 and its top at 410.
    EXPECT_LE(a.position[1].y, 360 + 50);
}

TEST_F(UiDrawListTest, DisabledCanvasesAndInactiveObjectsDrawNothing) {
    Engine::Canvas& canvas = MakeCanvas("Canvas");
    Engine::RectTransform& panel = MakeBox(canvas.GetGameObject(), "Panel", {0, 0}, {100, 100});
    panel.GetGameObject().AddComponent<Engine::UiImage>();
    Engine::RectTransform& nested = MakeBox(panel.GetGameObject(), "Nested", {0, 0}, {50, 50});
    nested.GetGameObject().AddComponent<Engine::UiImage>();
    // The canvas sits on the nested element itself, so that element's image belongs to this canvas
    // and not to the root one.
    auto& nestedCanvas = nested.GetGameObject().AddComponent<Engine::Canvas>();
    EXPECT_EQ(Draw().quads.size(), 2u);
    // Disabling the nested canvas removes its own image and leaves the panel's.
    nestedCanvas.SetEnabled(false);
    EXPECT_EQ(Draw().quads.size(), 1u);
    // An inactive panel takes its whole subtree out of the drawing, although the root canvas stays
    // enabled.
    panel.GetGameObject().SetActive(false);
    EXPECT_EQ(Draw().quads.size(), 0u);
    panel.GetGameObject().SetActive(true);
    // The nested canvas is still disabled at this point, so disabling the root leaves no canvas to
    // draw. The check is on the batches, so an empty batch would fail too.
    canvas.SetEnabled(false);
    EXPECT_TRUE(Draw().canvases.empty());
}

}  // namespace
}  // namespace EngineTest
