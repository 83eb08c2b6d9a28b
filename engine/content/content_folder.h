// ContentFolder: finding and reading the files of a content folder, within the size limit of content files.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/content_problem.h"
#include "engine/content/content_sources.h"
#include "engine/platform/result.h"

namespace Engine {

class ContentFolder {
public:
    ContentFolder() = delete;

    static constexpr std::string_view kProjectFile = "project.json";
    static constexpr std::string_view kAssetsFolder = "assets";
    static constexpr std::string_view kTemplatesFolder = "templates";
    static constexpr std::string_view kScenesFolder = "scenes";
    static constexpr std::string_view kAssetSuffix = ".asset.json";
    static constexpr std::string_view kTemplateSuffix = ".template.json";
    static constexpr std::string_view kSceneSuffix = ".scene.json";

    // Lists the folder's content files in path order and reads project settings, assets and templates (scenes
    // are read when built). Files that cannot be read, are too large, or are JSON files without the suffix of
    // their folder are reported and left out. Nothing when the folder does not exist.
    static std::optional<ContentSources> Read(const std::filesystem::path& folder,
                                              const std::function<void(ContentProblem)>& report);

    // A content file's text; refuses files larger than the content size limit without reading them.
    static Result<std::string> ReadText(const std::filesystem::path& path);

    // How problems name the folder: its own name ("content"), whatever path it was given by.
    static std::string DisplayName(const std::filesystem::path& folder);
};

}  // namespace Engine
