// WorkProgressDrawer: when the bar shows, what fills it, and where it stands.
#include "game/level_ui/work_progress_drawer.h"

#include <algorithm>
#include <optional>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "framework/core/event_manager.h"
#include "framework/economy/object_producer_component.h"
#include "framework/economy/object_producer_event.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_in_queue_event.h"
#include "framework/economy/work_component.h"
#include "framework/economy/work_component_event.h"
#include "framework/level/level.h"
#include "framework/level/level_mouse_event.h"
#include "framework/levelobject/level_object.h"
#include "framework/navigation/nav_graph_point.h"
#include "game/level_ui/ui_placement.h"

namespace Velora {

// Two inputs raise the bar, the pointer moving onto a busy object and a task being queued, and
// both go through Show, which stores the object in `_currentLevelObject`. Work and producer events
// count only when they come from that object, and LateUpdate either re-places the bar under it or
// hides the bar once the object is gone. The panel's own active flag is the second piece of shared
// state: the pointer and task handlers read it to tell whether the bar is up. Show and Hide change
// both together, so code that touches just one of them would let the two disagree.
VELORA_REGISTER_CLASS(WorkProgressDrawer)

void WorkProgressDrawer::Start() {
    // The bar is decoration: it never takes the pointer from the level below it.
    for (Engine::Graphic* graphic : GetGameObject().GetComponentsInChildren<Engine::Graphic>(true)) {
        graphic->SetRaycastTarget(false);
    }
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<Tessel::LevelMouseEvent>(this, &WorkProgressDrawer::OnLevelMouseEvent);
        hub->AddEventListener<Tessel::WorkComponentEvent>(this, &WorkProgressDrawer::OnWorkEvent);
        hub->AddEventListener<Tessel::ObjectProducerEvent>(this, &WorkProgressDrawer::OnProducerEvent);
        hub->AddEventListener<Tessel::TaskInQueueEvent>(this, &WorkProgressDrawer::OnTaskEvent);
        // Set only when there was a hub to register with, so OnDestroy has nothing to undo for a
        // panel that never started.
        _listening = true;
    }
    Hide();
}

void WorkProgressDrawer::OnDestroy() {
    if (!_listening) return;
    _listening = false;
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::LevelMouseEvent>(this, &WorkProgressDrawer::OnLevelMouseEvent);
        hub->RemoveEventListener<Tessel::WorkComponentEvent>(this, &WorkProgressDrawer::OnWorkEvent);
        hub->RemoveEventListener<Tessel::ObjectProducerEvent>(this, &WorkProgressDrawer::OnProducerEvent);
        hub->RemoveEventListener<Tessel::TaskInQueueEvent>(this, &WorkProgressDrawer::OnTaskEvent);
    }
}

void WorkProgressDrawer::Show(Tessel::LevelObject& levelObject) {
    // Emptied before the panel turns visible, so the last object's progress does not carry over. A
    // caller that knows the real progress sets it after Show.
    SetFill(0.0f);
    GetGameObject().SetActive(true);
    _currentLevelObject = &levelObject;
    // Place reads `_currentLevelObject`, so the assignment has to come first.
    Place();
}

void WorkProgressDrawer::Hide() {
    // With the reference empty, later work and producer events of the old object stop at the
    // handlers' first check.
    _currentLevelObject.Reset();
    GetGameObject().SetActive(false);
}

void WorkProgressDrawer::SetFill(float amount) {
    if (Engine::UiImage* bar = _bar.Get()) bar->SetFillAmount(amount);
}

// Works in two steps: the projected workpoint sets the world position, then the local position
// that results is read back and its y is clamped. The clamp must therefore follow SetPosition.
void WorkProgressDrawer::Place() {
    const Tessel::LevelObject* levelObject = _currentLevelObject.Get();
    const auto* work =
        levelObject != nullptr ? levelObject->GetGameObject().GetComponent<Tessel::WorkComponent>() : nullptr;
    const Tessel::NavGraphPoint* workpoint = work != nullptr ? work->GetWorkpoint() : nullptr;
    if (workpoint == nullptr) return;
    const Engine::Vec2 center = workpoint->WorldCenter();
    Engine::Transform& transform = GetTransform();
    const std::optional<Engine::Vec3> onCanvas =
        LevelPointOnCanvas(Engine::Vec3{center.x, center.y - kBarDrop, 0.0f}, transform);
    // With no canvas point the bar stays where it was last placed.
    if (!onCanvas) return;
    transform.SetPosition(*onCanvas);
    const auto* own = GetGameObject().GetComponent<Engine::RectTransform>();
    const Engine::RectTransform* parent = own != nullptr ? own->ParentRect() : nullptr;
    if (parent == nullptr) return;
    const Engine::Rect ownRect = own->GetRect();
    const Engine::Rect parentRect = parent->GetRect();
    // Inside the parent, and the top edge kTopMargin below the parent's top (the top wins on a short parent).
    Engine::Vec3 local = transform.LocalPosition();
    // Each bound is the local y at which two edges meet. With a parent from -540 to 540 and a bar
    // from -20 to 20, lowest is -520 and highest is 540 - 20 - 150 = 370, so a local y of 450
    // becomes 370.
    const float lowest = parentRect.y - ownRect.y;
    const float highest = parentRect.YMax() - ownRect.YMax() - kTopMargin;
    // The upper bound is applied last because the bounds can cross: a parent from -50 to 50 with
    // the same bar gives lowest -30 and highest -120, and the result is -120. std::clamp does not
    // allow crossed bounds.
    local.y = std::min(std::max(local.y, lowest), highest);
    transform.SetLocalPosition(local);
}

