// ObjectTreeReader: builds scene objects and their components from the authored object form, in two passes.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace Engine {

class ClassInfo;
class Component;
class ContentDatabase;
class ContentLoadContext;
class Scene;

// The object form (every key optional):
//   {"name": "Worker", "id": "w1", "tag": "Untagged", "active": true,
//    "position": [x, y] or [x, y, z], "rotation": degrees about z or [x, y, z], "scale": [x, y] or [x, y, z],
//    "components": [{"class": "WorkComponent", "id": "c1", "enabled": true, "<field>": value, ...}],
//    "children": [<object>, ...]}
// In scenes an object may instead copy a template: {"template": "units/worker", ...}. The copy takes the
// template's tree; the keys given override the root's name, tag, activity and placement, a component
// entry whose class the root already has (first unmatched one of exactly that class) overrides fields of
// that component, other component entries and the children are added.
//
// Create makes objects and components (no field values) so that references can point at any of them;
// LoadFields then reads every component's fields. Nothing here runs a hook: the target scene is not live.
class ObjectTreeReader {
public:
    ObjectTreeReader(ContentLoadContext& context, const ContentDatabase& database, bool allowTemplateInstances);
    ObjectTreeReader(const ObjectTreeReader&) = delete;
    ObjectTreeReader& operator=(const ObjectTreeReader&) = delete;
    ~ObjectTreeReader();

    // Pass 1: the object described by `data`, found at `where` (pointer tokens from the document root), as
    // a root of `scene` or a child of `parent`. Null when the object is left out. The context's pointer must
    // be at the document root.
    GameObject* Create(const nlohmann::json& data, const std::vector<std::string>& where, Scene& scene,
                       GameObject* parent, const std::string& defaultName);
    // Pass 2: the field values of every component made or overridden by Create. The context's pointer must
    // be at the document root.
    void LoadFields();
    // Pass 3, once every asset and template has its fields: the registered content checks (ContentChecks) of
    // every component whose fields pass 2 read. The context's pointer must be at the document root.
    void RunChecks();

private:
    struct PendingFields {
        std::vector<std::string> pointer;
        const nlohmann::json* data;
        Ref<Component> component;
        const ClassInfo* info;
    };
    class Step;

    GameObject* CreateObject(const nlohmann::json& data, Scene& scene, GameObject* parent,
                             const std::string& defaultName);
    GameObject* MakeObject(const nlohmann::json& data, Scene& scene, GameObject* parent, const std::string& defaultName,
                           bool& isInstance);
    GameObject* CopyTemplate(const nlohmann::json& data, Scene& scene, GameObject* parent);
    void ReadPlacement(const nlohmann::json& data, GameObject& object);
    void ReadComponents(const nlohmann::json& list, GameObject& object, bool isInstance);
    void ReadComponent(const nlohmann::json& data, GameObject& object, bool isInstance,
                       std::vector<const Component*>& overridden);

    ContentLoadContext& _context;
    const ContentDatabase& _database;
    bool _allowTemplateInstances;
    // The pointer of the value being read, mirrored here so that pass 2 can return to each component.
    std::vector<std::string> _tokens;
    std::vector<PendingFields> _pending;
    // Components whose fields were read, for RunChecks.
    std::vector<PendingFields> _loaded;
    // Template copies that become roots are made under this helper object, then moved out of it.
    Ref<GameObject> _instanceHolder;
};

}  // namespace Engine
