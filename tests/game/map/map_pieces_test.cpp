// The map's other pieces on the small map built in code: the star gate, the bonus level's key, the scroll arrows,
// the one-time hint window, the difficulty window (also over a running level) and its opening button.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/find.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "framework/core/event_manager.h"
#include "framework/economy/resource.h"
#include "game/level/velora_level_fixture.h"
#include "game/level_ui/level_timer.h"
#include "game/meta/level_unlock_event.h"
#include "tests/game/map/map_test_support.h"

namespace MapTest {
namespace {

// Checks the map's smaller widgets by building each one in LoadMap's scene callback and reading
// its components back by object name. Progress goes into the profile first, and the map is loaded
// on top of it; where a test changes progress afterwards, it dispatches the unlock event so that
// the widgets read the profile again. The difficulty tests share a window with three toggles and
// compare what it shows with the game mode in the profile. The last test uses the level fixture
// instead of the map, so that Apply meets a running timer.
class MapPiecesTest : public MapFixture {
protected:
    // Returns the first object with this name, or null if there is none, and callers dereference
    // the result directly. Names must therefore be unique within a test's scene. Inactive objects
    // have to be found too, because tests look up the hidden Hint Window and Shade.
    static Engine::GameObject* Named(const std::string& name) {
        Engine::GameObject* found = nullptr;
        Engine::ForEachGameObject(
            [&](Engine::GameObject& object) {
                if (object.Name() == name) found = &object;
                return found == nullptr;
            },
            true);
        return found;
    }

