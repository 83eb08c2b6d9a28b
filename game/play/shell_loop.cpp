// ShellLoop: driving the start-up, the menus, the map and a level headless through their own objects.
#include "game/play/shell_loop.h"

#include <functional>
#include <memory>
#include <ostream>
#include <system_error>

#include <stdlib.h>

#include "engine/object/find.h"
#include "engine/platform/paths.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "framework/core/scene_switcher.h"
#include "framework/core/scene_switching_button.h"
#include "framework/level/level.h"
#include "framework/profile/profile_manager.h"
#include "game/level_ui/win_menu.h"
#include "game/level_ui/window.h"
#include "game/map/difficulty.h"
#include "game/map/level_button.h"
#include "game/map/map.h"
#include "game/menu/new_player_window.h"
#include "game/play/autoplayer.h"
#include "game/play/play_session.h"
#include "game/profile/velora_player_profile.h"
#include "game/shell/splash_manager.h"

namespace Velora {

namespace {

// Walks the game from its start scene to a won level and back by calling the handlers of the
// game's own windows, buttons and map. Loop runs its stages in a fixed order, and each one relies
// on the scene or window the previous one left; a failed stage writes its reason to the error
// stream and ends the run. All waiting is done by stepping the session, through Stage, Wait or the
// autoplayer. RunShellLoop sets up the folders, session and scene log around the Loop, then
// confirms the win in the active profile before it returns 0.
constexpr const char* kStartScene = "Boot";
constexpr const char* kMainScene = "Main";
constexpr const char* kMapScene = "Map";

// A temporary folder removed when the object goes (only when it made one).
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        std::string pattern = ((ec ? std::filesystem::path("/tmp") : base) / "velora-loop-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) _path = pattern;
    }
    // A copy would hold the same path, and the first of the two to go would delete the folder
    // under the other.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Borrows the session, the options and the error stream, all of which must outlive it.
class Loop {
public:
    Loop(PlaySession& session, const ShellLoopOptions& options, std::ostream& err)
        : _session(session), _options(options), _err(err) {}

    bool Run() {
        if (!Stage("the main menu", [] { return InScene(kMainScene); })) return false;
        if (!CreatePlayer()) return false;
        if (!ToTheMap()) return false;
        if (!PlayTheLevel()) return false;
        return BackToTheMap();
    }

private:
    static bool InScene(const char* name) {
        // The name alone is not enough: the target can already be the active scene while the
        // switcher is still at work, and a stage that went on then would act in the middle of the
        // switch.
        return Engine::SceneManager::ActiveSceneName() == name && !Tessel::SceneSwitcher::IsSwitching();
    }

    // Steps frames until `done` (at most maxStageSeconds of game time); reports the stage when it does not come.
    bool Stage(const std::string& what, const std::function<bool()>& done, double seconds = 0.0) {
        // A `seconds` of 0 or less selects the default. With the clock at 30 s and maxStageSeconds
        // at 120, the stage gives up at 150 s.
        const double limit = PlaySession::GameSeconds() + (seconds > 0.0 ? seconds : _options.maxStageSeconds);
        // At 1/60 s a frame, 600000 frames are 10000 s, so at normal time scale the default clock
        // limit is reached long before the frame cap.
        std::int64_t frames = 0;
        // The condition is tested before the first step, so a stage that already holds costs no
        // frame.
        while (!done()) {
            // The frame cap holds a run whose time scale stays 0.
            if (PlaySession::GameSeconds() >= limit || ++frames > 600000) {
                _err << "The run did not reach " << what << " (in \"" << Engine::SceneManager::ActiveSceneName()
                     << "\" after " << PlaySession::GameSeconds() << " s)\n";
                return false;
            }
            _session.Step();
        }
        return true;
    }

    // Waits `seconds` of game time.
    void Wait(double seconds) {
        // The wait ends on the first frame at or past `until`; at normal time scale Wait(0.2) is
        // about twelve frames.
        const double until = PlaySession::GameSeconds() + seconds;
        while (PlaySession::GameSeconds() < until) _session.Step();
    }

