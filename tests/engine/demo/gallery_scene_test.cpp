// The authored Gallery scene, loaded from the real content folder and run headless: its exhibits work together.
#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/content/content_database.h"
#include "engine/demo/gallery_pulse.h"
#include "engine/headless/headless_driver.h"
#include "engine/input/injected_input.h"
#include "engine/input/screen.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_system.h"
#include "engine/render/render_test_support.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace {

// The repository's content folder: this file is tests/engine/demo/, four levels below the root.
std::filesystem::path ContentFolder() {
    return EngineTest::SourcePath(__FILE__).parent_path().parent_path().parent_path().parent_path() / "content";
}

class GallerySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::SetSize(1280, 720);
        ASSERT_TRUE(content.Load(ContentFolder().string()));
        ASSERT_EQ(content.ErrorCount(), 0u);
        Engine::SceneManager::LoadScene("Gallery");
    }

    void TearDown() override {
        runtime.Shutdown();
        Engine::SortingLayers::Set({"Default"});
        Engine::SpriteLibrary::Clear();
        Engine::SpriteLibrary::SetContentRoot({});
        Engine::AudioClip::SetContentFolder({});
    }

    template <class T>
    static T* On(const char* objectName) {
        Engine::GameObject* object = Engine::FindGameObject(objectName);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    Engine::Runtime runtime;
    Engine::NullRenderBackend backend;
    Engine::RenderSystem renderSystem{runtime, backend};
    Engine::AudioSystem audio{runtime};
    Engine::ContentDatabase content{runtime};
    Engine::HeadlessDriver driver{runtime, 1.0f / 60.0f};
};

TEST_F(GallerySceneTest, ExhibitsRunAndTheChimeButtonPlaysItsSound) {
    driver.RunFrames(120);
    ASSERT_EQ(Engine::SceneManager::ActiveSceneName(), "Gallery");

    // The picture's cast: the main camera, the masked pit worker, the tweened sinker, the walker.
    ASSERT_NE(Engine::Camera::Main(), nullptr);
    ASSERT_NE(On<Engine::SpriteMask>("Pit/Pit Mask"), nullptr);
    auto* sinker = On<Engine::SpriteRenderer>("Pit/Sinking Worker");
    ASSERT_NE(sinker, nullptr);
    EXPECT_EQ(sinker->GetMaskInteraction(), Engine::SpriteRenderer::MaskInteraction::VisibleInsideMask);
    EXPECT_TRUE(On<Engine::GalleryPulse>("Pit/Sinking Worker")->Sequence().IsPlaying());

    // The walker idles for one clip length, then walks along its path for good.
    auto* animator = On<Engine::Animator>("Walker");
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("walk"));
    const float x = Engine::FindGameObject("Walker")->GetTransform().LocalPosition().x;
    driver.RunFrames(30);
    EXPECT_GT(Engine::FindGameObject("Walker")->GetTransform().LocalPosition().x, x + 0.3f);

    auto* sparks = On<Engine::ParticleEmitter>("Spark Fountain");
    ASSERT_NE(sparks, nullptr);
    EXPECT_TRUE(sparks->IsEmitting());
    EXPECT_GT(sparks->ParticleCount(), 20u);

    // A click at the centre of the button's screen rectangle plays the chime through its UiCall.
    auto* chime = On<Engine::AudioSource>("Sounds/Chime");
    auto* button = On<Engine::RectTransform>("UI/Canvas/Panel/Chime Button");
    ASSERT_NE(chime, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(chime->IsPlaying());
    const auto corners = button->WorldCorners();
    const Engine::Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    Engine::InjectedInput::Click(centre.x, centre.y);
    driver.RunFrames(2);
    EXPECT_TRUE(chime->IsPlaying());
    EXPECT_TRUE(On<Engine::AudioSource>("Sounds/Music")->IsPlaying());
}

// At any window size the camera keeps the authored 12.8 x 7.2 composition in view, the captions stay on
// their exhibits (world-space canvases), and the panel stays beside the world art it describes.
TEST_F(GallerySceneTest, TheCompositionHoldsTogetherAtEveryWindowSize) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1280, 720}, Size{1920, 1080}, Size{1024, 768}, Size{2560, 1080}, Size{800, 1200}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Engine::Screen::SetSize(size.width, size.height);
        driver.RunFrames(2);
        const Engine::Camera* camera = Engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        const Engine::Rect view = camera->WorldView();
        EXPECT_LE(view.x, -6.4f + 1e-3f);
        EXPECT_GE(view.XMax(), 6.4f - 1e-3f);
        EXPECT_LE(view.y, -3.6f + 1e-3f);
        EXPECT_GE(view.YMax(), 3.6f - 1e-3f);
        EXPECT_TRUE(std::fabs(view.width - 12.8f) < 1e-3f || std::fabs(view.height - 7.2f) < 1e-3f)
            << "the composition fills the window along one axis";

        // The tint tree's caption is centred below the tree, in world units, whatever the screen.
        auto* caption = On<Engine::Canvas>("Captions/Tint Caption");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->GetRenderMode(), Engine::Canvas::RenderMode::WorldSpace);
        const Engine::Vec3 at = caption->GetTransform().Position();
        EXPECT_NEAR(at.x, -0.55f, 1e-3f);
        EXPECT_NEAR(at.y, -0.35f, 1e-3f);

        // The panel covers the same part of the composition: its lower-left corner at world (3.28, -3.4)
        // (pixel (968, 20) of the 1280 x 720 layout).
        auto* panel = On<Engine::RectTransform>("UI/Canvas/Panel");
        ASSERT_NE(panel, nullptr);
        const Engine::Rect r = panel->GetRect();
        const Engine::Vec2 corner = panel->LocalToScreenPoint({r.x, r.y});
        const Engine::Vec3 world = camera->ScreenToWorldPoint({corner.x, corner.y, 10});
        EXPECT_NEAR(world.x, 3.28f, 0.02f);
        EXPECT_NEAR(world.y, -3.4f, 0.02f);
    }
}

}  // namespace
