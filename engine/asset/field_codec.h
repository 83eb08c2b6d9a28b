// FieldCodec<V>: how one value type is read from authored JSON, copied between objects and shown.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/load_context.h"
#include "engine/math/vector.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"

namespace Engine {

// Turns authored JSON into typed values and back, choosing a FieldCodec specialization at compile
// time from the value's type. Lists, maps and records call the codecs of their parts, so nested
// types work without extra code, and the LoadContext follows along to give errors their path.
// Scalars and references that fail to load leave the target alone, while a list or map is built
// aside and replaces the old one whole. Copy takes the same route with a CloneContext, which only
// the reference codec consults, so containers must copy part by part.
template <class R>
class Fields;

// Each codec provides:
//   static std::string TypeName();
//   static void Load(const nlohmann::json& in, V& out, LoadContext& ctx);   // reports, keeps default
//   static void Copy(const V& from, V& to, const CloneContext& ctx);
//   static nlohmann::json Save(const V& value);
template <class V, class Enable = void>
struct FieldCodec;

namespace detail {
// Gives most kinds with their article, so the result fits straight after "found " in a message, as
// in "found a list".
std::string JsonKindName(const nlohmann::json& value);
}

template <>
struct FieldCodec<bool> {
    static std::string TypeName() { return "bool"; }
    static void Load(const nlohmann::json& in, bool& out, LoadContext& ctx) {
        if (in.is_boolean()) {
            out = in.get<bool>();
        } else {
            ctx.Error("expected true or false, found " + detail::JsonKindName(in));
        }
    }
    static void Copy(const bool& from, bool& to, const CloneContext&) { to = from; }
    static nlohmann::json Save(const bool& v) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static std::string TypeName() {
        // The name comes from signedness and width, not from the C++ spelling: a 4-byte signed
        // type is "int32", a 1-byte unsigned one "uint8".
        return std::is_signed_v<V> ? "int" + std::to_string(sizeof(V) * 8) : "uint" + std::to_string(sizeof(V) * 8);
    }
    static void Load(const nlohmann::json& in, V& out, LoadContext& ctx) {
        if (!in.is_number()) {
            ctx.Error("expected an integer, found " + detail::JsonKindName(in));
            return;
        }
        const double d = in.get<double>();
        // A number written with a fraction or exponent is accepted when it is whole: 3.0 loads as
        // 3, while 3.5 is reported instead of being cut to 3.
        if (in.is_number_float() && d != std::floor(d)) {
            ctx.Error("expected an integer, found " + in.dump());
            return;
        }
        // The upper bound is max + 1, a power of two that doubles represent exactly; max itself rounds up to
        // it for 64-bit types, and converting a double at that bound would overflow.
        if (in.is_number_unsigned()
                ? in.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<V>::max())
                : (d < static_cast<double>(std::numeric_limits<V>::lowest()) ||
                   d >= static_cast<double>(std::numeric_limits<V>::max()) + 1.0)) {
            // For uint8, 300 ends here because 300 > 255, and -1 because it lies below the lowest
            // value. Unsigned input is compared as an integer, so the largest uint64 passes,
            // although as a double it would round up to the excluded bound.
            ctx.Error("integer " + in.dump() + " is out of range for " + TypeName());
            return;
        }
        // Integers are read again from the JSON because d is exact only up to 2^53:
        // 9007199254740993 would come back as 9007199254740992. The cast from d is left for
        // floats, which the tests above have shown to be whole and in range.
        out = in.is_number_float() ? static_cast<V>(d) : in.get<V>();
    }
    static void Copy(const V& from, V& to, const CloneContext&) { to = from; }
    static nlohmann::json Save(const V& v) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static std::string TypeName() { return sizeof(V) == 4 ? "float" : "double"; }
    static void Load(const nlohmann::json& in, V& out, LoadContext& ctx) {
        if (!in.is_number()) {
            ctx.Error("expected a number, found " + detail::JsonKindName(in));
            return;
        }
        const double d = in.get<double>();
        // Tests the value after narrowing, since a number can be finite as a double and still not
        // fit the field: 1e39 becomes infinity as a float and is reported. Lost precision is not
        // an error.
        if (!std::isfinite(static_cast<V>(d))) {
            ctx.Error("number " + in.dump() + " is out of range for " + TypeName());
            return;
        }
        out = static_cast<V>(d);
    }
    static void Copy(const V& from, V& to, const CloneContext&) { to = from; }
    static nlohmann::json Save(const V& v) { return v; }
};

