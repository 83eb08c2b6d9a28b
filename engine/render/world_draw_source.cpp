// The registry of world draw sources.
#include "engine/render/world_draw_source.h"

#include <algorithm>

namespace Engine {

namespace {
// Holds one list of source pointers, in registration order and without owning them, so a source
// must be unregistered before it is destroyed.
std::vector<WorldDrawSource*>& Registry() {
    static std::vector<WorldDrawSource*> sources;
    return sources;
}
}  // namespace

void RegisterWorldDrawSource(WorldDrawSource& source) {
    auto& sources = Registry();
    // Registering twice has no effect, so one unregister is enough.
    if (std::find(sources.begin(), sources.end(), &source) == sources.end()) sources.push_back(&source);
}

void UnregisterWorldDrawSource(WorldDrawSource& source) { std::erase(Registry(), &source); }

const std::vector<WorldDrawSource*>& WorldDrawSources() { return Registry(); }

}  // namespace Engine
