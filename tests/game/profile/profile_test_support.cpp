// Profile test support: fixture lookup, scratch folders and the peer runner.
#include "tests/game/profile/profile_test_support.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/source_path.h"

namespace GameTest {

namespace {

using TestSupport::SourcePath;

// Runs a shell command, returning its standard output, or nothing when it fails.
std::optional<std::string> Run(const std::string& command) {
    // The command goes through the shell, so callers must quote each path they put into it.
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string output;
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), read);
    // pclose returns the wait status, which is non-zero for an error exit as well as for a signal;
    // the output is then dropped. A command that succeeds silently gives an empty string, not
    // nullopt, and callers that test only for a value rely on that.
    if (::pclose(pipe) != 0) return std::nullopt;
    return output;
}

// Within single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string ShellQuoted(const std::filesystem::path& path) {
    std::string quoted = "'";
    for (const char c : path.string()) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

}  // namespace

std::filesystem::path ProfileFixtureFolder() { return SourcePath(__FILE__).parent_path() / "fixtures"; }

Engine::Bytes ReadFixture(const std::string& name) {
    Engine::Result<Engine::Bytes> bytes = Engine::Files::ReadBytes(ProfileFixtureFolder() / name);
    // The failure is recorded without ending the test, and the caller gets empty bytes.
    EXPECT_TRUE(bytes.IsOk()) << bytes.Error();
    return bytes ? bytes.Value() : Engine::Bytes{};
}

std::string ReadText(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are, which byte-for-byte comparisons need. A missing
    // file reads as an empty string.
    std::ifstream stream(path, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

ScratchFolder::ScratchFolder() {
    static std::atomic<int> counter{0};
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // No test is current when a folder is made outside a running one, so a fixed name stands in.
    // The process id and the counter keep folders apart between processes and within one.
    const std::string name = test != nullptr ? std::string(test->name()) : "profile";
    _path = std::filesystem::temp_directory_path() /
            ("velora_profile_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" + name);
    // An earlier process with the same id may have left a folder of this name behind.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The overload with an error code does not throw; an exception leaving a destructor would end
    // the process.
    std::filesystem::remove_all(_path, ignored);
}

// The requirements are checked from cheapest to dearest, and the first one missing sets the skip
// reason and stops before the build.
ReferencePeer::ReferencePeer() {
    const char* configured = std::getenv("VELORA_NRBF_PEER_DIR");
    const std::filesystem::path sources = configured != nullptr ? configured : "/work/shared/peers/nrbf";
    if (!std::filesystem::exists(sources / "build.sh")) {
        _skipReason = "the reference peer's sources are not at " + sources.string() + " (set VELORA_NRBF_PEER_DIR)";
        return;
    }
    if (!Run("command -v mcs >/dev/null && command -v mono >/dev/null")) {
        _skipReason = "mono is not installed (scripts/test installs mono-mcs and mono-runtime)";
        return;
    }
    // The process id in the folder name keeps test processes running side by side from building
    // over each other.
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("velora_nrbf_peer_" + std::to_string(::getpid()));
    if (!Run("sh " + ShellQuoted(sources / "build.sh") + " " + ShellQuoted(out) + " >/dev/null 2>&1")) {
        _skipReason = "the reference peer did not build";
        return;
    }
    _exe = out / "peer.exe";
}

const ReferencePeer& ReferencePeer::Get() {
    // Built on the first call and kept for the rest of the process, so the peer is compiled at
    // most once however many tests use it.
    static const ReferencePeer peer;
    return peer;
}

std::optional<std::string> ReferencePeer::Dump(const std::filesystem::path& file) const {
    // The dump holds UTF-8 names; mono writes them as such only under a UTF-8 locale.
    return Run("LC_ALL=C.UTF-8 mono " + ShellQuoted(_exe) + " dump " + ShellQuoted(file) + " 2>/dev/null");
}

bool ReferencePeer::WriteFixtures(const std::filesystem::path& folder) const {
    return Run("LC_ALL=C.UTF-8 mono " + ShellQuoted(_exe) + " write " + ShellQuoted(folder) + " >/dev/null 2>&1")
        .has_value();
}

Tessel::ProfileFileContent ReadContent(const Engine::Bytes& bytes) {
    Engine::Result<Tessel::ProfileFileContent> content = Tessel::ProfileFormat::Read(bytes);
    EXPECT_TRUE(content.IsOk()) << content.Error();
    // After a failed read the caller gets content with neither a profile nor a collection, so it
    // must check before dereferencing either.
    if (!content) return {};
    return std::move(content.Value());
}

}  // namespace GameTest
