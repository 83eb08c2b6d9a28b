// ExecuteEvents: calls a UI event on an object's handler components, and finds the nearest handler upwards.
#pragma once

#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/runtime/runtime.h"

namespace Engine {

class ExecuteEvents {
public:
    ExecuteEvents() = delete;

    // Whether `object` has an active and enabled component implementing Handler.
    template <class Handler>
    [[nodiscard]] static bool CanHandle(const GameObject& object) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& c = object.ComponentAt(i);
            if (c.IsActiveAndEnabled() && dynamic_cast<Handler*>(&c) != nullptr) return true;
        }
        return false;
    }

    // Calls `call(handler)` on every active and enabled Handler component of `object`, in component order,
    // each guarded like a hook (a handler that disables or destroys another is respected). Returns whether
    // any was called.
    template <class Handler, class Call>
    static bool Execute(GameObject* object, const char* what, const Call& call) {
        if (object == nullptr) return false;
        std::vector<Ref<Component>> targets;
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            Component& c = object->ComponentAt(i);
            if (c.IsActiveAndEnabled() && dynamic_cast<Handler*>(&c) != nullptr) targets.emplace_back(&c);
        }
        for (const Ref<Component>& target : targets) {
            Component* c = target.Get();
            if (c == nullptr || !c->IsActiveAndEnabled()) continue;
            auto* handler = dynamic_cast<Handler*>(c);
            Runtime::Guard(c, what, [&] { call(*handler); });
        }
        return !targets.empty();
    }

    // The object itself or the nearest one above it that can handle the event, or null.
    template <class Handler>
    [[nodiscard]] static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* o = object; o != nullptr; o = o->Parent()) {
            if (CanHandle<Handler>(*o)) return o;
        }
        return nullptr;
    }

    // Executes on GetEventHandler(object); returns the object that handled it, or null.
    template <class Handler, class Call>
    static GameObject* ExecuteHierarchy(GameObject* object, const char* what, const Call& call) {
        GameObject* handler = GetEventHandler<Handler>(object);
        if (handler != nullptr) Execute<Handler>(handler, what, call);
        return handler;
    }
};

}  // namespace Engine
