// ProjectSettings: the project-wide settings of content/project.json (engine tags, sorting layers, start scene).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/field.h"

namespace Engine {

class ProjectSettings {
public:
    // The tag every object has unless its data names another; always known.
    static constexpr std::string_view kUntagged = "Untagged";
    // The sorting layer of renderers that name none; always known.
    static constexpr std::string_view kDefaultSortingLayer = "Default";

    // The engine tags that objects may carry ("Untagged" is implied).
    [[nodiscard]] const std::vector<std::string>& Tags() const { return _tags; }
    [[nodiscard]] bool IsKnownTag(std::string_view tag) const;

    // Sorting layer names, drawn first to last. "Default" is always among them (first unless listed).
    [[nodiscard]] const std::vector<std::string>& SortingLayers() const { return _sortingLayers; }
    // The drawing position of a layer, or nothing for an unknown name.
    [[nodiscard]] std::optional<std::size_t> SortingLayerIndex(std::string_view name) const;

    // The scene the game opens with.
    [[nodiscard]] const std::string& StartScene() const { return _startScene; }

    // Reads the settings from the document of project.json; problems go to `context`, bad values keep
    // their defaults.
    void Load(const nlohmann::json& document, LoadContext& context);

    static void DeclareFields(Fields<ProjectSettings>& fields);

private:
    std::vector<std::string> _tags;
    std::vector<std::string> _sortingLayers{std::string(kDefaultSortingLayer)};
    std::string _startScene;
};

}  // namespace Engine
