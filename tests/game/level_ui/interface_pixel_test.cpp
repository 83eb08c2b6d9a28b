// The level interface over a chapter I level, drawn with OpenGL under SDL's offscreen driver at a wide and a
// narrow screen, compared with checked-in pictures.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/content/content_database.h"
#include "engine/platform/paths.h"
#include "engine/random/random.h"
#include "engine/render/image.h"
#include "engine/render/render_test_support.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_library.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/window/window.h"
#include "framework/localization/localization_manager.h"

namespace LevelUiPixelTest {
namespace {

std::filesystem::path TestFolder() { return EngineTest::SourcePath(__FILE__).parent_path(); }
std::filesystem::path ContentFolder() { return TestFolder().parent_path().parent_path().parent_path() / "content"; }

// The language tables are read from the installed data; under the tests' own home that is a folder of its own,
// so it is pointed at the checkout's tables.
void ProvideLanguageTables() {
    const std::filesystem::path installed = Engine::Paths::InstalledDataFolder();
    std::error_code ec;
    std::filesystem::create_directories(installed, ec);
    const std::filesystem::path tables = installed / "Localization";
    if (!std::filesystem::exists(tables, ec)) {
        std::filesystem::create_directory_symlink(ContentFolder() / "Localization", tables, ec);
    }
}

struct Shape {
    int width;
    int height;
    const char* name;
};

class InterfacePixelTest : public ::testing::TestWithParam<Shape> {};

TEST_P(InterfacePixelTest, TheFirstLevelWithItsInterfaceLooksAsReviewed) {
    const Shape shape = GetParam();
    ProvideLanguageTables();
    Engine::Runtime runtime;
    Engine::AudioSystem audio(runtime);
    auto window = std::make_unique<Engine::Window>(runtime);
    Engine::Window::Options options;
    options.width = shape.width;
    options.height = shape.height;
    options.hidden = true;
    options.vsync = false;
    options.videoDriver = "offscreen";
    std::string error;
    if (!window->Open(options, error)) {
        window = std::make_unique<Engine::Window>(runtime);
        options.videoDriver.clear();
        std::string fallbackError;
        if (!window->Open(options, fallbackError)) {
            GTEST_SKIP() << "No OpenGL context for pixel tests (offscreen: " << error << "; default: " << fallbackError
                         << ")";
        }
    }
    {
        Engine::ContentDatabase content(runtime);
        ASSERT_TRUE(content.Load(ContentFolder()));
        ASSERT_EQ(content.ErrorCount(), 0u);
        Engine::Random::InitState(7);
        (void)Tessel::LocalizationManager::Instance();
        Engine::SceneManager::LoadScene("Level 1");
        // Half a second: the texts are in, the level has not started, the workers stand at the camp.
        for (int frame = 0; frame < 30; ++frame) runtime.Frame(1.0f / 60.0f);
        Engine::Image image;
        ASSERT_TRUE(window->Renderer().Screenshot(image));
        EngineTest::ExpectImageMatchesReference(image, TestFolder() / "reference" / (std::string(shape.name) + ".png"),
                                                shape.name);
        runtime.Shutdown();
    }
    window.reset();
    Engine::SortingLayers::Set({"Default"});
    Engine::SpriteLibrary::Clear();
    Engine::SpriteLibrary::SetContentRoot({});
    Engine::AudioClip::SetContentFolder({});
}

INSTANTIATE_TEST_SUITE_P(Screens, InterfacePixelTest,
                         ::testing::Values(Shape{1280, 720, "level_1_16x9"}, Shape{960, 720, "level_1_4x3"}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace LevelUiPixelTest
