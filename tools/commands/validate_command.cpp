// velora-tool validate [DIR]: loads every asset, template and scene of a content folder and lists every problem.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "engine/content/content_validator.h"
#include "tools/tool_command.h"

namespace {

// Passes the chosen folder and log switch to ContentValidator::Run, with the report on standard
// output, and makes its result the exit status.
struct ValidateOptions {
    std::string folder = "content";
    bool showLog = false;
};

const VeloraTool::CommandRegistration kValidate{[](CLI::App& app, int& exitCode) {
    // Held by a shared pointer, and captured by value below, because CLI11 fills it and runs the
    // callback after this function has returned.
    auto options = std::make_shared<ValidateOptions>();
    CLI::App* validate = app.add_subcommand(
        "validate", "Load every asset, template and scene of a content folder and list every problem found");
    validate->add_option("DIR", options->folder, "The content folder")->capture_default_str();
    validate->add_flag("-v,--verbose", options->showLog, "Also show the engine log while loading");
    validate->callback([options, &exitCode] {
        exitCode = Engine::ContentValidator::Run(std::filesystem::path(options->folder), std::cout, options->showLog);
    });
}};

}  // namespace