// Enumerations are authored by their numeric value (values are part of the data contract). Those that list
// their members with VELORA_ENUM_MEMBERS (engine/asset/enum_members.h) are also written by member name.
template <class V>
inline constexpr bool HasEnumMembers = requires(V v) {
    // True when this call compiles for V. The codec below tests it with if constexpr, so
    // enumerations without a member list never instantiate the name lookup.
    VeloraEnumMembers(v);
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
    using U = std::underlying_type_t<V>;
    static std::string TypeName() { return "enum"; }
    static void Load(const nlohmann::json& in, V& out, LoadContext& ctx) {
        if constexpr (HasEnumMembers<V>) {
            if (in.is_string()) {
                // Looked up with V{} rather than out, so the list depends on the type and not on
                // the value now held.
                const auto& members = VeloraEnumMembers(V{});
                if (const auto found = members.Find(in.get<std::string>())) {
                    out = *found;
                } else {
                    ctx.Error("'" + in.get<std::string>() + "' is not a member (expected one of " + members.Joined() +
                              ", or a number)");
                }
                // Text ends here whether or not it matched, so "2" in quotes is looked up as a
                // name and never read as a number. Without a member list, text falls through and
                // the integer codec reports it.
                return;
            }
        }
        // Starts from the current value because the integer codec leaves its target alone on
        // failure; the cast back then restores what out held. A number is checked against the
        // range of U only, so one that matches no listed member is still stored.
        U value = static_cast<U>(out);
        FieldCodec<U>::Load(in, value, ctx);
        out = static_cast<V>(value);
    }
    static void Copy(const V& from, V& to, const CloneContext&) { to = from; }
    static nlohmann::json Save(const V& v) {
        if constexpr (HasEnumMembers<V>) {
            const std::string_view name = VeloraEnumMembers(V{}).NameOf(v);
            // An empty name means the value has no listed member; it is then saved as its number,
            // which Load accepts too.
            if (!name.empty()) return std::string(name);
        }
        return static_cast<U>(v);
    }
};

template <>
struct FieldCodec<std::string> {
    static std::string TypeName() { return "string"; }
    static void Load(const nlohmann::json& in, std::string& out, LoadContext& ctx) {
        if (in.is_string()) {
            out = in.get<std::string>();
        } else {
            ctx.Error("expected a string, found " + detail::JsonKindName(in));
        }
    }
    static void Copy(const std::string& from, std::string& to, const CloneContext&) { to = from; }
    static nlohmann::json Save(const std::string& v) { return v; }
};

// Vec2 as [x, y]; Vec3 as [x, y] or [x, y, z]; Color as [r, g, b], [r, g, b, a] or "#RRGGBB[AA]";
// Quat as a rotation about z in degrees, or Euler degrees [x, y, z].
template <>
struct FieldCodec<Vec2> {
    static std::string TypeName() { return "vec2"; }
    static void Load(const nlohmann::json& in, Vec2& out, LoadContext& ctx);
    static void Copy(const Vec2& from, Vec2& to, const CloneContext&) { to = from; }
    // The braces build a JSON array, here [x, y], because the elements are numbers; the vec3 and
    // color codecs rely on the same rule. Color is saved with four channels, even if it was
    // authored as hex text.
    static nlohmann::json Save(const Vec2& v) { return {v.x, v.y}; }
};
template <>
struct FieldCodec<Vec3> {
    static std::string TypeName() { return "vec3"; }
    static void Load(const nlohmann::json& in, Vec3& out, LoadContext& ctx);
    static void Copy(const Vec3& from, Vec3& to, const CloneContext&) { to = from; }
    static nlohmann::json Save(const Vec3& v) { return {v.x, v.y, v.z}; }
};
template <>
struct FieldCodec<Color> {
    static std::string TypeName() { return "color"; }
    static void Load(const nlohmann::json& in, Color& out, LoadContext& ctx);
    static void Copy(const Color& from, Color& to, const CloneContext&) { to = from; }
    static nlohmann::json Save(const Color& v) { return {v.r, v.g, v.b, v.a}; }
};
template <>
struct FieldCodec<Quat> {
    static std::string TypeName() { return "rotation"; }
    static void Load(const nlohmann::json& in, Quat& out, LoadContext& ctx);
    static void Copy(const Quat& from, Quat& to, const CloneContext&) { to = from; }
    static nlohmann::json Save(const Quat& v);
};

