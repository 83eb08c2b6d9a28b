// AvailableWorkerController: collecting the workers and counting those at the base.
#include "game/level_ui/available_worker_controller.h"

#include <algorithm>

#include "engine/object/find.h"
#include "framework/core/event_manager.h"
#include "framework/economy/task_in_queue_event.h"
#include "framework/levelobject/level_object_event.h"

namespace Velora {

// Shows one icon for each collected worker that is at the base. Start waits a moment, then
// CollectWorkers fills the lists, subscribes to two events and refreshes the icons. From then on
// the events only recount the stored level objects, so a new worker stays uncounted until
// CollectWorkers runs again. OnDestroy undoes the subscriptions.
VELORA_REGISTER_CLASS(AvailableWorkerController)

namespace {

constexpr const char* kWorkerNamePart = "Worker";
constexpr const char* kAtBaseState = "AtBase";

}  // namespace

void AvailableWorkerController::Start() { StartRoutine(CollectAfterDelay()); }

Engine::Routine AvailableWorkerController::CollectAfterDelay() {
    co_await Engine::WaitForSecondsRealtime(kCollectDelay);
    CollectWorkers();
}

void AvailableWorkerController::CollectWorkers() {
    // Both lists are emptied first, so a repeated collection does not count a worker twice.
    workers.clear();
    workersObjects.clear();
    for (Tessel::WorkerComponent* worker : Engine::FindObjectsOfType<Tessel::WorkerComponent>()) {
        if (worker->GetGameObject().Name().find(kWorkerNamePart) == std::string::npos) continue;
        workers.emplace_back(worker);
        Tessel::LevelObject* levelObject = worker->GetLevelObject();
        // Falls back to a level object on the worker's own game object. A worker with neither
        // stays in workers but is left out of workersObjects, and so out of the count.
        if (levelObject == nullptr) levelObject = worker->GetGameObject().GetComponent<Tessel::LevelObject>();
        if (levelObject != nullptr) workersObjects.emplace_back(levelObject);
    }
    Listen();
    UpdateView();
}

void AvailableWorkerController::Listen() {
    if (_listening) return;
    Tessel::EventManager* hub = Tessel::EventManager::Instance();
    // The flag stays false without a hub, so the next CollectWorkers tries to subscribe again.
    if (hub == nullptr) return;
    hub->AddEventListener<Tessel::LevelObjectEvent>(this, &AvailableWorkerController::OnLevelObjectEvent);
    hub->AddEventListener<Tessel::TaskInQueueEvent>(this, &AvailableWorkerController::OnTaskInQueueEvent);
    _listening = true;
}

void AvailableWorkerController::OnDestroy() {
    if (!_listening) return;
    // Each removal must name the same event and handler as its registration in Listen.
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::LevelObjectEvent>(this, &AvailableWorkerController::OnLevelObjectEvent);
        hub->RemoveEventListener<Tessel::TaskInQueueEvent>(this, &AvailableWorkerController::OnTaskInQueueEvent);
    }
    _listening = false;
}

int AvailableWorkerController::WorkersAtBase() const {
    return static_cast<int>(std::count_if(workersObjects.begin(), workersObjects.end(),
                                          [](const Engine::Ref<Tessel::LevelObject>& levelObject) {
                                              // The reference is tested first because a unit may
                                              // be gone since it was collected; it then counts as
                                              // not at the base.
                                              return levelObject && levelObject->CurrentStateName() == kAtBaseState;
                                          }));
}

void AvailableWorkerController::UpdateView() {
    const int atBase = WorkersAtBase();
    for (std::size_t i = 0; i < views.size(); ++i) {
        // With two workers at the base and three icons, indices 0 and 1 are switched on and index
        // 2 off. Empty icon slots are skipped but keep their index.
        if (Engine::GameObject* view = views[i].Get()) view->SetActive(atBase >= static_cast<int>(i) + 1);
    }
}

void AvailableWorkerController::OnLevelObjectEvent(const Tessel::LevelObjectEvent& levelObjectEvent) {
    if (levelObjectEvent.EventSubtype() != Tessel::LevelObjectEventType::StateChanged) return;
    const Tessel::LevelObject* changed = levelObjectEvent.Target().Get();
    if (changed == nullptr) return;
    // Matches by identity, so state changes of other level objects cause no recount. An emptied
    // reference cannot match, because changed is not null here.
    const bool ours = std::any_of(
        workersObjects.begin(), workersObjects.end(),
        [changed](const Engine::Ref<Tessel::LevelObject>& levelObject) { return levelObject.Get() == changed; });
    if (ours) UpdateView();
}

// The event's content is not needed, since UpdateView counts afresh from the current states.
void AvailableWorkerController::OnTaskInQueueEvent(const Tessel::TaskInQueueEvent& /*taskEvent*/) { UpdateView(); }

}  // namespace Velora
