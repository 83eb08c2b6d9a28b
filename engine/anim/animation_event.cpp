// Reading and writing the argument of an animation event.
#include "engine/anim/animation_event.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {

// Maps plain JSON values to method arguments and back. Load picks the argument's kind from the
// JSON type; input that doesn't fit is reported through the context and leaves the target as it
// was. Save writes the value as the JSON type that Load reads back into the same kind, except for
// object arguments.
void FieldCodec<AnimationEventArgument>::Load(const nlohmann::json& in, AnimationEventArgument& out, LoadContext& ctx) {
    if (in.is_null()) {
        out.value = MethodArgument::None();
    } else if (in.is_boolean()) {
        out.value = MethodArgument::Bool(in.get<bool>());
    } else if (in.is_number_integer() || in.is_number_unsigned()) {
        // Parsed non-negative integers are stored as unsigned, so they are compared as unsigned:
        // 4294967295 is rejected here instead of wrapping to -1.
        const bool fits =
            in.is_number_unsigned()
                ? in.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                : in.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                      in.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
        if (!fits) {
            ctx.Error("integer " + in.dump() + " is out of range for an event argument");
            return;
        }
        out.value = MethodArgument::Int(static_cast<std::int32_t>(in.get<std::int64_t>()));
    } else if (in.is_number_float()) {
        const auto value = static_cast<float>(in.get<double>());
        // Checked after narrowing, because 1e39 is a finite double but overflows float to
        // infinity.
        if (!std::isfinite(value)) {
            ctx.Error("number " + in.dump() + " is out of range for an event argument");
            return;
        }
        out.value = MethodArgument::Float(value);
    } else if (in.is_string()) {
        out.value = MethodArgument::String(in.get<std::string>());
    } else {
        ctx.Error("expected null, a number, a string or a boolean, found " + detail::JsonKindName(in));
    }
}

nlohmann::json FieldCodec<AnimationEventArgument>::Save(const AnimationEventArgument& argument) {
    const MethodArgument& v = argument.value;
    switch (v.kind) {
        case MethodArgument::Kind::Int:
            return v.intValue;
        case MethodArgument::Kind::Float:
            return v.floatValue;
        case MethodArgument::Kind::String:
            return v.stringValue;
        case MethodArgument::Kind::Bool:
            return v.boolValue;
        // An object argument has no JSON form here, so it is saved as null and loads back as none.
        case MethodArgument::Kind::None:
        case MethodArgument::Kind::Object:
            break;
    }
    return nullptr;
}

}  // namespace Engine
