// ValueComparer: the six comparisons of an authored value with a value read at run time.
#include "framework/core/value_comparer.h"

#include <cmath>
#include <limits>

namespace Tessel {

// Applies the authored comparison with the run-time value on the left: More with an authored 10
// passes 11 and rejects 10. NaN on either side fails all six tests, since each is an ordered
// comparison.
bool ValueComparer::IsValidValue(float otherValue) const {
    const float difference = std::fabs(otherValue - _value);
    // No positive float is below denorm_min, so this holds just for a difference of 0.
    const bool equal = difference < std::numeric_limits<float>::denorm_min();
    switch (_comparsionType) {
        case ComparsionType::Equal:
            return equal;
        case ComparsionType::More:
            return otherValue > _value;
        case ComparsionType::MoreOrEqual:
            return otherValue > _value || equal;
        case ComparsionType::Less:
            return otherValue < _value;
        case ComparsionType::LessOrEqual:
            return otherValue < _value || equal;
        case ComparsionType::NotEqual:
            return difference > std::numeric_limits<float>::denorm_min();
    }
    return false;
}

}  // namespace Tessel
