// The content database: assets and templates with cross-references, identity, template copies, scenes built
// from files with hooks only on activation, and problems reported with file and JSON pointer.
#include "engine/content/content_database.h"

#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content_validator.h"
#include "engine/log/log_capture.h"
#include "engine/object/find.h"
#include "engine/object/instantiate.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

#include "content_fixture.h"
#include "content_test_classes.h"

namespace ContentTest {

// The function-local static is built on first use and shared by the whole test process, so entries
// from one test would still be there in the next. ContentDatabaseTest empties it in SetUp; a plain
// TEST that wants to read it has to clear it first.
std::vector<std::string>& HookJournal() {
    static std::vector<std::string> journal;
    return journal;
}

// Records what a hook can see at the moment it runs, so that a test can check ordering from the
// text alone. A partner with a speed already read but partnerAwake=0 shows that loading had
// finished before that partner's own Awake.
void ContentTestMover::Awake() {
    const std::size_t movers = Engine::FindObjectsOfType<ContentTestMover>(true).size();
    const ContentTestMover* partner = _partner.Get();
    // A missing partner is written as speed -1 and awake 0, which keeps it apart from a real
    // partner still at the default speed 1. The tests compare these lines as whole strings, so a
    // change of format or float printing breaks the expected journal.
    HookJournal().push_back(fmt::format("Awake {} movers={} partnerSpeed={} partnerAwake={}", GetGameObject().Name(),
                                        movers, partner != nullptr ? partner->_speed : -1.0f,
                                        partner != nullptr && partner->IsAwake() ? 1 : 0));
}

void ContentTestMover::OnEnable() { HookJournal().push_back("OnEnable " + GetGameObject().Name()); }

}  // namespace ContentTest

// Registration makes a class known to the loader by name. The macro takes the qualified name,
// while content files and ClassName() use the bare one, such as "ContentTestMover". A name that
// isn't registered is reported as an unknown class.
VELORA_REGISTER_CLASS(ContentTest::ContentTestResource)
VELORA_REGISTER_CLASS(ContentTest::ContentTestCondition)
VELORA_REGISTER_CLASS(ContentTest::ContentTestAllOf)
VELORA_REGISTER_CLASS(ContentTest::ContentTestMover)
VELORA_REGISTER_CLASS(ContentTest::ContentTestConfig)

namespace ContentTest {
namespace {

using Engine::ContentDatabase;
using Engine::ContentProblem;
using Engine::GameObject;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Flattens problems into printable strings, so a failed load assertion shows the reasons and not
// just false.
std::vector<std::string> Texts(const std::vector<ContentProblem>& problems) {
    std::vector<std::string> out;
    out.reserve(problems.size());
    for (const ContentProblem& p : problems) out.push_back(p.Text());
    return out;
}

// Holds a runtime with a database on top of it, but loads nothing by itself: a test picks its
// files and calls LoadFolder. Many tests start from GoodContent(), and the problem cases replace
// single files in it.
class ContentDatabaseTest : public ::testing::Test {
protected:
    // The journal outlives the fixture, so without this a check for an empty or exact journal
    // would depend on which tests ran before.
    void SetUp() override { HookJournal().clear(); }

    // Loads `files` from a fresh folder; the log is captured so that expected problems stay off the console.
    void LoadFolder(const ContentFiles& files) {
        // The folder stays in the fixture, so it lives until the test ends and not just for the
        // duration of Load.
        folder.emplace(files);
        // The result is stored and not asserted here, because the problem cases load broken
        // content on purpose and look at Problems() instead.
        loadedClean = database.Load(folder->Folder());
    }

