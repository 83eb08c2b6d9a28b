// ContentLoadContext: problem reporting with the JSON pointer, and resolution and checking of references.
#include "engine/content/content_load_context.h"

#include <nlohmann/json.hpp>

#include "engine/asset/class_registry.h"
#include "engine/asset/field_codec.h"
#include "engine/content/content_database.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace Engine {

namespace {

// Resolves the references written in one content file and reports that file's problems.
// ResolveReference checks the JSON form, Lookup turns the path or id into a target, PickComponent
// narrows an object to one of its components, and CheckClass compares the outcome with the class
// the field wants. Whichever step fails reports the problem and returns null, so a bad reference
// gives one error. Ids must be defined before references to them are resolved, because Lookup
// searches only what DefineLocalId has stored.
constexpr const char* kReferenceForms =
    "a reference {\"asset\": path}, {\"template\": path} or {\"object\": id} (with an optional \"component\": "
    "class), or null";

std::string Describe(const Object& object) {
    if (dynamic_cast<const GameObject*>(&object) != nullptr) return "the object '" + object.Name() + "'";
    if (dynamic_cast<const Component*>(&object) != nullptr) return "the component " + object.LogName();
    return object.LogName();
}

}  // namespace

ContentLoadContext::ContentLoadContext(std::string file, const ContentDatabase& database, Reporter reporter)
    : _file(std::move(file)), _database(database), _reporter(std::move(reporter)) {}

// The four public reporting methods all end here. Errors are counted even when there is no
// reporter to receive them; warnings leave the count alone.
void ContentLoadContext::Report(ContentProblem::Severity severity, const std::string& location,
                                const std::string& message) {
    if (severity == ContentProblem::Severity::Error) ++_errorCount;
    if (_reporter) _reporter(ContentProblem{severity, _file, location, message});
}

void ContentLoadContext::Error(const std::string& message) {
    Report(ContentProblem::Severity::Error, Pointer(), message);
}

void ContentLoadContext::Warning(const std::string& message) {
    Report(ContentProblem::Severity::Warning, Pointer(), message);
}

void ContentLoadContext::ErrorAt(const std::string& pointer, const std::string& message) {
    Report(ContentProblem::Severity::Error, pointer, message);
}

void ContentLoadContext::WarningAt(const std::string& pointer, const std::string& message) {
    Report(ContentProblem::Severity::Warning, pointer, message);
}

void ContentLoadContext::NoteObjectPlace(const GameObject& object, std::string templatePath) {
    // The pointer is read at the time of the call, so the scopes that lead to the object must
    // still be open. Noting the same object again replaces its earlier place.
    _places[object.GetInstanceID()] = ObjectPlace{Pointer(), std::move(templatePath)};
}

bool ContentLoadContext::DefineLocalId(const std::string& id, Object& object) {
    if (id.empty()) {
        Error("an empty id");
        return false;
    }
    // An existing entry is left as it is, so a repeated id keeps meaning the object that claimed
    // it first.
    auto [it, inserted] = _localIds.try_emplace(id, Ref<Object>(&object));
    if (!inserted) {
        Error("the id '" + id + "' is already used in this file");
        return false;
    }
    return true;
}

