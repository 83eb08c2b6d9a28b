// Shared pieces of the component-family tests: a running level with level objects built in code, and record makers.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "engine/math/vector.h"
#include "engine/object/game_object.h"
#include "engine/platform/platform_info.h"
#include "framework/core/event_manager.h"
#include "framework/core/tag_collection.h"
#include "framework/economy/runner_component.h"
#include "framework/economy/runner_component_event.h"
#include "framework/level/level_test_fixture.h"
#include "framework/levelobject/abstract_area_component_state.h"
#include "framework/levelobject/area.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_state.h"
#include "framework/levelobject/level_object_states_list.h"

namespace ComponentFamilyTest {

// A record of any family covering `states`, of `type`.
template <class Record, class Type = decltype(std::declval<const Record&>().StateType())>
Record RecordFor(std::vector<std::string> states, Type type = Type{}) {
    Record record;
    record.SetStatesList(Tessel::LevelObjectStatesList(std::move(states)));
    record.SetStateType(type);
    return record;
}

// An area record covering `states` acting on objects tagged with any of `tags`.
template <class Record>
Record AreaRecordFor(std::vector<std::string> states, Tessel::AbstractAreaComponentStateType type,
                     Tessel::TagCollection tags, std::vector<Tessel::Area> areas) {
    Record record = RecordFor<Record>(std::move(states), type);
    record.SetAffectedObjectsTags(std::move(tags));
    record.SetAreas(std::move(areas));
    return record;
}

class ComponentFamilyFixture : public LevelTest::LevelFixture {
protected:
    ComponentFamilyFixture() { Engine::PlatformInfo::SetRunning(true); }

    void SetUp() override { level = &LoadLevel(); }

    // An inactive root object at `position` whose level object has the states `stateNames` and starts in
    // `initialState`. Add components, then call Activate.
    static Engine::GameObject& NewLevelObject(const std::string& name, Tessel::TagCollection tags,
                                              const std::vector<std::string>& stateNames,
                                              const std::string& initialState, Engine::Vec3 position = {}) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        auto& levelObject = object.AddComponent<Tessel::LevelObject>();
        levelObject.SetTagCollection(std::move(tags));
        std::vector<Tessel::LevelObjectState> states;
        for (const std::string& state : stateNames) states.emplace_back(state);
        levelObject.SetStates(std::move(states));
        levelObject.SetInitialStateName(initialState);
        return object;
    }

    static Tessel::LevelObject& LevelObjectOf(Engine::GameObject& object) {
        return *object.GetComponent<Tessel::LevelObject>();
    }

    // A runner on `object` without records: it never runs by itself, it only announces the moves a test makes.
    static Tessel::RunnerComponent& RunnerOn(Engine::GameObject& object) {
        Engine::LogCapture quiet;  // a runner without speed parameters says so
        return object.AddComponent<Tessel::RunnerComponent>();
    }

    static void Moved(Tessel::RunnerComponent& runner) {
        Tessel::EventManager::Instance()->DispatchEvent(
            Tessel::RunnerComponentEvent(Tessel::RunnerComponentEventType::Moved, &runner));
    }

    // Runs the frame at whose end the activated objects enter their first states, and the next one, at whose end
    // the activations of that state change complete.
    void Settle() { driver.RunFrames(2); }

    // An asset made in code (content loads the same classes from JSON); it outlives the runtime's objects.
    template <class T>
    T& MakeAsset() {
        assets.push_back(std::make_unique<T>());
        return static_cast<T&>(*assets.back());
    }

    std::vector<std::unique_ptr<Engine::Asset>> assets;
    LevelTest::TestLevel* level = nullptr;
};

}  // namespace ComponentFamilyTest