    // Declaration order matters from here on. Members are destroyed in reverse, so the database
    // goes before the runtime it was given, and the log capture is built first and goes last,
    // covering messages from the construction and teardown of both.
    Engine::LogCapture capture;
    Engine::Runtime runtime;
    ContentDatabase database{runtime};
    // Optional because the folder can't be built until the test has chosen its files; LoadFolder
    // fills it.
    std::optional<ContentFolderFixture> folder;
    bool loadedClean = false;
};

// Wood and stone refer to each other, so whichever is read first names an asset that has not been
// read yet. Comparing raw pointers shows that a reference leads to the one shared object and not
// to an equal copy.
TEST_F(ContentDatabaseTest, AssetsReferToEachOtherAndEveryReferenceIsTheSameObject) {
    LoadFolder(GoodContent());
    ASSERT_TRUE(loadedClean) << ::testing::PrintToString(Texts(database.Problems()));

    auto* wood = database.AssetAt<ContentTestResource>("resources/wood");
    auto* stone = database.AssetAt<ContentTestResource>("resources/stone");
    auto* config = database.AssetAt<ContentTestConfig>("config/main");
    ASSERT_NE(wood, nullptr);
    ASSERT_NE(stone, nullptr);
    ASSERT_NE(config, nullptr);

    EXPECT_EQ(wood->Name(), "Wood");
    EXPECT_EQ(wood->ContentPath(), "assets/resources/wood");
    EXPECT_EQ(config->Name(), "main");  // no "name": the file stem
    EXPECT_EQ(wood->_amount, 5);
    // The lowest int64 has to survive reading unchanged. It is the accepted end of the range,
    // while the IntegerJustPastTheRange case covers the first value beyond the other end.
    EXPECT_EQ(wood->_total, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(wood->_next.Get(), stone);
    EXPECT_EQ(stone->_next.Get(), wood);
    ASSERT_EQ(config->_resources.size(), 3u);
    EXPECT_EQ(config->_resources[0].Get(), wood);
    EXPECT_EQ(config->_resources[1].Get(), stone);
    // An empty entry in a list keeps its place: the size is 3 although the last reference points
    // at nothing.
    EXPECT_FALSE(config->_resources[2]);

    // Lookups by name, by class and from the resources folder answer the same objects.
    EXPECT_EQ(database.FindAsset<ContentTestResource>("Stone"), stone);
    // The name exists, but on an asset of another class, so the typed lookup gives null. The same
    // holds for LoadResource with a class that doesn't match.
    EXPECT_EQ(database.FindAsset<ContentTestConfig>("Stone"), nullptr);
    EXPECT_THAT(database.FindAssets<ContentTestResource>(), ElementsAre(stone, wood));  // path order
    // LoadResource takes the path below resources/, so "wood" here is the asset that AssetAt knows
    // as "resources/wood".
    EXPECT_EQ(database.LoadResource<ContentTestResource>("wood"), wood);
    EXPECT_EQ(database.LoadResource<ContentTestConfig>("wood"), nullptr);
    EXPECT_EQ(database.LoadResource<ContentTestResource>("nothing"), nullptr);
    EXPECT_EQ(&ContentDatabase::Current(), &database);

    // Assets refer to templates (the root, or its component when the field wants one) and own inline records.
    GameObject* worker = database.TemplateAt("units/worker");
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(config->_worker.Get(), worker);
    EXPECT_EQ(config->_workerMover.Get(), worker->GetComponent<ContentTestMover>());
    // The field accepts a ContentTestCondition, and the "class" key of the inline record decides
    // what is created. The cast checks that the derived class was built and not the field's own
    // class.
    auto* goal = dynamic_cast<ContentTestAllOf*>(config->_goal.get());
    ASSERT_NE(goal, nullptr);
    ASSERT_EQ(goal->_parts.size(), 1u);
    EXPECT_EQ(goal->_parts[0]->ClassName(), "ContentTestCondition");
    EXPECT_EQ(goal->_parts[0]->_count, 3);
    EXPECT_EQ(goal->_parts[0]->_resource.Get(), wood);
}

// Templates are complete objects that can be inspected in place. They sit in the runtime's
// template scene, which is not live, and that is why their components stay un-awake and the
// journal stays empty.
TEST_F(ContentDatabaseTest, TemplatesAreReadableWithoutInstantiatingAndRunNoHooks) {
    LoadFolder(GoodContent());
    ASSERT_TRUE(loadedClean) << ::testing::PrintToString(Texts(database.Problems()));

    GameObject* worker = database.TemplateAt("units/worker");
    GameObject* cart = database.TemplateAt("units/cart");
    ASSERT_NE(worker, nullptr);
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(worker->GetScene(), &runtime.TemplateScene());
    EXPECT_FALSE(worker->GetScene()->IsLive());
    EXPECT_EQ(cart->Name(), "cart");
    EXPECT_EQ(worker->Tag(), "Player");
    EXPECT_EQ(worker->GetTransform().LocalPosition(), (Engine::Vec3{1, 2, 0}));
    EXPECT_EQ(worker->GetTransform().LocalScale(), (Engine::Vec3{2, 2, 1}));
    // The angle is read back through a conversion to Euler degrees in floating point, so it is
    // compared with a tolerance where position and scale are compared exactly.
    EXPECT_NEAR(worker->GetTransform().LocalRotation().EulerDegrees().z, 90.0f, 1e-3f);

    auto* mover = worker->GetComponent<ContentTestMover>();
    ASSERT_NE(mover, nullptr);
    ASSERT_EQ(worker->ChildCount(), 1u);
    GameObject& hand = worker->Child(0);
    EXPECT_EQ(mover->_speed, 2.5f);
    EXPECT_EQ(mover->_target.Get(), &hand);
    EXPECT_EQ(mover->_partner.Get(), hand.GetComponent<ContentTestMover>());
    // The worker's hand spawns the cart and the cart spawns the worker. The two template files
    // refer to each other, so no reading order would have both targets ready in advance.
    EXPECT_EQ(hand.GetComponent<ContentTestMover>()->_spawn.Get(), cart);
    EXPECT_EQ(cart->GetComponent<ContentTestMover>()->_spawn.Get(), worker);
    EXPECT_FALSE(mover->IsAwake());
    EXPECT_TRUE(HookJournal().empty());
    // Templates are not found by scene searches.
    EXPECT_EQ(Engine::FindObjectOfType<ContentTestMover>(true), nullptr);
}

// A copy treats its fields in three ways: references to objects inside the copied tree move to the
// copy's own objects, references to assets and other templates stay as they are, and owned inline
// records are duplicated.
TEST_F(ContentDatabaseTest, TemplateCopiesRedirectReferencesInsideTheTreeAndKeepOthers) {
    LoadFolder(GoodContent());
    ASSERT_TRUE(loadedClean) << ::testing::PrintToString(Texts(database.Problems()));
    GameObject* worker = database.TemplateAt("units/worker");
    ASSERT_NE(worker, nullptr);
    auto* wood = database.AssetAt<ContentTestResource>("resources/wood");

    GameObject& first = Engine::Instantiate(*worker);
    GameObject& second = Engine::Instantiate(*worker);
    // Two copies are made because a single one could not show whether copies share a child; the
    // check after the loop compares their children directly.
    for (GameObject* copy : {&first, &second}) {
        auto* mover = copy->GetComponent<ContentTestMover>();
        ASSERT_NE(mover, nullptr);
        ASSERT_EQ(copy->ChildCount(), 1u);
        EXPECT_EQ(mover->_target.Get(), &copy->Child(0));
        EXPECT_EQ(mover->_partner.Get(), copy->Child(0).GetComponent<ContentTestMover>());
        EXPECT_EQ(mover->_resource.Get(), wood);
        // The cart is a template outside the worker's tree, so the copied field still points at
        // the template itself.
        EXPECT_EQ(copy->Child(0).GetComponent<ContentTestMover>()->_spawn.Get(), database.TemplateAt("units/cart"));
        ASSERT_NE(mover->_condition, nullptr);
        EXPECT_EQ(mover->_condition->_count, 2);
        // The count is equal but the address differs: the copy owns its condition, so changing it
        // at run time would not reach the template.
        EXPECT_NE(mover->_condition.get(), worker->GetComponent<ContentTestMover>()->_condition.get());
        // No frame has run yet, so Awake must have happened within Instantiate.
        EXPECT_TRUE(mover->IsAwake());
    }
    EXPECT_NE(&first.Child(0), &second.Child(0));
    // The template is unchanged.
    EXPECT_EQ(worker->GetComponent<ContentTestMover>()->_target.Get(), &worker->Child(0));
    // Making copies must neither redirect the template's own fields nor wake it, or later copies
    // would start from altered data.
    EXPECT_FALSE(worker->GetComponent<ContentTestMover>()->IsAwake());
}

TEST_F(ContentDatabaseTest, SceneIsBuiltFromItsFileAndHooksRunOnlyOnActivation) {
    LoadFolder(GoodContent());
    ASSERT_TRUE(loadedClean) << ::testing::PrintToString(Texts(database.Problems()));
    EXPECT_THAT(database.SceneNames(), ElementsAre("Level 1", "Menu"));
    EXPECT_TRUE(Engine::SceneManager::HasScene("Menu"));
    EXPECT_FALSE(Engine::SceneManager::HasScene("Nowhere"));

    // LoadScene only files a request. The journal is still empty afterwards, and the scene becomes
    // active in the runtime.Frame call that follows, so checking the active scene before that
    // frame would look at the wrong one.
    Engine::SceneManager::LoadScene(database.Project().StartScene());
    EXPECT_TRUE(HookJournal().empty());
    runtime.Frame(0.02f);

    Engine::Scene& scene = Engine::SceneManager::GetActiveScene();
    ASSERT_EQ(scene.Name(), "Level 1");
    ASSERT_EQ(scene.RootCount(), 4u);
    GameObject& first = scene.Root(0);
    GameObject& copy = scene.Root(1);
    GameObject& group = scene.Root(2);
    GameObject& last = scene.Root(3);
    EXPECT_EQ(first.Name(), "First");
    EXPECT_EQ(copy.Name(), "Worker A");
    EXPECT_EQ(last.Tag(), "Main Base");
    EXPECT_FALSE(group.ActiveSelf());

    // Every object and field existed before the first creation hook; hooks ran in scene order.
    EXPECT_THAT(HookJournal(), ElementsAre("Awake First movers=5 partnerSpeed=4 partnerAwake=0", "OnEnable First",
                                           "Awake Worker A movers=5 partnerSpeed=1 partnerAwake=1", "OnEnable Worker A",
                                           "Awake Hand movers=5 partnerSpeed=-1 partnerAwake=0", "OnEnable Hand",
                                           "Awake Last movers=5 partnerSpeed=-1 partnerAwake=0"));

    // References within the file, to template copies and to templates.
    auto* firstMover = first.GetComponent<ContentTestMover>();
    EXPECT_EQ(firstMover->_partner.Get(), last.GetComponent<ContentTestMover>());
    // A reference to a scene object made from a template leads to the copy in this scene, not to
    // the template.
    EXPECT_EQ(firstMover->_target.Get(), &copy);
    EXPECT_EQ(firstMover->_spawn.Get(), database.TemplateAt("units/cart"));
    EXPECT_FALSE(last.GetComponent<ContentTestMover>()->Enabled());

    // The template copy: the template's tree and values, with the scene's overrides.
    EXPECT_EQ(copy.Tag(), "Player");
    EXPECT_EQ(copy.GetTransform().LocalPosition(), (Engine::Vec3{10, 0, 0}));
    // The scene entry lists a component of a class the template already has. Its values are laid
    // over the existing component, so the count stays 1 and speed goes from the template's 2.5 to
    // 9.
    ASSERT_EQ(copy.ComponentCount(), 1u);
    auto* copyMover = copy.GetComponent<ContentTestMover>();
    EXPECT_EQ(copyMover->_speed, 9.0f);
    EXPECT_EQ(copyMover->_partner.Get(), firstMover);
    ASSERT_EQ(copy.ChildCount(), 1u);
    // Fields the scene does not override keep what the template copy gave them: the target is the
    // copy's own child, and the resource is the shared asset.
    EXPECT_EQ(copyMover->_target.Get(), &copy.Child(0));
    EXPECT_EQ(copyMover->_resource.Get(), database.AssetAt("resources/wood"));
}

// Scenes are rebuilt when loaded, but assets belong to the database and are not read again, so a
// value changed during play is still there when the level comes back.
TEST_F(ContentDatabaseTest, AssetsKeepTheirRunTimeStateAcrossSceneLoads) {
    LoadFolder(GoodContent());
    auto* wood = database.AssetAt<ContentTestResource>("resources/wood");
    ASSERT_NE(wood, nullptr);
    Engine::SceneManager::LoadScene("Level 1");
    runtime.Frame(0.02f);
    wood->_amount = 99;
    // Going through another scene makes the second load of Level 1 a real change of scene. Each
    // request needs its own frame to take effect.
    Engine::SceneManager::LoadScene("Menu");
    runtime.Frame(0.02f);
    Engine::SceneManager::LoadScene("Level 1");
    runtime.Frame(0.02f);

    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Level 1");
    EXPECT_EQ(database.AssetAt("resources/wood"), wood);
    EXPECT_EQ(wood->_amount, 99);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Root(1).GetComponent<ContentTestMover>()->_resource.Get(), wood);
}

// LoadSources takes the texts directly, so no folder is needed. The asset refers to itself, the
// shortest possible reference cycle, and the scene uses the template by the path given as the
// source's first value.
TEST_F(ContentDatabaseTest, InMemorySourcesLoadLikeFiles) {
    Engine::ContentSources sources;
    sources.project = Engine::ContentSource{"", "memory/project.json", R"({"startScene": "Mem"})", {}};
    sources.assets.push_back({"resources/wood",
                              "memory/wood.asset.json",
                              R"({"class": "ContentTestResource", "_next": {"asset": "resources/wood"}})",
                              {}});
    sources.templates.push_back(
        {"thing", "memory/thing.template.json", R"({"components": [{"class": "ContentTestMover"}]})", {}});
    sources.scenes.push_back({"Mem",
                              "memory/Mem.scene.json",
                              R"({"objects": [{"template": "thing", "components": [{"class": "ContentTestMover",
                                   "_resource": {"asset": "resources/wood"}}]}]})",
                              {}});
    ASSERT_TRUE(database.LoadSources(sources)) << ::testing::PrintToString(Texts(database.Problems()));
    auto* wood = database.AssetAt<ContentTestResource>("resources/wood");
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->_next.Get(), wood);

    // Building into a scene made by hand bypasses SceneManager. The scene is filled but not
    // activated, so no hook runs.
    Engine::Scene scene("Mem", Engine::Scene::Kind::Loaded);
    ASSERT_TRUE(database.BuildScene("Mem", scene));
    ASSERT_EQ(scene.RootCount(), 1u);
    // Neither the template nor the scene entry gives a name, so the object takes the last part of
    // the template path.
    EXPECT_EQ(scene.Root(0).Name(), "thing");
    EXPECT_EQ(scene.Root(0).GetComponent<ContentTestMover>()->_resource.Get(), wood);
    EXPECT_TRUE(HookJournal().empty());
    EXPECT_TRUE(database.Problems().empty());

    // Content is loaded once per run.
    EXPECT_FALSE(database.LoadSources(sources));
    EXPECT_EQ(database.Assets().size(), 1u);
}

