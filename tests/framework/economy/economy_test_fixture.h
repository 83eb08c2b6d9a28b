// Test doubles for the economy: a level scene built in code with a straight road, worker units and targets,
// and a journal of the economy's events.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/headless/headless_driver.h"
#include "engine/object/game_object.h"
#include "engine/platform/platform_info.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "framework/core/listener_owner.h"
#include "framework/economy/resource.h"
#include "framework/economy/runner_component.h"
#include "framework/economy/task.h"
#include "framework/economy/task_manager.h"
#include "framework/economy/work_component.h"
#include "framework/economy/worker_component.h"
#include "framework/economy/worker_resource.h"
#include "framework/level/level_test_fixture.h"
#include "framework/levelobject/level_object.h"
#include "framework/navigation/nav_graph.h"

namespace EconomyTest {

// A unit built in code: level states Idle and Rest, a worker record for each (same kind and type) and one runner
// record for both (or one each, with `restRunnerType`).
struct UnitSpec {
    std::string name{};
    float x = 0.0f;
    Tessel::WorkerResource* kind = nullptr;
    Tessel::WorkerComponentStateType workerType = Tessel::WorkerComponentStateType::Active;
    bool withRunner = true;
    Tessel::RunnerStateType runnerType = Tessel::RunnerStateType::Idle;
    // The runner record of the state Rest, when it differs from the one of Idle.
    std::optional<Tessel::RunnerStateType> restRunnerType{};
    std::string restWaypointTag{};
    bool restClearsBackpack = false;
    std::vector<std::string> tags{};
};

// A target: a level object with states "Work" and "Done" (starting in `initialState`), one work record for
// "Work", and workpoints below it at the x offsets.
struct TargetSpec {
    std::string name{};
    float x = 0.0f;
    std::vector<float> workpointOffsets{0.0f};
    Tessel::WorkStateType rule = Tessel::WorkStateType::WorkStartsWithAllWorkers;
    float workTime = 1.0f;
    std::vector<Tessel::WorkComponentState::ResourcesForWorker> rewards{};
    bool occupable = true;
    bool withWork = true;
    std::string initialState = "Work";
    std::vector<Engine::Ref<Tessel::Task>> tasks{};
    std::vector<std::string> tags{};
};

// Records the economy's events as text, in order: "Queued:<task>", "Worker:<unit>:<type>", "Runner:<unit>:<type>",
// "Work:<object>:<type>" (progress events only when asked for), "Stock:<kind>=<count>", "Backpack:<unit>:<n>".
class EconomyJournal : public Tessel::ListenerOwner {
public:
    explicit EconomyJournal(bool withProgress = false);
    ~EconomyJournal();
    EconomyJournal(const EconomyJournal&) = delete;
    EconomyJournal& operator=(const EconomyJournal&) = delete;

    // The lines that start with `prefix`, in order.
    [[nodiscard]] std::vector<std::string> With(const std::string& prefix) const;
    void Clear() { lines.clear(); }

    std::vector<std::string> lines;
    bool withProgress;
};

class EconomyFixture : public ::testing::Test {
protected:
    EconomyFixture();

    // Loads the level scene with a road from (0, 0) to (40, 0) in four edges of 10, plus what `build` adds.
    LevelTest::TestLevel& LoadEconomy(const std::function<void(Engine::Scene&)>& build);

    Tessel::WorkerResource& MakeWorkerKind(const std::string& name);
    Tessel::Resource& MakeResourceKind(const std::string& name);
    Tessel::Task& MakeTask(const std::string& name, std::vector<Tessel::TaskCost> costs, Tessel::Task* next = nullptr);

    // Builders, to call inside `build`.
    static Tessel::LevelObject& MakeUnit(Engine::Scene& scene, const UnitSpec& spec);
    static Tessel::LevelObject& MakeTarget(Engine::Scene& scene, const TargetSpec& spec);
    // A point (base or waypoint) on the road at x with an engine tag.
    static Tessel::NavGraphPoint& MakePoint(Engine::Scene& scene, const std::string& name, float x, float radius,
                                            const std::string& tag = "Untagged", bool obstacle = false);

public:
    // Lookups after loading (also used by the scenario tests).
    static Tessel::LevelObject& Object(const std::string& name);
    static Tessel::WorkerComponent& Worker(const std::string& name);
    static Tessel::WorkComponent& Work(const std::string& name);
    static Tessel::RunnerComponent& Runner(const std::string& name);
    static Tessel::TaskManager& Manager() { return *Tessel::TaskManager::Instance(); }
    // The unit's task's target, or "-".
    static std::string TaskTargetOf(const std::string& unit);

protected:
    float Stock(Tessel::Resource& kind) { return Tessel::Level::Instance()->GetResourceCount(&kind); }

    // Declared first: assets outlive the runtime, as loaded assets do.
    std::vector<std::unique_ptr<Engine::Asset>> assets;
    LevelTest::TestLevelConfig config;
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver{runtime, 0.1f};
    int loads = 0;
};

}  // namespace EconomyTest
