// WorkProgressDrawer: the progress bar under the level object that is being worked on or is producing.
#pragma once

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"

namespace Engine {
class UiImage;
}  // namespace Engine

namespace Tessel {
class LevelMouseEvent;
class LevelObject;
class ObjectProducerEvent;
class TaskInQueueEvent;
class WorkComponentEvent;
}  // namespace Tessel

namespace Velora {

// A panel of the level interface canvas (one per level scene) whose object is shown and hidden with the bar.
// Authored field: `_bar`, a filled image whose fill amount (0…1) is the progress. The panel must be active in
// the template: at Start it registers for pointer, work, producer and queue events and hides itself; it
// listens while hidden until it is destroyed.
//
//   - Pointer: while hidden, MouseOver on a level object whose work component or object producer is active
//     shows the bar for it, filled from both; while shown, any MouseOut hides it.
//   - TaskQueued: at the end of that frame (a routine on the level, so it runs while the bar is hidden) the bar
//     shows for the task's target when its work component's work time is at least kMinWorkTime; TaskCancelled
//     hides it.
//   - The shown object's work: WorkComplete hides; WorkProgress fills while the component is active, and hides
//     when its work time is below kMinWorkTime. Its producer: Produced hides; the others fill while active.
//
// The bar sits kBarDrop units below the shown object's first workpoint (its centre) and follows the camera
// (re-placed at every LateUpdate), its local y kept inside the parent's rectangle and kTopMargin units below
// its top edge. An object without a work component or workpoint keeps the bar where it is.
class WorkProgressDrawer : public Engine::Behaviour {
    VELORA_CLASS(WorkProgressDrawer, Engine::Behaviour)

public:
    static constexpr float kMinWorkTime = 1.0f;
    static constexpr float kBarDrop = 0.4f;
    static constexpr float kTopMargin = 150.0f;

    static void DeclareFields(Engine::Fields<WorkProgressDrawer>& f) { f.Add("_bar", &WorkProgressDrawer::_bar); }

    // Fill 0, shown, `levelObject` remembered and the bar placed under it.
    void Show(Tessel::LevelObject& levelObject);
    // Forgets the object and hides.
    void Hide();

    [[nodiscard]] Tessel::LevelObject* CurrentLevelObject() const { return _currentLevelObject.Get(); }
    [[nodiscard]] Engine::UiImage* Bar() const { return _bar.Get(); }
    void SetBar(Engine::UiImage* bar) { _bar = bar; }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static Engine::Routine ShowAtEndOfFrame(Engine::Ref<WorkProgressDrawer> drawer,
                                            Engine::Ref<Tessel::LevelObject> target);
    void SetFill(float amount);
    void Place();
    void OnLevelMouseEvent(const Tessel::LevelMouseEvent& mouseEvent);
    void OnTaskEvent(const Tessel::TaskInQueueEvent& taskEvent);
    void OnWorkEvent(const Tessel::WorkComponentEvent& workEvent);
    void OnProducerEvent(const Tessel::ObjectProducerEvent& producerEvent);

    Engine::Ref<Engine::UiImage> _bar;
    Engine::Ref<Tessel::LevelObject> _currentLevelObject;
    bool _listening = false;
};

}  // namespace Velora
