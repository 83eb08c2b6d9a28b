// Tests of the object highlight: which objects light up under the pointer, the fade, and inert objects.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "framework/core/event_manager.h"
#include "framework/level/level_mouse_event.h"
#include "game/level_ui/highlight.h"
#include "tests/game/level/velora_level_fixture.h"
#include "tests/game/level_ui/cam_test_support.h"

namespace {

using Tessel::LevelMouseEventType;
using Velora::Highlight;

// Drives the highlight from outside: mouse events go through the event manager, frames are stepped
// by hand, and the fade is read back both from the component and from the material each renderer
// draws with. The fixture builds level objects that share one material, one picture and one task.
// Each test loads the level, makes its objects, runs a frame and marks the level started before it
// expects a hover to count. Expected values depend on the fixed frame time set in SetUp.
constexpr float kTolerance = 1e-4f;

class HighlightTest : protected CamTest::AssetHolder, public VeloraLevelTest::VeloraLevelFixture {
protected:
    void SetUp() override {
        VeloraLevelFixture::SetUp();
        // The fade moves one unit a second, so a frame of 0.05 s is a step of 0.05 and the full
        // 0.2 takes four frames. The expected values in the tests hold only for this frame time.
        driver.SetFrameTime(0.05f);
        auto owned = Engine::Material::Create(Engine::Shader::kBrightness, "Highlight");
        // The raw pointer is taken before the move, which leaves `owned` empty. `assets` then
        // keeps the material alive while the tests compare against it.
        material = owned.get();
        assets.push_back(std::move(owned));
        task = &MakeAsset<Tessel::Task>("Clear");
        picture = &MakeSprite("picture", 1, 1);
    }

    // A level object with a highlight and, unless `withSprites` is false, two pictures (the second one inactive,
    // as the pictures of other states are).
    Highlight& MakeHighlighted(const std::string& name, std::vector<Tessel::LevelObjectState> states,
                               std::string initialState, bool withSprites = true) {
        // Filled in by the callback, which has to run before MakeLevelObject returns, since the
        // result is dereferenced at the end.
        Highlight* made = nullptr;
        CamTest::MakeLevelObject(name, std::move(states), std::move(initialState), [&](Engine::GameObject& object) {
            if (withSprites) {
                CamTest::AddSpriteChild(object, "Idle", *picture);
                CamTest::AddSpriteChild(object, "Broken", *picture, {}, false);
            }
            made = &object.AddComponent<Highlight>();
            made->SetHighlightMaterial(material);
        });
        return *made;
    }

    // Dispatches through the event manager instead of calling the Highlight, so highlights on
    // other objects react too. That is how leaving one object can fade another.
    static void Send(LevelMouseEventType type, Highlight& on) {
        auto* target = on.GetGameObject().GetComponent<Tessel::LevelObject>();
        Tessel::EventManager::Instance()->DispatchEvent(
            Tessel::LevelMouseEvent(type, Engine::Ref<Tessel::IOnLevelMouseHandler>(target)));
    }

    // "_hl_value" as each renderer draws it.
    static std::vector<float> Drawn(const Highlight& highlight) {
        std::vector<float> values;
        for (const auto& renderer : highlight.Renderers()) {
            // Reads the drawing material, not the shared one: two objects given the same material
            // must still show different values, such as 0.2 and 0.
            values.push_back(renderer->DrawingMaterial().GetFloat(Highlight::kHighlightProperty));
        }
        return values;
    }

