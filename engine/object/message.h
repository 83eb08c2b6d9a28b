// Authored calls on a scene object: a named method on each of its components that declares it.
#pragma once

#include <string_view>

#include "engine/asset/method.h"

namespace Engine {

class GameObject;

// Calls `method` on every component of `object` (in component order) whose class declares it, each
// call guarded like a hook. Returns how many components were called; none is not an error here —
// callers that require a receiver log it themselves.
int SendMessage(GameObject& object, std::string_view method, const MethodArgument& argument = MethodArgument::None());

}  // namespace Engine
