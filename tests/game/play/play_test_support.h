// Test support for headless play: the fixture content folder, a loaded session, scripts run in one call.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "game/play/play_script.h"
#include "game/play/play_script_runner.h"
#include "game/play/play_session.h"

#include "support/source_path.h"

namespace PlayTest {

inline constexpr const char* kFixtureLevel = "Fixture Level";

inline std::filesystem::path FixtureFolder() { return TestSupport::SourcePath(__FILE__).parent_path() / "fixture"; }

inline std::unique_ptr<Velora::PlaySession> LoadFixture(std::uint64_t seed = 1) {
    auto session =
        std::make_unique<Velora::PlaySession>(Velora::PlaySession::Options{FixtureFolder(), kFixtureLevel, seed});
    EXPECT_TRUE(session->Load()) << session->Error();
    return session;
}

// Parses `text` (which must parse) and plays it on a fresh fixture session with the script's seed.
inline Velora::PlayRunResult RunScript(std::string_view text, double maxGameSeconds = 600.0) {
    Velora::PlayScriptParseResult parsed = Velora::ParsePlayScript(text, "test.play");
    EXPECT_TRUE(parsed.Ok()) << (parsed.errors.empty() ? "" : parsed.errors.front().ToString());
    auto session = LoadFixture(parsed.script.seed);
    Velora::PlayScriptRunner runner(*session, parsed.script);
    return runner.Run(maxGameSeconds);
}

// Every error line logged while alive; the play tests expect none.
class NoErrorsLogged {
public:
    ~NoErrorsLogged() {
        for (const Engine::LogLine& line : _capture.Lines()) {
            EXPECT_NE(line.level, Engine::LogLevel::Error) << line.message << " (" << line.context << ")";
        }
    }

private:
    Engine::LogCapture _capture;
};

}  // namespace PlayTest