Object* ContentLoadContext::ResolveReference(const nlohmann::json& value, std::string_view expectedClass) {
    // Null is a valid empty reference and gives no error. A failed reference also returns null, so
    // callers can tell the two apart only by the reported errors.
    if (value.is_null()) return nullptr;
    if (!value.is_object()) {
        Error(std::string("expected ") + kReferenceForms + ", found " + detail::JsonKindName(value));
        return nullptr;
    }
    const std::string text = value.dump();
    std::string kind;
    int kinds = 0;
    for (const auto& [key, member] : value.items()) {
        if (key == "asset" || key == "template" || key == "object") {
            kind = key;
            ++kinds;
        } else if (key != "component") {
            Scope scope(*this, key);
            Error("unknown key '" + key + "' in a reference (expected " + kReferenceForms + ")");
            return nullptr;
        }
    }
    // {"component": "X"} alone counts 0, and a reference with both "asset" and "object" counts 2;
    // both are refused. Past this test `kind` is the one target key present, so the `at` below
    // finds it.
    if (kinds != 1) {
        Error(std::string("a reference names exactly one of \"asset\", \"template\" or \"object\", found ") + text);
        return nullptr;
    }
    const nlohmann::json& target = value.at(kind);
    if (!target.is_string()) {
        Scope scope(*this, kind);
        Error("expected a string, found " + detail::JsonKindName(target));
        return nullptr;
    }
    Object* found = Lookup(kind, target.get<std::string>(), text);
    if (found == nullptr) return nullptr;
    if (auto it = value.find("component"); it != value.end()) {
        if (kind == "asset") {
            Error("\"component\" applies to template and object references only, found " + text);
            return nullptr;
        }
        if (!it->is_string()) {
            Scope scope(*this, "component");
            Error("expected a class name, found " + detail::JsonKindName(*it));
            return nullptr;
        }
        // The picked component still passes through CheckClass below, so naming a component class
        // does not bypass the class the field wants.
        found = PickComponent(*found, it->get<std::string>(), text);
        if (found == nullptr) return nullptr;
    }
    return CheckClass(*found, expectedClass, text);
}

Object* ContentLoadContext::Lookup(const std::string& kind, const std::string& target, const std::string& text) {
    if (kind == "asset") {
        if (Asset* asset = _database.AssetAt(target)) return asset;
        Error("dangling reference " + text + ": there is no asset '" + target + "'");
        return nullptr;
    }
    if (kind == "template") {
        if (GameObject* root = _database.TemplateAt(target)) return root;
        Error("dangling reference " + text + ": there is no template '" + target + "'");
        return nullptr;
    }
    if (!_allowObjects) {
        Error("object references are only valid in scene and template files, found " + text);
        return nullptr;
    }
    auto it = _localIds.find(target);
    // An id whose stored Ref tests as empty is reported just like an id that was never defined.
    if (it == _localIds.end() || !it->second) {
        Error("dangling reference " + text + ": no object or component has the id '" + target + "' in this file");
        return nullptr;
    }
    return it->second.Get();
}

Object* ContentLoadContext::PickComponent(Object& target, const std::string& className, const std::string& text) {
    const ClassInfo* info = ClassRegistry::Instance().Find(className);
    if (info == nullptr || !info->IsA(Component::StaticClass())) {
        Error("reference " + text + ": '" + className + "' is not a component class");
        return nullptr;
    }
    auto* object = dynamic_cast<GameObject*>(&target);
    if (object == nullptr) {
        Error("reference " + text + ": \"component\" needs an object, but it names " + Describe(target));
        return nullptr;
    }
    // Components are tried in their order on the object, and a derived class matches too. If a
    // component of a class derived from `className` comes before one of exactly that class, the
    // derived one is returned.
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component& component = object->ComponentAt(i);
        if (component.GetClass() != nullptr && component.GetClass()->IsA(*info)) return &component;
    }
    Error("reference " + text + ": " + Describe(target) + " has no component of class " + className);
    return nullptr;
}

Object* ContentLoadContext::CheckClass(Object& target, std::string_view expectedClass, const std::string& text) {
    // Every target is an Object, so a field of that class needs no further check.
    if (expectedClass == "Object") return &target;
    const bool isObject = dynamic_cast<GameObject*>(&target) != nullptr;
    if (expectedClass == "GameObject") {
        if (isObject) return &target;
        Error("reference " + text + " points at " + Describe(target) + ", which is not a GameObject");
        return nullptr;
    }
    const ClassInfo* expected = ClassRegistry::Instance().Find(expectedClass);
    // A class the registry does not know (an interface): the field's own type check decides.
    if (expected == nullptr) return &target;
    // A plain object reference in a component field ends here: {"object": "a"} in a field that
    // wants class X gives the first X on object a. This has to come before the IsA test below,
    // which compares the class of the target itself and not those of its components.
    if (isObject && expected->IsA(Component::StaticClass())) {
        return PickComponent(target, expected->name, text);
    }
    const ClassInfo* actual = target.GetClass();
    if (actual != nullptr && actual->IsA(*expected)) return &target;
    Error("reference " + text + " points at " + Describe(target) + ", which is not a " + std::string(expectedClass));
    return nullptr;
}

}  // namespace Engine
