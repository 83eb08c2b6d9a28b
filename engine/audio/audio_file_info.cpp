// AudioFileInfo: WAV chunk and Ogg page header parsing.
#include "engine/audio/audio_file_info.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace Engine {

namespace {

using ByteSpan = std::span<const std::uint8_t>;

// Works out a sound file's format, sample rate, channels and length from raw bytes, without
// decoding. Read loads the start of the file and, for larger files, a block from its end; Parse
// then chooses the WAV or Ogg parser by the leading tags. The little-endian readers do no bounds
// checks, so the parsers test sizes before calling them. Failures travel back as a Result holding
// the reason.
std::uint16_t ReadU16(ByteSpan b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }

// Each byte is widened to unsigned before its shift, since a byte of 0x80 or more shifted by 24
// would not fit a signed int.
std::uint32_t ReadU32(ByteSpan b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint64_t ReadU64(ByteSpan b, std::size_t at) {
    return static_cast<std::uint64_t>(ReadU32(b, at)) | (static_cast<std::uint64_t>(ReadU32(b, at + 4)) << 32);
}

// The size test comes first, so a tag that would run past the end counts as absent.
bool HasTag(ByteSpan b, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

// WAV format codes whose samples all have the size of one block.
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatALaw = 6;
constexpr std::uint16_t kFormatMuLaw = 7;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Walks the chunks in file order and returns as soon as it meets "data", so the format and "fact"
// chunks count only when they come before it. Other chunks are skipped by their size.
Result<AudioFileInfo> ParseWav(ByteSpan head, std::uint64_t fileSize) {
    struct Format {
        std::uint16_t code = 0;
        std::uint16_t channels = 0;
        std::uint32_t rate = 0;
        std::uint32_t byteRate = 0;
        std::uint16_t blockAlign = 0;
    };
    bool haveFormat = false;
    Format fmt;
    std::uint32_t factFrames = 0;
    bool haveFact = false;
    // The first chunk follows 12 bytes: "RIFF", a size and "WAVE". The 64-bit position lets a
    // chunk size near the 32-bit limit carry it past the head and end the loop instead of wrapping
    // round.
    std::uint64_t pos = 12;
    while (pos + 8 <= head.size()) {
        const auto at = static_cast<std::size_t>(pos);
        const std::uint32_t size = ReadU32(head, at + 4);
        const std::size_t body = at + 8;
        if (HasTag(head, at, "fmt ")) {
            if (size < 16 || body + 16 > head.size()) return Failure{"the WAV format chunk is too short"};
            fmt = {ReadU16(head, body), ReadU16(head, body + 2), ReadU32(head, body + 4), ReadU32(head, body + 8),
                   ReadU16(head, body + 12)};
            haveFormat = true;
        } else if (HasTag(head, at, "fact") && size >= 4 && body + 4 <= head.size()) {
            factFrames = ReadU32(head, body);
            haveFact = true;
        } else if (HasTag(head, at, "data")) {
            if (!haveFormat) return Failure{"the WAV data chunk comes before its format chunk"};
            if (fmt.channels == 0 || fmt.rate == 0) return Failure{"the WAV format has no channels or no sample rate"};
            // Sample data may run far past the loaded head, so what is there is measured against
            // the file size. In a 1,044-byte file with the data body at 44, a chunk claiming 4,000
            // bytes counts as 1,000.
            const std::uint64_t available = fileSize > body ? fileSize - body : 0;
            const std::uint64_t dataBytes = std::min<std::uint64_t>(size, available);
            AudioFileInfo info;
            info.format = AudioFileInfo::Format::Wav;
            info.sampleRate = fmt.rate;
            info.channels = fmt.channels;
            const bool blockSized = fmt.code == kFormatPcm || fmt.code == kFormatFloat || fmt.code == kFormatALaw ||
                                    fmt.code == kFormatMuLaw || fmt.code == kFormatExtensible;
            if (blockSized) {
                if (fmt.blockAlign == 0) return Failure{"the WAV format has a block size of 0"};
                // Integer division drops a trailing partial block: 176,403 bytes in 4-byte blocks
                // are 44,100 frames, which is 1 second at 44,100 Hz.
                info.lengthSeconds = static_cast<double>(dataBytes / fmt.blockAlign) / fmt.rate;
            } else if (haveFact) {
                // For other codes a block may hold many frames, so the stored frame count is used,
                // and the average byte rate only when there is none.
                info.lengthSeconds = static_cast<double>(factFrames) / fmt.rate;
            } else if (fmt.byteRate > 0) {
                info.lengthSeconds = static_cast<double>(dataBytes) / fmt.byteRate;
            } else {
                return Failure{"the WAV format gives no way to know its length"};
            }
            return info;
        }
        // Chunks are padded to an even size.
        pos = body + static_cast<std::uint64_t>(size) + (size & 1u);
    }
    return Failure{haveFormat ? "the WAV file has no data chunk" : "the WAV file has no format chunk"};
}

constexpr std::size_t kOggHeaderBytes = 27;  // up to and including the segment count

// The size of the Ogg page starting at `at`, or 0 when its segment table is cut off.
std::size_t OggPageSize(ByteSpan b, std::size_t at) {
    if (at + kOggHeaderBytes > b.size()) return 0;
    const std::size_t segments = b[at + 26];
    if (at + kOggHeaderBytes + segments > b.size()) return 0;
    std::size_t body = 0;
    // The body length is the sum of the segment table: entries 255, 255 and 10 give 520 bytes, and
    // with 27 header bytes and 3 table bytes the page is 550 long.
    for (std::size_t i = 0; i < segments; ++i) body += b[at + kOggHeaderBytes + i];
    return kOggHeaderBytes + segments + body;
}

// Channels and rate come from the first page, the length from the last usable page in the tail.
// The serial number ties the two together, so pages of another stream in the same file are passed
// over.
Result<AudioFileInfo> ParseOgg(ByteSpan head, ByteSpan tail) {
    if (head.size() < kOggHeaderBytes || head[4] != 0) return Failure{"the Ogg page header is broken"};
    const std::uint32_t serial = ReadU32(head, 14);
    // The packet data starts after the segment table, so a page with one segment has it at byte
    // 28.
    const std::size_t payload = kOggHeaderBytes + head[26];
    if (HasTag(head, payload, "OpusHead")) return Failure{"Ogg Opus is not supported (use Ogg Vorbis)"};
    // The Vorbis identification header: type 1, "vorbis", version (4), channels (1), sample rate (4).
    if (payload + 16 > head.size() || head[payload] != 1 || !HasTag(head, payload + 1, "vorbis")) {
        return Failure{"the Ogg stream is not Vorbis"};
    }
    AudioFileInfo info;
    info.format = AudioFileInfo::Format::OggVorbis;
    info.channels = head[payload + 11];
    info.sampleRate = ReadU32(head, payload + 12);
    if (info.channels == 0 || info.sampleRate == 0)
        return Failure{"the Vorbis header has no channels or no sample rate"};
    // The last page of the stream that completes a packet carries the total sample count. Pages are found
    // by their capture pattern from the end; a match inside packet data is rejected unless it is a whole
    // page of this stream.
    constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};
    // Starts one past the last offset where a whole header fits, because the condition decrements
    // before the body runs. For a 100-byte tail that is 74, so 73 is tested first; a tail shorter
    // than a header skips the loop.
    for (std::size_t at = tail.size() >= kOggHeaderBytes ? tail.size() - kOggHeaderBytes + 1 : 0; at-- > 0;) {
        if (!HasTag(tail, at, "OggS") || tail[at + 4] != 0 || ReadU32(tail, at + 14) != serial) continue;
        const std::size_t size = OggPageSize(tail, at);
        if (size == 0 || at + size > tail.size()) continue;
        const std::uint64_t granule = ReadU64(tail, at + 6);
        // All bits set marks a page on which no packet ends, so the search moves on to an earlier
        // one.
        if (granule == kNoGranule) continue;
        // A count of 88,200 samples at 44,100 Hz gives 2 seconds.
        info.lengthSeconds = static_cast<double>(granule) / info.sampleRate;
        return info;
    }
    return Failure{"no Ogg page with a sample count was found at the end of the file"};
}

}  // namespace

Result<AudioFileInfo> AudioFileInfo::Parse(std::span<const std::uint8_t> head, std::span<const std::uint8_t> tail,
                                           std::uint64_t fileSize) {
    if (HasTag(head, 0, "RIFF") && HasTag(head, 8, "WAVE")) return ParseWav(head, fileSize);
    if (HasTag(head, 0, "OggS")) return ParseOgg(head, tail);
    return Failure{"not a WAV or Ogg Vorbis file"};
}

Result<AudioFileInfo> AudioFileInfo::Read(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload reports a missing file as a Failure instead of throwing.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return Failure{"the file cannot be read: " + error.message()};
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failure{"the file cannot be opened"};
    // A short read returns false, which also covers a file that shrank after its size was taken.
    const auto readAt = [&in](std::uintmax_t offset, std::size_t count, std::vector<std::uint8_t>& out) {
        out.resize(count);
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
        return static_cast<std::size_t>(in.gcount()) == count;
    };
    std::vector<std::uint8_t> head;
    if (!readAt(0, static_cast<std::size_t>(std::min<std::uintmax_t>(size, kHeadBytes)), head)) {
        return Failure{"the file cannot be read to its end"};
    }
    // The head already holds the whole file here, so it serves as the tail too.
    if (size <= kHeadBytes) return Parse(head, head, size);
    std::vector<std::uint8_t> tail;
    // The subtraction cannot wrap: the size is above kHeadBytes at this point, and kTailBytes is
    // smaller than that.
    if (!readAt(size - kTailBytes, kTailBytes, tail)) return Failure{"the file cannot be read to its end"};
    return Parse(head, tail, size);
}

std::string_view AudioFileInfo::FormatName(Format format) {
    switch (format) {
        case Format::Wav:
            return "WAV";
        case Format::OggVorbis:
            return "Ogg Vorbis";
    }
    return "unknown";
}

}  // namespace Engine
