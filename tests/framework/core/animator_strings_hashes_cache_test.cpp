// Tests of the animator name hash: fixed values, so hashes kept in constants or data stay valid.
#include "framework/core/animator_strings_hashes_cache.h"

#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace Tessel {
namespace {

// 32-bit FNV-1a reference values, read as signed 32-bit integers.
static_assert(AnimatorStringsHashesCache::GetStringHash("") == static_cast<std::int32_t>(0x811c9dc5U));
static_assert(AnimatorStringsHashesCache::GetStringHash("a") == static_cast<std::int32_t>(0xe40c292cU));
static_assert(AnimatorStringsHashesCache::GetStringHash("foobar") == static_cast<std::int32_t>(0xbf9cf968U));

TEST(AnimatorStringsHashesCacheTest, HashesAreFixedAndCaseSensitive) {
    const std::string name = "Progress";
    EXPECT_EQ(AnimatorStringsHashesCache::GetStringHash(name), AnimatorStringsHashesCache::GetStringHash("Progress"));
    EXPECT_EQ(AnimatorStringsHashesCache::GetStringHash("Progress"), static_cast<std::int32_t>(0x1a36a166U));
    EXPECT_NE(AnimatorStringsHashesCache::GetStringHash("progress"), AnimatorStringsHashesCache::GetStringHash(name));
    // Bytes above 0x7f hash as unsigned bytes on every platform ("é" in UTF-8).
    EXPECT_EQ(AnimatorStringsHashesCache::GetStringHash("\xc3\xa9"), static_cast<std::int32_t>(0x1e9de8c1U));
}

}  // namespace
}  // namespace Tessel
