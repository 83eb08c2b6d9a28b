// A level built in code for the work and path markers: a straight road with the base at its start, a camera, the
// level interface canvas with the drawers, and builders for targets, obstacles and templates.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/headless/headless_driver.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/platform/platform_info.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "framework/core/cachable_prefab.h"
#include "framework/economy/resource.h"
#include "framework/economy/task.h"
#include "framework/economy/task_manager.h"
#include "framework/economy/work_component.h"
#include "framework/levelobject/level_object.h"
#include "framework/navigation/nav_graph_point.h"
#include "framework/navigation/support/straight_road.h"
#include "framework/profile/profile_manager.h"
#include "game/level/level_orders.h"
#include "game/level/velora_level.h"
#include "game/level/velora_level_config.h"
#include "game/level_ui/blocked_path_drawer.h"
#include "game/level_ui/quest_mark_drawer.h"
#include "game/level_ui/task_mark_drawer.h"
#include "game/level_ui/work_progress_drawer.h"
#include "game/profile/velora_player_profile.h"

namespace MarksTest {

// A level object with the states "Work" (offering `tasks`) and "Done", a work record for "Work" and one workpoint
// (a road point of radius 0.5) below it, `workpointOffset` to the right of the object.
struct TargetSpec {
    // Also the key by which tests find the object again through Object(), and the start of the
    // workpoint's name, as in "Hut workpoint".
    std::string name{};
    float x = 0.0f;
    float y = 0.0f;
    // Not owned here. Tasks from MakeTask live in the fixture's assets; an empty list makes "Work"
    // a state that offers nothing.
    std::vector<Tessel::Task*> tasks{};
    // In seconds; 2 s are 100 frames of the fixture's 0.02 s.
    float workTime = 2.0f;
    Tessel::WorkStateType rule = Tessel::WorkStateType::WorkStartsWithAllWorkers;
    // False leaves out the work component, the case in which the signs log an error.
    bool withWork = true;
    bool withWorkpoint = true;
    float workpointOffset = 0.0f;
    // Added behind "Work" and "Done", without tasks and without a work record.
    std::vector<std::string> extraStates{};
    // Has to name a state the object gets: "Work", "Done" or one of extraStates.
    std::string initialState = "Work";
};

// Creates the object and, if asked for, its workpoint directly in `scene`, which is why tests call
// it from the builder they hand to LoadLevel. The returned component belongs to the new object,
// and more components can be added through it, as the sign tests do.
inline Tessel::LevelObject& MakeTarget(Engine::Scene& scene, const TargetSpec& spec) {
    Engine::GameObject& object = Engine::GameObject::Create(spec.name, scene);
    object.GetTransform().SetPosition({spec.x, spec.y, 0.0f});
    auto& levelObject = object.AddComponent<Tessel::LevelObject>();
    Tessel::LevelObjectState work("Work");
    std::vector<Engine::Ref<Tessel::Task>> tasks;
    // The order of the spec is kept, so the first task given is the one tests read with
    // Tasks().front().
    for (Tessel::Task* task : spec.tasks) tasks.emplace_back(task);
    work.SetTasks(tasks);
    // The braces copy `work`, so its tasks have to be set before this line; tasks set on it later
    // would not reach the list.
    std::vector<Tessel::LevelObjectState> states{work, Tessel::LevelObjectState("Done")};
    for (const std::string& extra : spec.extraStates) states.emplace_back(extra);
    levelObject.SetStates(states);
    levelObject.SetInitialStateName(spec.initialState);
    if (spec.withWork) {
        auto& component = object.AddComponent<Tessel::WorkComponent>();
        Tessel::WorkComponentState record;
        // The record covers "Work" alone, so there is no work to do in "Done" or in an extra
        // state.
        record.SetStatesList(Tessel::LevelObjectStatesList({"Work"}));
        record.SetStateType(spec.rule);
        record.SetWorkTime(spec.workTime);
        component.SetComponentStates({record});
    }
    if (spec.withWorkpoint) {
        Engine::GameObject& point = Engine::GameObject::Create(spec.name + " workpoint", scene);
        // Parented first and placed afterwards, so that the offset counts from the object: a
        // target at x 16 with offset 2 has its workpoint at x 18. As a child, the workpoint also
        // follows when a test moves the object.
        point.SetParent(&object, false);
        point.GetTransform().SetLocalPosition({spec.workpointOffset, 0.0f, 0.0f});
        point.AddComponent<Tessel::NavGraphPoint>()._radius = 0.5f;
        point.AddComponent<Tessel::OccupableWorkpoint>();
    }
    return levelObject;
}

// A road point at x (on the road y = 0).
inline Tessel::NavGraphPoint& MakePoint(Engine::Scene& scene, const std::string& name, float x, bool obstacle,
                                        const std::string& tag = "Untagged") {
    Engine::GameObject& object = Engine::GameObject::Create(name, scene);
    // The tag is how the base is told from other points: LoadLevel passes LevelOrders::kBaseTag
    // for it, and the remaining points keep the default.
    object.SetTag(tag);
    object.GetTransform().SetPosition({x, 0.0f, 0.0f});
    auto& point = object.AddComponent<Tessel::NavGraphPoint>();
    point._radius = 0.5f;
    // An obstacle blocks the road beyond it as seen from the base. Tests open the road again by
    // deactivating the point's object.
    point._obstacle = obstacle;
    return point;
}

// An interface element below `parent` with a rectangle of `size`, anchored at the parent's centre.
inline Engine::GameObject& MakeElement(Engine::Scene& scene, const std::string& name, Engine::GameObject* parent,
                                       Engine::Vec2 size = {24.0f, 24.0f}) {
    Engine::GameObject& object = Engine::GameObject::Create(name, scene, parent);
    object.AddComponent<Engine::RectTransform>()._sizeDelta = size;
    return object;
}

// Holds the runtime, the assets and the icon templates of one test. The order of use is fixed: the
// constructor prepares profile and templates, the test makes its assets and changes config or
// profile, LoadLevel builds and runs the level, and only then do the lookups such as Bar(),
// Marks() and Object() have something to find.
class MarksFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;
    static constexpr float kBaseX = 0.0f;
    static constexpr Engine::Color kTemplateColor{0.9f, 0.3f, 0.3f, 1.0f};

