// JSON pointer tracking of LoadContext.
#include "engine/asset/load_context.h"

#include "engine/asset/json_pointer.h"

namespace Engine {

// Keeps the path as a stack of tokens, escaped on entry so that Pointer only joins them: "a/b"
// then 3 gives "/a~1b/3", an empty stack "".
void LoadContext::Push(std::string_view token) { _pointer.push_back(JsonPointerToken(token)); }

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
