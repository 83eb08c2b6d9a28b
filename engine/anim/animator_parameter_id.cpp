// The process-wide table of interned animator parameter names.
#include "engine/anim/animator_parameter_id.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Engine {

namespace {

// Numbers each distinct non-empty name by its place in one table shared by the whole process;
// search and insertion happen under a single lock, so two threads asking for the same new name get
// the same id.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
};

struct NameTable {
    std::mutex mutex;
    std::unordered_map<std::string, std::int32_t, NameHash, std::equal_to<>> ids;
};

NameTable& Table() {
    static NameTable table;
    return table;
}

}  // namespace

AnimatorParameterId AnimatorParameterId::Of(std::string_view name) {
    if (name.empty()) return {};
    NameTable& table = Table();
    const std::lock_guard lock(table.mutex);
    auto found = table.ids.find(name);
    if (found == table.ids.end()) {
        // The size is read before the insertion, so the first name gets 0 and the third gets 2.
        found = table.ids.emplace(std::string(name), static_cast<std::int32_t>(table.ids.size())).first;
    }
    return AnimatorParameterId(found->second);
}

}  // namespace Engine
