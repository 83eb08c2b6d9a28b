// A runtime with the game's level over a configuration made in code, and an in-memory game profile.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/headless/headless_driver.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "framework/profile/profile_manager.h"
#include "game/level/velora_level.h"
#include "game/level/velora_level_config.h"
#include "game/profile/velora_player_profile.h"

namespace VeloraLevelTest {

class VeloraLevelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const char* home = std::getenv("VELORA_HOME");
        Tessel::ProfileManager::SetProfilesPath(std::filesystem::path(home != nullptr ? home : ".") /
                                                "velora_level_test");
        Tessel::ProfileManager::Instance()->AdoptActiveProfile(std::make_unique<Velora::VeloraPlayerProfile>());
    }

    static Velora::VeloraPlayerProfile& Profile() {
        return *Tessel::ProfileManager::Instance()->GetActiveProfile<Velora::VeloraPlayerProfile>();
    }

    // Loads the scene `sceneName` holding a VeloraLevel over `config`, runs one frame, returns the level.
    Velora::VeloraLevel& LoadLevel(const std::string& sceneName = "Level 10",
                                   std::function<void(Engine::Scene&)> extra = {}) {
        Engine::SceneManager::RegisterScene(sceneName, [this, extra](Engine::Scene& scene) {
            auto& level = Engine::GameObject::Create("Level", scene).AddComponent<Velora::VeloraLevel>();
            level.SetLevelConfig(&config);
            if (extra) extra(scene);
        });
        Engine::SceneManager::LoadScene(sceneName);
        driver.RunFrames(1);
        auto* level = dynamic_cast<Velora::VeloraLevel*>(Tessel::Level::Instance());
        EXPECT_NE(level, nullptr);
        return *level;
    }

    // Declared first: the configuration asset outlives every level (and the runtime), as assets do.
    Velora::VeloraLevelConfig config;
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver{runtime, 0.1f};
};

}  // namespace VeloraLevelTest
