// AudioFileInfo: what the header of a WAV or Ogg Vorbis file says (format, rate, channels, length).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "engine/platform/result.h"

namespace Engine {

// Read without decoding, so that clip lengths are known on every backend, with or without a device:
// a WAV file's length comes from its "fmt " and "data" chunks, an Ogg Vorbis file's from the sample rate
// of its identification header and the granule position (the sample count) of its last page.
struct AudioFileInfo {
    enum class Format : std::uint8_t { Wav, OggVorbis };

    Format format = Format::Wav;
    std::uint32_t sampleRate = 0;
    std::uint16_t channels = 0;
    double lengthSeconds = 0.0;

    // Parses a file from its first bytes and its last bytes (for a small file both are the whole file).
    // `head` must hold every chunk header up to the WAV "data" chunk, and the first Ogg page; `tail` the
    // start of the last Ogg page (the last 64 KiB always do). `fileSize` is the size of the whole file:
    // a WAV "data" chunk that claims more bytes than the file has is cut to what is there.
    static Result<AudioFileInfo> Parse(std::span<const std::uint8_t> head, std::span<const std::uint8_t> tail,
                                       std::uint64_t fileSize);

    // Reads the needed parts of a file and parses them; the failure names what is wrong, not the path.
    static Result<AudioFileInfo> Read(const std::filesystem::path& path);

    // Bytes read from each end of a file by Read. An Ogg page is at most 65,307 bytes long.
    static constexpr std::size_t kHeadBytes = 1u << 20;
    static constexpr std::size_t kTailBytes = 80u * 1024u;

    [[nodiscard]] static std::string_view FormatName(Format format);
};

}  // namespace Engine
