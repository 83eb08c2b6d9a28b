// LocaleTableReader: line splitting, field splitting and the checks that skip broken lines.
#include "framework/localization/locale_table_reader.h"

#include <algorithm>
#include <cstdint>

namespace Tessel {

namespace {

// Splits a whole table held in memory into lines and each line into key and text, keeping broken
// lines out of the result. Parse walks the text with NextLine, which advances a position owned by
// Parse, and tests length, separators, UTF-8 and quotes in that order before storing an entry.
// Broken lines leave a numbered message, while repeated keys go to a list of their own that
// DuplicatesMessage joins into one string.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The next line of `text` from `pos`, with `pos` moved past its end ("\r?\n|\r").
std::string_view NextLine(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
        pos = text.size();
        return text.substr(start);
    }
    pos = end + 1;
    // CR LF counts as one line end: for "a\r\nb" the position goes from 1 to 2 and then to 3.
    // Otherwise the LF would count as an empty line and shift later line numbers.
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    return text.substr(start, end - start);
}

std::string LinePrefix(std::size_t lineNumber) { return "line " + std::to_string(lineNumber) + ": "; }

}  // namespace

bool LocaleTableReader::IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t code = 0;
        // 0xC0 and 0xC1 are left out because they could only begin overlong forms, so two-byte
        // sequences need no check after decoding.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) return false;
            code = (code << 6u) | (next & 0x3Fu);
        }
        // Overlong forms show up only in the decoded value: E0 80 80 gives 0, below the 0x800
        // where three bytes become necessary.
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF))) return false;
        if (code >= 0xD800 && code <= 0xDFFF) return false;
        i += length;
    }
    return true;
}

LocaleTable LocaleTableReader::Parse(std::string_view text) {
    LocaleTable table;
    if (text.size() > kMaxTableBytes) {
        table.messages.push_back("the table has " + std::to_string(text.size()) + " bytes, more than the " +
                                 std::to_string(kMaxTableBytes) + " allowed; nothing was read");
        return table;
    }
    // Left in place, the mark would become part of the first key, and lookups of that key would
    // fail.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    std::size_t pos = 0;
    std::size_t lineNumber = 0;
    while (pos < text.size()) {
        const std::string_view line = NextLine(text, pos);
        ++lineNumber;
        if (line.size() > kMaxLineBytes) {
            table.messages.push_back(LinePrefix(lineNumber) + "longer than " + std::to_string(kMaxLineBytes) +
                                     " bytes; skipped");
            continue;
        }
        const std::size_t first = line.find(';');
        // Runs before the UTF-8 check, so a line that is no entry gives no message whatever its
        // bytes are.
        if (first == std::string_view::npos || first == 0) continue;  // no text, or no key: not an entry
        if (!IsValidUtf8(line)) {
            table.messages.push_back(LinePrefix(lineNumber) + "not valid UTF-8; skipped");
            continue;
        }
        const std::string_view key = line.substr(0, first);
        const std::size_t second = line.find(';', first + 1);
        // For "play;Start;note" the separators are at 4 and 10, so the text is the 5 characters
        // from 5, "Start".
        const std::string_view value =
            line.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
        const auto quotes = std::count(key.begin(), key.end(), '"') + std::count(value.begin(), value.end(), '"');
        if (quotes % 2 != 0) {
            table.messages.push_back(LinePrefix(lineNumber) + "unbalanced '\"' (the table has no quoting: a text " +
                                     "cannot hold ';'); skipped");
            continue;
        }
        // try_emplace leaves the first text untouched when the key exists.
        auto [it, inserted] = table.strings.try_emplace(std::string(key), value);
        if (inserted) {
            table.keys.push_back(it->first);
        } else {
            table.duplicates.emplace_back(key);
        }
    }
    return table;
}

std::string LocaleTableReader::DuplicatesMessage(const LocaleTable& table) {
    if (table.duplicates.empty()) return {};
    std::string message = "Duplicates found: ";
    for (const std::string& key : table.duplicates) message += key + "; ";
    return message;
}

}  // namespace Tessel
