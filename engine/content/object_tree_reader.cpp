// ObjectTreeReader: the object form — keys, placement, components, children and template copies.
#include "engine/content/object_tree_reader.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "engine/asset/class_registry.h"
#include "engine/asset/field_codec.h"
#include "engine/content/content_checks.h"
#include "engine/content/content_database.h"
#include "engine/content/content_load_context.h"
#include "engine/object/component.h"
#include "engine/object/find.h"
#include "engine/object/instantiate.h"
#include "engine/scene/scene.h"

namespace Engine {

namespace {

// Turns the JSON form of an object tree into GameObjects of a scene, in three passes that must run
// in order. Create builds the objects with their placement, children and components, and queues
// each component's data; LoadFields then fills the queued components, and RunChecks checks those
// that were filled. Holding the fields back means the ids of everything created so far are defined
// before a field is read. The queue points into the JSON given to Create, so that document must
// stay alive and unchanged until LoadFields has run. Problems go to the context, located by the
// path that Step maintains.
constexpr std::array<std::string_view, 10> kObjectKeys = {"name",     "id",    "tag",        "active",   "position",
                                                          "rotation", "scale", "components", "children", "template"};
// ReadComponent handles these keys itself; they are passed along with the data so that they are
// not taken for fields of the class.
const std::vector<std::string> kComponentReserved = {"class", "id", "enabled"};

bool IsObjectKey(std::string_view key) {
    return std::find(kObjectKeys.begin(), kObjectKeys.end(), key) != kObjectKeys.end();
}

}  // namespace

// Steps into a member or element, on the context's pointer and on the reader's copy of it.
class ObjectTreeReader::Step {
public:
    // The token is copied into _tokens, so the caller's text need not outlive the step. The two
    // paths must grow and shrink together, because _tokens is what a queued component later uses
    // to restore the context's path.
    Step(ObjectTreeReader& reader, std::string_view token) : _reader(reader) {
        _reader._context.Push(token);
        _reader._tokens.emplace_back(token);
    }
    Step(ObjectTreeReader& reader, std::size_t index) : _reader(reader) {
        _reader._context.Push(index);
        _reader._tokens.push_back(std::to_string(index));
    }
    // A copy would pop the same token a second time when it ends.
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    ~Step() {
        // Popping in the destructor lets readers return early from any error without leaving a
        // stale token for the next message.
        _reader._context.Pop();
        _reader._tokens.pop_back();
    }

private:
    ObjectTreeReader& _reader;
};

ObjectTreeReader::ObjectTreeReader(ContentLoadContext& context, const ContentDatabase& database,
                                   bool allowTemplateInstances)
    : _context(context), _database(database), _allowTemplateInstances(allowTemplateInstances) {}

ObjectTreeReader::~ObjectTreeReader() {
    // Root template copies have been detached from the holder by now, so only the helper object
    // goes. Nothing is destroyed when no such copy was made.
    if (GameObject* holder = _instanceHolder.Get()) DestroyImmediate(*holder);
}

GameObject* ObjectTreeReader::Create(const nlohmann::json& data, const std::vector<std::string>& where, Scene& scene,
                                     GameObject* parent, const std::string& defaultName) {
    // Held by pointer because a Step can be neither copied nor moved. A `where` of "objects", "3"
    // makes every message below start at /objects/3.
    std::vector<std::unique_ptr<Step>> steps;
    steps.reserve(where.size());
    for (const std::string& token : where) steps.push_back(std::make_unique<Step>(*this, token));
    // Each step removes one token when it ends, also when a failure unwinds through here.
    return CreateObject(data, scene, parent, defaultName);
}

// Reads one object and, by calling itself, its children. Null means the object was left out; any
// later problem is reported and the object is kept with what could be read.
GameObject* ObjectTreeReader::CreateObject(const nlohmann::json& data, Scene& scene, GameObject* parent,
                                           const std::string& defaultName) {
    if (!data.is_object()) {
        _context.Error("expected an object, found " + detail::JsonKindName(data) + "; it is left out");
        return nullptr;
    }
    bool isInstance = false;
    GameObject* object = MakeObject(data, scene, parent, defaultName, isInstance);
    if (object == nullptr) return nullptr;
    // The lookup cannot fail: isInstance is set only after CopyTemplate has found "template" and
    // checked that it is a string.
    _context.NoteObjectPlace(*object, isInstance ? data.at("template").get<std::string>() : std::string());

    // An unknown key is reported but does not stop the object. "template" passes as known even
    // where copies are not allowed, since MakeObject has already left such an object out.
    for (const auto& [key, value] : data.items()) {
        if (!IsObjectKey(key)) {
            Step step(*this, key);
            _context.Error("unknown key '" + key +
                           "' for an object (known: name, id, tag, active, position, rotation, scale, components, "
                           "children" +
                           (_allowTemplateInstances ? ", template)" : ")"));
        }
    }
    if (auto it = data.find("id"); it != data.end()) {
        Step step(*this, "id");
        if (it->is_string()) {
            // Defined while the tree is built, whereas component fields wait for LoadFields, so a
            // field can name an object written further down.
            _context.DefineLocalId(it->get<std::string>(), *object);
        } else {
            _context.Error("expected a string id, found " + detail::JsonKindName(*it));
        }
    }
    if (auto it = data.find("tag"); it != data.end()) {
        Step step(*this, "tag");
        if (!it->is_string()) {
            // Without a project there is no tag list to compare with, and any string is taken.
            _context.Error("expected a tag name, found " + detail::JsonKindName(*it));
        } else if (_database.HasProject() && !_database.Project().IsKnownTag(it->get<std::string>())) {
            _context.Error("unknown tag '" + it->get<std::string>() + "' (tags are listed in project.json)");
        } else {
            object->SetTag(it->get<std::string>());
        }
    }
    if (auto it = data.find("active"); it != data.end()) {
        Step step(*this, "active");
        // Starts from the present state, so a value the codec leaves untouched stays as it was;
        // for a template copy that is the template's setting.
        bool active = object->ActiveSelf();
        FieldCodec<bool>::Load(*it, active, _context);
        object->SetActive(active);
    }
    ReadPlacement(data, *object);
    if (auto it = data.find("components"); it != data.end()) {
        Step step(*this, "components");
        ReadComponents(*it, *object, isInstance);
    }
    if (auto it = data.find("children"); it != data.end()) {
        Step step(*this, "children");
        if (!it->is_array()) {
            _context.Error("expected a list of objects, found " + detail::JsonKindName(*it));
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                Step element(*this, i);
                // The index counts entries that are left out too, so messages keep matching
                // positions in the file. On a template copy these objects are added to the
                // children it already has.
                CreateObject((*it)[i], scene, object, "GameObject");
            }
        }
    }
    return object;
}

