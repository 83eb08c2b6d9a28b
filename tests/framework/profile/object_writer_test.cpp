// ObjectWriter: a string member written without a copy lays out exactly as an owned one.
#include "framework/profile/nrbf/object_writer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "framework/profile/nrbf/type_names.h"

namespace FrameworkTest {
namespace {

using Tessel::Nrbf::ObjectWriter;

std::size_t Occurrences(const Engine::Bytes& bytes, std::string_view text) {
    std::size_t count = 0;
    for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), text.begin(), text.end())) != bytes.end(); ++at) {
        ++count;
    }
    return count;
}

TEST(ObjectWriterTest, ABorrowedStringIsWrittenAsAnOwnedOneAndSharesItsRecord) {
    // Equal texts are one string record whatever way they were given, and an empty text is a string too.
    const std::string shared = "a text long enough to live outside the string itself";
    const std::string other = "another text of some length, distinct from the first";
    auto write = [&](bool borrowed) {
        ObjectWriter writer("Test.BorrowedStrings", Tessel::Nrbf::kEngineLibrary);
        writer.String("_first", shared);
        if (borrowed) {
            writer.BorrowedString("_second", shared);
            writer.BorrowedString("_third", other);
            writer.BorrowedString("_empty", "");
        } else {
            writer.String("_second", shared);
            writer.String("_third", other);
            writer.String("_empty", std::string());
        }
        writer.String("_fourth", other);
        return writer.Serialize();
    };
    const Engine::Bytes owned = write(false);
    const Engine::Bytes borrowed = write(true);
    EXPECT_EQ(borrowed, owned);
    EXPECT_EQ(Occurrences(borrowed, shared), 1u);
    EXPECT_EQ(Occurrences(borrowed, other), 1u);
}

}  // namespace
}  // namespace FrameworkTest