    Engine::Material* material = nullptr;
    Tessel::Task* task = nullptr;
    Engine::Sprite* picture = nullptr;
};

TEST_F(HighlightTest, OnlyTheHoveredObjectWithTasksLightsUpAndAnyLeaveFadesItOverAFifthOfASecond) {
    Velora::VeloraLevel& level = LoadLevel();
    Highlight& rubble = MakeHighlighted("Rubble", {CamTest::StateWithTasks("Idle", {task})}, "Idle");
    Highlight& stone = MakeHighlighted("Stone", {CamTest::StateWithTasks("Idle", {task})}, "Idle");
    driver.RunFrames(1);
    ASSERT_EQ(rubble.Renderers().size(), 2u);
    for (const auto& renderer : rubble.Renderers()) EXPECT_EQ(renderer->SharedMaterial(), material);

    Send(LevelMouseEventType::MouseOver, rubble);
    driver.RunFrames(2);
    EXPECT_EQ(rubble.CurrentHighlight(), 0.0f) << "not before the level has started";
    level.SetStarted(true);

    Send(LevelMouseEventType::MouseOver, rubble);
    // The destination is a direction, not a target value: 1 rises, -1 falls and 0 stands for an
    // object that was not lit.
    EXPECT_EQ(rubble.DestinationHighlight(), 1);
    EXPECT_EQ(stone.DestinationHighlight(), 0);
    // The fifth entry repeats 0.2 to show that the value stops at the top instead of going on to
    // 0.25.
    const float rising[] = {0.05f, 0.1f, 0.15f, 0.2f, 0.2f};
    for (const float expected : rising) {
        driver.RunFrames(1);
        EXPECT_NEAR(rubble.CurrentHighlight(), expected, kTolerance);
    }
    for (const float value : Drawn(rubble)) EXPECT_NEAR(value, 0.2f, kTolerance);  // the inactive picture too
    EXPECT_EQ(stone.CurrentHighlight(), 0.0f);
    for (const float value : Drawn(stone)) EXPECT_EQ(value, 0.0f);

    // Leaving an object that was never lit changes nothing for it; the lit one falls, whichever object was left.
    Send(LevelMouseEventType::MouseOut, stone);
    EXPECT_EQ(stone.DestinationHighlight(), 0);
    EXPECT_EQ(rubble.DestinationHighlight(), -1);
    // Runs down from 0.2 by the same step, and the repeated 0 shows that it does not go negative.
    const float falling[] = {0.15f, 0.1f, 0.05f, 0.0f, 0.0f};
    for (const float expected : falling) {
        driver.RunFrames(1);
        EXPECT_NEAR(rubble.CurrentHighlight(), expected, kTolerance);
    }
    for (const float value : Drawn(rubble)) EXPECT_NEAR(value, 0.0f, kTolerance);

    // Game time: paused, nothing fades.
    Send(LevelMouseEventType::MouseOver, rubble);
    // The hover came before the pause, so a fade is pending; four unpaused frames would have
    // brought it to 0.2.
    level.SetPaused(true);
    driver.RunFrames(4);
    EXPECT_EQ(rubble.CurrentHighlight(), 0.0f);
}

TEST_F(HighlightTest, AStateWithoutTasksDoesNotLightUntilTheObjectMovesToOneWithTasks) {
    Velora::VeloraLevel& level = LoadLevel();
    Highlight& site = MakeHighlighted(
        "Site", {Tessel::LevelObjectState("Locked"), CamTest::StateWithTasks("Open", {task})}, "Locked");
    Highlight& other = MakeHighlighted("Other", {CamTest::StateWithTasks("Idle", {task})}, "Idle");
    driver.RunFrames(1);
    level.SetStarted(true);

    Send(LevelMouseEventType::MouseOver, site);
    driver.RunFrames(2);
    EXPECT_EQ(site.DestinationHighlight(), 0);
    EXPECT_EQ(site.CurrentHighlight(), 0.0f);
    // Hovering another object lights only that one.
    Send(LevelMouseEventType::MouseOver, other);
    EXPECT_EQ(site.DestinationHighlight(), 0);

    // The hover is sent again after the state change, and one frame later the value is 0.05, the
    // first step of a new fade.
    site.GetGameObject().GetComponent<Tessel::LevelObject>()->SetState("Open");
    Send(LevelMouseEventType::MouseOver, site);
    driver.RunFrames(1);
    EXPECT_EQ(site.DestinationHighlight(), 1);
    EXPECT_NEAR(site.CurrentHighlight(), 0.05f, kTolerance);
}

TEST_F(HighlightTest, AnObjectWithoutSpritesIgnoresThePointer) {
    Velora::VeloraLevel& level = LoadLevel();
    Highlight& bare = MakeHighlighted("Bare", {CamTest::StateWithTasks("Idle", {task})}, "Idle", false);
    driver.RunFrames(1);
    level.SetStarted(true);
    EXPECT_TRUE(bare.Renderers().empty());
    // The object does have tasks in its state, so the missing renderers are what keeps it unlit
    // below.
    EXPECT_TRUE(bare.NeedsHighlight(bare.GetGameObject().GetComponent<Tessel::LevelObject>()));
    Send(LevelMouseEventType::MouseOver, bare);
    driver.RunFrames(3);
    EXPECT_EQ(bare.DestinationHighlight(), 0);
    EXPECT_EQ(bare.CurrentHighlight(), 0.0f);
}

}  // namespace
