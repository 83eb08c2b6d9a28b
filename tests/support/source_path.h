// SourcePath: a test source file's path (__FILE__) made usable from the test's working folder.
#pragma once

#include <filesystem>
#include <system_error>
#include <vector>

namespace TestSupport {

// __FILE__ as the compiler gave it: builds through ccache name sources relative to the build folder, which is
// where the compiler ran. The test executables live in <build>/tests, and CTest runs them there.
inline std::filesystem::path SourcePath(const char* file) {
    const std::filesystem::path path(file);
    if (path.is_absolute()) return path;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::vector<std::filesystem::path> bases;
    if (!ec) bases.push_back(exe.parent_path().parent_path());
    bases.push_back(std::filesystem::current_path().parent_path());
    bases.push_back(std::filesystem::current_path());
    for (const auto& base : bases) {
        if (std::filesystem::exists(base / path, ec)) return (base / path).lexically_normal();
    }
    return path;
}

}  // namespace TestSupport
