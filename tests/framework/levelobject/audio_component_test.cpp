// Tests of audio components on the null audio backend: per-state sounds that stop or play on when the state is
// left, sounds played from outside, source reuse, and the player seam.
#include "framework/levelobject/audio_component.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_test_support.h"
#include "engine/object/behaviour.h"
#include "engine/object/find.h"
#include "framework/levelobject/component_family_test_support.h"
#include "framework/levelobject/default_audio_data_player.h"
#include "framework/levelobject/i_audio_data_player.h"

namespace ComponentFamilyTest {

// A player that is a component: installed by handle.
class ObjectPlayer final : public Engine::Behaviour, public Tessel::IAudioDataPlayer {
    VELORA_CLASS(ObjectPlayer, Engine::Behaviour)

public:
    Engine::AudioSource* Play(const Tessel::AudioData& /*audioData*/, Tessel::AudioComponent& /*component*/) override {
        ++plays;
        return nullptr;
    }
    void Stop(Engine::AudioSource& /*source*/) override {}
    int plays = 0;
};

}  // namespace ComponentFamilyTest

VELORA_REGISTER_CLASS(ComponentFamilyTest::ObjectPlayer)

namespace ComponentFamilyTest {
namespace {

using Tessel::AudioComponent;
using Tessel::AudioComponentState;
using Tessel::AudioData;
using ::testing::ElementsAre;

// The data holds the clip's address and does not own it, so the clip has to outlive each use; the
// fixture keeps all clips until the test ends.
AudioData Sound(Engine::AudioClip& clip, bool loop, bool interruptable, float volume = 1.0f) {
    AudioData data;
    data.SetSound(&clip);
    data.SetLoop(loop);
    data.SetInterruptable(interruptable);
    data.SetVolume(volume);
    return data;
}

class AudioComponentTest : public ComponentFamilyFixture {
protected:
    // Writes a sound file of the given length and returns a clip for it. The number of clips so
    // far keeps the file names apart: clip0.wav, clip1.wav. Each clip is allocated separately, so
    // references handed out earlier stay valid when the vector grows.
    Engine::AudioClip& Clip(double seconds) {
        const std::filesystem::path file = folder.Path() / ("clip" + std::to_string(clips.size()) + ".wav");
        AudioTest::WriteFile(file, AudioTest::Wav(seconds));
        auto clip = std::make_unique<Engine::AudioClip>();
        clip->SetFile(file.string());
        clips.push_back(std::move(clip));
        return *clips.back();
    }

    // A mill whose record for state "Working" (of Working, Idle) plays `sounds`.
    AudioComponent& Mill(std::vector<AudioData> sounds) {
        Engine::GameObject& object = NewLevelObject("Mill", {}, {"Working", "Idle"}, "Working");
        auto& audio = object.AddComponent<AudioComponent>();
        auto record = RecordFor<AudioComponentState>({"Working"});
        record.SetAudioDataList(std::move(sounds));
        audio.SetComponentStates({record});
        // Activated last, so the record for "Working", the state the object starts in, is in place
        // when the component starts up.
        object.SetActive(true);
        return audio;
    }

    // Reads the entry back from the component, which holds its own copy of the sounds given to
    // Mill. Only the first record is looked at, and an index past its list throws.
    static const AudioData& DataOf(const AudioComponent& audio, std::size_t index) {
        return audio.ComponentStates().front().AudioDataList().at(index);
    }

