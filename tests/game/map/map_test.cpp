// The campaign map's level choice: gates, star pictures, selection and double-click start, lock, the debug unlock
// and the tooltips of the level buttons, on a small map built in code.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/debug/debug_gui.h"
#include "engine/debug/debug_gui_recorder.h"
#include "engine/log/log_capture.h"
#include "engine/object/find.h"
#include "engine/object/transform.h"
#include "engine/ui/pointer_event_data.h"
#include "framework/core/event_manager.h"
#include "framework/core/listener_owner.h"
#include "game/meta/level_unlock_event.h"
#include "tests/game/map/map_test_support.h"

namespace MapTest {
namespace {

using Velora::LevelButton;
using Velora::Map;

// Adds nothing to MapFixture and only gives these tests a suite name of their own.
class MapChoiceTest : public MapFixture {};

// Level 1 is open with nothing complete because LoadMap makes its gate name itself. Level 2 waits
// for level 1 and level 3 for level 2, so both stay closed.
TEST_F(MapChoiceTest, NewProfileEnablesAndSelectsOnlyTheFirstLevel) {
    Map& map = LoadMap(3);
    EXPECT_TRUE(Button(map, 1).Active());
    EXPECT_FALSE(Button(map, 2).Active());
    EXPECT_FALSE(Button(map, 3).Active());
    EXPECT_EQ(map.SelectedLevel(), "Level 1");
    EXPECT_EQ(Engine::FindObjectOfType<Engine::UiImage>(true)->GetTransform().Position().x,
              Button(map, 1).GetTransform().Position().x);
    // Nothing complete: every button keeps its authored picture.
    for (int level = 1; level <= 3; ++level) {
        EXPECT_EQ(Engine::FindGameObject("Canvas/Level " + std::to_string(level))
                      ->GetComponent<Engine::UiImage>()
                      ->GetSprite(),
                  &openSprite);
    }
}

// Completion opens the next level, not the number of stars. A level complete with 0 stars shows
// the zero-star sprite, which differs from the open picture of an unfinished level.
TEST_F(MapChoiceTest, SkippedLevelShowsNoStarsAndOpensTheNextWhichIsSelected) {
    Complete("Level 1", 0);
    Map& map = LoadMap(3);
    EXPECT_EQ(Button(map, 1).GetGameObject().GetComponent<Engine::UiImage>()->GetSprite(), starSprites[0].get());
    EXPECT_TRUE(Button(map, 2).Active());
    EXPECT_FALSE(Button(map, 3).Active());
    EXPECT_EQ(map.SelectedLevel(), "Level 2");
}

TEST_F(MapChoiceTest, CompleteLevelShowsTheSpriteOfItsStarCount) {
    // Each pair is the stored star count and the index of the expected sprite. Counts outside 0 to
    // 5 are held to the nearest end: 7 shows sprite 5 and -2 shows sprite 0.
    const std::vector<std::pair<int, int>> cases{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {7, 5}, {-2, 0}};
    for (std::size_t i = 0; i < cases.size(); ++i) Complete("Level " + std::to_string(i + 1), cases[i].first);
    Map& map = LoadMap(static_cast<int>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("stored stars " + std::to_string(cases[i].first));
        EXPECT_EQ(Button(map, static_cast<int>(i + 1)).GetGameObject().GetComponent<Engine::UiImage>()->GetSprite(),
                  starSprites[static_cast<std::size_t>(cases[i].second)].get());
    }
}

TEST_F(MapChoiceTest, SecondClickWithinTheDoubleClickTimeStartsTheLevel) {
    // Frames of kFrame (0.05 s) between the clicks: 0.15 s and 0.25 s of the game clock.
    struct Case {
        int frames;
        bool starts;
    };
    // Three frames fall inside the double-click time and five fall outside it, so the limit lies
    // between 0.15 s and 0.25 s. Each case loads the map afresh, which also brings the first case
    // back from the "Level 1" scene.
    for (const Case& c : {Case{3, true}, Case{5, false}}) {
        SCOPED_TRACE(c.frames);
        Map& map = LoadMap(2);
        // The selection made at start-up counts as a first click. Without this wait the click
        // below would already complete a double click, and the second one would prove nothing.
        driver.RunSeconds(1.0);  // well past the start-up selection
        Engine::Button* button = Button(map, 1).Button();
        button->Click();
        EXPECT_EQ(map.SelectedLevel(), "Level 1");
        driver.RunFrames(c.frames);
        button->Click();
        EXPECT_EQ(SceneAfterSwitch(), c.starts ? "Level 1" : "Map");
    }
}

// LoadMap runs a single 0.05 s frame, so this one click still falls within the double-click time
// of the map's own selection and starts the level.
TEST_F(MapChoiceTest, StartUpSelectionCountsAsTheFirstClick) {
    Map& map = LoadMap(2);
    Button(map, 1).Button()->Click();
    EXPECT_EQ(SceneAfterSwitch(), "Level 1");
}

TEST_F(MapChoiceTest, ClickOnADisabledButtonNeitherMovesTheMarkerNorStarts) {
    Map& map = LoadMap(2);
    driver.RunSeconds(1.0);
    Engine::Transform& marker = Engine::FindGameObject("Canvas/Marker")->GetTransform();
    const float before = marker.Position().x;
    // Calling the map directly goes past the Button component, so the refusal has to come from the
    // map itself. Two calls with no frame between them would be a double click on an open level.
    map.OnLevelSelected(Button(map, 2));
    map.OnLevelSelected(Button(map, 2));
    EXPECT_EQ(marker.Position().x, before);
    EXPECT_EQ(map.SelectedLevel(), "Level 1");
    EXPECT_EQ(SceneAfterSwitch(), "Map");
}

// Level 1 is already selected at start-up, so PlayLevel has a target and only the lock holds it
// back. The 20 frames after the refused call also show that it isn't kept and carried out later.
TEST_F(MapChoiceTest, LockedMapRefusesToPlayUntilUnlocked) {
    Map& map = LoadMap(2);
    map.Lock();
    map.PlayLevel();
    EXPECT_EQ(SceneAfterSwitch(), "Map");
    EXPECT_TRUE(map.IsLocked());
    map.Unlock();
    map.PlayLevel();
    EXPECT_EQ(SceneAfterSwitch(), "Level 1");
}

// Inverting turns the gate round: the hint is shown and can be pressed while level 1 is
// unfinished, and is hidden once it is complete. The unfinished case must run first, because the
// result stays in the profile for the next pass.
TEST_F(MapChoiceTest, InvertedHiddenGateHidesTheButtonOnceItsLevelIsComplete) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        if (complete) Complete("Level 1", 2);
        LoadMap(1, [](Engine::Scene& scene, Engine::GameObject& canvas) {
            Engine::GameObject& object = Engine::GameObject::Create("Hint", scene, &canvas);
            object.AddComponent<Engine::Button>();
            auto& gate = object.AddComponent<Velora::LevelCheck>();
            gate.SetActiveAfterLevel("Level 1");
            gate.SetInvert(true);
            gate.SetHide(true);
        });
        Engine::GameObject* hint = nullptr;
        // The search has to reach inactive objects, since in the second pass the hint is switched
        // off. The callback returns false as soon as the hint is found, which ends the walk.
        Engine::ForEachGameObject(
            [&hint](Engine::GameObject& object) {
                if (object.Name() == "Hint") hint = &object;
                return hint == nullptr;
            },
            true);
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->ActiveSelf(), !complete);
        EXPECT_EQ(hint->GetComponent<Engine::Button>()->Interactable(), !complete);
    }
}

