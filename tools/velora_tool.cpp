// velora-tool: command-line tools for Velora's content; each subcommand lives in tools/commands/.
#include <exception>
#include <iostream>

#include <CLI/CLI.hpp>

#include "tools/tool_command.h"

namespace VeloraTool {

// Gathers the commands registered during static initialisation and runs the one named on the
// command line; the list is built on first use, so registrations in other source files find it
// ready in whatever order they run.
std::vector<CommandSetup>& Commands() {
    static std::vector<CommandSetup> commands;
    return commands;
}

}  // namespace VeloraTool

namespace {

int Run(int argc, char** argv) {
    CLI::App app{"Velora command-line tools"};
    app.require_subcommand(1);
    int exitCode = 0;
    for (const VeloraTool::CommandSetup& setup : VeloraTool::Commands()) {
        setup(app, exitCode);
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Also reached for --help, which CLI11 reports by throwing; exit prints the text and gives
        // the status.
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
