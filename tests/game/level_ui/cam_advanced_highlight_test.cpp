// Tests of the glint: its band on the sprites, the limit of objects glinting at once, and giving places back.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/headless/headless_driver.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/random/random.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/runtime/runtime.h"
#include "engine/time/time.h"
#include "game/level_ui/advanced_highlight.h"
#include "tests/game/level_ui/cam_test_support.h"

namespace {

using Velora::AdvancedHighlight;

constexpr float kTolerance = 1e-4f;
constexpr float kFrame = 0.1f;

// Materials and sprites of the glint tests; declared before any runtime so that they outlive it.
struct GlintAssets : CamTest::AssetHolder {
    GlintAssets() {
        auto ownedHighlight = Engine::Material::Create(Engine::Shader::kBrightness, "Highlight");
        highlight = ownedHighlight.get();
        assets.push_back(std::move(ownedHighlight));
        auto ownedGlint = Engine::Material::Create(Engine::Shader::kGradientGlint, "Glint");
        glint = ownedGlint.get();
        assets.push_back(std::move(ownedGlint));
        wide = &MakeSprite("wide", 4, 2);
        square = &MakeSprite("square", 2, 2);
    }

    // A level object whose glint is framed by a 4 × 2 picture at its position, with a 2 × 2 picture one unit to the
    // right; no pictures when `withSprites` is false.
    AdvancedHighlight& Make(const std::string& name, bool withSprites = true) {
        AdvancedHighlight* made = nullptr;
        CamTest::MakeLevelObject(name, {Tessel::LevelObjectState("Idle")}, "Idle", [&](Engine::GameObject& object) {
            Engine::SpriteRenderer* frame = nullptr;
            if (withSprites) {
                frame = &CamTest::AddSpriteChild(object, "Body", *wide);
                CamTest::AddSpriteChild(object, "Roof", *square, {1, 0, 0});
            }
            made = &object.AddComponent<AdvancedHighlight>();
            made->SetHighlightMaterial(highlight);
            made->SetAdvancedMaterial(glint);
            made->SetBoundingRenderer(frame);
            made->SetGradient(0.7f, {2, 3}, 45);
        });
        return *made;
    }

    Engine::Material* highlight = nullptr;
    Engine::Material* glint = nullptr;
    Engine::Sprite* wide = nullptr;
    Engine::Sprite* square = nullptr;
};

class GlintTest : public ::testing::Test {
protected:
    GlintTest() { AdvancedHighlight::ConcurrentGlows = 0; }

    static Engine::Vector4 Vector(const Engine::SpriteRenderer& renderer, const char* name) {
        return renderer.DrawingMaterial().GetVector(name);
    }

