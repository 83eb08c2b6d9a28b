// ActionList: an authored list of calls on other scene objects that a scripting component invokes.
#pragma once

#include "engine/ui/ui_event.h"

namespace Velora {

// The same record as a widget's event: each call names a target object (or one component of it), a method that
// class declares with DeclareMethods, and an optional fixed argument. Authored as a list:
//     "_event": [{"_target": {"object": "gate"}, "_method": "EnableObject"}]
// Calls run in list order, each guarded; a call whose target is gone or declares no such method logs a warning.
using ActionList = Engine::UiEvent<>;

}  // namespace Velora
