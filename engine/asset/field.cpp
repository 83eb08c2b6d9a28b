// Shared parts of field loading: member iteration, unknown members, and the small value types.
#include "engine/asset/field.h"

#include <algorithm>

namespace Engine {

namespace detail {
// Matches the members of a JSON object to declared fields, and reads vectors, colours and
// rotations from number arrays, hex text or a single angle. LoadFieldsFromObject hands a known
// member to its FieldInfo, which as a MemberField calls the codec of the member's type; the array
// forms of those codecs share ReadFloats. Bad input is reported through the LoadContext and leaves
// the target as it was, so one load can report several problems.
std::string JsonKindName(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}
}  // namespace detail

// Walks the authored members rather than the fields, so a field the JSON leaves out keeps the
// value already in holder. A declared field wins over reserved: a key found in both is loaded, and
// reserved only silences the error.
void LoadFieldsFromObject(const std::vector<const FieldInfo*>& fields, const nlohmann::json& in, void* holder,
                          LoadContext& context, const std::vector<std::string>& reserved) {
    for (const auto& item : in.items()) {
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo* f) { return f->Name() == key; });
        if (it != fields.end()) {
            (*it)->Load(value, holder, context);
        } else if (std::find(reserved.begin(), reserved.end(), key) == reserved.end()) {
            // MemberField::Load steps into its own name, but an unknown key has no field to do so;
            // without this scope the error would point at the enclosing object.
            LoadContext::Scope scope(context, key);
            context.Error("unknown field '" + key + "'");
        }
    }
}

namespace {
// Checks the size and every element before writing, so out is untouched on failure. On success
// only in.size() floats are written; a caller that allows fewer than maxCount must preset the
// rest.
bool ReadFloats(const nlohmann::json& in, float* out, std::size_t minCount, std::size_t maxCount, LoadContext& ctx,
                const char* what) {
    if (!in.is_array() || in.size() < minCount || in.size() > maxCount) {
        ctx.Error(std::string("expected ") + what + ", found " +
                  (in.is_array() ? in.dump() : detail::JsonKindName(in)));
        return false;
    }
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (!in[i].is_number()) {
            ctx.Error(std::string("expected ") + what + ", found " + in.dump());
            return false;
        }
    }
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = in[i].get<float>();
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

void FieldCodec<Vec2>::Load(const nlohmann::json& in, Vec2& out, LoadContext& ctx) {
    float v[2];
    if (ReadFloats(in, v, 2, 2, ctx, "[x, y]")) out = {v[0], v[1]};
}

void FieldCodec<Vec3>::Load(const nlohmann::json& in, Vec3& out, LoadContext& ctx) {
    // The preset z makes [x, y] mean z = 0, not the z that out had before.
    float v[3] = {0, 0, 0};
    if (ReadFloats(in, v, 2, 3, ctx, "[x, y] or [x, y, z]")) out = {v[0], v[1], v[2]};
}

void FieldCodec<Color>::Load(const nlohmann::json& in, Color& out, LoadContext& ctx) {
    if (in.is_string()) {
        const std::string text = in.get<std::string>();
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            float channels[4] = {1, 1, 1, 1};
            bool ok = true;
            // "#FF8000" gives i = 0, 2, 4 and the channels 255/255, 128/255 and 0/255, with alpha
            // left at 1; nine characters add i = 6 for alpha.
            for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
                const int hi = HexDigit(text[i + 1]);
                const int lo = HexDigit(text[i + 2]);
                if (hi < 0 || lo < 0) ok = false;
                channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = {channels[0], channels[1], channels[2], channels[3]};
                return;
            }
        }
        ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + text + "\"");
        return;
    }
    float v[4] = {1, 1, 1, 1};
    if (ReadFloats(in, v, 3, 4, ctx, "[r, g, b] or [r, g, b, a]")) out = {v[0], v[1], v[2], v[3]};
}

void FieldCodec<Quat>::Load(const nlohmann::json& in, Quat& out, LoadContext& ctx) {
    if (in.is_number()) {
        out = Quat::FromZDegrees(in.get<float>());
        return;
    }
    float v[3] = {0, 0, 0};
    if (ReadFloats(in, v, 3, 3, ctx, "degrees about z or Euler degrees [x, y, z]")) {
        out = Quat::FromEulerDegrees({v[0], v[1], v[2]});
    }
}

// Writes three angles even for a turn about z alone, a form that Load also accepts.
nlohmann::json FieldCodec<Quat>::Save(const Quat& v) {
    const Vec3 e = v.EulerDegrees();
    return {e.x, e.y, e.z};
}

}  // namespace Engine
