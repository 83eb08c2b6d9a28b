// velora-tool locale check [DIR]: checks the language tables of a content folder against the keys in use.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "framework/localization/locale_checker.h"
#include "tools/tool_command.h"

namespace {

// Collects the folders to scan for keys and hands them with the content folder to
// LocaleChecker::Run, whose result becomes the exit status. Parsing fills LocaleOptions before the
// callback runs; CodeFolders then works out the list from it. The report goes to standard output.
struct LocaleOptions {
    std::string folder = "content";
    std::vector<std::string> codeFolders;
};

// Without --code: the framework, game, app and tools folders beside the content folder (a checkout's layout).
std::vector<std::filesystem::path> CodeFolders(const LocaleOptions& options) {
    std::vector<std::filesystem::path> folders;
    for (const std::string& folder : options.codeFolders) folders.emplace_back(folder);
    // Folders given with --code replace the default ones rather than add to them, and are passed
    // on without a check that they exist.
    if (!folders.empty()) return folders;
    // Made absolute first, since the parent of a plain "content" is empty; run from /work,
    // "content" becomes /work/content and its parent /work.
    const std::filesystem::path checkout = std::filesystem::absolute(options.folder).parent_path();
    for (const char* name : {"framework", "game", "app", "tools"}) {
        // A default folder that is absent is left out.
        if (std::filesystem::is_directory(checkout / name)) folders.push_back(checkout / name);
    }
    return folders;
}

const VeloraTool::CommandRegistration kLocale{[](CLI::App& app, int& exitCode) {
    auto options = std::make_shared<LocaleOptions>();
    CLI::App* locale = app.add_subcommand("locale", "Work with the language tables");
    locale->require_subcommand(1);
    CLI::App* check = locale->add_subcommand(
        "check",
        "Check that every key used by content or code is in every language table, and report unused keys, "
        "broken rich-text tags and placeholders that differ from English");
    check->add_option("DIR", options->folder, "The content folder (its tables are in DIR/locales)")
        ->capture_default_str();
    check->add_option("--code", options->codeFolders,
                      "A source folder to scan for TextKey(\"...\") and ImageKey(\"...\") (repeatable; default: "
                      "framework, game, app and tools beside DIR)");
    check->callback([options, &exitCode] {
        exitCode = Tessel::LocaleChecker::Run(std::filesystem::path(options->folder), CodeFolders(*options), std::cout);
    });
}};

}  // namespace
