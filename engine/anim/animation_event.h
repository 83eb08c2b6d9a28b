// AnimationEvent: a moment of a clip that calls a named method on the animated object's components.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/asset/field.h"
#include "engine/asset/method.h"

namespace Engine {

// The optional argument of an event, authored as a plain JSON value: nothing (or null), an integer, a
// number with a fraction, a string or a boolean. Object arguments cannot be authored on a clip.
struct AnimationEventArgument {
    MethodArgument value;
};

template <>
struct FieldCodec<AnimationEventArgument> {
    static std::string TypeName() { return "argument"; }
    static void Load(const nlohmann::json& in, AnimationEventArgument& out, LoadContext& ctx);
    static void Copy(const AnimationEventArgument& from, AnimationEventArgument& to, const CloneContext&) { to = from; }
    static nlohmann::json Save(const AnimationEventArgument& argument);
};

// At `_time` seconds of the clip, the animator calls `_function` (with `_argument`, if any) on every
// component of its own object that declares that method (SendMessage).
struct AnimationEvent {
    float _time = 0.0f;
    std::string _function;
    AnimationEventArgument _argument;

    static void DeclareFields(Fields<AnimationEvent>& f) {
        f.Add("_time", &AnimationEvent::_time)
            .Add("_function", &AnimationEvent::_function)
            .Add("_argument", &AnimationEvent::_argument);
    }
};

}  // namespace Engine
