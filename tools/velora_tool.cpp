// velora-tool: command-line tools for Velora's content; `validate [DIR]` checks a content folder.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/content/content_validator.h"

namespace {

int Run(int argc, char** argv) {
    CLI::App app{"Velora command-line tools"};
    app.require_subcommand(1);

    std::string folder = "content";
    bool showLog = false;
    CLI::App* validate = app.add_subcommand(
        "validate", "Load every asset, template and scene of a content folder and list every problem found");
    validate->add_option("DIR", folder, "The content folder")->capture_default_str();
    validate->add_flag("-v,--verbose", showLog, "Also show the engine log while loading");

    int exitCode = 0;
    validate->callback(
        [&] { exitCode = Engine::ContentValidator::Run(std::filesystem::path(folder), std::cout, showLog); });
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "velora-tool: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "velora-tool: unexpected failure\n";
    }
    return 2;
}