// Uses its own objects and not the fixture, because the database must be destroyed in the middle
// of the test while the runtime lives on.
TEST(ContentDatabaseLifetimeTest, ScenesAndTemplatesGoWithTheDatabaseWhileTheRuntimeGoesOn) {
    Engine::LogCapture capture;
    Engine::Runtime runtime;
    ContentFolderFixture folder(GoodContent());
    // Declared outside the block so that it outlives the database. A Ref turns empty once its
    // object is destroyed, which a raw pointer could not show.
    Engine::Ref<GameObject> worker;
    {
        ContentDatabase database(runtime);
        ASSERT_TRUE(database.Load(folder.Folder()));
        worker = Engine::Ref<GameObject>(database.TemplateAt("units/worker"));
        EXPECT_TRUE(Engine::SceneManager::HasScene("Menu"));
    }
    EXPECT_FALSE(worker);
    EXPECT_EQ(runtime.TemplateScene().RootCount(), 0u);
    EXPECT_EQ(ContentDatabase::TryCurrent(), nullptr);
    EXPECT_FALSE(Engine::SceneManager::HasScene("Menu"));
    // The scene's source went away with the database, so the request cannot lead to an active
    // scene of that name, even after a frame has processed it.
    Engine::SceneManager::LoadScene("Menu");
    runtime.Frame(0.02f);
    EXPECT_NE(Engine::SceneManager::ActiveSceneName(), "Menu");
}

