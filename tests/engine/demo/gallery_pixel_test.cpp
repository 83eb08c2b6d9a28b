// The engine gallery drawn with OpenGL under SDL's offscreen driver, compared with a checked-in picture.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/content/content_database.h"
#include "engine/render/image.h"
#include "engine/render/render_test_support.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_library.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/window/window.h"

namespace EngineTest {
namespace {

// Found from the path of this source file, so the working directory doesn't matter.
std::filesystem::path DemoTestFolder() { return SourcePath(__FILE__).parent_path(); }
// Three steps up from tests/engine/demo: tests/engine, tests, then the root that holds "content".
std::filesystem::path ContentFolder() { return DemoTestFolder().parent_path().parent_path().parent_path() / "content"; }

TEST(GalleryPixelTest, TheGalleryLooksAsReviewed) {
    Engine::Runtime runtime;
    Engine::AudioSystem audio(runtime);
    // Held by pointer so that it can be replaced after a failed attempt and destroyed at a chosen
    // point below.
    auto window = std::make_unique<Engine::Window>(runtime);
    Engine::Window::Options options;
    options.width = 1280;
    options.height = 720;
    options.hidden = true;
    options.vsync = false;
    options.videoDriver = "offscreen";
    std::string error;
    if (!window->Open(options, error)) {
        // The second attempt starts with a new window object, and an empty driver name drops the
        // request for the offscreen driver.
        window = std::make_unique<Engine::Window>(runtime);
        options.videoDriver.clear();
        std::string fallbackError;
        if (!window->Open(options, fallbackError)) {
            // A machine without OpenGL skips the test instead of failing it; both errors are given
            // because either may explain why.
            GTEST_SKIP() << "No OpenGL context for pixel tests (offscreen: " << error << "; default: " << fallbackError
                         << ")";
        }
    }
    {
        // The inner block ends the database's life before the window is destroyed.
        Engine::ContentDatabase content(runtime);
        ASSERT_TRUE(content.Load(ContentFolder()));
        ASSERT_EQ(content.ErrorCount(), 0u);
        Engine::SceneManager::LoadScene("Gallery");
        // Two frames: the scene is live and drawn, particles have barely started.
        runtime.Frame(1.0f / 60.0f);
        // A fixed time step keeps the picture independent of the machine's speed.
        runtime.Frame(1.0f / 60.0f);
        Engine::Image image;
        ASSERT_TRUE(window->Renderer().Screenshot(image));
        ExpectImageMatchesReference(image, DemoTestFolder() / "reference" / "gallery.png", "gallery");
        // Shut down while the database and the window still exist.
        runtime.Shutdown();
    }
    window.reset();
    // These settings are static and outlive the runtime, so they are put back to keep the
    // gallery's layers, sprites and folders out of later tests.
    Engine::SortingLayers::Set({"Default"});
    Engine::SpriteLibrary::Clear();
    Engine::SpriteLibrary::SetContentRoot({});
    Engine::AudioClip::SetContentFolder({});
}

}  // namespace
}  // namespace EngineTest