void WorkProgressDrawer::LateUpdate() {
    if (!_currentLevelObject) {
        // The shown object is gone.
        Hide();
        return;
    }
    Place();
}

void WorkProgressDrawer::OnLevelMouseEvent(const Tessel::LevelMouseEvent& mouseEvent) {
    const bool shown = GetGameObject().ActiveSelf();
    if (mouseEvent.EventSubtype() == Tessel::LevelMouseEventType::MouseOut) {
        if (shown) Hide();
        return;
    }
    // A bar that is already up keeps its object, also when a queued task raised it; another object
    // can take it by pointer only after it was hidden.
    if (mouseEvent.EventSubtype() != Tessel::LevelMouseEventType::MouseOver || shown) return;
    auto* levelObject = dynamic_cast<Tessel::LevelObject*>(mouseEvent.Target().Get());
    if (levelObject == nullptr) return;
    const auto* work = levelObject->GetGameObject().GetComponent<Tessel::WorkComponent>();
    const auto* producer = levelObject->GetGameObject().GetComponent<Tessel::ObjectProducerComponent>();
    const bool working = work != nullptr && work->Active();
    const bool producing = producer != nullptr && producer->Active();
    if (!working && !producing) return;
    Show(*levelObject);
    // These follow Show because Show sets the fill to 0. When both are active the producer is
    // written last and wins: work at 0.3 and production at 0.7 show 0.7.
    if (working) SetFill(work->WorkProgress());
    if (producing) SetFill(producer->Progress());
}

void WorkProgressDrawer::OnTaskEvent(const Tessel::TaskInQueueEvent& taskEvent) {
    if (taskEvent.EventSubtype() == Tessel::TaskManagerEventType::TaskCancelled) {
        if (GetGameObject().ActiveSelf()) Hide();
        return;
    }
    if (taskEvent.EventSubtype() != Tessel::TaskManagerEventType::TaskQueued || taskEvent.Target() == nullptr) return;
    Tessel::LevelObject* target = taskEvent.Target()->Target();
    Tessel::Level* level = Tessel::Level::Instance();
    // On the level, so that the wait runs while the bar is hidden.
    if (target == nullptr || level == nullptr || !level->GetGameObject().ActiveInHierarchy()) return;
    // The raw pointers become Refs held by the routine, so either object may be destroyed during
    // the wait and is checked for afterwards.
    level->StartRoutine(ShowAtEndOfFrame(this, target));
}

// Checks the work time but not whether the work is active, so the bar can stand at 0 until a work
// event fills it. Unlike the pointer path it also takes over a bar that is already showing another
// object. The limit is inclusive: a work time of 1.0 shows the bar, 0.9 does not.
Engine::Routine WorkProgressDrawer::ShowAtEndOfFrame(Engine::Ref<WorkProgressDrawer> drawer,
                                                     Engine::Ref<Tessel::LevelObject> target) {
    co_await Engine::WaitForEndOfFrame{};
    if (!drawer || !target) co_return;
    const auto* work = target->GetGameObject().GetComponent<Tessel::WorkComponent>();
    if (work != nullptr && work->WorkTime() >= kMinWorkTime) drawer->Show(*target);
}

void WorkProgressDrawer::OnWorkEvent(const Tessel::WorkComponentEvent& workEvent) {
    const Tessel::WorkComponent* work = workEvent.Target().Get();
    // The test for an empty `_currentLevelObject` matters by itself: without it a component that
    // has no level object would match an empty reference, null against null.
    if (work == nullptr || !_currentLevelObject || work->GetLevelObject() != _currentLevelObject.Get()) return;
    if (workEvent.EventSubtype() == Tessel::WorkComponentEventType::WorkComplete) {
        Hide();
        return;
    }
    // Hovering shows the bar without looking at the work time, so a bar raised over short work is
    // taken down here at its next event.
    if (work->WorkTime() < kMinWorkTime) {
        Hide();
        return;
    }
    if (work->Active()) SetFill(work->WorkProgress());
}

void WorkProgressDrawer::OnProducerEvent(const Tessel::ObjectProducerEvent& producerEvent) {
    const Tessel::ObjectProducerComponent* producer = producerEvent.Target().Get();
    // Same filter as in OnWorkEvent, but no minimum time follows: a short production keeps its bar
    // until Produced.
    if (producer == nullptr || !_currentLevelObject || producer->GetLevelObject() != _currentLevelObject.Get()) return;
    if (producerEvent.EventSubtype() == Tessel::ObjectProducerEventType::Produced) {
        Hide();
        return;
    }
    if (producer->Active()) SetFill(producer->Progress());
}

}  // namespace Velora
