// Profile saving: a save point of a well-played profile (write, read back, write the collection) and the
// reader's throughput on a 1 MiB file.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/bench_summary.h"
#include "engine/platform/platform_info.h"
#include "engine/runtime/runtime.h"
#include "framework/profile/profile_format.h"
#include "framework/profile/profile_manager.h"
#include "game/profile/velora_player_profile.h"

namespace VeloraBench {
namespace {

using Velora::VeloraPlayerProfile;

// 60 level results, 300 store entries, 20 achievements and all 5 equipment slots.
void FillPlayedProfile(VeloraPlayerProfile& profile) {
    for (int i = 1; i <= 60; ++i) {
        // Multiples of ten get a bonus name and the others a plain one, so i = 10 gives
        // "Level_Bonus_10" and i = 11 gives "Level 11": 6 bonus and 54 plain names in all.
        Velora::LevelResult& result =
            profile.GetLevelResult(i % 10 == 0 ? "Level_Bonus_" + std::to_string(i) : "Level " + std::to_string(i));
        result.SetComplete(true);
        // Stars run from 0 to 5, so some results are complete without any star.
        result.SetStarsCount(i % 6);
    }
    for (int i = 0; i < 300; ++i) {
        // Counts cycle through 0 to 6; entry 7 is back at 0, so the store also gets zero counts.
        profile.SavePersistentResourceCount("PurchasableItem" + std::to_string(i), static_cast<float>(i % 7));
    }
    for (int i = 0; i < 20; ++i) profile.CompleteAchievement("Achievement" + std::to_string(i));
    for (int part = 0; part < 5; ++part) {
        // The loop index is cast straight to the enum, so the five slots must keep the values 0 to
        // 4.
        profile.Equip()[static_cast<Velora::EquipPart>(part)] = "EquipItem" + std::to_string(part);
    }
}

// Only the loop over the state is timed. Creating the runtime, activating the profile for the
// first time and filling it happen before that loop.
void SavePoint(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velora_profile_bench";
    // Leftovers of an interrupted run would change what is loaded and measured, so the folder is
    // cleared first; a folder that does not exist is no error here.
    std::filesystem::remove_all(folder);
    Engine::PlatformInfo::SetRunning(true);
    Tessel::ProfileManager::SetProfilesPath(folder);
    {
        // The inner scope ends the runtime before the folder is deleted, so that files it may
        // still write or hold open on the way down are not left behind.
        Engine::Runtime runtime;
        Tessel::ProfileManager* manager = Tessel::ProfileManager::Instance();
        manager->SetActiveProfile<VeloraPlayerProfile>("Anna");
        FillPlayedProfile(*manager->GetActiveProfile<VeloraPlayerProfile>());
        // Each iteration activates the name that is already active, with the filled profile in
        // place.
        for (auto _ : state) manager->SetActiveProfile<VeloraPlayerProfile>("Anna");
    }
    std::filesystem::remove_all(folder);
}

// The same work without the file system: serialize, parse and bind, serialize the collection.
void SavePointInMemory(benchmark::State& state) {
    VeloraPlayerProfile profile;
    profile.SetPlayerName("Anna");
    FillPlayedProfile(profile);
    Tessel::ProfileCollection collection;
    collection.SetActiveProfileName("Anna");
    collection.ProfileNames() = {"", "Anna", "Bob"};
    for (auto _ : state) {
        const Engine::Bytes bytes = Tessel::ProfileFormat::Write(profile);
        Engine::Result<Tessel::ProfileFileContent> read = Tessel::ProfileFormat::Read(bytes);
        // Handing the result to DoNotOptimize keeps the compiler from dropping work whose result
        // nobody uses.
        benchmark::DoNotOptimize(read.Value().profile.get());
        const Engine::Bytes list = Tessel::ProfileFormat::Write(collection);
        benchmark::DoNotOptimize(list.data());
    }
}

// A profile file of about 1 MiB: a store of long keys.
Engine::Bytes MegabyteFile() {
    VeloraPlayerProfile profile;
    profile.SetPlayerName("Big");
    FillPlayedProfile(profile);
    // Each size check serializes the whole profile, so entries are added in batches of 1000
    // between checks. The result can therefore pass 1,048,576 bytes by up to one batch, and the
    // bound on i ends the loop after 1000 batches even if the size is never reached.
    for (int i = 0; Tessel::ProfileFormat::Write(profile).size() < (1u << 20) && i < 1'000'000; i += 1000) {
        for (int j = i; j < i + 1000; ++j) {
            profile.SavePersistentResourceCount("QuestProgressKeyOfSomeLength" + std::to_string(j), 1.0f);
        }
    }
    return Tessel::ProfileFormat::Write(profile);
}

void ReadMegabyte(benchmark::State& state) {
    // The file is built once, outside the timed loop, so only reading is measured.
    const Engine::Bytes bytes = MegabyteFile();
    for (auto _ : state) {
        Engine::Result<Tessel::ProfileFileContent> read = Tessel::ProfileFormat::Read(bytes);
        benchmark::DoNotOptimize(read.Value().profile.get());
    }
    // The library divides this total by the measured time to give bytes per second; the factors
    // are widened first so the product is computed in 64 bits.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
    // The file overshoots 1 MiB a little, so its exact size is shown beside the throughput.
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

// The function name becomes the run name, and the summary declarations below look runs up by that
// same text: renaming a function means changing its string too.
BENCHMARK(SavePoint)->Unit(benchmark::kMicrosecond);
BENCHMARK(SavePointInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadMegabyte)->Unit(benchmark::kMillisecond);

// A save point is to take at most 1 ms.
constexpr double kSavePointBudgetMilliseconds = 1.0;

// The initializer runs before main and exists for its side effect. The chain reaches each
// declaration because AddTime returns true; a false result would cut off those after it. The last
// one has no budget, so it prints a time without a verdict.
[[maybe_unused]] const bool kDeclared =
    BenchSummary::AddTime("save point: 60 results, 300 store entries, 20 achievements, 5 slots", "SavePoint",
                          kSavePointBudgetMilliseconds) &&
    BenchSummary::AddTime("the same in memory (no file system)", "SavePointInMemory", kSavePointBudgetMilliseconds) &&
    BenchSummary::AddTime("reading a 1 MiB profile file", "ReadMegabyte");

}  // namespace
}  // namespace VeloraBench
