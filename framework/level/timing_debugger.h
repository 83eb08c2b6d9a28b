// TimingDebugger: a development overlay of how long work, production, runs and task gaps take on a level.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/debug/debug_gui.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "framework/core/scene_singleton.h"

namespace Tessel {

class ObjectProducerEvent;
class RunnerComponentEvent;
class TaskInQueueEvent;
class UnitsBaseComponentEvent;
class WorkComponentEvent;

// Made hidden by the level in development builds and toggled with the cheat key T. It records, from
// events and in level time, when each work component started working (first WorkProgress, cleared on
// WorkComplete), each object producer started producing (StartProduce, cleared on Produced), each runner
// started running (StartRunning, cleared on CompleteRunning), when a unit last arrived at each base
// (UnitArrived; UnitLeft clears it), how many tasks completed and when the last task was queued.
//
// Components are known by handle only, so a destroyed one is never reached. While shown, every object now
// working, producing or running and every base with a unit on it gets a label one world unit above it with
// the seconds since that started (one decimal).
class TimingDebugger : public SceneSingleton<TimingDebugger>, public Engine::DebugGuiDrawer {
    VELORA_CLASS(TimingDebugger, SceneSingleton<TimingDebugger>)

public:
    void Init() override;
    void OnDestroy() override;
    void OnDebugGui() override;

    [[nodiscard]] bool Shown() const { return _shown; }
    void SetShown(bool shown) { _shown = shown; }

    // Readings for the window (level time in seconds).
    [[nodiscard]] std::int32_t TasksComplete() const { return _tasksComplete; }
    // Seconds since the last queued task (0 before the first).
    [[nodiscard]] float TimeFromLastTask() const;
    // The longest gap between two queued tasks, the gap still open included.
    [[nodiscard]] float MaxTimeBetweenTasks() const;
    // Objects now working, producing or running; bases with a unit on them.
    [[nodiscard]] std::size_t WorkingCount() const { return _workStarted.size(); }
    [[nodiscard]] std::size_t ProducingCount() const { return _produceStarted.size(); }
    [[nodiscard]] std::size_t RunningCount() const { return _runStarted.size(); }
    [[nodiscard]] std::size_t BasesWithUnitCount() const { return _unitArrived.size(); }

private:
    struct StartTime {
        float time = 0.0f;
        // The component, for placing its label.
        Engine::Ref<const Engine::Component> component;
    };
    using StartTimes = std::unordered_map<const void*, StartTime>;

    static float LevelTime();
    void OnWorkComponentEvent(const WorkComponentEvent& workEvent);
    void OnObjectProducerEvent(const ObjectProducerEvent& producerEvent);
    void OnRunnerComponentEvent(const RunnerComponentEvent& runnerEvent);
    void OnUnitsBaseComponentEvent(const UnitsBaseComponentEvent& baseEvent);
    void OnTaskInQueueEvent(const TaskInQueueEvent& taskEvent);
    void DrawLabels(const StartTimes& starts) const;

    bool _initialized = false;
    bool _shown = false;
    StartTimes _workStarted;
    StartTimes _produceStarted;
    StartTimes _runStarted;
    StartTimes _unitArrived;
    std::int32_t _tasksComplete = 0;
    float _lastTaskTime = -1.0f;
    float _maxTimeBetweenTasks = 0.0f;
};

}  // namespace Tessel
