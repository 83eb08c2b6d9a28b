// libFuzzer entry: the same bytes as an asset, a template and a scene file of the content loader, in memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/asset.h"
#include "engine/content/content_database.h"
#include "engine/content/inline_object_codec.h"
#include "engine/log/log.h"
#include "engine/object/behaviour.h"
#include "engine/object/instantiate.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace FuzzContent {

// Fields of every codec kind, so that any member an input names has something to be read into.
enum class FuzzKind : std::int32_t { Zero = 0, One = 1 };

// A plain record without class registration: it lives by value inside its holder, and FuzzResource
// uses it as a member, a list element and a map value.
struct FuzzRecord {
    std::int32_t _a = 0;
    std::string _b;
    std::vector<float> _c;

    static void DeclareFields(Engine::Fields<FuzzRecord>& f) {
        f.Add("_a", &FuzzRecord::_a).Add("_b", &FuzzRecord::_b).Add("_c", &FuzzRecord::_c);
    }
};

// Declared early because FuzzCondition refers to FuzzResource, which in turn owns conditions
// further down.
class FuzzResource;

// An inline object that can hold more of its own kind: `_parts` owns them uniquely and `_shared`
// through a shared pointer, so both ownership forms and nested input are covered.
class FuzzCondition : public Engine::Object {
    VELORA_CLASS(FuzzCondition, Engine::Object)

public:
    std::int32_t _count = 0;
    Engine::Ref<FuzzResource> _resource;
    std::vector<std::unique_ptr<FuzzCondition>> _parts;
    std::shared_ptr<FuzzCondition> _shared;

    static void DeclareFields(Engine::Fields<FuzzCondition>& f) {
        f.Add("_count", &FuzzCondition::_count)
            .Add("_resource", &FuzzCondition::_resource)
            .Add("_parts", &FuzzCondition::_parts)
            .Add("_shared", &FuzzCondition::_shared);
    }
};

// Gives inputs a derived class to name where a FuzzCondition is expected, such as FuzzResource's
// `_condition`; only its own `_inner` is declared here.
class FuzzNotCondition : public FuzzCondition {
    VELORA_CLASS(FuzzNotCondition, FuzzCondition)

public:
    std::unique_ptr<FuzzCondition> _inner;

    static void DeclareFields(Engine::Fields<FuzzNotCondition>& f) { f.Add("_inner", &FuzzNotCondition::_inner); }
};

// Holds references with differing target types, from the exact FuzzBehaviour to the general
// Engine::Object, so an input can point each at a fitting or an unfitting target.
class FuzzBehaviour : public Engine::Behaviour {
    VELORA_CLASS(FuzzBehaviour, Engine::Behaviour)

public:
    float _speed = 1;
    Engine::Ref<Engine::GameObject> _target;
    Engine::Ref<Engine::Component> _component;
    Engine::Ref<FuzzBehaviour> _partner;
    Engine::Ref<FuzzResource> _resource;
    Engine::Ref<Engine::Object> _anything;
    std::vector<Engine::Ref<Engine::GameObject>> _targets;
    std::unique_ptr<FuzzCondition> _condition;
    FuzzRecord _record;

    static void DeclareFields(Engine::Fields<FuzzBehaviour>& f) {
        f.Add("_speed", &FuzzBehaviour::_speed)
            .Add("_target", &FuzzBehaviour::_target)
            .Add("_component", &FuzzBehaviour::_component)
            .Add("_partner", &FuzzBehaviour::_partner)
            .Add("_resource", &FuzzBehaviour::_resource)
            .Add("_anything", &FuzzBehaviour::_anything)
            .Add("_targets", &FuzzBehaviour::_targets)
            .Add("_condition", &FuzzBehaviour::_condition)
            .Add("_record", &FuzzBehaviour::_record);
    }
};

// The asset class the fixed base asset names, and one an input can name too; beyond the scalar
// fields it nests lists, maps, records and owned conditions.
class FuzzResource : public Engine::Asset {
    VELORA_CLASS(FuzzResource, Engine::Asset)

public:
    bool _flag = false;
    // Integers of several widths and both signs: a saved 300 fits `_small` but not `_tiny`, whose
    // range ends at 127.
    std::int8_t _tiny = 0;
    std::uint16_t _small = 0;
    std::int32_t _count = 0;
    std::int64_t _big = 0;
    std::uint64_t _huge = 0;
    float _float = 0;
    double _double = 0;
    std::string _text;
    FuzzKind _kind = FuzzKind::Zero;
    Engine::Vec2 _vec2;
    Engine::Vec3 _vec3;
    Engine::Color _color;
    Engine::Quat _rotation;
    std::vector<std::int32_t> _list;
    std::vector<std::vector<std::string>> _nested;
    std::map<std::string, float> _byName;
    std::map<std::int32_t, std::string> _byNumber;
    std::map<FuzzKind, FuzzRecord> _byKind;
    FuzzRecord _record;
    std::vector<FuzzRecord> _records;
    // May close a loop: the base asset's `_next` points at the key `fuzz`, and the input under
    // that key may point back to `base` or to itself.
    Engine::Ref<FuzzResource> _next;
    Engine::Ref<Engine::GameObject> _template;
    Engine::Ref<FuzzBehaviour> _behaviour;
    std::unique_ptr<FuzzCondition> _condition;
    std::vector<std::unique_ptr<FuzzCondition>> _conditions;

