// Cost of one assignment pass of the task manager, and of a busy level frame with walking units.
//
// Assignment: a road grid of 20 × 11 vertices (409 edges), 60 targets with 12 workpoints each, one queued task
// per target needing one worker of one of 3 kinds, and 25 free workers of those kinds spread over the grid. One
// iteration is one pass (TaskManager::CheckTasksToStartPass); the queue, the workers and the workpoints are put
// back between iterations with the timer paused.
//
// Busy frame: the same grid with 30 units walking to tagged places at opposite corners (runners in TaggedWaypoint
// states, slow enough to walk for the whole run) and 10 resource producers adding wood every 0.5 s; one
// iteration is one frame (HeadlessDriver::RunFrames(1)).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/bench_summary.h"
#include "engine/headless/headless_driver.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/platform/platform_info.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "framework/economy/resource_value_producer_component.h"
#include "framework/economy/runner_component.h"
#include "framework/economy/task.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_manager.h"
#include "framework/economy/work_component.h"
#include "framework/economy/worker_component.h"
#include "framework/economy/worker_resource.h"
#include "framework/level/level.h"
#include "framework/levelobject/level_object.h"
#include "framework/navigation/nav_graph.h"
#include "framework/navigation/nav_graph_agent.h"
#include "framework/navigation/nav_graph_point.h"
#include "game/level/velora_level_config.h"

namespace VeloraBench {

// Adds nothing of its own to Tessel::Level. EconomyScene::Load attaches it to the "Level" object
// and hands it the fixture's level config.
class EconomyBenchLevel : public Tessel::Level {
    VELORA_CLASS(EconomyBenchLevel, Tessel::Level)
};

}  // namespace VeloraBench

VELORA_REGISTER_CLASS(VeloraBench::EconomyBenchLevel)

namespace VeloraBench {
namespace {

constexpr int kColumns = 20;
constexpr int kRows = 11;
// Serves both as the vertex spacing and as the length stored in each edge, so the stored lengths
// agree with the geometry. The grid spans 19 × 5 = 95 units by 10 × 5 = 50.
constexpr float kCell = 5.0f;
constexpr int kTargets = 60;
constexpr int kWorkpoints = 12;
constexpr int kWorkers = 25;
constexpr int kKinds = 3;
constexpr int kRunners = 30;
constexpr int kProducers = 10;

// Works in three passes whose order matters: edges hold indices into the vertex list, and the
// neighbour pass needs the complete edge list.
void BuildGrid(Engine::Scene& scene) {
    auto& graph = Engine::GameObject::Create("Roads", scene).AddComponent<Tessel::NavGraph>();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            graph._vertices.push_back({static_cast<float>(column) * kCell, static_cast<float>(row) * kCell});
        }
    }
    // Has to match the row-by-row order in which the vertices were pushed: column 3 of row 2 is 2
    // × 20 + 3 = 43.
    auto vertex = [](int column, int row) { return row * kColumns + column; };
    auto addEdge = [&graph](int a, int b) {
        Tessel::NavGraph::Edge edge;
        edge._vertex1 = a;
        edge._vertex2 = b;
        edge._length = kCell;
        graph._edges.push_back(edge);
    };
    // Horizontal edges, 19 in each of 11 rows, make 209; the vertical ones below, 20 in each of 10
    // gaps between rows, make 200, which gives the 409 in total.
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column + 1 < kColumns; ++column) addEdge(vertex(column, row), vertex(column + 1, row));
    }
    for (int row = 0; row + 1 < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) addEdge(vertex(column, row), vertex(column, row + 1));
    }
    // Compares every edge with every other, about 167,000 pairs, which is affordable because it
    // runs while the scene is built, outside the timed loops. An edge is skipped against itself,
    // since it would share both its vertices. Each neighbouring pair is recorded from both sides;
    // an edge in the middle of the grid gets six neighbours, three at each end.
    for (std::size_t i = 0; i < graph._edges.size(); ++i) {
        for (std::size_t j = 0; j < graph._edges.size(); ++j) {
            if (i != j && graph._edges[i].GetCommonVertex(graph._edges[j]) >= 0) {
                graph._edges[i]._relatedEdges.push_back(static_cast<std::int32_t>(j));
            }
        }
    }
}

