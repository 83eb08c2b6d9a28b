// SplashConfig: the line format of "config.csv", its checks and the problems it reports.
#include "game/shell/splash_config.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace Velora {

namespace {

// Turns configuration text into a list of pictures and a list of readable problems. ForEachLine
// cuts the text into numbered lines, and Read splits each into trimmed fields and passes them to
// the three field checks in order. The first check that fails adds one problem and drops that line
// only. The field checks keep no state, so they can be called on their own.
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Only ASCII letters change, whatever the locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// A line shown in a problem: at most 80 bytes, control characters as "?".
std::string Shown(std::string_view line) {
    std::string shown;
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and turn
    // into "?" as well.
    for (const char c : line.substr(0, 80)) shown.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
    if (line.size() > 80) shown += "...";
    return shown;
}

// Calls `take(line, number)` for every line; lines end with CR LF, LF or CR.
template <class F>
void ForEachLine(std::string_view text, F&& take) {
    std::size_t number = 1;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = begin;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        take(text.substr(begin, end - begin), number);
        if (end >= text.size()) return;
        // CR LF counts as one line end: in "a\r\nb" the first line ends at 1 and the next begins
        // at 3, not at an empty line between them.
        begin = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
        ++number;
        // A line end at the very end of the text opens no further line, so "a\n" gives one line.
        // Empty text still gives one empty line, which Read skips.
        if (begin == text.size()) return;
    }
}

}  // namespace

bool SplashConfig::IsBareFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Two dots are refused anywhere in the name, so "a..b.png" fails too.
    if (name.find("..") != std::string_view::npos) return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return false;
        switch (c) {
            case '/':
            case '\\':
            case ':':
            case '?':
            case '#':
            case '%':
            case '*':
            case '"':
            case '<':
            case '>':
            case '|':
                return false;
            default:
                break;
        }
    }
    return true;
}

bool SplashConfig::ParseSeconds(std::string_view text, float& seconds) {
    if (text.empty()) return false;
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole field must be consumed: for "1,5" the parse stops at the comma with the value 1,
    // and the end check refuses it.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    // from_chars also accepts "inf" and "nan", and a NaN would pass the comparison with zero. The
    // caller's value is written only after every check.
    if (!std::isfinite(value) || value < 0.0f) return false;
    seconds = value;
    return true;
}

bool SplashConfig::ParseFlag(std::string_view text, bool& flag) {
    if (EqualsIgnoringCase(text, "true")) {
        flag = true;
        return true;
    }
    if (EqualsIgnoringCase(text, "false")) {
        flag = false;
        return true;
    }
    return false;
}

SplashConfig::Result SplashConfig::Read(std::string_view text) {
    Result result;
    ForEachLine(text, [&result](std::string_view line, std::size_t number) {
        // The test looks at the untrimmed line: one made only of blanks, or with a blank before
        // "#", goes on and is reported as a problem.
        if (line.empty() || line.front() == '#') return;
        const std::string where = std::string(kFileName) + " line " + std::to_string(number) + ": ";
        std::vector<std::string_view> fields;
        std::size_t begin = 0;
        while (true) {
            const std::size_t separator = line.find(';', begin);
            fields.push_back(
                Trim(line.substr(begin, separator == std::string_view::npos ? line.npos : separator - begin)));
            // Stops at a fourth field, enough to know the line is wrong however many separators
            // follow. "a.png;2;True;" also has four fields, the last one empty, and is refused.
            if (separator == std::string_view::npos || fields.size() > 3) break;
            begin = separator + 1;
        }
        if (fields.size() != 3) {
            result.problems.push_back(where + "expected \"file;seconds;True|False\", found \"" + Shown(line) + "\"");
            return;
        }
        SplashImage image;
        if (!IsBareFileName(fields[0])) {
            result.problems.push_back(where + "\"" + Shown(fields[0]) +
                                      "\" is not a bare file name inside the splash folder");
            return;
        }
        if (!ParseSeconds(fields[1], image.Duration)) {
            result.problems.push_back(where + "\"" + Shown(fields[1]) +
                                      "\" is not a number of seconds (written with \".\")");
            return;
        }
        if (!ParseFlag(fields[2], image.Stretch)) {
            result.problems.push_back(where + "\"" + Shown(fields[2]) + "\" is neither True nor False");
            return;
        }
        // The name is copied because the fields are only views into the caller's text.
        image.ImageName = std::string(fields[0]);
        result.images.push_back(std::move(image));
    });
    return result;
}

}  // namespace Velora
