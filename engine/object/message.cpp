// Authored calls by method name.
#include "engine/object/message.h"

#include <string>
#include <vector>

#include "engine/asset/class_registry.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

namespace Engine {

// Finds the components whose class declares the method, holds them as weak handles, and only then
// calls them. Calls may therefore add or destroy components without disturbing the walk over the
// object's component list.
int SendMessage(GameObject& object, std::string_view method, const MethodArgument& argument) {
    std::vector<Ref<Component>> receivers;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        if (const ClassInfo* info = c.GetClass(); info != nullptr && info->FindMethod(method) != nullptr) {
            receivers.emplace_back(&c);
        }
    }
    int called = 0;
    const std::string what = "method " + std::string(method);
    for (const Ref<Component>& r : receivers) {
        // A receiver destroyed by an earlier call reads empty here and is not counted.
        if (!r) continue;
        ++called;
        Runtime::Guard(r.Get(), what.c_str(), [&] { r->GetClass()->InvokeMethod(*r, method, argument); });
    }
    return called;
}

}  // namespace Engine