TEST_F(MapChoiceTest, GateWithoutAButtonLogsAndCountsAsNotPlayable) {
    LoadMap(1, [](Engine::Scene& scene, Engine::GameObject& canvas) {
        Engine::GameObject::Create("Bare", scene, &canvas).AddComponent<Velora::LevelCheck>();
    });
    auto* gate = Engine::FindGameObject("Canvas/Bare")->GetComponent<Velora::LevelCheck>();
    // The capture begins after the map has loaded, so the error it must contain comes from the
    // IsActive call below and not from start-up.
    Engine::LogCapture capture;
    EXPECT_FALSE(gate->IsActive());
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Button is null"));
}

// Level 1 is already complete, which makes level 2 the first open level and the one the button
// should finish.
TEST_F(MapChoiceTest, DebugUnlockCompletesTheFirstOpenLevelWithThreeStarsAndAnnouncesIt) {
    Complete("Level 1", 1);
    Map& map = LoadMap(3);
    // A known balance of 4 makes a payout visible: if the unlock also paid for its three stars,
    // the count would no longer be 4 at the end.
    Profile()->SavePersistentResourceCount("Stars", 4.0f);
    struct Owner : Tessel::ListenerOwner {};
    Owner owner;
    int unlocks = 0;
    Tessel::EventManager::Instance()->AddEventListener<Velora::LevelUnlockEvent>(
        &owner, &unlocks, [&unlocks](const Velora::LevelUnlockEvent& unlockEvent) {
            EXPECT_EQ(unlockEvent.EventSubtype(), Velora::LevelUnlockEventType::Unlocked);
            ++unlocks;
        });
    Engine::DebugGuiRecorder recorder;
    {
        // The switch is off: there is no button to press.
        const Engine::DebugGui::Scope scope(recorder);
        // The press is queued before the map draws. With the switch off no button takes it, so it
        // stays pending and is used in the second pass, which queues none of its own.
        recorder.ClickButton("Unlock next level");
        map.OnDebugGui();
        EXPECT_TRUE(recorder.CallsOf(Engine::DebugGuiCall::Kind::ButtonAt).empty());
    }
    EXPECT_EQ(unlocks, 0);
    // The switch is global and outlives the test body; the fixture's TearDown turns it off again.
    Tessel::Cheats::SetEnabled(true);
    {
        const Engine::DebugGui::Scope scope(recorder);
        map.OnDebugGui();
        // The recorder keeps the calls of both passes, so a single entry also confirms that the
        // first pass drew no button.
        const std::vector<Engine::DebugGuiCall> buttons = recorder.CallsOf(Engine::DebugGuiCall::Kind::ButtonAt);
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons[0].text, "Unlock next level");
        EXPECT_EQ(buttons[0].rect, Map::kUnlockButtonRect);
        EXPECT_TRUE(buttons[0].clicked);
    }
    EXPECT_EQ(unlocks, 1);
    const Velora::LevelResult& second = Profile()->GetLevelResult("Level 2");
    EXPECT_TRUE(second.Complete());
    EXPECT_EQ(second.StarsCount(), 3);
    // The level finished earlier keeps its single star; the unlock writes only to the level it
    // completes.
    EXPECT_EQ(Profile()->GetLevelResult("Level 1").StarsCount(), 1);
    EXPECT_EQ(Profile()->GetPersistentResourceCount("Stars"), 4.0f);  // no money
    // Every gate read its level again.
    EXPECT_TRUE(Button(map, 3).Active());
    // No frame runs after OnDebugGui, so the gates and pictures were refreshed within that call,
    // through the event and not by a later update.
    EXPECT_EQ(Button(map, 2).GetGameObject().GetComponent<Engine::UiImage>()->GetSprite(), starSprites[3].get());
}

