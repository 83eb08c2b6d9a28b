// Autoplayer: the goal analysis, the candidate tiers, the planning loop and the printed script.
#include "game/play/autoplayer.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "framework/core/multi_trigger.h"
#include "framework/economy/object_producer_component.h"
#include "framework/economy/resource_value.h"
#include "framework/economy/resource_value_producer_component.h"
#include "framework/economy/resource_value_trigger.h"
#include "framework/economy/task.h"
#include "framework/economy/task_cost.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_manager.h"
#include "framework/economy/task_trigger.h"
#include "framework/economy/work_component.h"
#include "framework/economy/worker_component.h"
#include "framework/economy/worker_resource.h"
#include "framework/level/level_condition.h"
#include "framework/level/level_objects_count_trigger.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_state_trigger.h"
#include "framework/navigation/nav_graph_point.h"
#include "game/level/level_orders.h"
#include "game/level/velora_level.h"
#include "game/level/velora_level_config.h"
#include "game/play/play_script.h"
#include "game/play/play_session.h"

namespace Velora {

namespace {

// Plays a level by repeated planning: Run steps the session and calls PlanOnce every
// kPlanEveryFrames frames. A pass turns the unmet win conditions into GoalNeeds, gathers the tasks
// the order check accepts, gives each a tier and orders from the top while the worker budget
// lasts. The tiers below the goal tier are set only after all objects have been looked at, because
// they depend on the costs and shortages found on the way. Between passes only the random state
// and the time of the last progress carry over. Run collects the orders, and Script prints them as
// a replayable text.
constexpr std::int32_t kTierGoal = 4;
constexpr std::int32_t kTierUnblock = 3;  // also: bringing an idle producer to work
constexpr std::int32_t kTierSupply = 2;
constexpr std::int32_t kTierOther = 1;
constexpr std::int32_t kTierWasteful = 0;
// Nested goal triggers looked into at most this deep (authored MultiTriggers may refer to each other).
constexpr int kMaxTriggerDepth = 8;

// What the unmet goals of the level ask for.
struct GoalNeeds {
    std::vector<const Tessel::TaskTrigger*> taskTriggers;
    std::vector<const Tessel::LevelObjectsCountTrigger*> countTriggers;
    std::vector<const Tessel::LevelObjectStateTrigger*> stateTriggers;
    std::set<const Tessel::Resource*> resources;

    // Sorts a trigger into the list that matches its type and walks into nested triggers. The
    // caller starts at depth 0, so depths 0 to 8 are read and two triggers that contain each other
    // still end the recursion. The same trigger may be listed twice, which does no harm because
    // the lists are only searched for a first match. A trigger of another type adds nothing.
    void Add(const Tessel::BaseTrigger* trigger, int depth) {
        if (trigger == nullptr || depth > kMaxTriggerDepth) return;
        if (const auto* multi = dynamic_cast<const Tessel::MultiTrigger*>(trigger)) {
            for (const Engine::Ref<Tessel::BaseTrigger>& inner : multi->Triggers()) Add(inner.Get(), depth + 1);
        } else if (const auto* task = dynamic_cast<const Tessel::TaskTrigger*>(trigger)) {
            taskTriggers.push_back(task);
        } else if (const auto* count = dynamic_cast<const Tessel::LevelObjectsCountTrigger*>(trigger)) {
            countTriggers.push_back(count);
        } else if (const auto* state = dynamic_cast<const Tessel::LevelObjectStateTrigger*>(trigger)) {
            stateTriggers.push_back(state);
        } else if (const auto* value = dynamic_cast<const Tessel::ResourceValueTrigger*>(trigger)) {
            using Type = Tessel::ValueComparer::ComparsionType;
            const Type type = value->ResourceCountComparer().GetComparsionType();
            // Only comparisons that a growing stock can satisfy make a resource needed. A goal
            // that asks for less of something must not send workers out to gather it.
            if (value->Resource() != nullptr &&
                (type == Type::More || type == Type::MoreOrEqual || type == Type::Equal)) {
                resources.insert(value->Resource());
            }
        }
    }