// A point on the horizontal road of `row`, `along` units from its west end.
Engine::Vec3 OnRoad(int row, float along) { return {along, static_cast<float>(row) * kCell, 0.0f}; }

// Owns the runtime and the data objects that scene components refer to by raw pointer: worker
// kinds, tasks, wood and the level config. A benchmark creates one, fills the scene through Load,
// and must keep it alive as long as it runs frames.
struct EconomyScene {
    EconomyScene() {
        Engine::PlatformInfo::SetRunning(true);
        for (int k = 0; k < kKinds; ++k) {
            kinds.push_back(std::make_unique<Tessel::WorkerResource>());
            kinds.back()->SetName("Kind" + std::to_string(k));
            tasks.push_back(std::make_unique<Tessel::Task>());
            tasks.back()->SetName("Task" + std::to_string(k));
            // The cost points to the same WorkerResource object that MakeWorker gives its workers.
            // Growth of the vector moves only the unique_ptr, so the raw pointer stays valid. Each
            // task has exactly one cost entry, which the reset in AssignmentPass relies on.
            tasks.back()->SetTaskCostsNew({Tessel::TaskCost(kinds.back().get(), 1)});
        }
    }

    // Builds the shared part (level, task manager, roads) first and then calls `build` for the
    // objects of the particular benchmark. The registered function holds its own copy of `build`,
    // but whatever that captures by reference must still exist while the scene loads.
    void Load(const std::function<void(Engine::Scene&)>& build) {
        Engine::SceneManager::RegisterScene("Economy Bench", [this, build](Engine::Scene& scene) {
            Engine::GameObject::Create("Level", scene).AddComponent<EconomyBenchLevel>().SetLevelConfig(&config);
            Engine::GameObject::Create("Tasks", scene).AddComponent<Tessel::TaskManager>();
            BuildGrid(scene);
            build(scene);
        });
        Engine::SceneManager::LoadScene("Economy Bench");
        // Callers use the task manager and the workpoints as soon as Load returns, so the first
        // frames of the scene are run here, untimed.
        driver.RunFrames(3);
    }

    // The object begins in "Idle", the state named in the state lists of the components attached
    // to it. The names are matched as text, so renaming a state here means changing those lists
    // too.
    static Tessel::LevelObject& MakeLevelObject(Engine::Scene& scene, const std::string& name, Engine::Vec3 at) {
        Engine::GameObject& object = Engine::GameObject::Create(name, scene);
        object.GetTransform().SetPosition(at);
        auto& levelObject = object.AddComponent<Tessel::LevelObject>();
        levelObject.SetStates({Tessel::LevelObjectState("Idle"), Tessel::LevelObjectState("Away")});
        levelObject.SetInitialStateName("Idle");
        return levelObject;
    }

    // Kinds are dealt out in turn by index, so 25 workers give nine of kind 0 and eight each of
    // kinds 1 and 2.
    Tessel::WorkerComponent& MakeWorker(Engine::Scene& scene, int index, Engine::Vec3 at) {
        Tessel::LevelObject& levelObject = MakeLevelObject(scene, "Worker" + std::to_string(index), at);
        levelObject.GetGameObject().AddComponent<Tessel::NavGraphAgent>()._speed = 5.0f;
        auto& worker = levelObject.GetGameObject().AddComponent<Tessel::WorkerComponent>();
        Tessel::WorkerComponentState state;
        state.SetStatesList(Tessel::LevelObjectStatesList({"Idle", "Away"}));
        state.SetResource(kinds[static_cast<std::size_t>(index % kKinds)].get());
        worker.SetComponentStates({state});
        return worker;
    }