// ---- Problems ----------------------------------------------------------------------------------------

struct BadCase {
    // Also becomes the suffix of the test name, so it must be unique among the cases and contain
    // no spaces or punctuation.
    const char* name;
    // Files replaced in (or added to) the good content.
    ContentFiles changes;
    // The one error expected, as the validator prints it.
    std::string expected;
    // What must still have loaded.
    std::function<void(ContentDatabase&)> restLoaded;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe the
// parameter. Without it, the raw bytes of the struct would be printed.
void PrintTo(const BadCase& bad, std::ostream* out) { *out << bad.name; }

// Builds Level 1 once more into a fresh scene and looks at the last object, which comes after the
// broken one: speed 4 there shows that reading went on past the error. The count is checked again
// before Root(3) because EXPECT_EQ does not stop the function.
void SceneStillHasFourRoots(ContentDatabase& database) {
    Engine::Scene scene("Level 1", Engine::Scene::Kind::Loaded);
    database.BuildScene("Level 1", scene);
    EXPECT_EQ(scene.RootCount(), 4u);
    if (scene.RootCount() == 4u) {
        EXPECT_EQ(scene.Root(3).GetComponent<ContentTestMover>()->_speed, 4.0f);
    }
}

// For cases that break or add a single file under assets/resources. Wood is left out on purpose,
// since several of these cases make it fail to load.
void OtherAssetsLoaded(ContentDatabase& database) {
    EXPECT_NE(database.AssetAt("resources/stone"), nullptr);
    EXPECT_NE(database.AssetAt("config/main"), nullptr);
    EXPECT_NE(database.TemplateAt("units/worker"), nullptr);
}

// The first path is the key within the content folder, the second is how the same file appears in
// problem texts. They have to be changed together.
const char* const kScene = "scenes/Level 1.scene.json";
const char* const kSceneFile = "content/scenes/Level 1.scene.json";

// The good Level 1 with `firstComponent` as the first object's component.
std::string SceneWithFirstComponent(const std::string& firstComponent) {
    // The inserted component lands at /objects/0/components/0, the pointer the cases expect. A
    // sound component with speed 3 follows it, so a case can check that its neighbour survives,
    // and there are four objects to suit SceneStillHasFourRoots.
    return R"({"objects": [
        {"name": "First", "components": [)" +
           firstComponent + R"(, {"class": "ContentTestMover", "_speed": 3}]},
        {"template": "units/worker", "id": "worker"},
        {"name": "Group"},
        {"name": "Last", "components": [{"class": "ContentTestMover", "_speed": 4}]}
    ]})";
}