// Makes the bare object, either new or as a template copy. isInstance turns true only when a copy
// was really made, and a failed copy returns null instead of falling back to an empty object.
GameObject* ObjectTreeReader::MakeObject(const nlohmann::json& data, Scene& scene, GameObject* parent,
                                         const std::string& defaultName, bool& isInstance) {
    std::string name = defaultName;
    bool named = false;
    if (auto it = data.find("name"); it != data.end()) {
        Step step(*this, "name");
        if (it->is_string()) {
            name = it->get<std::string>();
            named = true;
        } else {
            _context.Error("expected a string, found " + detail::JsonKindName(*it));
        }
    }
    if (data.contains("template")) {
        GameObject* copy = CopyTemplate(data, scene, parent);
        if (copy != nullptr) {
            isInstance = true;
            // A copy is renamed only when the file gives a valid name; otherwise it keeps the
            // template's, and defaultName goes unused.
            if (named) copy->SetName(name);
        }
        return copy;
    }
    return &GameObject::Create(std::move(name), scene, parent);
}

GameObject* ObjectTreeReader::CopyTemplate(const nlohmann::json& data, Scene& scene, GameObject* parent) {
    // Stays in force to the end of the method, so each refusal below is located at the "template"
    // key.
    Step step(*this, "template");
    const nlohmann::json& path = data.at("template");
    if (!_allowTemplateInstances) {
        _context.Error("template copies are only allowed in scene files; the object is left out");
        return nullptr;
    }
    if (!path.is_string()) {
        _context.Error("expected a template path, found " + detail::JsonKindName(path) + "; the object is left out");
        return nullptr;
    }
    const GameObject* original = _database.TemplateAt(path.get<std::string>());
    if (original == nullptr) {
        _context.Error("no template '" + path.get<std::string>() + "'; the object is left out");
        return nullptr;
    }
    GameObject* copy = nullptr;
    if (parent != nullptr) {
        copy = &Instantiate(*original, parent);
    } else {
        // A root copy has no parent to place it in `scene`, so it is made under a holder created
        // there and then detached. The holder is made on first need and shared by all later root
        // copies of this reader.
        if (!_instanceHolder) _instanceHolder = Ref<GameObject>(&GameObject::Create("(template copies)", scene));
        copy = &Instantiate(*original, _instanceHolder.Get());
        copy->SetParent(nullptr, false);
    }
    // Gives the copy the template's own name whatever Instantiate called it; MakeObject may still
    // replace it with the one from the file.
    copy->SetName(original->Name());
    return copy;
}

