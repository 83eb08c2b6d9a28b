// JSON with comments read under hard limits (size, nesting), with line-and-column messages and no throws.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// Limits that keep hostile or broken files from exhausting the stack or the memory.
struct JsonLimits {
    // Larger texts are refused before any parsing.
    std::size_t maxBytes = std::size_t{16} * 1024 * 1024;
    // Objects and lists nested deeper than this are refused while parsing, before the stack can grow with them.
    std::size_t maxDepth = 256;
};

// A problem found in a text that still parsed, located by the JSON pointer of the value concerned.
struct JsonNotice {
    std::string pointer;
    std::string message;
};

struct JsonReadResult {
    bool ok = false;
    nlohmann::json value;
    // When not ok: "line L, column C: <what>" (or only "<what>" when the text is refused as a whole).
    std::string error;
    // Duplicate keys (the last value is kept); reported even when the text is otherwise fine.
    std::vector<JsonNotice> notices;
};

// Parses JSON text in which // and /* */ comments may appear. Never throws and never recurses per level of
// nesting; malformed, truncated, too deep or too large input gives ok == false with a message.
[[nodiscard]] JsonReadResult ReadJson(std::string_view text, const JsonLimits& limits = {});

}  // namespace Engine