    // Announces an unlock without changing the profile, so a test must store its new progress
    // before calling this.
    static void Unlocked() {
        Tessel::EventManager::Instance()->DispatchEvent(
            Velora::LevelUnlockEvent(Velora::LevelUnlockEventType::Unlocked));
    }
};

TEST_F(MapPiecesTest, StarGateOpensAtItsThresholdAndRereadsOnUnlock) {
    // 5 + 5 + 4 gives 14 stars, one below the gate's threshold of 15.
    Complete("Level 1", 5);
    Complete("Level 2", 5);
    Complete("Level 3", 4);
    LoadMap(1, [](Engine::Scene& scene, Engine::GameObject& canvas) {
        Engine::GameObject& object = Engine::GameObject::Create("Bonus Drawer", scene, &canvas);
        object.AddComponent<Engine::Button>();
        object.AddComponent<Velora::StarsCheck>().SetStarsToActivate(15);
        object.AddComponent<Velora::BonusMapButton>();
    });
    auto* gate = Named("Bonus Drawer")->GetComponent<Velora::StarsCheck>();
    EXPECT_FALSE(gate->IsActive());                         // 14 stars
    // The extra star makes exactly 15, so the gate has to open at its threshold and not only above
    // it.
    Profile()->GetLevelResult("Level 4").SetStarsCount(1);  // counted complete or not
    EXPECT_FALSE(gate->IsActive());                         // read again only on the announcement
    Unlocked();
    EXPECT_TRUE(gate->IsActive());
}

TEST_F(MapPiecesTest, LockedBonusDrawerExplainsItselfOnlyWhileLocked) {
    LoadMap(1, [](Engine::Scene& scene, Engine::GameObject& canvas) {
        Engine::GameObject& object = Engine::GameObject::Create("Bonus Drawer", scene, &canvas);
        object.AddComponent<Engine::RectTransform>();
        object.AddComponent<Engine::Button>();
        // With a threshold of 1 and no level completed yet, the drawer starts locked; the single
        // star stored later is enough to open it.
        object.AddComponent<Velora::StarsCheck>().SetStarsToActivate(1);
        object.AddComponent<Velora::BonusMapButton>();
    });
    auto* drawer = Named("Bonus Drawer")->GetComponent<Velora::BonusMapButton>();
    Velora::Tooltip* tooltip = Velora::Tooltip::Instance();
    Engine::PointerEventData data;
    drawer->OnPointerEnter(data);
    EXPECT_EQ(tooltip->Text(), "UI_bonus_levels");
    drawer->OnPointerExit(data);
    // No frame runs between the exit and this check, so leaving the drawer must hide the text at
    // once rather than wait for a timer.
    EXPECT_FALSE(tooltip->IsShown());
    Complete("Level 1", 1);
    Unlocked();
    drawer->OnPointerEnter(data);
    // The same hover that explained the lock now has to stay silent, since the gate has opened.
    EXPECT_FALSE(tooltip->IsShown());
}

TEST_F(MapPiecesTest, BonusLevelStaysEnabledOnlyWithItsKeyItem) {
    struct Case {
        const char* name;
        float keys;
        bool gateOpen;
        bool enabled;
    };
    // A count of 0.9 is not a whole key and does not enable the level. In the last case the key is
    // there but the button was already not interactable, and the key must not switch it on.
    const std::vector<Case> cases{{"none", 0.0f, true, false},
                                  {"part of one", 0.9f, true, false},
                                  {"one", 1.0f, true, true},
                                  {"one, gate shut", 1.0f, false, false}};
    Tessel::Resource key;
    // The name has to match the one under which the count is saved in the profile below, because
    // that is how the two are linked.
    key.SetName("BogMap");
    key.SetPersistent(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile()->SavePersistentResourceCount("BogMap", c.keys);
        Complete("Level bonus 1", 3);
        // The map is loaded afresh for each case, after the key count and the level result are in
        // the profile.
        LoadMap(1, [&](Engine::Scene& scene, Engine::GameObject& canvas) {
            Engine::GameObject& object = Engine::GameObject::Create("Bonus 1", scene, &canvas);
            object.AddComponent<Engine::UiImage>();
            object.AddComponent<Engine::Button>().SetInteractable(c.gateOpen);
            auto& bonus = object.AddComponent<Velora::BonusLevelButton>();
            bonus.SetLevelScene("Level bonus 1");
            bonus.SetMetaResource(&key);
            for (int stars = 0; stars < Velora::BonusLevelButton::kStarSprites; ++stars) {
                bonus.SetStarsSprite(stars, starSprites[static_cast<std::size_t>(stars)].get());
            }
        });
        Engine::GameObject* object = Named("Bonus 1");
        EXPECT_EQ(object->GetComponent<Engine::Button>()->Interactable(), c.enabled);
        // The level was completed with 3 stars, so sprite 3 is expected in every case, including
        // those where the button is disabled.
        EXPECT_EQ(object->GetComponent<Engine::UiImage>()->GetSprite(), starSprites[3].get());
    }
}

TEST_F(MapPiecesTest, ScrollArrowMovesTheMapWhileHeld) {
    LoadMap(1, [](Engine::Scene& scene, Engine::GameObject& canvas) {
        Engine::GameObject& view = Engine::GameObject::Create("View", scene, &canvas);
        view.AddComponent<Engine::RectTransform>().SetSizeDelta({1000, 500});
        Engine::GameObject& content = Engine::GameObject::Create("Content", scene, &view);
        auto& contentRect = content.AddComponent<Engine::RectTransform>();
        // The content is 3000 wide in a view of 1000, which leaves 2000 units to scroll; without
        // that excess the normalized position would have nothing to measure.
        contentRect.SetSizeDelta({3000, 500});
        auto& scroll = view.AddComponent<Engine::ScrollRect>();
        scroll.SetContent(&contentRect);
        scroll.SetMovementType(Engine::ScrollRect::MovementType::Clamped);
        scroll.SetScrollSensitivity(2.0f);
        auto& arrow = Engine::GameObject::Create("Arrow", scene, &canvas).AddComponent<Velora::MapScrollerButton>();
        arrow.SetScrollRect(&scroll);
        arrow.SetScrollDirection({0.4f, 0.0f});
    });
    auto* scroll = Named("View")->GetComponent<Engine::ScrollRect>();
    auto* arrow = Named("Arrow")->GetComponent<Velora::MapScrollerButton>();
    scroll->SetHorizontalNormalizedPosition(0.0f);
    // Frames pass before any press to show that the arrow does not move the map on its own.
    driver.RunFrames(2);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.0f, 1e-4f);
    Engine::PointerEventData data;
    arrow->OnPointerDown(data);
    // That makes 0.02 a frame, so three frames reach 0.06.
    driver.RunFrames(3);  // 0.4 / 2 / 10 a frame
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.06f, 1e-3f);
    arrow->OnPointerUp(data);
    driver.RunFrames(3);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.06f, 1e-3f);
    // Released while disabled: the arrow does not keep scrolling when it comes back.
    arrow->OnPointerDown(data);
    // No pointer-up is sent here, so disabling the arrow must itself end the press. Otherwise the
    // three frames below would carry the position on to about 0.12.
    arrow->SetEnabled(false);
    arrow->SetEnabled(true);
    driver.RunFrames(3);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.06f, 1e-3f);
}

