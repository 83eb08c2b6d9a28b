// Shared pieces of the trigger and level-object tests: a running headless runtime, event journals and builders.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/headless/headless_driver.h"
#include "engine/object/game_object.h"
#include "engine/platform/platform_info.h"
#include "engine/runtime/runtime.h"
#include "framework/core/event_manager.h"
#include "framework/core/listener_owner.h"
#include "framework/core/trigger_handler_event.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_event.h"
#include "framework/levelobject/level_object_trigger.h"

namespace LevelObjectTest {

// Every TriggerHandlerEvent and LevelObjectEvent, as "Update"/"Complete" and "<object>:<subtype>".
class Journal : public Tessel::ListenerOwner {
public:
    Journal() {
        Tessel::EventManager::Instance()->AddEventListener<Tessel::TriggerHandlerEvent>(this, &Journal::OnHandler);
        Tessel::EventManager::Instance()->AddEventListener<Tessel::LevelObjectEvent>(this, &Journal::OnLevelObject);
    }
    void OnHandler(const Tessel::TriggerHandlerEvent& e) {
        handlerEvents.emplace_back(
            e.EventSubtype() == Tessel::TriggerHandlerEventType::TriggerHandlerComplete ? "Complete" : "Update",
            e.Target());
    }
    void OnLevelObject(const Tessel::LevelObjectEvent& e) {
        static const char* const kNames[] = {"Enabled", "Disabled", "StateChanged", "AnimationEnd"};
        const Tessel::LevelObject* levelObject = e.Target().Get();
        levelObjectEvents.push_back((levelObject != nullptr ? levelObject->GetGameObject().Name() : "?") + ":" +
                                    kNames[static_cast<int>(e.EventSubtype())]);
    }
    // The subtypes announced by `handler`, in order.
    [[nodiscard]] std::vector<std::string> Of(const Tessel::ITriggerHandler* handler) const {
        std::vector<std::string> out;
        for (const auto& [name, target] : handlerEvents) {
            if (target == handler) out.push_back(name);
        }
        return out;
    }

    std::vector<std::pair<std::string, const Tessel::ITriggerHandler*>> handlerEvents;
    std::vector<std::string> levelObjectEvents;
};

class LevelObjectFixture : public ::testing::Test {
protected:
    LevelObjectFixture() { Engine::PlatformInfo::SetRunning(true); }

    // A level object with the given tags on a new root object of the default scene; its hooks run at once, its
    // enable sequence at the end of the next frame.
    static Tessel::LevelObject& MakeLevelObject(const std::string& name, Tessel::TagCollection tags = {},
                                                std::vector<Tessel::LevelObjectState> states = {},
                                                std::string initialState = {}) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.SetActive(false);
        auto& levelObject = object.AddComponent<Tessel::LevelObject>();
        levelObject.SetTagCollection(std::move(tags));
        levelObject.SetStates(std::move(states));
        levelObject.SetInitialStateName(std::move(initialState));
        object.SetActive(true);
        return levelObject;
    }

    static void Dispatch(Tessel::LevelObjectEventType type, Tessel::LevelObject& levelObject) {
        Tessel::EventManager::Instance()->DispatchEvent(
            Tessel::LevelObjectEvent(type, Engine::Ref<Tessel::LevelObject>(&levelObject)));
    }

    // A trigger asset made in code (content loads the same classes from JSON).
    template <class T>
    T& MakeTrigger() {
        _assets.push_back(std::make_unique<T>());
        return static_cast<T&>(*_assets.back());
    }

    Engine::Runtime runtime;
    Engine::HeadlessDriver driver{runtime, 0.1f};
    std::unique_ptr<Journal> journal = std::make_unique<Journal>();

private:
    std::vector<std::unique_ptr<Engine::Asset>> _assets;
};

}  // namespace LevelObjectTest
