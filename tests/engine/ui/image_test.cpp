// Image geometry: filled (horizontal, vertical, radial), nine-sliced, tiled and aspect-kept quads, and native sizes.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/ui/image_mesh.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace EngineTest {
namespace {

using Engine::ImageMesh;
using Engine::Rect;
using Engine::UiQuad;
using Engine::Vec2;

constexpr float kTolerance = 1e-3f;
const Engine::Color kWhite{1, 1, 1, 1};

// Area of a quad drawn as the triangles (0,1,2) and (0,2,3).
float Area(const UiQuad& q) {
    const auto tri = [](Vec2 a, Vec2 b, Vec2 c) {
        return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    };
    return tri(q.position[0], q.position[1], q.position[2]) + tri(q.position[0], q.position[2], q.position[3]);
}

void ExpectCorners(const UiQuad& q, const std::vector<Vec2>& expected) {
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(q.position[i].x, expected[i].x, kTolerance);
        EXPECT_NEAR(q.position[i].y, expected[i].y, kTolerance);
    }
}

struct StripCase {
    const char* name;
    ImageMesh::FillMethod method;
    std::int32_t origin;
    Rect expectedRect;
    Rect expectedUv;
};

TEST(ImageMeshTest, StripFillsGrowFromTheirOriginEdge) {
    using Fill = ImageMesh::FillMethod;
    const std::vector<StripCase> cases = {
        {"from the left", Fill::Horizontal, 0, {0, 0, 60, 50}, {0, 0, 0.3f, 1}},
        {"from the right", Fill::Horizontal, 1, {140, 0, 60, 50}, {0.7f, 0, 0.3f, 1}},
        {"from the bottom", Fill::Vertical, 0, {0, 0, 200, 15}, {0, 0, 1, 0.3f}},
        {"from the top", Fill::Vertical, 1, {0, 35, 200, 15}, {0, 0.7f, 1, 0.3f}},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<UiQuad> quads;
        ImageMesh::Filled({0, 0, 200, 50}, c.method, 0.3f, c.origin, true, kWhite, quads);
        ASSERT_EQ(quads.size(), 1u);
        const Rect& r = c.expectedRect;
        ExpectCorners(quads[0], {{r.x, r.y}, {r.x, r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.y}});
        EXPECT_NEAR(quads[0].uv[0].x, c.expectedUv.x, kTolerance);
        EXPECT_NEAR(quads[0].uv[0].y, c.expectedUv.y, kTolerance);
        EXPECT_NEAR(quads[0].uv[2].x, c.expectedUv.XMax(), kTolerance);
        EXPECT_NEAR(quads[0].uv[2].y, c.expectedUv.YMax(), kTolerance);
    }
    std::vector<UiQuad> none;
    ImageMesh::Filled({0, 0, 200, 50}, Fill::Horizontal, 0.0f, 0, true, kWhite, none);
    EXPECT_TRUE(none.empty());
}

TEST(ImageMeshTest, RadialFillsSweepAroundTheCentreFromTheirOrigin) {
    using Fill = ImageMesh::FillMethod;
    const Rect square{0, 0, 100, 100};
    std::vector<UiQuad> quads;

    // A quarter from the top, clockwise: exactly the upper-right quarter.
    ImageMesh::Filled(square, Fill::Radial360, 0.25f, 2, true, kWhite, quads);
    ASSERT_EQ(quads.size(), 1u);
    ExpectCorners(quads[0], {{50, 50}, {50, 100}, {100, 100}, {100, 50}});
    EXPECT_NEAR(quads[0].uv[2].x, 1.0f, kTolerance);
    EXPECT_NEAR(quads[0].uv[0].x, 0.5f, kTolerance);

    // An eighth ends at the corner: a triangle.
    quads.clear();
    ImageMesh::Filled(square, Fill::Radial360, 0.125f, 2, true, kWhite, quads);
    ASSERT_EQ(quads.size(), 1u);
    ExpectCorners(quads[0], {{50, 50}, {50, 100}, {100, 100}, {100, 100}});
    EXPECT_NEAR(Area(quads[0]), 1250, 0.1f);

    // Half from the bottom, counter-clockwise: the right half.
    quads.clear();
    ImageMesh::Filled(square, Fill::Radial360, 0.5f, 0, false, kWhite, quads);
    float area = 0;
    for (const UiQuad& q : quads) {
        area += Area(q);
        for (const Vec2& p : q.position) EXPECT_GE(p.x, 50 - kTolerance);
    }
    EXPECT_NEAR(area, 5000, 0.5f);

    // Half from the bottom, clockwise: the left half.
    quads.clear();
    ImageMesh::Filled(square, Fill::Radial360, 0.5f, 0, true, kWhite, quads);
    for (const UiQuad& q : quads) {
        for (const Vec2& p : q.position) EXPECT_LE(p.x, 50 + kTolerance);
    }

    // Full: the whole rectangle, in four pieces, on a non-square rectangle too.
    quads.clear();
    ImageMesh::Filled({0, 0, 200, 100}, Fill::Radial360, 1.0f, 3, true, kWhite, quads);
    area = 0;
    for (const UiQuad& q : quads) area += Area(q);
    EXPECT_EQ(quads.size(), 4u);
    EXPECT_NEAR(area, 20000, 1.0f);
}