TEST_F(MapPiecesTest, MapHintAppearsOnceAfterItsLevelAndNeverAgain) {
    const auto withHint = [](Engine::Scene& scene, Engine::GameObject& canvas) {
        Engine::GameObject& window = Engine::GameObject::Create("Hint Window", scene, &canvas);
        // The window starts hidden, while the component that opens it sits on a separate, active
        // object.
        window.SetActive(false);
        Engine::GameObject::Create("Hint", scene).AddComponent<Velora::MapTutorial>().SetTutorialWindow(&window);
    };
    LoadMap(1, withHint);
    EXPECT_FALSE(Named("Hint Window")->ActiveSelf());
    // Zero stars are stored on purpose: completing the level is enough to bring up the hint.
    Complete(Velora::MapTutorial::kTriggerLevel, 0);
    Unlocked();
    EXPECT_TRUE(Named("Hint Window")->ActiveSelf());
    // The mark is in the profile as soon as the window appears, before Close is called.
    EXPECT_EQ(Profile()->GetPersistentResourceCount(Velora::MapTutorial::kShownKey), 1.0f);
    Named("Hint")->GetComponent<Velora::MapTutorial>()->Close();
    EXPECT_FALSE(Named("Hint Window")->ActiveSelf());
    // The trigger level is still complete, so a second announcement would bring the hint back if
    // the stored mark were not respected.
    Unlocked();
    EXPECT_FALSE(Named("Hint Window")->ActiveSelf());
    // The map loaded again (after the save point of the first) shows it no more.
    LoadMap(1, withHint);
    EXPECT_FALSE(Named("Hint Window")->ActiveSelf());
}

// The difficulty window with its three toggles in a group and a description label.
class DifficultyTest : public MapPiecesTest {
protected:
    // Builds the window on an active root with the hidden Shade beneath it, so the component can
    // be reached while the window is closed. The returned reference belongs to the map just
    // loaded, so a test that loads again must take the new one.
    Velora::Difficulty& LoadWindow() {
        LoadMap(1, [](Engine::Scene& scene, Engine::GameObject& canvas) {
            Engine::GameObject& root = Engine::GameObject::Create("Difficulty", scene, &canvas);
            Engine::GameObject& shade = Engine::GameObject::Create("Shade", scene, &root);
            shade.SetActive(false);
            auto& group = shade.AddComponent<Engine::ToggleGroup>();
            std::vector<Engine::Toggle*> toggles;
            for (const char* name : {"Easy", "Normal", "Hard"}) {
                auto& toggle = Engine::GameObject::Create(name, scene, &shade).AddComponent<Engine::Toggle>();
                // Each toggle gets its state before it joins the group, and without notification,
                // so the group takes them over with Normal alone switched on.
                toggle.SetIsOnWithoutNotify(std::string(name) == "Normal");
                toggle.SetGroup(&group);
                toggles.push_back(&toggle);
            }
            auto& text = Engine::GameObject::Create("Description", scene, &shade).AddComponent<Engine::Text>();
            auto& window = root.AddComponent<Velora::Difficulty>();
            window.SetWindowObject(&shade);
            // The order is Easy, Normal, Hard, matching game modes 0, 1 and 2; the description
            // keys follow the same order.
            window.SetToggles(toggles[0], toggles[1], toggles[2]);
            window.SetDescriptionText(&text);
            window.SetDescriptionKeys("easy_key", "normal_key", "hard_key");
            Engine::GameObject& opener = Engine::GameObject::Create("Change Difficulty", scene, &canvas);
            opener.AddComponent<Engine::Button>();
            // The opener is given the root that carries the Difficulty component, not the Shade
            // that becomes visible.
            opener.AddComponent<Velora::OpenWindowChangeDifficult>().SetWindow(&root);
        });
        return *Named("Difficulty")->GetComponent<Velora::Difficulty>();
    }

    static Engine::Toggle& ToggleOf(const char* name) { return *Named(name)->GetComponent<Engine::Toggle>(); }
    static std::string Description() { return Named("Description")->GetComponent<Engine::Text>()->GetText(); }
};

TEST_F(DifficultyTest, ShowSetsTheTogglesFromTheProfileAndDescribesTheChoice) {
    struct Case {
        int mode;
        const char* on;
        const char* description;
    };
    for (const Case& c : {Case{0, "Easy", "easy_key"}, Case{1, "Normal", "normal_key"}, Case{2, "Hard", "hard_key"}}) {
        SCOPED_TRACE(c.mode);
        // The mode is stored before the window is loaded and shown. Normal is preset in
        // LoadWindow, so modes 0 and 2 prove that Show moves the selection.
        Profile()->SetGameMode(c.mode);
        Velora::Difficulty& window = LoadWindow();
        window.Show();
        for (const char* name : {"Easy", "Normal", "Hard"}) {
            EXPECT_EQ(ToggleOf(name).IsOn(), std::string(name) == c.on) << name;
        }
        EXPECT_EQ(Description(), c.description);
    }
}

