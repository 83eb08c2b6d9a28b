// Shared pieces of the audio manager tests: a running runtime at 60 frames a second with a null audio backend, the
// event hub, clips written in code, and the manager.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_test_support.h"
#include "engine/platform/platform_info.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/event_manager.h"
#include "framework/levelobject/audio_data.h"

namespace AudioManagerTest {

class AudioManagerFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    AudioManagerFixture() { Engine::PlatformInfo::SetRunning(true); }

    Engine::AudioClip& Clip(double seconds, const std::string& name = "clip") {
        const std::filesystem::path file = folder.Path() / (name + std::to_string(clips.size()) + ".wav");
        AudioTest::WriteFile(file, AudioTest::Wav(seconds));
        auto clip = std::make_unique<Engine::AudioClip>();
        clip->SetName(name);
        clip->SetFile(file.string());
        clips.push_back(std::move(clip));
        return *clips.back();
    }

    static Tessel::AudioData Data(Engine::AudioClip* clip, float volume = 1.0f, bool loop = false) {
        Tessel::AudioData data;
        data.SetSound(clip);
        data.SetVolume(volume);
        data.SetLoop(loop);
        return data;
    }

    Tessel::AudioManager& Manager() { return *Tessel::AudioManager::Instance(); }

    // Runs frames until `done` or `seconds` of frames have passed; the seconds it took (frames × frame time).
    float SecondsUntil(const std::function<bool()>& done, float seconds = 5.0f) {
        int frames = 0;
        while (!done() && frames * kFrame < seconds) {
            driver.RunFrames(1);
            ++frames;
        }
        return static_cast<float>(frames) * kFrame;
    }

    Engine::Runtime runtime;
    Engine::AudioSystem audio{runtime, std::make_unique<Engine::NullAudioBackend>()};
    Engine::HeadlessDriver driver{runtime, kFrame};
    Engine::Testing::TemporaryFolder folder;
    std::vector<std::unique_ptr<Engine::AudioClip>> clips;
};

}  // namespace AudioManagerTest
