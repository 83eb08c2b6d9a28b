// The minimal view of an object that log lines may name as their context.
#pragma once

#include <string>

namespace Engine {

// Anything the log can name as the context of a line (scene objects, components, assets).
class LogContext {
public:
    virtual ~LogContext() = default;
    // A short human-readable name, such as the object's name and class.
    [[nodiscard]] virtual std::string LogName() const = 0;
};

}  // namespace Engine
