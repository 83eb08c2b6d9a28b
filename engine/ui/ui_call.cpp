// UiCall: dispatching an authored widget call by method name.
#include "engine/ui/ui_call.h"

#include "engine/asset/class_registry.h"
#include "engine/log/log.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/message.h"
#include "engine/runtime/runtime.h"

namespace Engine {

// Builds the argument that _argument selects, then routes the call by the target's runtime type. A
// GameObject goes through SendMessage, while for another object the method is looked up in its
// ClassInfo and invoked on that object alone. The UiCall itself is not changed, and a missing
// target or method ends in a warning, with nothing returned to the caller.
void UiCall::Invoke(const MethodArgument& eventValue, const Object* context) const {
    // Stays default-constructed for Argument::None, and for a number outside the enum, since the
    // switch has no default case.
    MethodArgument argument;
    switch (_argument) {
        case Argument::None:
            break;
        case Argument::Int:
            argument = MethodArgument::Int(_intArgument);
            break;
        case Argument::Float:
            argument = MethodArgument::Float(_floatArgument);
            break;
        case Argument::String:
            argument = MethodArgument::String(_stringArgument);
            break;
        case Argument::Bool:
            argument = MethodArgument::Bool(_boolArgument);
            break;
        case Argument::Object:
            argument = MethodArgument::ObjectRef(_objectArgument.Get());
            break;
        case Argument::EventValue:
            argument = eventValue;
            break;
    }
    Object* target = _target.Get();
    if (target == nullptr) {
        Log::Warning(Log::Format("the UI call \"{}\" has no target (or its target is gone)", _method), context);
        return;
    }
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        // A result of 0 is taken to mean that no component received the call.
        if (SendMessage(*object, _method, argument) == 0) {
            Log::Warning(Log::Format("no component of {} declares \"{}\"", object->LogName(), _method), context);
        }
        return;
    }
    const ClassInfo* info = target->GetClass();
    // Checked before the call so that an undeclared name is logged with the target's name; the
    // lambda below also relies on info not being null.
    if (info == nullptr || info->FindMethod(_method) == nullptr) {
        Log::Warning(Log::Format("{} does not declare \"{}\"", target->LogName(), _method), context);
        return;
    }
    Runtime::Guard(target, _method.c_str(), [&] { (void)info->InvokeMethod(*target, _method, argument); });
}

}  // namespace Engine
