// ContentFolder: listing assets, templates and scenes by suffix and reading them with the size limit.
#include "engine/content/content_folder.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/content/json_reader.h"
#include "engine/platform/files.h"

namespace Engine {

namespace {

// Turns a content folder into ContentSources: the project file first, then assets, templates and
// scenes, each kind handled by ReadKind as its Kind describes. Keys are paths or names without the
// suffix, while the paths shown in problems start with the folder's own name. Asset and template
// texts are read at once; scenes keep only their path. A file that cannot be used is reported and
// left out while the others go on, and only a missing content folder makes Read return nothing.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The member pointer selects which vector of ContentSources receives the files, so one routine can
// serve every kind.
struct Kind {
    std::string_view folder;
    std::string_view suffix;
    std::vector<ContentSource> ContentSources::*list;
    bool readNow;
};

// The files of one kind: key = path under the kind's folder without the suffix (scenes: the file name).
void ReadKind(const std::filesystem::path& root, const std::string& display, const Kind& kind, ContentSources& sources,
              const std::function<void(ContentProblem)>& report) {
    const std::filesystem::path folder = root / kind.folder;
    // A kind's folder is optional: without it there are simply no sources of that kind, and no
    // problem is reported.
    if (!Files::IsFolder(folder)) return;
    Result<std::vector<std::filesystem::path>> listed = Files::ListFilesRecursive(folder, ".json");
    if (!listed) {
        report({ContentProblem::Severity::Error, display + "/" + std::string(kind.folder), "", listed.Error()});
        return;
    }
    std::vector<std::filesystem::path> files = std::move(listed).Value();
    // Sorting makes the order of sources and problems independent of the order in which the files
    // were listed.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& path : files) {
        // The generic form uses forward slashes on every platform, so keys built from it match the
        // paths written in content.
        const std::string relative = path.lexically_relative(folder).generic_string();
        std::string shown = display;
        shown.append("/").append(kind.folder).append("/").append(relative);
        // The size test turns away a file directly in this folder whose whole name is the suffix,
        // as its key would be empty.
        if (!EndsWith(relative, kind.suffix) || relative.size() == kind.suffix.size()) {
            report({ContentProblem::Severity::Error, shown, "",
                    "the file is not read: files in " + std::string(kind.folder) + "/ are named *" +
                        std::string(kind.suffix)});
            continue;
        }
        ContentSource source;
        // For example, "units/worker.template.json" without ".template.json" gives the key
        // "units/worker".
        source.key = relative.substr(0, relative.size() - kind.suffix.size());
        // Scenes drop their subfolders too: "levels/Forest.scene.json" becomes "Forest". Two scene
        // files with the same name in different subfolders therefore get equal keys, and both are
        // added to the list.
        if (kind.list == &ContentSources::scenes) {
            source.key = path.filename().string();
            source.key.resize(source.key.size() - kind.suffix.size());
        }
        source.file = shown;
        source.path = path;
        // When this is false the text stays empty, and the path is what allows it to be read
        // later.
        if (kind.readNow) {
            Result<std::string> text = ContentFolder::ReadText(path);
            if (!text) {
                report({ContentProblem::Severity::Error, shown, "", text.Error()});
                continue;
            }
            source.text = std::move(text).Value();
        }
        (sources.*kind.list).push_back(std::move(source));
    }
}

}  // namespace

std::string ContentFolder::DisplayName(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(folder, error).lexically_normal();
    if (error) full = folder.lexically_normal();
    // A trailing separator leaves the path without a file name, so "/game/content/" is cut to
    // "/game/content" before the name is taken.
    if (!full.has_filename()) full = full.parent_path();
    const std::string name = full.filename().string();
    // A file system root has no name of its own, so the folder is then shown as it was given.
    return name.empty() ? folder.string() : name;
}

Result<std::string> ContentFolder::ReadText(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    const std::size_t limit = JsonLimits{}.maxBytes;
    // The size is tested before reading, so an oversized file is never brought into memory; one of
    // exactly the limit passes. If the size cannot be found, the read below goes ahead and gives
    // its own result.
    if (!error && size > limit) {
        return Failure{"the file is " + std::to_string(size) + " bytes long, more than the limit of " +
                       std::to_string(limit) + " bytes"};
    }
    return Files::ReadText(path);
}

std::optional<ContentSources> ContentFolder::Read(const std::filesystem::path& folder,
                                                  const std::function<void(ContentProblem)>& report) {
    if (!Files::IsFolder(folder)) return std::nullopt;
    const std::string display = DisplayName(folder);
    ContentSources sources;

    const std::filesystem::path projectPath = folder / kProjectFile;
    const std::string projectShown = display + "/" + std::string(kProjectFile);
    if (Files::IsFile(projectPath)) {
        Result<std::string> text = ReadText(projectPath);
        if (text) {
            sources.project = ContentSource{"", projectShown, std::move(text).Value(), projectPath};
        } else {
            report({ContentProblem::Severity::Error, projectShown, "", text.Error()});
        }
    } else {
        // Reported as an error, but the other kinds are still read.
        report({ContentProblem::Severity::Error, projectShown, "", "the project settings file is missing"});
    }

    ReadKind(folder, display, {kAssetsFolder, kAssetSuffix, &ContentSources::assets, true}, sources, report);
    ReadKind(folder, display, {kTemplatesFolder, kTemplateSuffix, &ContentSources::templates, true}, sources, report);
    ReadKind(folder, display, {kScenesFolder, kSceneSuffix, &ContentSources::scenes, false}, sources, report);
    return sources;
}

}  // namespace Engine
