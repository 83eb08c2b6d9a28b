// ContentDatabase: the authored content of one run — assets, templates, scenes by name — and its problems.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/asset.h"
#include "engine/content/content_problem.h"
#include "engine/content/content_sources.h"
#include "engine/content/object_place.h"
#include "engine/content/project_settings.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace Engine {

class Runtime;
class Scene;

// Loads a content folder once per run:
//   content/project.json                        project settings (tags, sorting layers, start scene)
//   content/assets/<path>.asset.json            one asset each, known by <path> ("resources/wood")
//   content/templates/<path>.template.json      one object tree each, known by <path> ("units/worker")
//   content/scenes/<...>/<Name>.scene.json      one scene each, known by <Name>
// Every asset and template object is made first, then every field is read, so assets and templates may
// refer to each other in any order. Templates are built in the runtime's template scene, which is never
// live, so no hook runs on them. Scenes are read when loaded by name (SceneManager::LoadScene asks this
// database for names it does not know): objects, components and fields are built into the scene being
// loaded before any of its hooks runs.
//
// Assets belong to the database and keep their run-time state until it goes; they are never reloaded.
// Problems (file, JSON pointer, what) are logged at error level and collected; the piece concerned is
// skipped (a bad field keeps its default, a component of an unknown class is left out, a broken file is
// left out) and everything else loads.
//
// The newest database alive is the current one (ContentDatabase::Current()), for code that looks up
// engine resources by name.
class ContentDatabase {
public:
    explicit ContentDatabase(Runtime& runtime);
    ContentDatabase(const ContentDatabase&) = delete;
    ContentDatabase& operator=(const ContentDatabase&) = delete;
    // Destroys the templates and assets; scenes built from them keep running with empty references.
    ~ContentDatabase();

    [[nodiscard]] static ContentDatabase& Current();
    [[nodiscard]] static ContentDatabase* TryCurrent();

    // ---- Loading (once) ----
    // Loads the content folder and answers scene loads for its scenes. False when the folder is missing or
    // anything was wrong (the rest is loaded all the same); Problems() says what.
    bool Load(const std::filesystem::path& folder);
    // The same from texts in memory (tests, the fuzzer); scene sources must carry their text.
    bool LoadSources(const ContentSources& sources);
    [[nodiscard]] bool IsLoaded() const { return _loaded; }

    [[nodiscard]] const ProjectSettings& Project() const { return _project; }
    // Whether project settings were read (tags are checked only then).
    [[nodiscard]] bool HasProject() const { return _hasProject; }

    // ---- Assets ----
    // The asset at a path under assets/ without the suffix ("resources/wood"), or null.
    [[nodiscard]] Asset* AssetAt(std::string_view path) const;
    template <class T>
    [[nodiscard]] T* AssetAt(std::string_view path) const {
        return dynamic_cast<T*>(AssetAt(path));
    }
    // The first asset (in path order) of class T with that asset name, or null.
    template <class T>
    [[nodiscard]] T* FindAsset(std::string_view name) const {
        for (Asset* asset : _assetOrder) {
            if (asset->Name() != name) continue;
            if (auto* typed = dynamic_cast<T*>(asset)) return typed;
        }
        return nullptr;
    }
    // Every asset of class T, in path order.
    template <class T>
    [[nodiscard]] std::vector<T*> FindAssets() const {
        std::vector<T*> out;
        for (Asset* asset : _assetOrder) {
            if (auto* typed = dynamic_cast<T*>(asset)) out.push_back(typed);
        }
        return out;
    }
    // The engine resource `name`: the asset assets/resources/<name>.asset.json, when it is a T; else null
    // (logged).
    template <class T>
    [[nodiscard]] T* LoadResource(std::string_view name) const {
        Asset* asset = AssetAt(std::string(kResourcesFolder) + "/" + std::string(name));
        auto* typed = dynamic_cast<T*>(asset);
        if (typed == nullptr) ReportMissingResource(name, asset);
        return typed;
    }
    [[nodiscard]] const std::vector<Asset*>& Assets() const { return _assetOrder; }

    // ---- Templates ----
    // The root of the template at a path under templates/ without the suffix ("units/worker"), or null.
    // Its objects, components and fields can be read as they are; Instantiate makes copies.
    [[nodiscard]] GameObject* TemplateAt(std::string_view path) const;
    [[nodiscard]] std::vector<std::string> TemplatePaths() const;

    // ---- Scenes ----
    [[nodiscard]] bool HasScene(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> SceneNames() const;
    // Builds the named scene into `scene`, which must not be live (SceneManager does this on load). False
    // when there is no such scene or its file cannot be read; problems inside it are reported and skipped.
    // With `places`, it receives where each object the file wrote is written (tools that describe a scene).
    bool BuildScene(std::string_view name, Scene& scene, ObjectPlaces* places = nullptr);

    // ---- Problems ----
    [[nodiscard]] const std::vector<ContentProblem>& Problems() const { return _problems; }
    [[nodiscard]] std::size_t ErrorCount() const;
    // Logs and records a problem (the loader and scene builds report through here).
    void Report(ContentProblem problem) const;

    static constexpr std::string_view kResourcesFolder = "resources";

private:
    friend class ContentLoader;

    struct SceneEntry {
        ContentSource source;
    };

    void ReportMissingResource(std::string_view name, const Asset* found) const;
    void InstallSceneProvider();

    Runtime& _runtime;
    bool _loaded = false;
    ProjectSettings _project;
    bool _hasProject = false;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> _assets;
    std::vector<Asset*> _assetOrder;
    std::map<std::string, Ref<GameObject>, std::less<>> _templates;
    std::map<std::string, SceneEntry, std::less<>> _scenes;
    // Problems are recorded from const lookups too (a missing resource), hence mutable.
    mutable std::vector<ContentProblem> _problems;
    // Scene providers handed to the runtime hold this weakly, so they do nothing once the database is gone.
    std::shared_ptr<ContentDatabase*> _self;
    ContentDatabase* _previous = nullptr;
};

}  // namespace Engine
