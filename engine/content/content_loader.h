// ContentLoader: the passes that fill a ContentDatabase from sources, and the building of one scene file.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/content_sources.h"
#include "engine/content/object_place.h"

namespace Engine {

class ContentDatabase;
class Scene;

// Internal to the content layer: ContentDatabase::Load, LoadSources and BuildScene run through here.
class ContentLoader {
public:
    ContentLoader() = delete;

    // Project settings, then every asset and template object, then every field of them, then the checks that
    // need all of it (the start scene exists, asset names are unique per class).
    static void LoadSources(ContentDatabase& database, const ContentSources& sources);
    // Reads a scene file ({"objects": [...]}) into `scene`. False when the file cannot be read or parsed.
    // With `places`, it receives the written place of every object made.
    static bool BuildScene(const ContentDatabase& database, const ContentSource& source, Scene& scene,
                           ObjectPlaces* places = nullptr);
    // Parses a content file's text, reporting syntax problems and duplicate keys under `file`; nothing when
    // the text cannot be used at all.
    static std::optional<nlohmann::json> Parse(const ContentDatabase& database, const std::string& file,
                                               const std::string& text);
};

}  // namespace Engine
