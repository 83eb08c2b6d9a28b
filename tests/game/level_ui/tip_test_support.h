// A game level built in code for the tooltip and resource-display tests: resource kinds, tasks, a stock and level
// objects with work records, plus an overlay canvas for placement.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/event_manager.h"
#include "framework/economy/resource.h"
#include "framework/economy/task.h"
#include "framework/economy/work_component.h"
#include "framework/economy/worker_resource.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_state.h"
#include "tests/game/level/velora_level_fixture.h"

namespace TipTest {

// Assets made in code; a base of the fixture so that they outlive its runtime, as loaded assets do.
struct AssetHolder {
    std::vector<std::unique_ptr<Engine::Asset>> assets;
};

class TipFixture : protected AssetHolder, public VeloraLevelTest::VeloraLevelFixture {
protected:
    template <class T>
    T& MakeAsset(const std::string& name) {
        auto asset = std::make_unique<T>();
        asset->SetName(name);
        T& made = *asset;
        assets.push_back(std::move(asset));
        return made;
    }

    Tessel::Task& MakeTask(const std::string& name, std::vector<Tessel::TaskCost> costs) {
        Tessel::Task& task = MakeAsset<Tessel::Task>(name);
        task.SetTaskCostsNew(std::move(costs));
        return task;
    }

    // A level object in `state` offering `tasks`, with a work record for that state rewarding `rewards`
    // (no work component when `withWork` is false).
    static Tessel::LevelObject& MakeObject(Engine::Scene& scene, const std::string& name,
                                           std::vector<Engine::Ref<Tessel::Task>> tasks,
                                           std::vector<Tessel::ResourceValue> rewards = {}, bool withWork = true,
                                           Engine::Vec3 position = {}) {
        Engine::GameObject& object = Engine::GameObject::Create(name, scene);
        object.GetTransform().SetPosition(position);
        auto& levelObject = object.AddComponent<Tessel::LevelObject>();
        Tessel::LevelObjectState idle("Idle");
        idle.SetTasks(std::move(tasks));
        levelObject.SetStates({idle, Tessel::LevelObjectState("Done")});
        levelObject.SetInitialStateName("Idle");
        if (withWork) {
            auto& work = object.AddComponent<Tessel::WorkComponent>();
            Tessel::WorkComponentState record;
            record.SetStatesList(Tessel::LevelObjectStatesList({"Idle"}));
            record.SetWorkTime(1.0f);
            if (!rewards.empty())
                record.SetResourceValuesForWorkers({Tessel::WorkComponentState::ResourcesForWorker(rewards)});
            work.SetComponentStates({record});
        }
        return levelObject;
    }

    // Kinds and a stock: Wood 10, Gold 4, Hauler (workers) 2.
    void MakeKinds() {
        wood = &MakeAsset<Tessel::Resource>("Wood");
        gold = &MakeAsset<Tessel::Resource>("Gold");
        hauler = &MakeAsset<Tessel::WorkerResource>("Hauler");
        config.SetOnLevelResources({Tessel::LimitedResourceValue(wood, 10.0f, 1000),
                                    Tessel::LimitedResourceValue(gold, 4.0f, 1000),
                                    Tessel::LimitedResourceValue(hauler, 2.0f, 1000)});
    }

    static Tessel::LevelObject& Object(const std::string& name) {
        Engine::GameObject* object = Engine::FindGameObject(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<Tessel::LevelObject>();
    }

    static void Dispatch(const Tessel::BaseEvent<>& event) { Tessel::EventManager::Instance()->DispatchEvent(event); }

    Tessel::Resource* wood = nullptr;
    Tessel::Resource* gold = nullptr;
    Tessel::WorkerResource* hauler = nullptr;
};

// A root overlay canvas of the screen's size (no scaler: canvas units are pixels) with a child element.
inline Engine::RectTransform& MakeCanvasElement(Engine::Scene& scene, Engine::GameObject*& canvasObject,
                                                const std::string& name, Engine::Vec2 position, Engine::Vec2 size) {
    if (canvasObject == nullptr) {
        canvasObject = &Engine::GameObject::Create("Canvas", scene);
        canvasObject->AddComponent<Engine::RectTransform>();
        canvasObject->AddComponent<Engine::Canvas>();
    }
    Engine::GameObject& object = Engine::GameObject::Create(name, scene, canvasObject);
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect._anchoredPosition = position;
    rect._sizeDelta = size;
    return rect;
}

}  // namespace TipTest
