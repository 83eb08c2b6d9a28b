// Headless level simulation: each level autoplayed without drawing — game seconds per wall second, the mean
// and 99th-percentile logic cost of a 1/60 s frame (the planner's passes included, and its share), and the peak
// resident set.
//
// Levels: the scene names in VELORA_BENCH_LEVELS, separated by commas ("Level 1,Level 2"), from the content
// folder VELORA_BENCH_CONTENT; by default the play tests' fixture level and folder. One iteration is one whole
// play from the level's start to its end (or the autoplayer's limit); loading is not timed.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/log/log.h"
#include "game/play/autoplayer.h"
#include "game/play/play_session.h"

namespace VeloraBench {
namespace {

constexpr double kMaxGameSeconds = 1800.0;
constexpr std::uint64_t kSeed = 1;

// This file's folder as the compiler named it (ccache builds name sources relative to the build folder,
// which is the bench executable's parent).
std::filesystem::path SourceFolder() {
    const std::filesystem::path file(__FILE__);
    if (file.is_absolute()) return file.parent_path();
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    for (const std::filesystem::path& base : {exe.parent_path().parent_path(), std::filesystem::current_path()}) {
        if (std::filesystem::exists(base / file, ec)) return (base / file).lexically_normal().parent_path();
    }
    return file.parent_path();
}

std::filesystem::path ContentFolder() {
    if (const char* folder = std::getenv("VELORA_BENCH_CONTENT"); folder != nullptr && *folder != '\0') return folder;
    return SourceFolder() / ".." / ".." / ".." / "tests" / "game" / "play" / "fixture";
}

std::vector<std::string> Levels() {
    const char* list = std::getenv("VELORA_BENCH_LEVELS");
    std::string text = list != nullptr && *list != '\0' ? list : "Fixture Level";
    std::vector<std::string> levels;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        if (end > start) levels.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return levels;
}

double PeakResidentMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void AutoplayLevel(benchmark::State& state, const std::string& level) {
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
    std::vector<double> frameSeconds;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    double planSeconds = 0.0;
    bool won = true;
    std::unique_ptr<Velora::PlaySession> session;
    for (auto _ : state) {
        state.PauseTiming();
        // One session at a time: the previous one is torn down before the next is made.
        session.reset();
        session = std::make_unique<Velora::PlaySession>(Velora::PlaySession::Options{ContentFolder(), level, kSeed});
        if (!session->Load()) {
            state.SkipWithError(session->Error().c_str());
            state.ResumeTiming();
            break;
        }
        (void)session->RunUntilStarted(60.0);
        Velora::Autoplayer autoplayer(*session, kSeed);
        state.ResumeTiming();

        const double startGame = Velora::PlaySession::GameSeconds();
        const auto startWall = std::chrono::steady_clock::now();
        for (std::int64_t frame = 0; !session->LevelComplete() && session->Level() != nullptr; ++frame) {
            if (Velora::PlaySession::GameSeconds() - startGame >= kMaxGameSeconds) break;
            const auto before = std::chrono::steady_clock::now();
            if (frame % Velora::Autoplayer::kPlanEveryFrames == 0) benchmark::DoNotOptimize(autoplayer.PlanOnce());
            const auto planned = std::chrono::steady_clock::now();
            session->Step();
            const auto after = std::chrono::steady_clock::now();
            planSeconds += std::chrono::duration<double>(planned - before).count();
            frameSeconds.push_back(std::chrono::duration<double>(after - before).count());
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - startWall).count();
        gameSeconds += Velora::PlaySession::GameSeconds() - startGame;
        won = won && session->LevelComplete();
    }
    session.reset();
    std::sort(frameSeconds.begin(), frameSeconds.end());
    double sum = 0.0;
    for (const double seconds : frameSeconds) sum += seconds;
    const std::size_t frames = frameSeconds.size();
    state.counters["game_s_per_wall_s"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
    state.counters["frame_mean_us"] = frames > 0 ? sum / static_cast<double>(frames) * 1e6 : 0.0;
    state.counters["frame_p99_us"] = frames > 0 ? frameSeconds[std::min(frames - 1, frames * 99 / 100)] * 1e6 : 0.0;
    // The planner's share of the logic time (the rest is the level's own frames).
    state.counters["planner_share"] = sum > 0.0 ? planSeconds / sum : 0.0;
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
    state.counters["game_s"] = gameSeconds / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.counters["won"] = won ? 1.0 : 0.0;
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const std::string& level : Levels()) {
        benchmark::RegisterBenchmark(("Autoplay/" + level).c_str(),
                                     [level](benchmark::State& state) { AutoplayLevel(state, level); })
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
}  // namespace VeloraBench
