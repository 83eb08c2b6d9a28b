// Result<T>: the value of an operation that can fail, or a human-readable reason why it failed.
#pragma once

#include <string>
#include <utility>
#include <variant>

#include "engine/core/assert.h"

namespace Engine {

// The failure side of a Result; converts to a Result of any value type.
struct Failure {
    std::string message;
};

// Holds either a value or a Failure. I/O operations return it instead of throwing, so callers decide
// whether a failure is logged, shown or ignored.
template <typename T = void>
class [[nodiscard]] Result {
public:
    Result(T value) : _content(std::in_place_index<0>, std::move(value)) {}  // NOLINT(google-explicit-constructor)
    Result(Failure failure)                                                  // NOLINT(google-explicit-constructor)
        : _content(std::in_place_index<1>, std::move(failure)) {}

    [[nodiscard]] bool IsOk() const { return _content.index() == 0; }
    explicit operator bool() const { return IsOk(); }

    // The value; asserting when the operation failed.
    [[nodiscard]] const T& Value() const& {
        VELORA_ASSERT(IsOk(), "Result::Value() read on a failed result");
        return std::get<0>(_content);
    }
    [[nodiscard]] T& Value() & {
        VELORA_ASSERT(IsOk(), "Result::Value() read on a failed result");
        return std::get<0>(_content);
    }
    [[nodiscard]] T&& Value() && {
        VELORA_ASSERT(IsOk(), "Result::Value() read on a failed result");
        return std::get<0>(std::move(_content));
    }

    // The reason of a failure; empty for a success.
    [[nodiscard]] const std::string& Error() const {
        static const std::string kNone;
        return IsOk() ? kNone : std::get<1>(_content).message;
    }

private:
    std::variant<T, Failure> _content;
};

// A Result without a value: success, or a failure with its reason. Default-constructed means success.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : _error(std::move(failure.message)), _ok(false) {}  // NOLINT(google-explicit-constructor)

    [[nodiscard]] bool IsOk() const { return _ok; }
    explicit operator bool() const { return _ok; }
    [[nodiscard]] const std::string& Error() const { return _error; }

private:
    std::string _error;
    bool _ok = true;
};

}  // namespace Engine
