// AnimatorParameterId: an animator parameter's name turned into a number once, for setters called every frame.
#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

// The same name gives the same id everywhere in a process, whatever the controller; different names give
// different ids (names are interned, never hashed, so ids cannot collide). The empty name gives the invalid
// id, which no parameter has: setting it does nothing and getting it gives 0 / false, as for a name the
// controller does not have.
class AnimatorParameterId {
public:
    AnimatorParameterId() = default;
    // Interns `name`; the table only grows (one entry per distinct name ever asked for).
    [[nodiscard]] static AnimatorParameterId Of(std::string_view name);

    [[nodiscard]] bool Valid() const { return _value >= 0; }
    [[nodiscard]] std::int32_t Value() const { return _value; }
    friend bool operator==(AnimatorParameterId a, AnimatorParameterId b) { return a._value == b._value; }

private:
    explicit AnimatorParameterId(std::int32_t value) : _value(value) {}
    std::int32_t _value = -1;
};

}  // namespace Engine
