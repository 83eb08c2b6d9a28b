// Audio sources on the null backend: playing to the clip's end, looping, pausing, jumping, and stopping with their
// object.
#include "engine/audio/audio_source.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "engine/time/time.h"

#include "audio_test_support.h"

namespace AudioTest {
namespace {

using Engine::LogLevel;

// Checks the life of an audio source on the null backend: start, loop, pause, jump, and stopping
// with its object. The tests drive a source through its methods, run frames of 0.1 s and compare
// its state and clock with the backend's channel for the clip. Clip lengths are chosen so that a
// sound ends on a known frame, which lets a test check the frame before the end as well as the end
// itself. A sound that has ended or been stopped has no channel left, while a paused one keeps its
// channel.
class AudioSourceTest : public AudioFixture {};

TEST_F(AudioSourceTest, ANonLoopingSourcePlaysForItsClipLengthOfRealTime) {
    Engine::AudioClip& clip = Clip(0.5);
    auto& source = Source(&clip);
    source.Play();
    ASSERT_TRUE(source.IsPlaying());
    ASSERT_NE(ChannelOf(clip), nullptr);
    EXPECT_FALSE(ChannelOf(clip)->loop);

    // The time scale does not slow sound down.
    Engine::Time::SetTimeScale(0.0f);
    // Four frames reach 0.4 of 0.5 s although the game's time scale is 0; the fifth ends the clip.
    driver.RunFrames(4);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.4f, 1e-5);
    driver.RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());
    // The clock goes back to exactly 0 at the end instead of resting at the clip's length.
    EXPECT_EQ(source.Time(), 0.0f);
    EXPECT_EQ(ChannelOf(clip), nullptr);
    EXPECT_EQ(audio.PlayingCount(), 0u);
    // The scale is set through a static call, so it is put back before the test goes on.
    Engine::Time::SetTimeScale(1.0f);

    // Play again starts from the beginning.
    source.Play();
    driver.RunFrames(2);
    EXPECT_NEAR(source.Time(), 0.2f, 1e-5);
    // Play on a source that is already playing restarts it: the clock falls from 0.2 to 0.
    source.Play();
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioSourceTest, ALoopingSourceWrapsAndPlaysUntilStopped) {
    Engine::AudioClip& clip = Clip(0.5);
    auto& source = Source(&clip);
    source.SetLoop(true);
    source.Play();
    // 1.3 s through a 0.5 s clip is two full rounds and 0.3 s of the third.
    driver.RunFrames(13);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.3f, 1e-5);
    ASSERT_NE(ChannelOf(clip), nullptr);
    EXPECT_TRUE(ChannelOf(clip)->loop);

    // Switching looping off lets the clip end at its next end.
    source.SetLoop(false);
    // From 0.3 this frame gets to 0.4, still playing; the next one reaches 0.5, where the clip now
    // ends.
    driver.RunFrames(1);
    EXPECT_TRUE(source.IsPlaying());
    driver.RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());

    // Switching it on after the device played the clip once starts the device again, looping.
    source.Play();
    driver.RunFrames(3);
    source.SetLoop(true);
    // From 0.3 these frames run to 0.6, past the end at 0.5, so the source is only still playing
    // if the loop took effect midway.
    driver.RunFrames(3);
    EXPECT_TRUE(source.IsPlaying());
    ASSERT_NE(ChannelOf(clip), nullptr);
    EXPECT_TRUE(ChannelOf(clip)->loop);

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    EXPECT_TRUE(backend.Channels().empty());
}

