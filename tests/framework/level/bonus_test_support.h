// Shared pieces of the bonus, task-cost and producer tests: a level scene built in code, assets made in code,
// level objects with component records, and a journal of bonus events stamped with the level clock.
#pragma once

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/platform/platform_info.h"
#include "engine/scene/scene.h"
#include "framework/core/event_manager.h"
#include "framework/core/listener_owner.h"
#include "framework/core/tag_collection.h"
#include "framework/economy/resource.h"
#include "framework/economy/worker_resource.h"
#include "framework/level/bonus.h"
#include "framework/level/bonus_event.h"
#include "framework/level/level.h"
#include "framework/level/level_test_fixture.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_states_list.h"
#include "framework/navigation/nav_graph.h"
#include "framework/navigation/nav_graph_point.h"
#include "framework/navigation/support/straight_road.h"

namespace BonusTest {

// "<bonus>:Activated@<level time>" for every BonusEvent, the time rounded to tenths.
class BonusJournal : public Tessel::ListenerOwner {
public:
    BonusJournal() {
        Tessel::EventManager::Instance()->AddEventListener<Tessel::BonusEvent>(this, &BonusJournal::OnBonus);
    }
    ~BonusJournal() {
        if (auto* hub = Tessel::EventManager::InstalledInstance()) {
            hub->RemoveEventListener<Tessel::BonusEvent>(this, &BonusJournal::OnBonus);
        }
    }
    BonusJournal(const BonusJournal&) = delete;
    BonusJournal& operator=(const BonusJournal&) = delete;

    std::vector<std::string> lines;

private:
    void OnBonus(const Tessel::BonusEvent& e) {
        const Tessel::Bonus* bonus = e.Target().Get();
        const Tessel::Level* level = Tessel::Level::Instance();
        const float time = level != nullptr ? level->CurrentLevelTime() : -1.0f;
        lines.push_back((bonus != nullptr ? bonus->Name() : "?") +
                        (e.EventSubtype() == Tessel::BonusEventType::Activated ? ":Activated@" : ":Deactivated@") +
                        Tenths(time));
    }
    static std::string Tenths(float seconds) {
        const long tenths = std::lround(seconds * 10.0f);
        return std::to_string(tenths / 10) + "." + std::to_string(std::labs(tenths % 10));
    }
};

class BonusFixture : public LevelTest::LevelFixture {
protected:
    BonusFixture() { Engine::PlatformInfo::SetRunning(true); }

    // An asset made in code (content loads the same classes from JSON), named `name`.
    template <class T>
    T& Make(const std::string& name) {
        _assets.push_back(std::make_unique<T>());
        _assets.back()->SetName(name);
        return static_cast<T&>(*_assets.back());
    }

    // A level object on a new object of `scene` with its tags, states (by name) and initial state; `build` adds
    // components before the object's hooks run.
    static Tessel::LevelObject& MakeLevelObject(Engine::Scene& scene, const std::string& name,
                                                Tessel::TagCollection tags, const std::vector<std::string>& states,
                                                const std::string& initial,
                                                const std::function<void(Engine::GameObject&)>& build = {}) {
        Engine::GameObject& object = Engine::GameObject::Create(name, scene);
        auto& levelObject = object.AddComponent<Tessel::LevelObject>();
        levelObject.SetTagCollection(std::move(tags));
        std::vector<Tessel::LevelObjectState> records;
        for (const std::string& state : states) records.emplace_back(state);
        levelObject.SetStates(std::move(records));
        levelObject.SetInitialStateName(initial);
        if (build) build(object);
        return levelObject;
    }

    // A straight road from (0, 0) to (40, 0) in four edges of 10.
    static Tessel::NavGraph& MakeRoad(Engine::Scene& scene) { return NavigationTest::MakeStraightRoad(scene); }

    // A point on the road at x with an engine tag.
    static Tessel::NavGraphPoint& MakePoint(Engine::Scene& scene, const std::string& name, float x, float radius,
                                            const std::string& tag, bool obstacle = false) {
        Engine::GameObject& object = Engine::GameObject::Create(name, scene);
        object.SetTag(tag);
        object.GetTransform().SetPosition({x, 0.0f, 0.0f});
        auto& point = object.AddComponent<Tessel::NavGraphPoint>();
        point._radius = radius;
        point._obstacle = obstacle;
        return point;
    }

    static Tessel::LevelObject& Object(const std::string& name) {
        Engine::GameObject* object = Engine::FindGameObject(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<Tessel::LevelObject>();
    }

    // Runs frames until the level clock reaches `seconds` (the level must be started).
    void RunToLevelTime(float seconds) {
        driver.RunUntil([seconds] { return Tessel::Level::Instance()->CurrentLevelTime() >= seconds - 1e-4f; });
    }

    static Tessel::Level& CurrentLevel() { return *Tessel::Level::Instance(); }

private:
    std::vector<std::unique_ptr<Engine::Asset>> _assets;
};

}  // namespace BonusTest
