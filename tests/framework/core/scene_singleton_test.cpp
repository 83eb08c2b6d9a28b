// Scene and application singletons: finding, creating, installing, duplicates and the wait for the next scene.
#include "framework/core/scene_singleton.h"

#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/headless/headless_driver.h"
#include "engine/object/find.h"
#include "engine/platform/platform_info.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/application_singleton.h"
#include "framework/core/event_manager.h"
#include "framework/core/scene_switcher_event.h"

namespace FrameworkTest {

// The test classes below append to this one list, so a test can check the order of hooks that run
// on different objects. The list is a function-local static and outlasts a single test; the
// fixture's SetUp clears it, or entries of an earlier test would be compared as well.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class CountingManager : public Tessel::SceneSingleton<CountingManager> {
    VELORA_CLASS(CountingManager, Tessel::SceneSingleton<CountingManager>)

public:
    void Init() override { Journal().push_back("Init " + GetGameObject().Name()); }
    void Awake() override {
        // Written before the base Awake runs, so this entry keeps its place even when the
        // installation there calls Init. A manager made on demand is expected to read Awake, then
        // Init.
        Journal().push_back("Awake " + GetGameObject().Name());
        SceneSingleton::Awake();
    }
};

// Init stays pure virtual, so no object of this class can be constructed and Instance() has to
// answer null instead of making one. For the same reason it is not among the classes registered at
// the end.
class AbstractManager : public Tessel::SceneSingleton<AbstractManager> {
public:
    void Init() override = 0;
};

class RunWideManager : public Tessel::ApplicationSingleton<RunWideManager> {
    VELORA_CLASS(RunWideManager, Tessel::ApplicationSingleton<RunWideManager>)

public:
    void Init() override { Journal().push_back("Init run-wide"); }
};

// Asks for the manager from its creation hook, before the manager's own object was created.
class EarlyAsker : public Engine::Behaviour {
    VELORA_CLASS(EarlyAsker, Engine::Behaviour)

public:
    void Awake() override {
        Journal().push_back("asking");
        // The manager component is already in the scene here, but its own Awake has not run.
        // Instance() must find it and run Init before it returns.
        CountingManager* manager = CountingManager::Instance();
        Journal().push_back(manager != nullptr ? "got " + manager->GetGameObject().Name() : "got nothing");
    }
};

// Stays subscribed to scene-switch events across scene changes.
class SwitchListener : public Engine::Behaviour {
    VELORA_CLASS(SwitchListener, Engine::Behaviour)

public:
    int heard = 0;
    void Awake() override {
        // Passing this as the owner ties the subscription to the component. The class has no
        // removal of its own, and the tests rely on the owner's lifetime to end it.
        Tessel::EventManager::Instance()->AddEventListener<Tessel::SceneSwitcherEvent>(this, &SwitchListener::OnSwitch);
    }
    void OnSwitch(const Tessel::SceneSwitcherEvent& /*event*/) { ++heard; }
};

namespace {

using ::testing::ElementsAre;

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        Engine::PlatformInfo::SetRunning(true);
    }
    // One test switches the running flag off. The flag is set through a static call, not held by
    // the fixture, so it is put back for the tests that follow.
    void TearDown() override { Engine::PlatformInfo::SetRunning(true); }

    // Sends the completion event directly, without a real switch, so a test can end the wait of
    // the scene singletons at a point it chooses.
    static void DispatchSceneSwitch() {
        Tessel::EventManager::Instance()->DispatchEvent(
            Tessel::SceneSwitcherEvent(Tessel::SceneSwitcherEventType::SceneSwitchingComplete, 1.0f));
    }

    // Must be declared before the driver, which is constructed from it. Members are destroyed in
    // reverse order, so the driver goes first.
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver{runtime, 0.1f};
};

TEST_F(SingletonTest, AMissingManagerIsCreatedOnAnObjectNamedAfterItsClassAndInitialisedOnce) {
    CountingManager* first = CountingManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject().Name(), "FrameworkTest.CountingManager");
    EXPECT_EQ(CountingManager::Instance(), first);
    EXPECT_THAT(Journal(), ElementsAre("Awake FrameworkTest.CountingManager", "Init FrameworkTest.CountingManager"));
}

TEST_F(SingletonTest, InitRunsAtInstallationEvenBeforeTheManagersOwnCreationHook) {
    // The order of the two objects matters: the asker comes first, so its Awake runs while the
    // manager is still waiting for its own.
    Engine::SceneManager::RegisterScene("Early", [](Engine::Scene& scene) {
        Engine::GameObject::Create("Asker", scene).AddComponent<EarlyAsker>();
        Engine::GameObject::Create("Manager", scene).AddComponent<CountingManager>();
    });
    Engine::SceneManager::LoadScene("Early");
    driver.RunFrames(1);
    // The asker writes "asking", its call initialises the manager that is present, and "got
    // Manager" follows. The manager's later Awake adds no second Init.
    EXPECT_THAT(Journal(), ElementsAre("asking", "Init Manager", "got Manager", "Awake Manager"));
    EXPECT_EQ(Engine::FindObjectsOfType<CountingManager>().size(), 1u);
}

