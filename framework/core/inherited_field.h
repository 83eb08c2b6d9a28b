// AddInheritedField: declares a serialized member of a generic base as a field of the registered class.
#pragma once

#include <string>

#include "engine/asset/field.h"

namespace Tessel {

// Generic framework bases (triggers, components) are not registered classes of their own: each concrete
// class declares their fields, in order, before its own. The member pointer is converted to one of the
// derived class, which is what the field table of `Derived` stores.
template <class Derived, class Value, class Base>
void AddInheritedField(Engine::Fields<Derived>& fields, std::string name, Value Base::*member) {
    fields.template Add<Value>(std::move(name), static_cast<Value Derived::*>(member));
}

}  // namespace Tessel
