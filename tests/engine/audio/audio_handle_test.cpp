// One-shot sounds and their handles: stop, mute, natural end, stale and empty handles, and stopping everything.
#include "engine/audio/audio_handle.h"

#include <gtest/gtest.h>

#include "engine/log/log_capture.h"

#include "audio_test_support.h"

namespace AudioTest {
namespace {

using Engine::Audio;
using Engine::AudioHandle;

// Checks one-shot sounds through the handles that PlayOneShot returns, on the null backend of the
// shared fixture. A typical test writes its clips to temporary files, starts sounds, steps the
// driver in frames of 0.1 s and compares what the handle says with the channel the backend holds.
// ChannelOf finds a channel by clip id, so a sound whose channel is read needs a clip of its own.
class AudioHandleTest : public AudioFixture {};

TEST_F(AudioHandleTest, AHandleStopsAndMutesItsOneShot) {
    Engine::AudioClip& clip = Clip(1.0);
    const AudioHandle handle = Audio::PlayOneShot(&clip, 0.7f);
    ASSERT_FALSE(handle.IsEmpty());
    EXPECT_TRUE(handle.IsPlaying());
    // An ASSERT, because the lines after it read through this pointer.
    ASSERT_NE(ChannelOf(clip), nullptr);
    EXPECT_FLOAT_EQ(ChannelOf(clip)->gain, 0.7f);

    // Muted, it goes on playing unheard.
    handle.SetMute(true);
    EXPECT_TRUE(handle.IsMuted());
    EXPECT_FLOAT_EQ(ChannelOf(clip)->gain, 0.0f);
    driver.RunFrames(3);
    EXPECT_TRUE(handle.IsPlaying());
    // Three frames of 0.1 s: the muted sound's clock has moved on to 0.3.
    EXPECT_NEAR(handle.Time(), 0.3f, 1e-5);
    handle.SetMute(false);
    // Muting left the volume of 0.7 alone, so unmuting brings the same gain back.
    EXPECT_FLOAT_EQ(ChannelOf(clip)->gain, 0.7f);
    handle.SetVolume(0.2f);
    EXPECT_FLOAT_EQ(ChannelOf(clip)->gain, 0.2f);

    // A copy names the same sound.
    const AudioHandle copy = handle;
    copy.Stop();
    EXPECT_FALSE(handle.IsPlaying());
    EXPECT_EQ(ChannelOf(clip), nullptr);
    // Calls on a stopped handle do nothing.
    handle.Stop();
    handle.SetMute(true);
    EXPECT_FALSE(handle.IsMuted());
}

TEST_F(AudioHandleTest, AOneShotEndsAtItsClipLengthAndItsHandleGoesStale) {
    Engine::AudioClip& shortClip = Clip(0.3, "short");
    Engine::AudioClip& longClip = Clip(2.0, "long");
    const AudioHandle first = Audio::PlayOneShot(&shortClip);
    const AudioHandle second = Audio::PlayOneShot(&longClip);
    EXPECT_NE(first, second);
    // Two frames reach 0.2 s of the 0.3 s clip; the third frame below reaches its end.
    driver.RunFrames(2);
    EXPECT_TRUE(first.IsPlaying());
    driver.RunFrames(1);
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    // Stopping through the stale handle must not reach the other sound that is still playing.
    first.Stop();
    EXPECT_TRUE(second.IsPlaying());
    // A new sound never takes an old handle's id.
    const AudioHandle third = Audio::PlayOneShot(&shortClip);
    EXPECT_NE(third, first);
    EXPECT_FALSE(first.IsPlaying());

    const AudioHandle empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(empty.IsPlaying());
    // Calls on an empty handle have no sound to act on and must simply return.
    empty.Stop();
    empty.SetMute(true);
}

TEST_F(AudioHandleTest, ASpatialOneShotIsMixedAtItsPosition) {
    Engine::AudioListener::SetView({4, 4}, 2);
    Engine::AudioClip& clip = Clip(1.0);
    Engine::OneShotSettings settings;
    settings.volume = 0.8f;
    settings.spatial = true;
    settings.position = {5, 0, 0};
    const AudioHandle handle = Audio::PlayOneShot(&clip, settings);
    ASSERT_TRUE(handle.IsPlaying());
    // The source is 1 unit past the right edge at x = 4 with a fall-off of 2, so half the volume
    // is left: 0.8 × 0.5 = 0.4.
    EXPECT_FLOAT_EQ(ChannelOf(clip)->gain, 0.4f);
    EXPECT_FLOAT_EQ(ChannelOf(clip)->pan, 0.5f);
}

TEST_F(AudioHandleTest, StopAllStopsSourcesOneShotsAndFades) {
    Engine::AudioClip& a = Clip(5.0, "a");
    Engine::AudioClip& b = Clip(5.0, "b");
    Engine::AudioClip& c = Clip(5.0, "c");
    auto& looping = Source(&a);
    looping.SetLoop(true);
    looping.Play();
    auto& fading = Source(&b);
    fading.Play();
    fading.SwitchClip(&a, 1.0f, 0.5f);
    const AudioHandle shot = Audio::PlayOneShot(&c);
    // The looping source, the fading source and the one-shot; the clip switch does not add a
    // fourth.
    EXPECT_EQ(audio.PlayingCount(), 3u);

    Audio::StopAll();
    EXPECT_FALSE(looping.IsPlaying());
    EXPECT_FALSE(fading.IsPlaying());
    EXPECT_FALSE(fading.IsFading());
    EXPECT_FALSE(shot.IsPlaying());
    EXPECT_TRUE(backend.Channels().empty());
    // One more second of frames, in which a fade that was still alive could start its source
    // again.
    driver.RunFrames(10);
    EXPECT_EQ(audio.PlayingCount(), 0u);
    EXPECT_TRUE(backend.Channels().empty());
}

TEST_F(AudioHandleTest, AOneShotWithoutAClipGivesAnEmptyHandleAndAWarning) {
    Engine::LogCapture log;
    const AudioHandle handle = Audio::PlayOneShot(nullptr);
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "without a clip"));
}

}  // namespace
}  // namespace AudioTest
