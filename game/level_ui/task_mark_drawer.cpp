// TaskMarkDrawer: check marks from queuing to the start of the work, their colours and their places.
#include "game/level_ui/task_mark_drawer.h"

#include <algorithm>
#include <optional>

#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_image.h"
#include "framework/core/cachable_prefab.h"
#include "framework/core/event_manager.h"
#include "framework/core/prefabs_cache.h"
#include "framework/economy/task.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_in_queue_event.h"
#include "framework/economy/work_component.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_event.h"
#include "framework/navigation/nav_graph_event.h"
#include "framework/navigation/nav_graph_point.h"
#include "game/level/level_orders.h"
#include "game/level_ui/ui_placement.h"

namespace Velora {

// Keeps one pooled check mark for a queued task until the task is started, completed or cancelled.
// Task events add and remove entries in _existingMarks, level object and navigation events whiten
// marks whose initiator has become reachable, and LateUpdate moves the marks and drops dead
// entries. The list is responsible for the copies it borrowed: each path that removes an entry
// releases its mark first.
VELORA_REGISTER_CLASS(TaskMarkDrawer)

namespace {

Engine::UiImage* ImageOf(const Engine::GameObject& mark) { return mark.GetComponentInChildren<Engine::UiImage>(true); }

// Null covers both a missing work component and a component without a workpoint; callers treat
// either as an object that cannot carry a mark.
const Tessel::NavGraphPoint* WorkpointOf(const Tessel::LevelObject& levelObject) {
    const auto* work = levelObject.GetGameObject().GetComponent<Tessel::WorkComponent>();
    return work != nullptr ? work->GetWorkpoint() : nullptr;
}

}  // namespace

void TaskMarkDrawer::Awake() {
    if (Engine::GameObject* icon = _checkIcon.Get()) {
        _checkIconCachable = icon->GetComponent<Tessel::CachablePrefab>();
        // Remembered because AddMark recolours pooled copies and needs the authored colour for
        // marks that are neither reachable nor available.
        if (const Engine::UiImage* image = ImageOf(*icon)) _templateColor = image->GetColor();
    }
    basePointGameObject = Engine::FindWithTag(LevelOrders::kBaseTag);
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<Tessel::LevelObjectEvent>(this, &TaskMarkDrawer::OnLevelObjectEvent);
        hub->AddEventListener<Tessel::TaskInQueueEvent>(this, &TaskMarkDrawer::OnTaskEvent);
        hub->AddEventListener<Tessel::NavGraphEvent>(this, &TaskMarkDrawer::OnNavGraphEvent);
        _listening = true;
    }
}

void TaskMarkDrawer::OnDestroy() {
    if (_listening) {
        _listening = false;
        if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
            hub->RemoveEventListener<Tessel::LevelObjectEvent>(this, &TaskMarkDrawer::OnLevelObjectEvent);
            hub->RemoveEventListener<Tessel::TaskInQueueEvent>(this, &TaskMarkDrawer::OnTaskEvent);
            hub->RemoveEventListener<Tessel::NavGraphEvent>(this, &TaskMarkDrawer::OnNavGraphEvent);
        }
    }
    // The copies belong to the cache, so they are handed back before the entries that know them
    // are cleared.
    for (Mark& mark : _existingMarks) Release(mark);
    _existingMarks.clear();
}

Engine::GameObject* TaskMarkDrawer::MarkFor(const Tessel::TaskInQueue* task) const {
    for (const Mark& mark : _existingMarks) {
        // Tasks are matched by address, which is also what keeps a task from getting two marks.
        if (mark.key == task) return mark.mark ? &mark.mark->GetGameObject() : nullptr;
    }
    return nullptr;
}

Engine::Color TaskMarkDrawer::MarkColor(const Engine::GameObject& mark) {
    const Engine::UiImage* image = ImageOf(mark);
    return image != nullptr ? image->GetColor() : kWhite;
}

void TaskMarkDrawer::SetMarkColor(Engine::GameObject& mark, Engine::Color color) {
    if (Engine::UiImage* image = ImageOf(mark)) image->SetColor(color);
}

bool TaskMarkDrawer::IsReachable(const Tessel::LevelObject& initiator) {
    const LevelOrders* orders = LevelOrders::Instance();
    // Without level orders nothing counts as reachable, so marks are not whitened.
    return orders != nullptr && orders->IsReachable(initiator);
}

bool TaskMarkDrawer::PlaceMark(Engine::GameObject& mark, const Tessel::LevelObject& initiator,
                               LevelPointPlacement& placement) {
    const Tessel::NavGraphPoint* workpoint = WorkpointOf(initiator);
    if (workpoint == nullptr) return false;
    const Engine::Vec2 center = workpoint->WorldCenter();
    (void)placement.Place(Engine::Vec3{center.x, center.y - kMarkDrop, 0.0f}, mark.GetTransform());
    return true;
}

void TaskMarkDrawer::OnTaskEvent(const Tessel::TaskInQueueEvent& taskEvent) {
    Tessel::TaskInQueue* task = taskEvent.Target();
    if (task == nullptr) return;
    switch (taskEvent.EventSubtype()) {
        case Tessel::TaskManagerEventType::TaskQueued:
            AddMark(*task);
            break;
        case Tessel::TaskManagerEventType::TaskComplete:
        case Tessel::TaskManagerEventType::TaskCancelled:
        // The mark goes as soon as work starts. A later completion or cancellation of the same
        // task then finds no entry, which RemoveMark accepts.
        case Tessel::TaskManagerEventType::TaskStarted:
            RemoveMark(task);
            break;
    }
}

