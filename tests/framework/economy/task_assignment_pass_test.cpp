// The assignment pass on seeded random layouts: every task takes the worker and workpoint that the unbounded
// workpoint searches choose (strictly cheapest, the earlier worker and workpoint on ties).
#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/economy/economy_test_fixture.h"
#include "framework/economy/task_in_queue.h"
#include "framework/navigation/nav_graph_agent.h"

namespace EconomyTest {
namespace {

class TaskAssignmentPassTest : public EconomyFixture {
protected:
    Tessel::WorkerResource& builder = MakeWorkerKind("Builder");
    Tessel::WorkerResource& chief = MakeWorkerKind("Chief");
    Tessel::WorkerResource& mason = MakeWorkerKind("Mason");

    TaskAssignmentPassTest() { chief.SetAlsoCanActAs({Engine::Ref<Tessel::WorkerResource>(&builder)}); }
};

struct Choice {
    const Tessel::WorkerComponent* worker = nullptr;
    const Tessel::NavGraphPositionSet* workpoint = nullptr;
};

TEST_F(TaskAssignmentPassTest, EachTaskTakesTheWorkerAndWorkpointOfTheUnboundedSearches) {
    constexpr int kTargets = 4;
    Tessel::Task& clear = MakeTask("Clear", {{&builder, 1}});
    // How often a later worker tied with the best one so far or beat it, so that the layouts are known to
    // reach the cases where the pass's bound decides.
    int ties = 0;
    int replacements = 0;
    // Seeds of the layouts: units and workpoints mostly on a 2.5 lattice along the road, so that equal costs
    // between workers and between workpoints are common.
    for (const unsigned seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u, 55u, 89u, 144u, 233u}) {
        std::mt19937 rng(seed);
        const auto place = [&rng](float lo, float hi) {
            if (std::uniform_int_distribution<int>(0, 3)(rng) != 0) {
                return lo + 2.5f * static_cast<float>(
                                       std::uniform_int_distribution<int>(0, static_cast<int>((hi - lo) / 2.5f))(rng));
            }
            return std::uniform_real_distribution<float>(lo, hi)(rng);
        };
        std::vector<std::string> units;
        LoadEconomy([&](Engine::Scene& scene) {
            Tessel::WorkerResource* const kinds[] = {&builder, &builder, &chief, &mason};
            const int unitCount = std::uniform_int_distribution<int>(3, 8)(rng);
            for (int i = 0; i < unitCount; ++i) {
                units.push_back("Unit" + std::to_string(i));
                MakeUnit(scene, {.name = units.back(),
                                 .x = place(0.0f, 40.0f),
                                 .kind = kinds[std::uniform_int_distribution<int>(0, 3)(rng)]});
            }
            for (int t = 0; t < kTargets; ++t) {
                std::vector<float> offsets;
                for (int w = std::uniform_int_distribution<int>(1, 4)(rng); w > 0; --w) {
                    offsets.push_back(place(-4.0f, 4.0f));
                }
                MakeTarget(
                    scene,
                    {.name = "Target" + std::to_string(t), .x = place(5.0f, 35.0f), .workpointOffsets = offsets});
            }
        });
        for (int t = 0; t < kTargets; ++t) Manager().AddTask(&Object("Target" + std::to_string(t)), &clear);
        ASSERT_EQ(Manager().TasksQueue().size(), static_cast<std::size_t>(kTargets));

        // The choice made with unbounded searches: tasks in queue order, each on its own target (so one
        // task's workpoints are not occupied by another's), workers in pool order, taken once.
        std::map<const Tessel::TaskInQueue*, Choice> expected;
        std::vector<const Tessel::WorkerComponent*> taken;
        for (const auto& task : Manager().TasksQueue()) {
            const Tessel::WorkComponent& work = Work(task->Target()->GetGameObject().Name());
            Choice best;
            float bestCost = 0.0f;
            for (Tessel::WorkerComponent* worker : Manager().TaskWorkers()) {
                if (!worker->IsFree() || worker->WorkerResource() == &mason) continue;
                if (std::find(taken.begin(), taken.end(), worker) != taken.end()) continue;
                const auto workpoint = work.GetNearestFreeWaypointWithDistance(*worker->Agent(), false);
                if (workpoint.first == nullptr) continue;
                if (best.worker != nullptr) {
                    ties += workpoint.second == bestCost ? 1 : 0;
                    replacements += workpoint.second < bestCost ? 1 : 0;
                }
                if (best.worker == nullptr || workpoint.second < bestCost) {
                    best = {worker, workpoint.first};
                    bestCost = workpoint.second;
                }
            }
            if (best.worker != nullptr) taken.push_back(best.worker);
            expected[task.get()] = best;
        }

        Manager().CheckTasksToStartPass();

        for (const auto& task : Manager().TasksQueue()) {
            const std::string where = "seed " + std::to_string(seed) + " " + task->Target()->GetGameObject().Name();
            const Choice& choice = expected[task.get()];
            if (choice.worker == nullptr) {
                EXPECT_TRUE(task->Workers().empty()) << where;
                continue;
            }
            ASSERT_EQ(task->Workers().size(), 1u) << where;
            EXPECT_EQ(task->Workers().front().Get(), choice.worker) << where;
            EXPECT_EQ(choice.worker->TaskWaypoint(), choice.workpoint) << where;
        }
    }
    EXPECT_GT(ties, 3);
    EXPECT_GT(replacements, 3);
}

}  // namespace
}  // namespace EconomyTest