    // Members are destroyed in reverse order: the driver goes first, then the runtime, and only
    // then the config, resources and tasks that components point to. Keep the runtime and driver
    // last.
    std::vector<std::unique_ptr<Tessel::WorkerResource>> kinds;
    std::vector<std::unique_ptr<Tessel::Task>> tasks;
    std::unique_ptr<Tessel::Resource> wood = std::make_unique<Tessel::Resource>();
    Velora::VeloraLevelConfig config;
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver{runtime, 1.0f / 60.0f};
};

// Builds the targets and workers, queues the tasks once, then repeats the pass from the same
// starting state. The references gathered during the build are what the reset needs later.
void AssignmentPass(benchmark::State& state) {
    EconomyScene scene;
    std::vector<Engine::Ref<Tessel::WorkComponent>> works;
    std::vector<Engine::Ref<Tessel::WorkerComponent>> workers;
    std::vector<Engine::Ref<Tessel::LevelObject>> targets;
    scene.Load([&](Engine::Scene& built) {
        for (int t = 0; t < kTargets; ++t) {
            const int row = t % kRows;
            // The 2.5 puts a target halfway along an edge, and stepping by 7 modulo 16 scatters
            // the columns: target 5 gets row 5 and 2.5 + 3 × 5 = 17.5. No two of the 60 targets
            // share a place.
            const float along = 2.5f + static_cast<float>((t * 7) % (kColumns - 4)) * kCell;
            Tessel::LevelObject& target =
                EconomyScene::MakeLevelObject(built, "Target" + std::to_string(t), OnRoad(row, along));
            auto& work = target.GetGameObject().AddComponent<Tessel::WorkComponent>();
            Tessel::WorkComponentState record;
            record.SetStatesList(Tessel::LevelObjectStatesList({"Idle"}));
            record.SetWorkTime(1000.0f);
            work.SetComponentStates({record});
            for (int w = 0; w < kWorkpoints; ++w) {
                Engine::GameObject& point = Engine::GameObject::Create("Workpoint", built);
                point.SetParent(&target.GetGameObject(), false);
                // Offsets run from -2.1 to 1.75 around the target, so all twelve points lie on the
                // target's own 5-unit edge. The 0.35 spacing exceeds twice the 0.15 radius, which
                // keeps neighbouring points from overlapping.
                point.GetTransform().SetLocalPosition({static_cast<float>(w - kWorkpoints / 2) * 0.35f, 0.0f, 0.0f});
                point.AddComponent<Tessel::NavGraphPoint>()._radius = 0.15f;
                point.AddComponent<Tessel::OccupableWorkpoint>();
            }
            targets.emplace_back(&target);
            works.emplace_back(&work);
        }
        for (int w = 0; w < kWorkers; ++w) {
            const int row = (w * 3) % kRows;
            // Worker 4, for example, stands in row 12 % 11 = 1 at 4 × 5 + 1 = 21, one unit east of
            // a vertex.
            const float along = static_cast<float>((w * 11) % kColumns) * kCell + 1.0f;
            workers.emplace_back(&scene.MakeWorker(built, w, OnRoad(row, along)));
        }
    });
    Tessel::TaskManager& manager = *Tessel::TaskManager::Instance();
    // Each of the three tasks is queued for 20 targets, so every kind has more tasks waiting than
    // workers.
    for (int t = 0; t < kTargets; ++t) {
        manager.AddTask(targets[static_cast<std::size_t>(t)].Get(),
                        scene.tasks[static_cast<std::size_t>(t % kKinds)].get());
    }
    // Undoes an assignment on all three sides: the queued tasks, the workers and the workpoints.
    // Leaving one out would let a pass start from what the previous one had assigned. The tasks
    // themselves stay in the queue and are not added again.
    auto reset = [&] {
        for (const auto& task : manager.TasksQueue()) {
            task->Workers().clear();
            task->WorkerCosts().assign(1, task->Task()->TaskCostsNew().front());
        }
        for (const auto& worker : workers) worker->ClearTask();
        for (const auto& work : works) {
            for (Tessel::NavGraphPoint* point : work->Workpoints()) {
                // The component is used without a null check, so every workpoint under a target
                // must be created with an OccupableWorkpoint, as the build above does.
                point->GetGameObject().GetComponent<Tessel::OccupableWorkpoint>()->Disoccuped();
            }
        }
    };
    std::int64_t assigned = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reset();
        state.ResumeTiming();
        manager.CheckTasksToStartPass();
        // Counted afresh for each pass, so the counter reports the last pass and not a sum over
        // iterations.
        assigned = 0;
        for (const auto& task : manager.TasksQueue()) assigned += static_cast<std::int64_t>(task->Workers().size());
    }
    state.counters["tasks"] = kTargets;
    state.counters["assigned"] = static_cast<double>(assigned);
}

