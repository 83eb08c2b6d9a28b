// Method declarations: operations of a class that authored data may call by name (buttons,
// action lists, animation events), with no argument or one int, float, string, bool or object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Object;

// The argument of an authored call.
struct MethodArgument {
    enum class Kind : std::uint8_t { None, Int, Float, String, Bool, Object };
    Kind kind = Kind::None;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    bool boolValue = false;
    Object* objectValue = nullptr;

    static MethodArgument None() { return {}; }
    static MethodArgument Int(std::int32_t v) {
        MethodArgument a;
        a.kind = Kind::Int;
        a.intValue = v;
        return a;
    }
    static MethodArgument Float(float v) {
        MethodArgument a;
        a.kind = Kind::Float;
        a.floatValue = v;
        return a;
    }
    static MethodArgument String(std::string v) {
        MethodArgument a;
        a.kind = Kind::String;
        a.stringValue = std::move(v);
        return a;
    }
    static MethodArgument Bool(bool v) {
        MethodArgument a;
        a.kind = Kind::Bool;
        a.boolValue = v;
        return a;
    }
    static MethodArgument ObjectRef(Object* v) {
        MethodArgument a;
        a.kind = Kind::Object;
        a.objectValue = v;
        return a;
    }
};

// One callable operation. `holder` is an instance of the declaring class.
class MethodInfo {
public:
    MethodInfo(std::string name, MethodArgument::Kind parameter, std::function<void(void*, const MethodArgument&)> call)
        : _name(std::move(name)), _parameter(parameter), _call(std::move(call)) {}

    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] MethodArgument::Kind Parameter() const { return _parameter; }
    // Calls the method; an argument of another kind than the parameter is converted where that is
    // meaningful (an int for a float parameter) and otherwise replaced by the parameter's default.
    void Invoke(void* holder, const MethodArgument& argument) const { _call(holder, argument); }

private:
    std::string _name;
    MethodArgument::Kind _parameter;
    std::function<void(void*, const MethodArgument&)> _call;
};

// The declared methods of one class C, in declaration order.
template <class C>
class Methods {
public:
    Methods& Add(std::string name, void (C::*method)()) {
        return Push(std::move(name), MethodArgument::Kind::None,
                    [method](void* h, const MethodArgument&) { (static_cast<C*>(h)->*method)(); });
    }
    Methods& Add(std::string name, void (C::*method)(std::int32_t)) {
        return Push(std::move(name), MethodArgument::Kind::Int, [method](void* h, const MethodArgument& a) {
            const std::int32_t v =
                a.kind == MethodArgument::Kind::Float ? static_cast<std::int32_t>(a.floatValue) : a.intValue;
            (static_cast<C*>(h)->*method)(v);
        });
    }
    Methods& Add(std::string name, void (C::*method)(float)) {
        return Push(std::move(name), MethodArgument::Kind::Float, [method](void* h, const MethodArgument& a) {
            const float v = a.kind == MethodArgument::Kind::Int ? static_cast<float>(a.intValue) : a.floatValue;
            (static_cast<C*>(h)->*method)(v);
        });
    }
    Methods& Add(std::string name, void (C::*method)(const std::string&)) {
        return Push(std::move(name), MethodArgument::Kind::String,
                    [method](void* h, const MethodArgument& a) { (static_cast<C*>(h)->*method)(a.stringValue); });
    }
    Methods& Add(std::string name, void (C::*method)(bool)) {
        return Push(std::move(name), MethodArgument::Kind::Bool,
                    [method](void* h, const MethodArgument& a) { (static_cast<C*>(h)->*method)(a.boolValue); });
    }
    Methods& Add(std::string name, void (C::*method)(Object*)) {
        return Push(std::move(name), MethodArgument::Kind::Object,
                    [method](void* h, const MethodArgument& a) { (static_cast<C*>(h)->*method)(a.objectValue); });
    }
    [[nodiscard]] std::vector<std::unique_ptr<MethodInfo>> Release() { return std::move(_methods); }

private:
    Methods& Push(std::string name, MethodArgument::Kind kind, std::function<void(void*, const MethodArgument&)> call) {
        _methods.push_back(std::make_unique<MethodInfo>(std::move(name), kind, std::move(call)));
        return *this;
    }
    std::vector<std::unique_ptr<MethodInfo>> _methods;
};

}  // namespace Engine