// Whether every corner of every quad lies in the half-plane a·x + b·y ≥ c (with a small tolerance).
bool AllOnSide(const std::vector<UiQuad>& quads, float a, float b, float c) {
    for (const UiQuad& q : quads) {
        for (const Vec2& p : q.position) {
            if (a * p.x + b * p.y < c - 0.01f) return false;
        }
    }
    return true;
}

float TotalArea(const std::vector<UiQuad>& quads) {
    float area = 0;
    for (const UiQuad& q : quads) area += Area(q);
    return area;
}

TEST(ImageMeshTest, QuarterAndHalfRadialFillsSweepAroundACornerOrAnEdgesMiddle) {
    using Fill = ImageMesh::FillMethod;
    const Rect r{0, 0, 200, 100};
    struct Case {
        const char* name;
        Fill method;
        std::int32_t origin;
        bool clockwise;
        float amount;
        float area;
        // The filled part lies on this side of a line through the pivot: a·x + b·y ≥ c.
        float a, b, c;
    };
    const Case cases[] = {
        // Around the bottom-left corner: clockwise starts up the left edge, so half is the upper-left triangle.
        {"90 bottom-left cw half", Fill::Radial90, 0, true, 0.5f, 10000, -1, 2, 0},
        {"90 bottom-left ccw half", Fill::Radial90, 0, false, 0.5f, 10000, 1, -2, 0},
        {"90 top-right cw full", Fill::Radial90, 2, true, 1.0f, 20000, 0, 0, 0},
        {"90 bottom-right ccw half", Fill::Radial90, 3, false, 0.5f, 10000, 1, 2, 200},
        // Around the middle of the bottom edge: clockwise from the left, half is the left half.
        {"180 bottom cw half", Fill::Radial180, 0, true, 0.5f, 10000, -1, 0, -100},
        {"180 bottom ccw half", Fill::Radial180, 0, false, 0.5f, 10000, 1, 0, 100},
        {"180 left cw half", Fill::Radial180, 1, true, 0.5f, 10000, 0, 1, 50},
        {"180 top ccw full", Fill::Radial180, 2, false, 1.0f, 20000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<UiQuad> quads;
        ImageMesh::Filled(r, c.method, c.amount, c.origin, c.clockwise, kWhite, quads);
        ASSERT_FALSE(quads.empty());
        EXPECT_NEAR(TotalArea(quads), c.area, 1.0f);
        EXPECT_TRUE(AllOnSide(quads, c.a, c.b, c.c));
        for (const UiQuad& q : quads) {
            // Texture coordinates follow the positions across the rectangle.
            for (std::size_t k = 0; k < 4; ++k) {
                EXPECT_NEAR(q.uv[k].x, q.position[k].x / 200.0f, kTolerance);
                EXPECT_NEAR(q.uv[k].y, q.position[k].y / 100.0f, kTolerance);
            }
        }
    }
    std::vector<UiQuad> none;
    ImageMesh::Filled(r, Fill::Radial180, 0.0f, 0, true, kWhite, none);
    EXPECT_TRUE(none.empty());
}

TEST(ImageMeshTest, TilesRepeatAtTheirSizeAndTheLastRowAndColumnAreCut) {
    std::vector<UiQuad> quads;
    ImageMesh::Tiled({0, 0, 25, 15}, {10, 10}, {}, {}, true, kWhite, quads);
    ASSERT_EQ(quads.size(), 6u);  // 3 columns × 2 rows
    float area = 0;
    for (const UiQuad& q : quads) area += Area(q);
    EXPECT_NEAR(area, 25 * 15, kTolerance);
    // The top-right tile is 5 × 5 and shows the lower-left quarter of the sprite.
    const UiQuad& last = quads.back();
    ExpectCorners(last, {{20, 10}, {20, 15}, {25, 15}, {25, 10}});
    EXPECT_NEAR(last.uv[2].x, 0.5f, kTolerance);
    EXPECT_NEAR(last.uv[2].y, 0.5f, kTolerance);

    // With a border the corners keep their size and the middle repeats at the size of the sprite's middle.
    quads.clear();
    const Engine::SpriteBorder border{2, 2, 2, 2};
    const Engine::SpriteBorder uvBorder{0.2f, 0.2f, 0.2f, 0.2f};
    ImageMesh::Tiled({0, 0, 40, 10}, {10, 10}, border, uvBorder, false, kWhite, quads);
    // Middle column 36 wide in tiles of 6: 6 per edge row; corners 4; centre left out.
    EXPECT_EQ(quads.size(), 4u + 6u * 2u + 1u * 2u);

    // Tiny tiles are drawn larger rather than without end.
    quads.clear();
    ImageMesh::Tiled({0, 0, 1000, 1000}, {0.01f, 0.01f}, {}, {}, true, kWhite, quads);
    EXPECT_LE(quads.size(), ImageMesh::kMaxTiles);
    EXPECT_NEAR(TotalArea(quads), 1000.0f * 1000.0f, 100.0f);
}

TEST(ImageMeshTest, NineSlicesKeepTheirBordersAndShrinkThemWhenTheRectangleIsTooSmall) {
    std::vector<UiQuad> quads;
    const Engine::SpriteBorder border{10, 5, 20, 15};
    const Engine::SpriteBorder uv{0.1f, 0.05f, 0.2f, 0.15f};
    ImageMesh::Sliced({0, 0, 100, 60}, border, uv, true, kWhite, quads);
    ASSERT_EQ(quads.size(), 9u);
    std::vector<float> xs;
    std::vector<float> us;
    for (const UiQuad& q : quads) {
        xs.push_back(q.position[0].x);
        us.push_back(q.uv[0].x);
    }
    EXPECT_EQ(xs, (std::vector<float>{0, 0, 0, 10, 10, 10, 80, 80, 80}));
    EXPECT_EQ(us, (std::vector<float>{0, 0, 0, 0.1f, 0.1f, 0.1f, 0.8f, 0.8f, 0.8f}));
    EXPECT_EQ(quads[4].position[1].y, 45);  // the centre's top edge
    EXPECT_EQ(quads[4].uv[1].y, 0.85f);

    quads.clear();
    ImageMesh::Sliced({0, 0, 100, 60}, border, uv, false, kWhite, quads);
    EXPECT_EQ(quads.size(), 8u);

    // 30 units of border in 20 units of width: both shrink by 2/3.
    quads.clear();
    ImageMesh::Sliced({0, 0, 20, 60}, border, uv, true, kWhite, quads);
    ASSERT_EQ(quads.size(), 6u);  // the stretching middle column has no width left
    EXPECT_NEAR(quads[3].position[0].x, 20.0f / 3, kTolerance);
}

TEST(ImageMeshTest, PreservingTheAspectKeepsTheLargestFittingRectanglePlacedByThePivot) {
    EXPECT_EQ(ImageMesh::PreserveAspect({0, 0, 200, 100}, {0.5f, 0.5f}, 1), (Rect{50, 0, 100, 100}));
    EXPECT_EQ(ImageMesh::PreserveAspect({0, 0, 200, 100}, {0, 0}, 1), (Rect{0, 0, 100, 100}));
    EXPECT_EQ(ImageMesh::PreserveAspect({0, 0, 200, 100}, {0.5f, 0.5f}, 4), (Rect{0, 25, 200, 50}));
}

class UiImageTest : public UiFixture {};

TEST_F(UiImageTest, NativeSizeComesFromTheSpritesPixelsAndPixelsPerUnit) {
    Engine::Canvas& canvas = MakeCanvas("Canvas");
    Engine::RectTransform& rt =
        MakeElement(canvas.GetGameObject(), "Icon", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& image = rt.GetGameObject().AddComponent<Engine::UiImage>();
    auto sprite = Engine::Sprite::Create(nullptr, {0, 0, 64, 32}, {0.5f, 0.5f}, 100, "icon");
    sprite->_pixelSize = {64, 32};
    image.SetSprite(sprite.get());
    EXPECT_EQ(image.NativeSize(), (Vec2{64, 32}));
    EXPECT_EQ(image.PreferredWidth(), 64);

    image.SetNativeSize();
    EXPECT_EQ(rt.AnchorMax(), rt.AnchorMin());
    EXPECT_EQ(rt.Size(), (Vec2{64, 32}));

    sprite->_pixelsPerUnit = 50;
    EXPECT_EQ(image.NativeSize(), (Vec2{128, 64}));
    image._pixelsPerUnitMultiplier = 4;
    EXPECT_EQ(image.NativeSize(), (Vec2{32, 16}));

    // The override sprite (a sprite swap) is what is drawn and measured.
    auto pressed = Engine::Sprite::Create(nullptr, {0, 0, 10, 10}, {0.5f, 0.5f}, 100, "pressed");
    pressed->_pixelSize = {10, 10};
    image.SetOverrideSprite(pressed.get());
    EXPECT_EQ(image.ActiveSprite(), pressed.get());
    std::vector<UiQuad> quads;
    image.PopulateMesh(quads, 1);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].sprite, pressed.get());
    EXPECT_EQ(quads[0].source, Engine::UiQuadSource::Sprite);
}

}  // namespace
}  // namespace EngineTest