TEST_F(DifficultyTest, DescriptionFollowsTheTogglesAndIsEmptyWithNoneOn) {
    Velora::Difficulty& window = LoadWindow();
    window.Show();
    // SetIsOn notifies, so the description must change without a call to UpdateDescription.
    ToggleOf("Hard").SetIsOn(true);
    EXPECT_EQ(Description(), "hard_key");
    // Outside a group every toggle may be off.
    for (const char* name : {"Easy", "Normal", "Hard"}) {
        ToggleOf(name).SetGroup(nullptr);
        ToggleOf(name).SetIsOnWithoutNotify(false);
    }
    // The toggles were switched off without notification, so the description has to be refreshed
    // by hand here.
    window.UpdateDescription();
    EXPECT_EQ(Description(), "");
}

TEST_F(DifficultyTest, ApplyStoresTheFirstToggleOnAndClosesTheWindow) {
    Velora::Difficulty& window = LoadWindow();
    window.Show();
    driver.RunFrames(4);
    ToggleOf("Easy").SetIsOn(true);
    window.Apply();
    // The profile is checked right after Apply, but the closing of the window only after a few
    // more frames.
    EXPECT_EQ(Profile()->GameMode(), 0);
    driver.RunFrames(4);
    EXPECT_FALSE(Named("Shade")->ActiveSelf());

    // None on: the difficulty stays.
    Profile()->SetGameMode(2);
    window.Show();
    for (const char* name : {"Easy", "Normal", "Hard"}) {
        ToggleOf(name).SetGroup(nullptr);
        ToggleOf(name).SetIsOnWithoutNotify(false);
    }
    window.Apply();
    EXPECT_EQ(Profile()->GameMode(), 2);
}

TEST_F(DifficultyTest, ChangeButtonOpensTheWindowExceptOnEasy) {
    // Every mode loads a new map, so Shade starts hidden each time and a window opened for one
    // mode cannot affect the next.
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        Profile()->SetGameMode(mode);
        LoadWindow();
        Named("Change Difficulty")->GetComponent<Engine::Button>()->Click();
        EXPECT_EQ(Named("Shade")->ActiveSelf(), mode > 0);
        if (mode > 0) {
            // Opening through the button must also select the toggle for the stored mode, just as
            // a direct Show does.
            EXPECT_TRUE(ToggleOf(mode == 1 ? "Normal" : "Hard").IsOn());
        }
    }
}

// Apply during a level (the pause menu's copy of the window): the running level's timer takes the new rules.
class DifficultyInLevelTest : public VeloraLevelTest::VeloraLevelFixture {};

TEST_F(DifficultyInLevelTest, ApplyRestartsTheRunningLevelsTimer) {
    config.SetStarTimes(40, 60, 90, 130);
    // Starting on Normal keeps the timer visible at first, so its later disappearance can be put
    // down to Apply.
    Profile().SetGameMode(1);
    Velora::LevelTimer* timer = nullptr;
    Velora::Difficulty* window = nullptr;
    LoadLevel("Level 3", [&](Engine::Scene& scene) {
        Engine::GameObject& bar = Engine::GameObject::Create("Timer", scene);
        timer = &bar.AddComponent<Velora::LevelTimer>();
        Engine::GameObject& root = Engine::GameObject::Create("Difficulty", scene);
        Engine::GameObject& shade = Engine::GameObject::Create("Shade", scene, &root);
        auto& easy = Engine::GameObject::Create("Easy", scene, &shade).AddComponent<Engine::Toggle>();
        auto& normal = Engine::GameObject::Create("Normal", scene, &shade).AddComponent<Engine::Toggle>();
        auto& hard = Engine::GameObject::Create("Hard", scene, &shade).AddComponent<Engine::Toggle>();
        window = &root.AddComponent<Velora::Difficulty>();
        window->SetWindowObject(&shade);
        // No description label or keys are set, so Show and Apply have to work without them.
        window->SetToggles(&easy, &normal, &hard);
    });
    ASSERT_NE(timer, nullptr);
    (void)Velora::LevelTimer::Instance();
    EXPECT_TRUE(timer->GetGameObject().ActiveSelf());
    window->Show();
    // These toggles have no group, so switching Easy on does not switch Normal off; the next line
    // does that explicitly.
    window->Toggle(Velora::Difficulty::kEasy)->SetIsOn(true);
    window->Toggle(Velora::Difficulty::kNormal)->SetIsOn(false);
    window->Apply();
    EXPECT_EQ(Profile().GameMode(), 0);
    // On easy the timer hides itself: it heard the change.
    EXPECT_FALSE(timer->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace MapTest
