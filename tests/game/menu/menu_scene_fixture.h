// The real "Main" scene played headless with its interface laid out: profiles in a private folder, the language
// tables of the content, injected pointer and keyboard input.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/content/content_database.h"
#include "engine/headless/headless_driver.h"
#include "engine/input/injected_input.h"
#include "engine/input/screen.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/platform/platform_info.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/window.h"
#include "framework/localization/localization_manager.h"
#include "framework/profile/profile_manager.h"
#include "game/level_ui/window.h"
#include "game/profile/velora_player_profile.h"
#include "tests/game/profile/profile_test_support.h"
#include "tests/support/source_path.h"

namespace MenuTest {

inline std::filesystem::path Checkout() {
    return TestSupport::SourcePath(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

// Every test gets its own VELORA_HOME and profile folder. Profiles are made in a run of their own before the menu's
// run starts (as a previous session of the game would have left them); the menu's run then reads them.
class MenuSceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    void SetUp() override {
        if (const char* home = std::getenv("VELORA_HOME")) _savedHome = home;
        ::setenv("VELORA_HOME", (_scratch.Path() / "home").string().c_str(), 1);
        // The installed data of this home: the content's language tables.
        std::filesystem::create_directories(_scratch.Path() / "home" / "installed");
        std::filesystem::create_directory_symlink(Checkout() / "content" / "Localization",
                                                  _scratch.Path() / "home" / "installed" / "Localization");
        Engine::Screen::SetSize(1920, 1080);
        Engine::PlatformInfo::SetRunning(true);
        Engine::Application::SetHeadless(true);
        Engine::Application::ClearQuitRequest();
        Engine::Application::ClearRecordedCalls();
        ResetProfileState();
    }

    void TearDown() override {
        CloseMenu();
        ResetProfileState();
        Velora::VeloraPlayerProfile::SetProfileFolderOverride({});
        if (_savedHome) {
            ::setenv("VELORA_HOME", _savedHome->c_str(), 1);
        } else {
            ::unsetenv("VELORA_HOME");
        }
        Engine::Application::ClearQuitRequest();
        Engine::Application::ClearRecordedCalls();
    }

    void ResetProfileState() {
        Tessel::ProfileManager::ReleaseInstanceLock();
        Tessel::ProfileManager::SetCurrentProfileCorrupted(false);
        Tessel::ProfileManager::SetCorruptedProfileName("");
        Velora::VeloraPlayerProfile::ResetInitialized();
        Velora::VeloraPlayerProfile::SetProfileFolderOverride(ProfileFolder());
    }

    [[nodiscard]] std::filesystem::path ProfileFolder() const { return _scratch.Path() / "profiles"; }

    // Leaves the profiles `names` (in list order) in the profile folder, `active` the active one, the way a
    // finished run leaves them. Each gets `setup` applied before it is saved.
    void LeaveProfiles(const std::vector<std::string>& names, const std::string& active,
                       const std::function<void(Velora::VeloraPlayerProfile&)>& setup = {}) {
        {
            Engine::Runtime run;
            ASSERT_TRUE(Velora::VeloraPlayerProfile::Initialize());
            Tessel::ProfileManager& manager = *Tessel::ProfileManager::Instance();
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (i == 0) {
                    ASSERT_TRUE(manager.RenameActiveProfile(names[i]));
                } else {
                    manager.SetActiveProfile<Velora::VeloraPlayerProfile>(names[i]);
                }
                if (setup) setup(*manager.GetActiveProfile<Velora::VeloraPlayerProfile>());
                manager.SetActiveProfile<Velora::VeloraPlayerProfile>(names[i]);
            }
            manager.SetActiveProfile<Velora::VeloraPlayerProfile>(active);
            run.Shutdown();
        }
        ResetProfileState();
    }

    // Starts the menu's run: content, language tables (read before the menu opens, as the splash scene does),
    // the player's profile, the audio manager, then the "Main" scene and a few frames.
    void OpenMenu(const std::function<void()>& beforeScene = {}) {
        _runtime = std::make_unique<Engine::Runtime>();
        _audio = std::make_unique<Engine::AudioSystem>(*_runtime);
        _content = std::make_unique<Engine::ContentDatabase>(*_runtime);
        _renderBackend = std::make_unique<Engine::NullRenderBackend>();
        _renderSystem = std::make_unique<Engine::RenderSystem>(*_runtime, *_renderBackend);
        _driver = std::make_unique<Engine::HeadlessDriver>(*_runtime, kFrameSeconds);
        ASSERT_TRUE(_content->Load(Checkout() / "content"));
        (void)Tessel::LocalizationManager::Instance();
        for (int i = 0; i < 600 && !Tessel::LocalizationManager::IsInited(); ++i) _driver->RunFrames(1);
        ASSERT_TRUE(Tessel::LocalizationManager::IsInited());
        ASSERT_TRUE(Velora::VeloraPlayerProfile::Initialize());
        if (beforeScene) beforeScene();
        Engine::SceneManager::LoadScene("Main");
        _driver->RunFrames(3);
        ASSERT_EQ(Engine::SceneManager::ActiveSceneName(), "Main");
    }

    void CloseMenu() {
        if (!_runtime) return;
        Engine::InjectedInput::ReleaseAll();
        _runtime->Shutdown();
        _driver.reset();
        _renderSystem.reset();
        _renderBackend.reset();
        _content.reset();
        _audio.reset();
        _runtime.reset();
    }

    void Frames(int count) { _driver->RunFrames(count); }
    void Seconds(float seconds) { _driver->RunSeconds(seconds); }
    // Long enough for every 0.1 s window animation.
    void Animate() { Frames(10); }

    static Tessel::ProfileManager& Manager() { return *Tessel::ProfileManager::Instance(); }
    static Velora::VeloraPlayerProfile& Active() {
        Velora::VeloraPlayerProfile* profile = Manager().GetActiveProfile<Velora::VeloraPlayerProfile>();
        EXPECT_NE(profile, nullptr);
        return *profile;
    }
    static std::vector<std::string> Names() { return Manager().GetProfileNames(); }

    // The first object of that name (inactive ones included); `under` restricts the search to a subtree.
    static Engine::GameObject* Named(const std::string& name, const Engine::GameObject* under = nullptr) {
        Engine::GameObject* found = nullptr;
        Engine::ForEachGameObject(
            [&](Engine::GameObject& object) {
                if (object.Name() != name) return true;
                if (under != nullptr && !IsBelow(object, *under)) return true;
                found = &object;
                return false;
            },
            true);
        EXPECT_NE(found, nullptr) << "no object named " << name;
        return found;
    }
    static bool IsBelow(const Engine::GameObject& object, const Engine::GameObject& root) {
        for (const Engine::GameObject* at = &object; at != nullptr; at = at->Parent()) {
            if (at == &root) return true;
        }
        return false;
    }
    template <class T>
    static T& The() {
        T* found = Engine::FindObjectOfType<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }

    // The centre of an interface element on screen.
    static Engine::Vec2 ScreenCentreOf(const Engine::GameObject& element, Engine::Vec2 fraction = {0.5f, 0.5f}) {
        const auto* rect = element.GetComponent<Engine::RectTransform>();
        EXPECT_NE(rect, nullptr);
        if (rect == nullptr) return {};
        const Engine::Rect r = rect->GetRect();
        return rect->LocalToScreenPoint({r.x + r.width * fraction.x, r.y + r.height * fraction.y});
    }

    // The pointer rests on the element, then presses and releases there (as a player clicks).
    void Click(const Engine::GameObject& element, Engine::Vec2 fraction = {0.5f, 0.5f}) {
        const Engine::Vec2 point = ScreenCentreOf(element, fraction);
        Engine::InjectedInput::MovePointer(point.x, point.y);
        Frames(1);
        Engine::InjectedInput::Click(point.x, point.y);
        Frames(2);
    }
    void ClickNamed(const std::string& name, const Engine::GameObject* under = nullptr) {
        Engine::GameObject* element = Named(name, under);
        ASSERT_NE(element, nullptr);
        Click(*element);
        Animate();
    }
    void TapKey(Engine::KeyCode key) {
        Engine::InjectedInput::TapKey(key);
        Frames(2);
    }

    // With VELORA_SHOT_DIR set (and a display), the menu as it is now is saved there as `name`.png at 1920 × 1080.
    void Shot(const std::string& name) {
        const char* folder = std::getenv("VELORA_SHOT_DIR");
        if (folder == nullptr || *folder == '\0') return;
        Engine::Window window(*_runtime);
        Engine::Window::Options options;
        options.width = 1920;
        options.height = 1080;
        std::string error;
        ASSERT_TRUE(window.Open(options, error)) << error;
        for (int frame = 0; frame < 2; ++frame) {
            (void)window.PumpEvents();
            _runtime->Frame(kFrameSeconds);
        }
        EXPECT_TRUE(window.SaveScreenshot((std::filesystem::path(folder) / (name + ".png")).string(), error)) << error;
        window.Present();
    }

    [[nodiscard]] const std::filesystem::path& Scratch() const { return _scratch.Path(); }

private:
    GameTest::ScratchFolder _scratch;
    std::optional<std::string> _savedHome;
    std::unique_ptr<Engine::Runtime> _runtime;
    std::unique_ptr<Engine::AudioSystem> _audio;
    std::unique_ptr<Engine::ContentDatabase> _content;
    std::unique_ptr<Engine::NullRenderBackend> _renderBackend;
    std::unique_ptr<Engine::RenderSystem> _renderSystem;
    std::unique_ptr<Engine::HeadlessDriver> _driver;
};

}  // namespace MenuTest
