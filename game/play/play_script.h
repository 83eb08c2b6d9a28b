// PlayScript: a play script — timed orders, waits and checks that play a level headless — and its parser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velora {

// Line based; `#` starts a comment (outside double quotes); tokens are split on blanks; "double quotes" hold
// names with blanks (a quoted token ends at the next double quote; there are no escapes).
//
//     seed 7                                   optional, before every other line (default 1)
//     order "Mud 2" Task_ClearMud              order now; a refusal fails the script
//     at 12.5 order "Ferry hut" Task_RepairHut wait until 12.5 s of level time, then run the command
//     wait 3.5                                 run 3.5 s of game time
//     wait-until state "Ferry hut" Repaired [within 120]   default within 600 s of game time
//     wait-until stock Timber >= 10 [within 120]           comparisons: < <= == >= > !=
//     wait-until gone "Mud 2" [within 60]                  the object is no longer a level object
//     wait-until complete [within 600]
//     expect state "Ferry hut" Repaired | expect stock Provisions >= 30 | expect gone "Mud 2" | expect complete
//
// Objects are named by their scene object name; "Name[k]" names the k-th (from 1, in the order the level
// registered them) of several level objects that share the name. Tasks and resources are named by their
// asset names.
struct PlayCondition {
    enum class Kind { State, Stock, Gone, Complete };
    enum class Comparison { Less, LessOrEqual, Equal, GreaterOrEqual, Greater, NotEqual };

    Kind kind = Kind::Complete;
    std::string objectName;
    std::string stateName;
    std::string resourceName;
    Comparison comparison = Comparison::Equal;
    double value = 0.0;

    [[nodiscard]] static bool Compare(double actual, Comparison comparison, double value);
    [[nodiscard]] static std::string_view ComparisonText(Comparison comparison);
    // "state "Ferry hut" Repaired", "stock Timber >= 10", ...
    [[nodiscard]] std::string Describe() const;
};

struct PlayCommand {
    enum class Kind { Order, Wait, WaitUntil, Expect };

    Kind kind = Kind::Wait;
    // 1-based line and byte column of the command word (after a leading "at T").
    std::size_t line = 0;
    std::size_t column = 0;
    // Level seconds to wait for first ("at").
    std::optional<double> at;
    // Order.
    std::string objectName;
    std::string taskName;
    std::size_t objectColumn = 0;
    std::size_t taskColumn = 0;
    // Wait: game seconds; WaitUntil: the limit ("within").
    double seconds = 0.0;
    // WaitUntil and Expect.
    PlayCondition condition;
    std::size_t conditionColumn = 0;

    // The command as a script line (without "at").
    [[nodiscard]] std::string ToText() const;
};

struct PlayScript {
    static constexpr std::uint64_t kDefaultSeed = 1;
    static constexpr double kDefaultWithinSeconds = 600.0;
    // Bounds on input, so a hostile or broken file cannot exhaust memory or run for ever.
    static constexpr std::size_t kMaxBytes = 1U << 20U;
    static constexpr std::size_t kMaxLineBytes = 4096;
    static constexpr std::size_t kMaxCommands = 100000;
    static constexpr double kMaxSeconds = 1.0e6;

    std::string fileName;
    std::uint64_t seed = kDefaultSeed;
    bool hasSeed = false;
    std::vector<PlayCommand> commands;
};

// One problem of a script: "FILE:LINE:COLUMN: message" ("FILE: message" for line 0, the script as a whole).
struct PlayScriptError {
    std::string fileName;
    std::size_t line = 0;
    std::size_t column = 0;
    std::string message;

    [[nodiscard]] std::string ToString() const;
};

struct PlayScriptParseResult {
    PlayScript script;
    // Every problem found (at most kMaxErrors); the script is usable only when this is empty.
    std::vector<PlayScriptError> errors;

    static constexpr std::size_t kMaxErrors = 20;
    [[nodiscard]] bool Ok() const { return errors.empty(); }
};

// Parses a script's text; `fileName` names it in error messages.
[[nodiscard]] PlayScriptParseResult ParsePlayScript(std::string_view text, std::string fileName);
// Reads and parses a file (refusing files over PlayScript::kMaxBytes).
[[nodiscard]] PlayScriptParseResult ReadPlayScript(const std::string& path);

// A name as a script token: bare when it is one plain token, else in double quotes. Names holding a double
// quote cannot be written (empty result).
[[nodiscard]] std::string QuoteScriptName(std::string_view name);
// "at <seconds> order <object> <task>", with the time written so that a runner checking "level time >= at"
// between frames acts after the same frame in which the order was given.
[[nodiscard]] std::string FormatTimedOrder(double levelSeconds, std::string_view objectName, std::string_view taskName);

}  // namespace Velora
