// The main menu played as a player plays it: the real "Main" scene and its windows, profiles on disk, injected
// pointer and keyboard input.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/injected_input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/event_manager.h"
#include "framework/core/scene_switcher_event.h"
#include "framework/localization/localization_manager.h"
#include "game/menu/menu.h"
#include "game/shell/preloader.h"

#include "menu_scene_fixture.h"

namespace MenuTest {
namespace {

using Velora::Window;

class MenuScenarioTest : public MenuSceneFixture {
protected:
    static std::string Text(const std::string& key) { return Tessel::LocalizationManager::GetString(key); }

    static Engine::GameObject* WindowObject(const std::string& name) { return Named(name); }
    // Being in front is not enough: the window's panel must be active as well. A window that waits
    // behind another one does not count as shown. The cast is there only to reach WindowObject()
    // through a const reference.
    static bool Shown(const Window& window) {
        return Window::CurrentWindow() == &window && const_cast<Window&>(window).WindowObject().ActiveSelf();
    }
    static Velora::Profiles& ProfileList() { return The<Velora::Profiles>(); }
    static Velora::Options& OptionsWindow() { return The<Velora::Options>(); }
    static Velora::NewPlayerWindow& NewPlayer() { return The<Velora::NewPlayerWindow>(); }

    void OpenProfiles() {
        // The second argument limits the search to one window, which matters because names such as
        // "OK" and "Options" occur in several.
        ClickNamed("Players", Named("Menu Panel"));
        ASSERT_TRUE(Shown(ProfileList()));
    }
    void ClickInProfiles(const std::string& name) { ClickNamed(name, Named("Profiles Window")); }
    // Row names count from 1 while Profiles::Row counts from 0: ClickRow(2) clicks the row that
    // Row(1) returns.
    void ClickRow(int index) { ClickNamed("Player " + std::to_string(index), Named("Profiles Window")); }

