// AvailableWorkerController: the row of worker icons that shows how many workers wait at the base.
#pragma once

#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "framework/economy/worker_component.h"
#include "framework/levelobject/level_object.h"

namespace Tessel {
class LevelObjectEvent;
class TaskInQueueEvent;
}  // namespace Tessel

namespace Velora {

// Authored: `views` (the icons, in order). 0.2 s of real time after it starts it collects every WorkerComponent of
// the scene whose object's name contains "Worker", with their level objects, starts listening and updates: with n
// of those level objects in the state "AtBase", view i is active exactly when n >= i + 1. It updates on every
// TaskInQueueEvent and on every StateChanged of one of the collected workers; the list is collected again only by
// CollectWorkers (the notice that a petrified unit was freed calls it).
class AvailableWorkerController : public Engine::Behaviour {
    VELORA_CLASS(AvailableWorkerController, Engine::Behaviour)

public:
    // Seconds of real time between Start and the first collection (every unit of the scene has registered by then).
    static constexpr float kCollectDelay = 0.2f;

    static void DeclareFields(Engine::Fields<AvailableWorkerController>& f) {
        f.Add("views", &AvailableWorkerController::views);
    }

    void SetViews(std::vector<Engine::Ref<Engine::GameObject>> icons) { views = std::move(icons); }

    void Start() override;
    void OnDestroy() override;

    // Collects the scene's workers again and updates. The hook for the notice that a petrified unit was freed
    // (`StonedUnit`): the mechanic calls it once its notice exists.
    void CollectWorkers();
    // Shows as many icons as there are collected workers in "AtBase".
    void UpdateView();
    // The collected workers' level objects in "AtBase".
    [[nodiscard]] int WorkersAtBase() const;
    [[nodiscard]] std::size_t CollectedWorkers() const { return workersObjects.size(); }

private:
    Engine::Routine CollectAfterDelay();
    void Listen();
    void OnLevelObjectEvent(const Tessel::LevelObjectEvent& levelObjectEvent);
    void OnTaskInQueueEvent(const Tessel::TaskInQueueEvent& taskEvent);

    std::vector<Engine::Ref<Engine::GameObject>> views;
    std::vector<Engine::Ref<Tessel::WorkerComponent>> workers;
    std::vector<Engine::Ref<Tessel::LevelObject>> workersObjects;
    bool _listening = false;
};

}  // namespace Velora
