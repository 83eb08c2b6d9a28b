// The audio system's life: sounds stop when it goes, a run without one is silent, and the device falls back to null.
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "engine/platform/application.h"

#include "audio_test_support.h"

namespace AudioTest {
namespace {

using Engine::LogLevel;

// Checks the audio system's own life and the devices beneath it. These tests do not use the shared
// fixture, because they must decide themselves when a system is created or destroyed and which
// backend it gets. The first covers sounds outliving their system, the next the choice of device,
// and the remaining three run the SDL_mixer backend on SDL's dummy driver. The driver is picked
// through an environment variable, which has to be set before a device is opened, and those three
// skip themselves when the device cannot be opened.
TEST(AudioSystemTest, SoundsStopWhenTheSystemGoesAndARunWithoutOneIsSilent) {
    Engine::Testing::TemporaryFolder folder;
    WriteFile(folder.Path() / "a.wav", Wav(5.0));
    Engine::AudioClip clip;
    clip.SetFile((folder.Path() / "a.wav").string());
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver(runtime, 0.1f);
    auto& source = Engine::GameObject::Create("Speaker").AddComponent<Engine::AudioSource>();
    source.SetClip(&clip);

    // Held by pointer so it can be destroyed in mid-test while the runtime, the source and the
    // handle live on.
    auto audio = std::make_unique<Engine::AudioSystem>(runtime);
    EXPECT_EQ(Engine::AudioSystem::TryCurrent(), audio.get());
    source.Play();
    source.FadeTo(0.0f, 1.0f);
    const Engine::AudioHandle shot = Engine::Audio::PlayOneShot(&clip);
    // Only 0.2 s of the 1 s fade and the 5 s clip have passed, so nothing has ended by itself when
    // the system goes.
    driver.RunFrames(2);
    audio.reset();
    EXPECT_EQ(Engine::AudioSystem::TryCurrent(), nullptr);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(source.IsFading());
    EXPECT_FALSE(shot.IsPlaying());

    // Capturing starts after the system is gone, so the count below covers only calls made without
    // one.
    Engine::LogCapture log;
    source.Play();
    source.Play();
    EXPECT_TRUE(Engine::Audio::PlayOneShot(&clip).IsEmpty());
    Engine::AudioListener::SetPause(true);
    // Without a system there is nothing to hold the pause, so the request is dropped and not kept
    // for later.
    EXPECT_FALSE(Engine::AudioListener::IsPaused());
    driver.RunFrames(2);
    EXPECT_FALSE(source.IsPlaying());
    // Two Plays, a one-shot and a pause request share one warning, so a game without sound does
    // not flood its log.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No audio system"));

    // A new system plays again.
    Engine::AudioSystem again(runtime);
    // The source kept its clip through the change of systems and needs no setting up again.
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

TEST(AudioSystemTest, TheDeviceFallsBackToTheNullBackendWhenItCannotOpen) {
    struct Case {
        const char* name;
        bool headless;
        const char* driver;
        bool warns;
    };
    // A headless run takes the null backend without a warning even though the driver it names
    // could be opened; a driver that does not exist is a failure and is reported.
    const Case cases[] = {
        {"headless run", true, "dummy", false},
        {"no such driver", false, "velora-no-such-driver", true},
    };
    // The headless flag belongs to the whole process, so its value is saved here and put back
    // after the cases.
    const bool wasHeadless = Engine::Application::IsHeadless();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so each case sets its own driver before Open reads it.
        Engine::Testing::ScopedEnvironment environment("SDL_AUDIODRIVER", c.driver);
        Engine::Application::SetHeadless(c.headless);
        Engine::LogCapture log;
        const std::unique_ptr<Engine::AudioBackend> backend = Engine::AudioDevice::Open();
        ASSERT_NE(backend, nullptr);
        EXPECT_EQ(backend->Name(), "null");
        EXPECT_FALSE(backend->HasDevice());
        // Compared with the expected flag, so a warning in the headless case fails the test as
        // much as a missing one in the other.
        EXPECT_EQ(log.Contains(LogLevel::Warning, "cannot be opened"), c.warns);
    }
    Engine::Application::SetHeadless(wasHeadless);
}

TEST(AudioSystemTest, TheSdlMixerBackendPlaysOnTheDummyDriver) {
    // SDL's dummy driver consumes sound without a sound card, so the real path runs in CI too.
    Engine::Testing::ScopedEnvironment environment("SDL_AUDIODRIVER", "dummy");
    Engine::Testing::TemporaryFolder folder;
    WriteFile(folder.Path() / "tone.wav", Wav(0.5, 22050, 1));
    std::string error;
    std::unique_ptr<Engine::SdlMixerAudioBackend> device = Engine::SdlMixerAudioBackend::Open(error);
    if (device == nullptr) GTEST_SKIP() << "SDL_mixer cannot open the dummy driver: " << error;
    // The device is moved into the audio system below; this reference stays good, because only the
    // ownership moves and the object stays where it is.
    Engine::SdlMixerAudioBackend& mixer = *device;
    std::string second;
    // Only one SDL_mixer backend can be open at a time: the second Open returns null and gives the
    // reason in its string.
    EXPECT_EQ(Engine::SdlMixerAudioBackend::Open(second), nullptr);
    EXPECT_NE(second.find("already open"), std::string::npos);

    Engine::Runtime runtime;
    Engine::HeadlessDriver driver(runtime, 0.1f);
    Engine::AudioSystem audio(runtime, std::move(device));
    {
        // Declared in an inner block, so the clip is destroyed while the audio system and its
        // device are still alive.
        Engine::AudioClip clip;
        clip.SetFile((folder.Path() / "tone.wav").string());
        auto& source = Engine::GameObject::Create("Speaker").AddComponent<Engine::AudioSource>();
        source.SetClip(&clip);
        source.SetLoop(true);
        source.Play();
        ASSERT_TRUE(source.IsPlaying());
        // The decoder's length and the one read from the file's header agree to within a
        // millisecond.
        EXPECT_NEAR(mixer.DecodedLength(clip.GetInstanceID()), clip.Length(), 1e-3);
        // The source does not give out its token, so the test finds it by asking about each
        // starting channel with generations 1 to 3. If none is sounding, the default token comes
        // back and the ASSERT below stops the test.
        const Engine::VoiceToken first = [&] {
            for (std::int32_t c = 0; c < Engine::SdlMixerAudioBackend::kInitialChannels; ++c) {
                for (std::uint32_t g = 1; g < 4; ++g) {
                    if (mixer.IsSounding({c, g})) return Engine::VoiceToken{c, g};
                }
            }
            return Engine::VoiceToken{};
        }();
        ASSERT_TRUE(first.IsValid());

        // A jump restarts the voice on the device; the old token matches nothing any more.
        source.SetTime(0.25f);
        EXPECT_FALSE(mixer.IsSounding(first));
        source.Pause();
        Engine::AudioListener::SetVolume(0.5f);
        source.UnPause();
        // From 0.25 these 0.3 s pass the end at 0.5, so the source also has to loop on the real
        // device.
        driver.RunFrames(3);
        EXPECT_TRUE(source.IsPlaying());

        // More voices than channels: the backend allocates more.
        std::vector<Engine::AudioHandle> shots;
        // With the looping source this makes five voices more than the channels the backend starts
        // with.
        for (int i = 0; i < Engine::SdlMixerAudioBackend::kInitialChannels + 4; ++i) {
            shots.push_back(Engine::Audio::PlayOneShot(&clip));
        }
        EXPECT_TRUE(shots.back().IsPlaying());
        // Channels count from 0, so this index lies beyond the starting set, and generation 1
        // means the channel is in its first use.
        EXPECT_TRUE(mixer.IsSounding({Engine::SdlMixerAudioBackend::kInitialChannels + 2, 1}));
        Engine::Audio::StopAll();
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_FALSE(mixer.IsSounding({Engine::SdlMixerAudioBackend::kInitialChannels + 2, 1}));
        // The source goes before the clip it points to, which dies at the end of this block.
        runtime.DestroyImmediate(source.GetGameObject());
    }
}

TEST(AudioSystemTest, TheContentSoundsDecodeToTheLengthsTheirHeadersGive) {
    // The header readers against a real decoder, on the project's own WAV and Ogg files.
    const std::filesystem::path audioFolder = ContentAudioFolder();
    if (audioFolder.empty()) GTEST_SKIP() << "the content folder is not found from the test";
    Engine::Testing::ScopedEnvironment environment("SDL_AUDIODRIVER", "dummy");
    std::string error;
    std::unique_ptr<Engine::SdlMixerAudioBackend> device = Engine::SdlMixerAudioBackend::Open(error);
    if (device == nullptr) GTEST_SKIP() << "SDL_mixer cannot open the dummy driver: " << error;
    // Counted so that a folder without sound files cannot pass with nothing compared.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(audioFolder)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".wav" && extension != ".ogg") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        Engine::AudioClip clip;
        clip.SetFile(entry.path().string());
        ASSERT_FALSE(clip.IsSilent());
        std::string loadError;
        // The clip is loaded straight into the device, with no runtime or audio system, since only
        // decoding is tested here.
        ASSERT_TRUE(device->LoadClip(clip.GetInstanceID(), entry.path(), loadError)) << loadError;
        EXPECT_NEAR(device->DecodedLength(clip.GetInstanceID()), clip.LengthSeconds(), 1e-3);
        // Each clip is unloaded before its object goes out of scope, so the device keeps no sound
        // for an id that is no longer in use.
        device->UnloadClip(clip.GetInstanceID());
    }
    EXPECT_GE(files, 2);
}

TEST(AudioSystemTest, AClipTheDeviceCannotDecodePlaysUnheardForItsLength) {
    // The header is fine but the samples are in a format the decoder refuses: logic follows the header.
    Engine::Testing::ScopedEnvironment environment("SDL_AUDIODRIVER", "dummy");
    std::string error;
    std::unique_ptr<Engine::SdlMixerAudioBackend> device = Engine::SdlMixerAudioBackend::Open(error);
    if (device == nullptr) GTEST_SKIP() << "SDL_mixer cannot open the dummy driver: " << error;
    Engine::Testing::TemporaryFolder folder;
    Bytes chunks;
    PutTag(chunks, "fmt ");
    // The size of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
    PutU32(chunks, 16);
    PutU16(chunks, 0x1234);  // an unknown codec
    PutU16(chunks, 1);
    PutU32(chunks, 8000);
    // Bytes per second: 8000 frames of one 8-bit channel. With the 4000 data bytes below, the
    // header gives a length of 0.5 s.
    PutU32(chunks, 8000);
    PutU16(chunks, 1);
    PutU16(chunks, 8);
    PutTag(chunks, "data");
    PutU32(chunks, 4000);
    chunks.insert(chunks.end(), 4000, 0);
    WriteFile(folder.Path() / "odd.wav", Riff(chunks));

    Engine::Runtime runtime;
    Engine::HeadlessDriver driver(runtime, 0.1f);
    Engine::AudioSystem audio(runtime, std::move(device));
    Engine::AudioClip clip;
    clip.SetFile((folder.Path() / "odd.wav").string());
    Engine::LogCapture log;
    const Engine::AudioHandle shot = Engine::Audio::PlayOneShot(&clip);
    // The warning comes from the start of the sound, yet the handle is a normal one and not empty.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be played on the SDL_mixer device"));
    EXPECT_TRUE(shot.IsPlaying());
    // Four frames reach 0.4 of the 0.5 s; the fifth ends the sound, just as if the device had
    // played it.
    driver.RunFrames(4);
    EXPECT_TRUE(shot.IsPlaying());
    driver.RunFrames(1);
    EXPECT_FALSE(shot.IsPlaying());
}

}  // namespace
}  // namespace AudioTest
