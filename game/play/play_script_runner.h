// PlayScriptRunner: plays a parsed play script on a headless session through the player's order path.
#pragma once

#include <string>
#include <vector>

#include "game/level/level_orders.h"
#include "game/play/end_state.h"
#include "game/play/play_script.h"

namespace Velora {

class PlaySession;

// An order the level refused.
struct RefusedOrder {
    std::size_t line = 0;
    std::string objectName;
    std::string taskName;
    OrderRefusal refusal = OrderRefusal::None;
    double levelTime = 0.0;
};

struct PlayRunResult {
    // Every line succeeded.
    bool ok = false;
    // "FILE:LINE:COLUMN: what went wrong", in the order met; the run stops at the first failing line.
    std::vector<std::string> failures;
    std::vector<RefusedOrder> refusedOrders;
    EndState endState;
};

// Before playing, every task and resource the script names must exist in the content (all such problems are
// reported at once). Then the level runs until it has started, and the commands run in order between frames:
// "at T" waits until the level time is at least T; an order goes through LevelOrders::Order, and a refusal
// fails the line; "wait S" runs S seconds of game time; "wait-until" checks before each frame until the
// condition holds or its "within" has passed; "expect" checks once. The whole run is limited to
// `maxGameSeconds` of game time.
class PlayScriptRunner {
public:
    static constexpr double kDefaultMaxGameSeconds = 1800.0;
    // Game seconds a level gets to start before the run fails.
    static constexpr double kStartLimitSeconds = 600.0;

    PlayScriptRunner(PlaySession& session, const PlayScript& script) : _session(session), _script(script) {}

    PlayRunResult Run(double maxGameSeconds = kDefaultMaxGameSeconds);

    // Whether `condition` holds now; when it does not, `why` says what was found instead.
    [[nodiscard]] static bool ConditionHolds(const PlaySession& session, const PlayCondition& condition,
                                             std::string& why);

private:
    [[nodiscard]] bool ValidateNames(PlayRunResult& result) const;
    // Runs frames until `done` (checked before each frame) or the game clock reaches `until`; false on the limit.
    template <class Done>
    bool StepUntil(Done done, double until);
    bool RunCommand(const PlayCommand& command, PlayRunResult& result);
    void Fail(PlayRunResult& result, std::size_t line, std::size_t column, const std::string& message) const;

    PlaySession& _session;
    const PlayScript& _script;
    double _runLimit = 0.0;
};

}  // namespace Velora
