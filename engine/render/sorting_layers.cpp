// The project's sorting layers.
#include "engine/render/sorting_layers.h"

#include <algorithm>

namespace Engine {

namespace {
// Keeps one process-wide, ordered list of layer names, in which a layer's rank is its position,
// and a version number that Set raises with each replacement.
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}
std::uint32_t g_version = 1;
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
    // Rank falls back on "Default", so the list must contain it; when missing it goes first, with
    // rank 0.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    Layers() = std::move(names);
    ++g_version;
}

const std::vector<std::string>& SortingLayers::Names() { return Layers(); }

int SortingLayers::Rank(std::string_view name) {
    const auto& layers = Layers();
    auto it = std::find(layers.begin(), layers.end(), name);
    // Always succeeds, since Set keeps "Default" present.
    if (it == layers.end()) it = std::find(layers.begin(), layers.end(), "Default");
    return static_cast<int>(it - layers.begin());
}

bool SortingLayers::Exists(std::string_view name) {
    const auto& layers = Layers();
    return std::find(layers.begin(), layers.end(), name) != layers.end();
}

std::uint32_t SortingLayers::Version() { return g_version; }

}  // namespace Engine