// The registered class name a Ref<T> field must point at (T's StaticClass), or "Object".
template <class T>
std::string_view ExpectedClassName() {
    // Detected at compile time, so a T without StaticClassName() still works as a reference
    // target; it is then looked up and named in errors as "Object".
    if constexpr (requires { T::StaticClassName(); }) {
        return T::StaticClassName();
    } else {
        return "Object";
    }
}

// References: resolved by the load context (objects in the same file, assets, templates).
// Copying redirects references into the copied tree to the copies.
template <class T>
struct FieldCodec<Ref<T>> {
    static std::string TypeName() { return "ref<" + std::string(ExpectedClassName<T>()) + ">"; }
    static void Load(const nlohmann::json& in, Ref<T>& out, LoadContext& ctx) {
        if (in.is_null()) {
            // An authored null clears the reference, which differs from leaving the field out,
            // where the default stays.
            out = nullptr;
            return;
        }
        Object* target = ctx.ResolveReference(in, ExpectedClassName<T>());
        // ResolveReference has already reported the problem, so a second error here would only
        // repeat it; out keeps its old target.
        if (target == nullptr) return;
        // The class name given to ResolveReference is only text. This cast checks the C++ type and
        // yields the T pointer that Ref needs, which may differ from the Object pointer under
        // multiple inheritance.
        T* typed = dynamic_cast<T*>(target);
        if (typed == nullptr) {
            ctx.Error("reference " + in.dump() + " points at " + target->LogName() + ", which is not a " +
                      std::string(ExpectedClassName<T>()));
            return;
        }
        out = Ref<T>(typed);
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const CloneContext& ctx) {
        T* original = from.Get();
        if (original == nullptr) {
            to = from;
            return;
        }
        // The clone map is keyed by Object pointers, so the target is converted first. One that is
        // not an Object gives null here, which Remap hands back unless null itself was mapped.
        Object* asObject = dynamic_cast<Object*>(original);
        Object* mapped = ctx.Remap(asObject);
        // An unchanged pointer means the target lies outside the copied tree, so the original
        // reference is kept. Otherwise the copy is cast back to T. All originals must be mapped
        // before fields are copied, or references to late ones would still point into the source
        // tree.
        to = mapped == asObject ? from : Ref<T>(dynamic_cast<T*>(mapped));
    }
    static nlohmann::json Save(const Ref<T>& v) {
        if (!v) return nullptr;
        auto* o = dynamic_cast<const Object*>(v.Get());
        return o != nullptr ? nlohmann::json(o->LogName()) : nlohmann::json("<object>");
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static std::string TypeName() { return "list<" + FieldCodec<V>::TypeName() + ">"; }
    static void Load(const nlohmann::json& in, std::vector<V>& out, LoadContext& ctx) {
        if (!in.is_array()) {
            ctx.Error("expected a list, found " + detail::JsonKindName(in));
            return;
        }
        std::vector<V> values;
        values.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            LoadContext::Scope scope(ctx, i);
            // Adds the index to the path, so an error in the third element of "points" ends in
            // "/points/2".
            V value{};
            FieldCodec<V>::Load(in[i], value, ctx);
            // An element that failed to load is still added, as V{} or as far as it was filled, so
            // later elements keep their authored positions.
            values.push_back(std::move(value));
        }
        out = std::move(values);
    }
    static void Copy(const std::vector<V>& from, std::vector<V>& to, const CloneContext& ctx) {
        std::vector<V> values(from.size());
        // Goes through the element codec instead of assigning the vector, because references
        // inside the elements have to be redirected to their copies.
        for (std::size_t i = 0; i < from.size(); ++i) FieldCodec<V>::Copy(from[i], values[i], ctx);
        to = std::move(values);
    }
    static nlohmann::json Save(const std::vector<V>& v) {
        nlohmann::json out = nlohmann::json::array();
        for (const V& e : v) out.push_back(FieldCodec<V>::Save(e));
        return out;
    }
};

