// A level with its interface pieces built in code: the timer's bar and star template, windows, and sounds
// on the null audio backend.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_test_support.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/object/game_object.h"
#include "engine/platform/velora_home_fixture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "framework/core/cachable_prefab.h"
#include "framework/levelobject/audio_data.h"
#include "game/level/velora_level_fixture.h"

namespace TimerTest {

class TimerFixture : public VeloraLevelTest::VeloraLevelFixture {
protected:
    TimerFixture() {
        shownClip._length = 1.0f;
        shownClip._loop = true;
        disappearClip._length = 0.5f;
        Engine::AnimatorLayer layer;
        layer._name = "Base";
        layer._defaultState = "Shown";
        for (auto [name, clip] : {std::pair{"Shown", &shownClip}, std::pair{"Disappear", &disappearClip}}) {
            Engine::AnimatorState state;
            state._name = name;
            state._clip = clip;
            layer._states.push_back(std::move(state));
        }
        controller._layers.push_back(std::move(layer));
        controller._bools["GoalComplete"] = false;
    }

    // The scenes go before the assets they use (clips, controller) do.
    void TearDown() override { runtime.Shutdown(); }

    // A clip of `seconds` in a file of its own.
    Engine::AudioClip& Clip(double seconds) {
        const std::filesystem::path file = folder.Path() / ("clip" + std::to_string(clips.size()) + ".wav");
        AudioTest::WriteFile(file, AudioTest::Wav(seconds));
        auto clip = std::make_unique<Engine::AudioClip>();
        clip->SetFile(file.string());
        clips.push_back(std::move(clip));
        return *clips.back();
    }

    Tessel::AudioData Sound(double seconds) {
        Tessel::AudioData data;
        data.SetSound(&Clip(seconds));
        return data;
    }

    // A template root (never live) with a RectTransform, an Animator over `controller` and a CachablePrefab.
    Engine::GameObject& MakeTemplate(const std::string& name, std::int32_t prefabId) {
        Engine::GameObject& root = Engine::GameObject::Create(name, runtime.TemplateScene());
        root.AddComponent<Engine::RectTransform>();
        root.AddComponent<Engine::Animator>().SetController(&controller);
        root.AddComponent<Tessel::CachablePrefab>()._prefabId = prefabId;
        return root;
    }

    // A UI element: an object with a RectTransform of `size`.
    static Engine::GameObject& Element(const std::string& name, Engine::Scene& scene, Engine::GameObject* parent,
                                       Engine::Vec2 size = {100, 100}) {
        Engine::GameObject& object = Engine::GameObject::Create(name, scene, parent);
        object.AddComponent<Engine::RectTransform>().SetSizeDelta(size);
        return object;
    }

    Engine::AudioSystem audio{runtime, std::make_unique<Engine::NullAudioBackend>()};
    Engine::Testing::TemporaryFolder folder;
    std::vector<std::unique_ptr<Engine::AudioClip>> clips;
    Engine::AnimationClip shownClip;
    Engine::AnimationClip disappearClip;
    Engine::AnimatorController controller;
};

}  // namespace TimerTest