TEST_F(SingletonTest, ASecondManagerInASceneRemovesItselfAndTheFirstInstalledStays) {
    Engine::SceneManager::RegisterScene("Two", [](Engine::Scene& scene) {
        Engine::GameObject::Create("First", scene).AddComponent<CountingManager>();
        Engine::GameObject::Create("Second", scene).AddComponent<CountingManager>();
    });
    Engine::SceneManager::LoadScene("Two");
    driver.RunFrames(2);
    auto all = Engine::FindObjectsOfType<CountingManager>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->GetGameObject().Name(), "First");
    EXPECT_EQ(Engine::FindGameObject("Second"), nullptr) << "the duplicate destroys its whole object";
    EXPECT_EQ(CountingManager::Instance(), all[0]);
}

TEST_F(SingletonTest, AfterDestructionInstanceStaysEmptyUntilTheNextSceneSwitchEvent) {
    Tessel::EventManager::Instance();
    CountingManager* manager = CountingManager::Instance();
    Engine::Destroy(manager->GetGameObject());
    driver.RunFrames(1);
    // Asked twice on purpose: the first empty answer must not lead the second call to make a new
    // manager.
    EXPECT_EQ(CountingManager::Instance(), nullptr);
    EXPECT_EQ(CountingManager::Instance(), nullptr);
    EXPECT_TRUE(CountingManager::WaitingForNextScene());
    DispatchSceneSwitch();
    EXPECT_FALSE(CountingManager::WaitingForNextScene());
    CountingManager* again = CountingManager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, manager);
}

TEST_F(SingletonTest, AnAbstractManagerIsNeverCreated) { EXPECT_EQ(AbstractManager::Instance(), nullptr); }

TEST_F(SingletonTest, AskingOutsideTheRunningApplicationFails) {
    Engine::PlatformInfo::SetRunning(false);
    try {
        (void)CountingManager::Instance();
        FAIL() << "expected a failure";
    } catch (const std::logic_error& e) {
        // The text is compared character by character, so a change to the message has to be made
        // here too.
        EXPECT_STREQ(e.what(), "Trying to instantinate singleton in edit mode!");
    }
}

TEST_F(SingletonTest, SceneManagersGoWithTheirSceneAndRunWideOnesAndTheirListenersStay) {
    Engine::SceneManager::RegisterScene("A", [](Engine::Scene& scene) {
        Engine::GameObject::Create("Listener", scene).AddComponent<SwitchListener>();
    });
    Engine::SceneManager::RegisterScene("B", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("A");
    driver.RunFrames(1);
    RunWideManager* runWide = RunWideManager::Instance();
    CountingManager* sceneWide = CountingManager::Instance();
    SwitchListener* listener = Engine::FindObjectOfType<SwitchListener>();
    // Must happen before B is loaded, or the listener would be destroyed together with scene A.
    Engine::SceneManager::DontDestroyOnLoad(listener->GetGameObject());
    // The reference tests as false once its target is destroyed, which the raw pointer sceneWide
    // could not show.
    Engine::Ref<CountingManager> sceneRef(sceneWide);

    Engine::SceneManager::LoadScene("B");
    driver.RunFrames(1);
    EXPECT_EQ(RunWideManager::Instance(), runWide);
    EXPECT_FALSE(sceneRef) << "a scene singleton is destroyed with its scene";
    DispatchSceneSwitch();
    EXPECT_EQ(listener->heard, 1) << "a listener that was not removed still hears events after a scene change";
    EXPECT_THAT(Journal(), ::testing::Contains("Init run-wide"));
}

TEST_F(SingletonTest, AListenerWhoseOwnerWasDestroyedIsNeverCalled) {
    Engine::GameObject& object = Engine::GameObject::Create("Short-lived");
    SwitchListener& gone = object.AddComponent<SwitchListener>();
    Engine::GameObject& other = Engine::GameObject::Create("Stays");
    SwitchListener& stays = other.AddComponent<SwitchListener>();
    (void)gone;
    // Destroys the object at once, with no frame in between. The second listener is the control:
    // its count of 1 proves that the event was really sent.
    Engine::DestroyImmediate(object);
    DispatchSceneSwitch();
    EXPECT_EQ(stays.heard, 1);
}

}  // namespace
}  // namespace FrameworkTest

VELORA_REGISTER_CLASS(FrameworkTest::CountingManager)
VELORA_REGISTER_CLASS(FrameworkTest::RunWideManager)
VELORA_REGISTER_CLASS(FrameworkTest::EarlyAsker)
VELORA_REGISTER_CLASS(FrameworkTest::SwitchListener)
