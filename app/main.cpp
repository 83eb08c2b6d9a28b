// The game executable: runs the start scene in a window, the headless demo, the whole run headless, or a level
// played headless by script.
#include <cstdio>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/demo/demo_base.h"
#include "app/demo/demo_scene.h"
#include "app/demo/demo_walker.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/content/content_database.h"
#include "engine/debug/debug_overlay_window.h"
#include "engine/headless/headless_driver.h"
#include "engine/log/log.h"
#include "engine/object/find.h"
#include "engine/platform/application.h"
#include "engine/platform/paths.h"
#include "engine/platform/platform_info.h"
#include "engine/platform/settings.h"
#include "engine/random/random.h"
#include "engine/render/camera.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/window/window.h"
#include "framework/localization/localization_manager.h"
#include "game/play/headless_play.h"
#include "game/play/shell_loop.h"

namespace {

// Turns the command line into one of four runs: the whole game headless, one level headless, a
// scene or the demo headless, or a window. The first two are handed to the Velora functions with
// filled-in options. The other two create a Runtime, attach the systems to it, load the content,
// open a scene and run frames until their limit. The printed summaries search the live objects, so
// they have to come before the runtime is shut down.
void PrintDemoSummary(double seconds) {
    const auto* base = Engine::FindObjectOfType<VeloraDemo::DemoBase>();
    const auto walkers = Engine::FindObjectsOfType<VeloraDemo::DemoWalker>();
    std::printf("Engine demo: %lld frames, %.1f s of game time.\n", static_cast<long long>(Engine::Time::FrameCount()),
                seconds);
    if (base == nullptr) {
        std::printf("The demo scene did not load.\n");
        return;
    }
    // Departures can be ahead of deliveries, because a walker still on its way has left but not
    // yet delivered.
    std::printf("  %zu walkers left the base %d times and delivered %d loads; the base holds %d goods.\n",
                walkers.size(), base->Departures(), base->Deliveries(), base->Stock());
    for (const auto* walker : walkers) {
        const Engine::Vec3 p = walker->GetTransform().Position();
        std::printf("  %-9s %2d trips, now at (%5.2f, %5.2f)\n", walker->GetGameObject().Name().c_str(),
                    walker->Trips(), p.x, p.y);
    }
}

// Loads the authored content (assets, templates, project settings, scenes); problems are logged.
void LoadContent(Engine::ContentDatabase& content, const std::string& folder) {
    // A failed load is only logged; the run goes on with whatever is available.
    if (!content.Load(folder)) Engine::Log::Error("The content folder could not be loaded: " + folder);
    if (content.ErrorCount() > 0) {
        Engine::Log::Warning(std::to_string(content.ErrorCount()) +
                             " problems in the content; run velora-tool validate");
    }
}

// Opens `scene`, or the engine demo when it is empty. The demo scene has no camera of its own: in a
// window a surviving one shows it.
void OpenScene(const std::string& scene, bool withCamera) {
    // An empty name and the demo's own name both fall through to the demo below; any other scene
    // is loaded by name and gets no camera from here.
    if (!scene.empty() && scene != VeloraDemo::kDemoSceneName) {
        Engine::SceneManager::LoadScene(scene);
        return;
    }
    if (withCamera) {
        Engine::GameObject& cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject.SetTag(Engine::Camera::kMainCameraTag);
        cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
        auto& camera = cameraObject.AddComponent<Engine::Camera>();
        camera._orthographicSize = 6.0f;
        camera._backgroundColor = {0.14f, 0.17f, 0.13f, 1.0f};
        // The camera is made before the demo scene is loaded, so it must be marked to survive that
        // load.
        Engine::SceneManager::DontDestroyOnLoad(cameraObject);
    }
    // Must come before LoadScene, which finds the scene by the name registered here.
    VeloraDemo::RegisterDemoScene();
    Engine::SceneManager::LoadScene(VeloraDemo::kDemoSceneName);
}

void PrintSceneSummary(const std::string& scene, double seconds) {
    std::size_t objects = 0;
    // Visits the objects one by one just to count them; returning true keeps the walk going to the
    // end.
    Engine::ForEachGameObject([&](Engine::GameObject&) {
        ++objects;
        return true;
    });
    std::printf("Scene %s: %lld frames, %.1f s of game time, %zu active objects.\n",
                Engine::SceneManager::ActiveSceneName().c_str(), static_cast<long long>(Engine::Time::FrameCount()),
                seconds, objects);
    if (Engine::SceneManager::ActiveSceneName() != scene) std::printf("The scene %s did not load.\n", scene.c_str());
}

// Runs a scene without a window at a fixed step, so the number of frames depends on the requested
// seconds and not on the speed of the machine.
int RunHeadless(double seconds, const std::string& contentFolder, const std::string& scene) {
    // Set before the runtime and its systems are created, so that they already start in headless
    // mode.
    Engine::Application::SetHeadless(true);
    // Declared first and therefore destroyed last: the audio, content and render systems below
    // refer to it and go away before it does.
    Engine::Runtime runtime;
    Engine::AudioSystem audio(runtime);
    Engine::ContentDatabase content(runtime);
    LoadContent(content, contentFolder);
    // Nothing is drawn, but what drawing drives (particles, the interface's layout) still runs.
    Engine::NullRenderBackend renderBackend;
    Engine::RenderSystem renderSystem(runtime, renderBackend);
    // No camera is added, since nothing is drawn.
    OpenScene(scene, false);
    // Each frame advances the game by 1/60 s, so the default 20 seconds take about 1200 frames.
    Engine::HeadlessDriver driver(runtime, 1.0f / 60.0f);
    driver.RunSeconds(seconds);
    // The same test as in OpenScene; the two must agree, or the wrong summary is printed.
    if (scene.empty() || scene == VeloraDemo::kDemoSceneName) {
        PrintDemoSummary(seconds);
    } else {
        PrintSceneSummary(scene, seconds);
    }
    runtime.Shutdown();
    return 0;
}

// Runs a scene in a window at real speed until it is closed or the frame limit is reached. The
// result is the exit status: 1 when the window cannot be opened or the screenshot cannot be
// written, otherwise 0.
int RunWindow(const std::string& screenshot, std::int64_t frames, const std::string& contentFolder,
              const std::string& scene, int width, int height) {
    Engine::Runtime runtime;
    // Unlike the headless run, this one passes an opened audio device to the audio system.
    Engine::AudioSystem audio(runtime, Engine::AudioDevice::Open());
    Engine::ContentDatabase content(runtime);
    LoadContent(content, contentFolder);
    // The language tables are read from the installed data, which in a checkout is the content folder; the
    // manager loads the player's language at once, so every scene opened (a level too) shows its texts.
    Engine::Paths::SetInstalledDataFolder(contentFolder);
    (void)Tessel::LocalizationManager::Instance();
    Engine::Window window(runtime);
    Engine::Window::Options options;
    options.width = width;
    options.height = height;
    std::string error;
    if (!window.Open(options, error)) {
        Engine::Log::Error("The window could not be opened: " + error);
        return 1;
    }
    // The debug windows (cheats, timings, the inspector) draw over the scene in development builds.
    Engine::WindowDebugOverlay debugOverlay(runtime, window);
    // The project's start scene ("Boot") goes on to the splash cards and the main menu by itself.
    OpenScene(scene.empty() ? content.Project().StartScene() : scene, true);
    int status = 0;
    // Events are handled before the frame runs, so input is current; a false result ends the loop.
    while (window.PumpEvents()) {
        // The step is the measured time since the last frame, so the game keeps pace with the
        // clock.
        runtime.Frame(static_cast<float>(window.TakeFrameSeconds()));
        // A limit of 0 or less means no limit. With --frames 100 the loop ends after the frame
        // that brings the count to 100.
        if (frames > 0 && Engine::Time::FrameCount() >= frames) {
            // Taken after the frame has run but before Present, and only inside this branch, so
            // --screenshot has no effect on a windowed run without --frames.
            if (!screenshot.empty() && !window.SaveScreenshot(screenshot, error)) {
                Engine::Log::Error("The screenshot could not be written: " + error);
                status = 1;
            }
            break;
        }
        window.Present();
    }
    // The settings are saved only after the shutdown, and the result of that save does not change
    // the exit status.
    runtime.Shutdown();
    (void)Engine::Settings::Save();
    return status;
}

}  // namespace

