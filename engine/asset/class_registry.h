// The class registry: every authored class by name, with its base, factory and field declarations.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/asset/field.h"
#include "engine/asset/method.h"
#include "engine/object/object.h"

namespace Engine {

enum class ClassKind : std::uint8_t { Component, Asset, Other };

class ClassInfo {
public:
    std::string name;
    const ClassInfo* base = nullptr;
    ClassKind kind = ClassKind::Other;
    bool isAbstract = false;
    // Makes a default instance (null for abstract classes).
    std::function<std::unique_ptr<Object>()> create;
    // Adjusts an instance pointer to this class, for this class's own fields.
    std::function<void*(Object&)> cast;
    std::function<const void*(const Object&)> castConst;
    std::vector<std::unique_ptr<FieldInfo>> ownFields;
    std::vector<std::unique_ptr<MethodInfo>> ownMethods;

    [[nodiscard]] bool IsA(const ClassInfo& other) const;
    // Fields of the bases first, then this class's own, in declaration order.
    [[nodiscard]] std::vector<const FieldInfo*> AllFields() const;
    [[nodiscard]] const FieldInfo* FindField(std::string_view fieldName) const;
    // The method of that name declared by this class or the nearest base, or null.
    [[nodiscard]] const MethodInfo* FindMethod(std::string_view methodName) const;
    // Calls a declared method on `object` (an instance of this class); false when there is none.
    bool InvokeMethod(Object& object, std::string_view methodName, const MethodArgument& argument) const;

    // Reads every declared field of `object` (an instance of this class) from `in`.
    void LoadFields(const nlohmann::json& in, Object& object, LoadContext& context,
                    const std::vector<std::string>& reserved = {}) const;
    // Copies every declared field from `from` to `to` (both instances of this class).
    void CopyFields(const Object& from, Object& to, const CloneContext& context) const;
    [[nodiscard]] nlohmann::json SaveFields(const Object& object) const;
};

class ClassRegistry {
public:
    static ClassRegistry& Instance();

    [[nodiscard]] const ClassInfo* Find(std::string_view name) const;
    [[nodiscard]] std::vector<const ClassInfo*> All() const;

    template <class T>
    const ClassInfo& Register(std::string name);

private:
    ClassInfo& Add(std::unique_ptr<ClassInfo> info);
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> _classes;
};

class Component;

template <class T>
const ClassInfo& ClassRegistry::Register(std::string name) {
    auto info = std::make_unique<ClassInfo>();
    info->name = std::move(name);
    if constexpr (requires { T::Super::StaticClass(); }) {
        if constexpr (!std::is_same_v<typename T::Super, T>) info->base = &T::Super::StaticClass();
    }
    info->kind = std::is_base_of_v<Component, T> ? ClassKind::Component : ClassKind::Other;
    info->isAbstract = std::is_abstract_v<T>;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info->create = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
    }
    info->cast = [](Object& o) -> void* { return dynamic_cast<T*>(&o); };
    info->castConst = [](const Object& o) -> const void* { return dynamic_cast<const T*>(&o); };
    if constexpr (requires(Fields<T> & f) { T::DeclareFields(f); }) {
        Fields<T> fields;
        T::DeclareFields(fields);
        info->ownFields = fields.Release();
    }
    if constexpr (requires(Methods<T> & m) { T::DeclareMethods(m); }) {
        Methods<T> methods;
        T::DeclareMethods(methods);
        info->ownMethods = methods.Release();
    }
    return Add(std::move(info));
}

}  // namespace Engine

// Inside a class body: names the class for the registry. `Base` is its direct registered base.
#define VELORA_CLASS(Class, Base)                                                                 \
public:                                                                                           \
    using Super = Base;                                                                           \
    static const ::Engine::ClassInfo& StaticClass();                                              \
    static constexpr std::string_view StaticClassName() { return #Class; }                        \
    [[nodiscard]] std::string_view ClassName() const override { return #Class; }                  \
    [[nodiscard]] const ::Engine::ClassInfo* GetClass() const override { return &StaticClass(); } \
                                                                                                  \
private:

#define VELORA_DETAIL_CONCAT2(a, b) a##b
#define VELORA_DETAIL_CONCAT(a, b) VELORA_DETAIL_CONCAT2(a, b)

// In exactly one source file, at namespace scope: registers the class at start-up under the name
// given to VELORA_CLASS. The executables link the layers whole, so no registration is dropped.
#define VELORA_REGISTER_CLASS(Class)                                                                            \
    const ::Engine::ClassInfo& Class::StaticClass() {                                                           \
        static const ::Engine::ClassInfo& info =                                                                \
            ::Engine::ClassRegistry::Instance().Register<Class>(std::string(Class::StaticClassName()));         \
        return info;                                                                                            \
    }                                                                                                           \
    namespace {                                                                                                 \
    [[maybe_unused]] const bool VELORA_DETAIL_CONCAT(kRegistered_, __COUNTER__) = (Class::StaticClass(), true); \
    }
