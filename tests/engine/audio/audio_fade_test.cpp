// Music fades: linear fades that reach their target on time, clip switches with a fade out and in, cross-fades.
#include <gtest/gtest.h>

#include "audio_test_support.h"

namespace AudioTest {
namespace {

using Engine::AudioListener;

// Checks volume fades by stepping the frame driver and comparing volume, playing state and backend
// channels at chosen frames. A fade is started by one call on a source and then advances with the
// frames, so each test starts it, runs part of its time, checks, and runs the rest. Clip switches
// and cross-fades are checked the same way, including what cancels or holds them. The clips last
// 60 s, so none ends by itself during a test.
class AudioFadeTest : public AudioFixture {};

TEST_F(AudioFadeTest, AFadeMovesTheVolumeLinearlyAndReachesItsTargetOnTime) {
    // A frame lasts 0.1 s, so `halfwayFrames` must be half of `seconds` in tenths: 0.4 s gives 2.
    // Other values would break both the halfway and the finishing checks.
    struct Case {
        const char* name;
        float from;
        float to;
        float seconds;
        bool stopWhenDone;
        int halfwayFrames;
        float halfway;
    };
    const Case cases[] = {
        {"fade in over 1 s", 0.0f, 1.0f, 1.0f, false, 5, 0.5f},
        {"fade down over 0.4 s", 1.0f, 0.2f, 0.4f, false, 2, 0.6f},
        {"fade out and stop over 2 s", 0.8f, 0.0f, 2.0f, true, 10, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::AudioClip& clip = Clip(60.0);
        auto& source = Source(&clip);
        source.SetVolume(c.from);
        source.Play();
        source.FadeTo(c.to, c.seconds, c.stopWhenDone);
        EXPECT_TRUE(source.IsFading());
        driver.RunFrames(c.halfwayFrames);
        // For the 0.4 s case, two frames are half the way from 1.0 to 0.2: 1.0 - 0.8 * 0.5 = 0.6.
        EXPECT_NEAR(source.Volume(), c.halfway, 1e-5);
        EXPECT_NEAR(ChannelOf(clip)->gain, c.halfway, 1e-5);
        // Stops one frame short of the end, so that a fade finishing early fails here and one
        // finishing late fails after the next frame.
        driver.RunFrames(c.halfwayFrames - 1);
        EXPECT_TRUE(source.IsFading());
        driver.RunFrames(1);
        EXPECT_FALSE(source.IsFading());
        // Compared more tightly than the halfway value: rounding from the single steps must not
        // remain in the final volume.
        EXPECT_FLOAT_EQ(source.Volume(), c.to);
        EXPECT_EQ(source.IsPlaying(), !c.stopWhenDone);
        runtime.DestroyImmediate(source.GetGameObject());
    }
}

TEST_F(AudioFadeTest, FadesAreHeldWithTheirSourceAndCancelledBySettingTheVolume) {
    Engine::AudioClip& levelClip = Clip(60.0, "level");
    Engine::AudioClip& musicClip = Clip(60.0, "music");
    auto& level = Source(&levelClip);
    auto& music = Source(&musicClip);
    music.SetIgnoreListenerPause(true);
    level.Play();
    music.Play();
    level.FadeTo(0.0f, 1.0f);
    music.FadeTo(0.0f, 1.0f);
    // Pausing holds the fade of `level` at 1.0, while `music` ignores the pause and gets halfway
    // in five frames. Once resumed, `level` needs its own five frames to reach 0.5.
    AudioListener::SetPause(true);
    driver.RunFrames(5);
    EXPECT_FLOAT_EQ(level.Volume(), 1.0f);
    EXPECT_NEAR(music.Volume(), 0.5f, 1e-5);
    AudioListener::SetPause(false);
    driver.RunFrames(5);
    EXPECT_NEAR(level.Volume(), 0.5f, 1e-5);

    level.SetVolume(0.9f);
    EXPECT_FALSE(level.IsFading());
    // A fade still running would have reached 0 in these five frames.
    driver.RunFrames(5);
    EXPECT_FLOAT_EQ(level.Volume(), 0.9f);
}

TEST_F(AudioFadeTest, SwitchingMusicFadesOutThenInOrChangesAtOnce) {
    Engine::AudioClip& first = Clip(60.0, "first");
    Engine::AudioClip& second = Clip(60.0, "second");
    auto& music = Source(&first, "Music");
    music.SetLoop(true);
    music.SetVolume(0.8f);
    music.Play();
    driver.RunFrames(3);

    // The time counts for each direction: 0.5 s down from 0.8, then 0.5 s up to 0.6. After four of
    // the five frames down, 0.8 * 0.2 = 0.16 is left and the old clip is still set.
    music.SwitchClip(&second, 0.6f, 0.5f);
    driver.RunFrames(4);
    EXPECT_EQ(music.Clip(), &first);
    EXPECT_NEAR(music.Volume(), 0.16f, 1e-5);
    driver.RunFrames(1);
    // Faded out: the new clip starts from its beginning, silent, and fades in.
    EXPECT_EQ(music.Clip(), &second);
    EXPECT_EQ(ChannelOf(first), nullptr);
    ASSERT_NE(ChannelOf(second), nullptr);
    EXPECT_TRUE(ChannelOf(second)->loop);
    EXPECT_FLOAT_EQ(music.Volume(), 0.0f);
    EXPECT_EQ(music.Time(), 0.0f);
    driver.RunFrames(5);
    EXPECT_FLOAT_EQ(music.Volume(), 0.6f);
    EXPECT_FALSE(music.IsFading());
    // Time counts from the switch, not from the first Play, so only the five frames of the fade-in
    // are in it.
    EXPECT_NEAR(music.Time(), 0.5f, 1e-5);

    // At once.
    music.SwitchClip(&first, 1.0f, 0.0f);
    EXPECT_EQ(music.Clip(), &first);
    EXPECT_TRUE(music.IsPlaying());
    // No frame has run since the call: with zero seconds the channel has its full gain right away.
    EXPECT_FLOAT_EQ(ChannelOf(first)->gain, 1.0f);
    EXPECT_EQ(ChannelOf(second), nullptr);

    // To no music, with a fade.
    music.SwitchClip(nullptr, 1.0f, 0.3f);
    driver.RunFrames(2);
    EXPECT_TRUE(music.IsPlaying());
    driver.RunFrames(1);
    // The third frame completes the 0.3 s fade, and only then are the clip cleared and the channel
    // released.
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(music.Clip(), nullptr);
    EXPECT_TRUE(backend.Channels().empty());

    // From no music: only the fade in.
    music.SwitchClip(&second, 0.5f, 1.0f);
    EXPECT_TRUE(music.IsPlaying());
    driver.RunFrames(10);
    EXPECT_FLOAT_EQ(music.Volume(), 0.5f);

    // Stop cancels a switch that waits for its fade-out.
    music.SwitchClip(&first, 1.0f, 0.5f);
    music.Stop();
    // Twice the fade-out time, so a switch that survived Stop would have changed the clip by now.
    driver.RunFrames(10);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(music.Clip(), &second);
}

TEST_F(AudioFadeTest, ACrossFadeBringsOneSourceDownAndTheOtherUpTogether) {
    Engine::AudioClip& oldClip = Clip(60.0, "old");
    Engine::AudioClip& newClip = Clip(60.0, "new");
    auto& from = Source(&oldClip, "Old");
    auto& to = Source(&newClip, "New");
    from.Play();
    // The target volume 0.7 belongs to `to`; `from` goes to zero. Halfway they are at 0.5 and 0.7
    // * 0.5 = 0.35.
    Engine::Audio::CrossFade(from, to, 0.7f, 1.0f);
    EXPECT_TRUE(to.IsPlaying());
    driver.RunFrames(5);
    EXPECT_NEAR(from.Volume(), 0.5f, 1e-5);
    EXPECT_NEAR(to.Volume(), 0.35f, 1e-5);
    driver.RunFrames(5);
    // The old source is stopped at the end, not left playing at zero volume.
    EXPECT_FALSE(from.IsPlaying());
    EXPECT_FLOAT_EQ(to.Volume(), 0.7f);
    EXPECT_TRUE(to.IsPlaying());
}

}  // namespace
}  // namespace AudioTest
