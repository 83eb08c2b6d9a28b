// Profile test support: fixture files, private profile folders, and the reference peer for interop checks.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/files.h"
#include "framework/profile/profile_format.h"

namespace GameTest {

// tests/game/profile/fixtures: files written by the platform's own serializer, each with its ".dump".
std::filesystem::path ProfileFixtureFolder();
Engine::Bytes ReadFixture(const std::string& name);
std::string ReadText(const std::filesystem::path& path);

// An empty folder of this test alone (removed when the object goes).
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();
    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// The reference peer, built once per test executable. Empty (with the reason in `SkipReason`) when mono
// or the peer's sources are missing.
class ReferencePeer {
public:
    static const ReferencePeer& Get();
    [[nodiscard]] bool Available() const { return !_exe.empty(); }
    [[nodiscard]] const std::string& SkipReason() const { return _skipReason; }
    // The peer's dump of `file`, or nothing when the peer fails to read it.
    [[nodiscard]] std::optional<std::string> Dump(const std::filesystem::path& file) const;
    // Makes the peer write its fixture set into `folder`.
    bool WriteFixtures(const std::filesystem::path& folder) const;

private:
    ReferencePeer();
    std::filesystem::path _exe;
    std::string _skipReason;
};

// Content read from bytes, asserting that they read.
Tessel::ProfileFileContent ReadContent(const Engine::Bytes& bytes);

}  // namespace GameTest
