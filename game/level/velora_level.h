// VeloraLevel: the game's running level — the start rule, the end trigger with its star result, camera size.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/routine/routine.h"
#include "framework/core/i_trigger_handler.h"
#include "framework/core/trigger_handler_event.h"
#include "framework/economy/resource.h"
#include "framework/level/level.h"
#include "game/level/level_completed_handler.h"

namespace Velora {

class VeloraLevelConfig;

// Set-up (after the framework level's): the main camera's half-height becomes 5.4 on screens wider than 3:2
// and 6.4 on narrower ones (exactly 3:2 keeps the authored size); the level is unpaused; then the start rule
// and the end trigger are armed.
//
// Start rule: the configuration's start trigger completing, or, without one, one second of game time after
// the level's first frame. End: when the end trigger completes, the star result is computed and recorded
// (LevelResultCalculator) and every LevelCompletedHandler subscriber hears the star count. A configuration
// without an end trigger is logged and the level runs without an end.
class VeloraLevel : public Tessel::Level {
    VELORA_CLASS(VeloraLevel, Tessel::Level)

public:
    static constexpr float kWideCameraSize = 5.4f;
    static constexpr float kNarrowCameraSize = 6.4f;
    static constexpr float kStartDelaySeconds = 1.0f;

    // Subscribers hear the star count of every won level.
    static Velora::LevelCompletedHandler& LevelCompletedHandler();

    // Builds a resource amount and adds it to the running level's stock (nothing without a level).
    static void AddResources(Tessel::Resource* resource, float count);

    void Init() override;
    void Start() override;
    void OnDestroy() override;

    // The start rule has fired.
    [[nodiscard]] bool CanStart() const { return _canStart; }
    // The game's configuration, or null.
    [[nodiscard]] VeloraLevelConfig* Config() const;
    [[nodiscard]] Tessel::ITriggerHandler* StartTriggerHandler() const { return _startTrigger.get(); }
    [[nodiscard]] Tessel::ITriggerHandler* EndTriggerHandler() const { return _endTrigger.get(); }

private:
    void OnTriggerHandlerEvent(const Tessel::TriggerHandlerEvent& triggerHandlerEvent);
    void FitCameraToScreen() const;
    Engine::Routine StartAfterDelay();

    std::unique_ptr<Tessel::ITriggerHandler> _startTrigger;
    std::unique_ptr<Tessel::ITriggerHandler> _endTrigger;
    bool _canStart = false;
    bool _startDelayPending = false;
};

}  // namespace Velora