// Each of the three values starts from the current local one and is set only when its key is
// present, so a template copy keeps the parts of its placement that the file does not mention.
void ObjectTreeReader::ReadPlacement(const nlohmann::json& data, GameObject& object) {
    Transform& transform = object.GetTransform();
    if (auto it = data.find("position"); it != data.end()) {
        Step step(*this, "position");
        Vec3 position = transform.LocalPosition();
        FieldCodec<Vec3>::Load(*it, position, _context);
        transform.SetLocalPosition(position);
    }
    if (auto it = data.find("rotation"); it != data.end()) {
        Step step(*this, "rotation");
        Quat rotation = transform.LocalRotation();
        FieldCodec<Quat>::Load(*it, rotation, _context);
        transform.SetLocalRotation(rotation);
    }
    if (auto it = data.find("scale"); it != data.end()) {
        Step step(*this, "scale");
        Vec3 scale = transform.LocalScale();
        // A 2D scale [x, y] leaves depth unscaled (the codec reads it as z = 0).
        const bool flat = it->is_array() && it->size() == 2 &&
                          std::all_of(it->begin(), it->end(), [](const nlohmann::json& v) { return v.is_number(); });
        FieldCodec<Vec3>::Load(*it, scale, _context);
        // [2, 3] is read as (2, 3, 0) and becomes (2, 3, 1). A list such as [2, "a"] is not flat,
        // so its depth is left as the codec left it.
        if (flat) scale.z = 1.0f;
        transform.SetLocalScale(scale);
    }
    // Comes after the setters so that the written placement counts as the starting state and not
    // as a change.
    transform.SetHasChanged(false);
}

void ObjectTreeReader::ReadComponents(const nlohmann::json& list, GameObject& object, bool isInstance) {
    if (!list.is_array()) {
        _context.Error("expected a list of components, found " + detail::JsonKindName(list));
        return;
    }
    // Shared by all entries of one list, so that each template component is overridden at most
    // once. If a template has two components of one class, the first entry of that class takes the
    // first, the second takes the second, and a third entry adds a new one.
    std::vector<const Component*> overridden;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Step step(*this, i);
        ReadComponent(list[i], object, isInstance, overridden);
    }
}

