// ContentChecks: checks of authored objects that need more than one field, run after a content load.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/asset/class_registry.h"
#include "engine/content/content_load_context.h"
#include "engine/object/object.h"

namespace Engine {

// A check looks at one loaded object (an asset, or a component of a template or scene) once every asset and
// template of the run has its field values, and reports what is wrong through the context, whose pointer is
// at the object's place in its file: step in with LoadContext::Scope and call Error or Warning, and the
// problem names the file and the JSON pointer. Checks only read; the object stays as it was loaded.
//
// Register a check for a class (it runs for objects of that class and of classes derived from it) from a
// static initialiser of the class's own source file:
//
//     void CheckLevelObject(const LevelObject& object, Engine::ContentLoadContext& context) { ... }
//     const Engine::ContentCheckRegistration kLevelObjectCheck{&CheckLevelObject};
class ContentChecks {
public:
    using Check = std::function<void(const Object&, ContentLoadContext&)>;

    ContentChecks() = delete;

    static void Add(const ClassInfo& forClass, Check check);
    // Runs every check whose class `object` is-a, in registration order.
    static void Run(const Object& object, ContentLoadContext& context);
    [[nodiscard]] static bool Empty();
};

struct ContentCheckRegistration {
    template <class T>
    explicit ContentCheckRegistration(void (*check)(const T&, ContentLoadContext&)) {
        ContentChecks::Add(T::StaticClass(), [check](const Object& object, ContentLoadContext& context) {
            if (const auto* typed = dynamic_cast<const T*>(&object)) check(*typed, context);
        });
    }
};

}  // namespace Engine