    // Gives one entry for each row of the list, used or not. A hidden row reads as false whatever
    // its toggle says, so two players in a list of five rows still give five values.
    static std::vector<bool> RowsOn() {
        std::vector<bool> on;
        Velora::Profiles& list = ProfileList();
        for (std::size_t i = 0; i < list.RowCount(); ++i) {
            const Engine::GameObject* row = list.Row(i);
            on.push_back(row != nullptr && row->ActiveSelf() && Velora::Profiles::RowToggle(*row)->IsOn());
        }
        return on;
    }
};

TEST_F(MenuScenarioTest, TheGreetingNamesThePlayerAndOffersToChangePlayer) {
    // The profiles have to be on disk before the menu opens, because the menu reads the active one
    // as it starts.
    LeaveProfiles({"Anna"}, "Anna");
    OpenMenu();
    const Engine::Text& greeting = *Named("Text", Named("Greeting"))->GetComponent<Engine::Text>();
    ASSERT_NE(Text("menu_hello"), "menu_hello") << "the language table is loaded";
    // The first half is spelled out in English, so this check depends on that language being the
    // current one; the second half follows the table.
    EXPECT_EQ(greeting.GetText(), "Hello, Anna! " + Text("menu_change_player"));

    // The greeting is the way to the profile list.
    ClickNamed("Greeting");
    EXPECT_TRUE(Shown(ProfileList()));
}

TEST_F(MenuScenarioTest, OnFirstStartTheNewPlayerWindowWaitsForThePreloaderAndOffersTheWordPlayer) {
    Engine::GameObject* overlay = nullptr;
    OpenMenu([&] {
        // The start scene's preloader, its overlay shown as the change to the menu begins.
        Engine::GameObject& root = Engine::GameObject::Create("Preloader");
        root.AddComponent<Engine::RectTransform>();
        overlay = &Engine::GameObject::Create("Overlay");
        overlay->SetParent(&root);
        overlay->AddComponent<Engine::RectTransform>();
        Engine::GameObject& bar = Engine::GameObject::Create("Bar");
        bar.SetParent(overlay);
        auto& fill = bar.AddComponent<Engine::UiImage>();
        fill.SetType(Engine::UiImage::Type::Filled);
        // The parts are handed over before the event below, so the preloader has an overlay to
        // raise when the switching starts.
        root.AddComponent<Velora::Preloader>().SetParts(&fill, overlay, nullptr);
        Tessel::EventManager::Instance()->DispatchEvent(
            Tessel::SceneSwitcherEvent(Tessel::SceneSwitcherEventType::SceneSwitchingStarted, 0.0f));
    });
    ASSERT_TRUE(Velora::Preloader::InstalledInstance()->OverlayShown());
    // Far longer than the 0.3 s the window waits by itself, so only the overlay can be holding it
    // back.
    Seconds(2.0f);
    EXPECT_EQ(Window::CurrentWindow(), nullptr) << "nothing opens while the overlay is up";
    EXPECT_TRUE(NewPlayer().WaitingToShow());

    // The end of the switching does not take the overlay away at once: its bar first has to fill.
    Tessel::EventManager::Instance()->DispatchEvent(
        Tessel::SceneSwitcherEvent(Tessel::SceneSwitcherEventType::SceneSwitchingComplete, 1.0f));
    Seconds(0.5f);
    ASSERT_TRUE(Velora::Preloader::InstalledInstance()->OverlayShown()) << "the overlay's bar fills for 0.7 s";
    EXPECT_EQ(Window::CurrentWindow(), nullptr);
    // Steps one frame at a time, so the wait measured below starts at the frame in which the
    // overlay goes. The limit of 120 frames turns an overlay that never goes into a failed check
    // instead of an endless loop.
    for (int frame = 0; frame < 120 && Velora::Preloader::InstalledInstance()->OverlayShown(); ++frame) Frames(1);
    ASSERT_FALSE(Velora::Preloader::InstalledInstance()->OverlayShown());
    // 0.25 s is short of the 0.3 s wait; the second 0.25 s makes 0.5 s and passes it.
    Seconds(0.25f);
    EXPECT_EQ(Window::CurrentWindow(), nullptr) << "the window waits 0.3 s more";
    Seconds(0.25f);
    ASSERT_TRUE(Shown(NewPlayer()));
    ASSERT_NE(Text("player"), "player");
    EXPECT_EQ(NewPlayer().Input()->GetText(), Text("player"));
    EXPECT_FALSE(NewPlayer().CancelButton()->IsInteractable()) << "an unnamed first player cannot cancel";
    EXPECT_TRUE(NewPlayer().OkButton()->IsInteractable());
    Shot("menu_new_player");
}

TEST_F(MenuScenarioTest, TypingANameAndPressingOkNamesTheFirstPlayerAndOpensTheDifficulty) {
    OpenMenu();
    // No preloader is made in this test, so only the window's own 0.3 s wait has to pass.
    Seconds(0.5f);
    ASSERT_TRUE(Shown(NewPlayer()));
    Engine::GameObject* field = Named("Name Field", Named("New Player Window"));
    Click(*field);
    // Typed text goes to the focused field, so without focus the rest of the test would say
    // nothing about the name.
    ASSERT_TRUE(NewPlayer().Input()->IsFocused());
    // The field already holds the offered word; selecting all of it makes the typed name replace
    // it instead of being added to it.
    NewPlayer().Input()->SelectAll();
    Engine::InjectedInput::TypeText("Cleo");
    Frames(2);
    ASSERT_EQ(NewPlayer().Input()->GetText(), "Cleo");
    ClickNamed("OK", Named("New Player Window"));

    EXPECT_EQ(Names(), std::vector<std::string>{"Cleo"}) << "the unnamed profile took the name";
    EXPECT_EQ(Active().PlayerName(), "Cleo");
    EXPECT_EQ(Active().GetPersistentResourceCount("tutorial"), 1.0f);
    EXPECT_EQ(Active().GameMode(), 1);
    // The file has to follow the name: the profile is stored under the new one, and no file of the
    // unnamed profile stays behind to turn up as a second player.
    EXPECT_TRUE(Engine::Files::Exists(ProfileFolder() / "Cleo.profile"));
    EXPECT_FALSE(Engine::Files::Exists(ProfileFolder() / ".profile"));
    ASSERT_NE(NewPlayer().DifficultyWindow(), nullptr);
    // Pressing OK hands the front straight to the difficulty window, with no frame in which the
    // player could click the menu between them.
    EXPECT_EQ(Window::CurrentWindow(), NewPlayer().DifficultyWindow());
    EXPECT_FALSE(NewPlayer().WindowObject().ActiveSelf());
    EXPECT_EQ(Window::HiddenWindowsCount(), 0u) << "the closed new-player window does not wait to come back";
    const Engine::Text& greeting = *Named("Text", Named("Greeting"))->GetComponent<Engine::Text>();
    EXPECT_EQ(greeting.GetText(), "Hello, Cleo! " + Text("menu_change_player"));
}

TEST_F(MenuScenarioTest, OkStaysDisabledForNamesThatAreTakenOrCannotNameAFile) {
    LeaveProfiles({"Anna", "Женя"}, "Anna");
    OpenMenu();
    OpenProfiles();
    ClickInProfiles("Add");
    ASSERT_TRUE(Shown(NewPlayer()));
    EXPECT_EQ(NewPlayer().Input()->GetText(), "") << "a named player starts with an empty name";
    EXPECT_TRUE(NewPlayer().CancelButton()->IsInteractable());

    struct Case {
        std::string name;
        bool accepted;
    };
    // Taken names are compared without letter case, in Cyrillic as well as Latin. CON and nul are
    // device names on Windows and cannot name a file there in either case. Spaces are not trimmed
    // for the comparison: "Anna " counts as a different name from "Anna", while a name of nothing
    // but blanks is refused.
    const std::vector<Case> cases = {
        {"Bob", true},  {"anna", false}, {"ANNA", false}, {"женя", false}, {"ЖЕНЯ", false}, {"Zoë", true},
        {"a/b", false}, {"a\\b", false}, {"", false},     {"   ", false},  {"\t", false},   {"..", false},
        {"CON", false}, {"nul", false},  {"a:b", false},  {"a?", false},   {"Anna ", true},
    };
    for (const Case& c : cases) {
        NewPlayer().Input()->SetText(c.name);
        // Gives the window a frame to react to the new text before its button is read.
        Frames(1);
        EXPECT_EQ(NewPlayer().OkButton()->IsInteractable(), c.accepted) << '"' << c.name << '"';
    }

    // A refused name is refused also when the window is asked to create the player directly.
    NewPlayer().Input()->SetText("a/b");
    // Goes past the disabled button, so CreatePlayer has to check the name by itself; the list
    // stays as it was and the window stays open.
    NewPlayer().CreatePlayer();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Anna", "Женя"}));
    EXPECT_TRUE(Shown(NewPlayer()));

    NewPlayer().Input()->SetText("Bob");
    ClickNamed("OK", Named("New Player Window"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Anna", "Женя", "Bob"}));
    EXPECT_EQ(Active().PlayerName(), "Bob") << "a new player beside the named ones becomes active";
}

TEST_F(MenuScenarioTest, TheProfileListShowsOneRowPerPlayerAndEnablesAddAndDeleteByCount) {
    struct Case {
        std::vector<std::string> names;
        std::string active;
        std::vector<bool> on;
        bool add;
        bool remove;
    };
    // The three cases are the two limits and the middle: the only player cannot be deleted, two
    // players allow both buttons, and five fill all rows, so no sixth can be added.
    const std::vector<Case> cases = {
        {{"Anna"}, "Anna", {true, false, false, false, false}, true, false},
        {{"Anna", "Bob"}, "Bob", {false, true, false, false, false}, true, true},
        {{"A1", "A2", "A3", "A4", "A5"}, "A3", {false, false, true, false, false}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.size());
        LeaveProfiles(c.names, c.active);
        OpenMenu();
        OpenProfiles();
        Velora::Profiles& list = ProfileList();
        for (std::size_t i = 0; i < list.RowCount(); ++i) {
            const Engine::GameObject& row = *list.Row(i);
            // Rows past the last player are hidden: with two names, rows 0 and 1 are active and
            // rows 2 to 4 are not.
            EXPECT_EQ(row.ActiveSelf(), i < c.names.size()) << "row " << i;
            if (i < c.names.size()) {
                EXPECT_EQ(Velora::Profiles::RowLabel(row)->GetText(), c.names[i]);
            }
        }
        EXPECT_EQ(RowsOn(), c.on);
        EXPECT_EQ(list.AddPlayerButton()->IsInteractable(), c.add);
        EXPECT_EQ(list.DeletePlayerButton()->IsInteractable(), c.remove);
        if (c.names.size() == 2) Shot("menu_profiles");
        // The menu closes before its files and the profile state are cleared, so it is not left
        // running on profiles that are gone. Without this cleanup the next case would start with
        // the players of this one.
        CloseMenu();
        std::filesystem::remove_all(ProfileFolder());
        ResetProfileState();
    }
}

TEST_F(MenuScenarioTest, DeletingAndSwitchingWithNoRowSelectedDoNothing) {
    LeaveProfiles({"Anna", "Bob"}, "Anna");
    OpenMenu();
    OpenProfiles();
    ClickRow(1);  // the active row: switched off, so no row is selected
    ASSERT_EQ(RowsOn(), (std::vector<bool>{false, false, false, false, false}));

    // With no row selected the button has no target. It must not fall back to the active player or
    // to the first row.
    ClickInProfiles("Delete");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Anna", "Bob"}));
    EXPECT_TRUE(Engine::Files::Exists(ProfileFolder() / "Anna.profile"));
    EXPECT_TRUE(Engine::Files::Exists(ProfileFolder() / "Bob.profile"));
    ClickInProfiles("OK");
    EXPECT_EQ(Active().PlayerName(), "Anna");
    EXPECT_TRUE(Shown(ProfileList())) << "the list stays open";
}

TEST_F(MenuScenarioTest, ThePlayerDeletesOneProfileAndSwitchesToAnother) {
    // Cleo gets a volume different from the others, so 0.2 in the running audio later can only
    // have come from her profile.
    LeaveProfiles({"Anna", "Bob", "Cleo"}, "Anna", [](Velora::VeloraPlayerProfile& profile) {
        profile.SetMusicVolume(profile.PlayerName() == "Cleo" ? 0.2f : 0.9f);
    });
    // Creates the audio manager before the menu starts; InstalledInstance() below only returns one
    // that already exists.
    OpenMenu([] { (void)Tessel::AudioManager::Instance(); });
    OpenProfiles();
    ClickRow(2);
    ClickInProfiles("Delete");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Anna", "Cleo"}));
    EXPECT_FALSE(Engine::Files::Exists(ProfileFolder() / "Bob.profile"));
    // With the deleted row gone, the selection returns to Anna, who is still the active player.
    EXPECT_EQ(RowsOn(), (std::vector<bool>{true, false, false, false, false})) << "the rows follow the list";

    // Cleo moved up when Bob was deleted, so the same row number that meant Bob before now means
    // her.
    ClickRow(2);
    ClickInProfiles("OK");
    EXPECT_EQ(Active().PlayerName(), "Cleo");
    EXPECT_FALSE(ProfileList().WindowObject().ActiveSelf());
    EXPECT_EQ(Tessel::AudioManager::InstalledInstance()->ProfileMusicVolume(), 0.2f) << "Cleo's music volume";
    const Engine::Text& greeting = *Named("Text", Named("Greeting"))->GetComponent<Engine::Text>();
    EXPECT_EQ(greeting.GetText(), "Hello, Cleo! " + Text("menu_change_player"));
}

TEST_F(MenuScenarioTest, OptionsOpenedFromTheProfileListCloseBackToIt) {
    LeaveProfiles({"Anna"}, "Anna");
    OpenMenu();
    OpenProfiles();
    ClickInProfiles("Options");
    ASSERT_TRUE(Shown(OptionsWindow()));
    // The list is hidden but not closed: it waits on the stack behind the options.
    EXPECT_FALSE(ProfileList().WindowObject().ActiveSelf());
    Shot("menu_options");
    ClickNamed("OK", Named("Options Window"));
    EXPECT_TRUE(Shown(ProfileList()));
    // Coming back takes the list off the stack; an entry left there would open it a second time
    // after its own close.
    EXPECT_EQ(Window::HiddenWindowsCount(), 0u);
}

TEST_F(MenuScenarioTest, DiscardRestoresTheMusicVolumeInTheProfileAndInTheRunningAudio) {
    LeaveProfiles({"Anna"}, "Anna", [](Velora::VeloraPlayerProfile& profile) { profile.SetMusicVolume(0.3f); });
    OpenMenu([] { (void)Tessel::AudioManager::Instance(); });
    Tessel::AudioManager& audio = *Tessel::AudioManager::InstalledInstance();
    ASSERT_FLOAT_EQ(audio.ProfileMusicVolume(), 0.3f);
    ClickNamed("Options", Named("Menu Panel"));
    ASSERT_TRUE(Shown(OptionsWindow()));
    EXPECT_FLOAT_EQ(OptionsWindow().MusicSlider()->Value(), 0.3f);

    // Clicks near the right end of the slider. The exact value depends on the slider's layout, so
    // it is read back and only required to be well away from the starting 0.3.
    Click(*Named("Music", Named("Options Window")), {0.9f, 0.5f});
    const float moved = OptionsWindow().MusicSlider()->Value();
    ASSERT_GT(moved, 0.7f);
    EXPECT_FLOAT_EQ(Active().MusicVolume(), moved) << "each change is saved at once";
    EXPECT_FLOAT_EQ(audio.ProfileMusicVolume(), moved);

    // The moved volume is already saved and playing, so Discard has to put the old value back in
    // both places; just closing the window would keep the new one.
    ClickNamed("Discard", Named("Options Window"));
    EXPECT_FALSE(OptionsWindow().WindowObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Active().MusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio.ProfileMusicVolume(), 0.3f);
    // What the file holds: the profile is read back at every save point.
    Manager().SetActiveProfile<Velora::VeloraPlayerProfile>("Anna");
    EXPECT_FLOAT_EQ(Active().MusicVolume(), 0.3f);
}

TEST_F(MenuScenarioTest, TurningHintsOnShowsTheConfirmationAndTheListenersHearOneNoticeAtClose) {
    LeaveProfiles({"Anna"}, "Anna",
                  [](Velora::VeloraPlayerProfile& profile) { profile.SavePersistentResourceCount("tutorial", 0); });
    OpenMenu();
    std::vector<bool> heard;
    Engine::GameObject& listener = Engine::GameObject::Create("Tutorial Listener");
    // The handler list is static and outlives this test, while the callback refers to the local
    // list of notices. That is why the listener is removed at the end.
    Velora::Options::TutorialChangeHandler().Add(listener, [&](bool& on) { heard.push_back(on); });

    ClickNamed("Options", Named("Menu Panel"));
    ASSERT_FALSE(OptionsWindow().TutorialToggle()->IsOn());
    ClickNamed("Box", Named("Hints"));
    EXPECT_TRUE(OptionsWindow().TutorialToggle()->IsOn());
    // The choice reaches the profile as soon as the box is clicked, although the listeners hear of
    // it only later.
    EXPECT_EQ(Active().GetPersistentResourceCount("tutorial"), 1.0f);

    // Since the hints were switched on, OK leads to the confirmation here instead of ending the
    // options.
    ClickNamed("OK", Named("Options Window"));
    Window* confirmation = OptionsWindow().TutorConfirmationsWindow();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_TRUE(Shown(*confirmation)) << "the confirmation opens over the options";
    EXPECT_TRUE(heard.empty()) << "nothing is told before the options close";
    Shot("menu_tutorial_confirmation");

    // One click closes both windows. The list of notices then holds exactly one true, so closing
    // two windows must not tell the listeners twice.
    ClickNamed("OK", Named("Tutorial Confirmation Window"));
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_FALSE(OptionsWindow().WindowObject().ActiveSelf());
    EXPECT_FALSE(confirmation->WindowObject().ActiveSelf());
    EXPECT_EQ(Window::CurrentWindow(), nullptr) << "the closed options do not come back";
    Velora::Options::TutorialChangeHandler().Remove(listener);
}

TEST_F(MenuScenarioTest, EscapeQuitsFromTheMenuButDoesNothingWhileAWindowIsOpen) {
    LeaveProfiles({"Anna"}, "Anna");
    OpenMenu();
    OpenProfiles();
    // With a window open, Escape neither quits nor closes that window.
    TapKey(Engine::KeyCode::Escape);
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    EXPECT_TRUE(Shown(ProfileList()));

    // Anna's row is still selected, so OK closes the list and keeps her as the player. The same
    // key then has no window in its way.
    ClickInProfiles("OK");
    ASSERT_EQ(Window::CurrentWindow(), nullptr);
    TapKey(Engine::KeyCode::Escape);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

TEST_F(MenuScenarioTest, AnUnreadableProfileIsReportedByNameAndThePlayerGoesOnUnnamed) {
    LeaveProfiles({"Anna"}, "Anna");
    const std::string garbage = "not a profile";
    // The valid file is overwritten in place, so Anna is still the recorded active player but her
    // data can no longer be read.
    ASSERT_TRUE(Engine::Files::WriteFileAtomic(ProfileFolder() / "Anna.profile",
                                               Engine::Bytes(garbage.begin(), garbage.end())));
    OpenMenu();
    Animate();
    Velora::ProfileErrorWindow& error = The<Velora::ProfileErrorWindow>();
    EXPECT_EQ(Window::CurrentWindow(), &error);
    // The mark of a damaged profile is cleared once the window has reported it, so the same damage
    // is not reported again.
    EXPECT_FALSE(Tessel::ProfileManager::CurrentProfileCorrupted());
    EXPECT_EQ(Active().PlayerName(), "");
    const Engine::Text& text = *Named("Text", Named("Profile Error Window"))->GetComponent<Engine::Text>();
    // The active profile is unnamed by now, so the message must take its name from the profile
    // that failed, not from the current player.
    EXPECT_NE(text.GetText().find("Anna"), std::string::npos) << text.GetText();
    EXPECT_EQ(text.GetText().find("%PLAYER_NAME%"), std::string::npos);
    // The escaped string here is a backslash followed by the letter n, the form in which a line
    // break can stand in the language table.
    EXPECT_EQ(text.GetText().find("\\n"), std::string::npos) << "line breaks are broken, not shown";
    EXPECT_FALSE(NewPlayer().WaitingToShow()) << "the error window, not the new-player window, greets the player";
    Shot("menu_profile_error");
}

TEST_F(MenuScenarioTest, TheMenuAsThePlayerFirstSeesIt) {
    LeaveProfiles({"Anna"}, "Anna");
    OpenMenu();
    // With a named, readable profile neither the new-player window nor the error window has a
    // reason to open.
    EXPECT_EQ(Window::CurrentWindow(), nullptr);
    EXPECT_FALSE(Named("Version")->ActiveSelf()) << "the version shows only with the debug switch";
    EXPECT_FALSE(Named("More Games")->ActiveSelf()) << "no address of the studio's games is authored";
    Shot("menu_main");
}

}  // namespace
}  // namespace MenuTest
