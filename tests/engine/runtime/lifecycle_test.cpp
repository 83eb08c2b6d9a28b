// The lifecycle contract: hook order for loaded scenes and run-time copies, activation, destruction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/headless/headless_driver.h"
#include "engine/log/log_capture.h"
#include "engine/object/find.h"
#include "engine/object/instantiate.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

#include "hook_recorder.h"

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::Ref;
using ::testing::ElementsAre;

// Drives a runtime in 0.1 s headless frames and compares the shared journal with the exact hook
// order expected. A test builds objects or registers a scene, runs some frames, then reads the
// journal, often clearing it midway to look at one phase alone. SetUp empties the journal because
// it is a static that outlives the fixture. The driver is built from the runtime, so the runtime
// has to be declared first.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver{runtime, 0.1f};
};

HookRecorder& Recorder(GameObject& object, std::string label) {
    return object.AddComponent<HookRecorder>(std::move(label));
}

TEST_F(LifecycleTest, LoadedSceneRunsCreationAndEnablePerObjectThenNoticeThenStartsThenUpdates) {
    Engine::SceneManager::RegisterScene("Order", [](Engine::Scene& scene) {
        GameObject& a = GameObject::Create("A", scene);
        Recorder(a, "A1");
        Recorder(a, "A2");
        // B sits under A, and its hooks follow those of both components on A.
        GameObject& child = GameObject::Create("B", scene, &a);
        Recorder(child, "B1");
        GameObject& c = GameObject::Create("C", scene);
        Recorder(c, "C1");
        GameObject& hidden = GameObject::Create("H", scene);
        Recorder(hidden, "H1");
        // Deactivated only after H1 was added, which still runs no hook because the scene is being
        // built. H1 is therefore absent from the whole journal.
        hidden.SetActive(false);
        // Nothing runs while the scene is being built.
        EXPECT_TRUE(Journal().empty());
    });
    // The notice goes into the same journal as the hooks, which pins its place between the last
    // OnEnable and the first Start.
    Engine::SceneManager::SubscribeActiveSceneChanged(
        [](const std::string&, Engine::Scene& scene) { Journal().push_back("notice:" + scene.Name()); });
    Engine::SceneManager::LoadScene("Order");
    EXPECT_TRUE(Journal().empty()) << "loading happens at the start of the next frame";
    driver.RunFrames(1);
    // Awake and OnEnable run as a pair for each component, while Start and Update are separate
    // passes over all active components.
    EXPECT_THAT(Journal(), ElementsAre("A1.Awake", "A1.OnEnable", "A2.Awake", "A2.OnEnable", "B1.Awake", "B1.OnEnable",
                                       "C1.Awake", "C1.OnEnable", "notice:Order", "A1.Start", "A2.Start", "B1.Start",
                                       "C1.Start", "A1.Update", "A2.Update", "B1.Update", "C1.Update"));
}

TEST_F(LifecycleTest, InactiveObjectGetsItsCreationHookWhenFirstActivated) {
    GameObject& object = GameObject::Create("Late");
    // The object must be inactive before the recorder is added, or the empty journal below would
    // not test a component that has never been active.
    object.SetActive(false);
    Recorder(object, "L");
    driver.RunFrames(2);
    EXPECT_TRUE(Journal().empty());
    object.SetActive(true);
    // SetActive runs both hooks inside the call, with no frame in between; Start waits for the
    // next frame.
    EXPECT_THAT(Journal(), ElementsAre("L.Awake", "L.OnEnable"));
    driver.RunFrames(1);
    EXPECT_THAT(Journal(), ElementsAre("L.Awake", "L.OnEnable", "L.Start", "L.Update"));
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(JournalWith("L.Awake").size(), 1u) << "the creation hook runs once";
    // One OnEnable comes from the first activation and one from the off and on above.
    EXPECT_EQ(JournalWith("L.OnEnable").size(), 2u);
    EXPECT_EQ(JournalWith("L.Start").size(), 1u);
}

// Instantiates a template from its Update, recording what ran inside the call.
class TemplateSpawner : public Engine::Behaviour {
    VELORA_CLASS(TemplateSpawner, Engine::Behaviour)

public:
    Ref<GameObject> _template;
    Ref<GameObject> spawned;
    static void DeclareFields(Engine::Fields<TemplateSpawner>& f) { f.Add("_template", &TemplateSpawner::_template); }
    void Update() override {
        // The reference turns true after the first copy, so later updates spawn nothing and write
        // no more markers.
        if (spawned) return;
        // The two markers bracket the call: an entry between them was written inside Instantiate.
        Journal().push_back("spawn:begin");
        spawned = &Engine::Instantiate(*_template);
        Journal().push_back("spawn:end");
    }
};

