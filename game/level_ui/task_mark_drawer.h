// TaskMarkDrawer: a check mark over every level object whose task waits in the queue for its workers.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "game/level_ui/ui_placement.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Tessel {
class CachablePrefab;
class LevelObject;
class LevelObjectEvent;
class NavGraphEvent;
class TaskInQueue;
class TaskInQueueEvent;
}  // namespace Tessel

namespace Velora {

// On an element of the level interface canvas. Authored field: `_checkIcon`, the template of a mark (its own
// Canvas, a UiImage and a CachablePrefab). Listens from its creation to its destruction.
//
// TaskQueued: a mark from the pool, child of the drawer, its canvas on the sorting layer "UI", kMarkDrop units
// below the first workpoint (its centre) of the initiator's work component; white (kWhite) when a free workpoint
// of the initiator can be reached from the "Main Base" point without passing a blocker, else grey (kGrey) when
// the initiator's current state has a first task that can be paid for, else the template's own colour. The mark
// goes back to the pool at the task's TaskStarted, TaskComplete or TaskCancelled. Every StateChanged of any level
// object, and every change of the road graph's blockers (an obstacle removed with its object announces no state),
// turns the marks of initiators that have become reachable white. An initiator without a work component or
// workpoint gets no mark. Marks follow the camera (re-placed at every LateUpdate).
class TaskMarkDrawer : public Engine::Behaviour {
    VELORA_CLASS(TaskMarkDrawer, Engine::Behaviour)

public:
    static constexpr float kMarkDrop = 0.2f;
    static constexpr const char* kSortingLayer = "UI";
    static constexpr Engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

    static void DeclareFields(Engine::Fields<TaskMarkDrawer>& f) { f.Add("_checkIcon", &TaskMarkDrawer::_checkIcon); }

    // The mark of a queued task, or null.
    [[nodiscard]] Engine::GameObject* MarkFor(const Tessel::TaskInQueue* task) const;
    [[nodiscard]] std::size_t MarkCount() const { return _existingMarks.size(); }
    // The drawn colour of a mark's image (white without one).
    [[nodiscard]] static Engine::Color MarkColor(const Engine::GameObject& mark);

    // Code-built drawers (tests): the template; call before the drawer is created.
    void SetCheckIcon(Engine::GameObject* checkIcon) { _checkIcon = checkIcon; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Mark {
        // The queued task, only compared: the mark is released when the task leaves the queue.
        const Tessel::TaskInQueue* key = nullptr;
        Engine::Ref<Tessel::LevelObject> initiator;
        Engine::Ref<Tessel::CachablePrefab> mark;
        // Skips re-placing while neither the camera's view of the workpoint nor the mark moved.
        LevelPointPlacement placement{};
    };

    void OnTaskEvent(const Tessel::TaskInQueueEvent& taskEvent);
    void OnLevelObjectEvent(const Tessel::LevelObjectEvent& levelObjectEvent);
    void OnNavGraphEvent(const Tessel::NavGraphEvent& navGraphEvent);
    // Turns the marks of initiators that can be reached now white.
    void WhitenReachableMarks();
    void AddMark(Tessel::TaskInQueue& task);
    void RemoveMark(const Tessel::TaskInQueue* task);
    void Release(Mark& mark);
    static void SetMarkColor(Engine::GameObject& mark, Engine::Color color);
    static bool PlaceMark(Engine::GameObject& mark, const Tessel::LevelObject& initiator,
                          LevelPointPlacement& placement);
    [[nodiscard]] static bool IsReachable(const Tessel::LevelObject& initiator);

    Engine::Ref<Engine::GameObject> _checkIcon;
    Engine::Ref<Tessel::CachablePrefab> _checkIconCachable;
    std::vector<Mark> _existingMarks;
    Engine::Ref<Engine::GameObject> basePointGameObject;
    Engine::Color _templateColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool _listening = false;
};

}  // namespace Velora