    [[nodiscard]] bool SelectsObject(const Tessel::LevelObject& levelObject) const {
        const Tessel::TagCollection& tags = levelObject.TagCollection();
        for (const auto* count : countTriggers) {
            // A count goal without tags is passed over before Contains is asked, so it selects no
            // object.
            if (!count->TagCollection().Tags().empty() && tags.Contains(count->TagCollection().Tags())) return true;
        }
        for (const auto* state : stateTriggers) {
            const std::vector<std::string>& wanted = state->TargetLevelObjectState().Names();
            // An object already in a wanted state has nothing more to give this trigger, but a
            // later trigger may still select it.
            if (state->TargetLevelObjectState().Contains(levelObject.CurrentStateName())) continue;
            switch (state->TargetType()) {
                case Tessel::TriggerWithLevelObjectType::LevelObjectWithTags:
                    if (tags.HasIntersection(state->TargetTags().Tags())) return true;
                    break;
                case Tessel::TriggerWithLevelObjectType::Any:
                    // Every object is selected: only those that have a wanted state of their own count.
                    if (std::any_of(wanted.begin(), wanted.end(),
                                    [&](const std::string& name) { return levelObject.FindState(name) != nullptr; })) {
                        return true;
                    }
                    break;
                // A trigger aimed at its owner selects no object here; the break only moves on to
                // the next trigger.
                case Tessel::TriggerWithLevelObjectType::TriggerOwner:
                    break;
            }
        }
        return false;
    }

