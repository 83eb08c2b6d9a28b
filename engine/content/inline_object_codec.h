// FieldCodec for owned polymorphic objects (std::unique_ptr<T>, std::shared_ptr<T>) written inline in a field.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/asset/class_registry.h"
#include "engine/asset/field_codec.h"
#include "engine/object/object.h"

namespace Engine {

namespace detail {

// Shared by the unique and shared pointer codecs. T is a registered class (VELORA_CLASS).
template <class T>
struct InlineObjectCodec {
    static std::string TypeName() { return "inline<" + std::string(T::StaticClassName()) + ">"; }

    // {"class": "X", "<field>": value, ...}: a new X (X is T or a registered class derived from it) with
    // those fields; null for none. On any problem the field keeps what it held.
    static std::unique_ptr<T> Load(const nlohmann::json& in, LoadContext& ctx, bool& isNull) {
        isNull = in.is_null();
        if (isNull) return nullptr;
        if (!in.is_object()) {
            ctx.Error("expected an object {\"class\": ..., fields...} or null, found " + JsonKindName(in));
            return nullptr;
        }
        auto classIt = in.find("class");
        if (classIt == in.end()) {
            ctx.Error("an inline " + std::string(T::StaticClassName()) + " needs a \"class\"");
            return nullptr;
        }
        const ClassInfo* info = nullptr;
        {
            LoadContext::Scope scope(ctx, "class");
            if (!classIt->is_string()) {
                ctx.Error("expected a class name, found " + JsonKindName(*classIt));
                return nullptr;
            }
            const std::string name = classIt->get<std::string>();
            info = ClassRegistry::Instance().Find(name);
            if (info == nullptr) {
                ctx.Error("unknown class '" + name + "'");
                return nullptr;
            }
            if (!info->IsA(T::StaticClass())) {
                ctx.Error("class '" + name + "' is not a " + std::string(T::StaticClassName()));
                return nullptr;
            }
            if (!info->create) {
                ctx.Error("class '" + name + "' cannot be made (it is abstract)");
                return nullptr;
            }
        }
        std::unique_ptr<T> made = Make(*info);
        if (!made) {
            ctx.Error("class '" + info->name + "' did not make a " + std::string(T::StaticClassName()));
            return nullptr;
        }
        info->LoadFields(in, *made, ctx, {"class"});
        return made;
    }

    // A new object of the same class as `from`, with every declared field copied (references into a copied
    // tree are redirected as for any field).
    static std::unique_ptr<T> Copy(const T* from, const CloneContext& ctx) {
        if (from == nullptr) return nullptr;
        const ClassInfo* info = from->GetClass();
        if (info == nullptr || !info->create) return nullptr;
        std::unique_ptr<T> copy = Make(*info);
        if (copy) info->CopyFields(*from, *copy, ctx);
        return copy;
    }

    static nlohmann::json Save(const T* value) {
        if (value == nullptr || value->GetClass() == nullptr) return nullptr;
        nlohmann::json out = value->GetClass()->SaveFields(*value);
        out["class"] = value->GetClass()->name;
        return out;
    }

private:
    static std::unique_ptr<T> Make(const ClassInfo& info) {
        std::unique_ptr<Object> made = info.create();
        T* typed = dynamic_cast<T*>(made.get());
        if (typed == nullptr) return nullptr;
        made.release();  // NOLINT(bugprone-unused-return-value): ownership moves to the returned pointer
        return std::unique_ptr<T>(typed);
    }
};

}  // namespace detail

// An object owned by the field, of class T or any registered class derived from it. Copies (Instantiate) get
// their own object.
template <class T>
requires(std::is_base_of_v<Object, T>&& requires { T::StaticClass(); }) struct FieldCodec<std::unique_ptr<T>> {
    static std::string TypeName() { return detail::InlineObjectCodec<T>::TypeName(); }
    static void Load(const nlohmann::json& in, std::unique_ptr<T>& out, LoadContext& ctx) {
        bool isNull = false;
        std::unique_ptr<T> loaded = detail::InlineObjectCodec<T>::Load(in, ctx, isNull);
        if (loaded || isNull) out = std::move(loaded);
    }
    static void Copy(const std::unique_ptr<T>& from, std::unique_ptr<T>& to, const CloneContext& ctx) {
        to = detail::InlineObjectCodec<T>::Copy(from.get(), ctx);
    }
    static nlohmann::json Save(const std::unique_ptr<T>& value) {
        return detail::InlineObjectCodec<T>::Save(value.get());
    }
};

// As above, held shared. Copies still get their own object: sharing run-time state between a template and its
// copies would let one copy change the others.
template <class T>
requires(std::is_base_of_v<Object, T>&& requires { T::StaticClass(); }) struct FieldCodec<std::shared_ptr<T>> {
    static std::string TypeName() { return detail::InlineObjectCodec<T>::TypeName(); }
    static void Load(const nlohmann::json& in, std::shared_ptr<T>& out, LoadContext& ctx) {
        bool isNull = false;
        std::unique_ptr<T> loaded = detail::InlineObjectCodec<T>::Load(in, ctx, isNull);
        if (loaded || isNull) out = std::move(loaded);
    }
    static void Copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, const CloneContext& ctx) {
        to = detail::InlineObjectCodec<T>::Copy(from.get(), ctx);
    }
    static nlohmann::json Save(const std::shared_ptr<T>& value) {
        return detail::InlineObjectCodec<T>::Save(value.get());
    }
};

}  // namespace Engine
