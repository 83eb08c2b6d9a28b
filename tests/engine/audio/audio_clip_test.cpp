// Audio clips: read once on first use, silent with one warning when the file is missing or broken, authored as assets.
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include "engine/content/content_database.h"
#include "engine/log/log_capture.h"
#include "engine/object/find.h"
#include "engine/scene/scene_manager.h"

#include "audio_test_support.h"

namespace AudioTest {
namespace {

using Engine::LogLevel;

// Checks when an audio clip reads its file, what it keeps from it, and what happens when nothing
// usable is found. Reading waits for the first question about the clip, such as its length, and
// the answer holds until another file is set. The cases therefore prepare file and clip first,
// then ask, and then hand the clip to a source to see whether a channel starts. The last test
// takes the same path from JSON assets and a scene instead of clips built in code.
class AudioClipTest : public AudioFixture {};

TEST_F(AudioClipTest, AMissingOrBrokenFileGivesOneWarningAndASilentClip) {
    struct Case {
        const char* name;
        std::optional<Bytes> content;  // none: the file does not exist
        std::string file;              // empty: the clip names no file
        const char* warning;
    };
    const Case cases[] = {
        {"missing file", std::nullopt, "missing.wav", "cannot be read"},
        {"text file", Bytes{'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd', '.', '.'}, "notes.wav", "not a WAV"},
        {"cut header", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't'}, "cut.wav", "format"},
        {"no file named", std::nullopt, "", "has no file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that the count of exactly one covers this clip alone.
        Engine::LogCapture log;
        Engine::AudioClip clip;
        clip.SetName("Broken");
        // With an empty name SetFile is never called, which is how the "no file named" case keeps
        // a clip without a path.
        if (!c.file.empty()) clip.SetFile((folder.Path() / c.file).string());
        // Writing after SetFile works because nothing is read before IsSilent below.
        if (c.content) WriteFile(folder.Path() / c.file, *c.content);

        EXPECT_TRUE(clip.IsSilent());
        EXPECT_EQ(clip.Length(), 0.0f);
        // Two questions have been asked by now, so a count of one also shows that the failed read
        // is remembered.
        ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << log.Lines().front().message;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "plays as silence"));

        // A silent clip does not start, and is not read (nor reported) again.
        auto& source = Source(&clip);
        source.Play();
        const Engine::AudioHandle shot = Engine::Audio::PlayOneShot(&clip);
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_TRUE(shot.IsEmpty());
        EXPECT_TRUE(backend.Channels().empty());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        // The source points to a clip that is local to this pass of the loop, so it has to go
        // before the clip does.
        runtime.DestroyImmediate(source.GetGameObject());
    }
}

TEST_F(AudioClipTest, TheFileIsReadOnceOnFirstUseAndAgainOnlyAfterSetFile) {
    Engine::AudioClip& clip = Clip(0.5);
    const std::filesystem::path first = clip.FilePath();
    EXPECT_FLOAT_EQ(clip.Length(), 0.5f);
    EXPECT_EQ(clip.Info().sampleRate, 8000u);

    // The header is remembered: the file may go without the clip noticing.
    std::filesystem::remove(first);
    EXPECT_FLOAT_EQ(clip.Length(), 0.5f);
    auto& source = Source(&clip);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());

    WriteFile(folder.Path() / "longer.wav", Wav(1.25));
    // Naming a file drops the remembered header: the next Length reads 1.25 s instead of returning
    // 0.5 s.
    clip.SetFile((folder.Path() / "longer.wav").string());
    EXPECT_FLOAT_EQ(clip.Length(), 1.25f);
}

TEST_F(AudioClipTest, ClipsAndSourcesAreAuthoredInContent) {
    Engine::Testing::TemporaryFolder content;
    WriteFile(content.Path() / "audio/beep.wav", Wav(0.75));
    // The length leaves out the terminating null, so the JSON files do not end in a zero byte.
    const auto text = [](const char* s) { return Bytes(s, s + std::char_traits<char>::length(s)); };
    WriteFile(content.Path() / "project.json", text(R"({"startScene": "Hall"})"));
    // `_file` is relative to the content folder, not to the asset. The asset's own key is its path
    // below `assets` without the suffix: `audio/beep`.
    WriteFile(content.Path() / "assets/audio/beep.asset.json",
              text(R"({"class": "AudioClip", "name": "Beep", "_file": "audio/beep.wav"})"));
    WriteFile(content.Path() / "scenes/Hall.scene.json", text(R"({"objects": [{"name": "Speaker", "position": [3, 0],
        "components": [{"class": "AudioSource", "_clip": {"asset": "audio/beep"}, "_volume": 0.5, "_loop": true,
                        "_mute": false, "_playOnAwake": true, "_ignoreListenerPause": true, "_spatial": true}]}]})"));
    // The content folder is static state shared by all clips. The destructor resets it even when
    // an ASSERT leaves the test early, and runs before the temporary folder is destroyed.
    struct ContentFolderSetting {
        explicit ContentFolderSetting(const std::filesystem::path& folder) {
            Engine::AudioClip::SetContentFolder(folder);
        }
        ~ContentFolderSetting() { Engine::AudioClip::SetContentFolder({}); }
    } setting(content.Path());
    Engine::ContentDatabase database(runtime);
    EXPECT_TRUE(database.Load(content.Path()));

    auto* beep = database.AssetAt<Engine::AudioClip>("audio/beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->Name(), "Beep");
    EXPECT_FLOAT_EQ(beep->Length(), 0.75f);

    Engine::SceneManager::LoadScene("Hall");
    driver.RunFrames(1);
    auto* source = Engine::FindObjectOfType<Engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    // The same object, not an equal one: the scene's reference and AssetAt must lead to one shared
    // clip.
    EXPECT_EQ(source->Clip(), beep);
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->IgnoreListenerPause());
    EXPECT_TRUE(source->Spatial());
    // Played when it became enabled, as `_playOnAwake` says.
    EXPECT_TRUE(source->IsPlaying());
    // Ten frames of 0.1 s outlast the 0.75 s clip, so it can only still be playing because it
    // loops.
    driver.RunFrames(10);
    EXPECT_TRUE(source->IsPlaying());
}

}  // namespace
}  // namespace AudioTest