TEST_F(AudioSourceTest, PauseHoldsTheClipWhereItIs) {
    Engine::AudioClip& clip = Clip(1.0);
    auto& source = Source(&clip);
    source.Pause();  // on a stopped source: nothing
    EXPECT_FALSE(source.IsPaused());
    source.Play();
    driver.RunFrames(3);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    ASSERT_NE(ChannelOf(clip), nullptr);
    EXPECT_TRUE(ChannelOf(clip)->paused);
    // Two seconds, twice the clip's length, so a clock that ran on during the pause would have
    // ended the sound.
    driver.RunFrames(20);
    EXPECT_NEAR(source.Time(), 0.3f, 1e-5);
    EXPECT_TRUE(source.IsPaused());

    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(ChannelOf(clip)->paused);
    // The remaining 0.7 s: six frames go from 0.3 to 0.9 and the seventh ends the clip.
    driver.RunFrames(6);
    EXPECT_TRUE(source.IsPlaying());
    driver.RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, SetTimeJumpsWhilePlayingAndSetsTheStartWhileStopped) {
    Engine::AudioClip& clip = Clip(1.0);
    auto& source = Source(&clip);
    source.SetTime(0.25f);
    EXPECT_FLOAT_EQ(source.Time(), 0.25f);
    source.Play();
    ASSERT_NE(ChannelOf(clip), nullptr);
    // Compared exactly, since 0.25 has an exact float value; 0.8 below has none and needs a
    // tolerance once widened to double.
    EXPECT_DOUBLE_EQ(ChannelOf(clip)->startOffset, 0.25);
    driver.RunFrames(2);
    // The clock counts on from the start offset: 0.25 + 0.2 = 0.45.
    EXPECT_NEAR(source.Time(), 0.45f, 1e-5);

    source.Pause();
    // A jump while paused gives the channel a new start offset but must leave it held, or the
    // sound would be heard before UnPause.
    source.SetTime(0.8f);
    EXPECT_TRUE(source.IsPaused());
    ASSERT_NE(ChannelOf(clip), nullptr);
    EXPECT_NEAR(ChannelOf(clip)->startOffset, 0.8, 1e-6);
    EXPECT_TRUE(ChannelOf(clip)->paused);
    source.UnPause();
    // 0.8 + 0.2 reaches the end of the 1 s clip.
    driver.RunFrames(2);
    EXPECT_FALSE(source.IsPlaying());
    // A later Play starts from the beginning again.
    source.Play();
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioSourceTest, OnlyEnabledSourcesOnActiveObjectsPlayAndPlayOnAwakePlaysOnEnable) {
    Engine::AudioClip& clip = Clip(1.0);
    // The capture must exist before the calls whose warnings it is asked for.
    Engine::LogCapture log;
    auto& source = Source(&clip);
    source.SetEnabled(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot play"));

    auto& silent = Source(nullptr, "Empty");
    silent.Play();
    EXPECT_FALSE(silent.IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip"));

    // Sources do not start on their own...
    source.SetEnabled(true);
    // The Play refused while the source was disabled is not remembered and made up for on
    // enabling.
    EXPECT_FALSE(source.IsPlaying());
    source.SetEnabled(false);
    // ...unless they are told to play when enabled.
    source.SetPlayOnAwake(true);
    // The flag was set while the source was disabled, so this change to enabled is what starts it.
    source.SetEnabled(true);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ASourceStopsWithItsComponentOrObject) {
    struct Case {
        const char* name;
        std::function<void(Engine::Runtime&, Engine::AudioSource&)> act;
        // Disabling and deactivating keep the component, so it can still be asked whether it
        // plays; destroying does not.
        bool sourceSurvives;
    };
    const Case cases[] = {
        {"component disabled", [](Engine::Runtime&, Engine::AudioSource& s) { s.SetEnabled(false); }, true},
        {"object deactivated", [](Engine::Runtime&, Engine::AudioSource& s) { s.GetGameObject().SetActive(false); },
         true},
        {"parent deactivated",
         [](Engine::Runtime&, Engine::AudioSource& s) { s.GetGameObject().Parent()->SetActive(false); }, true},
        {"object destroyed", [](Engine::Runtime& r, Engine::AudioSource& s) { r.Destroy(s.GetGameObject()); }, false},
        {"parent destroyed", [](Engine::Runtime& r, Engine::AudioSource& s) { r.Destroy(*s.GetGameObject().Parent()); },
         false},
        {"component destroyed", [](Engine::Runtime& r, Engine::AudioSource& s) { r.Destroy(s); }, false},
        {"object destroyed at once",
         [](Engine::Runtime& r, Engine::AudioSource& s) { r.DestroyImmediate(s.GetGameObject()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::AudioClip& clip = Clip(10.0);
        auto& parent = Engine::GameObject::Create("Parent");
        // The child hangs under a parent so that the cases can also act on the parent and reach
        // the source from above.
        auto& child = Engine::GameObject::Create("Child", *parent.GetScene(), &parent);
        auto& source = child.AddComponent<Engine::AudioSource>();
        source.SetClip(&clip);
        // Looping rules out the clip's end as the reason the sound stops.
        source.SetLoop(true);
        source.Play();
        // Some cases destroy the component, after which the plain reference must not be used; the
        // Ref turns false instead.
        const Engine::Ref<Engine::AudioSource> ref(&source);
        const Engine::Ref<Engine::GameObject> parentRef(&parent);
        ASSERT_NE(ChannelOf(clip), nullptr);

        c.act(runtime, source);
        // The checks come a frame later, so a Destroy has until then to take effect and need not
        // do so inside the call.
        driver.RunFrames(1);
        EXPECT_EQ(ChannelOf(clip), nullptr);
        EXPECT_EQ(static_cast<bool>(ref), c.sourceSurvives);
        if (ref) {
            EXPECT_FALSE(ref->IsPlaying());
        }
        EXPECT_EQ(audio.PlayingCount(), 0u);
        // The parent is already gone in the case that destroys it; in the others its tree is
        // removed before the next case starts.
        if (parentRef) runtime.DestroyImmediate(*parentRef);
    }
}

}  // namespace
}  // namespace AudioTest
