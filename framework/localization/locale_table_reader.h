// LocaleTableReader: turns the text of a "locale.csv" language table into key-to-text pairs, defensively.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tessel {

// The parsed table. `messages` explain lines that were skipped because they are broken (not the blank lines,
// comments and header lines that the format skips on purpose); `duplicates` lists the key of every extra
// occurrence of a key, in file order.
struct LocaleTable {
    std::unordered_map<std::string, std::string> strings;
    std::vector<std::string> keys;  // in file order, each once
    std::vector<std::string> duplicates;
    std::vector<std::string> messages;
};

// Format: UTF-8; lines end with CR LF, LF or CR; each line is split at every ';' (no quoting, no escaping):
// field 1 is the key, field 2 the text, further fields are ignored. A line with fewer than two fields or an
// empty key is skipped; keys are case-sensitive and the first occurrence of a key wins. Texts are verbatim
// (rich-text tags, placeholders and the two characters backslash-n stay as they are).
//
// Hardening, so that no table can lose its first key, crash the game or exhaust memory:
//   - a UTF-8 byte-order mark at the very start is skipped;
//   - a text larger than kMaxTableBytes is refused whole (one message, empty table);
//   - a line longer than kMaxLineBytes, a line that is not valid UTF-8, and a line whose key or text holds an
//     odd number of '"' (a spreadsheet's quoted field cut apart by the separator) are skipped with a message
//     naming the line number.
class LocaleTableReader {
public:
    static constexpr std::size_t kMaxTableBytes = std::size_t{16} * 1024 * 1024;
    static constexpr std::size_t kMaxLineBytes = std::size_t{64} * 1024;

    LocaleTableReader() = delete;

    [[nodiscard]] static LocaleTable Parse(std::string_view text);

    // Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
    [[nodiscard]] static bool IsValidUtf8(std::string_view text);

    // "Duplicates found: a; b; " for the duplicates of `table`; empty when there are none.
    [[nodiscard]] static std::string DuplicatesMessage(const LocaleTable& table);
};

}  // namespace Tessel
