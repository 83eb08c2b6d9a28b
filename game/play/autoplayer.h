// Autoplayer: plays a level headless through the player's order path with a simple goal-driven planner.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/play/end_state.h"

namespace Tessel {
class LevelObject;
class Task;
}  // namespace Tessel

namespace Velora {

class PlaySession;

struct AutoplayOrder {
    double levelTime = 0.0;
    std::int64_t frame = 0;
    std::string objectName;
    std::string taskName;
};

struct AutoplayResult {
    bool won = false;
    // The run's limit of game time passed first.
    bool timedOut = false;
    std::uint64_t seed = 1;
    double maxGameSeconds = 0.0;
    std::vector<AutoplayOrder> orders;
    EndState endState;

    // The orders as a play script that replays the run: comment lines with the result, "seed S", one
    // "at T order ..." line per order, and a final "wait-until complete".
    [[nodiscard]] std::string Script() const;
};

// Between frames (every kPlanEveryFrames frames once the level has started) the planner looks at every
// (object, task) that the objects' current states offer, keeps those the order path would accept with a
// reachable free workpoint (LevelOrders::Check, strict reachability) and whose object has no queued task, and
// orders the best while free workers outnumber the worker entries still waiting in the queue (about one order
// per idle worker). Best, by tier:
//   4  advances an unmet goal: a task a TaskTrigger goal counts, a task on an object a LevelObjectsCount or
//      LevelObjectState goal selects (not yet in the wanted state), or work whose reward holds the resource of
//      a ResourceValue goal (MultiTrigger goals are looked into);
//   3  clears a road blocker (an object with an obstacle NavGraphPoint) while some goal object is unreachable,
//      or works on a producer that does not produce in its current state (repairing, building it) and makes
//      a resource that goals or goal work need;
//   2  rewards a resource that a goal needs (a goal's resource, or a cost a goal task cannot pay yet);
//   1  anything else that changes the level;
//   0  spends, on work that does not advance a goal, a resource a goal task cannot pay yet, or leaves less of a
//      kind than all goal work offered now costs, or (while some goal task cannot be ordered) any kind goal work
//      costs; such work waits until nothing of tier 2 or above was ordered for kStallSeconds of level time, and
//      then goes one order per pass, cheapest first.
// Ties go to a seeded random key, drawn from the autoplayer's own generator (the game's generator is left
// alone, so a replay of the printed orders draws the same numbers as the autoplayed run).
class Autoplayer {
public:
    static constexpr std::int64_t kPlanEveryFrames = 6;
    static constexpr double kDefaultMaxGameSeconds = 1800.0;
    static constexpr double kStallSeconds = 10.0;

    Autoplayer(PlaySession& session, std::uint64_t seed) : _session(session), _seed(seed), _random(seed) {}

    // Runs the level until it is complete or `maxGameSeconds` of game time have passed.
    AutoplayResult Run(double maxGameSeconds = kDefaultMaxGameSeconds);
    // One planning pass now; returns the orders given.
    std::vector<AutoplayOrder> PlanOnce();

private:
    struct Candidate {
        Tessel::LevelObject* levelObject = nullptr;
        const Tessel::Task* task = nullptr;
        std::int32_t tier = 1;
        // Tier 0 only: the non-worker costs added up.
        double cost = 0.0;
        std::uint64_t tieBreak = 0;
    };

    std::uint64_t NextRandom();

    PlaySession& _session;
    std::uint64_t _seed;
    std::uint64_t _random;
    std::vector<AutoplayOrder> _orders;
    // Level time of the last order of tier 2 or above (or of tier 0).
    double _lastGoalOrderTime = 0.0;
};

}  // namespace Velora
