// Drawing order and batching on the null backend: sorting layers, orders, the enable-order tie-break,
// culling, flips, and how consecutive quads share draw calls.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/sprite_mask.h"

#include "render_test_support.h"

namespace EngineTest {
namespace {

// Gives the names in the order the backend recorded them. Masks are listed too, and an object that
// is drawn twice appears twice.
std::vector<std::string> DrawnNames(const Engine::RecordedPass& pass) {
    std::vector<std::string> names;
    for (const auto& draw : pass.draws) names.push_back(draw.objectName);
    return names;
}

TEST(DrawOrderTest, LayersThenOrdersThenEnableOrder) {
    NullRenderFixture f;
    auto sprite = MakeSquareSprite();
    AddCamera("Camera", {0, 0}, 5);
    // Made in an order unrelated to the drawing order.
    AddSprite("ui", sprite.get(), {0, 0, 0}, "UI", -100);
    AddSprite("objects 5", sprite.get(), {0, 0, 0}, "LevelObjects", 5);
    // Order 1000 in the backmost layer still draws before everything else, and order -100 in UI
    // draws last: orders are compared only within one layer.
    AddSprite("background", sprite.get(), {0, 0, 0}, "Background", 1000);
    AddSprite("objects -2", sprite.get(), {0, 0, 0}, "LevelObjects", -2);
    // Equal layer and order: the one enabled first draws first.
    AddSprite("tie first", sprite.get(), {0, 0, 0}, "LevelObjects", 3);
    AddSprite("tie second", sprite.get(), {0, 0, 0}, "LevelObjects", 3);
    // A layer name that is not known sorts as Default. Order 0 therefore places this sprite after
    // "default" with its -1, and still before LevelObjects.
    AddSprite("unknown layer", sprite.get(), {0, 0, 0}, "NoSuchLayer", 0);
    AddSprite("default", sprite.get(), {0, 0, 0}, "Default", -1);

    const auto& passes = f.Frame();
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(DrawnNames(passes[0]), (std::vector<std::string>{"background", "default", "unknown layer", "objects -2",
                                                               "tie first", "tie second", "objects 5", "ui"}));
}

TEST(DrawOrderTest, EnablingAgainMovesARendererToTheEndOfItsTies) {
    NullRenderFixture f;
    auto sprite = MakeSquareSprite();
    AddCamera("Camera", {0, 0}, 5);
    // All three share the default layer and order, so only the order of enabling tells them apart.
    auto& a = AddSprite("a", sprite.get(), {0, 0, 0});
    auto& b = AddSprite("b", sprite.get(), {0, 0, 0});
    auto& c = AddSprite("c", sprite.get(), {0, 0, 0});
    EXPECT_EQ(DrawnNames(f.Frame()[0]), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(Engine::Renderer::DrawsBefore(a, b));

    a.SetEnabled(false);
    EXPECT_EQ(DrawnNames(f.Frame()[0]), (std::vector<std::string>{"b", "c"}));
    a.SetEnabled(true);
    // Switching the whole object off and on counts like disabling the renderer. This happens after
    // a was enabled again, so b goes behind a and the order is c, a, b.
    b.GetGameObject().SetActive(false);
    b.GetGameObject().SetActive(true);
    EXPECT_EQ(DrawnNames(f.Frame()[0]), (std::vector<std::string>{"c", "a", "b"}));
    // DrawsBefore must agree with the order in the frame, in both directions, after the ties have
    // changed.
    EXPECT_TRUE(Engine::Renderer::DrawsBefore(c, a));
    EXPECT_FALSE(Engine::Renderer::DrawsBefore(a, c));
    // A changed order or layer takes effect in the next frame.
    a.SetSortingOrder(-1);
    b.SetSortingLayerName("UI");
    // Order -1 moves a in front of c within their layer, while the UI layer puts b behind both
    // whatever its order.
    EXPECT_EQ(DrawnNames(f.Frame()[0]), (std::vector<std::string>{"a", "c", "b"}));
}

TEST(DrawOrderTest, SpriteQuadFollowsPivotScaleRotationAndFlips) {
    NullRenderFixture f;
    // 4 × 2 pixels at 2 pixels per unit: 2 × 1 world units; pivot at the bottom-left.
    auto sprite = Engine::Sprite::CreateFromImage(Engine::Image(4, 2, {1, 1, 1, 1}), {0, 0}, 2.0f, "bar");
    AddCamera("Camera", {0, 0}, 5);
    auto& r = AddSprite("bar", sprite.get(), {1, 1, 0});
    r.GetTransform().SetLocalScale({2, 3, 1});
    // Each call renders a new frame, so the changes made since the last call show in the corners.
    // at(0) throws if the quad was culled.
    auto corners = [&] { return f.Frame()[0].draws.at(0).corners; };
    auto near = [](Engine::Vec2 a, Engine::Vec2 b) {
        return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f;
    };

    auto c = corners();
    // Corner 0 sits on the pivot at (1, 1). Corner 2 is opposite: 2 × 1 units scaled by 2 and 3
    // make 4 × 3, so it lies at (5, 4).
    EXPECT_TRUE(near(c[0], {1, 1}));
    EXPECT_TRUE(near(c[2], {5, 4}));
    r._flipX = true;  // mirrored about the pivot
    c = corners();
    // The quad now spans x from 1 - 4 = -3 to 1. Corner 0 is still the lower-left one, so a flip
    // moves the quad about its pivot without changing the order of its corners.
    EXPECT_TRUE(near(c[0], {-3, 1}));
    EXPECT_TRUE(near(c[2], {1, 4}));
    r._flipX = false;
    r.GetTransform().SetLocalRotation(Engine::Quat::FromZDegrees(90));
    c = corners();
    EXPECT_TRUE(near(c[0], {1, 1}));
    EXPECT_TRUE(near(c[1], {1, 5}));  // local +x now points up
    // The opposite corner, (4, 3) from the pivot, turns by 90 degrees to (-3, 4), and adding the
    // pivot gives (-2, 5).
    EXPECT_TRUE(near(c[2], {-2, 5}));
}

TEST(DrawOrderTest, QuadsOutsideTheViewAreNotDrawn) {
    NullRenderFixture f;
    auto sprite = MakeSquareSprite();
    auto& camera = AddCamera("Camera", {0, 0}, 5);     // 800 × 600: the view is x −6.67…6.67, y −5…5
    AddSprite("inside", sprite.get(), {6.9f, 0, 0});   // overlaps the right edge by 0.23
    AddSprite("outside", sprite.get(), {7.3f, 0, 0});  // starts 0.13 beyond it
    AddSprite("below", sprite.get(), {0, -5.6f, 0});
    EXPECT_EQ(DrawnNames(f.Frame()[0]), std::vector<std::string>{"inside"});
    // Culled quads are counted per frame, here the one to the right and the one below.
    EXPECT_EQ(f.renderSystem.LastFrame().culled, 2u);
    // The view moves to x -5.67…7.67 and y -6…4, which takes in the centres of all three sprites.
    // Culling must follow the camera and not remember the last frame.
    camera.GetTransform().SetLocalPosition({1, -1, -10});
    EXPECT_EQ(DrawnNames(f.Frame()[0]), (std::vector<std::string>{"inside", "outside", "below"}));
}

// Which quads share draw calls: consecutive (in drawing order) quads with one texture, one material
// and one mask mode.
TEST(DrawOrderTest, ConsecutiveQuadsOfOneTextureAndMaterialShareADrawCall) {
    struct Case {
        const char* what;
        std::vector<const char*> kinds;  // per sprite in drawing order: "a" texture A, "b" texture B,
                                         // "m" texture A with another material, "i" texture A inside masks
        std::size_t drawCalls;
    };
    // A call ends whenever the texture, material or mask mode changes, and quads are never
    // reordered to join calls: a, b, a, b needs four calls although it has only two textures.
    const std::vector<Case> cases = {
        {"one texture", {"a", "a", "a", "a"}, 1},
        {"two textures alternating", {"a", "b", "a", "b"}, 4},
        {"two textures grouped", {"a", "a", "b", "b"}, 2},
        {"a material in between", {"a", "m", "a"}, 3},
        {"a mask mode in between", {"a", "a", "i", "i", "a"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NullRenderFixture f;
        auto a = MakeSquareSprite("A");
        auto b = MakeSquareSprite("B");
        auto glint = Engine::Material::Create(Engine::Shader::kGradientGlint);
        AddCamera("Camera", {0, 0}, 5);
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            // Made a std::string so that the comparisons below compare text; comparing the const
            // char pointers would compare addresses.
            const std::string kind = c.kinds[i];
            // The index serves as the sorting order, which fixes the drawing order to that of the
            // case, and it also makes the names unique.
            auto& r = AddSprite(kind + std::to_string(i), kind == "b" ? b.get() : a.get(), {0, 0, 0}, "Default",
                                static_cast<int>(i));
            if (kind == "m") r.SetSharedMaterial(glint.get());
            if (kind == "i") r.SetMaskInteraction(Engine::SpriteRenderer::MaskInteraction::VisibleInsideMask);
        }
        const auto& passes = f.Frame();
        EXPECT_EQ(passes.at(0).drawCalls, c.drawCalls);
        // Sharing calls lowers only the number of calls; every sprite still has its own recorded
        // quad.
        EXPECT_EQ(passes.at(0).draws.size(), c.kinds.size());
    }
}

TEST(DrawOrderTest, BatchingOffMakesOneDrawCallPerQuad) {
    NullRenderFixture f;
    auto sprite = MakeSquareSprite();
    AddCamera("Camera", {0, 0}, 5);
    for (int i = 0; i < 10; ++i) AddSprite("s" + std::to_string(i), sprite.get(), {0, 0, 0});
    EXPECT_EQ(f.Frame()[0].drawCalls, 1u);
    // The first option switches batching, the second limits how many quads one call may hold.
    f.renderSystem.Builder().SetOptions({false, 16384});
    EXPECT_EQ(f.Frame()[0].drawCalls, 10u);
    f.renderSystem.Builder().SetOptions({true, 4});
    // Ten quads with at most four per call are split into 4 + 4 + 2, so three calls.
    EXPECT_EQ(f.Frame()[0].drawCalls, 3u);
}

TEST(DrawOrderTest, MasksOpenBeforeEverythingOrAtTheirCustomRange) {
    NullRenderFixture f;
    auto sprite = MakeSquareSprite();
    AddCamera("Camera", {0, 0}, 5);
    AddSprite("ground", sprite.get(), {0, 0, 0}, "Background", 0);
    auto& unit = AddSprite("unit", sprite.get(), {0, 0, 0}, "LevelObjects", 10);
    unit.SetMaskInteraction(Engine::SpriteRenderer::MaskInteraction::VisibleOutsideMask);
    Engine::GameObject& holeObject = Engine::GameObject::Create("hole");
    auto& hole = holeObject.AddComponent<Engine::SpriteMask>();
    hole.SetSprite(sprite.get());
    hole.SetSortingLayerName("UI");  // a mask's own layer does not place it

    // A copy, since the variable is assigned again from a later frame. The ASSERT below makes sure
    // that the indexes after it exist.
    auto pass = f.Frame()[0];
    ASSERT_EQ(DrawnNames(pass), (std::vector<std::string>{"hole", "ground", "unit"}));
    // Without a custom range the mask is drawn once, before even the Background layer, and no
    // second draw closes it.
    EXPECT_EQ(pass.draws[0].stencil, Engine::StencilMode::MaskAdd);
    EXPECT_EQ(pass.draws[0].shader, std::string(Engine::Shader::kSpriteMask));
    EXPECT_EQ(pass.draws[2].stencil, Engine::StencilMode::VisibleOutside);

    // With a range, the mask opens after the back (layer, order) and closes after the front one.
    hole._isCustomRangeActive = true;
    // The range runs from just after (LevelObjects, 5) to just after (LevelObjects, 10). The back
    // end is exclusive and the front end inclusive, so the unit at order 10 is still affected by
    // the mask.
    hole._backSortingLayerName = "LevelObjects";
    hole._backSortingOrder = 5;
    hole._frontSortingLayerName = "LevelObjects";
    hole._frontSortingOrder = 10;
    // Order 5 lies exactly on the back end and must draw before the mask opens; order 11 is the
    // first one past the front end.
    AddSprite("behind", sprite.get(), {0, 0, 0}, "LevelObjects", 5);
    AddSprite("in front", sprite.get(), {0, 0, 0}, "LevelObjects", 11);
    pass = f.Frame()[0];
    // The mask object appears twice, once to add its shape to the stencil and once to remove it,
    // so "in front" draws with the mask already closed.
    EXPECT_EQ(DrawnNames(pass), (std::vector<std::string>{"ground", "behind", "hole", "unit", "hole", "in front"}));
    EXPECT_EQ(pass.draws[2].stencil, Engine::StencilMode::MaskAdd);
    EXPECT_EQ(pass.draws[4].stencil, Engine::StencilMode::MaskRemove);
}

}  // namespace
}  // namespace EngineTest