    // A returning player (a named profile in the folder) meets no new-player window.
    static bool ReturningPlayer() {
        Tessel::ProfileManager* manager = Tessel::ProfileManager::InstalledInstance();
        const auto* profile = manager != nullptr ? manager->GetActiveProfile<VeloraPlayerProfile>() : nullptr;
        // A missing manager, a missing profile and an empty name all count as a new player.
        return profile != nullptr && !profile->PlayerName().empty();
    }

    bool CreatePlayer() {
        if (ReturningPlayer()) return true;
        auto* window = Engine::FindObjectOfType<NewPlayerWindow>();
        if (window == nullptr) {
            _err << "The main menu has no new-player window\n";
            return false;
        }
        // Finding the window object does not mean it is open, so the input waits until it is the
        // current window. The pointer is held across those frames.
        if (!Stage("the new-player window", [window] { return Window::CurrentWindow() == window; })) return false;
        Engine::InputField* input = window->Input();
        if (input == nullptr) {
            _err << "The new-player window has no input field\n";
            return false;
        }
        input->SetText(_options.playerName);
        // The change handler is called explicitly after the text is set, so the window has handled
        // the name before CreatePlayer runs.
        window->OnInputChange();
        window->CreatePlayer();
        if (!Stage("the difficulty window",
                   [] { return dynamic_cast<Difficulty*>(Window::CurrentWindow()) != nullptr; })) {
            return false;
        }
        // The cast cannot give null here: Stage has just seen this window as the current one and
        // no frame has run since. The pointer is then used after a wait, so the window must stay
        // alive through it.
        auto* difficulty = dynamic_cast<Difficulty*>(Window::CurrentWindow());
        Wait(0.2);
        difficulty->Apply();
        Wait(0.2);
        return true;
    }

    bool ToTheMap() {
        Engine::Button* play = nullptr;
        for (Tessel::SceneSwitchingButton* button : Engine::FindObjectsOfType<Tessel::SceneSwitchingButton>()) {
            Engine::Button* widget = button->GetGameObject().GetComponent<Engine::Button>();
            // A switching button counts only if it leads to the map, has a Button component and is
            // active in the hierarchy; the first such button is taken, and a hidden one is passed
            // over.
            if (button->nextScene.SceneName() == kMapScene && widget != nullptr &&
                button->GetGameObject().ActiveInHierarchy()) {
                play = widget;
                break;
            }
        }
        if (play == nullptr) {
            _err << "The main menu shows no button that leads to the map\n";
            return false;
        }
        play->Click();
        return Stage("the map", [] { return InScene(kMapScene); });
    }

    bool PlayTheLevel() {
        auto* map = Engine::FindObjectOfType<Map>();
        if (map == nullptr) {
            _err << "The map scene has no Map\n";
            return false;
        }
        LevelButton* target = nullptr;
        for (LevelButton* button : Engine::FindObjectsOfType<LevelButton>()) {
            // The search does not stop at a match, so if several buttons led to the same level the
            // last one found would be used.
            if (button->LevelScene() == _options.level) target = button;
        }
        if (target == nullptr) {
            _err << "The map has no button for \"" << _options.level << "\"\n";
            return false;
        }
        // Past the double-click time of the map's own first selection, so that this is a single click.
        Wait(2.0 * Map::kDoubleClickSeconds);
        map->OnLevelSelected(*target);
        // PlayLevel takes no level argument, so the map's own selection is confirmed before it is
        // called.
        if (map->SelectedLevel() != _options.level) {
            _err << "The map did not select \"" << _options.level << "\" (selected: \"" << map->SelectedLevel()
                 << "\")\n";
            return false;
        }
        map->PlayLevel();
        const std::string level = _options.level;
        // The scene's name is not sufficient for the autoplayer, which needs an installed level,
        // so both are awaited.
        return Stage("the level", [level] { return InScene(level.c_str()) && Tessel::Level::InstalledInstance(); });
    }