    Engine::AudioSystem audioSystem{runtime, std::make_unique<Engine::NullAudioBackend>()};
    Engine::Testing::TemporaryFolder folder;
    std::vector<std::unique_ptr<Engine::AudioClip>> clips;
};

TEST_F(AudioComponentTest, LeavingTheStateStopsLoopingAndInterruptableSoundsWhileOneShotsPlayOn) {
    Engine::AudioClip& hum = Clip(0.5);
    Engine::AudioClip& creak = Clip(0.5);
    Engine::AudioClip& bell = Clip(0.5);
    // The three cases side by side: the hum loops without being interruptable, the creak is an
    // interruptable one-shot, and the bell is neither.
    AudioComponent& mill = Mill({Sound(hum, true, false), Sound(creak, false, true), Sound(bell, false, false)});
    Settle();
    Engine::AudioSource* humSource = mill.ActiveSourceOf(DataOf(mill, 0));
    Engine::AudioSource* creakSource = mill.ActiveSourceOf(DataOf(mill, 1));
    Engine::AudioSource* bellSource = mill.ActiveSourceOf(DataOf(mill, 2));
    ASSERT_NE(humSource, nullptr);
    ASSERT_NE(creakSource, nullptr);
    ASSERT_NE(bellSource, nullptr);
    EXPECT_EQ(mill.AudioSources().size(), 3u) << "one new source per sound";
    EXPECT_TRUE(humSource->Spatial());
    EXPECT_TRUE(humSource->Loop());

    // Either flag is enough to stop a sound here: the hum stops because it loops, the creak
    // because it may be interrupted.
    LevelObjectOf(mill.GetGameObject()).SetState("Idle");
    EXPECT_FALSE(humSource->IsPlaying());
    EXPECT_EQ(humSource->Clip(), nullptr) << "a stopped source lets its clip go";
    EXPECT_FALSE(creakSource->IsPlaying());
    EXPECT_TRUE(bellSource->IsPlaying()) << "a non-interruptable one-shot plays to its end";
    EXPECT_FALSE(mill.IsSoundActive(DataOf(mill, 2))) << "but is forgotten";
    // Gives the half-second bell time to run out. Its source has to be idle before the mill works
    // again, as three sounds then need three free sources.
    driver.RunFrames(6);
    EXPECT_FALSE(bellSource->IsPlaying());

    LevelObjectOf(mill.GetGameObject()).SetState("Working");
    Settle();
    EXPECT_EQ(mill.AudioSources().size(), 3u) << "sources that stopped playing are used again";
    EXPECT_TRUE(mill.IsSoundActive(DataOf(mill, 0)));
}

TEST_F(AudioComponentTest, ASoundPlaysOnceAtATimeAndAgainAfterItEnded) {
    Engine::AudioClip& knock = Clip(0.3);
    // With no sounds of its own, the mill's list of sources counts only what the test plays.
    AudioComponent& mill = Mill({});
    Settle();
    const AudioData data = Sound(knock, false, false, 0.5f);
    mill.PlaySound(data);
    Engine::AudioSource* source = mill.ActiveSourceOf(data);
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f) << "no profile: the data's volume as it is";
    driver.RunFrames(1);
    // Taken after a frame has moved the sound on. No frame runs before the second reading, so a
    // restart would show as a time set back to the beginning.
    const float played = source->Time();
    mill.PlaySound(data);
    EXPECT_EQ(source->Time(), played) << "an active sound is not started again";
    EXPECT_EQ(mill.AudioSources().size(), 1u);

    // With the frame above these outlast the 0.3 seconds of the knock. The sound is then no longer
    // active, and playing it again takes the same source, so `source` can still be asked after the
    // stop.
    driver.RunFrames(4);
    EXPECT_FALSE(mill.IsSoundActive(data));
    mill.PlaySound(data);
    EXPECT_TRUE(mill.IsSoundActive(data)) << "a sound that ended plays again";
    mill.StopSound(data);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(mill.AudioSources().size(), 1u);
}

// Records what it is asked and plays nothing.
class RecordingPlayer final : public Tessel::IAudioDataPlayer {
public:
    // Notes the volume with six decimals, so 0.25 becomes "play 0.250000". It then adds a new
    // source to the component's object, starts the clip on it and returns it, which gives the
    // component something to hand to Stop later.
    Engine::AudioSource* Play(const AudioData& audioData, AudioComponent& component) override {
        calls.push_back("play " + std::to_string(audioData.Volume()));
        Engine::AudioSource& source = component.GetGameObject().AddComponent<Engine::AudioSource>();
        source.SetClip(audioData.Sound());
        source.Play();
        return &source;
    }
    void Stop(Engine::AudioSource& source) override {
        calls.push_back("stop");
        source.Stop();
    }
    std::vector<std::string> calls;
};

TEST_F(AudioComponentTest, AnInstalledPlayerTakesOverPlayingAndStopping) {
    Engine::AudioClip& hum = Clip(0.5);
    RecordingPlayer player;
    // Installed before the mill exists, because the mill starts the sound of its first state by
    // itself.
    Tessel::IAudioDataPlayer::SetCurrent(&player);
    AudioComponent& mill = Mill({Sound(hum, true, false, 0.25f)});
    Settle();
    // Leaving the state ends the looping hum, and that stop has to go through the installed player
    // as well.
    LevelObjectOf(mill.GetGameObject()).SetState("Idle");
    // The player is a local variable, so it is taken out before it goes out of scope. Null brings
    // back the default player.
    Tessel::IAudioDataPlayer::SetCurrent(nullptr);
    EXPECT_THAT(player.calls, ElementsAre("play 0.250000", "stop"));
    EXPECT_NE(dynamic_cast<Tessel::DefaultAudioDataPlayer*>(&Tessel::IAudioDataPlayer::Current()), nullptr);

    // A player that is an engine object and goes without removing itself is never called again.
    Engine::GameObject& manager = Engine::GameObject::Create("AudioManager");
    ObjectPlayer& objectPlayer = manager.AddComponent<ObjectPlayer>();
    // This player belongs to a game object and is left installed when that object is destroyed,
    // unlike the one above.
    Tessel::IAudioDataPlayer::SetCurrent(&objectPlayer);
    EXPECT_EQ(&Tessel::IAudioDataPlayer::Current(), &objectPlayer);
    Engine::Destroy(manager);
    // The destruction is carried out in this frame. After it the handle is empty, and Current
    // falls back to the default player.
    driver.RunFrames(1);
    EXPECT_NE(dynamic_cast<Tessel::DefaultAudioDataPlayer*>(&Tessel::IAudioDataPlayer::Current()), nullptr);
    // The current player is shared by all components, so the test leaves none of its own
    // installed.
    Tessel::IAudioDataPlayer::SetCurrent(nullptr);
}

}  // namespace
}  // namespace ComponentFamilyTest
