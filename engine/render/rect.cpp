// Reading Rect and Vector4 values from authored JSON.
#include "engine/render/rect.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace Engine {

namespace {

// Reads a list of `min`..`max` finite numbers into `out`; false (reported) when the value is not one.
bool ReadNumbers(const nlohmann::json& in, std::size_t min, std::size_t max, std::array<float, 4>& out,
                 LoadContext& ctx) {
    // The length is checked before any element is read, so the loop below stays within the four
    // slots. Equal limits demand an exact length: 4 and 4 report "a list of 4 numbers", while 2
    // and 4 report "2 to 4".
    if (!in.is_array() || in.size() < min || in.size() > max) {
        ctx.Error("expected a list of " + std::to_string(min) + (min == max ? "" : " to " + std::to_string(max)) +
                  " numbers, found " + (in.is_array() ? in.dump() : detail::JsonKindName(in)));
        return false;
    }
    // Values gather in a local array, so a bad later element leaves the caller's array untouched.
    // Slots past the end of the list stay 0: [1, 2] gives {1, 2, 0, 0}.
    std::array<float, 4> values{};
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (!in[i].is_number() || !std::isfinite(in[i].get<double>())) {
            ctx.Error("expected a finite number at index " + std::to_string(i) + ", found " + in[i].dump());
            return false;
        }
        values[i] = in[i].get<float>();
    }
    out = values;
    return true;
}

}  // namespace

void FieldCodec<Rect>::Load(const nlohmann::json& in, Rect& out, LoadContext& ctx) {
    std::array<float, 4> v{};
    if (!ReadNumbers(in, 4, 4, v, ctx)) return;
    // Zero sizes pass. On a negative one the function returns before assigning, so the field keeps
    // its earlier value.
    if (v[2] < 0 || v[3] < 0) {
        ctx.Error("a rectangle's width and height cannot be negative, found " + in.dump());
        return;
    }
    out = {v[0], v[1], v[2], v[3]};
}

void FieldCodec<Vector4>::Load(const nlohmann::json& in, Vector4& out, LoadContext& ctx) {
    std::array<float, 4> v{};
    if (ReadNumbers(in, 2, 4, v, ctx)) out = {v[0], v[1], v[2], v[3]};
}

}  // namespace Engine
