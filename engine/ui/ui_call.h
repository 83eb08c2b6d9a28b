// UiCall: one authored call of a widget event — a target object, a declared method name and its argument.
#pragma once

#include <cstdint>
#include <string>

#include "engine/asset/field.h"
#include "engine/asset/method.h"
#include "engine/object/ref.h"

namespace Engine {

class Object;

// Authored in a widget's event list ("_onClick": [{"_target": {"object": "menu"}, "_method": "Open"}]).
// A target that is a scene object gets SendMessage (every component of it that declares the method); a
// target that is a component gets the call on that component only. The argument is none, a fixed value of
// `_argument`'s kind, or with EventValue the event's own value (a toggle's state, a slider's value, an
// input field's text). A call that finds no receiver, or no target, logs a warning.
struct UiCall {
    enum class Argument : std::int32_t {
        None = 0,
        Int = 1,
        Float = 2,
        String = 3,
        Bool = 4,
        Object = 5,
        EventValue = 6
    };

    Ref<Object> _target;
    std::string _method;
    Argument _argument = Argument::None;
    std::int32_t _intArgument = 0;
    float _floatArgument = 0.0f;
    std::string _stringArgument;
    bool _boolArgument = false;
    Ref<Object> _objectArgument;

    static constexpr std::string_view kRecordName = "UiCall";
    static void DeclareFields(Fields<UiCall>& f) {
        f.Add("_target", &UiCall::_target)
            .Add("_method", &UiCall::_method)
            .Add("_argument", &UiCall::_argument)
            .Add("_intArgument", &UiCall::_intArgument)
            .Add("_floatArgument", &UiCall::_floatArgument)
            .Add("_stringArgument", &UiCall::_stringArgument)
            .Add("_boolArgument", &UiCall::_boolArgument)
            .Add("_objectArgument", &UiCall::_objectArgument);
    }

    // Makes the call; `eventValue` is used for Argument::EventValue. `context` names the widget in logs.
    void Invoke(const MethodArgument& eventValue, const Object* context) const;
};

}  // namespace Engine