TEST_F(LifecycleTest, RunTimeCopyRunsCreationAndEnableInsideTheCallAndStartsBeforeItsFirstUpdate) {
    GameObject& templ = GameObject::Create("Unit", runtime.TemplateScene());
    // The copy logs as "U" and not as "Unit", so it carries the label of the template's component.
    Recorder(templ, "U");
    GameObject& spawnerObject = GameObject::Create("Spawner");
    spawnerObject.AddComponent<TemplateSpawner>()._template = &templ;
    driver.RunFrames(1);
    EXPECT_THAT(Journal(), ElementsAre("spawn:begin", "U.Awake", "U.OnEnable", "spawn:end"));
    Journal().clear();
    driver.RunFrames(1);
    // The copy was made during the previous frame's Update, so its Start and first Update both
    // fall in this one.
    EXPECT_THAT(Journal(), ElementsAre("U.Start", "U.Update"));
    // The template itself never ran a hook and is not found by lookups.
    EXPECT_FALSE(templ.GetComponent<HookRecorder>()->IsAwake());
    // Only the copy is counted; with the template included the size would be 2.
    EXPECT_EQ(Engine::FindObjectsOfType<HookRecorder>().size(), 1u);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheDestroyPointAndEmptiesReferences) {
    GameObject& object = GameObject::Create("Doomed");
    Recorder(object, "D");
    GameObject& child = GameObject::Create("Child", runtime.ActiveScene(), &object);
    Recorder(child, "DC");
    // These references do not keep their objects alive; they turn false once the destroy point has
    // passed.
    Ref<GameObject> ref(&object);
    Ref<HookRecorder> childRecorder(child.GetComponent<HookRecorder>());
    driver.RunFrames(1);
    Journal().clear();

    Engine::Destroy(object);
    EXPECT_TRUE(ref) << "a destroyed object stays until the destroy point of the frame";
    EXPECT_TRUE(ref->IsDestroyRequested());
    driver.RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRecorder) << "children go with their parent";
    // The doomed objects still get this frame's Update. Then every OnDisable runs, parent first,
    // and only after that every OnDestroy.
    EXPECT_THAT(Journal(),
                ElementsAre("D.Update", "DC.Update", "D.OnDisable", "DC.OnDisable", "D.OnDestroy", "DC.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyingAnInactiveNeverCreatedObjectRunsNoHooks) {
    GameObject& object = GameObject::Create("Sleeping");
    object.SetActive(false);
    Recorder(object, "S");
    // Awake never ran on this recorder, so neither OnDisable nor OnDestroy is due.
    Engine::Destroy(object);
    driver.RunFrames(1);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(LifecycleTest, DisablingABehaviourRunsItsDisableHookAndStopsItsUpdates) {
    GameObject& object = GameObject::Create("Toggle");
    HookRecorder& r = Recorder(object, "T");
    driver.RunFrames(1);
    r.SetEnabled(false);
    driver.RunFrames(2);
    // The one update dates from before the disable; the two disabled frames add none.
    EXPECT_EQ(r._updates, 1);
    r.SetEnabled(true);
    driver.RunFrames(1);
    EXPECT_EQ(r._updates, 2);
    // The prefix "T.On" keeps OnEnable and OnDisable and drops Awake, Start and Update.
    EXPECT_THAT(JournalWith("T.On"), ElementsAre("T.OnEnable", "T.OnDisable", "T.OnEnable"));
}

// Throws from a creation hook and from a per-frame hook. Update is still called after Awake has
// failed, which is why both messages can be expected in the log.
class Thrower : public Engine::Behaviour {
    VELORA_CLASS(Thrower, Engine::Behaviour)

public:
    void Awake() override { throw std::runtime_error("bad awake"); }
    void Update() override { throw std::runtime_error("bad update"); }
};

TEST_F(LifecycleTest, AFailingHookIsLoggedWithItsContextAndTheFrameGoesOn) {
    // Capturing starts before the component is added, so an error from its Awake cannot come too
    // early to be seen.
    Engine::LogCapture capture;
    GameObject& object = GameObject::Create("Faulty");
    object.AddComponent<Thrower>();
    HookRecorder& after = Recorder(object, "After");
    driver.RunFrames(2);
    // This recorder follows the failing component on the same object, so two updates in two frames
    // show that no exception cut the pass short.
    EXPECT_EQ(after._updates, 2);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "bad awake"));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "bad update"));
    bool named = false;
    for (const auto& line : capture.Lines()) named = named || line.context.find("Faulty") != std::string::npos;
    EXPECT_TRUE(named) << "the failing object is named as the context";
}

TEST_F(LifecycleTest, ShutdownRunsEveryDestroyHookSurvivingObjectsLast) {
    GameObject& survivor = GameObject::Create("Keeper");
    Recorder(survivor, "K");
    Engine::SceneManager::DontDestroyOnLoad(survivor);
    GameObject& plain = GameObject::Create("Plain");
    Recorder(plain, "P");
    driver.RunFrames(1);
    Journal().clear();
    runtime.Shutdown();
    // The plain object is checked by prefix because its place relative to Keeper's OnDisable is
    // left open; only the very last entry is fixed.
    EXPECT_THAT(JournalWith("P."), ElementsAre("P.OnDisable", "P.OnDestroy"));
    EXPECT_THAT(Journal().back(), "K.OnDestroy");
}

}  // namespace
}  // namespace EngineTest

// The class sits in an unnamed namespace, yet the qualified name finds it because that namespace's
// members are visible in EngineTest within this file.
VELORA_REGISTER_CLASS(EngineTest::TemplateSpawner)
VELORA_REGISTER_CLASS(EngineTest::Thrower)
