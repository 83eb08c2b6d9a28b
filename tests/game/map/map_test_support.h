// A small campaign map built in code: level buttons with gates and star sprites, the Map, a tooltip, and a real
// profile in a VELORA_HOME of the test's own (the map's save points then keep what the test wrote).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/headless/headless_driver.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "framework/core/cheats.h"
#include "framework/profile/profile_manager.h"
#include "game/level_ui/tooltip.h"
#include "game/map/map.h"
#include "game/profile/velora_player_profile.h"
#include "tests/engine/platform/velora_home_fixture.h"

namespace MapTest {

class MapFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.05f;

    void SetUp() override {
        ASSERT_TRUE(Velora::VeloraPlayerProfile::Initialize());
        ASSERT_NE(Profile(), nullptr);
        for (int stars = 0; stars < Velora::LevelButton::kStarSprites; ++stars) {
            auto sprite = std::make_unique<Engine::Sprite>();
            sprite->SetName("stars" + std::to_string(stars));
            starSprites.push_back(std::move(sprite));
        }
        openSprite.SetName("open");
    }

    void TearDown() override {
        runtime.Shutdown();
        Tessel::Cheats::SetEnabled(false);
        Tessel::ProfileManager::ReleaseInstanceLock();
        Velora::VeloraPlayerProfile::ResetInitialized();
    }

    static Velora::VeloraPlayerProfile* Profile() {
        Tessel::ProfileManager* manager = Tessel::ProfileManager::Instance();
        return manager != nullptr ? manager->GetActiveProfile<Velora::VeloraPlayerProfile>() : nullptr;
    }

    static void Complete(const std::string& level, int stars) {
        Velora::LevelResult& result = Profile()->GetLevelResult(level);
        result.SetComplete(true);
        result.SetStarsCount(stars);
    }

    // A button object with an image showing `openSprite` and a LevelButton for `scene` after `after`.
    Velora::LevelButton& AddLevelButton(Engine::Scene& scene, Engine::GameObject& parent, const std::string& level,
                                        const std::string& after, Engine::Vec2 position) {
        Engine::GameObject& object = Engine::GameObject::Create(level, scene, &parent);
        object.AddComponent<Engine::RectTransform>().SetAnchoredPosition(position);
        object.AddComponent<Engine::UiImage>().SetSprite(&openSprite);
        object.AddComponent<Engine::Button>();
        auto& button = object.AddComponent<Velora::LevelButton>();
        button.SetLevelScene(level);
        button.SetActiveAfterLevel(after);
        for (int stars = 0; stars < Velora::LevelButton::kStarSprites; ++stars) {
            button.SetStarsSprite(stars, starSprites[static_cast<std::size_t>(stars)].get());
        }
        return button;
    }

    // Loads a scene "Map" holding a canvas with `levels` chained level buttons ("Level 1" names itself, every
    // next one the previous), a marker, a tooltip and the Map; `extra` adds more before the scene goes live.
    // Runs one frame (the map's Start).
    Velora::Map& LoadMap(int levels, const std::function<void(Engine::Scene&, Engine::GameObject&)>& extra = {}) {
        Engine::SceneManager::RegisterScene("Map", [this, levels, extra](Engine::Scene& scene) {
            Engine::GameObject& canvas = Engine::GameObject::Create("Canvas", scene);
            canvas.AddComponent<Engine::RectTransform>().SetSizeDelta({1920, 1080});
            std::vector<Engine::Ref<Velora::LevelButton>> buttons;
            for (int i = 1; i <= levels; ++i) {
                const std::string after = i == 1 ? "Level 1" : "Level " + std::to_string(i - 1);
                buttons.emplace_back(&AddLevelButton(scene, canvas, "Level " + std::to_string(i), after,
                                                     {static_cast<float>(100 * i), 0.0f}));
            }
            Engine::GameObject& markerObject = Engine::GameObject::Create("Marker", scene, &canvas);
            markerObject.AddComponent<Engine::RectTransform>();
            auto& marker = markerObject.AddComponent<Engine::UiImage>();
            Engine::GameObject& panel = Engine::GameObject::Create("Tooltip", scene, &canvas);
            panel.AddComponent<Engine::RectTransform>();
            Engine::GameObject& text = Engine::GameObject::Create("Label", scene, &panel);
            text.AddComponent<Engine::RectTransform>();
            text.AddComponent<Engine::Text>();
            panel.AddComponent<Velora::Tooltip>();
            if (extra) extra(scene, canvas);
            auto& map = Engine::GameObject::Create("Map", scene).AddComponent<Velora::Map>();
            map.SetLevelButtons(std::move(buttons));
            map.SetSelectedLevelImage(&marker);
        });
        for (const char* level : {"Level 1", "Level 2", "Level 3", "Level 4", "Level bonus 1"}) {
            Engine::SceneManager::RegisterScene(
                level, [](Engine::Scene& scene) { Engine::GameObject::Create("Ground", scene); });
        }
        Engine::SceneManager::LoadScene("Map");
        driver.RunFrames(1);
        auto* map = Engine::FindObjectOfType<Velora::Map>();
        EXPECT_NE(map, nullptr);
        return *map;
    }

    static Velora::LevelButton& Button(const Velora::Map& map, int level) {
        return *map.LevelButtons().at(static_cast<std::size_t>(level - 1)).Get();
    }

    // The scene that is active after the frames a scene switch takes.
    std::string SceneAfterSwitch() {
        driver.RunFrames(20);
        return Engine::SceneManager::ActiveSceneName();
    }

    Engine::Testing::TemporaryFolder home;
    Engine::Testing::ScopedEnvironment environment{"VELORA_HOME", home.Path()};
    // Sprites are assets: they outlive the scenes (declared before the runtime).
    std::vector<std::unique_ptr<Engine::Sprite>> starSprites;
    Engine::Sprite openSprite;
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver{runtime, kFrame};
};

}  // namespace MapTest
