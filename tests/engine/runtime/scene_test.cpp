// The scene contract: load order, the notice, lookups before hooks, survivors, background loads.
#include "engine/scene/scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/headless/headless_driver.h"
#include "engine/log/log_capture.h"
#include "engine/object/find.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"

#include "hook_recorder.h"

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::SceneManager;
using ::testing::ElementsAre;

// Registers scenes as builder functions, loads them by name and checks what a load does to
// lookups, hooks, the active scene and objects that were there before. A load request takes effect
// while frames run, so the tests call RunFrames after a request before they check its result.
// Results come from the shared journal, from lookups or from the state of the load operation.
// Small behaviours supply something to find, look it up from a hook or await a load in a routine.
class Marker : public Engine::Behaviour {
    VELORA_CLASS(Marker, Engine::Behaviour)
};

// Looks for a Marker from its creation hook, before the Marker's own hooks ran.
class EarlyFinder : public Engine::Behaviour {
    VELORA_CLASS(EarlyFinder, Engine::Behaviour)

public:
    void Awake() override {
        Marker* marker = Engine::FindObjectOfType<Marker>();
        // The first text needs both a found marker and one whose Awake has not run; otherwise the
        // second is written.
        Journal().push_back(marker != nullptr && !marker->IsAwake() ? "found unawakened marker" : "missed marker");
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver{runtime, 0.1f};
};

TEST_F(SceneTest, FindByClassSeesObjectsWhoseHooksHaveNotRun) {
    SceneManager::RegisterScene("Find", [](Engine::Scene& scene) {
        // The finder is created before the marker so that its Awake runs first. In the other order
        // the marker would be awake by then.
        GameObject::Create("Finder", scene).AddComponent<EarlyFinder>();
        GameObject::Create("Marked", scene).AddComponent<Marker>();
    });
    SceneManager::LoadScene("Find");
    driver.RunFrames(1);
    EXPECT_THAT(Journal(), ElementsAre("found unawakened marker"));
}

TEST_F(SceneTest, FindOrderIsSceneOrderDepthFirstAndSkipsInactiveObjects) {
    GameObject& a = GameObject::Create("A");
    a.SetTag("T");
    GameObject& a1 = GameObject::Create("A1", runtime.ActiveScene(), &a);
    a1.SetTag("T");
    GameObject& b = GameObject::Create("B");
    b.SetTag("T");
    GameObject& c = GameObject::Create("C");
    c.SetTag("T");
    // C carries the tag too, so its absence from the result is due to its being inactive.
    c.SetActive(false);
    std::vector<std::string> names;
    for (GameObject* o : Engine::FindGameObjectsWithTag("T")) names.push_back(o->Name());
    EXPECT_THAT(names, ElementsAre("A", "A1", "B"));
    EXPECT_EQ(Engine::FindWithTag("T"), &a);
    // The path names the parent and then the child, separated by a slash.
    EXPECT_EQ(Engine::FindGameObject("A/A1"), &a1);
}

TEST_F(SceneTest, ReplacingLoadTearsDownTheOldSceneAndKeepsSurvivors) {
    SceneManager::RegisterScene("First", [](Engine::Scene& scene) {
        GameObject& o = GameObject::Create("Old", scene);
        // With no label given, the recorder logs under the object's name, hence "Old.", "Keeper."
        // and "New." below.
        o.AddComponent<HookRecorder>();
        GameObject& keeper = GameObject::Create("Keeper", scene);
        keeper.AddComponent<HookRecorder>();
    });
    SceneManager::RegisterScene(
        "Second", [](Engine::Scene& scene) { GameObject::Create("New", scene).AddComponent<HookRecorder>(); });
    SceneManager::LoadScene("First");
    driver.RunFrames(1);
    // Keeper belongs to the first scene until this call, which has to come before the replacing
    // load for it to survive.
    SceneManager::DontDestroyOnLoad(*Engine::FindGameObject("Keeper"));
    Journal().clear();
    SceneManager::LoadScene("Second");
    driver.RunFrames(1);
    // The old scene is torn down before this frame's updates, so Old gets no further Update.
    // Keeper is not created or started again; it only goes on updating, ahead of New.
    EXPECT_THAT(Journal(), ElementsAre("Old.OnDisable", "Old.OnDestroy", "New.Awake", "New.OnEnable", "New.Start",
                                       "Keeper.Update", "New.Update"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    EXPECT_NE(Engine::FindGameObject("Keeper"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    SceneManager::RegisterScene(
        "Held", [](Engine::Scene& scene) { GameObject::Create("Inside", scene).AddComponent<HookRecorder>(); });
    auto op = SceneManager::LoadSceneAsync("Held");
    // Activation is held back before any frame runs; a load that is free to activate can finish in
    // a single frame.
    op->SetAllowSceneActivation(false);
    driver.RunFrames(3);
    // Three frames leave the operation at 0.9 and not done, with no hook run and nothing to be
    // found.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(Engine::FindGameObject("Inside"), nullptr) << "a scene being loaded is not searched";
    op->SetAllowSceneActivation(true);
    // One frame after activation is allowed, the operation is done and the scene has become the
    // active one.
    driver.RunFrames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Held");
}

class Loader : public Engine::Behaviour {
    VELORA_CLASS(Loader, Engine::Behaviour)

public:
    Engine::Routine LoadAndReport() {
        // The operation is a local of the coroutine and so lasts across the wait below. The
        // additive mode leaves the loaded scenes in place.
        auto op = SceneManager::LoadSceneAsync("Extra", Engine::LoadSceneMode::Additive);
        Journal().push_back("requested");
        co_await op->Wait();
        // The lookup happens right after resuming, which checks that the scene's objects can
        // already be found when a waiting routine goes on.
        Journal().push_back(Engine::FindGameObject("ExtraObject") != nullptr ? "loaded and found"
                                                                             : "loaded, not found");
    }
};

TEST_F(SceneTest, ARoutineCanAwaitABackgroundLoad) {
    SceneManager::RegisterScene("Extra", [](Engine::Scene& scene) { GameObject::Create("ExtraObject", scene); });
    Engine::GameObject& host = GameObject::Create("Host");
    SceneManager::DontDestroyOnLoad(host);
    host.AddComponent<Loader>();
    driver.RunFrames(1);
    host.GetComponent<Loader>()->StartRoutine(host.GetComponent<Loader>()->LoadAndReport());
    // The first entry was written in the StartRoutine call; these frames cover the load and the
    // resume after it.
    driver.RunFrames(3);
    EXPECT_THAT(Journal(), ElementsAre("requested", "loaded and found"));
}

TEST_F(SceneTest, AdditiveSceneJoinsAndLeavesWithTheNextReplacingLoad) {
    SceneManager::RegisterScene("Base", [](Engine::Scene& scene) { GameObject::Create("BaseObject", scene); });
    SceneManager::RegisterScene("Extra", [](Engine::Scene& scene) { GameObject::Create("ExtraObject", scene); });
    SceneManager::LoadScene("Base");
    driver.RunFrames(1);
    auto op = SceneManager::LoadSceneAsync("Extra", Engine::LoadSceneMode::Additive);
    driver.RunFrames(1);
    EXPECT_TRUE(op->IsDone());
    // An additive load does not change the active scene.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Base");
    // Base and Extra make 2; the runtime's persistent scene is not part of this count.
    EXPECT_EQ(SceneManager::LoadedSceneCount(), 2u);
    EXPECT_NE(Engine::FindGameObject("ExtraObject"), nullptr);
    // Loading the active scene's own name is still a replacing load: the count drops from 2 to 1
    // and the additive scene leaves too.
    SceneManager::LoadScene("Base");
    driver.RunFrames(1);
    EXPECT_EQ(SceneManager::LoadedSceneCount(), 1u);
    EXPECT_EQ(Engine::FindGameObject("ExtraObject"), nullptr);
}

TEST_F(SceneTest, UnknownSceneFailsTheOperationAndKeepsTheCurrentScene) {
    Engine::LogCapture capture;
    SceneManager::RegisterScene("Here", [](Engine::Scene& scene) { GameObject::Create("Stay", scene); });
    SceneManager::LoadScene("Here");
    driver.RunFrames(1);
    // No scene has this name. The failure is reported through the operation and the log, not by an
    // exception from this call.
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    driver.RunFrames(1);
    // A failed operation also counts as done, so code that waits for completion has to check
    // Failed to tell the two apart.
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Here");
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Nowhere"));
}

TEST_F(SceneTest, SurvivingChildIsMadeARootKeepingItsWorldPlacement) {
    GameObject& parent = GameObject::Create("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    GameObject& child = GameObject::Create("Child", runtime.ActiveScene(), &parent);
    child.GetTransform().SetLocalPosition({1, 2, 0});
    SceneManager::DontDestroyOnLoad(child);
    EXPECT_EQ(child.Parent(), nullptr);
    // The child leaves its parent and moves to the persistent scene.
    EXPECT_EQ(child.GetScene(), &runtime.PersistentScene());
    // The parent is only shifted, so the world position is (10 + 1, 0 + 2, 0). These whole numbers
    // are exact in floating point, which allows an equality check.
    EXPECT_EQ(child.GetTransform().Position(), (Engine::Vec3{11, 2, 0}));
}

}  // namespace
}  // namespace EngineTest

VELORA_REGISTER_CLASS(EngineTest::Marker)
VELORA_REGISTER_CLASS(EngineTest::EarlyFinder)
VELORA_REGISTER_CLASS(EngineTest::Loader)