void TaskMarkDrawer::AddMark(Tessel::TaskInQueue& task) {
    Tessel::LevelObject* initiator = task.Initiator();
    // Checked before the cache is asked, so an initiator without a workpoint, or a second queued
    // event for the same task, does not use up a copy.
    if (initiator == nullptr || WorkpointOf(*initiator) == nullptr || MarkFor(&task) != nullptr) return;
    Tessel::CachablePrefab* cachable = _checkIconCachable.Get();
    Tessel::PrefabsCache* cache = cachable != nullptr ? Tessel::PrefabsCache::Instance() : nullptr;
    Engine::GameObject* mark =
        cache != nullptr ? cache->GetCachedInstanceForPrefab(cachable, &GetGameObject()) : nullptr;
    if (mark == nullptr) return;
    if (Engine::Canvas* canvas = mark->GetComponentInChildren<Engine::Canvas>(true))
        canvas->SetSortingLayerName(kSortingLayer);
    // Marks are decoration: they never take the pointer from the level below them.
    for (Engine::Graphic* graphic : mark->GetComponentsInChildren<Engine::Graphic>(true)) {
        graphic->SetRaycastTarget(false);
    }
    LevelPointPlacement placement;
    // Placed straight away so that the mark does not appear at its previous spot before LateUpdate
    // runs. The placement used here is then copied into the entry and carried on from there.
    PlaceMark(*mark, *initiator, placement);
    // A pooled copy may come back with an earlier mark's colour: every mark gets one of the three.
    Engine::Color color = _templateColor;
    // Reachable wins over available: a reachable initiator gives white, an unreachable one whose
    // first task is available gives grey, and anything else keeps the template colour. Only the
    // first task of the current state is looked at, and it is tested for null before use.
    if (IsReachable(*initiator)) {
        color = kWhite;
    } else if (const Tessel::LevelObjectState* state = initiator->CurrentState();
               state != nullptr && !state->Tasks().empty() && state->Tasks().front() &&
               state->Tasks().front()->IsTaskAvailable(initiator)) {
        color = kGrey;
    }
    SetMarkColor(*mark, color);
    _existingMarks.push_back(Mark{&task, initiator, mark->GetComponent<Tessel::CachablePrefab>(), placement});
}

void TaskMarkDrawer::Release(Mark& mark) {
    Tessel::PrefabsCache* cache = Tessel::PrefabsCache::InstalledInstance();
    if (mark.mark && cache != nullptr) cache->FreeCachedInstance(mark.mark.Get());
    // Emptying the ref makes a second release of the same entry harmless, and it happens even when
    // there is no cache left to take the copy.
    mark.mark.Reset();
}

void TaskMarkDrawer::RemoveMark(const Tessel::TaskInQueue* task) {
    const auto found = std::find_if(_existingMarks.begin(), _existingMarks.end(),
                                    [task](const Mark& mark) { return mark.key == task; });
    // Not an error: AddMark may have declined the task, or its mark may already be gone.
    if (found == _existingMarks.end()) return;
    Release(*found);
    _existingMarks.erase(found);
}

void TaskMarkDrawer::OnLevelObjectEvent(const Tessel::LevelObjectEvent& levelObjectEvent) {
    if (levelObjectEvent.EventSubtype() == Tessel::LevelObjectEventType::StateChanged) WhitenReachableMarks();
}

void TaskMarkDrawer::OnNavGraphEvent(const Tessel::NavGraphEvent& /*navGraphEvent*/) { WhitenReachableMarks(); }

// Works in one direction only: marks turn white here but do not go back to grey or the template
// colour if the initiator becomes unreachable again. Grey is decided once, in AddMark.
void TaskMarkDrawer::WhitenReachableMarks() {
    for (Mark& mark : _existingMarks) {
        const Tessel::LevelObject* initiator = mark.initiator.Get();
        // An initiator that has lost its work component keeps its mark as it is; the others are still looked at.
        if (initiator == nullptr || !mark.mark || WorkpointOf(*initiator) == nullptr) continue;
        if (IsReachable(*initiator)) SetMarkColor(mark.mark->GetGameObject(), kWhite);
    }
}

void TaskMarkDrawer::LateUpdate() {
    std::erase_if(_existingMarks, [this](Mark& mark) {
        const Tessel::LevelObject* initiator = mark.initiator.Get();
        // An entry needs both its initiator and its mark. If only the initiator is gone, the copy
        // still returns to the cache; if the mark itself is gone, Release has nothing to hand
        // back.
        if (initiator == nullptr || !mark.mark) {
            Release(mark);
            return true;
        }
        // Done each frame so that the mark follows its workpoint. The result is ignored: a mark
        // whose initiator has lost its workpoint stays where it was, and stays listed until its
        // task's next event removes it.
        PlaceMark(mark.mark->GetGameObject(), *initiator, mark.placement);
        return false;
    });
}

}  // namespace Velora