// Settles the class first, then picks or makes the component, applies "enabled" and "id" at once,
// and queues the rest. An entry refused before that leaves the object as it was.
void ObjectTreeReader::ReadComponent(const nlohmann::json& data, GameObject& object, bool isInstance,
                                     std::vector<const Component*>& overridden) {
    if (!data.is_object()) {
        _context.Error("expected a component object, found " + detail::JsonKindName(data) + "; it is left out");
        return;
    }
    auto classIt = data.find("class");
    if (classIt == data.end()) {
        _context.Error("a component needs a \"class\"; it is left out");
        return;
    }
    // Declared outside the block because it is needed below, while the "class" step has to end
    // before messages about the other keys.
    const ClassInfo* info = nullptr;
    {
        Step step(*this, "class");
        if (!classIt->is_string()) {
            _context.Error("expected a class name, found " + detail::JsonKindName(*classIt) +
                           "; the component is left out");
            return;
        }
        const std::string className = classIt->get<std::string>();
        info = ClassRegistry::Instance().Find(className);
        if (info == nullptr) {
            _context.Error("unknown class '" + className + "'; the component is left out");
            return;
        }
        if (!info->IsA(Component::StaticClass())) {
            _context.Error("class '" + className + "' is not a component class; the component is left out");
            return;
        }
        // Asked for overrides as well, because an entry that finds no match falls back to making a
        // component.
        if (!info->create) {
            _context.Error("class '" + className + "' cannot be made (it is abstract); the component is left out");
            return;
        }
    }

    Component* component = nullptr;
    // On an object written out in full each entry makes its own component, so two entries of one
    // class give two components.
    if (isInstance) {
        // The first component of exactly this class that no earlier entry has overridden.
        for (std::size_t i = 0; i < object.ComponentCount() && component == nullptr; ++i) {
            Component& candidate = object.ComponentAt(i);
            // The class must be the very same one: an entry naming a base class does not match a
            // derived component and adds a new one.
            if (candidate.GetClass() == info &&
                std::find(overridden.begin(), overridden.end(), &candidate) == overridden.end()) {
                component = &candidate;
            }
        }
    }
    if (component == nullptr) {
        std::unique_ptr<Object> made = info->create();
        // Until the cast has succeeded `made` keeps ownership, so an object of the wrong type is
        // deleted on return.
        auto* typed = dynamic_cast<Component*>(made.get());
        if (typed == nullptr) {
            _context.Error("class '" + info->name + "' did not make a component; the component is left out");
            return;
        }
        made.release();  // NOLINT(bugprone-unused-return-value): ownership moves to Attach below
        component = &object.Attach(std::unique_ptr<Component>(typed));
    }
    // New components are recorded too; otherwise the next entry of the same class on a template
    // copy would match the one just added and overwrite it.
    overridden.push_back(component);

    if (auto it = data.find("enabled"); it != data.end()) {
        Step step(*this, "enabled");
        bool enabled = component->Enabled();
        FieldCodec<bool>::Load(*it, enabled, _context);
        component->SetEnabled(enabled);
    }
    if (auto it = data.find("id"); it != data.end()) {
        Step step(*this, "id");
        if (it->is_string()) {
            _context.DefineLocalId(it->get<std::string>(), *component);
        } else {
            _context.Error("expected a string id, found " + detail::JsonKindName(*it));
        }
    }
    // Keeps a copy of the path but only a pointer to the data. The component is held by Ref, so
    // the later passes can tell when it no longer exists.
    _pending.push_back({_tokens, &data, Ref<Component>(component), info});
}

void ObjectTreeReader::LoadFields() {
    // The queue is emptied before any field is read, so a further call handles only components
    // created since.
    auto pending = std::move(_pending);
    _pending.clear();
    for (const PendingFields& entry : pending) {
        Component* component = entry.component.Get();
        if (component == nullptr) continue;
        // No Step is used here: the saved path goes on the context alone, and the same number of
        // pops takes it off again before the next entry.
        for (const std::string& token : entry.pointer) _context.Push(token);
        entry.info->LoadFields(*entry.data, *component, _context, kComponentReserved);
        for (std::size_t i = 0; i < entry.pointer.size(); ++i) _context.Pop();
    }
    // Every entry moves on, including those whose component was gone; RunChecks tests for that
    // again.
    _loaded.insert(_loaded.end(), pending.begin(), pending.end());
}

void ObjectTreeReader::RunChecks() {
    // Taking the list empties it, so each component is checked once. Without an earlier LoadFields
    // call there is nothing to check.
    const auto loaded = std::move(_loaded);
    _loaded.clear();
    for (const PendingFields& entry : loaded) {
        Component* component = entry.component.Get();
        if (component == nullptr) continue;
        for (const std::string& token : entry.pointer) _context.Push(token);
        // Runs when the whole queue has been filled, so a check that looks at another component
        // finds its loaded values and not its defaults.
        ContentChecks::Run(*component, _context);
        for (std::size_t i = 0; i < entry.pointer.size(); ++i) _context.Pop();
    }
}

}  // namespace Engine
