// ContentValidator: a full load of a content folder, every scene built, problems counted and printed.
#include "engine/content/content_validator.h"

#include <memory>
#include <ostream>
#include <string>

#include "engine/content/content_database.h"
#include "engine/log/log_capture.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"

namespace Engine {

// Loads one content folder into a private runtime, builds each scene the database names, and turns
// the collected problems into counts, a printed verdict and an exit code. Validate does the
// loading and hands back a plain result; Run calls it, prints the problems and the summary, and
// picks the code. Only errors decide the verdict: warnings are counted and printed, yet leave the
// content valid.
ContentValidation ContentValidator::Validate(const std::filesystem::path& folder, bool showLog) {
    LogCapture capture(showLog ? LogCapture::Console::Echo : LogCapture::Console::Silent);
    ContentValidation result;
    {
        // The runtime and the database live only in this block, so the totals and the problem list
        // are copied into `result` before it ends.
        Runtime runtime;
        ContentDatabase database(runtime);
        database.Load(folder);
        for (const std::string& name : database.SceneNames()) {
            // Never made live: building is all the check needs, and no game code runs.
            Scene scene(name, Scene::Kind::Loaded);
            database.BuildScene(name, scene);
            ++result.scenes;
        }
        result.assets = database.Assets().size();
        result.templates = database.TemplatePaths().size();
        // Taken after the scene loop, so that problems added while scenes are built are in the
        // list too.
        result.problems = database.Problems();
    }
    for (const ContentProblem& problem : result.problems) {
        if (problem.severity == ContentProblem::Severity::Error) {
            ++result.errors;
        } else {
            ++result.warnings;
        }
    }
    return result;
}

namespace {
std::string Count(std::size_t n, const char* one, const char* many) {
    // Zero takes the plural: "0 errors", "1 error", "2 errors".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

int ContentValidator::Run(const std::filesystem::path& folder, std::ostream& out, bool showLog) {
    const ContentValidation result = Validate(folder, showLog);
    for (const ContentProblem& problem : result.problems) out << problem.Text() << '\n';
    out << (result.Clean() ? "Content is valid: " : "Content has problems: ") << Count(result.errors, "error", "errors")
        << ", " << Count(result.warnings, "warning", "warnings") << " in " << Count(result.assets, "asset", "assets")
        << ", " << Count(result.templates, "template", "templates") << " and "
        << Count(result.scenes, "scene", "scenes") << " (" << folder.string() << ")\n";
    out.flush();
    // Two warnings and no error still give 0; a single error gives 1.
    return result.Clean() ? 0 : 1;
}

}  // namespace Engine
