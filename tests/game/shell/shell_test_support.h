// Shell test support: a private home folder per test, and start, splash and menu scenes built in code.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/headless/headless_driver.h"
#include "engine/object/game_object.h"
#include "engine/platform/application.h"
#include "engine/platform/paths.h"
#include "engine/platform/platform_info.h"
#include "engine/render/image.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "framework/core/cheats.h"
#include "framework/profile/profile_manager.h"
#include "game/profile/velora_player_profile.h"
#include "game/shell/preloader.h"
#include "game/shell/screensize_manager.h"
#include "game/shell/splash_manager.h"
#include "tests/game/profile/profile_test_support.h"

namespace ShellTest {

// Every test gets its own VELORA_HOME (so its own profile and installed-data folders) and a clean start-up.
class ShellFixture : public ::testing::Test {
protected:
    // Puts process-wide state back to a known start before creating the runtime, because tests in
    // one executable share these statics. The environment variable comes first, so that paths
    // resolved later point into this test's folder.
    void SetUp() override {
        // Copies the text, since the pointer from getenv may become invalid once the variable is
        // changed.
        if (const char* home = std::getenv("VELORA_HOME")) _savedHome = home;
        ::setenv("VELORA_HOME", Home().string().c_str(), 1);
        Engine::PlatformInfo::SetRunning(true);
        Engine::Application::SetHeadless(true);
        Engine::Application::ClearRecordedCalls();
        Engine::Application::ClearQuitRequest();
        // A lock still held from an earlier test would belong to that test's folder, so it is
        // dropped before this one starts.
        Tessel::ProfileManager::ReleaseInstanceLock();
        Velora::Preloader::ClearProcessEndRequest();
        Velora::SplashManager::SetSplashFolder({});
        Tessel::Cheats::SetEnabled(false);
        _runtime.emplace();
        // The driver works on the runtime, so the runtime must exist first. Frames last 1/60 s, so
        // 60 frames make one second.
        _driver.emplace(*_runtime, 1.0f / 60.0f);
    }
    // Takes things down in reverse: the driver goes before the runtime it uses, and the runtime
    // goes while VELORA_HOME still names the private folder, so a save made at shutdown cannot
    // land in the real one.
    void TearDown() override {
        _driver.reset();
        _runtime.reset();
        // A variable that was not set before is removed again, not left behind as an empty string.
        if (_savedHome) {
            ::setenv("VELORA_HOME", _savedHome->c_str(), 1);
        } else {
            ::unsetenv("VELORA_HOME");
        }
        // Released before the scratch folder, which holds the lock file, is deleted along with the
        // fixture.
        Tessel::ProfileManager::ReleaseInstanceLock();
        Engine::Application::ClearQuitRequest();
        Engine::Application::ClearRecordedCalls();
        // Destroying the runtime can itself leave a request to end the process, so this is cleared
        // after it and not before.
        Velora::Preloader::ClearProcessEndRequest();
        Tessel::Cheats::SetEnabled(false);
    }

    [[nodiscard]] std::filesystem::path Home() const { return _scratch.Path() / "home"; }
    // Depends on VELORA_HOME, so call it only after SetUp has set the variable.
    [[nodiscard]] static std::filesystem::path Installed() { return Engine::Paths::InstalledDataFolder(); }
    // Like Driver(), valid only between SetUp and TearDown, when the optional holds a value.
    Engine::Runtime& Runtime() { return *_runtime; }
    Engine::HeadlessDriver& Driver() { return *_driver; }

    // Writes `text` to `relative` under the installed data folder.
    static void WriteInstalled(const std::filesystem::path& relative, const std::string& text) {
        const std::filesystem::path file = Installed() / relative;
        // Creates missing parent folders, so nested paths such as
        // "Localization/English/locale.csv" work in an empty home.
        std::filesystem::create_directories(file.parent_path());
        // A failed ASSERT leaves just this helper; the calling test continues.
        ASSERT_TRUE(Engine::Files::WriteFileAtomic(file, Engine::Bytes(text.begin(), text.end())));
    }
    // A flat picture of `width` × `height` pixels in the installed "Splash" folder.
    static void WritePicture(const std::string& name, int width, int height) {
        std::filesystem::create_directories(Installed() / "Splash");
        std::string error;
        ASSERT_TRUE(Engine::ImageFile::SavePng(Engine::Image(width, height, {0.2f, 0.4f, 0.6f, 1.0f}),
                                               Installed() / "Splash" / name, error))
            << error;
    }

    // "Boot": a preloader (overlay with a bar) and, unless left out, the screen-size manager.
    static void RegisterBoot(bool withScreenSize = true) {
        // Registering stores the builder, which runs when the scene is loaded, so the flag is
        // captured by value to outlive this call.
        Engine::SceneManager::RegisterScene("Boot", [withScreenSize](Engine::Scene& scene) {
            Engine::GameObject& root = Engine::GameObject::Create("Preloader", scene);
            root.AddComponent<Engine::RectTransform>();
            root.AddComponent<Engine::Canvas>();
            // The overlay is a child object, so it can be hidden without switching off the object
            // that carries the preloader.
            Engine::GameObject& overlay = Engine::GameObject::Create("Overlay", scene, &root);
            overlay.AddComponent<Engine::RectTransform>();
            Engine::GameObject& bar = Engine::GameObject::Create("Bar", scene, &overlay);
            bar.AddComponent<Engine::RectTransform>();
            auto& fill = bar.AddComponent<Engine::UiImage>();
            fill.SetType(Engine::UiImage::Type::Filled);
            root.AddComponent<Velora::Preloader>().SetParts(&fill, &overlay, nullptr);
            if (withScreenSize) {
                Engine::GameObject::Create("Screen Size", scene).AddComponent<Velora::ScreensizeManager>();
            }
        });
    }
    // "Splash": a full-screen 1920 × 1080 element with the manager and its logo.
    static void RegisterSplash() {
        Engine::SceneManager::RegisterScene("Splash", [](Engine::Scene& scene) {
            Engine::GameObject& canvas = Engine::GameObject::Create("Canvas", scene);
            auto& canvasRect = canvas.AddComponent<Engine::RectTransform>();
            canvasRect._sizeDelta = {1920, 1080};
            canvas.AddComponent<Engine::Canvas>();
            // SplashTest finds the logo by the path "Canvas/Splash Manager/Logo", so these names
            // and their nesting must stay in step with it.
            Engine::GameObject& screen = Engine::GameObject::Create("Splash Manager", scene, &canvas);
            auto& screenRect = screen.AddComponent<Engine::RectTransform>();
            // This size is what a stretched picture is expected to take.
            screenRect._sizeDelta = {1920, 1080};
            Engine::GameObject& logo = Engine::GameObject::Create("Logo", scene, &screen);
            logo.AddComponent<Engine::RectTransform>();
            auto& image = logo.AddComponent<Engine::UiImage>();
            screen.AddComponent<Velora::SplashManager>().SetLogo(&image);
        });
    }
    static void RegisterMain() {
        Engine::SceneManager::RegisterScene("Main",
                                            [](Engine::Scene& scene) { Engine::GameObject::Create("Menu", scene); });
    }

private:
    // Declared first and therefore destroyed last, so the folder outlasts the runtime and driver
    // even if TearDown did not reset them.
    GameTest::ScratchFolder _scratch;
    // Empty when the variable was not set before the test.
    std::optional<std::string> _savedHome;
    std::optional<Engine::Runtime> _runtime;
    std::optional<Engine::HeadlessDriver> _driver;
};

}  // namespace ShellTest
