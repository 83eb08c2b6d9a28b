// Registered classes the content tests load from JSON: assets, inline condition records and a behaviour.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/asset.h"
#include "engine/content/inline_object_codec.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace ContentTest {

// The link to its own class lets two resources form a cycle. The initialisers are the values an
// object holds before any field is loaded.
class ContentTestResource : public Engine::Asset {
    VELORA_CLASS(ContentTestResource, Engine::Asset)

public:
    int _amount = 0;
    // 64 bits wide, so the fixture's lowest value, -9223372036854775808, fits.
    std::int64_t _total = 0;
    Engine::Ref<ContentTestResource> _next;

    // The names given here are the keys used in the JSON texts, so renaming one means changing the
    // fixture too.
    static void DeclareFields(Engine::Fields<ContentTestResource>& f) {
        f.Add("_amount", &ContentTestResource::_amount)
            .Add("_total", &ContentTestResource::_total)
            .Add("_next", &ContentTestResource::_next);
    }
};

// An inline record (not an asset, not a component), held by owning pointers.
class ContentTestCondition : public Engine::Object {
    VELORA_CLASS(ContentTestCondition, Engine::Object)

public:
    int _count = 0;
    Engine::Ref<ContentTestResource> _resource;

    // The reference is a declared field like the count, so an inline record can point to an asset
    // although it is none itself.
    static void DeclareFields(Engine::Fields<ContentTestCondition>& f) {
        f.Add("_count", &ContentTestCondition::_count).Add("_resource", &ContentTestCondition::_resource);
    }
};

// Deriving from the condition lets this record stand wherever a condition is held, its own list
// included, so records can nest.
class ContentTestAllOf : public ContentTestCondition {
    VELORA_CLASS(ContentTestAllOf, ContentTestCondition)

public:
    // Owns its parts; destroying the record destroys the whole tree below it.
    std::vector<std::unique_ptr<ContentTestCondition>> _parts;

    // Names only the field this class adds; _count and _resource are declared by the base class.
    static void DeclareFields(Engine::Fields<ContentTestAllOf>& f) { f.Add("_parts", &ContentTestAllOf::_parts); }
};

// Records what its creation hook could see, to show that a scene is complete before any hook runs.
class ContentTestMover : public Engine::Behaviour {
    VELORA_CLASS(ContentTestMover, Engine::Behaviour)

public:
    // The default differs from the speeds the fixture sets (2.5, 0.5, 9 and 4), so an untouched
    // value can be told from a loaded one.
    float _speed = 1.0f;
    Engine::Ref<Engine::GameObject> _target;
    Engine::Ref<ContentTestResource> _resource;
    // Typed as a component, whereas _target is typed as an object; the fixture fills it by
    // component id, by object id, and by object id plus class name.
    Engine::Ref<ContentTestMover> _partner;
    // Has the same type as _target, but the fixture gives it a template and not an object of the
    // scene.
    Engine::Ref<Engine::GameObject> _spawn;
    // Null until a record is assigned.
    std::unique_ptr<ContentTestCondition> _condition;

    static void DeclareFields(Engine::Fields<ContentTestMover>& f) {
        f.Add("_speed", &ContentTestMover::_speed)
            .Add("_target", &ContentTestMover::_target)
            .Add("_resource", &ContentTestMover::_resource)
            .Add("_partner", &ContentTestMover::_partner)
            .Add("_spawn", &ContentTestMover::_spawn)
            .Add("_condition", &ContentTestMover::_condition);
    }

    void Awake() override;
    void OnEnable() override;
};

class ContentTestConfig : public Engine::Asset {
    VELORA_CLASS(ContentTestConfig, Engine::Asset)

public:
    std::string _title;
    // Entries may be empty references: the fixture's list has two resources and a null.
    std::vector<Engine::Ref<ContentTestResource>> _resources;
    Engine::Ref<Engine::GameObject> _worker;
    Engine::Ref<ContentTestMover> _workerMover;
    // Held by base pointer, so the object behind it may be a ContentTestAllOf, as in the fixture.
    std::unique_ptr<ContentTestCondition> _goal;

    static void DeclareFields(Engine::Fields<ContentTestConfig>& f) {
        f.Add("_title", &ContentTestConfig::_title)
            .Add("_resources", &ContentTestConfig::_resources)
            .Add("_worker", &ContentTestConfig::_worker)
            .Add("_workerMover", &ContentTestConfig::_workerMover)
            .Add("_goal", &ContentTestConfig::_goal);
    }
};

// One line per hook call: "Awake <object> movers=<n> partnerSpeed=<s> partnerAwake=<0|1>", "OnEnable <object>".
std::vector<std::string>& HookJournal();

}  // namespace ContentTest