    bool BackToTheMap() {
        Autoplayer autoplayer(_session, _options.seed);
        // Winning is bounded by maxLevelSeconds, not by the stage limit that applies to the
        // windows and scenes around it.
        const AutoplayResult result = autoplayer.Run(_options.maxLevelSeconds);
        if (!result.won) {
            _err << "The autoplayer did not win \"" << _options.level << "\"" << (result.timedOut ? " in time" : "")
                 << "\n";
            return false;
        }
        // Taken from the autoplayer's end state, because the level itself is left behind once the
        // map loads.
        _levelTime = result.endState.levelTime;
        if (!Stage("the win window", [] { return dynamic_cast<WinMenu*>(Window::CurrentWindow()) != nullptr; })) {
            return false;
        }
        auto* win = dynamic_cast<WinMenu*>(Window::CurrentWindow());
        Wait(0.5);
        win->GoToTheMap();
        return Stage("the map again", [] { return InScene(kMapScene); });
    }

public:
    // Stays 0 until the autoplayer has won; RunShellLoop reads it only after Run has returned
    // true.
    double _levelTime = 0.0;

private:
    PlaySession& _session;
    const ShellLoopOptions& _options;
    std::ostream& _err;
};

}  // namespace

int RunShellLoop(const ShellLoopOptions& options, std::ostream& out, std::ostream& err) {
    // Declared outside the session's block so that the session is torn down, and its lock
    // released, before the folder is removed.
    std::unique_ptr<TemporaryFolder> temporary;
    std::filesystem::path profileFolder = options.profileFolder;
    if (profileFolder.empty()) {
        temporary = std::make_unique<TemporaryFolder>();
        profileFolder = temporary->Path() / "profiles";
    }
    // Starts as failure, so the error paths only have to report; the one success path sets it to
    // 0.
    int status = 1;
    {
        // closeBriefing keeps its default of true, which lets the session's Step dismiss a
        // briefing that would hold up the level.
        PlaySession::Options sessionOptions;
        sessionOptions.contentFolder = options.contentFolder;
        sessionOptions.levelScene = options.level;
        sessionOptions.startScene = kStartScene;
        sessionOptions.profileFolder = profileFolder;
        sessionOptions.seed = options.seed;
        sessionOptions.withRenderSystem = true;
        // The installed data of a checkout is its content folder: the language tables and the splash cards.
        Engine::Paths::SetInstalledDataFolder(options.contentFolder);
        SplashManager::SetSplashFolder(options.contentFolder / "Splash");
        PlaySession session(sessionOptions);
        // Subscribed before Load so that the start scene is printed too. The callback holds `out`
        // by reference and must be removed before that stream can go.
        const int subscription = Engine::SceneManager::SubscribeActiveSceneChanged(
            [&out](const std::string&, Engine::Scene& active) { out << "Scene: " << active.Name() << "\n"; });
        if (!session.Load()) {
            err << session.Error() << "\n";
        } else {
            Loop loop(session, options, err);
            if (loop.Run()) {
                const LevelResult* result = nullptr;
                Tessel::ProfileManager* manager = Tessel::ProfileManager::InstalledInstance();
                auto* profile = manager != nullptr ? manager->GetActiveProfile<VeloraPlayerProfile>() : nullptr;
                if (profile != nullptr) result = &profile->GetLevelResult(options.level);
                // A won level is not taken as proof of a saved result: if the profile does not
                // show it as complete, the run still returns 1. The result points into the
                // profile, so it is read while the session is alive.
                if (result != nullptr && result->Complete()) {
                    out << "Result: \"" << options.level << "\" won in " << loop._levelTime << " s by \""
                        << profile->PlayerName() << "\" with " << result->StarsCount() << " stars; back on the map\n";
                    status = 0;
                } else {
                    err << "The level's result is not in the active profile\n";
                }
            }
        }
        // Reached after failure as well as success, and before the session's destructor, so scene
        // changes during teardown are not printed.
        Engine::SceneManager::UnsubscribeActiveSceneChanged(subscription);
        SplashManager::SetSplashFolder({});
    }
    return status;
}

}  // namespace Velora
