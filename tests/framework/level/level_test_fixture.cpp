// Test doubles for the running level: registration and the level scene.
#include "framework/level/level_test_fixture.h"

#include "engine/object/find.h"

namespace LevelTest {

VELORA_REGISTER_CLASS(TestLevelConfig)
VELORA_REGISTER_CLASS(TestLevel)

TestLevel& LevelFixture::LoadLevel(std::function<void(Engine::Scene&)> extra) {
    // Each load gets a name of its own, "Level1", "Level2" and so on, so a second load in one test
    // builds a new scene with its own `extra`.
    const std::string name = "Level" + std::to_string(++loads);
    Engine::SceneManager::RegisterScene(name, [this, extra](Engine::Scene& scene) {
        auto& level = Engine::GameObject::Create("Level", scene).AddComponent<TestLevel>();
        // Set while the scene is being built, ahead of the frame below in which the level comes
        // up. The level keeps the address of the fixture's `config`, so it is not a copy.
        level.SetLevelConfig(&config);
        if (extra) extra(scene);
    });
    Engine::SceneManager::LoadScene(name);
    driver.RunFrames(1);
    auto* level = dynamic_cast<TestLevel*>(Tessel::Level::Instance());
    EXPECT_NE(level, nullptr);
    return *level;
}

std::unique_ptr<Tessel::Resource> LevelFixture::MakeResource(const std::string& name, bool persistent) {
    auto resource = std::make_unique<Tessel::Resource>();
    resource->SetName(name);
    resource->SetPersistent(persistent);
    return resource;
}

}  // namespace LevelTest
