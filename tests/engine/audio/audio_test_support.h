// Shared pieces of the audio tests: sound files written in code, and a runtime with a null audio backend.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/headless/headless_driver.h"
#include "engine/object/game_object.h"
#include "engine/platform/velora_home_fixture.h"
#include "engine/runtime/runtime.h"

namespace AudioTest {

using Bytes = std::vector<std::uint8_t>;

inline void PutU16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

inline void PutU32(Bytes& b, std::uint32_t v) {
    PutU16(b, v & 0xFFFF);
    PutU16(b, v >> 16);
}

inline void PutTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A "fmt " chunk for integer PCM.
inline void PutPcmFormat(Bytes& b, std::uint32_t rate, std::uint16_t channels, std::uint16_t bits) {
    PutTag(b, "fmt ");
    PutU32(b, 16);
    PutU16(b, 1);
    PutU16(b, channels);
    PutU32(b, rate);
    PutU32(b, rate * channels * bits / 8);
    PutU16(b, static_cast<std::uint16_t>(channels * bits / 8));
    PutU16(b, bits);
}

// A RIFF/WAVE file around the given chunks (the RIFF size is not checked by readers, but kept right).
inline Bytes Riff(const Bytes& chunks) {
    Bytes b;
    PutTag(b, "RIFF");
    PutU32(b, static_cast<std::uint32_t>(4 + chunks.size()));
    PutTag(b, "WAVE");
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}

// A 16-bit PCM WAV of `seconds` holding a quiet 440 Hz tone.
inline Bytes Wav(double seconds, std::uint32_t rate = 8000, std::uint16_t channels = 1) {
    Bytes chunks;
    PutPcmFormat(chunks, rate, channels, 16);
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
    PutTag(chunks, "data");
    PutU32(chunks, frames * channels * 2);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto sample = static_cast<std::int16_t>(2000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate));
        for (std::uint16_t c = 0; c < channels; ++c) PutU16(chunks, static_cast<std::uint16_t>(sample));
    }
    return Riff(chunks);
}

// One Ogg page of stream `serial` holding `payload` as one packet.
inline Bytes OggPage(std::uint32_t serial, std::uint64_t granule, std::uint8_t type, std::uint32_t sequence,
                     const Bytes& payload) {
    Bytes b;
    PutTag(b, "OggS");
    b.push_back(0);
    b.push_back(type);
    PutU32(b, static_cast<std::uint32_t>(granule & 0xFFFFFFFFu));
    PutU32(b, static_cast<std::uint32_t>(granule >> 32));
    PutU32(b, serial);
    PutU32(b, sequence);
    PutU32(b, 0);  // checksum: not checked by the header reader
    Bytes lacing;
    std::size_t left = payload.size();
    while (left >= 255) {
        lacing.push_back(255);
        left -= 255;
    }
    lacing.push_back(static_cast<std::uint8_t>(left));
    b.push_back(static_cast<std::uint8_t>(lacing.size()));
    b.insert(b.end(), lacing.begin(), lacing.end());
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

// The Vorbis identification packet.
inline Bytes VorbisIdentification(std::uint32_t rate, std::uint8_t channels) {
    Bytes p{1, 'v', 'o', 'r', 'b', 'i', 's'};
    PutU32(p, 0);
    p.push_back(channels);
    PutU32(p, rate);
    PutU32(p, 0);
    PutU32(p, 96000);
    PutU32(p, 0);
    p.push_back(0xB8);
    p.push_back(1);
    return p;
}

// The page structure of an Ogg Vorbis file (no real audio): identification, a data page, the last page.
inline Bytes OggVorbis(std::uint32_t rate, std::uint64_t totalSamples, std::uint32_t serial = 0x1234) {
    Bytes b = OggPage(serial, 0, 0x02, 0, VorbisIdentification(rate, 2));
    const Bytes middle = OggPage(serial, totalSamples / 2, 0, 1, Bytes(300, 0x55));
    const Bytes last = OggPage(serial, totalSamples, 0x04, 2, Bytes(40, 0x66));
    b.insert(b.end(), middle.begin(), middle.end());
    b.insert(b.end(), last.begin(), last.end());
    return b;
}

// The project's content/audio folder, found from this file's path as the compiler saw it. That path may be
// relative to the folder the compiler ran in (ccache rewrites it so), which is the test's working folder or one
// above it. Empty when it cannot be found.
inline std::filesystem::path ContentAudioFolder() {
    const std::filesystem::path relative = std::filesystem::path(__FILE__).parent_path() / "../../../content/audio";
    if (relative.is_absolute()) return std::filesystem::exists(relative) ? relative : std::filesystem::path{};
    std::error_code error;
    for (std::filesystem::path base = std::filesystem::current_path(error); !base.empty(); base = base.parent_path()) {
        const std::filesystem::path candidate = base / relative;
        if (std::filesystem::exists(candidate / "gallery_theme.ogg", error))
            return std::filesystem::absolute(candidate);
        if (base == base.parent_path()) break;
    }
    return {};
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "could not write " << path;
}

// A runtime stepped at 0.1 s per frame, with an audio system on the null backend, and clips written to a
// temporary folder.
class AudioFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.1f;

    // A clip of `seconds`, in a file of its own.
    Engine::AudioClip& Clip(double seconds, const std::string& name = "clip") {
        const std::filesystem::path file = folder.Path() / (name + std::to_string(clips.size()) + ".wav");
        WriteFile(file, Wav(seconds));
        auto clip = std::make_unique<Engine::AudioClip>();
        clip->SetName(name);
        clip->SetFile(file.string());
        clips.push_back(std::move(clip));
        return *clips.back();
    }

    Engine::AudioSource& Source(Engine::AudioClip* clip, const std::string& name = "Speaker") {
        auto& source = Engine::GameObject::Create(name).AddComponent<Engine::AudioSource>();
        source.SetClip(clip);
        return source;
    }

    // The backend channel that plays `clip` (each test gives every sound its own clip), or null.
    const Engine::NullAudioBackend::Channel* ChannelOf(const Engine::AudioClip& clip) const {
        for (const auto& [number, channel] : backend.Channels()) {
            if (channel.clipId == clip.GetInstanceID()) return &channel;
        }
        return nullptr;
    }

    Engine::Runtime runtime;
    Engine::AudioSystem audio{runtime, std::make_unique<Engine::NullAudioBackend>()};
    Engine::NullAudioBackend& backend = static_cast<Engine::NullAudioBackend&>(audio.Backend());
    Engine::HeadlessDriver driver{runtime, kFrame};
    Engine::Testing::TemporaryFolder folder;
    std::vector<std::unique_ptr<Engine::AudioClip>> clips;
};

}  // namespace AudioTest
