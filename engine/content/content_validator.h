// ContentValidator: loads a whole content folder and builds every scene without making it live, to list problems.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <vector>

#include "engine/content/content_problem.h"

namespace Engine {

struct ContentValidation {
    std::vector<ContentProblem> problems;
    std::size_t errors = 0;
    std::size_t warnings = 0;
    std::size_t assets = 0;
    std::size_t templates = 0;
    std::size_t scenes = 0;

    [[nodiscard]] bool Clean() const { return errors == 0; }
};

class ContentValidator {
public:
    ContentValidator() = delete;

    // Loads `folder` in a runtime of its own (assets, templates, then every scene into a scene that never goes
    // live, so no hook runs). The log is captured, not shown, unless `showLog`.
    static ContentValidation Validate(const std::filesystem::path& folder, bool showLog = false);

    // What `velora-tool validate` does: prints every problem on a line of its own, then a one-line summary.
    // Returns the process exit code: 0 when there is no error, 1 otherwise.
    static int Run(const std::filesystem::path& folder, std::ostream& out, bool showLog = false);
};

}  // namespace Engine
