// Test doubles for the running level: a configuration and a level made in code, and a recorder of events.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/headless/headless_driver.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/event_manager.h"
#include "framework/economy/resource.h"
#include "framework/level/level.h"
#include "framework/level/level_condition.h"
#include "framework/level/level_config.h"

namespace LevelTest {

// A configuration with condition groups filled in code.
class TestLevelConfig : public Tessel::LevelConfig {
    VELORA_CLASS(TestLevelConfig, Tessel::LevelConfig)

public:
    bool limited = false;
    std::vector<std::string> cheatNames{"Wood"};
    std::vector<std::unique_ptr<Tessel::LevelCondition>> wins;
    std::vector<std::unique_ptr<Tessel::LevelCondition>> losses;
    std::vector<std::unique_ptr<Tessel::LevelCondition>> bonusGoals;

    [[nodiscard]] bool ResourcesAreLimited() const override { return limited; }
    [[nodiscard]] std::vector<std::string> CheatResourcesNames() const override { return cheatNames; }
    [[nodiscard]] std::vector<Tessel::LevelCondition*> WinConditions() const override { return View(wins); }
    [[nodiscard]] std::vector<Tessel::LevelCondition*> LooseConditions() const override { return View(losses); }
    [[nodiscard]] std::vector<Tessel::LevelCondition*> Dialogs() const override { return {}; }
    [[nodiscard]] std::vector<Tessel::LevelCondition*> Tutorials() const override { return {}; }
    [[nodiscard]] std::vector<Tessel::LevelCondition*> BonusTriggers() const override { return View(bonusGoals); }

    template <class T>
    T& AddWin(std::unique_ptr<T> condition) {
        T& added = *condition;
        wins.push_back(std::move(condition));
        return added;
    }

private:
    static std::vector<Tessel::LevelCondition*> View(const std::vector<std::unique_ptr<Tessel::LevelCondition>>& list) {
        std::vector<Tessel::LevelCondition*> view;
        for (const auto& c : list) view.push_back(c.get());
        return view;
    }
};

// The framework level with its two bonus hooks also driven by the test: the test's factor and freeze rule
// are combined with those of the active bonuses.
class TestLevel : public Tessel::Level {
    VELORA_CLASS(TestLevel, Tessel::Level)

public:
    float speedModifier = 1.0f;
    std::function<bool(const Tessel::Resource&, float)> frozen;

protected:
    [[nodiscard]] float LevelTimeSpeedModifier() const override {
        return speedModifier * Tessel::Level::LevelTimeSpeedModifier();
    }
    [[nodiscard]] bool IsResourceChangeFrozen(const Tessel::Resource& resource, float count) const override {
        return (frozen && frozen(resource, count)) || Tessel::Level::IsResourceChangeFrozen(resource, count);
    }
};

// Records every event of class T as text made by `describe`.
template <class T>
class EventRecorder : public Tessel::ListenerOwner {
public:
    explicit EventRecorder(std::function<std::string(const T&)> describe) : _describe(std::move(describe)) {
        Tessel::EventManager::Instance()->AddEventListener<T>(this, &EventRecorder::OnEvent);
    }
    ~EventRecorder() {
        if (auto* hub = Tessel::EventManager::InstalledInstance()) {
            hub->RemoveEventListener<T>(this, &EventRecorder::OnEvent);
        }
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    std::vector<std::string> lines;
    std::function<void(const T&)> onEvent;

private:
    void OnEvent(const T& event) {
        lines.push_back(_describe(event));
        if (onEvent) onEvent(event);
    }
    std::function<std::string(const T&)> _describe;
};

// A runtime with a level scene made of a TestLevel over `config` (plus whatever `extra` adds).
class LevelFixture : public ::testing::Test {
protected:
    // Loads (again) the scene "Level" holding a TestLevel over `config`, runs one frame and returns the level.
    TestLevel& LoadLevel(std::function<void(Engine::Scene&)> extra = {});

    static std::unique_ptr<Tessel::Resource> MakeResource(const std::string& name, bool persistent = false);

    // Declared first: the configuration asset outlives every level (and the runtime), as assets do.
    TestLevelConfig config;
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver{runtime, 0.1f};
    int loads = 0;
};

}  // namespace LevelTest
