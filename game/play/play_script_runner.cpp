// PlayScriptRunner: name checks, the command loop between frames, conditions and failures.
#include "game/play/play_script_runner.h"

#include <algorithm>
#include <cstdio>

#include "framework/economy/resource.h"
#include "framework/economy/task.h"
#include "framework/levelobject/level_object.h"
#include "game/level/velora_level.h"
#include "game/play/play_session.h"

namespace Velora {

namespace {

// Waits compare against round targets reached by sums of 1/60 s.
constexpr double kClockSlack = 1.0e-6;

// Two fixed decimals for messages, so 12.5 reads "12.50". The rounding makes it unfit for writing
// script lines.
std::string Seconds(double seconds) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", seconds);
    return buffer;
}

}  // namespace

void PlayScriptRunner::Fail(PlayRunResult& result, std::size_t line, std::size_t column,
                            const std::string& message) const {
    result.failures.push_back(PlayScriptError{_script.fileName, line, column, message}.ToString());
}

// Runs before the level starts, so a misspelt task or resource in the last line is found without
// playing up to it. It goes through the whole script and reports each such name. Object names are
// not checked here, since they are looked up when their command runs.
bool PlayScriptRunner::ValidateNames(PlayRunResult& result) const {
    bool ok = true;
    for (const PlayCommand& command : _script.commands) {
        if (command.kind == PlayCommand::Kind::Order && _session.FindTask(command.taskName) == nullptr) {
            Fail(result, command.line, command.taskColumn, "unknown task \"" + command.taskName + "\"");
            ok = false;
        }
        const bool checks = command.kind == PlayCommand::Kind::WaitUntil || command.kind == PlayCommand::Kind::Expect;
        if (checks && command.condition.kind == PlayCondition::Kind::Stock &&
            _session.FindResource(command.condition.resourceName) == nullptr) {
            Fail(result, command.line, command.taskColumn,
                 "unknown resource \"" + command.condition.resourceName + "\"");
            ok = false;
        }
    }
    return ok;
}

// Tests the condition once against the present state without advancing time. `why` is written only
// when the answer is false; after a true answer it may still hold the reason from an earlier poll.
bool PlayScriptRunner::ConditionHolds(const PlaySession& session, const PlayCondition& condition, std::string& why) {
    switch (condition.kind) {
        case PlayCondition::Kind::Complete:
            if (session.LevelComplete()) return true;
            why = "the level is not complete";
            return false;
        case PlayCondition::Kind::State: {
            const PlaySession::Lookup lookup = session.FindLevelObject(condition.objectName);
            // A missing or ambiguous object makes the condition false and does not end the run, so
            // a wait-until keeps polling until its limit.
            if (lookup.levelObject == nullptr) {
                why = lookup.error;
                return false;
            }
            const std::string& state = lookup.levelObject->CurrentStateName();
            if (state == condition.stateName) return true;
            why = "\"" + condition.objectName + "\" is in state \"" + state + "\"";
            return false;
        }
        case PlayCondition::Kind::Gone: {
            const PlaySession::Lookup lookup = session.FindLevelObject(condition.objectName);
            // The lookup gives no object both when none matches and when the name fits several.
            // Only the first means gone, so the ambiguous flag has to be tested as well.
            if (lookup.levelObject == nullptr && !lookup.ambiguous) return true;
            why = lookup.ambiguous ? lookup.error
                                   : "\"" + condition.objectName + "\" is still there, in state \"" +
                                         lookup.levelObject->CurrentStateName() + "\"";
            return false;
        }
        case PlayCondition::Kind::Stock: {
            Tessel::Resource* resource = session.FindResource(condition.resourceName);
            VeloraLevel* level = session.Level();
            if (resource == nullptr || level == nullptr) {
                why = resource == nullptr ? "unknown resource \"" + condition.resourceName + "\"" : "no level";
                return false;
            }
            const double count = level->GetResourceCount(resource);
            if (PlayCondition::Compare(count, condition.comparison, condition.value)) return true;
            char buffer[64];
            // Rounded to six significant digits for the message; the comparison above used the
            // full count.
            std::snprintf(buffer, sizeof buffer, "%g", count);
            why = "the stock holds " + std::string(buffer) + " " + condition.resourceName;
            return false;
        }
    }
    why = "unknown condition";
    return false;
}

// Steps the session until `done` holds (true), or until the game clock reaches `until` or the
// level is missing (false). `done` is asked before the clock, so a condition that already holds
// costs no game time, and one met by the very last step still counts. The slack stops a clock at
// 3.4999999 from taking one more frame towards 3.5.
template <class Done>
bool PlayScriptRunner::StepUntil(Done done, double until) {
    while (!done()) {
        if (PlaySession::GameSeconds() + kClockSlack >= until || _session.Level() == nullptr) return false;
        _session.Step();
    }
    return true;
}

