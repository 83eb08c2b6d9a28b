// Fuzzes the language-table reader: any bytes must parse without a crash, and every entry kept is well-formed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/localization/locale_table_reader.h"

// Parses the input once, then checks the key list against the string map and aborts on the first
// mismatch, which libFuzzer records as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Tessel::LocaleTable table = Tessel::LocaleTableReader::Parse(text);
    if (table.keys.size() != table.strings.size()) std::abort();
    for (const auto& key : table.keys) {
        const auto it = table.strings.find(key);
        // The end check comes first, so the `it->second` tests after it run only on an entry that
        // was found.
        if (it == table.strings.end() || key.empty() || key.find(';') != std::string_view::npos ||
            it->second.find(';') != std::string_view::npos || key.size() > Tessel::LocaleTableReader::kMaxLineBytes ||
            !Tessel::LocaleTableReader::IsValidUtf8(key) || !Tessel::LocaleTableReader::IsValidUtf8(it->second)) {
            std::abort();
        }
    }
    return 0;
}
