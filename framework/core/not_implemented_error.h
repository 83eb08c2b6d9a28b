// NotImplementedError: thrown where authored data asks for an operation that this build does not support.
#pragma once

#include <stdexcept>
#include <string>

namespace Tessel {

// A programming or authoring error that must fail loudly: the caller took a path that has no implementation
// (an owner-bound trigger asked for a handler without an owner, an unsupported event of a trigger).
class NotImplementedError : public std::logic_error {
public:
    explicit NotImplementedError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace Tessel
