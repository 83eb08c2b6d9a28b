// ContentLoader: project settings, the two passes over assets and templates, and scene files.
#include "engine/content/content_loader.h"

#include <exception>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/asset/class_registry.h"
#include "engine/asset/field_codec.h"
#include "engine/content/content_checks.h"
#include "engine/content/content_database.h"
#include "engine/content/content_folder.h"
#include "engine/content/content_load_context.h"
#include "engine/content/json_reader.h"
#include "engine/content/object_tree_reader.h"
#include "engine/render/sorting_layers.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"

namespace Engine {

namespace {

// Fills a content database from source texts in passes and builds single scenes on demand.
// LoadSources makes all assets and templates before it reads any field, so files may refer to each
// other in any order, even in circles; checks follow once the fields are read. Scenes are only
// registered there, and BuildScene parses one when asked, using the same create, fields, checks
// order. Steps run inside Guarded, so an exception in one file becomes a reported problem and the
// other files still load. Contexts made in pass 1 live on into the later passes, which keeps their
// problems under the right file.
const std::vector<std::string> kAssetReserved = {"class", "name"};

// The returned function holds a reference to the database, so the database must outlive every
// context that reports through it.
ContentLoadContext::Reporter ReporterFor(const ContentDatabase& database) {
    return [&database](ContentProblem problem) { database.Report(std::move(problem)); };
}

// The last part of a content path: "units/worker" -> "worker".
std::string Stem(const std::string& key) {
    const std::size_t slash = key.rfind('/');
    return slash == std::string::npos ? key : key.substr(slash + 1);
}

// Runs one file's step; a failure thrown by code it calls is reported against the file, and loading goes on.
template <class Fn>
void Guarded(const ContentDatabase& database, const std::string& file, Fn&& step) {
    // Nothing is rolled back on an exception: whatever the step had stored before the throw stays,
    // and later passes must cope with a half-finished entry.
    try {
        step();
    } catch (const std::exception& e) {
        database.Report({ContentProblem::Severity::Error, file, "", std::string("loading failed: ") + e.what()});
    } catch (...) {
        database.Report({ContentProblem::Severity::Error, file, "", "loading failed"});
    }
}

// What the later passes need of an asset made in pass 1. `asset` is a borrowed pointer; the
// database's asset map owns the object. The document is kept because its field values are read
// only in pass 2.
struct AssetWork {
    Asset* asset;
    const ClassInfo* info;
    nlohmann::json document;
    std::unique_ptr<ContentLoadContext> context;
};

struct TemplateWork {
    // On the heap: the reader keeps pointers into it until pass 2.
    std::unique_ptr<nlohmann::json> document;
    std::unique_ptr<ContentLoadContext> context;
    // Declared last so that it is destroyed first, while the context and document it refers to
    // still exist. Null when pass 1 threw before making it.
    std::unique_ptr<ObjectTreeReader> reader;
};

// Pass 1 of an asset: its object, made from "class" and named, without field values.
std::unique_ptr<Asset> MakeAsset(const nlohmann::json& document, const std::string& key, ContentLoadContext& context,
                                 const ClassInfo*& info) {
    if (!document.is_object()) {
        context.Error("expected an asset {\"class\": ..., fields...}, found " + detail::JsonKindName(document) +
                      "; the asset is not loaded");
        return nullptr;
    }
    auto classIt = document.find("class");
    if (classIt == document.end()) {
        context.Error("an asset needs a \"class\"; the asset is not loaded");
        return nullptr;
    }
    {
        // The inner block ends this scope before the object is made, so the later messages about
        // the whole asset do not point at "class".
        LoadContext::Scope scope(context, "class");
        if (!classIt->is_string()) {
            context.Error("expected a class name, found " + detail::JsonKindName(*classIt) +
                          "; the asset is not loaded");
            return nullptr;
        }
        const std::string className = classIt->get<std::string>();
        info = ClassRegistry::Instance().Find(className);
        if (info == nullptr) {
            context.Error("unknown class '" + className + "'; the asset is not loaded");
            return nullptr;
        }
        if (!info->IsA(Asset::StaticClass())) {
            context.Error("class '" + className + "' is not an asset class; the asset is not loaded");
            return nullptr;
        }
        // A registered class may have no factory. Calling an empty `create` would fail, so this
        // test must come before the call below.
        if (!info->create) {
            context.Error("class '" + className + "' cannot be made (it is abstract); the asset is not loaded");
            return nullptr;
        }
    }
    std::unique_ptr<Object> made = info->create();
    auto* typed = dynamic_cast<Asset*>(made.get());
    if (typed == nullptr) {
        context.Error("class '" + info->name + "' did not make an asset; the asset is not loaded");
        return nullptr;
    }
    // Ownership is given up only after the cast has succeeded; on the failure path above, `made`
    // still deletes the object.
    made.release();  // NOLINT(bugprone-unused-return-value): ownership moves to the returned pointer
    std::unique_ptr<Asset> asset(typed);

    // The key "resources/wood" gives the default name "wood" and the content path
    // "assets/resources/wood". A "name" that is empty or not a string is reported, but the asset
    // is still loaded under the default.
    std::string name = Stem(key);
    if (auto it = document.find("name"); it != document.end()) {
        LoadContext::Scope scope(context, "name");
        if (it->is_string() && !it->get<std::string>().empty()) {
            name = it->get<std::string>();
        } else {
            context.Error("expected a non-empty asset name, found " +
                          (it->is_string() ? std::string("\"\"") : detail::JsonKindName(*it)));
        }
    }
    asset->SetName(std::move(name));
    asset->SetContentPath(std::string(ContentFolder::kAssetsFolder) + "/" + key);
    return asset;
}

// False when there are no settings to check names against (the file is unreadable or not an object).
bool LoadProject(ContentDatabase& database, const ContentSource& source, ProjectSettings& project) {
    if (!source.text) return false;
    std::optional<nlohmann::json> document = ContentLoader::Parse(database, source.file, *source.text);
    if (!document) return false;
    ContentLoadContext context(source.file, database, ReporterFor(database));
    // Load runs before the test for an object, so it also receives documents such as a list or a
    // plain string. The result tells the caller whether the settings can be used for later checks.
    project.Load(*document, context);
    return document->is_object();
}

}  // namespace

std::optional<nlohmann::json> ContentLoader::Parse(const ContentDatabase& database, const std::string& file,
                                                   const std::string& text) {
    JsonReadResult read = ReadJson(text);
    if (!read.ok) {
        database.Report({ContentProblem::Severity::Error, file, "", read.error + "; the file is not loaded"});
        return std::nullopt;
    }
    // Notices do not stop the load: they are reported as errors at their own place, and the parsed
    // value is still returned.
    for (JsonNotice& notice : read.notices) {
        database.Report({ContentProblem::Severity::Error, file, std::move(notice.pointer), std::move(notice.message)});
    }
    return std::move(read.value);
}

// The order matters: the project comes first, then scene names, then the passes over assets and
// templates. The start scene check near the end relies on both the settings and the registered
// scenes.
void ContentLoader::LoadSources(ContentDatabase& database, const ContentSources& sources) {
    if (sources.project) {
        Guarded(database, sources.project->file,
                [&] { database._hasProject = LoadProject(database, *sources.project, database._project); });
        // The drawing order of every renderer follows the project's layer list.
        if (database._hasProject) SortingLayers::Set(database._project.SortingLayers());
    }

    for (const ContentSource& source : sources.scenes) {
        if (source.key.empty()) {
            database.Report({ContentProblem::Severity::Error, source.file, "", "a scene needs a name"});
            continue;
        }
        // The first file with a name keeps it. Scene texts are not parsed here, so mistakes inside
        // a scene show up only when it is built.
        auto [it, inserted] = database._scenes.try_emplace(source.key, ContentDatabase::SceneEntry{source});
        if (!inserted) {
            database.Report({ContentProblem::Severity::Error, source.file, "",
                             "another scene is named '" + source.key + "' (" + it->second.source.file +
                                 "); this file is not used"});
        }
    }

    // Pass 1: every asset object and every template tree, so that any field can refer to any of them.
    std::vector<AssetWork> assets;
    for (const ContentSource& source : sources.assets) {
        Guarded(database, source.file, [&] {
            if (!source.text) return;
            // Keys are taken only by assets that were made. If the first of two files with one key
            // fails to parse, the second is used without a duplicate error.
            if (database._assets.contains(source.key)) {
                database.Report({ContentProblem::Severity::Error, source.file, "",
                                 "another asset has the path '" + source.key + "'; this file is not used"});
                return;
            }
            std::optional<nlohmann::json> document = Parse(database, source.file, *source.text);
            if (!document) return;
            auto context = std::make_unique<ContentLoadContext>(source.file, database, ReporterFor(database));
            const ClassInfo* info = nullptr;
            std::unique_ptr<Asset> asset = MakeAsset(*document, source.key, *context, info);
            if (!asset) return;
            // The raw pointer is taken before ownership moves into the map; afterwards `asset` is
            // empty.
            Asset* made = asset.get();
            database._assets.emplace(source.key, std::move(asset));
            assets.push_back({made, info, std::move(*document), std::move(context)});
        });
    }
    // Rebuilt from the whole map, so the list matches its contents and its iteration order, not
    // the order of the sources.
    database._assetOrder.clear();
    for (const auto& [path, asset] : database._assets) database._assetOrder.push_back(asset.get());

    std::vector<TemplateWork> templates;
    Scene& templateScene = database._runtime.TemplateScene();
    for (const ContentSource& source : sources.templates) {
        Guarded(database, source.file, [&] {
            if (!source.text) return;
            if (database._templates.contains(source.key)) {
                database.Report({ContentProblem::Severity::Error, source.file, "",
                                 "another template has the path '" + source.key + "'; this file is not used"});
                return;
            }
            std::optional<nlohmann::json> document = Parse(database, source.file, *source.text);
            if (!document) return;
            // The entry joins the list before its parts are made and stays there if a later line
            // throws, which is why passes 2 and 3 test `reader`. Context, document and reader are
            // on the heap, so they keep their addresses when the vector grows.
            TemplateWork& work = templates.emplace_back();
            work.document = std::make_unique<nlohmann::json>(std::move(*document));
            work.context = std::make_unique<ContentLoadContext>(source.file, database, ReporterFor(database));
            work.context->AllowObjectReferences(true);
            work.reader = std::make_unique<ObjectTreeReader>(*work.context, database, false);
            GameObject* root = work.reader->Create(*work.document, {}, templateScene, nullptr, Stem(source.key));
            // A template without a root is not registered, so references to it are reported as
            // dangling.
            if (root != nullptr) database._templates.emplace(source.key, Ref<GameObject>(root));
        });
    }

    // Pass 2: field values.
    for (AssetWork& work : assets) {
        // "class" and "name" are passed as reserved keys because MakeAsset has already dealt with
        // them; they are not fields of the asset.
        Guarded(database, work.context->File(),
                [&] { work.info->LoadFields(work.document, *work.asset, *work.context, kAssetReserved); });
    }
    for (TemplateWork& work : templates) {
        if (work.reader) Guarded(database, work.context->File(), [&] { work.reader->LoadFields(); });
    }

    // Pass 3: checks that look at more than one field, now that every reference has its values.
    for (AssetWork& work : assets) {
        // A separate loop, because a check may follow a reference to an asset later in the list,
        // whose fields must be loaded by then.
        Guarded(database, work.context->File(), [&] { ContentChecks::Run(*work.asset, *work.context); });
    }
    for (TemplateWork& work : templates) {
        if (work.reader) Guarded(database, work.context->File(), [&] { work.reader->RunChecks(); });
    }
    // Readers, contexts and documents of templates are no longer needed; the database keeps its
    // own references to the roots. The asset entries stay, since the name check below uses them.
    templates.clear();

    // Checks across files.
    if (database._hasProject) {
        const std::string& start = database._project.StartScene();
        const ContentProblem base{ContentProblem::Severity::Error, sources.project->file, "/startScene", ""};
        if (start.empty()) {
            ContentProblem problem = base;
            problem.message = "no start scene is set";
            database.Report(std::move(problem));
        } else if (!database.HasScene(start)) {
            ContentProblem problem = base;
            problem.message = "the start scene '" + start + "' does not exist (scenes are scenes/<Name>" +
                              std::string(ContentFolder::kSceneSuffix) + ")";
            database.Report(std::move(problem));
        }
    }
    // Name and exact class together form the key: two assets called "wood" clash only if their
    // classes are the same. Each later duplicate is compared with the first holder, and all of
    // them stay loaded.
    std::map<std::pair<std::string, const ClassInfo*>, const Asset*> byName;
    for (const AssetWork& work : assets) {
        auto [it, inserted] = byName.try_emplace({work.asset->Name(), work.info}, work.asset);
        if (!inserted) {
            database.Report({ContentProblem::Severity::Warning, work.context->File(), "",
                             "the asset name '" + work.asset->Name() + "' of class " + work.info->name +
                                 " is also used by " + it->second->ContentPath() +
                                 "; lookups by name find only the first"});
        }
    }
}

bool ContentLoader::BuildScene(const ContentDatabase& database, const ContentSource& source, Scene& scene,
                               ObjectPlaces* places) {
    bool built = false;
    Guarded(database, source.file, [&] {
        std::string text;
        // Text held in memory is used as it is. Otherwise the file is read again on each build, so
        // edits on disk take effect the next time the scene is built.
        if (source.text) {
            text = *source.text;
        } else {
            Result<std::string> read = ContentFolder::ReadText(source.path);
            if (!read) {
                database.Report({ContentProblem::Severity::Error, source.file, "", read.Error()});
                return;
            }
            text = std::move(read).Value();
        }
        std::optional<nlohmann::json> document = Parse(database, source.file, text);
        if (!document) return;
        ContentLoadContext context(source.file, database, ReporterFor(database));
        context.AllowObjectReferences(true);
        if (!document->is_object()) {
            context.Error("expected a scene {\"objects\": [...]}, found " + detail::JsonKindName(*document) +
                          "; the scene is not loaded");
            return;
        }
        // Unknown keys are reported one by one, but the scene is still built from "objects".
        for (const auto& [key, value] : document->items()) {
            if (key != "objects") {
                LoadContext::Scope scope(context, key);
                context.Error("unknown key '" + key + "' for a scene (known: objects)");
            }
        }
        // From here on the result is true, whatever follows. A missing "objects" gives an empty
        // scene, a value that is not a list is reported, and an exception while reading objects is
        // reported by Guarded; none of these turns the result back to false.
        built = true;
        auto objects = document->find("objects");
        if (objects == document->end()) return;
        if (!objects->is_array()) {
            LoadContext::Scope scope(context, "objects");
            context.Error("expected a list of objects, found " + detail::JsonKindName(*objects));
            return;
        }
        ObjectTreeReader reader(context, database, true);
        // All objects are created before any field is read, so object 0 may refer to object 1. The
        // path parts make the pointer of each one, such as "/objects/0".
        for (std::size_t i = 0; i < objects->size(); ++i) {
            reader.Create((*objects)[i], {"objects", std::to_string(i)}, scene, nullptr, "GameObject");
        }
        reader.LoadFields();
        reader.RunChecks();
        // The places are moved out of the context, so this comes after the checks, which may still
        // need them to name objects. When the function leaves early, `places` is not touched.
        if (places != nullptr) *places = context.TakePlaces();
    });
    return built;
}

}  // namespace Engine
