// VeloraLevel: set-up, the start rule and the end of the level.
#include "game/level/velora_level.h"

#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/platform/platform_info.h"
#include "framework/core/base_trigger.h"
#include "framework/core/cheats.h"
#include "framework/core/event_manager.h"
#include "framework/economy/resource_value.h"
#include "framework/level/level_camera.h"
#include "game/level/velora_level_config.h"
#include "game/level_ui/advanced_highlight.h"
#include "game/meta/level_result_calculator.h"

namespace Velora {

// Prepares a level, starts it and announces its end. Init subscribes to trigger events and starts
// the handlers of the start and end triggers; OnTriggerHandlerEvent then compares each completed
// handler with those two and either starts the level or sends out the star count. Without a start
// trigger, Init leaves a flag that Start turns into a delayed routine. OnDestroy undoes the
// subscription and stops both handlers.
VELORA_REGISTER_CLASS(VeloraLevel)

Velora::LevelCompletedHandler& VeloraLevel::LevelCompletedHandler() {
    // One handler serves all levels and lives until the program ends, so destroying a level does
    // not clear its subscribers.
    static Velora::LevelCompletedHandler handler;
    return handler;
}

void VeloraLevel::AddResources(Tessel::Resource* resource, float count) {
    Tessel::Level* level = Tessel::Level::Instance();
    if (level == nullptr) return;
    level->ModifyResourceCount(Tessel::ResourceValue(Engine::Ref<Tessel::Resource>(resource), count));
}

// Null means either no configuration or one of another class; Init checks LevelConfig() as well to
// tell the two apart.
VeloraLevelConfig* VeloraLevel::Config() const { return dynamic_cast<VeloraLevelConfig*>(LevelConfig()); }

void VeloraLevel::Init() {
    Level::Init();
    FitCameraToScreen();
    if (Engine::PlatformInfo::IsEditor()) Tessel::Cheats::SetEnabled(true);
    SetPaused(false);
    // The count is static, so a value left by an earlier level would carry over into this one.
    AdvancedHighlight::ConcurrentGlows = 0;
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        // Must come before the triggers start, or a completion raised inside their Start would go
        // unheard.
        hub->AddEventListener<Tessel::TriggerHandlerEvent>(this, &VeloraLevel::OnTriggerHandlerEvent);
    }

    const VeloraLevelConfig* config = Config();
    if (config == nullptr && LevelConfig() != nullptr) {
        Engine::Log::Error("Level configuration is not a VeloraLevelConfig: " + LevelConfig()->Name(), this);
    }
    // The handler is stored before it starts: a start trigger that already holds completes inside Start.
    if (config != nullptr && config->LevelStartTrigger() != nullptr) {
        _startTrigger = config->LevelStartTrigger()->GetHandler();
        if (_startTrigger) _startTrigger->Start();
    } else {
        // Also taken when there is no usable configuration, so such a level still starts.
        _startDelayPending = true;
    }
    if (config != nullptr && config->LevelEndTrigger() != nullptr) {
        _endTrigger = config->LevelEndTrigger()->GetHandler();
        if (_endTrigger) _endTrigger->Start();
    } else if (config != nullptr) {
        Engine::Log::Error("Missing level end trigger: " + config->Name(), this);
    }
}

void VeloraLevel::Start() {
    if (!_startDelayPending) return;
    _startDelayPending = false;
    StartRoutine(StartAfterDelay());
}

Engine::Routine VeloraLevel::StartAfterDelay() {
    co_await Engine::WaitForSeconds(kStartDelaySeconds);
    _canStart = true;
    SetStarted(true);
}

void VeloraLevel::OnDestroy() {
    // Read before the base class tears down, which may change the answer. A level that was never
    // initialized has no listener or handlers to undo.
    const bool wasInitialized = IsInitialized();
    Level::OnDestroy();
    if (!wasInitialized) return;
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::TriggerHandlerEvent>(this, &VeloraLevel::OnTriggerHandlerEvent);
    }
    // The listener is already removed here, so nothing raised while stopping can start or finish
    // the level.
    if (_startTrigger) _startTrigger->Stop();
    if (_endTrigger) _endTrigger->Stop();
    _startTrigger.reset();
    _endTrigger.reset();
}

void VeloraLevel::OnTriggerHandlerEvent(const Tessel::TriggerHandlerEvent& triggerHandlerEvent) {
    if (triggerHandlerEvent.EventSubtype() != Tessel::TriggerHandlerEventType::TriggerHandlerComplete) return;
    const Tessel::ITriggerHandler* target = triggerHandlerEvent.Target();
    // An unset trigger pointer is null too, so without this test a null target would match it and
    // start the level.
    if (target == nullptr) return;
    if (target == _startTrigger.get()) {
        // Set before SetStarted, so code that reacts to the start already sees CanStart() as true.
        _canStart = true;
        SetStarted(true);
    } else if (target == _endTrigger.get()) {
        const std::int32_t starsCount = LevelResultCalculator::CalculateStarsCount();
        LevelCompletedHandler().Invoke(starsCount);
    }
}

void VeloraLevel::FitCameraToScreen() const {
    Engine::Camera* camera = Tessel::FindLevelCamera();
    const int height = Engine::Screen::Height();
    // A height of zero would make the division below meaningless.
    if (camera == nullptr || height <= 0) return;
    const float aspect = static_cast<float>(Engine::Screen::Width()) / static_cast<float>(height);
    // 1920 by 1080 gives about 1.78 and the wide size; 1024 by 768 gives about 1.33 and the narrow
    // one.
    if (aspect > 1.5f) {
        camera->SetOrthographicSize(kWideCameraSize);
    } else if (aspect < 1.5f) {
        camera->SetOrthographicSize(kNarrowCameraSize);
    }
}

}  // namespace Velora
