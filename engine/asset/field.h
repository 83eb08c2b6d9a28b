// Field declarations: one per serialized field (authored name, type, default), shared by loading,
// copying, validation and the inspector.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/field_codec.h"
#include "engine/asset/load_context.h"

namespace Engine {

// A type-erased serialized field of one class. `holder` points at an instance of the declaring
// class (already adjusted to it).
class FieldInfo {
public:
    explicit FieldInfo(std::string name) : _name(std::move(name)) {}
    virtual ~FieldInfo() = default;

    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] virtual std::string TypeName() const = 0;
    virtual void Load(const nlohmann::json& value, void* holder, LoadContext& context) const = 0;
    virtual void Copy(const void* from, void* to, const CloneContext& context) const = 0;
    [[nodiscard]] virtual nlohmann::json Save(const void* holder) const = 0;
    // The member itself inside `holder`, for engine code that writes a value of the field's type in place
    // (animation tracks driving a float field); check TypeName() first. Null when the field has no member.
    [[nodiscard]] virtual void* Address(void* /*holder*/) const { return nullptr; }

private:
    std::string _name;
};

template <class C, class V>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, V C::*member) : FieldInfo(std::move(name)), _member(member) {}
    [[nodiscard]] std::string TypeName() const override { return FieldCodec<V>::TypeName(); }
    void Load(const nlohmann::json& value, void* holder, LoadContext& context) const override {
        LoadContext::Scope scope(context, Name());
        FieldCodec<V>::Load(value, static_cast<C*>(holder)->*_member, context);
    }
    void Copy(const void* from, void* to, const CloneContext& context) const override {
        FieldCodec<V>::Copy(static_cast<const C*>(from)->*_member, static_cast<C*>(to)->*_member, context);
    }
    [[nodiscard]] nlohmann::json Save(const void* holder) const override {
        return FieldCodec<V>::Save(static_cast<const C*>(holder)->*_member);
    }
    [[nodiscard]] void* Address(void* holder) const override { return &(static_cast<C*>(holder)->*_member); }

private:
    V C::*_member;
};

// The declared fields of one class C (not of its bases), in declaration order.
template <class C>
class Fields {
public:
    template <class V>
    Fields& Add(std::string name, V C::*member) {
        _fields.push_back(std::make_unique<MemberField<C, V>>(std::move(name), member));
        return *this;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<FieldInfo>>& All() const { return _fields; }
    [[nodiscard]] std::vector<std::unique_ptr<FieldInfo>> Release() { return std::move(_fields); }
    [[nodiscard]] const FieldInfo* Find(std::string_view name) const {
        for (const auto& f : _fields) {
            if (f->Name() == name) return f.get();
        }
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<FieldInfo>> _fields;
};

// Loads the fields of `table` from the JSON object `in` into `holder`; members of `in` that name no
// field are reported (other than those in `reserved`).
void LoadFieldsFromObject(const std::vector<const FieldInfo*>& fields, const nlohmann::json& in, void* holder,
                          LoadContext& context, const std::vector<std::string>& reserved = {});

template <class R>
requires requires(Fields<R>& f) { R::DeclareFields(f); }
const Fields<R>& FieldCodec<R>::Table() {
    static const Fields<R> table = [] {
        Fields<R> f;
        R::DeclareFields(f);
        return f;
    }();
    return table;
}

template <class R>
requires requires(Fields<R>& f) { R::DeclareFields(f); }
std::string FieldCodec<R>::TypeName() {
    if constexpr (requires { R::kRecordName; }) {
        return std::string(R::kRecordName);
    } else {
        return "record";
    }
}

template <class R>
requires requires(Fields<R>& f) { R::DeclareFields(f); }
void FieldCodec<R>::Load(const nlohmann::json& in, R& out, LoadContext& ctx) {
    if (!in.is_object()) {
        ctx.Error("expected an object, found " + detail::JsonKindName(in));
        return;
    }
    std::vector<const FieldInfo*> fields;
    for (const auto& f : Table().All()) fields.push_back(f.get());
    LoadFieldsFromObject(fields, in, &out, ctx);
}

template <class R>
requires requires(Fields<R>& f) { R::DeclareFields(f); }
void FieldCodec<R>::Copy(const R& from, R& to, const CloneContext& ctx) {
    for (const auto& f : Table().All()) f->Copy(&from, &to, ctx);
}

template <class R>
requires requires(Fields<R>& f) { R::DeclareFields(f); }
nlohmann::json FieldCodec<R>::Save(const R& value) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& f : Table().All()) out[f->Name()] = f->Save(&value);
    return out;
}

}  // namespace Engine