// Binds each option to a local variable that already holds its default; parsing overwrites only
// those that were given. The --headless play is tested first, so it wins when --headless-demo is
// passed as well.
int main(int argc, char** argv) {
    CLI::App app{"Velora"};
    bool headless = false;
    double seconds = 20.0;
    std::uint64_t seed = 0;
    app.add_flag("--headless-demo", headless, "Run the demo without a window and print what happened");
    app.add_option("--seconds", seconds, "Game seconds the headless demo runs")->check(CLI::Range(0.0, 3600.0));
    app.add_option("--seed", seed, "Seed of the random generator (0: from the clock)");
    std::string screenshot;
    std::int64_t frames = 0;
    app.add_option("--frames", frames, "Stop the windowed run after this many frames (0: run until closed)");
    app.add_option("--screenshot", screenshot,
                   "With --frames: write the last frame to this PNG file; with --headless: the level at the end");
    std::string scene;
    app.add_option("--scene", scene,
                   "The scene to open (default: the start scene in a window, the engine demo headless)");
    int width = 1280;
    int height = 720;
    app.add_option("--width", width, "Width of the window in pixels")->check(CLI::Range(64, 16384));
    app.add_option("--height", height, "Height of the window in pixels")->check(CLI::Range(64, 16384));
    // The default folder is fixed at build time. CLI11 checks only values that are passed, so
    // ExistingDirectory does not test this default.
    std::string contentFolder = VELORA_CONTENT_DIR;
    app.add_option("--content", contentFolder, "The content folder to load")->check(CLI::ExistingDirectory);
    bool headlessPlay = false;
    app.add_flag("--headless", headlessPlay,
                 "Without a window: the whole run from the start scene to a won first level and back on the map, or "
                 "with --level a level (optionally --script)");
    std::string level;
    app.add_option("--level", level, "With --headless: the level scene to play");
    std::string script;
    app.add_option("--script", script, "With --headless: the play script to run")->check(CLI::ExistingFile);
    std::string profileFolder;
    app.add_option("--profile-folder", profileFolder,
                   "With --headless and no --level: the profile folder of the run (default: a fresh temporary one)");
    double maxSeconds = 1800.0;
    app.add_option("--max-seconds", maxSeconds, "With --headless: game seconds the play may take at most")
        ->check(CLI::Range(1.0, 1.0e6));
    // This macro returns from main by itself on a parse error or after printing the help, so
    // nothing below runs in those cases.
    CLI11_PARSE(app, argc, argv);
    if (headlessPlay) {
        // Without --level the script, screenshot and size options are not used; with it, the
        // profile folder is not.
        if (level.empty()) {
            // The whole run: start-up, splash, menu, map, the first level won, back on the map.
            Velora::ShellLoopOptions loop;
            loop.contentFolder = contentFolder;
            loop.profileFolder = profileFolder;
            // Counting the option separates an explicit --seed 0 from no seed at all; when it is
            // missing, the options keep their own default.
            if (app.count("--seed") > 0) loop.seed = seed;
            // Here --max-seconds limits the level within the run; below, it limits the whole play.
            loop.maxLevelSeconds = maxSeconds;
            return Velora::RunShellLoop(loop, std::cout, std::cerr);
        }
        Velora::HeadlessPlayOptions play;
        play.contentFolder = contentFolder;
        play.levelScene = level;
        play.scriptPath = script;
        if (app.count("--seed") > 0) play.seed = seed;
        play.maxGameSeconds = maxSeconds;
        // With --screenshot the level is drawn once at the end, at --width × --height.
        play.screenshotPath = screenshot;
        play.screenshotWidth = width;
        play.screenshotHeight = height;
        return Velora::RunHeadlessPlay(play, std::cout, std::cerr);
    }
    // Reached only by the windowed run and the --headless-demo run. Here 0 means the same as no
    // seed, so the generator is left as it is.
    if (seed != 0) Engine::Random::InitState(seed);
    Engine::PlatformInfo::SetRunning(true);
    // Each run takes only its own options: --seconds matters just to the headless one, and the
    // frame limit, screenshot and size just to the window.
    return headless ? RunHeadless(seconds, contentFolder, scene)
                    : RunWindow(screenshot, frames, contentFolder, scene, width, height);
}
