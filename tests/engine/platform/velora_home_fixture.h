// Test helpers that give every test its own empty VELORA_HOME and restore environment variables after it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

namespace Engine::Testing {

// Sets (or, with nullptr, removes) an environment variable for its lifetime, then restores the old state.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        if (const char* old = ::getenv(name)) {
            _previous = old;
        }
        Apply(value);
    }
    ScopedEnvironment(const char* name, const std::filesystem::path& value) : ScopedEnvironment(name, value.c_str()) {}
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() { Apply(_previous ? _previous->c_str() : nullptr); }

private:
    void Apply(const char* value) const {
        if (value != nullptr) {
            ::setenv(_name.c_str(), value, 1);
        } else {
            ::unsetenv(_name.c_str());
        }
    }

    std::string _name;
    std::optional<std::string> _previous;
};

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velora-test-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed for " << pattern;
        }
        _path = buffer.data();
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Points VELORA_HOME at a fresh empty folder for the test, so no test reads or writes a real home folder.
class VeloraHomeFixture : public ::testing::Test {
protected:
    VeloraHomeFixture() : _home(), _environment("VELORA_HOME", _home.Path()) {}

    // The VELORA_HOME folder of this test.
    [[nodiscard]] const std::filesystem::path& Home() const { return _home.Path(); }

private:
    TemporaryFolder _home;
    ScopedEnvironment _environment;
};

}  // namespace Engine::Testing
