// TimingDebugger: recording the timings from events and drawing the "Timings" window.
#include "framework/level/timing_debugger.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/input/screen.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "framework/core/event_manager.h"
#include "framework/economy/object_producer_component.h"
#include "framework/economy/object_producer_event.h"
#include "framework/economy/runner_component.h"
#include "framework/economy/runner_component_event.h"
#include "framework/economy/task_in_queue_event.h"
#include "framework/economy/units_base_component.h"
#include "framework/economy/units_base_component_event.h"
#include "framework/economy/work_component.h"
#include "framework/economy/work_component_event.h"
#include "framework/level/level.h"

namespace Tessel {

// Measures how long work, production, runs and unit stays have lasted, and shows the times above
// the objects and task totals in a window. Init subscribes five handlers to the event hub. Four of
// them keep a map of start times, adding an entry on a start event and erasing it on the matching
// end event; the fifth counts completed tasks and tracks the gaps between queued ones. OnDebugGui
// reads that state against the current level time, and OnDestroy drops the subscriptions.
VELORA_REGISTER_CLASS(TimingDebugger)

namespace {

// The pattern must hold exactly one floating-point conversion; snprintf cuts the result to 63
// characters.
std::string OneDecimal(const char* format, float value) {
    char text[64];
    std::snprintf(text, sizeof(text), format, static_cast<double>(value));
    return text;
}

}  // namespace

void TimingDebugger::Init() {
    // Set before the hub check, so OnDestroy goes through its cleanup even if no hub was found
    // here.
    _initialized = true;
    EventManager* hub = EventManager::Instance();
    if (hub == nullptr) return;
    hub->AddEventListener<WorkComponentEvent>(this, &TimingDebugger::OnWorkComponentEvent);
    hub->AddEventListener<ObjectProducerEvent>(this, &TimingDebugger::OnObjectProducerEvent);
    hub->AddEventListener<RunnerComponentEvent>(this, &TimingDebugger::OnRunnerComponentEvent);
    hub->AddEventListener<UnitsBaseComponentEvent>(this, &TimingDebugger::OnUnitsBaseComponentEvent);
    hub->AddEventListener<TaskInQueueEvent>(this, &TimingDebugger::OnTaskInQueueEvent);
}

void TimingDebugger::OnDestroy() {
    const bool wasInitialized = _initialized;
    SceneSingleton<TimingDebugger>::OnDestroy();
    if (!wasInitialized) return;
    _initialized = false;
    if (EventManager* hub = EventManager::InstalledInstance()) {
        // Each removal repeats an event type and handler pair from Init; a subscription added
        // there needs its counterpart here.
        hub->RemoveEventListener<WorkComponentEvent>(this, &TimingDebugger::OnWorkComponentEvent);
        hub->RemoveEventListener<ObjectProducerEvent>(this, &TimingDebugger::OnObjectProducerEvent);
        hub->RemoveEventListener<RunnerComponentEvent>(this, &TimingDebugger::OnRunnerComponentEvent);
        hub->RemoveEventListener<UnitsBaseComponentEvent>(this, &TimingDebugger::OnUnitsBaseComponentEvent);
        hub->RemoveEventListener<TaskInQueueEvent>(this, &TimingDebugger::OnTaskInQueueEvent);
    }
}

float TimingDebugger::LevelTime() {
    const Level* level = Level::InstalledInstance();
    return level != nullptr ? level->CurrentLevelTime() : 0.0f;
}

void TimingDebugger::OnWorkComponentEvent(const WorkComponentEvent& workEvent) {
    const void* key = workEvent.Target().Key();
    if (workEvent.EventSubtype() == WorkComponentEventType::WorkProgress) {
        // try_emplace keeps the first time when progress events repeat: with events at 4.0, 4.5
        // and 5.0 the entry stays at 4.0 until WorkComplete erases it.
        _workStarted.try_emplace(key, StartTime{LevelTime(), workEvent.Target().Get()});
    } else if (workEvent.EventSubtype() == WorkComponentEventType::WorkComplete) {
        _workStarted.erase(key);
    }
}

void TimingDebugger::OnObjectProducerEvent(const ObjectProducerEvent& producerEvent) {
    const void* key = producerEvent.Target().Key();
    if (producerEvent.EventSubtype() == ObjectProducerEventType::StartProduce) {
        // Assignment replaces an earlier entry, so a second start without a Produced event in
        // between restarts the clock, unlike the work times above.
        _produceStarted[key] = StartTime{LevelTime(), producerEvent.Target().Get()};
    } else if (producerEvent.EventSubtype() == ObjectProducerEventType::Produced) {
        _produceStarted.erase(key);
    }
}

void TimingDebugger::OnRunnerComponentEvent(const RunnerComponentEvent& runnerEvent) {
    const void* key = runnerEvent.Target().Key();
    if (runnerEvent.EventSubtype() == RunnerComponentEventType::StartRunning) {
        _runStarted[key] = StartTime{LevelTime(), runnerEvent.Target().Get()};
    } else if (runnerEvent.EventSubtype() == RunnerComponentEventType::CompleteRunning) {
        _runStarted.erase(key);
    }
}

void TimingDebugger::OnUnitsBaseComponentEvent(const UnitsBaseComponentEvent& baseEvent) {
    const void* key = baseEvent.Target().Key();
    if (baseEvent.EventSubtype() == UnitsBaseComponentEventType::UnitArrived) {
        // Entries are keyed by the event's target, so a further arrival at the same one restarts
        // its time and one departure removes it.
        _unitArrived[key] = StartTime{LevelTime(), baseEvent.Target().Get()};
    } else if (baseEvent.EventSubtype() == UnitsBaseComponentEventType::UnitLeft) {
        _unitArrived.erase(key);
    }
}

void TimingDebugger::OnTaskInQueueEvent(const TaskInQueueEvent& taskEvent) {
    if (taskEvent.EventSubtype() == TaskManagerEventType::TaskComplete) {
        ++_tasksComplete;
    } else if (taskEvent.EventSubtype() == TaskManagerEventType::TaskQueued) {
        const float now = LevelTime();
        // A negative _lastTaskTime means no task was queued yet, so the first one only sets the
        // starting point. Tasks queued at 5, 12 and 15 give gaps of 7 and 3, and the maximum stays
        // 7.
        if (_lastTaskTime >= 0.0f) _maxTimeBetweenTasks = std::max(_maxTimeBetweenTasks, now - _lastTaskTime);
        _lastTaskTime = now;
    }
}

float TimingDebugger::TimeFromLastTask() const { return _lastTaskTime < 0.0f ? 0.0f : LevelTime() - _lastTaskTime; }

// Counts the still open gap as well: with a recorded maximum of 7 and the last task queued at 15,
// the result at level time 24 is 9.
float TimingDebugger::MaxTimeBetweenTasks() const { return std::max(_maxTimeBetweenTasks, TimeFromLastTask()); }

void TimingDebugger::DrawLabels(const StartTimes& starts) const {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return;
    const float now = LevelTime();
    const auto screenHeight = static_cast<float>(Engine::Screen::Height());
    for (const auto& [key, start] : starts) {
        const Engine::Component* component = start.component.Get();
        // A component destroyed without an end event keeps its entry in the map but draws nothing.
        if (component == nullptr) continue;
        const Engine::Vec3 above =
            component->GetGameObject().GetTransform().Position() + Engine::Vec3{0.0f, 1.0f, 0.0f};
        // The label is 60 by 20 pixels and centred on this point: on a screen 1080 high, a point
        // at (400, 300) gives a rectangle starting at x 370, y 770.
        const Engine::Vec3 screen = camera->WorldToScreenPoint(above);
        // Gui rectangles count pixels from the top-left corner; screen points from the bottom-left.
        Engine::DebugGui::LabelOutlined(
            Engine::GuiRect{screen.x - 30.0f, screenHeight - screen.y - 10.0f, 60.0f, 20.0f},
            OneDecimal("%.1f", now - start.time));
    }
}

void TimingDebugger::OnDebugGui() {
    // Close clears this flag, so the labels above the objects vanish together with the window.
    if (!_shown) return;
    for (const StartTimes* starts : {&_workStarted, &_produceStarted, &_runStarted, &_unitArrived}) DrawLabels(*starts);
    Engine::DebugGui::Window("Timings", Engine::Vec2{0.0f, 0.0f}, 220.0f, [this] {
        Engine::DebugGui::Label(OneDecimal("Level time: %.1f", LevelTime()));
        Engine::DebugGui::Label("Tasks complete: " + std::to_string(_tasksComplete));
        Engine::DebugGui::Label(OneDecimal("Time from last task: %.1f", TimeFromLastTask()));
        Engine::DebugGui::Label(OneDecimal("Max time between tasks: %.1f", MaxTimeBetweenTasks()));
        Engine::DebugGui::Label("Unit is on base max time:");
        if (Engine::DebugGui::Button("Close")) _shown = false;
    });
}

}  // namespace Tessel
