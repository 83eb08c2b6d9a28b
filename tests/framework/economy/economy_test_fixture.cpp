// Test doubles for the economy: the level scene, units, targets and the event journal.
#include "framework/economy/economy_test_fixture.h"

#include <cmath>
#include <sstream>

#include "engine/object/find.h"
#include "engine/object/transform.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/event_manager.h"
#include "framework/economy/resource_value_event.h"
#include "framework/economy/runner_backpack_event.h"
#include "framework/economy/runner_component_event.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_in_queue_event.h"
#include "framework/economy/work_component_event.h"
#include "framework/economy/worker_component_event.h"
#include "framework/navigation/nav_graph_agent.h"
#include "framework/navigation/nav_graph_point.h"
#include "framework/navigation/support/straight_road.h"

namespace EconomyTest {

namespace {

// The enumerator's name goes into the journal as it is spelled in the code, so renaming one
// changes the lines that tests expect.
template <class E>
std::string NameOf(E value) {
    return std::string(VeloraEnumMembers(value).NameOf(value));
}

// Gives the name of the game object that carries the component, or "?" when the component or its
// level object is missing, so that such an event still leaves a line.
std::string UnitName(const Tessel::IBaseComponent* component) {
    const Tessel::LevelObject* levelObject = component != nullptr ? component->GetLevelObject() : nullptr;
    return levelObject != nullptr ? levelObject->GetGameObject().Name() : "?";
}

// Listener keys of the journal, one per event class.
const char kTaskKey = 0, kWorkerKey = 0, kRunnerKey = 0, kWorkKey = 0, kStockKey = 0, kBackpackKey = 0, kStateKey = 0;

// Stream output drops trailing zeros, so 15.0f becomes "15" and 0.5f becomes "0.5"; std::to_string
// would give "15.000000" and clutter every expected line.
std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

// ---- Journal ----

EconomyJournal::EconomyJournal(bool progress) : withProgress(progress) {
    // Each listener is registered under the pair of this journal and the address of a key. The
    // keys all hold 0, but their addresses differ, and the destructor must pass the same pairs.
    // The handlers capture `this`, which is why a journal can't be copied.
    auto* hub = Tessel::EventManager::Instance();
    hub->AddEventListener<Tessel::TaskInQueueEvent>(this, &kTaskKey, [this](const Tessel::TaskInQueueEvent& e) {
        const Tessel::Task* task = e.Target() != nullptr ? e.Target()->Task() : nullptr;
        // For example "Task:TaskQueued:clear". An event without a target or a task ends in "?".
        lines.push_back("Task:" + NameOf(e.EventSubtype()) + ":" + (task != nullptr ? task->Name() : "?"));
    });
    hub->AddEventListener<Tessel::WorkerComponentEvent>(
        this, &kWorkerKey, [this](const Tessel::WorkerComponentEvent& e) {
            lines.push_back("Worker:" + UnitName(e.Target().Get()) + ":" + NameOf(e.EventSubtype()));
        });
    hub->AddEventListener<Tessel::RunnerComponentEvent>(
        this, &kRunnerKey, [this](const Tessel::RunnerComponentEvent& e) {
            lines.push_back("Runner:" + UnitName(e.Target().Get()) + ":" + NameOf(e.EventSubtype()));
        });
    hub->AddEventListener<Tessel::WorkComponentEvent>(this, &kWorkKey, [this](const Tessel::WorkComponentEvent& e) {
        // Progress events are dropped unless asked for, so that exact comparisons of lines do not
        // depend on how many frames the work took.
        if (e.EventSubtype() == Tessel::WorkComponentEventType::WorkProgress && !withProgress) return;
        const Tessel::WorkComponent* work = e.Target().Get();
        // Only progress lines carry a value, as in "Work:Hut:WorkProgress=0.5"; the others end
        // with the event's name.
        lines.push_back("Work:" + UnitName(work) + ":" + NameOf(e.EventSubtype()) +
                        (e.EventSubtype() == Tessel::WorkComponentEventType::WorkProgress && work != nullptr
                             ? "=" + Number(work->WorkProgress())
                             : ""));
    });
    hub->AddEventListener<Tessel::ResourceValueEvent>(this, &kStockKey, [this](const Tessel::ResourceValueEvent& e) {
        // Other kinds of stock event are skipped, as are events without a target, since there
        // would be no count to read.
        if (e.EventSubtype() != Tessel::ResourceValueEventType::ResourceValueChanged || e.Target() == nullptr) return;
        const Tessel::Resource* kind = e.Target()->Resource();
        // Writes the total after the change, not the difference: paying 5 out of 20 gives
        // "Stock:Wood=15".
        lines.push_back("Stock:" + (kind != nullptr ? kind->Name() : "?") + "=" + Number(e.Target()->Count()));
    });
    hub->AddEventListener<Tessel::RunnerBackpackEvent>(
        this, &kBackpackKey, [this](const Tessel::RunnerBackpackEvent& e) {
            // One entry per resource, each closed by a semicolon: 10 wood gives
            // "Backpack:Bob:Wood10;". An empty backpack still leaves the line "Backpack:Bob:", so
            // a delivery of nothing can be told from no delivery.
            std::string text = "Backpack:" + UnitName(e.Target().Get()) + ":";
            for (const Tessel::ResourceValue& value : e.Resources()) {
                text += (value.Resource() != nullptr ? value.Resource()->Name() : "?") + Number(value.Count()) + ";";
            }
            lines.push_back(text);
        });
    hub->AddEventListener<Tessel::LevelObjectEvent>(this, &kStateKey, [this](const Tessel::LevelObjectEvent& e) {
        if (e.EventSubtype() != Tessel::LevelObjectEventType::StateChanged || !e.Target()) return;
        // The state is read when this listener runs and is not taken from the event. If an earlier
        // listener has already moved the object on, the line shows the newer state.
        lines.push_back("State:" + e.Target()->GetGameObject().Name() + "=" + e.Target()->CurrentStateName());
    });
}

EconomyJournal::~EconomyJournal() {
    // The hub can be gone before the journal, for instance after the runtime has shut down. Then
    // there is nothing to unregister from.
    auto* hub = Tessel::EventManager::InstalledInstance();
    if (hub == nullptr) return;
    // Every listener added in the constructor needs its counterpart here, with the same event
    // class and key; one left behind would call into a destroyed journal.
    hub->RemoveEventListener<Tessel::TaskInQueueEvent>(this, &kTaskKey);
    hub->RemoveEventListener<Tessel::WorkerComponentEvent>(this, &kWorkerKey);
    hub->RemoveEventListener<Tessel::RunnerComponentEvent>(this, &kRunnerKey);
    hub->RemoveEventListener<Tessel::WorkComponentEvent>(this, &kWorkKey);
    hub->RemoveEventListener<Tessel::ResourceValueEvent>(this, &kStockKey);
    hub->RemoveEventListener<Tessel::RunnerBackpackEvent>(this, &kBackpackKey);
    hub->RemoveEventListener<Tessel::LevelObjectEvent>(this, &kStateKey);
}

std::vector<std::string> EconomyJournal::With(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        // Matches at the start of the line only: "Task:" selects the queue's events but not
        // "Worker:Bob:TaskStarted". A kind's name is a prefix too, so "Stock:Wood" would also take
        // in a kind called "Woodwork".
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
}

// ---- Fixture ----

EconomyFixture::EconomyFixture() { Engine::PlatformInfo::SetRunning(true); }

// Registers a scene builder under a new name and loads it, so a test can call this several times.
// It returns the level once two frames, 0.2 s of game time, have passed.
LevelTest::TestLevel& EconomyFixture::LoadEconomy(const std::function<void(Engine::Scene&)>& build) {
    // The counter is raised before use, so the names run "Economy1", "Economy2" and so on, and no
    // load reuses the builder of an earlier one.
    const std::string name = "Economy" + std::to_string(++loads);
    // `build` is captured by value because the registered builder can run again when the scene is
    // reloaded, after the caller's function object is gone. What `build` itself captures by
    // reference must live that long too.
    Engine::SceneManager::RegisterScene(name, [this, build](Engine::Scene& scene) {
        auto& level = Engine::GameObject::Create("Level", scene).AddComponent<LevelTest::TestLevel>();
        // All levels of a test share the fixture's one config, so it should be filled in before
        // the load.
        level.SetLevelConfig(&config);
        // Placed in the scene, so that a reloaded scene has its own manager without a scene-switch event.
        Engine::GameObject::Create("Tasks", scene).AddComponent<Tessel::TaskManager>();
        // The road is made before `build` runs, so units, targets and points are added to a scene
        // that already has it. An empty `build` leaves just the level, the task manager and the
        // road.
        NavigationTest::MakeStraightRoad(scene);
        if (build) build(scene);
    });
    Engine::SceneManager::LoadScene(name);
    driver.RunFrames(2);
    // The cast gives null when there is no level or when it is of another class, and the check
    // below reports both.
    auto* level = dynamic_cast<LevelTest::TestLevel*>(Tessel::Level::Instance());
    EXPECT_NE(level, nullptr);
    return *level;
}

// The fixture owns the asset and hands out a reference. It stays valid when more assets are added,
// because the vector moves the owning pointers and not the assets.
Tessel::WorkerResource& EconomyFixture::MakeWorkerKind(const std::string& name) {
    auto kind = std::make_unique<Tessel::WorkerResource>();
    kind->SetName(name);
    // Taken before the move, since `kind` is null afterwards.
    auto& ref = *kind;
    assets.push_back(std::move(kind));
    return ref;
}

Tessel::Resource& EconomyFixture::MakeResourceKind(const std::string& name) {
    auto kind = std::make_unique<Tessel::Resource>();
    kind->SetName(name);
    auto& ref = *kind;
    assets.push_back(std::move(kind));
    return ref;
}

// A follow-up has to exist before the task that leads to it: make "plant" first, then pass its
// address when making "clear". Null means that the task ends the chain.
Tessel::Task& EconomyFixture::MakeTask(const std::string& name, std::vector<Tessel::TaskCost> costs,
                                       Tessel::Task* next) {
    auto task = std::make_unique<Tessel::Task>();
    task->SetName(name);
    task->SetTaskCostsNew(std::move(costs));
    task->SetNextTask(next);
    auto& ref = *task;
    assets.push_back(std::move(task));
    return ref;
}

// Builds a unit at height 0 on the line of the road, starting in Idle. The spec's kind is kept by
// pointer, so it must come from MakeWorkerKind or live as long.
Tessel::LevelObject& EconomyFixture::MakeUnit(Engine::Scene& scene, const UnitSpec& spec) {
    Engine::GameObject& object = Engine::GameObject::Create(spec.name, scene);
    object.GetTransform().SetPosition({spec.x, 0.0f, 0.0f});
    auto& levelObject = object.AddComponent<Tessel::LevelObject>();
    levelObject.SetTagCollection(Tessel::TagCollection(spec.tags));
    levelObject.SetStates({Tessel::LevelObjectState("Idle"), Tessel::LevelObjectState("Rest")});
    levelObject.SetInitialStateName("Idle");
    object.AddComponent<Tessel::NavGraphAgent>()._speed = 10.0f;
    auto& worker = object.AddComponent<Tessel::WorkerComponent>();
    // Two records, so that moving between Idle and Rest re-registers the unit.
    Tessel::WorkerComponentState workerState;
    workerState.SetStatesList(Tessel::LevelObjectStatesList({"Idle"}));
    workerState.SetStateType(spec.workerType);
    workerState.SetResource(spec.kind);
    // A copy of the Idle record, so kind and type are the same and only the list of states
    // differs.
    Tessel::WorkerComponentState restState = workerState;
    restState.SetStatesList(Tessel::LevelObjectStatesList({"Rest"}));
    worker.SetComponentStates({workerState, restState});
    // Without a runner the unit is a worker that has no way to walk, for tests of the worker
    // records alone.
    if (spec.withRunner) {
        auto& runner = object.AddComponent<Tessel::RunnerComponent>();
        runner.SetSpeedParameters({Tessel::RunnerComponentStateSpeedParameter(10.0f, {})});
        Tessel::RunnerComponentState runnerState;
        // By default one record covers both states, so a change between Idle and Rest keeps the
        // same runner record.
        runnerState.SetStatesList(Tessel::LevelObjectStatesList({"Idle", "Rest"}));
        runnerState.SetStateType(spec.runnerType);
        if (!spec.restRunnerType) {
            runner.SetComponentStates({runnerState});
        } else {
            // Narrows the first record to Idle. Otherwise both records would claim Rest, and which
            // one applied would depend on the lookup.
            runnerState.SetStatesList(Tessel::LevelObjectStatesList({"Idle"}));
            Tessel::RunnerComponentState restState;
            restState.SetStatesList(Tessel::LevelObjectStatesList({"Rest"}));
            restState.SetStateType(*spec.restRunnerType);
            // The waypoint tag and the backpack flag are read only in this branch; without
            // `restRunnerType` they have no effect.
            restState.SetTargetWaypointTag(spec.restWaypointTag);
            restState.SetClearBackpackOnArrival(spec.restClearsBackpack);
            runner.SetComponentStates({runnerState, restState});
        }
    }
    return levelObject;
}

// Builds a level object with its work record and its workpoints. With `withWork` false the object
// still has its states, tasks and workpoints, but no work component.
Tessel::LevelObject& EconomyFixture::MakeTarget(Engine::Scene& scene, const TargetSpec& spec) {
    Engine::GameObject& object = Engine::GameObject::Create(spec.name, scene);
    object.GetTransform().SetPosition({spec.x, 0.0f, 0.0f});
    auto& levelObject = object.AddComponent<Tessel::LevelObject>();
    Tessel::LevelObjectState workState("Work");
    // The tasks belong to "Work" alone, so a target that has reached "Done" offers none.
    workState.SetTasks(spec.tasks);
    levelObject.SetTagCollection(Tessel::TagCollection(spec.tags));
    levelObject.SetStates({workState, Tessel::LevelObjectState("Done")});
    levelObject.SetInitialStateName(spec.initialState);
    if (spec.withWork) {
        auto& component = object.AddComponent<Tessel::WorkComponent>();
        Tessel::WorkComponentState state;
        // "Done" has no work record, so the rule, work time and rewards of the spec apply in
        // "Work" only.
        state.SetStatesList(Tessel::LevelObjectStatesList({"Work"}));
        state.SetStateType(spec.rule);
        state.SetWorkTime(spec.workTime);
        state.SetResourceValuesForWorkers(spec.rewards);
        component.SetComponentStates({state});
    }
    // Workpoints are numbered in the order of the offsets: "Hut" with two of them gets "Hut/wp0"
    // and "Hut/wp1", names that can be looked up after loading. An empty list makes none.
    int index = 0;
    for (float offset : spec.workpointOffsets) {
        Engine::GameObject& child = Engine::GameObject::Create(spec.name + "/wp" + std::to_string(index++), scene);
        child.SetParent(&object, false);
        // Offsets count from the target: one at x = 20 with offsets -1 and 1 has its workpoints at
        // 19 and 21.
        child.GetTransform().SetLocalPosition({offset, 0.0f, 0.0f});
        child.AddComponent<Tessel::NavGraphPoint>()._radius = 0.5f;
        if (spec.occupable) child.AddComponent<Tessel::OccupableWorkpoint>();
    }
    return levelObject;
}

Tessel::NavGraphPoint& EconomyFixture::MakePoint(Engine::Scene& scene, const std::string& name, float x, float radius,
                                                 const std::string& tag, bool obstacle) {
    Engine::GameObject& object = Engine::GameObject::Create(name, scene);
    // This is the game object's own tag, separate from the tag collections that units and targets
    // carry.
    object.SetTag(tag);
    object.GetTransform().SetPosition({x, 0.0f, 0.0f});
    auto& point = object.AddComponent<Tessel::NavGraphPoint>();
    point._radius = radius;
    point._obstacle = obstacle;
    return point;
}

// Finds by the game object's name across what is loaded, so names must be unique within a scene
// and the level must be loaded first.
Tessel::LevelObject& EconomyFixture::Object(const std::string& name) {
    Engine::GameObject* object = Engine::FindGameObject(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->GetComponent<Tessel::LevelObject>();
}

Tessel::WorkerComponent& EconomyFixture::Worker(const std::string& name) {
    return *Object(name).GetGameObject().GetComponent<Tessel::WorkerComponent>();
}

Tessel::WorkComponent& EconomyFixture::Work(const std::string& name) {
    return *Object(name).GetGameObject().GetComponent<Tessel::WorkComponent>();
}

// Like Worker and Work, this expects the component to be there; a unit built with `withRunner`
// false has no runner to return.
Tessel::RunnerComponent& EconomyFixture::Runner(const std::string& name) {
    return *Object(name).GetGameObject().GetComponent<Tessel::RunnerComponent>();
}

// "-" stands both for a free unit and for a task whose target is missing, so comparing with it
// does not prove that the unit is free.
std::string EconomyFixture::TaskTargetOf(const std::string& unit) {
    const Tessel::TaskInQueue* task = Worker(unit).CurrentTask();
    const Tessel::LevelObject* target = task != nullptr ? task->Target() : nullptr;
    return target != nullptr ? target->GetGameObject().Name() : "-";
}

}  // namespace EconomyTest