    // Members are initialised before this body runs, so the runtime already exists when
    // MakeTemplates asks it for the template scene.
    MarksFixture() {
        Engine::PlatformInfo::SetRunning(true);
        // Without VELORA_HOME the profiles go to "marks_test" below the working directory.
        const char* home = std::getenv("VELORA_HOME");
        Tessel::ProfileManager::SetProfilesPath(std::filesystem::path(home != nullptr ? home : ".") / "marks_test");
        // The manager takes ownership. With a profile active this early, a test can change it
        // through Profile() before the level loads, as the hard game mode test does.
        Tessel::ProfileManager::Instance()->AdoptActiveProfile(std::make_unique<Velora::VeloraPlayerProfile>());
        MakeTemplates();
    }

    static Velora::VeloraPlayerProfile& Profile() {
        return *Tessel::ProfileManager::Instance()->GetActiveProfile<Velora::VeloraPlayerProfile>();
    }

    // Loads the level: road (0,0)–(40,0), base "Base" at x 0, camera "Main Camera" looking at (20, 0), the canvas
    // "UI" with "Bar" (WorkProgressDrawer, image "Fill"), "Marks" (TaskMarkDrawer), "Trail" (BlockedPathDrawer),
    // "Quests" / "Questions" (QuestMarkDrawers), plus what `build` adds. Runs until the level has started unless
    // `start` is false.
    void LoadLevel(const std::function<void(Engine::Scene&)>& build, bool start = true) {
        // Counted up before use, so the first load in a test is "Marks1" and a second one would
        // register its own scene, "Marks2".
        const std::string name = "Marks" + std::to_string(++_loads);
        // `build` is captured by copy, so the registered function keeps its own and does not
        // depend on the caller's argument.
        Engine::SceneManager::RegisterScene(name, [this, build](Engine::Scene& scene) {
            auto& level = Engine::GameObject::Create("Level", scene).AddComponent<Velora::VeloraLevel>();
            // Handed over by address: what a test sets in `config` before LoadLevel, such as
            // restricted tasks, is what the level gets.
            level.SetLevelConfig(&config);
            Engine::GameObject::Create("Tasks", scene).AddComponent<Tessel::TaskManager>();
            NavigationTest::MakeStraightRoad(scene);
            Engine::GameObject& camera = Engine::GameObject::Create("Main Camera", scene);
            camera.SetTag(Engine::Camera::kMainCameraTag);
            // Above the middle of the 40 unit road and 10 units in front of it along z.
            camera.GetTransform().SetPosition({20.0f, 0.0f, -10.0f});
            camera.AddComponent<Engine::Camera>()._orthographicSize = 5.0f;
            MakePoint(scene, "Base", kBaseX, false, Velora::LevelOrders::kBaseTag);

            // The root of the interface. Its name is part of the paths tests look up, such as
            // "UI/Quests".
            Engine::GameObject& ui = Engine::GameObject::Create("UI", scene);
            ui.AddComponent<Engine::RectTransform>();
            ui.AddComponent<Engine::Canvas>();
            Engine::GameObject& bar = MakeElement(scene, "Bar", &ui, {160.0f, 24.0f});
            // The fill is a child of the bar with the same size. The drawer sits on the bar and is
            // given the image of the fill.
            Engine::GameObject& fill = MakeElement(scene, "Fill", &bar, {160.0f, 24.0f});
            auto& image = fill.AddComponent<Engine::UiImage>();
            bar.AddComponent<Velora::WorkProgressDrawer>().SetBar(&image);
            MakeElement(scene, "Marks", &ui).AddComponent<Velora::TaskMarkDrawer>().SetCheckIcon(checkIcon);
            MakeElement(scene, "Trail", &ui)
                .AddComponent<Velora::BlockedPathDrawer>()
                .SetTemplates(freeIcon, crossIcon, blockedIcon);
            // Both quest drawers use the same template and differ in the question flag alone, so
            // each source should get its mark from exactly one of them.
            auto& quests = MakeElement(scene, "Quests", &ui).AddComponent<Velora::QuestMarkDrawer>();
            quests.SetQuestIcon(questIcon);
            auto& questions = MakeElement(scene, "Questions", &ui).AddComponent<Velora::QuestMarkDrawer>();
            questions.SetQuestIcon(questIcon);
            questions.SetIsQuestionMark(true);
            // Runs last, so what a test adds finds the level, the road and the canvas in place.
            // The check lets a test pass {}: calling an empty std::function would throw.
            if (build) build(scene);
        });
        Engine::SceneManager::LoadScene(name);
        // With `start` false the test takes over after this single frame, before waiting for the
        // start.
        driver.RunFrames(1);
        if (start) {
            // The limit turns a level that does not start into a failure instead of an endless
            // wait. ASSERT_TRUE returns from the function it stands in, which requires LoadLevel
            // to return void.
            ASSERT_TRUE(driver.RunUntil([] { return Tessel::Level::Instance()->Started(); }, 500));
        }
    }

