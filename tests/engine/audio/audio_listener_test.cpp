// The listener: global pause with sources that ignore it, global volume, and the spatial model of the mix.
#include "engine/audio/audio_listener.h"

#include <gtest/gtest.h>

#include "audio_test_support.h"

namespace AudioTest {
namespace {

using Engine::AudioListener;
using Engine::ListenerView;
using Engine::SpatialMix;
using Engine::Vec2;

// Checks how the listener's pause, volume and view shape the sounds in the mix. The fixture tests
// change the static AudioListener and read the result from the null backend's channels, sometimes
// before a frame has run, to separate what is applied at once from what waits for the next frame.
// The spatial formula is also tested alone through SpatialMix::Evaluate, which needs no runtime.
// In both, a view is a centre, half its width and height, and a fall-off distance beyond its
// edges.
class AudioListenerTest : public AudioFixture {};

TEST_F(AudioListenerTest, TheGlobalPauseHoldsEverySoundExceptThoseThatIgnoreIt) {
    Engine::AudioClip& levelClip = Clip(10.0, "level");
    Engine::AudioClip& musicClip = Clip(10.0, "music");
    Engine::AudioClip& shotClip = Clip(10.0, "shot");
    Engine::AudioClip& poolShotClip = Clip(10.0, "poolShot");
    Engine::AudioClip& lateClip = Clip(10.0, "late");
    auto& level = Source(&levelClip, "LevelObject");
    auto& music = Source(&musicClip, "Music");
    music.SetIgnoreListenerPause(true);
    level.Play();
    music.Play();
    const Engine::AudioHandle shot = Engine::Audio::PlayOneShot(&shotClip);
    Engine::OneShotSettings poolSettings;
    poolSettings.ignoreListenerPause = true;
    const Engine::AudioHandle poolShot = Engine::Audio::PlayOneShot(&poolShotClip, poolSettings);
    // Ten frames put the four sounds at 1.0 s before the pause, which is the base for the times
    // checked below.
    driver.RunFrames(10);

    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::IsPaused());
    // Held at once on the device, still reading playing.
    EXPECT_TRUE(ChannelOf(levelClip)->paused);
    EXPECT_TRUE(ChannelOf(shotClip)->paused);
    EXPECT_FALSE(ChannelOf(musicClip)->paused);
    EXPECT_FALSE(ChannelOf(poolShotClip)->paused);
    // The listener's pause is not the source's own: a held sound still answers that it is playing,
    // unlike one stopped by Pause.
    EXPECT_TRUE(level.IsPlaying());
    EXPECT_TRUE(shot.IsPlaying());
    // A source started during the pause starts held.
    auto& late = Source(&lateClip, "Late");
    late.Play();
    EXPECT_TRUE(ChannelOf(lateClip)->paused);
    // One second under the pause: the two sounds that ignore it go from 1.0 to 2.0, the held ones
    // stay where they were.
    driver.RunFrames(10);

    struct Expect {
        const char* name;
        float time;
    };
    // The trace puts the sound's name into a failure message, since the checks share this one
    // line.
    const auto check = [](const Expect& e, float actual) {
        SCOPED_TRACE(e.name);
        EXPECT_NEAR(actual, e.time, 1e-4);
    };
    check({"level object source", 1.0f}, level.Time());
    check({"music", 2.0f}, music.Time());
    check({"one-shot", 1.0f}, shot.Time());
    check({"pool one-shot", 2.0f}, poolShot.Time());
    check({"started while paused", 0.0f}, late.Time());

    AudioListener::SetPause(false);
    EXPECT_FALSE(ChannelOf(levelClip)->paused);
    // The late source never played unpaused before, so this shows that resuming also releases
    // sounds that began held.
    EXPECT_FALSE(ChannelOf(lateClip)->paused);
    driver.RunFrames(10);
    check({"level object source", 2.0f}, level.Time());
    check({"music", 3.0f}, music.Time());
    check({"one-shot", 2.0f}, shot.Time());
    // Its clock starts only with the resume, so ten frames give 1.0 and not 2.0.
    check({"started while paused", 1.0f}, late.Time());

