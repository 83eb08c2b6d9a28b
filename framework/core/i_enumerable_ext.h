// IEnumerableExt: helpers for passing single items where a sequence is expected.
#pragma once

#include <array>
#include <string>
#include <utility>

namespace Tessel::IEnumerableExt {

// A sequence holding exactly `item`, e.g. one tag where a sequence of tags is expected:
// tags.Contains(IEnumerableExt::Yield(tag)).
template <class T>
[[nodiscard]] std::array<T, 1> Yield(T item) {
    return {std::move(item)};
}

// A literal is passed as a tag string, not as a pointer.
[[nodiscard]] inline std::array<std::string, 1> Yield(const char* item) { return {std::string(item)}; }

}  // namespace Tessel::IEnumerableExt