    static void DeclareFields(Engine::Fields<FuzzResource>& f) {
        f.Add("_flag", &FuzzResource::_flag)
            .Add("_tiny", &FuzzResource::_tiny)
            .Add("_small", &FuzzResource::_small)
            .Add("_count", &FuzzResource::_count)
            .Add("_big", &FuzzResource::_big)
            .Add("_huge", &FuzzResource::_huge)
            .Add("_float", &FuzzResource::_float)
            .Add("_double", &FuzzResource::_double)
            .Add("_text", &FuzzResource::_text)
            .Add("_kind", &FuzzResource::_kind)
            .Add("_vec2", &FuzzResource::_vec2)
            .Add("_vec3", &FuzzResource::_vec3)
            .Add("_color", &FuzzResource::_color)
            .Add("_rotation", &FuzzResource::_rotation)
            .Add("_list", &FuzzResource::_list)
            .Add("_nested", &FuzzResource::_nested)
            .Add("_byName", &FuzzResource::_byName)
            .Add("_byNumber", &FuzzResource::_byNumber)
            .Add("_byKind", &FuzzResource::_byKind)
            .Add("_record", &FuzzResource::_record)
            .Add("_records", &FuzzResource::_records)
            .Add("_next", &FuzzResource::_next)
            .Add("_template", &FuzzResource::_template)
            .Add("_behaviour", &FuzzResource::_behaviour)
            .Add("_condition", &FuzzResource::_condition)
            .Add("_conditions", &FuzzResource::_conditions);
    }
};

}  // namespace FuzzContent

// Registration stands outside the namespace, so the names are qualified here, while the JSON below
// uses the bare class name.
VELORA_REGISTER_CLASS(FuzzContent::FuzzCondition)
VELORA_REGISTER_CLASS(FuzzContent::FuzzNotCondition)
VELORA_REGISTER_CLASS(FuzzContent::FuzzBehaviour)
VELORA_REGISTER_CLASS(FuzzContent::FuzzResource)

namespace {

// Fixed files beside the input, so that references from the input have valid targets too.
constexpr const char* kProject = R"({"tags": ["Player"], "sortingLayers": ["Default", "UI"], "startScene": "Fuzz"})";
// Points from the fixed file into the fuzzed one; whether the target exists depends on whether the
// input loads as an asset.
constexpr const char* kBaseAsset = R"({"class": "FuzzResource", "name": "Base", "_next": {"asset": "fuzz"}})";
// The root's behaviour refers to its own object by the id `root` and to the base asset, and the
// child adds a second level for the recursive copy and save.
constexpr const char* kBaseTemplate =
    R"({"name": "Base", "id": "root", "components": [{"class": "FuzzBehaviour", "_target": {"object": "root"},
        "_resource": {"asset": "base"}}], "children": [{"name": "Child", "components": [{"class": "FuzzBehaviour"}]}]})";

Engine::ContentSource Source(std::string key, std::string file, std::string text) {
    return Engine::ContentSource{std::move(key), std::move(file), std::move(text), {}};
}

// Reads back every field, as the inspector would; exercises each codec's Save.
void SaveAll(const Engine::GameObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Engine::Component& component = object.ComponentAt(i);
        // An object without class information is skipped. The replace handler matters because
        // nlohmann's `dump` by default throws on invalid UTF-8; here such bytes become U+FFFD. The
        // text itself is thrown away.
        if (const Engine::ClassInfo* info = component.GetClass()) {
            (void)info->SaveFields(component).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) SaveAll(object.Child(i));
}

}  // namespace

// libFuzzer calls this many times in one process, so the runtime, database and sources are built
// anew for each input, while the log level is set only once.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Quiet unless VELORA_FUZZ_LOG is set (to see what the loader says about one input).
    static const bool quiet = [] {
        if (std::getenv("VELORA_FUZZ_LOG") == nullptr) Engine::Log::SetMinimumLevel(Engine::LogLevel::Off);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    Engine::Runtime runtime;
    {
        // The inner block destroys the database before the runtime it was built on.
        Engine::ContentDatabase database(runtime);
        Engine::ContentSources sources;
        sources.project = Source("", "fuzz/project.json", kProject);
        sources.assets.push_back(Source("base", "fuzz/base.asset.json", kBaseAsset));
        sources.assets.push_back(Source("fuzz", "fuzz/fuzz.asset.json", text));
        sources.templates.push_back(Source("base", "fuzz/base.template.json", kBaseTemplate));
        sources.templates.push_back(Source("fuzz", "fuzz/fuzz.template.json", text));
        // The key matches `startScene` in the project text and the name passed to LoadScene below.
        sources.scenes.push_back(Source("Fuzz", "fuzz/Fuzz.scene.json", text));
        database.LoadSources(sources);

        for (const Engine::Asset* asset : database.Assets()) {
            (void)asset->GetClass()->SaveFields(*asset).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
        // Copies of the templates (tree and field copies) in the live default scene, so hooks run on them.
        for (const std::string& path : database.TemplatePaths()) {
            if (const Engine::GameObject* original = database.TemplateAt(path)) SaveAll(Engine::Instantiate(*original));
        }
        // The scene as the scene manager builds and activates it.
        Engine::SceneManager::LoadScene("Fuzz");
        // A constant step of 0.02 s, so frame time does not vary between two runs of the same
        // input.
        runtime.Frame(0.02f);
        const Engine::Scene& active = Engine::SceneManager::GetActiveScene();
        for (std::size_t i = 0; i < active.RootCount(); ++i) SaveAll(active.Root(i));
        // Shuts down while the database is still alive; it goes at the end of this block.
        runtime.Shutdown();
    }
    // Problems show up as a crash, a sanitizer report or an uncaught exception, not through this
    // value.
    return 0;
}