    // A source paused by its owner stays paused when the listener resumes.
    level.Pause();
    // The two kinds of pause are kept apart: ending the listener's pause must not undo the
    // owner's.
    AudioListener::SetPause(true);
    AudioListener::SetPause(false);
    EXPECT_TRUE(level.IsPaused());
    EXPECT_TRUE(ChannelOf(levelClip)->paused);
}

TEST_F(AudioListenerTest, TheGainIsListenerVolumeTimesSourceVolumeTimesSpatialAttenuation) {
    // The view: 16 × 10 units around (10, 0), fading out over 4 units beyond its edges.
    AudioListener::SetPosition({10, 0});
    // Half sizes of 8 and 5 around (10, 0) put the edges at x = 2 and 18 and y = -5 and 5.
    AudioListener::SetView({8, 5}, 4);
    struct Case {
        const char* name;
        float listenerVolume;
        float sourceVolume;
        bool mute;
        bool spatial;
        Engine::Vec3 position;
        float gain;
        float pan;
    };
    // At (19, 0) the source is 1 of 4 units outside, so 0.75 remains and 0.5 × 0.75 = 0.375. At
    // (21, 9) it is 3 across and 4 up, a distance of 5 that exceeds the fall-off, so it is silent.
    // Pan is half the horizontal offset over the half width, held within ±0.5: (14, 3) gives 0.5 ×
    // 4 / 8 = 0.25.
    const Case cases[] = {
        {"everything at 1", 1, 1, false, false, {500, 0, 0}, 1, 0},
        {"listener × source", 0.5f, 0.8f, false, false, {0, 0, 0}, 0.4f, 0},
        {"muted", 0.5f, 0.8f, true, false, {0, 0, 0}, 0, 0},
        {"spatial, in view", 1, 0.5f, false, true, {14, 3, -10}, 0.5f, 0.25f},
        {"spatial, at the left edge", 1, 1, false, true, {2, 0, 0}, 1, -0.5f},
        {"spatial, 1 unit right of the view", 1, 0.5f, false, true, {19, 0, 0}, 0.375f, 0.5f},
        {"spatial, 3-4-5 beyond the corner, all three", 0.5f, 0.8f, false, true, {21, 9, 0}, 0, 0.5f},
        {"spatial, 2 units above the view", 0.5f, 0.8f, false, true, {10, 7, 0}, 0.2f, 0},
        {"spatial but muted", 1, 1, true, true, {10, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new clip for each case, so ChannelOf cannot match a channel of another case.
        Engine::AudioClip& clip = Clip(5.0);
        auto& source = Source(&clip);
        source.GetTransform().SetPosition(c.position);
        source.SetVolume(c.sourceVolume);
        source.SetMute(c.mute);
        source.SetSpatial(c.spatial);
        AudioListener::SetVolume(c.listenerVolume);
        // Play comes after the position and all volumes are set, and no frame runs, so the first
        // gain given to the channel must already be right.
        source.Play();
        // Holds for the muted and out-of-range cases too: a sound with gain 0 still has its
        // channel.
        ASSERT_NE(ChannelOf(clip), nullptr);
        EXPECT_NEAR(ChannelOf(clip)->gain, c.gain, 1e-6);
        EXPECT_NEAR(ChannelOf(clip)->pan, c.pan, 1e-6);
        EXPECT_NEAR(source.OutputGain(), c.gain, 1e-6);
        runtime.DestroyImmediate(source.GetGameObject());
    }
}

TEST_F(AudioListenerTest, MixChangesReachTheDeviceAtOnceAndMovementAtTheNextFrame) {
    Engine::AudioClip& clip = Clip(5.0);
    auto& source = Source(&clip);
    source.SetSpatial(true);
    source.Play();
    ASSERT_TRUE(Engine::Audio::PlayOneShot(&Clip(5.0, "shot"), 0.5f).IsPlaying());
    // Reads the clip added last, which is the one-shot's; a further call to Clip in this test
    // would make it look at the wrong sound.
    const auto shotGain = [this] { return ChannelOf(*clips.back())->gain; };
    EXPECT_FLOAT_EQ(ChannelOf(clip)->gain, 1.0f);  // no view yet: everything is in view

    AudioListener::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(ChannelOf(clip)->gain, 0.25f);
    // Listener volume times the one-shot's own: 0.25 × 0.5 = 0.125.
    EXPECT_FLOAT_EQ(shotGain(), 0.125f);
    AudioListener::SetVolume(7.0f);  // clamped
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f);
    source.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(ChannelOf(clip)->gain, 0.5f);

    AudioListener::SetView({2, 2}, 2);
    AudioListener::SetPosition({0, 0});
    source.GetTransform().SetPosition({3, 0, 0});
    // The move to x = 3 is not in the mix yet, because a transform change is picked up only when a
    // frame runs.
    EXPECT_FLOAT_EQ(ChannelOf(clip)->gain, 0.5f);
    driver.RunFrames(1);
    // Now 1 unit past the edge at x = 2 with a fall-off of 2: 0.5 × 0.5 = 0.25. The pan would be
    // 0.75 and is held at 0.5.
    EXPECT_FLOAT_EQ(ChannelOf(clip)->gain, 0.25f);
    EXPECT_FLOAT_EQ(ChannelOf(clip)->pan, 0.5f);
    // A one-shot without a position is not spatial.
    EXPECT_FLOAT_EQ(shotGain(), 0.5f);
    // Taking the view away acts without a frame: the attenuation goes back to 1 and the pan to the
    // centre.
    AudioListener::ClearView();
    EXPECT_FLOAT_EQ(ChannelOf(clip)->gain, 0.5f);
    EXPECT_FLOAT_EQ(ChannelOf(clip)->pan, 0.0f);
}

TEST(SpatialMixTest, InViewIsFullVolumeAndBeyondFallsOffLinearly) {
    const ListenerView view{{0, 0}, {10, 5}, 5};
    struct Case {
        const char* name;
        ListenerView view;
        Vec2 source;
        float attenuation;
        float pan;
    };
    // One unit above the top of 5 loses 1/5, which leaves 0.8. Beyond a corner the straight
    // distance counts: 3 across and 4 down is 5, silent with a fall-off of 5 but 0.5 with one of
    // 10. The fall-off of 0 is the edge case for the division: just outside must give 0, not an
    // undefined value.
    const Case cases[] = {
        {"unbounded view", ListenerView{}, {1000, 1000}, 1, 0},
        {"centre", view, {0, 0}, 1, 0},
        {"on the right edge", view, {10, 5}, 1, 0.5f},
        {"half way to the left edge", view, {-5, 0}, 1, -0.25f},
        {"beyond the top by a fifth of the fall-off", view, {0, 6}, 0.8f, 0},
        {"beyond a corner by 3-4-5 of 5", view, {13, -9}, 0, 0.5f},
        {"beyond a corner by 3-4-5 of 10", ListenerView{{0, 0}, {10, 5}, 10}, {-13, 9}, 0.5f, -0.5f},
        {"no fall-off: silent just outside", ListenerView{{0, 0}, {10, 5}, 0}, {10.5f, 0}, 0, 0.5f},
        {"listener elsewhere", ListenerView{{100, 50}, {10, 5}, 5}, {100, 50}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpatialMix mix = SpatialMix::Evaluate(c.view, c.source);
        EXPECT_NEAR(mix.attenuation, c.attenuation, 1e-6);
        EXPECT_NEAR(mix.pan, c.pan, 1e-6);
    }
}

}  // namespace
}  // namespace AudioTest
