// Shared set-up of the tween tests: a runtime stepped in fixed frames and an object to animate.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/headless/headless_driver.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"

namespace EngineTest {

class TweenTest : public ::testing::Test {
protected:
    // Frames of 0.25 s make quarter steps of a 1 s tween.
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver{runtime, 0.25f};
    Engine::GameObject& object = Engine::GameObject::Create("Animated");
    Engine::Transform& transform = object.GetTransform();
    std::vector<std::string> events;

    // An action that records `name` when it runs.
    std::function<void()> Record(std::string name) {
        return [this, name] { events.push_back(name); };
    }
    // An action that records `name` with the frame it ran in.
    std::function<void()> RecordFrame(std::string name) {
        return [this, name] { events.push_back(name + "@" + std::to_string(Engine::Time::FrameCount())); };
    }
};

}  // namespace EngineTest
