// ContentSources: the texts of a content folder (or of files made in memory) handed to the content loader.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// One content file.
struct ContentSource {
    // What the file is known by: the asset or template path ("resources/wood", "units/worker") or the scene
    // name ("Level 1"). Unused for project settings.
    std::string key;
    // The file as problems name it: "content/assets/resources/wood.asset.json".
    std::string file;
    // The text; scenes read from a folder leave it empty and are read from `path` each time they are built.
    std::optional<std::string> text;
    std::filesystem::path path;
};

struct ContentSources {
    std::optional<ContentSource> project;
    std::vector<ContentSource> assets;
    std::vector<ContentSource> templates;
    std::vector<ContentSource> scenes;
};

}  // namespace Engine
