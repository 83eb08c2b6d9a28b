// Tests of the assertion handler: the default one logs the failure and aborts; a replacement takes over.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/assert.h"
#include "engine/log/log.h"

namespace Engine {
namespace {

struct AssertionThrown : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Written against AssertHandler itself, whatever type it uses for the source location.
const AssertHandler kThrowingHandler = [](std::string_view expression, std::string_view message, const auto&) {
    throw AssertionThrown(std::string(expression) + " | " + std::string(message));
};

TEST(AssertHandlerDeathTest, DefaultHandlerLogsTheFailureAndAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(AssertFailed("count > 0", "a task needs a worker"),
                 "\\[error\\] Assertion failed: count > 0 \\(a task needs a worker\\) at .*assert_handler_test\\.cpp:");
}

TEST(AssertHandlerTest, ReplacementHandlerIsCalledAndNullRestoresTheDefault) {
    const AssertHandler original = SetAssertHandler(kThrowingHandler);
    EXPECT_EQ(original, &DefaultAssertHandler);
    try {
        AssertFailed("ready", "not ready");
        ADD_FAILURE() << "the replacement handler was not called";
    } catch (const AssertionThrown& thrown) {
        EXPECT_STREQ(thrown.what(), "ready | not ready");
    }
    EXPECT_EQ(SetAssertHandler(nullptr), kThrowingHandler);
    EXPECT_EQ(SetAssertHandler(original), &DefaultAssertHandler);
}

}  // namespace
}  // namespace Engine
