// ContentDatabase: lookups, the scene provider, problem collection and the current database.
#include "engine/content/content_database.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/audio_clip.h"
#include "engine/content/content_folder.h"
#include "engine/content/content_loader.h"
#include "engine/log/log.h"
#include "engine/render/sprite_library.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"

namespace Engine {

namespace {
// Keeps the content of one run and hands it out by path or name. Load reads a folder into
// ContentSources and passes them to LoadSources, which runs ContentLoader over them and then gives
// the runtime a scene provider; a scene is built only when BuildScene is called for it. Problems
// are logged and stored by Report, and both loads work out their result by comparing the error
// count before and after. Databases that are alive form a chain through _previous, with the newest
// at g_current.
ContentDatabase* g_current = nullptr;
}  // namespace

// _previous takes the old g_current in the initialiser list, before the body overwrites it. _self
// points at this object and serves as a life token: weak copies of it expire when the database
// goes.
ContentDatabase::ContentDatabase(Runtime& runtime)
    : _runtime(runtime), _self(std::make_shared<ContentDatabase*>(this)), _previous(g_current) {
    g_current = this;
}

ContentDatabase::~ContentDatabase() {
    // Templates live in the runtime's template scene, which frees them when the runtime goes first; a Ref
    // that still reads means the runtime is alive.
    for (auto& [path, root] : _templates) {
        if (GameObject* object = root.Get()) _runtime.DestroyImmediate(*object);
    }
    _templates.clear();
    // These are plain pointers to objects that _assets owns, so they are dropped before the owners
    // free them.
    _assetOrder.clear();
    _assets.clear();
    // Databases normally end newest first; one that ends out of turn is unlinked from the chain.
    if (g_current == this) {
        g_current = _previous;
    } else {
        // Finds the newer database that points at this one and makes it skip over. With A, B and C
        // made in that order, B ending first leaves C pointing at A.
        for (ContentDatabase* d = g_current; d != nullptr; d = d->_previous) {
            if (d->_previous == this) {
                d->_previous = _previous;
                break;
            }
        }
    }
}

ContentDatabase& ContentDatabase::Current() {
    VELORA_ASSERT(g_current != nullptr, "no content database exists");
    return *g_current;
}

ContentDatabase* ContentDatabase::TryCurrent() { return g_current; }

bool ContentDatabase::Load(const std::filesystem::path& folder) {
    if (_loaded) {
        Log::Error("Content is loaded once per run; the second load of " + folder.string() + " is ignored");
        return false;
    }
    // Only errors added from here on decide the result; warnings do not make a load fail.
    const std::size_t errorsBefore = ErrorCount();
    std::optional<ContentSources> sources =
        ContentFolder::Read(folder, [this](ContentProblem problem) { Report(std::move(problem)); });
    // This return leaves _loaded false, so a later Load with another folder is still accepted.
    if (!sources) {
        Report({ContentProblem::Severity::Error, folder.string(), "", "the content folder does not exist"});
        return false;
    }
    // Pictures and sounds that assets name are files of this folder.
    SpriteLibrary::SetContentRoot(folder);
    AudioClip::SetContentFolder(folder);
    // The result is not used because the count taken above also covers files that failed while the
    // folder was being read.
    LoadSources(*sources);
    return ErrorCount() == errorsBefore;
}

bool ContentDatabase::LoadSources(const ContentSources& sources) {
    if (_loaded) {
        Log::Error("Content is loaded once per run; a second load is ignored");
        return false;
    }
    // Set before the work starts, so a load that ends with errors still uses up the single load.
    _loaded = true;
    const std::size_t errorsBefore = ErrorCount();
    ContentLoader::LoadSources(*this, sources);
    // Installed even after errors, so that scenes that were found can still be loaded by name.
    InstallSceneProvider();
    return ErrorCount() == errorsBefore;
}

Asset* ContentDatabase::AssetAt(std::string_view path) const {
    auto it = _assets.find(path);
    return it != _assets.end() ? it->second.get() : nullptr;
}

GameObject* ContentDatabase::TemplateAt(std::string_view path) const {
    auto it = _templates.find(path);
    return it != _templates.end() ? it->second.Get() : nullptr;
}

std::vector<std::string> ContentDatabase::TemplatePaths() const {
    std::vector<std::string> out;
    for (const auto& [path, root] : _templates) {
        // A template whose root object has been destroyed is left out, matching TemplateAt, which
        // gives null for it.
        if (root) out.push_back(path);
    }
    return out;
}

bool ContentDatabase::HasScene(std::string_view name) const { return _scenes.contains(name); }

std::vector<std::string> ContentDatabase::SceneNames() const {
    std::vector<std::string> out;
    out.reserve(_scenes.size());
    for (const auto& [name, entry] : _scenes) out.push_back(name);
    return out;
}

bool ContentDatabase::BuildScene(std::string_view name, Scene& scene, ObjectPlaces* places) {
    auto it = _scenes.find(name);
    if (it == _scenes.end()) {
        Log::Error("There is no scene named '" + std::string(name) + "' in the content");
        return false;
    }
    VELORA_ASSERT(!scene.IsLive(), "a scene is built before it is made live");
    return ContentLoader::BuildScene(*this, it->second.source, scene, places);
}

std::size_t ContentDatabase::ErrorCount() const {
    return static_cast<std::size_t>(std::count_if(_problems.begin(), _problems.end(), [](const ContentProblem& p) {
        return p.severity == ContentProblem::Severity::Error;
    }));
}

void ContentDatabase::Report(ContentProblem problem) const {
    if (problem.severity == ContentProblem::Severity::Error) {
        Log::Error(problem.Text());
    } else {
        Log::Warning(problem.Text());
    }
    // The move comes last because the logging above still needs the problem's text.
    _problems.push_back(std::move(problem));
}

void ContentDatabase::ReportMissingResource(std::string_view name, const Asset* found) const {
    const std::string path = std::string(kResourcesFolder) + "/" + std::string(name);
    if (found == nullptr) {
        Log::Error("The engine resource '" + std::string(name) + "' is missing (assets/" + path +
                   std::string(ContentFolder::kAssetSuffix) + ")");
    } else {
        Log::Error("The engine resource '" + std::string(name) + "' is of class " + std::string(found->ClassName()) +
                       ", not the class asked for",
                   found);
    }
}

void ContentDatabase::InstallSceneProvider() {
    // Capturing the weak token instead of this lets the provider outlive the database without
    // touching a dead object.
    std::weak_ptr<ContentDatabase*> weak = _self;
    _runtime.SceneProvider() = [weak](const std::string& name) -> std::function<void(Scene&)> {
        std::shared_ptr<ContentDatabase*> self = weak.lock();
        // An empty function tells the caller that this database has no such scene.
        if (!self || !(*self)->HasScene(name)) return {};
        return [weak, name](Scene& scene) {
            // The token is checked again because the database may have gone between handing out
            // this builder and running it. Failure is thrown since the builder returns nothing.
            std::shared_ptr<ContentDatabase*> database = weak.lock();
            if (!database) throw std::runtime_error("the content database is gone");
            if (!(*database)->BuildScene(name, scene)) {
                throw std::runtime_error("its file could not be read (see the content problems above)");
            }
        };
    };
}

}  // namespace Engine
