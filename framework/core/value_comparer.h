// ValueComparer: an authored numeric test ("more than 10", "not 0") used inside trigger assets.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"
#include "engine/asset/field.h"

namespace Tessel {

// A plain record. `_comparsionType` has no member 0: a comparer authored without a type never matches.
class ValueComparer {
public:
    // Values are stored in authored data: never renumber them.
    enum class ComparsionType : std::int32_t {
        Equal = 1,
        More = 2,
        MoreOrEqual = 3,
        Less = 4,
        LessOrEqual = 5,
        NotEqual = 6,
    };

    ValueComparer() = default;
    ValueComparer(ComparsionType comparsionType, float value) : _comparsionType(comparsionType), _value(value) {}

    [[nodiscard]] ComparsionType GetComparsionType() const { return _comparsionType; }
    [[nodiscard]] float Value() const { return _value; }

    // Compares `otherValue` (on the left) with Value. "Equal" means differing by less than the smallest
    // positive float, i.e. exactly equal; "NotEqual" differing by more. A type that is none of the six
    // members never matches; neither does NaN, for any type.
    [[nodiscard]] bool IsValidValue(float otherValue) const;
    [[nodiscard]] bool IsValidValue(std::int32_t otherValue) const {
        return IsValidValue(static_cast<float>(otherValue));
    }

    static void DeclareFields(Engine::Fields<ValueComparer>& f) {
        f.Add("_comparsionType", &ValueComparer::_comparsionType).Add("_value", &ValueComparer::_value);
    }

private:
    ComparsionType _comparsionType{};
    float _value = 0.0f;
};

VELORA_ENUM_MEMBERS(ValueComparer::ComparsionType, Equal, More, MoreOrEqual, Less, LessOrEqual, NotEqual)

}  // namespace Tessel
