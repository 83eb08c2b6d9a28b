// Subcommands of velora-tool: each command file registers itself here from a static initialiser.
#pragma once

#include <functional>
#include <vector>

#include <CLI/CLI.hpp>

namespace VeloraTool {

// Adds one subcommand to `app`. The command's callback stores its exit status in `exitCode`
// (0 success, 1 problems found, 2 bad input or failure).
using CommandSetup = std::function<void(CLI::App& app, int& exitCode)>;

// Every registered command, in registration order (the order of static initialisation).
std::vector<CommandSetup>& Commands();

// Registers a command; declare one `const CommandRegistration` per command file.
struct CommandRegistration {
    explicit CommandRegistration(CommandSetup setup) { Commands().push_back(std::move(setup)); }
};

}  // namespace VeloraTool