// Maps as JSON objects; keys are strings, or enumeration values written as decimal strings.
template <class K, class V>
struct FieldCodec<std::map<K, V>> {
    static std::string TypeName() { return "map<" + FieldCodec<K>::TypeName() + "," + FieldCodec<V>::TypeName() + ">"; }
    // Returns false for a key that cannot be read and leaves reporting to Load, which knows the
    // path. Text keys are taken as they are, including an empty one.
    static bool ParseKey(const std::string& text, K& key) {
        if constexpr (std::is_same_v<K, std::string>) {
            key = text;
            return true;
        } else {
            static_assert(std::is_enum_v<K> || std::is_integral_v<K>, "map keys are strings, enums or integers");
            try {
                std::size_t used = 0;
                const long long value = std::stoll(text, &used);
                // stoll stops at the first character that is no digit, so "12abc" yields 12 with
                // used = 2; comparing with the length of 5 rejects it. Empty or overflowing text
                // throws instead and is caught below.
                if (used != text.size()) return false;
                key = static_cast<K>(value);
                return true;
            } catch (const std::exception&) {
                return false;
            }
        }
    }
    static void Load(const nlohmann::json& in, std::map<K, V>& out, LoadContext& ctx) {
        if (!in.is_object()) {
            ctx.Error("expected an object, found " + detail::JsonKindName(in));
            return;
        }
        std::map<K, V> values;
        for (const auto& [text, value] : in.items()) {
            LoadContext::Scope scope(ctx, text);
            K key{};
            if (!ParseKey(text, key)) {
                ctx.Error("'" + text + "' is not a valid key");
                // Drops this entry alone; the remaining ones are still read and replace the old
                // map.
                continue;
            }
            V v{};
            FieldCodec<V>::Load(value, v, ctx);
            // Different spellings can give one number, such as "1" and "01"; they share an entry
            // and the one visited last wins.
            values[key] = std::move(v);
        }
        out = std::move(values);
    }
    static void Copy(const std::map<K, V>& from, std::map<K, V>& to, const CloneContext& ctx) {
        std::map<K, V> values;
        // values[k] first creates a default entry, which the value codec then fills. Keys are
        // copied unchanged, so only values can have their references redirected.
        for (const auto& [k, v] : from) FieldCodec<V>::Copy(v, values[k], ctx);
        to = std::move(values);
    }
    static nlohmann::json Save(const std::map<K, V>& v) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [k, e] : v) {
            if constexpr (std::is_same_v<K, std::string>) {
                out[k] = FieldCodec<V>::Save(e);
            } else {
                // JSON member names must be text, so the key is written in decimal, the form
                // ParseKey reads; enumeration keys use their number even when the members have
                // names.
                out[std::to_string(static_cast<long long>(k))] = FieldCodec<V>::Save(e);
            }
        }
        return out;
    }
};

// Plain records (structs with `static void DeclareFields(Fields<R>&)`) as JSON objects.
template <class R>
requires requires(Fields<R>& f) { R::DeclareFields(f); }
// Chosen for types whose DeclareFields accepts a Fields<R>. The bodies are in field.h, which needs
// Fields complete, so code that uses a record codec must include that header. Load writes into out
// member by member: fields left out keep their values, and one bad field does not undo the others.
struct FieldCodec<R> {
    static const Fields<R>& Table();
    static std::string TypeName();
    static void Load(const nlohmann::json& in, R& out, LoadContext& ctx);
    static void Copy(const R& from, R& to, const CloneContext& ctx);
    static nlohmann::json Save(const R& value);
};

}  // namespace Engine