// Builds the table for ContentProblemTest. Expected texts are complete, in the form file, JSON
// pointer, message; problems with a file as a whole have a line and column or no position instead.
// Rewording a message in the loader means changing it here too.
std::vector<BadCase> BadCases() {
    std::vector<BadCase> cases;
    cases.push_back({"WrongType",
                     {{kScene, SceneWithFirstComponent(R"({"class": "ContentTestMover", "_speed": "fast"})")}},
                     std::string(kSceneFile) + ": /objects/0/components/0/_speed: expected a number, found a string",
                     [](ContentDatabase& database) {
                         SceneStillHasFourRoots(database);
                         Engine::Scene scene("Level 1", Engine::Scene::Kind::Loaded);
                         database.BuildScene("Level 1", scene);
                         // In a lambda, a failed ASSERT leaves just the lambda, which is enough to
                         // keep ComponentAt below from going past the end.
                         ASSERT_EQ(scene.Root(0).ComponentCount(), 2u);
                         // The value with the wrong type is skipped and the field keeps its
                         // default of 1, while the component itself stays.
                         EXPECT_EQ(dynamic_cast<ContentTestMover&>(scene.Root(0).ComponentAt(0))._speed, 1.0f);
                         EXPECT_EQ(dynamic_cast<ContentTestMover&>(scene.Root(0).ComponentAt(1))._speed, 3.0f);
                     }});
    cases.push_back(
        {"UnknownField",
         {{kScene, SceneWithFirstComponent(R"({"class": "ContentTestMover", "_sped": 2})")}},
         std::string(kSceneFile) + ": /objects/0/components/0/_sped: unknown field '_sped' for class ContentTestMover",
         SceneStillHasFourRoots});
    cases.push_back(
        {"UnknownClass",
         {{kScene, SceneWithFirstComponent(R"({"class": "ContentTestMoover", "_speed": 2})")}},
         std::string(kSceneFile) +
             ": /objects/0/components/0/class: unknown class 'ContentTestMoover'; the component is left out",
         [](ContentDatabase& database) {
             SceneStillHasFourRoots(database);
             Engine::Scene scene("Level 1", Engine::Scene::Kind::Loaded);
             database.BuildScene("Level 1", scene);
             // One component is left of the two in the file. The unknown one is dropped whole, so
             // GetComponent now finds the neighbour with speed 3.
             ASSERT_EQ(scene.Root(0).ComponentCount(), 1u);
             EXPECT_EQ(scene.Root(0).GetComponent<ContentTestMover>()->_speed, 3.0f);
         }});
    // The class is registered but is not a component, so this takes a different path from an
    // unknown name and has its own message.
    cases.push_back({"NotAComponentClass",
                     {{kScene, SceneWithFirstComponent(R"({"class": "ContentTestResource"})")}},
                     std::string(kSceneFile) +
                         ": /objects/0/components/0/class: class 'ContentTestResource' is not a component class; the "
                         "component is left out",
                     SceneStillHasFourRoots});
    cases.push_back(
        {"DanglingAssetReference",
         {{kScene,
           SceneWithFirstComponent(R"({"class": "ContentTestMover", "_resource": {"asset": "resources/wod"}})")}},
         std::string(kSceneFile) +
             ": /objects/0/components/0/_resource: dangling reference {\"asset\":\"resources/wod\"}: there is no asset "
             "'resources/wod'",
         SceneStillHasFourRoots});
    // Ids are looked up within the same file, so an object elsewhere with this id would not
    // satisfy the reference.
    cases.push_back(
        {"DanglingObjectReference",
         {{kScene, SceneWithFirstComponent(R"({"class": "ContentTestMover", "_target": {"object": "nobody"}})")}},
         std::string(kSceneFile) +
             ": /objects/0/components/0/_target: dangling reference {\"object\":\"nobody\"}: no object or component "
             "has the id 'nobody' in this file",
         SceneStillHasFourRoots});
    // The asset exists, but its class does not fit the field. The message calls it "main" because
    // an asset without a name goes by its file stem.
    cases.push_back(
        {"WrongReferenceClass",
         {{kScene, SceneWithFirstComponent(R"({"class": "ContentTestMover", "_resource": {"asset": "config/main"}})")}},
         std::string(kSceneFile) +
             ": /objects/0/components/0/_resource: reference {\"asset\":\"config/main\"} points at main "
             "(ContentTestConfig), which is not a ContentTestResource",
         SceneStillHasFourRoots});
    // A component field may name an object, and then the component of the field's class on that
    // object is meant. G has none, so the reference fails, but both objects are still built.
    cases.push_back(
        {"ComponentReferenceToObjectWithoutIt",
         {{"scenes/Other.scene.json",
           R"({"objects": [{"name": "G", "id": "g"}, {"components": [{"class": "ContentTestMover", "_partner": {"object": "g"}}]}]})"}},
         "content/scenes/Other.scene.json: /objects/1/components/0/_partner: reference {\"object\":\"g\"}: the "
         "object 'G' has no component of class ContentTestMover",
         [](ContentDatabase& database) {
             Engine::Scene scene("Other", Engine::Scene::Kind::Loaded);
             database.BuildScene("Other", scene);
             EXPECT_EQ(scene.RootCount(), 2u);
         }});
    cases.push_back(
        {"UnknownTag",
         {{kScene, R"({"objects": [{"name": "A", "tag": "Plyer"}, {"name": "B", "tag": "Player"}]})"}},
         std::string(kSceneFile) + ": /objects/0/tag: unknown tag 'Plyer' (tags are listed in project.json)",
         [](ContentDatabase& database) {
             Engine::Scene scene("Level 1", Engine::Scene::Kind::Loaded);
             database.BuildScene("Level 1", scene);
             ASSERT_EQ(scene.RootCount(), 2u);
             // The object is kept and falls back to "Untagged"; the next object, with a listed
             // tag, is not affected.
             EXPECT_EQ(scene.Root(0).Tag(), "Untagged");
             EXPECT_EQ(scene.Root(1).Tag(), "Player");
         }});
    cases.push_back({"UnknownObjectKey",
                     {{kScene, R"({"objects": [{"name": "A", "positon": [1, 2]}]})"}},
                     std::string(kSceneFile) +
                         ": /objects/0/positon: unknown key 'positon' for an object (known: name, id, tag, active, "
                         "position, rotation, scale, components, children, template)",
                     [](ContentDatabase& database) {
                         Engine::Scene scene("Level 1", Engine::Scene::Kind::Loaded);
                         database.BuildScene("Level 1", scene);
                         EXPECT_EQ(scene.RootCount(), 1u);
                     }});
    cases.push_back({"InlineObjectOfWrongClass",
                     {{"assets/config/main.asset.json",
                       R"({"class": "ContentTestConfig", "_title": "T", "_goal": {"class": "ContentTestResource"}})"}},
                     "content/assets/config/main.asset.json: /_goal/class: class 'ContentTestResource' is not a "
                     "ContentTestCondition",
                     [](ContentDatabase& database) {
                         auto* config = database.AssetAt<ContentTestConfig>("config/main");
                         ASSERT_NE(config, nullptr);
                         // The title is still read although the inline record beside it is
                         // rejected and leaves the goal null.
                         EXPECT_EQ(config->_title, "T");
                         EXPECT_EQ(config->_goal, nullptr);
                     }});
    cases.push_back({"UnknownAssetClass",
                     {{"assets/resources/wood.asset.json", R"({"class": "Wood", "_amount": 1})"}},
                     "content/assets/resources/wood.asset.json: /class: unknown class 'Wood'; the asset is not loaded",
                     [](ContentDatabase& database) {
                         EXPECT_EQ(database.AssetAt("resources/wood"), nullptr);
                         EXPECT_NE(database.AssetAt("resources/stone"), nullptr);
                         EXPECT_NE(database.AssetAt("config/main"), nullptr);
                     }});
    cases.push_back(
        {"SyntaxError",
         {{"assets/resources/wood.asset.json", "{\n  \"class\": \"ContentTestResource\"\n  \"_amount\": 1\n}"}},
         "content/assets/resources/wood.asset.json: line 3, column 11: syntax error while parsing object - "
         "unexpected string literal; expected '}'; the file is not loaded",
         OtherAssetsLoaded});
    // The object is the first level, so the 256th '[' opens level 257.
    const std::string deepPrefix = R"({"class": "ContentTestResource", "_amount": )";
    // The brackets are balanced, so depth is the sole fault in the text. The expected column is
    // that of the 256th bracket, counted from the end of the prefix.
    cases.push_back(
        {"TooDeep",
         {{"assets/resources/wood.asset.json", deepPrefix + std::string(300, '[') + std::string(300, ']') + "}"}},
         "content/assets/resources/wood.asset.json: line 1, column " + std::to_string(deepPrefix.size() + 256) +
             ": objects and lists are nested more than 256 levels deep; the file is not loaded",
         OtherAssetsLoaded});
    // The padding is whitespace, so the JSON stays valid and size alone is at fault. The spaces
    // already make 16777216 bytes, exactly the limit, and the 46 bytes of JSON in front bring the
    // file to 16777262.
    const std::string big = R"({"class": "ContentTestResource", "_amount": 1})" + std::string(16 * 1024 * 1024, ' ');
    cases.push_back({"TooBig",
                     {{"assets/resources/wood.asset.json", big}},
                     "content/assets/resources/wood.asset.json: the file is " + std::to_string(big.size()) +
                         " bytes long, more than the limit of 16777216 bytes",
                     OtherAssetsLoaded});
    // Reported as an error even though the asset loads: severity does not tell whether the object
    // was dropped.
    cases.push_back(
        {"DuplicateKey",
         {{"assets/resources/wood.asset.json", R"({"class": "ContentTestResource", "_amount": 1, "_amount": 2})"}},
         "content/assets/resources/wood.asset.json: /_amount: duplicate key '_amount'; the last value is used",
         [](ContentDatabase& database) {
             EXPECT_EQ(database.AssetAt<ContentTestResource>("resources/wood")->_amount, 2);
         }});
    // 2^63 as a double: max (2^63 - 1) rounds up to it, so a check against max alone would let it through.
    cases.push_back({"IntegerJustPastTheRange",
                     {{"assets/resources/wood.asset.json",
                       R"({"class": "ContentTestResource", "_amount": 1, "_total": 9223372036854775808.0})"}},
                     "content/assets/resources/wood.asset.json: /_total: integer 9.223372036854776e+18 is out of range "
                     "for int64",
                     [](ContentDatabase& database) {
                         auto* wood = database.AssetAt<ContentTestResource>("resources/wood");
                         ASSERT_NE(wood, nullptr);
                         EXPECT_EQ(wood->_amount, 1);
                         // The value out of range is not clamped. The field stays at 0, and the
                         // amount before it is read as usual.
                         EXPECT_EQ(wood->_total, 0);
                     }});
    // A file whose name doesn't fit the pattern is reported and not silently passed over, so a
    // misspelled extension does not look like a missing asset.
    cases.push_back(
        {"MisnamedFile",
         {{"assets/resources/iron.json", R"({"class": "ContentTestResource"})"}},
         "content/assets/resources/iron.json: the file is not read: files in assets/ are named *.asset.json",
         OtherAssetsLoaded});
    // The replacement project file repeats the tags because the scenes still use them; without the
    // list they would add unknown-tag errors that have nothing to do with this case.
    cases.push_back({"MissingStartScene",
                     {{"project.json", R"({"tags": ["Player", "Main Base"], "startScene": "Level 2"})"}},
                     "content/project.json: /startScene: the start scene 'Level 2' does not exist (scenes are "
                     "scenes/<Name>.scene.json)",
                     SceneStillHasFourRoots});
    cases.push_back({"TemplateCopyInTemplate",
                     {{"templates/units/cart.template.json", R"({"template": "units/worker"})"}},
                     "content/templates/units/cart.template.json: /template: template copies are only allowed in scene "
                     "files; the object is left out",
                     [](ContentDatabase& database) {
                         // The copy is the root object of this file, so leaving it out leaves no
                         // template at all. The worker still loads, although its hand refers to
                         // the cart.
                         EXPECT_EQ(database.TemplateAt("units/cart"), nullptr);
                         EXPECT_NE(database.TemplateAt("units/worker"), nullptr);
                     }});
    return cases;
}