    GlintAssets glintAssets;
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver{runtime, kFrame};
};

TEST_F(GlintTest, TheBandIsFramedByTheBoundingRendererAndSweepsFromMinusTenToTen) {
    AdvancedHighlight& glint = glintAssets.Make("House");
    Engine::Random::InitState(3);
    glint.ShowAdvancedMaterial();
    ASSERT_EQ(glint.Renderers().size(), 2u);
    const Engine::SpriteRenderer& body = *glint.Renderers()[0];
    const Engine::SpriteRenderer& roof = *glint.Renderers()[1];
    for (const auto& renderer : glint.Renderers()) {
        EXPECT_EQ(renderer->SharedMaterial(), glintAssets.glint);
        EXPECT_EQ(Vector(*renderer, "_Gradien_offset"), (Engine::Vector4{0, -10, 0, 0}));
        EXPECT_FLOAT_EQ(renderer->DrawingMaterial().GetFloat("_Opacity"), 0.7f);
        EXPECT_EQ(Vector(*renderer, "_Gradient_tiling"), (Engine::Vector4{2, 3, 0, 0}));
        EXPECT_FLOAT_EQ(renderer->DrawingMaterial().GetFloat("_Rotation"), 45.0f);
    }
    EXPECT_EQ(Vector(body, "_Tiling"), (Engine::Vector4{1, 1, 0, 0}));
    EXPECT_EQ(Vector(body, "_Offset"), (Engine::Vector4{0, 0, 0, 0}));
    // The roof is half the frame's width, its centre one unit right of the frame's: tiling 0.5 across, and the
    // offset (1 − 0.5) × 0.5 − 0.5 × (0 − 1) ÷ 2 = 0.5 lines the frame's band up over it.
    const Engine::Vector4 tiling = Vector(roof, "_Tiling");
    const Engine::Vector4 offset = Vector(roof, "_Offset");
    EXPECT_NEAR(tiling.x, 0.5f, kTolerance);
    EXPECT_NEAR(tiling.y, 1.0f, kTolerance);
    EXPECT_NEAR(offset.x, 0.5f, kTolerance);
    EXPECT_NEAR(offset.y, 0.0f, kTolerance);

    ASSERT_TRUE(driver.RunUntil([&] { return glint.Glow(); }, 400));
    std::vector<float> offsets{Vector(roof, "_Gradien_offset").y};
    EXPECT_NEAR(offsets.front(), -9.6f, kTolerance);
    EXPECT_EQ(AdvancedHighlight::ConcurrentGlows, 1);
    while (glint.Glow() && offsets.size() < 100) {
        driver.RunFrames(1);
        offsets.push_back(Vector(roof, "_Gradien_offset").y);
    }
    EXPECT_EQ(AdvancedHighlight::ConcurrentGlows, 0);
    // One step of 0.4 a frame up to 10, drawn once each; the band then stays where it ended until the next glint.
    ASSERT_EQ(offsets.size(), static_cast<std::size_t>(AdvancedHighlight::kSweepFrames) + 1);
    for (std::size_t i = 1; i < static_cast<std::size_t>(AdvancedHighlight::kSweepFrames); ++i) {
        EXPECT_NEAR(offsets[i] - offsets[i - 1], 0.4f, kTolerance) << i;
    }
    EXPECT_NEAR(offsets[AdvancedHighlight::kSweepFrames - 1], 10.0f, kTolerance);
    EXPECT_NEAR(offsets.back(), 10.0f, kTolerance);
}

// The game time at which the first glint of one object begins, with `taken` places already taken in
// ConcurrentGlows; at `releaseAt` seconds one of them is given back.
double FirstGlint(std::uint64_t seed, std::int32_t taken, double releaseAt) {
    GlintAssets glintAssets;
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver{runtime, kFrame};
    AdvancedHighlight& glint = glintAssets.Make("House");
    AdvancedHighlight::ConcurrentGlows = taken;
    Engine::Random::InitState(seed);
    glint.ShowAdvancedMaterial();
    bool released = false;
    const bool glinted = driver.RunUntil(
        [&] {
            if (!released && releaseAt >= 0 && Engine::Time::CurrentTime() >= releaseAt) {
                --AdvancedHighlight::ConcurrentGlows;
                released = true;
            }
            return glint.Glow();
        },
        2000);
    const double at = glinted ? Engine::Time::CurrentTime() : -1.0;
    glint.HideAdvancedMaterial();
    AdvancedHighlight::ConcurrentGlows = 0;
    return at;
}

TEST(GlintLimitTest, WithFourObjectsGlintingAFifthWaitsInStepsOfFifteenSeconds) {
    for (const std::uint64_t seed : {1u, 2u, 9u}) {
        const double free = FirstGlint(seed, 0, -1);
        ASSERT_GE(free, AdvancedHighlight::kFirstWaitMin) << seed;
        ASSERT_LE(free, AdvancedHighlight::kFirstWaitMax + kFrame) << seed;
        // Four glint until 20 s after it first looked: it looks again 15 and 30 s after, and goes at the second.
        EXPECT_NEAR(FirstGlint(seed, 4, free + 20), free + 30, kFrame + 1e-3) << seed;
        // Three glinting leave room at once.
        EXPECT_NEAR(FirstGlint(seed, 3, -1), free, 1e-3) << seed;
    }
}

TEST_F(GlintTest, ManyObjectsNeverGlintMoreThanFourAtOnce) {
    std::vector<AdvancedHighlight*> glints;
    for (int i = 0; i < 30; ++i) glints.push_back(&glintAssets.Make("House " + std::to_string(i)));
    Engine::Random::InitState(7);
    for (AdvancedHighlight* glint : glints) glint->ShowAdvancedMaterial();
    std::int32_t most = 0;
    int glintStarts = 0;
    int miscounted = 0;
    std::vector<bool> before(glints.size(), false);
    driver.EveryFrame([&] {
        std::int32_t glowing = 0;
        for (std::size_t i = 0; i < glints.size(); ++i) {
            const bool now = glints[i]->Glow();
            if (now && !before[i]) ++glintStarts;
            before[i] = now;
            glowing += now ? 1 : 0;
        }
        if (glowing != AdvancedHighlight::ConcurrentGlows) ++miscounted;
        most = std::max(most, glowing);
    });
    driver.RunSeconds(300);
    EXPECT_EQ(miscounted, 0);
    EXPECT_EQ(most, AdvancedHighlight::kMaxConcurrentGlows + 1);
    EXPECT_GT(glintStarts, 60);
}

TEST_F(GlintTest, StoppingAGlintMidSweepGivesItsPlaceBackAtOnce) {
    struct Case {
        const char* how;
        void (*stop)(AdvancedHighlight&);
        bool atOnce;  // destroying is deferred to the end of the frame's updates
    };
    const Case cases[] = {
        {"hidden", [](AdvancedHighlight& glint) { glint.HideAdvancedMaterial(); }, true},
        {"shown again", [](AdvancedHighlight& glint) { glint.ShowAdvancedMaterial(); }, true},
        {"deactivated", [](AdvancedHighlight& glint) { glint.GetGameObject().SetActive(false); }, true},
        {"disabled", [](AdvancedHighlight& glint) { glint.SetEnabled(false); }, true},
        {"destroyed", [](AdvancedHighlight& glint) { Engine::Destroy(glint.GetGameObject()); }, false},
    };
    Engine::Random::InitState(5);
    for (const Case& c : cases) {
        AdvancedHighlight& glint = glintAssets.Make(c.how);
        glint.ShowAdvancedMaterial();
        ASSERT_TRUE(driver.RunUntil([&] { return glint.Glow(); }, 400)) << c.how;
        driver.RunFrames(10);  // mid-sweep
        ASSERT_EQ(AdvancedHighlight::ConcurrentGlows, 1) << c.how;
        const Engine::Ref<AdvancedHighlight> ref(&glint);
        c.stop(glint);
        if (c.atOnce) {
            EXPECT_EQ(AdvancedHighlight::ConcurrentGlows, 0) << c.how;
        }
        driver.RunFrames(1);
        EXPECT_EQ(AdvancedHighlight::ConcurrentGlows, 0) << c.how;
        if (ref) {
            EXPECT_FALSE(ref->Glow()) << c.how;
            // The band does not stay frozen across the sprites.
            for (const auto& renderer : ref->Renderers()) {
                EXPECT_FLOAT_EQ(Vector(*renderer, "_Gradien_offset").y,
                                renderer->SharedMaterial() == glintAssets.glint ? -10.0f : 0.0f)
                    << c.how;
            }
            Engine::Destroy(ref->GetGameObject());
        }
        driver.RunFrames(1);
    }
}

TEST_F(GlintTest, HidingGivesTheHighlightMaterialBackAndStopsTheGlints) {
    AdvancedHighlight& glint = glintAssets.Make("House");
    AdvancedHighlight& bare = glintAssets.Make("Bare", false);
    Engine::Random::InitState(11);
    glint.ShowAdvancedMaterial();
    bare.ShowAdvancedMaterial();
    EXPECT_FALSE(bare.GlintRunning());  // no sprites: it never glints
    EXPECT_TRUE(glint.GlintRunning());
    glint.HideAdvancedMaterial();
    EXPECT_FALSE(glint.GlintRunning());
    for (const auto& renderer : glint.Renderers()) EXPECT_EQ(renderer->SharedMaterial(), glintAssets.highlight);
    driver.RunSeconds(120);
    EXPECT_FALSE(glint.Glow());
    EXPECT_EQ(AdvancedHighlight::ConcurrentGlows, 0);
}

}  // namespace
