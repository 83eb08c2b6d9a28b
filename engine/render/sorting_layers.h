// SortingLayers: the project's named drawing layers in their authored order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Layers are drawn in list order (later on top). The list comes from the project settings; until it
// is set it holds only "Default". Unknown names rank as "Default".
class SortingLayers {
public:
    static void Set(std::vector<std::string> names);
    [[nodiscard]] static const std::vector<std::string>& Names();
    [[nodiscard]] static int Rank(std::string_view name);
    [[nodiscard]] static bool Exists(std::string_view name);
    // Counts changes of the list, so that cached ranks know when to look again.
    [[nodiscard]] static std::uint32_t Version();
};

}  // namespace Engine
