// HeadlessPlay: parse, load, run and report for `velora --headless --level ... --script ...`.
#include "game/play/headless_play.h"

#include <string>
#include <utility>

#include "game/play/play_script.h"
#include "game/play/play_script_runner.h"
#include "game/play/play_session.h"

namespace Velora {

// Runs one level without a window, driven by a script or, when none is given, by a single wait for
// completion. The script is parsed before the session loads, because its seed may be needed to
// create the session. The exit code is 2 when the script, the level or the screenshot fails, 1
// when a scripted run does not succeed, and 0 otherwise.
int RunHeadlessPlay(const HeadlessPlayOptions& options, std::ostream& out, std::ostream& err) {
    PlayScript script;
    script.fileName = "(no script)";
    if (!options.scriptPath.empty()) {
        PlayScriptParseResult parsed = ReadPlayScript(options.scriptPath);
        if (!parsed.Ok()) {
            for (const PlayScriptError& error : parsed.errors) err << error.ToString() << "\n";
            return 2;
        }
        script = std::move(parsed.script);
    }
    // A seed given in the options wins over the one in the script.
    PlaySession session({options.contentFolder, options.levelScene, options.seed.value_or(script.seed)});
    if (!session.Load()) {
        err << session.Error() << "\n";
        return 2;
    }
    // The added command uses the same time limit as the run itself.
    if (options.scriptPath.empty()) {
        PlayCommand untilComplete;
        untilComplete.kind = PlayCommand::Kind::WaitUntil;
        untilComplete.condition.kind = PlayCondition::Kind::Complete;
        untilComplete.seconds = options.maxGameSeconds;
        script.commands.push_back(untilComplete);
    }
    PlayScriptRunner runner(session, script);
    const PlayRunResult result = runner.Run(options.maxGameSeconds);
    // Without a script the run only reports where the level got to.
    if (!options.scriptPath.empty()) {
        for (const std::string& failure : result.failures) err << failure << "\n";
    }
    // Refused orders are listed in the report but do not set the exit code here; that follows
    // `result.ok`.
    std::string refused = "Orders refused: " + std::to_string(result.refusedOrders.size()) + "\n";
    for (const RefusedOrder& order : result.refusedOrders) {
        refused += "  line " + std::to_string(order.line) + ": " + QuoteScriptName(order.objectName) + " " +
                   order.taskName + " (" + std::string(OrderRefusalName(order.refusal)) + ")\n";
    }
    result.endState.Print(out, refused);
    // Taken after the report is printed, so a failed screenshot still leaves the full result on
    // `out`.
    if (!options.screenshotPath.empty()) {
        std::string error;
        if (!session.SaveScreenshot(options.screenshotPath, options.screenshotWidth, options.screenshotHeight, error)) {
            err << "The screenshot could not be written: " << error << "\n";
            return 2;
        }
    }
    if (options.scriptPath.empty()) return 0;
    return result.ok ? 0 : 1;
}

}  // namespace Velora
