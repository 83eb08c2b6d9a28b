// ReadJson: comments, syntax errors with line and column, the depth and size limits, duplicate keys.
#include "engine/content/json_reader.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ContentTest {
namespace {

using Engine::JsonLimits;
using Engine::ReadJson;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The cases below fill this struct by position, so the order of its members matters. The text is
// an owned string because one case builds two million characters at run time.
struct ReadCase {
    const char* name;
    std::string text;
    JsonLimits limits;
    // Empty: the text must parse. Otherwise the start of the error message.
    std::string errorStart;
    // May stand anywhere in the message. An empty part matches every message, which suits a case
    // whose errorStart is already the full text.
    std::string errorPart;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failing case would be shown as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

// Empty on purpose: the parameter carries everything a case needs.
class JsonReaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(JsonReaderTest, ParsesOrReportsWhereAndWhat) {
    const ReadCase& c = GetParam();
    const Engine::JsonReadResult result = ReadJson(c.text, c.limits);
    if (c.errorStart.empty()) {
        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_TRUE(result.error.empty());
    } else {
        EXPECT_FALSE(result.ok);
        EXPECT_THAT(result.error, StartsWith(c.errorStart));
        EXPECT_THAT(result.error, HasSubstr(c.errorPart));
        // A failed read leaves a null value, so no half-parsed document gets out.
        EXPECT_TRUE(result.value.is_null());
    }
}

// Changes the depth alone and keeps the default byte limit, which is the first member of
// JsonLimits.
JsonLimits Depth(std::size_t depth) { return JsonLimits{JsonLimits{}.maxBytes, depth}; }

// Columns count from 1, and an unexpected end is placed one past the last character: the 11
// characters of Truncated give column 12. In DeepAfterStringsAndComments the object is level 1, so
// the third bracket of "[[[" is level 4 and breaks a limit of 3 at column 31. VeryDeep stops at
// bracket 257 under the default depth of 256, long before its million levels are reached. Both
// limits are inclusive: 9 bytes pass a limit of 9, and 10 do not. Names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonReaderTest,
    ::testing::Values(
        ReadCase{"Comments", "// settings\n{\"a\": /* one */ 1, \"b\": [2, 3] // end\n}", {}, "", ""},
        ReadCase{"TrailingComma", "[1, 2,]", {}, "line 1, column 7: ", "syntax error"},
        ReadCase{"Truncated", "{\"a\": [1, 2", {}, "line 1, column 12: ", "unexpected end of input"},
        ReadCase{"Empty", "", {}, "line 1, column 1: ", "unexpected end of input"},
        ReadCase{"TrailingText", "{} x", {}, "line 1, column 4: ", "expected end of input"},
        ReadCase{"UnclosedComment", "{} /* no end", {}, "line 1, column ", "comment"},
        ReadCase{"InvalidUtf8", "[\"\xff\"]", {}, "line 1, column 3: ", "invalid string"},
        ReadCase{"LaterLine", "{\n  \"a\": 1,\n  b\n}", {}, "line 3, column 3: ", "syntax error"},
        ReadCase{"DepthAtTheLimit", "[[[[]]]]", Depth(4), "", ""},
        ReadCase{"DepthOverTheLimit", "[[[[[]]]]]", Depth(4), "line 1, column 5: ", "nested more than 4 levels deep"},
        // Brackets in strings and comments are neither limited nor counted when locating the deep one.
        ReadCase{"BracketsInStringsAndComments", "[\"[[[[\", /* [[[[ */ \"\\\"[[\", 1] // [[[[", Depth(1), "", ""},
        ReadCase{"DeepAfterStringsAndComments", "{\"s\": \"[[[[\", /* [[ */ \"a\": [[[1]]]}", Depth(3),
                 "line 1, column 31: ", "nested more than 3 levels deep"},
        ReadCase{"VeryDeep",
                 std::string(1'000'000, '[') + std::string(1'000'000, ']'),
                 {},
                 "line 1, column 257: ",
                 "nested more than 256 levels deep"},
        ReadCase{"AtTheSizeLimit", "[1, 2, 3]", JsonLimits{9, 256}, "", ""},
        ReadCase{"OverTheSizeLimit", "[1, 2, 3] ", JsonLimits{9, 256},
                 "the file is 10 bytes long, more than the limit of 9 bytes", ""}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// A duplicate key is a notice and not an error, so the read still succeeds.
TEST(JsonReaderNoticeTest, DuplicateKeysAreReportedByPointerAndTheLastValueKept) {
    const Engine::JsonReadResult result = ReadJson(R"({"a": [{"b": 1, "b": 2}], "a/~": 1, "a/~": 3})");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.value["a"][0]["b"], 2);
    EXPECT_EQ(result.value["a/~"], 3);
    ASSERT_EQ(result.notices.size(), 2u);
    // The pointer leads through the array index to the key itself, not to the object that holds
    // it.
    EXPECT_EQ(result.notices[0].pointer, "/a/0/b");
    EXPECT_EQ(result.notices[0].message, "duplicate key 'b'; the last value is used");
    // JSON Pointer writes "/" as "~1" and "~" as "~0", so the key "a/~" becomes "a~1~0".
    EXPECT_EQ(result.notices[1].pointer, "/a~1~0");
}

TEST(JsonReaderNoticeTest, KeepsValuesOfEveryKind) {
    const Engine::JsonReadResult result =
        ReadJson(R"({"n": null, "t": true, "i": -3, "u": 18446744073709551615, "f": 2.5, "s": "x", "o": {}, "l": []})");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.value["n"].is_null());
    EXPECT_EQ(result.value["t"], true);
    EXPECT_EQ(result.value["i"], -3);
    // This is 2^64 - 1, too large for a signed 64-bit integer and not exact as a double, so it
    // passes only if the reader keeps unsigned numbers as such.
    EXPECT_EQ(result.value["u"].get<std::uint64_t>(), 18446744073709551615u);
    EXPECT_EQ(result.value["f"], 2.5);
    EXPECT_EQ(result.value["s"], "x");
    EXPECT_TRUE(result.value["o"].is_object());
    EXPECT_TRUE(result.value["l"].is_array());
}

}  // namespace
}  // namespace ContentTest
