// Reading sound file headers: WAV chunk layouts and Ogg Vorbis page structure, good and broken.
#include "engine/audio/audio_file_info.h"

#include <gtest/gtest.h>

#include "audio_test_support.h"

namespace AudioTest {
namespace {

using Engine::AudioFileInfo;

struct HeaderCase {
    const char* name;
    Bytes bytes;
    double length;       // expected when `error` is empty
    std::uint32_t rate;  // expected when `error` is empty
    const char* error;   // a part of the expected failure, or "" for success
};

Bytes WavWithListBeforeData() {
    Bytes chunks;
    PutPcmFormat(chunks, 8000, 1, 8);
    PutTag(chunks, "LIST");
    PutU32(chunks, 5);  // odd: one pad byte follows
    chunks.insert(chunks.end(), {'I', 'N', 'F', 'O', 'x', 0});
    PutTag(chunks, "data");
    PutU32(chunks, 2000);
    chunks.insert(chunks.end(), 2000, 0x80);
    return Riff(chunks);
}

Bytes WavClaimingMoreThanItHolds() {
    Bytes chunks;
    PutPcmFormat(chunks, 8000, 1, 16);
    PutTag(chunks, "data");
    PutU32(chunks, 0xFFFFFFFFu);           // as streaming writers leave it
    chunks.insert(chunks.end(), 8000, 0);  // 4,000 frames
    return Riff(chunks);
}

Bytes WavDataBeforeFormat() {
    Bytes chunks;
    PutTag(chunks, "data");
    PutU32(chunks, 2);
    PutU16(chunks, 0);
    PutPcmFormat(chunks, 8000, 1, 16);
    return Riff(chunks);
}

Bytes WavWithoutFormat() {
    Bytes chunks;
    PutTag(chunks, "data");
    PutU32(chunks, 0);
    return Riff(chunks);
}

Bytes WavWithZeroRate() {
    Bytes chunks;
    PutPcmFormat(chunks, 0, 1, 16);
    PutTag(chunks, "data");
    PutU32(chunks, 0);
    return Riff(chunks);
}

Bytes OggWithTrailingLookalike() {
    // Bytes after the last page that contain the capture pattern of another stream must not be taken
    // for the last page.
    Bytes b = OggVorbis(22050, 44100);
    const Bytes stranger = OggPage(0x9999, 5, 0, 0, Bytes(10, 1));
    b.insert(b.end(), stranger.begin(), stranger.end());
    return b;
}

Bytes OggWithoutSampleCount() {
    Bytes b = OggPage(7, ~std::uint64_t{0}, 0x02, 0, VorbisIdentification(48000, 2));
    const Bytes open = OggPage(7, ~std::uint64_t{0}, 0, 1, Bytes(20, 0));
    b.insert(b.end(), open.begin(), open.end());
    return b;
}

Bytes OggOpus() {
    Bytes head{'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2, 0, 0};
    PutU32(head, 48000);
    return OggPage(3, 0, 0x02, 0, head);
}

Bytes OggOther() { return OggPage(3, 0, 0x02, 0, Bytes{0x7F, 'F', 'L', 'A', 'C', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}); }

TEST(AudioFileInfoTest, ReadsTheLengthFromTheHeaderOrSaysWhatIsWrong) {
    const HeaderCase cases[] = {
        {"PCM16 mono", Wav(1.0, 8000, 1), 1.0, 8000, ""},
        {"PCM16 stereo", Wav(0.5, 44100, 2), 0.5, 44100, ""},
        {"8-bit with an odd-sized chunk before the data", WavWithListBeforeData(), 0.25, 8000, ""},
        {"data chunk larger than the file", WavClaimingMoreThanItHolds(), 0.5, 8000, ""},
        {"Ogg Vorbis", OggVorbis(22050, 44100), 2.0, 22050, ""},
        {"Ogg Vorbis followed by another stream's bytes", OggWithTrailingLookalike(), 2.0, 22050, ""},
        {"data before format", WavDataBeforeFormat(), 0, 0, "before its format chunk"},
        {"no format chunk", WavWithoutFormat(), 0, 0, "format chunk"},
        {"zero sample rate", WavWithZeroRate(), 0, 0, "no sample rate"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, 0, 0, "not a WAV or Ogg"},
        {"empty", Bytes{}, 0, 0, "not a WAV or Ogg"},
        {"RIFF cut after its type", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, 0, 0, "format chunk"},
        {"Ogg Opus", OggOpus(), 0, 0, "Opus"},
        {"Ogg FLAC", OggOther(), 0, 0, "not Vorbis"},
        {"Ogg without a finished packet", OggWithoutSampleCount(), 0, 0, "no Ogg page with a sample count"},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto info = AudioFileInfo::Parse(c.bytes, c.bytes, c.bytes.size());
        if (std::string(c.error).empty()) {
            ASSERT_TRUE(info) << info.Error();
            EXPECT_NEAR(info.Value().lengthSeconds, c.length, 1e-9);
            EXPECT_EQ(info.Value().sampleRate, c.rate);
        } else {
            ASSERT_FALSE(info);
            EXPECT_NE(info.Error().find(c.error), std::string::npos) << info.Error();
        }
    }
}

TEST(AudioFileInfoTest, ReadsOnlyTheEndsOfALargeFile) {
    // A 3 MiB Ogg stream: the identification page is in the head, the last page in the tail, and the
    // middle is never looked at.
    Engine::Testing::TemporaryFolder folder;
    Bytes bytes = OggPage(5, 0, 0x02, 0, VorbisIdentification(44100, 2));
    for (std::uint32_t page = 1; bytes.size() < 3u * 1024u * 1024u; ++page) {
        const Bytes data = OggPage(5, page * 1000ull, 0, page, Bytes(60000, static_cast<std::uint8_t>(page)));
        bytes.insert(bytes.end(), data.begin(), data.end());
    }
    const Bytes last = OggPage(5, 441000, 0x04, 9999, Bytes(100, 0));
    bytes.insert(bytes.end(), last.begin(), last.end());
    WriteFile(folder.Path() / "long.ogg", bytes);

    const auto info = AudioFileInfo::Read(folder.Path() / "long.ogg");
    ASSERT_TRUE(info) << info.Error();
    EXPECT_EQ(info.Value().format, AudioFileInfo::Format::OggVorbis);
    EXPECT_NEAR(info.Value().lengthSeconds, 10.0, 1e-9);
    EXPECT_FALSE(AudioFileInfo::Read(folder.Path() / "missing.ogg"));
}

TEST(AudioFileInfoTest, ReadsTheOggFilesOfTheContentFolder) {
    // Files made by a real encoder, so that the page layout is not only our own idea of it.
    const std::filesystem::path audio = ContentAudioFolder();
    if (audio.empty()) GTEST_SKIP() << "the content folder is not found from the test";
    const auto info = AudioFileInfo::Read(audio / "gallery_theme.ogg");
    ASSERT_TRUE(info) << info.Error();
    EXPECT_EQ(info.Value().format, AudioFileInfo::Format::OggVorbis);
    EXPECT_EQ(info.Value().sampleRate, 22050u);
    EXPECT_NEAR(info.Value().lengthSeconds, 4.0, 1e-3);
}

}  // namespace
}  // namespace AudioTest