// Waits for the command's "at" time if it has one, then carries the command out. False means a
// failure has been recorded and the script must stop.
bool PlayScriptRunner::RunCommand(const PlayCommand& command, PlayRunResult& result) {
    if (command.at) {
        const double at = *command.at;
        const bool reached =
            StepUntil([&] { return _session.LevelTime() >= at || _session.LevelComplete(); }, _runLimit);
        if (!reached) {
            Fail(result, command.line, command.column,
                 "the run's limit of game time passed before level time " + Seconds(at));
            return false;
        }
        // True only when completion ended the wait early. If the level is complete but its time
        // has reached `at`, the command still runs.
        if (_session.LevelTime() < at) {
            Fail(result, command.line, command.column,
                 "the level was complete at " + Seconds(_session.LevelTime()) + " s, before level time " + Seconds(at));
            return false;
        }
    }
    switch (command.kind) {
        case PlayCommand::Kind::Order: {
            const PlaySession::Lookup lookup = _session.FindLevelObject(command.objectName);
            if (lookup.levelObject == nullptr) {
                Fail(result, command.line, command.objectColumn, lookup.error);
                return false;
            }
            const Tessel::Task* task = _session.FindTask(command.taskName);
            LevelOrders* orders = LevelOrders::Instance();
            if (task == nullptr || orders == nullptr) {
                Fail(result, command.line, command.taskColumn, "unknown task \"" + command.taskName + "\"");
                return false;
            }
            const OrderResult order = orders->Order(*lookup.levelObject, *task);
            if (!order.Accepted()) {
                // A refusal is kept twice: here as data with the refusal reason and level time,
                // and below as readable text among the failures.
                result.refusedOrders.push_back(
                    {command.line, command.objectName, command.taskName, order.refusal, _session.LevelTime()});
                std::string message = "order \"" + command.objectName + "\" " + command.taskName + " refused (" +
                                      std::string(OrderRefusalName(order.refusal)) + ")";
                if (order.refusal == OrderRefusal::TaskNotOffered) {
                    message += ": \"" + command.objectName + "\" is in state \"" +
                               lookup.levelObject->CurrentStateName() + "\"";
                }
                for (std::size_t i = 0; i < order.missingResources.size(); ++i) {
                    const Tessel::Resource* missing = order.missingResources[i];
                    // Builds a list such as ": missing Timber, Provisions". A null entry shows as
                    // "?".
                    message += (i == 0 ? ": missing " : ", ") + (missing != nullptr ? missing->Name() : "?");
                }
                Fail(result, command.line, command.column, message);
                return false;
            }
            return true;
        }
        case PlayCommand::Kind::Wait: {
            const double until = PlaySession::GameSeconds() + command.seconds;
            // A wait that cannot fit still plays up to the limit, so the captured end state is the
            // one at the limit. At 1790 s with a limit of 1800 s, "wait 20" would end at 1810, so
            // it runs 10 s and fails. The slack spares a wait meant to end exactly on the limit.
            if (until > _runLimit + kClockSlack) {
                StepUntil([] { return false; }, _runLimit);
                Fail(result, command.line, command.column, "the run's limit of game time passed during the wait");
                return false;
            }
            // The condition is never true, so StepUntil returns false here by design and its
            // result is ignored.
            StepUntil([] { return false; }, until);
            return true;
        }
        case PlayCommand::Kind::WaitUntil: {
            std::string why;
            // The run's limit can shorten the wait: at 1700 s with a limit of 1800 s, "within 600"
            // stops at 1800. Each poll that fails refreshes `why`, so the message gives the reason
            // from the last one.
            const double until = std::min(PlaySession::GameSeconds() + command.seconds, _runLimit);
            if (StepUntil([&] { return ConditionHolds(_session, command.condition, why); }, until)) return true;
            Fail(result, command.line, command.conditionColumn,
                 command.condition.Describe() + " not met within " + Seconds(command.seconds) + " s: " + why);
            return false;
        }
        // Checks the present state once, with no step in between. A condition that needs time to
        // come true belongs in a wait-until.
        case PlayCommand::Kind::Expect: {
            std::string why;
            if (ConditionHolds(_session, command.condition, why)) return true;
            Fail(result, command.line, command.conditionColumn,
                 "expected " + command.condition.Describe() + ": " + why);
            return false;
        }
    }
    return false;
}

// Checks names, starts the level, then runs the commands in order up to the first failure. The end
// state is captured on every path, including after unknown names or a failed start.
PlayRunResult PlayScriptRunner::Run(double maxGameSeconds) {
    PlayRunResult result;
    // Limits are absolute readings of the game clock, so the allowance is added to its present
    // value. It is set before the start, which means that starting the level uses up part of it.
    _runLimit = PlaySession::GameSeconds() + maxGameSeconds;
    if (ValidateNames(result)) {
        if (!_session.RunUntilStarted(std::min(kStartLimitSeconds, maxGameSeconds))) {
            Fail(result, 0, 0, "the level did not start");
        } else {
            // A script without commands succeeds as soon as the level has started.
            result.ok = true;
            for (const PlayCommand& command : _script.commands) {
                if (!RunCommand(command, result)) {
                    result.ok = false;
                    break;
                }
            }
        }
    }
    result.endState = EndState::Capture(_session);
    return result;
}

}  // namespace Velora