    [[nodiscard]] bool CountsTask(const Tessel::LevelObject& levelObject, const Tessel::Task& task) const {
        return std::any_of(taskTriggers.begin(), taskTriggers.end(), [&](const Tessel::TaskTrigger* trigger) {
            // The task must be one the trigger lists. The object's tags matter only when the
            // trigger targets tagged objects; with the other target types the task counts on
            // whatever object offers it.
            if (!trigger->ContainsTask(&task)) return false;
            return trigger->TargetType() != Tessel::TriggerWithLevelObjectType::LevelObjectWithTags ||
                   levelObject.TagCollection().HasIntersection(trigger->TargetTags().Tags());
        });
    }
};

// The reward kinds of the object's work in its current state.
std::vector<const Tessel::Resource*> RewardKinds(const Tessel::LevelObject& levelObject) {
    std::vector<const Tessel::Resource*> kinds;
    const auto* work = levelObject.GetGameObject().GetComponent<Tessel::WorkComponent>();
    if (work == nullptr) return kinds;
    // Rewards are looked up by state name, so the same object can reward different kinds before
    // and after a repair. The result is empty without a WorkComponent or without rewards for the
    // state, and a kind may appear more than once; callers only test membership.
    if (const auto* rewards = work->GetResourcesForWorker(levelObject.CurrentStateName())) {
        for (const Tessel::ResourceValue* value : *rewards) {
            if (value != nullptr && value->Resource() != nullptr && value->Count() > 0.0f) {
                kinds.push_back(value->Resource());
            }
        }
    }
    return kinds;
}

bool IsRoadBlocker(const Tessel::LevelObject& levelObject) {
    // Points on child objects are searched too. Only an obstacle point that is still active and
    // enabled counts, so an object whose point has been switched off is no longer a blocker.
    const auto points = levelObject.GetGameObject().GetComponentsInChildren<Tessel::NavGraphPoint>();
    return std::any_of(points.begin(), points.end(), [](const Tessel::NavGraphPoint* point) {
        return point->Obstacle() && point->IsActiveAndEnabled();
    });
}

// The kinds a producer object makes in any of its states: resource producers' values, and the rewards of the
// work on the objects an object producer makes (packs to collect).
std::vector<const Tessel::Resource*> ProducedKinds(const Tessel::LevelObject& levelObject) {
    std::vector<const Tessel::Resource*> kinds;
    const Engine::GameObject& object = levelObject.GetGameObject();
    for (const auto* producer : object.GetComponents<Tessel::ResourceValueProducerComponent>()) {
        // All recorded states are read, not just the current one, so that a broken or unbuilt
        // producer still shows what it would make once it works.
        for (const auto& record : producer->ComponentStates()) {
            for (const Tessel::ResourceValue& value : record.ResourceValues()) {
                if (value.Resource() != nullptr && value.Count() > 0.0f) kinds.push_back(value.Resource());
            }
        }
    }
    for (const auto* producer : object.GetComponents<Tessel::ObjectProducerComponent>()) {
        for (const auto& record : producer->ComponentStates()) {
            for (const Tessel::ProducedObjectDescription& description : record.Objects()) {
                const Engine::GameObject* product = description.ProducedObject();
                const auto* productObject = product != nullptr ? product->GetComponent<Tessel::LevelObject>() : nullptr;
                const auto* work = product != nullptr ? product->GetComponent<Tessel::WorkComponent>() : nullptr;
                // A product needs both a LevelObject, for its state, and a WorkComponent, for its
                // rewards; without either there is nothing to collect from it.
                if (productObject == nullptr || work == nullptr) continue;
                // A description that names no state falls back to the product's own current state,
                // and the rewards are then looked up under that name.
                const std::string& state = description.LevelObjectStateName().empty()
                                               ? productObject->CurrentStateName()
                                               : description.LevelObjectStateName();
                if (const auto* rewards = work->GetResourcesForWorker(state)) {
                    for (const Tessel::ResourceValue* value : *rewards) {
                        if (value != nullptr && value->Resource() != nullptr) kinds.push_back(value->Resource());
                    }
                }
            }
        }
    }
    return kinds;
}

// A producer that does not produce in its object's current state (broken, unbuilt) and would make one of
// `needed`: work on it is an investment.
bool IsIdleProducerOf(const Tessel::LevelObject& levelObject, const std::set<const Tessel::Resource*>& needed) {
    const std::string& state = levelObject.CurrentStateName();
    const Engine::GameObject& object = levelObject.GetGameObject();
    // One producer component without an inner state for the object's current state is enough to
    // make the object idle. An object with no producer component leaves this false, so ordinary
    // work never passes as an investment.
    bool idle = false;
    for (const auto* producer : object.GetComponents<Tessel::ResourceValueProducerComponent>()) {
        idle = idle || producer->GetInnerStateForLevelObjectState(state) == nullptr;
    }
    for (const auto* producer : object.GetComponents<Tessel::ObjectProducerComponent>()) {
        idle = idle || producer->GetInnerStateForLevelObjectState(state) == nullptr;
    }
    if (!idle) return false;
    const std::vector<const Tessel::Resource*> kinds = ProducedKinds(levelObject);
    return std::any_of(kinds.begin(), kinds.end(), [&](const Tessel::Resource* kind) { return needed.count(kind); });
}

bool IsWorkerKind(const Tessel::Resource* resource) {
    // A null resource gives false, since dynamic_cast of a null pointer is null. CostSum therefore
    // adds the count of a cost that has no resource.
    return dynamic_cast<const Tessel::WorkerResource*>(resource) != nullptr;
}

// Whether the task spends a kind that goals lack (`wanted`) or leaves less of a kind than the goal work offered
// now costs in all (`reserve`).
// With `goalBlocked` (some goal task cannot be ordered now), spending any kind goal work costs counts too: what
// unblocks the goal may itself need it.
bool SpendsReserve(Tessel::Level& level, const Tessel::LevelObject& levelObject, const Tessel::Task& task,
                   const std::set<const Tessel::Resource*>& wanted,
                   const std::map<const Tessel::Resource*, double>& reserve, bool goalBlocked) {
    // The kinds are tested one by one and the first hit decides. With 10 in stock, a cost of 4 and
    // a reserve of 7, the 6 left fall short and the task counts as spending. With a reserve of 6
    // it does not, because the comparison is strict. Worker costs are skipped, as the worker
    // budget in PlanOnce deals with them.
    for (const Tessel::TaskCost& cost : task.GetCurrentCosts(&levelObject)) {
        Tessel::Resource* resource = cost.Resource();
        if (resource == nullptr || IsWorkerKind(resource) || cost.ResourceCount() <= 0) continue;
        if (wanted.count(resource) > 0 || (goalBlocked && reserve.count(resource) > 0)) return true;
        const auto kept = reserve.find(resource);
        if (kept != reserve.end() &&
            static_cast<double>(level.GetResourceCount(resource)) - cost.ResourceCount() < kept->second) {
            return true;
        }
    }
    return false;
}

// The non-worker costs of ordering the task now, added up.
double CostSum(const Tessel::LevelObject& levelObject, const Tessel::Task& task) {
    double sum = 0.0;
    for (const Tessel::TaskCost& cost : task.GetCurrentCosts(&levelObject)) {
        if (!IsWorkerKind(cost.Resource())) sum += cost.ResourceCount();
    }
    return sum;
}

}  // namespace

std::uint64_t Autoplayer::NextRandom() {
    // splitmix64: small, seedable with any value, and the same on every platform.
    _random += 0x9E3779B97F4A7C15ULL;
    // The mixing below works on a copy. The stored state moves only by the fixed step, so the
    // number of draws so far and the seed fully determine the next key.
    std::uint64_t z = _random;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}

std::vector<AutoplayOrder> Autoplayer::PlanOnce() {
    std::vector<AutoplayOrder> given;
    VeloraLevel* level = _session.Level();
    LevelOrders* orders = LevelOrders::Instance();
    Tessel::TaskManager* manager = Tessel::TaskManager::InstalledInstance();
    if (level == nullptr || orders == nullptr || manager == nullptr || !level->Started() || level->Complete()) {
        return given;
    }

    // The budget is the free workers minus the worker entries already queued. With 3 free workers
    // and one queued task that asks for 2, a single entry can still be ordered.
    std::int32_t freeWorkers = 0;
    for (const Tessel::WorkerComponent* worker : manager->TaskWorkers()) {
        if (worker->IsFree()) ++freeWorkers;
    }
    std::int32_t waitingEntries = 0;
    std::set<std::pair<const Tessel::LevelObject*, const Tessel::Task*>> queued;
    for (const auto& task : manager->TasksQueue()) {
        waitingEntries += static_cast<std::int32_t>(task->WorkerCosts().size());
        // Remembered as a pair, so a queued task is not ordered again on the same object while the
        // same task on another object stays open.
        queued.insert({task->Initiator(), task->Task()});
    }
    std::int32_t budget = freeWorkers - waitingEntries;
    // Leaving here draws no random keys and does not touch the stall timer. A change to this
    // condition therefore shifts the key sequence of later passes and can change the whole run for
    // a given seed.
    if (budget <= 0) return given;

    GoalNeeds needs;
    if (const VeloraLevelConfig* config = level->Config()) {
        for (const Tessel::LevelCondition* goal : config->WinConditions()) {
            // Goals already met are left out, so their objects and resources no longer attract
            // work.
            if (goal != nullptr && !goal->IsComplete()) needs.Add(goal->Trigger(), 0);
        }
    }

    std::vector<Candidate> candidates;
    // Starts with the resources the goals name and grows in the loop below by whatever a goal task
    // cannot pay for. It is complete only after the last object.
    std::set<const Tessel::Resource*> wanted = needs.resources;
    // Everything goal work costs, payable now or not: what producers are worth bringing to work for.
    std::set<const Tessel::Resource*> goalCosts;
    // The summed cost of all goal tasks looked at, including those refused. Two goal tasks costing
    // 5 and 3 of a kind make a reserve of 8, so other work that would leave 7 counts as wasteful.
    std::map<const Tessel::Resource*, double> reserve;
    bool goalUnreachable = false;
    bool goalBlocked = false;
    for (Tessel::LevelObject* levelObject : level->LevelObjects()) {
        const Tessel::LevelObjectState* state = levelObject->CurrentState();
        if (state == nullptr || state->Tasks().empty()) continue;
        const auto* work = levelObject->GetGameObject().GetComponent<Tessel::WorkComponent>();
        // An object already being worked on is skipped whole: it offers no candidate and its task
        // costs do not enter the reserve.
        if (work != nullptr && work->CurrentTask() != nullptr) continue;
        const bool goalObject = needs.SelectsObject(*levelObject);
        const std::vector<const Tessel::Resource*> rewards = RewardKinds(*levelObject);
        const bool rewardsGoal = std::any_of(rewards.begin(), rewards.end(),
                                             [&](const Tessel::Resource* kind) { return needs.resources.count(kind); });
        for (const Engine::Ref<Tessel::Task>& taskRef : state->Tasks()) {
            const Tessel::Task* task = taskRef.Get();
            if (task == nullptr || queued.count({levelObject, task}) > 0) continue;
            // A selected object or a goal reward lifts all tasks of the object's state, while
            // CountsTask lifts only the single task a trigger lists.
            const bool advancesGoal = goalObject || rewardsGoal || needs.CountsTask(*levelObject, *task);
            if (advancesGoal) {
                for (const Tessel::TaskCost& cost : task->GetCurrentCosts(levelObject)) {
                    const Tessel::Resource* kind = cost.Resource();
                    if (kind != nullptr && !IsWorkerKind(kind)) {
                        goalCosts.insert(kind);
                        // Recorded before the check, so that a goal task refused right now still
                        // protects the resources it will cost.
                        reserve[kind] += cost.ResourceCount();
                    }
                }
            }
            // The last argument asks for strict reachability. The same check with the same
            // argument is repeated just before ordering.
            const OrderResult check = orders->Check(*levelObject, *task, true);
            if (!check.Accepted()) {
                // A refused goal task yields no candidate but steers the other tiers: any refusal
                // makes SpendsReserve stricter, a missing path raises road blockers, and a
                // shortage adds the missing kinds to `wanted`.
                if (advancesGoal) goalBlocked = true;
                if (advancesGoal && check.refusal == OrderRefusal::NoPath) goalUnreachable = true;
                if (advancesGoal && check.refusal == OrderRefusal::NotAffordable) {
                    for (const Tessel::Resource* missing : check.missingResources) {
                        if (!IsWorkerKind(missing)) wanted.insert(missing);
                    }
                }
                continue;
            }
            // Starts in the middle tier and stays there when none of the rules in the second loop
            // applies.
            Candidate candidate{levelObject, task, kTierOther, 0.0, 0};
            if (advancesGoal) candidate.tier = kTierGoal;
            candidates.push_back(candidate);
        }
    }
    // Wider than `wanted`, since it also holds goal costs that can be paid at present. Only idle
    // producers are judged by it; the supply tier looks at real needs in `wanted`.
    std::set<const Tessel::Resource*> neededByGoals = wanted;
    neededByGoals.insert(goalCosts.begin(), goalCosts.end());
    for (Candidate& candidate : candidates) {
        if (candidate.tier == kTierGoal) continue;
        const std::vector<const Tessel::Resource*> rewards = RewardKinds(*candidate.levelObject);
        // The first matching rule wins, so clearing a road or gathering a needed kind keeps its
        // higher tier even when it also spends reserved resources.
        if ((goalUnreachable && IsRoadBlocker(*candidate.levelObject)) ||
            IsIdleProducerOf(*candidate.levelObject, neededByGoals)) {
            candidate.tier = kTierUnblock;
        } else if (std::any_of(rewards.begin(), rewards.end(),
                               [&](const Tessel::Resource* kind) { return wanted.count(kind) > 0; })) {
            candidate.tier = kTierSupply;
        } else if (SpendsReserve(*level, *candidate.levelObject, *candidate.task, wanted, reserve, goalBlocked)) {
            candidate.tier = kTierWasteful;
            candidate.cost = CostSum(*candidate.levelObject, *candidate.task);
        }
    }
    // Drawn in candidate order, so the keys depend only on the seed and the level's state.
    for (Candidate& candidate : candidates) candidate.tieBreak = NextRandom();
    // Wasteful work goes cheapest first: the least is taken from the goals.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        // The cost is set only for wasteful candidates and stays 0 in the other tiers, where the
        // random key decides directly. The keys were drawn before the sort, because a draw inside
        // the comparison would make the order inconsistent.
        if (a.tier != b.tier) return a.tier > b.tier;
        if (a.cost != b.cost) return a.cost < b.cost;
        return a.tieBreak < b.tieBreak;
    });

    // Level time is compared with the last progress. That time starts at 0, so with a stall time
    // of 10 seconds no wasteful order is given in the first 10 seconds of a level.
    const double now = _session.LevelTime();
    // Work that eats into what the goals need waits until the goals have seen no progress for a while.
    const bool stalled = now - _lastGoalOrderTime >= kStallSeconds;
    for (const Candidate& candidate : candidates) {
        if (budget <= 0) break;
        // Wasteful candidates are sorted last, so leaving the loop skips nothing better. The test
        // on `given` allows one such order per pass, and only when nothing else was ordered.
        if (candidate.tier == kTierWasteful && (!given.empty() || !stalled)) break;
        // An earlier order of this pass may have used what this one needs.
        const std::string name = _session.ScriptName(*candidate.levelObject);
        const OrderResult result = orders->Check(*candidate.levelObject, *candidate.task, true);
        if (!result.Accepted()) continue;
        // The order itself can still be refused after a passing check. Such a candidate uses no
        // budget and leaves no entry in `given`.
        if (!orders->Order(*candidate.levelObject, *candidate.task).Accepted()) continue;
        given.push_back({now, PlaySession::FrameCount(), name, candidate.task->Name()});
        // Work of the middle tier does not reset the timer. After a goal order at 20 s and other
        // work at 25 s, the level counts as stalled from 30 s on. A wasteful order does reset it,
        // so the next one waits out the full stall time again.
        if (candidate.tier >= kTierSupply || candidate.tier == kTierWasteful) _lastGoalOrderTime = now;
        const std::size_t entries =
            std::count_if(candidate.task->GetCurrentCosts(candidate.levelObject).begin(),
                          candidate.task->GetCurrentCosts(candidate.levelObject).end(),
                          [](const Tessel::TaskCost& cost) { return IsWorkerKind(cost.Resource()); });
        // A task without worker costs still uses one unit, so the budget always shrinks and bounds
        // the orders of a pass. It may fall below zero: with 1 left, a task of 2 entries is still
        // ordered, and then the loop stops.
        budget -= std::max<std::int32_t>(1, static_cast<std::int32_t>(entries));
    }
    return given;
}

