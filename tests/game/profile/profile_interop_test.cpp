// Interop with the reference peer (the platform's own serializer): our files read back there with our
// dump, and its files come back through us unchanged.
#include <string>

#include <gtest/gtest.h>

#include "framework/profile/profile_collection.h"
#include "framework/profile/profile_format.h"
#include "game/profile/velora_player_profile.h"
#include "tests/game/profile/profile_test_support.h"

namespace GameTest {

namespace {

// GTEST_SKIP returns from the function it stands in, so this has to be a macro: a helper function
// would end itself and leave the test running. It also declares `peer` in the test's own scope.
#define SKIP_WITHOUT_PEER()                           \
    const ReferencePeer& peer = ReferencePeer::Get(); \
    if (!peer.Available()) GTEST_SKIP() << "interop not checked: " << peer.SkipReason()

// ASSERT_TRUE needs a void function and returns from this helper alone, so the calling test
// carries on after a recorded failure.
void WriteBytes(const std::filesystem::path& path, const Engine::Bytes& bytes) {
    ASSERT_TRUE(Engine::Files::WriteFileAtomic(path, bytes).IsOk());
}

}  // namespace

TEST(ProfileInteropTest, FilesWeWriteReadBackInThePeerWithOurDump) {
    SKIP_WITHOUT_PEER();
    ScratchFolder folder;

    Velora::VeloraPlayerProfile busy;
    // Two-byte and three-byte UTF-8 sequences go with a quote and a backslash, so both the stored
    // bytes and the dump's escaping are compared.
    busy.SetPlayerName("B\xC3\xB6rje \xE6\x97\xA5\xE6\x9C\xAC \"q\" \\");
    busy.SetFullscreen(false);
    busy.SetSoundVolume(0.125f);
    // 0.125 is exact in binary and 1e-7 is not, so the two dumps agree only if they format inexact
    // floats alike.
    busy.SetMusicVolume(1e-7f);
    busy.SetGameMode(0);
    busy.ConsumeStars(12);
    // Multiples of 3 stay incomplete: 20 of the 60 levels, from 0 to 57.
    for (int i = 0; i < 60; ++i) busy.GetLevelResult("Level " + std::to_string(i)).SetComplete(i % 3 != 0);
    for (int i = 0; i < 300; ++i)
        busy.SavePersistentResourceCount("Item" + std::to_string(i), static_cast<float>(i) / 7.0f);
    for (int i = 0; i < 20; ++i) busy.CompleteAchievement("Achievement" + std::to_string(i));
    for (int part = 0; part < 5; ++part)
        busy.Equip()[static_cast<Velora::EquipPart>(part)] = "Item" + std::to_string(part);
    busy.MutableBasePersistentResources().emplace_back("Legacy", 3.0f);
    busy.SetCounters({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});

    // The copy is taken before the reset, so `busy` keeps its results and both states are written
    // below.
    Velora::VeloraPlayerProfile reset = busy;
    reset.ResetAllResults();

    Tessel::ProfileCollection collection;
    collection.SetActiveProfileName("");
    collection.ProfileNames() = {"", "Anna", "Anna", "Zo\xC3\xAB"};

    const std::pair<const char*, Engine::Bytes> files[] = {
        {"busy.profile", Tessel::ProfileFormat::Write(busy)},
        {"reset.profile", Tessel::ProfileFormat::Write(reset)},
        {"new.profile", Tessel::ProfileFormat::Write(Velora::VeloraPlayerProfile())},
        {"names.collection", Tessel::ProfileFormat::Write(collection)},
        {"empty.collection", Tessel::ProfileFormat::Write(Tessel::ProfileCollection())},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        WriteBytes(folder.Path() / name, bytes);
        const std::optional<std::string> theirs = peer.Dump(folder.Path() / name);
        ASSERT_TRUE(theirs.has_value()) << "the peer could not read our file";
        // Our dump is made from the written bytes read back, not from the object in memory, so the
        // writer and our reader are both covered.
        EXPECT_EQ(*theirs, Tessel::ProfileFormat::Dump(ReadContent(bytes)));
    }
}

TEST(ProfileInteropTest, APeerFileRoundTripsThroughUsAndBackWithoutLoss) {
    SKIP_WITHOUT_PEER();
    ScratchFolder folder;
    ASSERT_TRUE(peer.WriteFixtures(folder.Path() / "peer"));
    for (const char* name :
         {".profile", "Anna.profile", "unicode.profile", "Nulls.profile", "profiles.collection", "empty.collection"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path original = folder.Path() / "peer" / name;
        const Tessel::ProfileFileContent content = ReadContent(Engine::Files::ReadBytes(original).Value());
        // The peer leaves its own dump beside each of these files, under the same name with
        // ".dump" added.
        EXPECT_EQ(Tessel::ProfileFormat::Dump(content), ReadText(original.string() + ".dump"));
        // ".profile" becomes "ours.profile" one folder above the peer's files, so the originals
        // stay intact for the last comparison.
        const std::filesystem::path ours = folder.Path() / (std::string("ours") + name);
        WriteBytes(ours, content.profile ? Tessel::ProfileFormat::Write(*content.profile)
                                         : Tessel::ProfileFormat::Write(*content.collection));
        // Both dumps come from the peer here, so a mistake shared by our reader and our Dump
        // cannot hide a loss.
        EXPECT_EQ(peer.Dump(ours), peer.Dump(original));
    }
}

}  // namespace GameTest
