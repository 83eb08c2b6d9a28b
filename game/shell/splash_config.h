// SplashConfig: reading the splash sequence's "config.csv" — one picture per line, "file;seconds;True|False".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/shell/splash_image.h"

namespace Velora {

// A pure reader over the file's text (no file access), so it can be tested and fuzzed on its own.
//   - Lines end with CR LF, LF or CR. Empty lines and lines whose first character is "#" are skipped.
//   - Every other line has exactly three fields separated by ";" (blanks around a field are ignored):
//     1. the picture's file name: a bare name inside the splash folder — no "/" or "\", no "..", no ":" or
//        other characters of an address, no control characters;
//     2. the display time in seconds, a finite number >= 0 written with "." as the decimal separator whatever
//        the locale ("1,5" is refused, not read as 1 or 15);
//     3. the stretch flag, "True" or "False" in any letter case.
//   - A line outside that format is skipped and named in `problems` ("config.csv line N: ..."); the other
//     lines still count. The order of the lines is the order of display.
class SplashConfig {
public:
    static constexpr const char* kFileName = "config.csv";
    static constexpr const char* kFolderName = "Splash";
    // Larger files are not read (a configuration has a handful of lines).
    static constexpr std::size_t kMaxBytes = std::size_t{64} * 1024;

    struct Result {
        std::vector<SplashImage> images;
        std::vector<std::string> problems;
    };

    SplashConfig() = delete;

    [[nodiscard]] static Result Read(std::string_view text);
    // Whether `name` is a bare file name that stays inside its folder.
    [[nodiscard]] static bool IsBareFileName(std::string_view name);
    // The seconds field: true with `seconds` set for a finite number >= 0 in the "." notation.
    [[nodiscard]] static bool ParseSeconds(std::string_view text, float& seconds);
    // The stretch field: "true" / "false" in any letter case.
    [[nodiscard]] static bool ParseFlag(std::string_view text, bool& flag);
};

}  // namespace Velora
