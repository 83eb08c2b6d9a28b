// Tests of the audio manager on the null backend: the music switch (repeat requests, volumes, fades, pauses), the
// sound pools and their volumes, scene switches, and level objects' sounds going through the manager.
#include "framework/audio/audio_manager.h"

#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "framework/audio/audio_manager_test_support.h"
#include "framework/core/scene_switcher_event.h"
#include "framework/levelobject/audio_component.h"
#include "framework/levelobject/default_audio_data_player.h"
#include "framework/levelobject/i_audio_data_player.h"
#include "framework/profile/player_profile.h"
#include "framework/profile/profile_manager.h"

namespace AudioManagerTest {
namespace {

using Tessel::AudioManager;
using Tessel::MusicSwitchType;

class AudioManagerTest : public AudioManagerFixture {};

// Runs without an active profile and covers the manager's whole life: while it exists it is the
// installed player for level objects' sounds, and once it is destroyed a default player stands in.
TEST_F(AudioManagerTest, WithoutAProfileBothPlayerVolumesAreOneAndTheManagerPlaysLevelObjectsSounds) {
    AudioManager& manager = Manager();
    EXPECT_FLOAT_EQ(manager.ProfileSoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(manager.ProfileMusicVolume(), 1.0f);
    EXPECT_EQ(&Tessel::IAudioDataPlayer::Current(), &manager);
    Engine::AudioSource* music = manager.MusicAudioSource();
    ASSERT_NE(music, nullptr);
    // The music repeats until it is replaced, and it is not held when the listener is paused.
    EXPECT_TRUE(music->Loop());
    EXPECT_TRUE(music->IgnoreListenerPause());

    // The frame after this call lets the destruction take effect. From then on neither manager nor
    // music may be used, because both refer to parts of the destroyed object.
    Engine::Destroy(manager.GetGameObject());
    driver.RunFrames(1);
    EXPECT_NE(dynamic_cast<Tessel::DefaultAudioDataPlayer*>(&Tessel::IAudioDataPlayer::Current()), nullptr)
        << "a destroyed manager hands the sounds back to the default player";
}

TEST_F(AudioManagerTest, TheActiveProfilesVolumesAreReadWhenTheManagerStarts) {
    const char* home = std::getenv("VELORA_HOME");
    // The profiles go into a folder of their own, below the current directory when the variable is
    // not set.
    Tessel::ProfileManager::SetProfilesPath(std::filesystem::path(home != nullptr ? home : ".") / "audio_test");
    auto profile = std::make_unique<Tessel::PlayerProfile>();
    profile->SetSoundVolume(0.3f);
    profile->SetMusicVolume(1.7f);  // a file may hold anything: applied held to [0, 1]
    // Ownership moves to the profile manager here. This has to come before the first call of
    // Manager(), because the volumes are read when the audio manager starts.
    Tessel::ProfileManager::Instance()->AdoptActiveProfile(std::move(profile));
    EXPECT_FLOAT_EQ(Manager().ProfileSoundVolume(), 0.3f);
    EXPECT_FLOAT_EQ(Manager().ProfileMusicVolume(), 1.0f);
}

TEST_F(AudioManagerTest, RequestingTheTrackThatPlaysChangesNothingEvenWithAnotherVolume) {
    Engine::AudioClip& theme = Clip(10.0, "theme");
    AudioManager& manager = Manager();
    manager.PlayMusic(&theme, MusicSwitchType::Immediate, 0.8f);
    Engine::AudioSource& music = *manager.MusicAudioSource();
    ASSERT_TRUE(music.IsPlaying());
    // Sixty frames are about one second of play, enough to tell a restarted track from one that
    // simply went on.
    driver.RunFrames(60);
    const float played = music.Time();
    ASSERT_GT(played, 0.9f);

    // Both kinds of switch have to be ignored. The request asks for 0.3, so a volume still at 0.8
    // shows that the new value was not taken over either.
    for (const MusicSwitchType type : {MusicSwitchType::Immediate, MusicSwitchType::Fade}) {
        manager.PlayMusic(&theme, type, 0.3f);
        EXPECT_FALSE(manager.IsSwitchingMusic());
        EXPECT_FLOAT_EQ(music.Volume(), 0.8f);
        EXPECT_FLOAT_EQ(manager.MusicVolume(), 0.8f);
        EXPECT_GE(music.Time(), played) << "not restarted";
    }
}

TEST_F(AudioManagerTest, TheMusicPlaysAtTheTracksVolumeTimesTheMusicVolumeAndFollowsItAtOnce) {
    Engine::AudioClip& theme = Clip(10.0, "theme");
    AudioManager& manager = Manager();
    // Set before any track plays, so the manager has to remember the value and use it for the
    // later request: 0.8 * 0.5 = 0.4.
    manager.SetMusicVolume(0.5f);
    manager.PlayMusic(&theme, MusicSwitchType::Immediate, 0.8f);
    Engine::AudioSource& music = *manager.MusicAudioSource();
    EXPECT_FLOAT_EQ(music.Volume(), 0.4f);
    // No frame runs between the setter and the check, so the playing source has to change within
    // the call.
    manager.SetMusicVolume(1.0f);
    EXPECT_FLOAT_EQ(music.Volume(), 0.8f);
    // A negative volume counts as 0, so the track becomes silent.
    manager.SetMusicVolume(-2.0f);
    EXPECT_FLOAT_EQ(music.Volume(), 0.0f) << "held to [0, 1]";
}

// Fades step on real time: they run the same way while a level holds the game at time scale 0.
class MusicFadeTest : public AudioManagerFixture, public ::testing::WithParamInterface<float> {};

// The two tracks share one audio source. The old one fades down to silence, the clip is swapped,
// and the new one fades up, with no overlap. Both halves take about 0.6 seconds for a volume of
// 0.6, which is one full unit of volume per second.
TEST_P(MusicFadeTest, AFadeBetweenTracksAtPointSixTakesAboutPointSixSecondsEachWay) {
    Engine::Time::SetTimeScale(GetParam());
    Engine::AudioClip& first = Clip(10.0, "first");
    Engine::AudioClip& second = Clip(10.0, "second");
    AudioManager& manager = Manager();
    manager.PlayMusic(&first, MusicSwitchType::Immediate, 0.6f);
    driver.RunFrames(2);
    Engine::AudioSource& music = *manager.MusicAudioSource();

    manager.PlayMusic(&second, MusicSwitchType::Fade, 0.6f);
    EXPECT_EQ(music.Clip(), &first) << "the playing track fades out first";
    // The swap of the clip marks the end of the fade-out, so the time until then is the length of
    // the first half.
    const float down = SecondsUntil([&] { return music.Clip() == &second; });
    EXPECT_NEAR(down, 0.6f, 0.05f);
    EXPECT_LT(music.Volume(), 0.05f) << "the new track starts from silence";
    EXPECT_TRUE(music.IsPlaying());

    // The second half is timed from this repeated request. It still has to take about 0.6 seconds,
    // measured from near silence.
    manager.PlayMusic(&second, MusicSwitchType::Fade, 0.6f);
    EXPECT_TRUE(manager.IsSwitchingMusic()) << "asking again for the track being faded in keeps the fade going";
    const float up = SecondsUntil([&] { return !manager.IsSwitchingMusic(); });
    EXPECT_NEAR(up, 0.6f, 0.05f);
    // Compared without the wide tolerance used for the times: the last step has to land on the
    // target and not just near it.
    EXPECT_FLOAT_EQ(music.Volume(), 0.6f) << "set to the target exactly";
}

// Scale 1 is normal play and scale 0 a held game. The expected times are the same for both.
INSTANTIATE_TEST_SUITE_P(TimeScales, MusicFadeTest, ::testing::Values(1.0f, 0.0f));

TEST_F(AudioManagerTest, ANewRequestDuringAFadeTakesOverFromTheVolumeReached) {
    Engine::AudioClip& first = Clip(10.0, "first");
    Engine::AudioClip& second = Clip(10.0, "second");
    Engine::AudioClip& third = Clip(10.0, "third");
    AudioManager& manager = Manager();
    manager.PlayMusic(&first, MusicSwitchType::Immediate, 1.0f);
    manager.PlayMusic(&second, MusicSwitchType::Fade, 1.0f);
    // Thirty frames are half a second, which takes the first track from 1.0 down to about 0.5.
    driver.RunFrames(30);
    Engine::AudioSource& music = *manager.MusicAudioSource();
    EXPECT_NEAR(music.Volume(), 0.5f, 0.05f);
    // The third track replaces the second as the one to switch to. Only 0.5 of the volume is left
    // to fade, so the clip has to change after about 0.5 seconds. A fade that started over from
    // full volume would take a whole second.
    manager.PlayMusic(&third, MusicSwitchType::Fade, 1.0f);
    const float down = SecondsUntil([&] { return music.Clip() == &third; });
    EXPECT_NEAR(down, 0.5f, 0.05f) << "the fade-out goes on from where it was";
    // Fails when the fade-in has not finished within five seconds.
    EXPECT_FALSE(SecondsUntil([&] { return !manager.IsSwitchingMusic(); }) >= 5.0f);
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
}

TEST_F(AudioManagerTest, APausedTrackGoesOnWhereItWasHeldWhenAskedForAgain) {
    Engine::AudioClip& theme = Clip(10.0, "theme");
    AudioManager& manager = Manager();
    manager.PlayMusic(&theme, MusicSwitchType::Fade, 0.5f);
    // Waits out the fade-in, so that the pause meets a track at its full volume. The measured time
    // is not needed.
    SecondsUntil([&] { return !manager.IsSwitchingMusic(); });
    Engine::AudioSource& music = *manager.MusicAudioSource();
    // Lets the track run on for half a second, so that the held position is well away from the
    // start and a restart could not go unnoticed.
    driver.RunFrames(30);
    manager.PauseMusic();
    const float heldAt = music.Time();
    // A second of frames passes while paused, and the position must not move.
    driver.RunFrames(60);
    EXPECT_TRUE(music.IsPaused());
    EXPECT_FLOAT_EQ(music.Time(), heldAt);

    // The request asks for a fade, but the held track has to go on at once. No frame runs before
    // the checks, so a volume of 0.5 means that nothing fades in from silence.
    manager.PlayMusic(&theme, MusicSwitchType::Fade, 0.5f);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FLOAT_EQ(music.Time(), heldAt);
    EXPECT_FLOAT_EQ(music.Volume(), 0.5f);
}

TEST_F(AudioManagerTest, TheMusicPlaysThroughTheListenerPause) {
    Engine::AudioClip& theme = Clip(10.0, "theme");
    AudioManager& manager = Manager();
    manager.PlayMusic(&theme, MusicSwitchType::Immediate, 1.0f);
    // The listener pause is a static setting shared by everything that plays, which is why the
    // test has to lift it again at its end.
    Engine::AudioListener::SetPause(true);
    const float before = manager.MusicAudioSource()->Time();
    driver.RunFrames(30);
    // Thirty frames are half a second. The limit of 0.4 leaves room for the backend's stepping.
    EXPECT_GT(manager.MusicAudioSource()->Time(), before + 0.4f);
    Engine::AudioListener::SetPause(false);
}

TEST_F(AudioManagerTest, OverlappingSoundsGetAPlayerEachAndLaterOnesReuseSilentPlayers) {
    Engine::AudioClip& click = Clip(0.2, "click");
    Engine::AudioClip& chime = Clip(1.0, "chime");
    AudioManager& manager = Manager();
    const Tessel::AudioData clickData = Data(&click, 0.6f);
    std::vector<Engine::AudioSource*> first;
    // No frame runs between the four calls, so every sound is still playing when the next one
    // starts and no player can be reused.
    for (int i = 0; i < 4; ++i) first.push_back(manager.PlaySound(nullptr, clickData));
    ASSERT_EQ(manager.AudioSources().size(), 4u);
    for (Engine::AudioSource* source : first) {
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_TRUE(source->IgnoreListenerPause()) << "the manager's own pool speaks through the pause";
        EXPECT_EQ(&source->GetGameObject(), &manager.GetGameObject());
    }
    // A set drops duplicates, so four entries mean four different players.
    EXPECT_EQ(std::set<Engine::AudioSource*>(first.begin(), first.end()).size(), 4u);

    // Twenty frames are a third of a second, longer than the 0.2 second click, so all four players
    // are silent again.
    driver.RunFrames(20);
    const Tessel::AudioData chimeData = Data(&chime);
    Engine::AudioSource* longOne = manager.PlaySound(nullptr, chimeData);
    // The pool is searched from the front. The chime takes the first player and keeps it busy, so
    // the next click gets the second, and the pool stays at four.
    EXPECT_EQ(longOne, first[0]) << "the first silent player";
    EXPECT_EQ(manager.PlaySound(nullptr, clickData), first[1]);
    EXPECT_EQ(manager.AudioSources().size(), 4u);
    EXPECT_EQ(manager.PlaySound(nullptr, Data(nullptr)), nullptr) << "a record without a clip takes no player";
}

TEST_F(AudioManagerTest, SoundsPlayAtTheirOwnVolumeTimesTheSoundVolumeAndFollowIt) {
    Engine::AudioClip& hum = Clip(5.0, "hum");
    AudioManager& manager = Manager();
    manager.SetSoundVolume(0.5f);
    Engine::AudioSource* source = manager.PlaySound(nullptr, Data(&hum, 0.6f, true));
    ASSERT_NE(source, nullptr);
    // The sound's own 0.6 times the sound volume 0.5.
    EXPECT_FLOAT_EQ(source->Volume(), 0.3f);
    EXPECT_TRUE(source->Loop());
    // The manager keeps the sound's own volume, without the sound volume in it. That is what lets
    // a later change give 0.6 again instead of scaling the already scaled 0.3.
    EXPECT_FLOAT_EQ(manager.RecordedVolumeOf(source), 0.6f);
    manager.SetSoundVolume(1.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.6f) << "playing sounds are re-scaled";

    // Stopping also takes the clip off the source and drops the recorded volume, for which -1
    // stands when there is none.
    manager.StopSound(source);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), nullptr);
    EXPECT_FLOAT_EQ(manager.RecordedVolumeOf(source), -1.0f) << "its volume is forgotten";
    // Stopping nothing is allowed; the test passes if the call returns.
    manager.StopSound(nullptr);
}

TEST_F(AudioManagerTest, ASourceMutedByItsLastUserPlaysTheNextSoundUnmuted) {
    Engine::AudioClip& click = Clip(0.1, "click");
    AudioManager& manager = Manager();
    Engine::AudioSource* source = manager.PlaySound(nullptr, Data(&click));
    source->SetMute(true);
    // Twelve frames are 0.2 seconds, twice the length of the click, so the player is free again.
    driver.RunFrames(12);
    // The same player has to come back, or the mute check that follows would look at a fresh
    // source and prove nothing.
    EXPECT_EQ(manager.PlaySound(nullptr, Data(&click)), source);
    EXPECT_FALSE(source->Mute());
}

// A level object with an audio component that has no sounds of its own: sounds are played on it from the test.
class ComponentPoolTest : public AudioManagerFixture {
protected:
    // Every call creates a new object, at the origin unless a position is given. The position is
    // set before the component is added.
    Tessel::AudioComponent& Component(Engine::Vec3 position = {}) {
        Engine::GameObject& object = Engine::GameObject::Create("Mill");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<Tessel::AudioComponent>();
    }
};

TEST_F(ComponentPoolTest, LevelObjectsSoundsPlayOnPositionalPlayersOfTheirOwnPoolAtTheSoundVolume) {
    Engine::AudioClip& saw = Clip(2.0, "saw");
    AudioManager& manager = Manager();
    manager.SetSoundVolume(0.5f);
    Tessel::AudioComponent& mill = Component();
    // The record is kept in a variable because it also serves as the key: the same one is used to
    // find the playing source and to stop it.
    const Tessel::AudioData sawData = Data(&saw, 0.8f, true);
    mill.PlaySound(sawData);
    Engine::AudioSource* source = mill.ActiveSourceOf(sawData);
    ASSERT_NE(source, nullptr) << "played through the installed manager";
    EXPECT_EQ(&source->GetGameObject(), &mill.GetGameObject());
    EXPECT_TRUE(source->Spatial());
    EXPECT_FALSE(source->IgnoreListenerPause()) << "the world's sounds hold with the level's pause";
    // The component's sounds follow the manager's sound volume as well: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
    // The source was created on the mill's object, and the manager's own pool has not grown.
    EXPECT_TRUE(manager.AudioSources().empty());

    // Stops the manager's own pool. The mill's looping sound has to go on until the component
    // itself is told to stop it.
    manager.StopAllSounds();
    EXPECT_TRUE(source->IsPlaying()) << "component pools are not the manager's";
    mill.StopSound(sawData);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(ComponentPoolTest, SceneSwitchesStopTheManagersPoolAndKeepTheMusicAndTheWorld) {
    Engine::AudioClip& theme = Clip(10.0, "theme");
    Engine::AudioClip& click = Clip(3.0, "click");
    Engine::AudioClip& saw = Clip(3.0, "saw");
    AudioManager& manager = Manager();
    manager.PlayMusic(&theme, MusicSwitchType::Immediate, 1.0f);
    Tessel::AudioComponent& mill = Component();
    const Tessel::AudioData sawData = Data(&saw);
    mill.PlaySound(sawData);

    // Both ends of a switch have to stop the pool, so a new click is started for each event. No
    // frame runs in the test and the click lasts 3 seconds, so a silent source can only come from
    // the event.
    for (const Tessel::SceneSwitcherEventType type : {Tessel::SceneSwitcherEventType::SceneSwitchingStarted,
                                                      Tessel::SceneSwitcherEventType::SceneSwitchingComplete}) {
        Engine::AudioSource* ui = manager.PlaySound(nullptr, Data(&click));
        // The checks follow without a frame, so the manager has to react while the event is being
        // dispatched.
        Tessel::EventManager::Instance()->DispatchEvent(Tessel::SceneSwitcherEvent(type, 0.0f));
        EXPECT_FALSE(ui->IsPlaying()) << static_cast<int>(type);
        EXPECT_TRUE(manager.MusicAudioSource()->IsPlaying());
        EXPECT_TRUE(mill.IsSoundActive(sawData));
    }
    // Progress events arrive in the middle of a switch. A click started in the meantime must
    // survive them.
    Engine::AudioSource* ui = manager.PlaySound(nullptr, Data(&click));
    Tessel::EventManager::Instance()->DispatchEvent(
        Tessel::SceneSwitcherEvent(Tessel::SceneSwitcherEventType::SceneSwitchingProgress, 0.5f));
    EXPECT_TRUE(ui->IsPlaying()) << "progress alone stops nothing";
}

}  // namespace
}  // namespace AudioManagerTest