class ContentProblemTest : public ContentDatabaseTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ContentProblemTest, NamesFileAndPointerLogsItAndLoadsTheRest) {
    const BadCase& bad = GetParam();
    ContentFiles files = GoodContent();
    // Assigning by path replaces a good file or adds a new one, depending on whether the path is
    // already there.
    for (const auto& [path, text] : bad.changes) files[path] = text;
    LoadFolder(files);
    // Scene problems show when the scene is built, as the validator does.
    for (const std::string& name : database.SceneNames()) {
        Engine::Scene scene(name, Engine::Scene::Kind::Loaded);
        database.BuildScene(name, scene);
    }

    // Problems from the good parts that now point at something missing are not part of the case.
    std::vector<std::string> errors;
    // Warnings are left out, so a case is met only by a problem of error severity.
    for (const ContentProblem& p : database.Problems()) {
        if (p.severity == ContentProblem::Severity::Error) errors.push_back(p.Text());
    }
    // Contains and not an exact list, because one broken file can cause further errors: without
    // wood, for instance, the references to it from stone and config/main dangle as well.
    EXPECT_THAT(errors, ::testing::Contains(bad.expected));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, bad.expected));
    // Runs last because many of these checks build scenes again, which could report the same
    // problems a second time after the list has been collected.
    bad.restLoaded(database);
}

