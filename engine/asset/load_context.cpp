// JSON pointer tracking of LoadContext.
#include "engine/asset/load_context.h"

namespace Engine {

void LoadContext::Push(std::string_view token) {
    std::string escaped;
    escaped.reserve(token.size());
    for (char c : token) {
        if (c == '~') {
            escaped += "~0";
        } else if (c == '/') {
            escaped += "~1";
        } else {
            escaped += c;
        }
    }
    _pointer.push_back(std::move(escaped));
}

void LoadContext::Push(std::size_t index) { _pointer.push_back(std::to_string(index)); }

std::string LoadContext::Pointer() const {
    std::string out;
    for (const auto& token : _pointer) {
        out += '/';
        out += token;
    }
    return out;
}

}  // namespace Engine
