// WinMenu: stars shown per result, the hard-mode background, the developer-record badge and the fireworks.
#include <gtest/gtest.h>

#include "engine/object/find.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"
#include "game/level/velora_level.h"
#include "game/level_ui/developer_record_observer.h"
#include "game/level_ui/fireworks.h"
#include "game/level_ui/win_menu.h"

#include "timer_test_support.h"

namespace TimerTest {
namespace {

class WinMenuTest : public TimerFixture {
protected:
    void SetUp() override {
        TimerFixture::SetUp();
        // The first value, 80, is the developer time the badge is measured against: the cases with
        // 79 and 70 s beat it, those with 85 and 90 s do not.
        config.SetStarTimes(80, 100, 150, 200);
        LoadWinMenu();
    }

    // Builds a fresh level and points the fixture's members at its objects. Pointers from an
    // earlier load are replaced, so a test must not keep its own copies across a second call.
    void LoadWinMenu() {
        LoadLevel("Level 10", [&](Engine::Scene& scene) {
            Engine::GameObject& root = Element("Win", scene, nullptr);
            menu = &root.AddComponent<Velora::WinMenu>();
            panel = &Element("WinPanel", scene, &root);
            // Switched off before its components are added, as a closed window would be; opening
            // the menu is what activates the panel and everything below it.
            panel->SetActive(false);
            panel->AddComponent<Velora::DeveloperRecordObserver>();
            auto& background = panel->AddComponent<Engine::UiImage>();
            background.SetSprite(&normalSprite);
            Velora::WinMenu::Parts parts;
            parts.star1 = &Element("Star1", scene, panel);
            parts.star2 = &Element("Star2", scene, panel);
            parts.star3 = &Element("Star3", scene, panel);
            parts.brokeRecord = &Element("Record", scene, panel);
            // Starts hidden, so a visible badge in a test can come only from the menu's handling
            // of the result.
            parts.brokeRecord->SetActive(false);
            parts.windowImage = &background;
            parts.hardModeWindowSprite = &hardSprite;
            Engine::GameObject& fireworksObject = Element("Fireworks", scene, panel);
            Element("Firework", scene, &fireworksObject);
            fireworks = &fireworksObject.AddComponent<Velora::Fireworks>();
            // Two seconds outlast the few frames the fireworks test runs, so the source can still
            // be playing when it is checked.
            fireworks->FireworksSound() = Sound(2.0);
            menu->SetWindowObject(panel);
            menu->SetParts(parts);
            // The local `parts` hides the member of the same name, hence `this->`. The tests read
            // the objects through this copy.
            this->parts = parts;
        });
    }

    Engine::Sprite normalSprite;
    Engine::Sprite hardSprite;
    Velora::WinMenu* menu = nullptr;
    Engine::GameObject* panel = nullptr;
    Velora::Fireworks* fireworks = nullptr;
    Velora::WinMenu::Parts parts;
};

TEST_F(WinMenuTest, StarsBackgroundAndRecordBadgeFollowTheResultAndTheDifficulty) {
    struct Case {
        int gameMode;
        int stars;
        float levelTime;
        bool star1, star2, star3;
        bool hardBackground;
        bool badge;
    };
    const Case cases[] = {
        {2, 4, 85, true, true, true, true, false},    // hard, four stars, slower than the developer
        {2, 5, 70, true, true, true, true, true},     // hard, under the developer time
        {1, 3, 79, true, true, true, false, true},    // three stars still checks the record
        {1, 3, 90, true, true, true, false, false},   // ... and finds none
        {1, 5, 70, true, true, true, true, true},     // normal above three stars: hard background
        {1, 2, 70, true, true, false, false, false},  // below three stars the record is not checked
        {1, 1, 170, true, false, false, false, false}, {1, 0, 250, false, false, false, false, false},
        {0, 3, 10, true, true, true, false, false},  // easy never shows the badge
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.gameMode << ", " << c.stars << " stars");
        // SetUp has already loaded the level for the first case. Later cases load it again so that
        // stars, background and badge left by the previous result cannot satisfy the checks.
        if (!first) LoadWinMenu();
        first = false;
        // Mode and level time go in before the handler is invoked, because the menu has chosen
        // stars, background and badge by the time Invoke returns.
        Profile().SetGameMode(c.gameMode);
        Tessel::Level::Instance()->SetCurrentLevelTime(c.levelTime);

        // Raising the completion event directly replaces playing the level. No frame runs before
        // the checks, so the menu must have responded within this call.
        Velora::VeloraLevel::LevelCompletedHandler().Invoke(c.stars);
        EXPECT_EQ(parts.star1->ActiveSelf(), c.star1);
        EXPECT_EQ(parts.star2->ActiveSelf(), c.star2);
        EXPECT_EQ(parts.star3->ActiveSelf(), c.star3);
        EXPECT_EQ(parts.windowImage->GetSprite(), c.hardBackground ? &hardSprite : &normalSprite);
        EXPECT_EQ(parts.brokeRecord->ActiveSelf(), c.badge);
        EXPECT_EQ(Velora::Window::CurrentWindow(), menu);
        EXPECT_TRUE(panel->ActiveSelf());
    }
}

TEST_F(WinMenuTest, FireworksPlayInTheLevelShortlyAfterTheWindowOpens) {
    menu->Show(3);
    Engine::GameObject* firework = fireworks->Firework();
    ASSERT_NE(firework, nullptr) << "the fireworks are created with the window";
    EXPECT_EQ(firework->Parent(), &Tessel::Level::Instance()->GetGameObject()) << "moved under the level";
    EXPECT_FALSE(firework->ActiveSelf());
    // A few frames are enough for the delayed start and also for the opening animation, which is
    // why the panel is expected at full scale below.
    driver.RunFrames(3);
    EXPECT_TRUE(firework->ActiveSelf());
    EXPECT_TRUE(fireworks->FireworksAudioSource().IsPlaying());
    EXPECT_EQ(panel->GetTransform().LocalScale().x, 1.0f);

    // Take the handle before the destruction: `fireworks` sits below the menu's object and must
    // not be used once that is gone.
    const Velora::UiSoundHandle sound = fireworks->FireworksAudioSource();
    Engine::Destroy(menu->GetGameObject());
    // One frame lets the destruction take effect before the sound is checked.
    driver.RunFrames(1);
    EXPECT_FALSE(sound.IsPlaying()) << "the sound ends with the fireworks";
}

}  // namespace
}  // namespace TimerTest