TEST_F(MapChoiceTest, LevelButtonTooltipsNameTheLevelOrWhatLocksIt) {
    // The first bonus level depends on level 1, which is completed below. The second depends on
    // "Level 9", which has no result here, so it stays locked and its tooltip must give the
    // reason.
    Map& map = LoadMap(1, [this](Engine::Scene& scene, Engine::GameObject& canvas) {
        LevelButton& open = AddLevelButton(scene, canvas, "Level bonus 1", "Level 1", {0, 200});
        open.SetBonusLevelNum(1);
        LevelButton& locked = AddLevelButton(scene, canvas, "Level bonus 2", "Level 9", {0, 400});
        locked.SetBonusLevelNum(2);
    });
    // The result changes after the map has started, so the event is needed to make the gates read
    // the profile again.
    Complete("Level 1", 3);
    Tessel::EventManager::Instance()->DispatchEvent(Velora::LevelUnlockEvent(Velora::LevelUnlockEventType::Unlocked));
    struct Case {
        std::string object;
        std::string text;
    };
    // Without a language table texts are their keys; the level form adds the level's number.
    const std::vector<Case> cases{
        {"Level 1", "level 1"}, {"Level bonus 1", "bonus_level 1"}, {"Level bonus 2", "UI_bonus_level2_block"}};
    Velora::Tooltip* tooltip = Velora::Tooltip::Instance();
    ASSERT_NE(tooltip, nullptr);
    // Every pass enters and leaves the button, so the tooltip is hidden again before the next case
    // and each text belongs to its own hover.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        auto* button = Engine::FindGameObject("Canvas/" + c.object)->GetComponent<LevelButton>();
        Engine::PointerEventData data;
        button->OnPointerEnter(data);
        EXPECT_TRUE(tooltip->IsShown());
        EXPECT_EQ(tooltip->Text(), c.text);
        button->OnPointerExit(data);
        EXPECT_FALSE(tooltip->IsShown());
    }
    (void)map;
}

}  // namespace
}  // namespace MapTest
