// Tests of the game's audio pieces on the null backend: button clicks, the map's delayed music, music pause and
// resume, the listener volume, and interface sounds through the manager's pool with handles that name one sound.
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/log/log_capture.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/pointer_event_data.h"
#include "framework/audio/audio_manager_test_support.h"
#include "framework/audio/scene_music.h"
#include "game/audio/button_click_sound.h"
#include "game/audio/continue_music.h"
#include "game/audio/custom_scene_music.h"
#include "game/audio/pause_music.h"
#include "game/audio/sound_enable.h"
#include "game/level_ui/ui_sound.h"

namespace AudioManagerTest {
namespace {

using Tessel::AudioManager;

// Drives the game's audio components and the interface sound call against the fixture's
// AudioManager, then reads back the sources the manager used. A typical test makes a clip, sets
// volumes, triggers the component and inspects either the pool's first source or the music source.
// Where timing matters, frames are run through the driver between the trigger and the check. The
// handle tests go further and check that a handle stays tied to one sound after its source has
// been given to another.
class GameAudioTest : public AudioManagerFixture {};

TEST_F(GameAudioTest, AButtonClickPlaysInTheManagersPoolAndAMissingSoundIsLogged) {
    Engine::AudioClip& click = Clip(0.2, "click");
    // Differs from the sound's own 0.6, so the volume checked at the end, 0.6 × 0.5 = 0.3, can
    // only come from multiplying the two.
    Manager().SetSoundVolume(0.5f);
    auto& button = Engine::GameObject::Create("Button").AddComponent<Velora::ButtonClickSound>();
    Engine::PointerEventData data;
    {
        Engine::LogCapture log;
        // No clip is assigned yet, so this click must report an error and leave the pool without a
        // source. The second click, with a clip, then accounts for the single source found there.
        button.OnPointerClick(data);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "audioData is null"));
        EXPECT_TRUE(Manager().AudioSources().empty());
    }
    button.AudioData().SetSound(&click);
    button.AudioData().SetVolume(0.6f);
    button.OnPointerClick(data);
    ASSERT_EQ(Manager().AudioSources().size(), 1u);
    Engine::AudioSource& source = *Manager().AudioSources().front();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Clip(), &click);
    EXPECT_FLOAT_EQ(source.Volume(), 0.3f);
}

TEST_F(GameAudioTest, CustomSceneMusicStartsHalfASecondOfRealTimeAfterTheScene) {
    Engine::AudioClip& theme = Clip(10.0, "theme");
    Engine::Time::SetTimeScale(0.0f);  // real time: a paused game does not hold it back
    auto& music = Engine::GameObject::Create("Scene Music").AddComponent<Velora::CustomSceneMusic>();
    music.SetMusicClip(&theme);
    music.SetMusicVolume(0.7f);
    driver.RunFrames(1);
    Engine::AudioSource& player = *Manager().MusicAudioSource();
    const float waited = SecondsUntil([&] { return player.IsPlaying(); });
    // The tolerance covers the frame run before the measurement began and the rounding of the wait
    // to whole frames.
    EXPECT_NEAR(waited, Velora::CustomSceneMusic::kStartDelaySeconds, 0.04f);
    EXPECT_EQ(player.Clip(), &theme);
    EXPECT_FLOAT_EQ(player.Volume(), 0.7f) << "an Immediate switch by default";
    EXPECT_FALSE(Velora::CustomSceneMusic::SceneHoldsComics());
}

TEST_F(GameAudioTest, PauseMusicHoldsTheTrackAndContinueMusicHasTheScenesMusicGoOn) {
    Engine::AudioClip& theme = Clip(10.0, "theme");
    Engine::GameObject& object = Engine::GameObject::Create("Scene Music");
    auto& sceneMusic = object.AddComponent<Tessel::SceneMusic>();
    sceneMusic.SetMusicClip(&theme);
    auto& pause = object.AddComponent<Velora::PauseMusic>();
    auto& resume = object.AddComponent<Velora::ContinueMusic>();
    // Lets SceneMusic start and moves the playhead off zero; otherwise a resume that restarted the
    // track would look the same as one that continued it.
    driver.RunFrames(30);
    Engine::AudioSource& player = *Manager().MusicAudioSource();
    ASSERT_TRUE(player.IsPlaying()) << "SceneMusic plays its track when it starts";

    pause.MusicPause();
    const float heldAt = player.Time();
    driver.RunFrames(30);
    EXPECT_TRUE(player.IsPaused());
    resume.MusicContinue();
    EXPECT_TRUE(player.IsPlaying());
    // No frame runs between resuming and this read, so the position must still be the one noted at
    // the pause. Drift during the thirty paused frames or a restart from 0 would both show here.
    EXPECT_FLOAT_EQ(player.Time(), heldAt);
}