void BusyFrame(benchmark::State& state) {
    EconomyScene scene;
    scene.Load([&](Engine::Scene& built) {
        // The name doubles as the tag, and the runners below look for exactly "East" and "West".
        // The two places are at (0, 0) and (95, 50).
        for (const auto& [name, at] :
             {std::pair{"West", OnRoad(0, 0.0f)}, std::pair{"East", OnRoad(kRows - 1, (kColumns - 1) * kCell)}}) {
            Engine::GameObject& place = Engine::GameObject::Create(name, built);
            place.SetTag(name);
            place.GetTransform().SetPosition(at);
            place.AddComponent<Tessel::NavGraphPoint>()._radius = 0.5f;
        }
        for (int p = 0; p < kProducers; ++p) {
            Tessel::LevelObject& farm =
                EconomyScene::MakeLevelObject(built, "Farm" + std::to_string(p), OnRoad(p % kRows, 40.0f));
            auto& producer = farm.GetGameObject().AddComponent<Tessel::ResourceValueProducerComponent>();
            Tessel::ResourceValueProducerComponentState record;
            record.SetStatesList(Tessel::LevelObjectStatesList({"Idle"}));
            record.SetStateType(Tessel::BaseProducerComponentStateType::ContinuousProducingWithoutWaitGathering);
            // At the driver's step of 1/60 s this interval is 30 frames.
            record.SetTime(0.5f);
            record.SetResourceValues({Tessel::ResourceValue(scene.wood.get(), 1.0f)});
            producer.SetComponentStates({record});
        }
        for (int r = 0; r < kRunners; ++r) {
            // Runner 29, for example, starts in row 7 at 31 units and, being odd, heads for
            // "West".
            Tessel::LevelObject& unit =
                EconomyScene::MakeLevelObject(built, "Runner" + std::to_string(r), OnRoad(r % kRows, 2.0f + r));
            unit.GetGameObject().AddComponent<Tessel::NavGraphAgent>()._speed = 0.5f;
            auto& runner = unit.GetGameObject().AddComponent<Tessel::RunnerComponent>();
            // The same speed as the agent's above; change the two together.
            runner.SetSpeedParameters({Tessel::RunnerComponentStateSpeedParameter(0.5f, {})});
            Tessel::RunnerComponentState there;
            there.SetStatesList(Tessel::LevelObjectStatesList({"Idle"}));
            there.SetStateType(Tessel::RunnerStateType::TaggedWaypoint);
            there.SetTargetWaypointTag(r % 2 == 0 ? "East" : "West");
            runner.SetComponentStates({there});
        }
    });
    // Together with the three frames in Load, eight frames pass before timing starts.
    scene.driver.RunFrames(5);
    for (auto _ : state) scene.driver.RunFrames(1);
    state.counters["runners"] = kRunners;
    state.counters["producers"] = kProducers;
}

BENCHMARK(AssignmentPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BusyFrame)->Unit(benchmark::kMicrosecond);

// The second argument must equal the registered benchmark name, which has no suffix here because
// neither benchmark takes an argument. Budgets are in milliseconds although the results are shown
// in microseconds: 1.0 is 1000 µs and 0.2 is 200 µs.
const bool kAssignmentBudget = BenchSummary::AddTime("assignment pass, 60 tasks, 25 workers", "AssignmentPass", 1.0);
const bool kBusyFrameBudget = BenchSummary::AddTime("busy frame, 30 runners, 10 producers", "BusyFrame", 0.2);

}  // namespace
}  // namespace VeloraBench
