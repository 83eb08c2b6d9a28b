// The authored Gallery scene, loaded from the real content folder and run headless: its exhibits work together.
#include <filesystem>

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

}  // namespace