TEST_F(GameAudioTest, SoundEnableTurnsTheListenerVolumeBackUpWhenEnabled) {
    Engine::AudioListener::SetVolume(0.0f);
    Engine::GameObject& object = Engine::GameObject::Create("Sound");
    // Deactivated before the component is added, so adding it does not enable it yet. The volume
    // must stay at 0 until the object is activated.
    object.SetActive(false);
    auto& enable = object.AddComponent<Velora::SoundEnable>();
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 0.0f);
    object.SetActive(true);
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 1.0f);
    Engine::AudioListener::SetVolume(0.2f);
    // Toggles the component alone while its object stays active, to show that this path restores
    // full volume as well as activation does.
    enable.SetEnabled(false);
    enable.SetEnabled(true);
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 1.0f);
}

TEST_F(GameAudioTest, InterfaceSoundsPlayOnceInTheManagersPoolAtTheSoundVolumeThroughThePause) {
    Engine::AudioClip& tick = Clip(0.3, "tick");
    Manager().SetSoundVolume(0.5f);
    Engine::AudioListener::SetPause(true);
    const Tessel::AudioData data = Data(&tick, 0.8f, true);
    const Velora::UiSoundHandle handle = Velora::PlayUiSound(&data);
    ASSERT_FALSE(handle.IsEmpty());
    ASSERT_EQ(Manager().AudioSources().size(), 1u);
    Engine::AudioSource& source = *Manager().AudioSources().front();
    // The sound's 0.8 times the manager's 0.5.
    EXPECT_FLOAT_EQ(source.Volume(), 0.4f);
    EXPECT_FALSE(source.Loop()) << "an interface sound plays once";
    // Long enough for the 0.3 s clip to finish if the listener's pause does not hold it back.
    driver.RunFrames(30);
    EXPECT_FALSE(handle.IsPlaying()) << "it ran (and ended) while the listener was paused";
    Engine::AudioListener::SetPause(false);

    const Tessel::AudioData none;
    EXPECT_TRUE(Velora::PlayUiSound(&none).IsEmpty());
    EXPECT_TRUE(Velora::PlayUiSound(nullptr).IsEmpty());
}

TEST_F(GameAudioTest, AnInterfaceSoundsHandleLeavesTheNextSoundOnItsSourceAlone) {
    Engine::AudioClip& shortOne = Clip(0.1, "short");
    Engine::AudioClip& longOne = Clip(2.0, "long");
    const Tessel::AudioData first = Data(&shortOne);
    const Tessel::AudioData second = Data(&longOne);
    const Velora::UiSoundHandle old = Velora::PlayUiSound(&first);
    EXPECT_TRUE(old.IsPlaying());
    // Runs past the end of the 0.1 s clip so that its source falls silent and can be reused.
    driver.RunFrames(12);
    const Velora::UiSoundHandle now = Velora::PlayUiSound(&second);
    ASSERT_EQ(Manager().AudioSources().size(), 1u) << "the silent source is used again";
    // Both handles were given the same source, so comparing them must take in more than the
    // source.
    EXPECT_NE(old, now);

    // Calls on an outdated handle must do nothing: neither the mute nor the stop may reach the
    // long sound now using the source.
    old.SetMute(true);
    old.Stop();
    EXPECT_FALSE(old.IsPlaying());
    EXPECT_TRUE(now.IsPlaying()) << "the old handle does not reach the new sound";
    EXPECT_FALSE(now.IsMuted());
    now.SetMute(true);
    EXPECT_TRUE(now.IsMuted());
    now.Stop();
    EXPECT_FALSE(now.IsPlaying());

    // A stopped sound's source is handed on at once: its handle must not take the next sound for its own.
    const Velora::UiSoundHandle next = Velora::PlayUiSound(&second);
    EXPECT_TRUE(next.IsPlaying());
    // Both handles were made from the same data, so the clip cannot tell them apart either; the
    // stopped one must stay ended.
    EXPECT_FALSE(now.IsPlaying());
    now.Stop();
    EXPECT_TRUE(next.IsPlaying());
}

}  // namespace
}  // namespace AudioManagerTest
