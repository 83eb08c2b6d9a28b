// JsonPointerToken: a key or name written as one token of a JSON pointer.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

// "~" becomes "~0" and "/" becomes "~1", as the pointer syntax asks; everything else stays.
[[nodiscard]] inline std::string JsonPointerToken(std::string_view key) {
    std::string token;
    token.reserve(key.size());
    for (const char c : key) {
        if (c == '~') {
            token += "~0";
        } else if (c == '/') {
            token += "~1";
        } else {
            token += c;
        }
    }
    return token;
}

}  // namespace Engine
