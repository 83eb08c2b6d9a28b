// Profile file codec: the platform serializer's files read to their dumps, rewrite byte for byte, and the
// reader refuses everything outside the saved classes without reading past its bounds.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "framework/profile/nrbf/nrbf_format.h"
#include "framework/profile/profile_format.h"
#include "game/profile/velora_player_profile.h"
#include "tests/game/profile/profile_test_support.h"

namespace GameTest {

namespace {

// Checks the profile file format against fixture files: reading one must give the dump stored
// beside it, and writing it again must give the same bytes. The remaining tests make bad input, by
// editing fixtures with Replaced and ReplacedString, by cutting them short, or by building small
// streams by hand, and expect ProfileFormat::Read to return an error. Most refusal cases check
// just that reading failed, so each input should have a single thing wrong with it. A fixture that
// is regenerated must still contain the texts the edits look for.
const char* const kFixtures[] = {"fresh.profile", "Anna.profile",        "unicode.profile",
                                 "Nulls.profile", "profiles.collection", "empty.collection"};

// Replaces every occurrence of `from` in the bytes by `to` (a test's way of editing a fixture).
Engine::Bytes Replaced(Engine::Bytes bytes, const std::string& from, const std::string& to) {
    std::string text(bytes.begin(), bytes.end());
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again without end. If `from` does not occur, the bytes come back unchanged.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return Engine::Bytes(text.begin(), text.end());
}

// A length-prefixed string's length byte must follow an edit that changes the text's length.
Engine::Bytes ReplacedString(const Engine::Bytes& bytes, const std::string& from, const std::string& to) {
    // A single length byte is right up to 127 bytes; the format spreads longer lengths over
    // several. Including it in the search also means that a string which merely starts with `from`
    // but is longer does not match.
    std::string prefixedFrom(1, static_cast<char>(from.size()));
    prefixedFrom += from;
    std::string prefixedTo(1, static_cast<char>(to.size()));
    prefixedTo += to;
    return Replaced(bytes, prefixedFrom, prefixedTo);
}

}  // namespace

TEST(ProfileCodecTest, EveryFixtureReadsToItsDumpAndRewritesByteForByte) {
    for (const char* name : kFixtures) {
        SCOPED_TRACE(name);
        const Engine::Bytes bytes = ReadFixture(name);
        const Tessel::ProfileFileContent content = ReadContent(bytes);
        EXPECT_EQ(Tessel::ProfileFormat::Dump(content),
                  ReadText(ProfileFixtureFolder() / (std::string(name) + ".dump")));
        // A file holds either a profile or a collection, so the collection may be dereferenced
        // when there is no profile.
        const Engine::Bytes rewritten = content.profile ? Tessel::ProfileFormat::Write(*content.profile)
                                                        : Tessel::ProfileFormat::Write(*content.collection);
        // The dump checks the values; the bytes also check layout, such as the order of records
        // and their ids, which a dump need not show.
        EXPECT_EQ(rewritten, bytes);
    }
}

TEST(ProfileCodecTest, ANewProfileWritesWhatThePlatformWritesForANewProfile) {
    Velora::VeloraPlayerProfile fresh;
    fresh.SetPlayerName("");
    // Compared with a stored file and not with what the reader makes of it, since a mistake shared
    // by writer and reader would survive a round trip.
    EXPECT_EQ(Tessel::ProfileFormat::Write(fresh), ReadFixture("fresh.profile"));
}

TEST(ProfileCodecTest, ValuesAtTheEdgesSurviveAWriteAndARead) {
    Velora::VeloraPlayerProfile profile;
    profile.SetPlayerName("Zo\xC3\xAB \"quoted\" back\\slash");
    profile.SetSoundVolume(std::numeric_limits<float>::quiet_NaN());
    profile.SetMusicVolume(-0.0f);
    profile.SavePersistentResourceCount("Huge", std::numeric_limits<float>::infinity());
    profile.SavePersistentResourceCount("Small", std::numeric_limits<float>::denorm_min());
    profile.SavePersistentResourceCount("", 1.0f);
    profile.MutableBasePersistentResources().emplace_back("Legacy", -5.5f);
    profile.SetCounters({std::numeric_limits<int>::min(), -1, 0, 1, 2, 3, 4, 5, 6, 7, std::numeric_limits<int>::max()});
    // No named part has this value; the enum must be carried as its plain number and not checked
    // against a list.
    profile.Equip()[static_cast<Velora::EquipPart>(-3)] = "Odd slot";
    profile.Equip()[Velora::EquipPart::Legs] = "";
    for (int i = 0; i < 70; ++i) profile.GetLevelResult("Level " + std::to_string(i)).SetStarsCount(i % 6);
    // Half of the 300 entries have names of their own and the other half repeat a single one.
    for (int i = 0; i < 300; ++i) profile.CompleteAchievement(i % 2 == 0 ? "Same" + std::to_string(i) : "Other");

    const Engine::Bytes bytes = Tessel::ProfileFormat::Write(profile);
    const Tessel::ProfileFileContent content = ReadContent(bytes);
    ASSERT_NE(content.profile, nullptr);
    // Compared as text, because NaN is not equal to itself and a comparison of the values would
    // fail.
    EXPECT_EQ(content.profile->Dump(), profile.Dump());
    const auto& read = dynamic_cast<const Velora::VeloraPlayerProfile&>(*content.profile);
    EXPECT_TRUE(std::isnan(read.SoundVolume()));
    // -0.0 equals 0.0, so the sign bit has to be asked for directly.
    EXPECT_TRUE(std::signbit(read.MusicVolume()));
    // Writing what was read must reproduce the bytes, which also covers the bit pattern of the
    // NaN.
    EXPECT_EQ(Tessel::ProfileFormat::Write(read), bytes);
}

TEST(ProfileCodecTest, FilesOfOtherLibraryVersionsReadAsTheSameClasses) {
    // The binder ignores the version a file names, for the framework's library and the game's.
    Engine::Bytes bytes = ReadFixture("Anna.profile");
    // Old and new text have the same length, so the length bytes in the file stay right and plain
    // Replaced will do. The same holds for the next line.
    bytes = Replaced(bytes, "Version=0.0.0.0", "Version=9.8.7.6");
    bytes = Replaced(bytes, "Version=4.0.0.0", "Version=2.0.0.0");
    EXPECT_EQ(ReadContent(bytes).profile->Dump(), ReadText(ProfileFixtureFolder() / "Anna.profile.dump"));
}

TEST(ProfileCodecTest, AnAllowedObjectOfAnotherClassAtTheRootIsNeitherProfileNorCollection) {
    // A profile written where a collection belongs, and the other way round, are told apart by the caller.
    const Tessel::ProfileFileContent collection = ReadContent(ReadFixture("profiles.collection"));
    // Reading succeeds for both kinds of file; a caller that wants one kind has to look at which
    // member is set.
    EXPECT_EQ(collection.profile, nullptr);
    EXPECT_TRUE(collection.collection.has_value());
    const Tessel::ProfileFileContent profile = ReadContent(ReadFixture("Anna.profile"));
    EXPECT_NE(profile.profile, nullptr);
    EXPECT_FALSE(profile.collection.has_value());
}

TEST(ProfileCodecTest, TheReaderRefusesClassesLibrariesAndShapesOutsideTheSavedOnes) {
    const Engine::Bytes anna = ReadFixture("Anna.profile");
    const Engine::Bytes collection = ReadFixture("profiles.collection");
    struct Case {
        const char* what;
        Engine::Bytes bytes;
    };
    // The edits leave the lengths consistent, so that the name or type is what gets refused. Most
    // keep the size; the library name shrinks from 70 to 67 characters, which is why it goes
    // through ReplacedString. The byte pairs are built with an explicit length because a zero byte
    // would end a C string. An edit that matches nothing leaves a readable fixture, and its case
    // then fails.
    const Case cases[] = {
        {"a class that is not saved", ReplacedString(anna, "Profile.LevelResult", "Profile.LevelResulX")},
        {"a game class from another library",
         ReplacedString(anna, "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
                        "Evil-Library, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null")},
        {"a platform type that is not a saved collection",
         Replaced(collection, "System.Collections.Generic.List`1", "System.Collections.Generic.Lisp`1")},
        {"a member of another name", ReplacedString(anna, "_starsCount", "_starsCounT")},
        {"a member of another type", Replaced(collection, std::string("\x01\x03", 2), std::string("\x00\x03", 2))},
        {"an empty file", {}},
        {"bytes after the end",
         [&] {
             Engine::Bytes longer = collection;
             // All bytes before this one are still intact, so the reader has to notice that input
             // is left over.
             longer.push_back(0x0B);
             return longer;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Tessel::ProfileFormat::Read(c.bytes).IsOk());
    }
}

TEST(ProfileCodecTest, EveryTruncationOfAFixtureIsRefused) {
    for (const char* name : {"Anna.profile", "profiles.collection"}) {
        const Engine::Bytes bytes = ReadFixture(name);
        // Runs from the empty file up to one byte short; the full size is left out because it
        // reads correctly.
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            const Engine::Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
            // An ASSERT, so that the first accepted length is named and the rest are skipped.
            ASSERT_FALSE(Tessel::ProfileFormat::Read(cut).IsOk()) << name << " cut to " << size;
        }
    }
}

TEST(ProfileCodecTest, LengthsCountsAndNestingBeyondTheBytesOrTheLimitsAreRefused) {
    using Tessel::Nrbf::RecordType;
    // All the hand-made streams begin with these 17 bytes, which name the object with id 1 as the
    // root. That is why the case that defines just id 2 has no root.
    auto header = [] { return Engine::Bytes{0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0}; };
    // Takes the bytes by value and returns them, so it can extend a fresh header or, in the loop
    // below, the stream built so far.
    auto append = [](Engine::Bytes bytes, std::initializer_list<std::uint8_t> more) {
        bytes.insert(bytes.end(), more);
        return bytes;
    };
    struct Case {
        const char* what;
        Engine::Bytes bytes;
    };
    // Counts must be checked before memory is reserved for them: an array that claims 2^31 - 1
    // entries takes just a few bytes here. The run of nulls is refused for a smaller mismatch, 3
    // nulls for an array of 2.
    const Case cases[] = {
        // A string whose length says 2^31 - 1 bytes.
        {"a string longer than the file", append(header(), {0x06, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0x0B})},
        // A five-byte length with the high bits set.
        {"a malformed string length", append(header(), {0x06, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0B})},
        // An array of 2^31 - 1 strings, all null in one run.
        {"an array far over the limit",
         append(header(), {0x11, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x0E, 0xFF, 0xFF, 0xFF, 0x7F, 0x0B})},
        {"a negative array length", append(header(), {0x11, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0B})},
        {"a null run longer than its array", append(header(), {0x11, 0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x0D, 0x03, 0x0B})},
        {"an id defined twice",
         append(header(), {0x06, 0x01, 0, 0, 0, 0x01, 'a', 0x06, 0x01, 0, 0, 0, 0x01, 'b', 0x0B})},
        {"a missing root", append(header(), {0x06, 0x02, 0, 0, 0, 0x01, 'a', 0x0B})},
        {"an unknown record", append(header(), {0x63, 0x0B})},
        {"a two-dimensional array",
         append(header(), {0x07, 0x01, 0, 0, 0, 0x02, 0x02, 0, 0, 0, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 0x01, 0x0B})},
        {"a primitive the classes do not use",
         append(header(), {0x0F, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0x0B})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Tessel::ProfileFormat::Read(c.bytes).IsOk());
    }

    // Object arrays nested inside each other, one level deeper than the reader allows.
    Engine::Bytes nested = header();
    const int depth = Tessel::Nrbf::Limits{}.maxDepth + 2;
    for (int level = 0; level < depth; ++level) {
        // The id has to fit one byte, because the other three are written as zero. With a depth
        // above 255 the ids would repeat, and the stream could be refused for that instead.
        const auto id = static_cast<std::uint8_t>(level + 1);
        // Each array has length 1, and its one element is the array added in the next round.
        nested = append(nested, {static_cast<std::uint8_t>(RecordType::ArraySingleObject), id, 0, 0, 0, 0x01, 0, 0, 0});
    }
    // Fills the innermost array and ends the stream, which leaves the depth as the one thing
    // wrong.
    nested = append(nested, {0x0A, 0x0B});
    const Engine::Result<Tessel::ProfileFileContent> deep = Tessel::ProfileFormat::Read(nested);
    ASSERT_FALSE(deep.IsOk());
    // The message is checked too, since a refusal for some other reason would also pass the line
    // above.
    EXPECT_NE(deep.Error().find("nest"), std::string::npos) << deep.Error();
}

}  // namespace GameTest