// The generator turns the case name into the test name, so a failing case can be picked with a
// filter by word and not by index.
INSTANTIATE_TEST_SUITE_P(BadInputs, ContentProblemTest, ::testing::ValuesIn(BadCases()),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// ---- Validator ---------------------------------------------------------------------------------------

TEST(ContentValidatorTest, ExitsZeroOnGoodContentAndOneWithEveryProblemListed) {
    Engine::LogCapture capture;
    {
        ContentFolderFixture good(GoodContent());
        std::ostringstream out;
        // The validator gets only a folder and a stream, and its return value serves as the exit
        // code. The written report is shown if the code is not 0.
        EXPECT_EQ(Engine::ContentValidator::Run(good.Folder(), out), 0) << out.str();
        EXPECT_THAT(out.str(),
                    HasSubstr("Content is valid: 0 errors, 0 warnings in 3 assets, 2 templates and 2 scenes"));
    }
    {
        ContentFiles files = GoodContent();
        files["scenes/menus/Menu.scene.json"] = R"({"objects": [{"name": "Title", "tag": 3}]})";
        // A second asset of the same class named "Wood" makes lookup by name ambiguous, which is a
        // warning and not an error. It also raises the asset count from 3 to 4.
        files["assets/resources/copy.asset.json"] = R"({"class": "ContentTestResource", "name": "Wood"})";
        ContentFolderFixture bad(files);
        std::ostringstream out;
        // The code is 1 because of the tag error. The summary line counts errors and warnings
        // separately.
        EXPECT_EQ(Engine::ContentValidator::Run(bad.Folder(), out), 1);
        EXPECT_THAT(out.str(), HasSubstr("content/scenes/menus/Menu.scene.json: /objects/0/tag: expected a tag name, "
                                         "found a number\n"));
        // The warning is placed on wood and names copy as the other one; copy comes first in path
        // order.
        EXPECT_THAT(out.str(), HasSubstr("content/assets/resources/wood.asset.json: warning: the asset name 'Wood' of "
                                         "class ContentTestResource is also used by assets/resources/copy"));
        EXPECT_THAT(out.str(), HasSubstr("Content has problems: 1 error, 1 warning in 4 assets"));
    }
    {
        std::ostringstream out;
        // A folder that doesn't exist has to count as a failure. Treated as empty content, it
        // would let a mistyped path pass as valid.
        EXPECT_EQ(Engine::ContentValidator::Run("/nonexistent/content", out), 1);
    }
}

}  // namespace
}  // namespace ContentTest
