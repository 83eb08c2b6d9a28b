// ArrayExtensions: membership tests over arrays and other sequences.
#pragma once

#include <algorithm>
#include <iterator>
#include <ranges>

namespace Tessel::ArrayExtensions {

// True when some element of `array` equals `value`.
template <std::ranges::input_range Range, class Value>
[[nodiscard]] bool Contains(const Range& array, const Value& value) {
    return std::ranges::find(array, value) != std::ranges::end(array);
}

}  // namespace Tessel::ArrayExtensions
