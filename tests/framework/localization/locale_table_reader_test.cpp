// LocaleTableReader: the table format, and the lines it skips or refuses without losing the rest.
#include "framework/localization/locale_table_reader.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace FrameworkTest {
namespace {

using Tessel::LocaleTableReader;
using ::testing::ElementsAre;

// Feeds LocaleTableReader::Parse strings held in memory and compares the table it returns. That
// table keeps its keys in file order, its texts in a lookup by key, and separate lists for
// messages and repeated keys. The parameterized cases cover the line format, and the plain tests
// after them cover repeated keys and the two size limits. A refused line costs one message and
// leaves its neighbours readable, whereas an oversized table yields no entries at all.
struct FormatCase {
    // Becomes part of the test's name, so it must be unique among the cases and hold only letters,
    // digits and underscores.
    const char* name;
    std::string text;
    std::vector<std::pair<std::string, std::string>> expected;  // in table order
    // Counts refused lines only; blank lines, lines without a separator and lines with an empty
    // key are passed over silently and add nothing.
    std::size_t messages;
};

class LocaleTableFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(LocaleTableFormat, ReadsTheEntriesItShould) {
    const FormatCase& c = GetParam();
    const Tessel::LocaleTable table = LocaleTableReader::Parse(c.text);
    std::vector<std::pair<std::string, std::string>> got;
    // Walking keys rather than strings brings the file order into the comparison; at() throws if a
    // listed key has no text.
    for (const std::string& key : table.keys) got.emplace_back(key, table.strings.at(key));
    EXPECT_EQ(got, c.expected);
    // Catches a text stored without its key being listed, which the walk over keys cannot see.
    EXPECT_EQ(table.strings.size(), table.keys.size());
    EXPECT_EQ(table.messages.size(), c.messages) << ::testing::PrintToString(table.messages);
}

// The byte order mark stands in a literal of its own because a hex escape takes in every hex digit
// that follows, and the "f" of "first" and the "b" of "b;2" are hex digits. In EveryLineEnding,
// "\r\r\n" gives an empty line between d and e, not an error. In the quoted case, the text of
// "bad" would be cut at the second separator to "Hello with its quote left open, so the line is
// refused; quotes inside Say "hi" are kept as text.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleTableFormat,
    ::testing::Values(FormatCase{"FurtherFieldsAreIgnored", "title;Hello;World", {{"title", "Hello"}}, 0},
                      FormatCase{"NoSeparatorOrEmptyKeyIsNoEntry",
                                 "# a comment\n;header;row\n\nplain text\nkey;value\n;\n",
                                 {{"key", "value"}},
                                 0},
                      FormatCase{"EveryLineEnding",
                                 "a;1\r\nb;2\nc;3\rd;4\r\r\ne;5",
                                 {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}},
                                 0},
                      FormatCase{"AnEmptyTextIsAnEntry", "blank;\n", {{"blank", ""}}, 0},
                      FormatCase{"TextsAreVerbatim",
                                 "rich; <b>Go</b> {0} %PLAYER_NAME% two\\nlines \n",
                                 {{"rich", " <b>Go</b> {0} %PLAYER_NAME% two\\nlines "}},
                                 0},
                      FormatCase{
                          "KeysAreCaseSensitive", "Key;upper\nkey;lower", {{"Key", "upper"}, {"key", "lower"}}, 0},
                      FormatCase{"AByteOrderMarkDoesNotEatTheFirstKey",
                                 "\xEF\xBB\xBF"
                                 "first;1\nsecond;2",
                                 {{"first", "1"}, {"second", "2"}},
                                 0},
                      FormatCase{"ByteOrderMarkOnlyAtTheStart",
                                 "a;1\n\xEF\xBB\xBF"
                                 "b;2",
                                 {{"a", "1"},
                                  {"\xEF\xBB\xBF"
                                   "b",
                                   "2"}},
                                 0},
                      FormatCase{"InvalidUtf8LinesAreSkipped",
                                 "a;ok\nb;\xC3\x28\nc;\xED\xA0\x80\nd;\xF0\x9F\x98\x80",
                                 {{"a", "ok"}, {"d", "\xF0\x9F\x98\x80"}},
                                 2},
                      FormatCase{"OverlongFormsAreInvalid", "a;\xC0\xAF\nb;\xE0\x80\xAF\nc;fine", {{"c", "fine"}}, 2},
                      FormatCase{"TruncatedSequenceAtTheEnd", "a;fine\nb;\xE2\x82", {{"a", "fine"}}, 1},
                      FormatCase{"AQuotedFieldCutBySeparatorsIsSkipped",
                                 "good;Say \"hi\"\nbad;\"Hello; World\"\nnext;1",
                                 {{"good", "Say \"hi\""}, {"next", "1"}},
                                 1}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(LocaleTableReader, TheFirstOccurrenceOfAKeyWinsAndEveryExtraOneIsReported) {
    // Repeats are kept apart by other keys, so finding them cannot depend on equal neighbours.
    const std::string text = "one;1\ntwo;2\ntitle;first\nx;x\ny;y\nz;z\ntitle;second\nz;again\ntitle;third\n";
    const Tessel::LocaleTable table = LocaleTableReader::Parse(text);
    EXPECT_EQ(table.strings.at("title"), "first");
    // Each extra occurrence is listed where it is met: title appears three times and is listed
    // twice, with z between.
    EXPECT_THAT(table.duplicates, ElementsAre("title", "z", "title"));
    // The separator also follows the last key, so the trailing "; " is part of the expected
    // message.
    EXPECT_EQ(LocaleTableReader::DuplicatesMessage(table), "Duplicates found: title; z; title; ");

    const Tessel::LocaleTable once = LocaleTableReader::Parse("a;1\nb;2\ntitle;3\nc;4\nd;5\ne;6\ntitle;7\n");
    EXPECT_EQ(once.strings.at("title"), "3");
    EXPECT_EQ(LocaleTableReader::DuplicatesMessage(once), "Duplicates found: title; ");
    // Without repeats the message is empty, so a caller can test for that before logging.
    EXPECT_EQ(LocaleTableReader::DuplicatesMessage(LocaleTableReader::Parse("a;1")), "");
}

TEST(LocaleTableReader, AHugeLineIsSkippedAndTheLinesAroundItStay) {
    // The key and separator add four bytes to kMaxLineBytes of text, which puts the line just over
    // the limit.
    const std::string huge = "big;" + std::string(LocaleTableReader::kMaxLineBytes, 'x');
    const Tessel::LocaleTable table = LocaleTableReader::Parse("a;1\n" + huge + "\nb;2");
    EXPECT_THAT(table.keys, ElementsAre("a", "b"));
    ASSERT_EQ(table.messages.size(), 1u);
    // Lines are counted from one, and the skipped line is still counted.
    EXPECT_THAT(table.messages[0], ::testing::HasSubstr("line 2"));
}

TEST(LocaleTableReader, ATableLargerThanTheLimitIsRefusedWhole) {
    // The table starts with a valid entry and is padded to one byte over the limit. That a;1 is
    // absent from the result shows the size is judged for the whole text, not line by line.
    std::string text = "a;1\n";
    text.resize(LocaleTableReader::kMaxTableBytes + 1, 'x');
    const Tessel::LocaleTable table = LocaleTableReader::Parse(text);
    EXPECT_TRUE(table.strings.empty());
    EXPECT_EQ(table.messages.size(), 1u);
}

}  // namespace
}  // namespace FrameworkTest