AutoplayResult Autoplayer::Run(double maxGameSeconds) {
    AutoplayResult result;
    result.seed = _seed;
    result.maxGameSeconds = maxGameSeconds;
    // Fixed before the wait for the level start, so the time spent waiting counts against the same
    // limit.
    const double limit = PlaySession::GameSeconds() + maxGameSeconds;
    if (_session.RunUntilStarted(maxGameSeconds)) {
        std::int64_t frame = 0;
        // Completion is tested before the limit, so a level finished by the last allowed step is
        // won and not timed out. If the level disappears, the loop ends without setting the
        // timeout.
        while (!_session.LevelComplete() && _session.Level() != nullptr) {
            if (PlaySession::GameSeconds() >= limit) {
                result.timedOut = true;
                break;
            }
            // Frames are counted from the level's start, so the first pass runs before the first
            // step and the next ones after 6, 12 and so on.
            if (frame % kPlanEveryFrames == 0) {
                for (AutoplayOrder& order : PlanOnce()) _orders.push_back(std::move(order));
            }
            _session.Step();
            ++frame;
        }
    } else {
        result.timedOut = true;
    }
    result.won = _session.LevelComplete();
    result.orders = _orders;
    result.endState = EndState::Capture(_session);
    return result;
}

std::string AutoplayResult::Script() const {
    std::string script;
    char line[256];
    std::snprintf(line, sizeof line, "# Autoplay of \"%s\" with seed %llu: %s at %.2f s of level time (%lld frames)\n",
                  endState.levelScene.c_str(), static_cast<unsigned long long>(seed), won ? "complete" : "NOT complete",
                  endState.levelTime, static_cast<long long>(endState.frames));
    script += line;
    // The stars are filled in only for a complete level, so the line is left out otherwise.
    if (won) {
        std::snprintf(line, sizeof line, "# Stars: easy %d, normal %d, hard %d\n", endState.stars[0], endState.stars[1],
                      endState.stars[2]);
        script += line;
    }
    script += "# End-state hash: " + endState.HashText() + "\n";
    // Written ahead of the orders so that the replay starts from the same seed as this run.
    script += "seed " + std::to_string(seed) + "\n";
    for (const AutoplayOrder& order : orders) {
        const std::string text = FormatTimedOrder(order.levelTime, order.objectName, order.taskName);
        script += text + "\n";
    }
    // The limit is printed in whole seconds and is at least 1: 1800 gives "within 1800" and 0.25
    // gives "within 1".
    std::snprintf(line, sizeof line, "wait-until complete within %.0f\n", std::max(1.0, maxGameSeconds));
    script += line;
    return script;
}

}  // namespace Velora
