// Object: the root of every engine object (scene objects, components, assets): name, id, liveness.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log_context.h"
#include "engine/object/ref.h"

namespace Engine {

class ClassInfo;

class Object : public LogContext {
public:
    Object();
    explicit Object(std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() override;

    [[nodiscard]] const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // A per-run identifier, unique among all objects ever created in this process.
    [[nodiscard]] std::int32_t GetInstanceID() const { return _instanceId; }

    // The registered class name ("WorkComponent"); "Object" for unregistered classes.
    [[nodiscard]] virtual std::string_view ClassName() const { return "Object"; }
    // The registry entry of the object's class (null for classes that are not registered).
    [[nodiscard]] virtual const ClassInfo* GetClass() const { return nullptr; }

    [[nodiscard]] std::string LogName() const override;

private:
    friend detail::RefCell* detail::CellOf(const Object* object);

    std::string _name;
    std::int32_t _instanceId;
    detail::RefCell* _cell;
};

}  // namespace Engine