    // The reference stays valid until the fixture is destroyed: `assets` holds pointers, so its
    // growth moves those and not the task. Without costs the task is free.
    Tessel::Task& MakeTask(const std::string& name, std::vector<Tessel::TaskCost> costs = {}) {
        auto task = std::make_unique<Tessel::Task>();
        task->SetName(name);
        task->SetTaskCostsNew(std::move(costs));
        // Taken before the move, since `task` is null once the vector owns the object.
        Tessel::Task& ref = *task;
        assets.push_back(std::move(task));
        return ref;
    }
    // Resources have to be made before the tasks whose costs point to them.
    Tessel::Resource& MakeResource(const std::string& name) {
        auto resource = std::make_unique<Tessel::Resource>();
        resource->SetName(name);
        Tessel::Resource& ref = *resource;
        assets.push_back(std::move(resource));
        return ref;
    }
    Engine::Sprite& MakeSprite(const std::string& name) {
        auto sprite = std::make_unique<Engine::Sprite>();
        sprite->SetName(name);
        Engine::Sprite& ref = *sprite;
        assets.push_back(std::move(sprite));
        return ref;
    }

    // The name has to belong to an object with a LevelObject component in the loaded level.
    static Tessel::LevelObject& Object(const std::string& name) {
        Engine::GameObject* object = Engine::FindGameObject(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<Tessel::LevelObject>();
    }
    // Usable once LoadLevel has built the "Tasks" object that carries the manager.
    static Tessel::TaskManager& Manager() { return *Tessel::TaskManager::Instance(); }
    static Engine::Camera& MainCamera() { return *Engine::Camera::Main(); }
    static Velora::WorkProgressDrawer& Bar() { return *Engine::FindObjectOfType<Velora::WorkProgressDrawer>(true); }
    static Velora::TaskMarkDrawer& Marks() { return *Engine::FindObjectOfType<Velora::TaskMarkDrawer>(true); }
    static Velora::BlockedPathDrawer& Trail() { return *Velora::BlockedPathDrawer::Instance(); }
    // The screen pixel (= the overlay canvas point) at which the main camera shows a level point.
    static Engine::Vec2 ScreenOf(Engine::Vec3 levelPoint) {
        // The depth in z is dropped, as the comparisons are made in the plane of the canvas.
        const Engine::Vec3 screen = MainCamera().WorldToScreenPoint(levelPoint);
        return {screen.x, screen.y};
    }
    static Engine::Vec2 PositionOf(const Engine::GameObject& object) {
        const Engine::Vec3 position = object.GetTransform().Position();
        return {position.x, position.y};
    }

    // Declared first: assets outlive the runtime, as loaded assets do.
    std::vector<std::unique_ptr<Engine::Asset>> assets;
    // Members are destroyed in reverse order, so the config, like the assets, is still there while
    // the runtime and its level go down.
    Velora::VeloraLevelConfig config;
    Engine::Runtime runtime;
    // Keeps working on `runtime`, so it has to be declared after it.
    Engine::HeadlessDriver driver{runtime, kFrame};
    // The five icons point to objects in the runtime's template scene and own nothing.
    // MakeTemplates fills them before a test body runs.
    Engine::GameObject* freeIcon = nullptr;
    Engine::GameObject* crossIcon = nullptr;
    Engine::GameObject* blockedIcon = nullptr;
    Engine::GameObject* checkIcon = nullptr;
    Engine::GameObject* questIcon = nullptr;

private:
    Engine::GameObject& MakeTemplate(const std::string& name, std::int32_t prefabId, bool withCanvas = false) {
        // Templates live in a scene of their own, apart from the levels, so lookups of marks in a
        // level concern the copies made by the drawers.
        Engine::Scene& templates = runtime.TemplateScene();
        Engine::GameObject& icon = Engine::GameObject::Create(name, templates);
        icon.AddComponent<Engine::RectTransform>()._sizeDelta = {24.0f, 24.0f};
        if (withCanvas) icon.AddComponent<Engine::Canvas>();
        icon.AddComponent<Engine::UiImage>().SetColor(kTemplateColor);
        // An id of 0 stands for a template without the CachablePrefab component.
        if (prefabId != 0) icon.AddComponent<Tessel::CachablePrefab>()._prefabId = prefabId;
        return icon;
    }
    void MakeTemplates() {
        // The ids only need to differ from each other, so that no two templates share one.
        freeIcon = &MakeTemplate("Free dot", 901);
        crossIcon = &MakeTemplate("Cross dot", 902);
        blockedIcon = &MakeTemplate("Blocked dot", 903);
        checkIcon = &MakeTemplate("Check", 904, true);
        // Made without a prefab id; the quest mark test expects a removed mark to be gone after a
        // frame.
        questIcon = &MakeTemplate("Quest", 0);
    }

    int _loads = 0;
};

}  // namespace MarksTest
