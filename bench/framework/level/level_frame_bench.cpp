// Frame cost of a running level of 300 level objects with colliders: the clock and the pointer routing.
//
// The scene: the game's level (started, with a goal and an end trigger listening), a main camera, a
// background, and 300 level objects in one state, each with a box collider, on a 20 × 15 grid that fills the
// view. One iteration is one frame (HeadlessDriver::RunFrames(1)), after warm-up frames in which every
// object ran its enable sequence and every collider under the pointer is in the level's cache.
// - still: the pointer rests on one object: nothing changes, the level routes the pointer once per frame;
// - moving: the pointer goes to another object every frame (MouseOut and MouseOver each frame);
// - without level: the same scene and pointer with no level, the yardstick for what the level adds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/bench_summary.h"
#include "engine/headless/headless_driver.h"
#include "engine/input/injected_input.h"
#include "engine/input/screen.h"
#include "engine/object/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "framework/level/background.h"
#include "framework/level/level_event.h"
#include "framework/level/level_goal.h"
#include "framework/level/level_trigger.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_state.h"
#include "game/level/velora_level.h"
#include "game/level/velora_level_config.h"

namespace VeloraBench {
namespace {

constexpr int kColumns = 20;
constexpr int kRows = 15;
constexpr std::int64_t kWarmUpFrames = 40;
// 1280 × 720 pixels, 48 pixels per world unit (half-height 7.5): a grid cell of one unit is 48 pixels.
constexpr float kPixelsPerUnit = 48.0f;

std::unique_ptr<Tessel::LevelTrigger> MakeLevelTrigger(Tessel::LevelEventType eventType) {
    auto trigger = std::make_unique<Tessel::LevelTrigger>();
    trigger->SetEventType(eventType);
    return trigger;
}

struct LevelScene {
    explicit LevelScene(bool withLevel) {
        Engine::Screen::SetSize(1280, 720);
        auto goal = std::make_unique<Tessel::LevelGoal>();
        goal->SetTrigger(goalTrigger.get());
        config.AddWinCondition(std::move(goal));
        config.SetLevelEndTrigger(endTrigger.get());
        Engine::SceneManager::RegisterScene("Bench Level", [this, withLevel](Engine::Scene& scene) {
            if (withLevel) {
                Engine::GameObject::Create("Level", scene).AddComponent<Velora::VeloraLevel>().SetLevelConfig(&config);
            }
            Engine::GameObject& camera = Engine::GameObject::Create("Main Camera", scene);
            camera.SetTag(Engine::Camera::kMainCameraTag);
            camera.GetTransform().SetLocalPosition({0, 0, -10});
            camera.AddComponent<Engine::Camera>()._orthographicSize = 7.5f;
            Engine::GameObject& background = Engine::GameObject::Create("Background", scene);
            background.GetTransform().SetLocalScale({30, 20, 1});
            background.AddComponent<Tessel::Background>();
            for (int row = 0; row < kRows; ++row) {
                for (int column = 0; column < kColumns; ++column) {
                    Engine::GameObject& object = Engine::GameObject::Create("Object", scene);
                    object.GetTransform().SetLocalPosition(
                        {static_cast<float>(column - kColumns / 2) + 0.5f, static_cast<float>(row - kRows / 2), 0});
                    object.AddComponent<Engine::BoxCollider2D>().SetSize({0.9f, 0.9f});
                    auto& levelObject = object.AddComponent<Tessel::LevelObject>();
                    levelObject.SetTagCollection(Tessel::TagCollection{"rubble"});
                    levelObject.SetStates({Tessel::LevelObjectState("idle")});
                    levelObject.SetInitialStateName("idle");
                }
            }
        });
        Engine::SceneManager::LoadScene("Bench Level");
        driver.RunFrames(kWarmUpFrames);
    }

    // The screen position of grid cell `index`.
    static Engine::Vec2 CellOnScreen(std::int64_t index) {
        const auto column = static_cast<float>(index % kColumns - kColumns / 2) + 0.5f;
        const auto row = static_cast<float>((index / kColumns) % kRows - kRows / 2);
        return {640.0f + column * kPixelsPerUnit, 360.0f + row * kPixelsPerUnit};
    }

    std::unique_ptr<Tessel::LevelTrigger> goalTrigger = MakeLevelTrigger(Tessel::LevelEventType::LevelTimeOver);
    std::unique_ptr<Tessel::LevelTrigger> endTrigger = MakeLevelTrigger(Tessel::LevelEventType::LevelComplete);
    Velora::VeloraLevelConfig config;
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver{runtime, 1.0f / 60.0f};
};

void Frames(benchmark::State& state, bool withLevel, bool moving) {
    LevelScene scene(withLevel);
    const Engine::Vec2 rest = LevelScene::CellOnScreen(157);
    Engine::InjectedInput::MovePointer(rest.x, rest.y);
    scene.driver.RunFrames(1);
    std::int64_t next = 0;
    for (auto _ : state) {
        if (moving) {
            const Engine::Vec2 to = LevelScene::CellOnScreen(next++);
            Engine::InjectedInput::MovePointer(to.x, to.y);
        }
        scene.driver.RunFrames(1);
    }
    state.counters["level_objects"] = static_cast<double>(state.range(0));
}

void LevelFrameStill(benchmark::State& state) { Frames(state, true, false); }
void LevelFrameMoving(benchmark::State& state) { Frames(state, true, true); }
void SceneFrameWithoutLevel(benchmark::State& state) { Frames(state, false, false); }

BENCHMARK(LevelFrameStill)->Arg(kColumns* kRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(LevelFrameMoving)->Arg(kColumns* kRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(SceneFrameWithoutLevel)->Arg(kColumns* kRows)->Unit(benchmark::kMicrosecond);

// A level frame with no state change, pointer routing included, is to take at most 0.1 ms.
constexpr double kLevelFrameBudgetMilliseconds = 0.1;
[[maybe_unused]] const bool kComparisons =
    BenchSummary::AddTime("level frame, 300 objects, pointer still", "LevelFrameStill/300",
                          kLevelFrameBudgetMilliseconds) &&
    BenchSummary::AddTime("level frame, 300 objects, hover changes", "LevelFrameMoving/300") &&
    BenchSummary::AddTime("same scene without a level", "SceneFrameWithoutLevel/300") &&
    BenchSummary::AddRatio("level frame / scene without level", "LevelFrameStill/300", "SceneFrameWithoutLevel/300");

}  // namespace
}  // namespace VeloraBench
