// LevelCondition: one trigger of a level configuration, announced level-wide as progress and completion.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/asset/class_registry.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "framework/core/base_trigger.h"
#include "framework/core/i_trigger_handler.h"
#include "framework/core/trigger_handler_event.h"
#include "framework/level/level_condition_event.h"

namespace Tessel {

// A record inside a level configuration (written inline in the configuration's lists). The configuration
// asset is shared by every play of its level during a run, so the run-time fields outlive a play:
// StartListen and StopListen put them right, so that every play starts with a fresh handler, its count at
// 0 and nothing complete.
//
// While listening the condition owns one handler of its trigger and turns the handler's events into
// LevelConditionEvent: Update for every progress or completion event, Complete when the count reaches the
// needed count, CancelComplete when a complete condition falls below it again.
class LevelCondition : public Engine::Object {
    VELORA_CLASS(LevelCondition, Engine::Object)

public:
    LevelCondition() = default;
    LevelCondition(const LevelCondition&) = delete;
    LevelCondition& operator=(const LevelCondition&) = delete;
    ~LevelCondition() override;

    static void DeclareFields(Engine::Fields<LevelCondition>& f) {
        f.Add("_trigger", &LevelCondition::_trigger).Add("_sprite", &LevelCondition::_sprite);
    }

    [[nodiscard]] BaseTrigger* Trigger() const { return _trigger.Get(); }
    void SetTrigger(Engine::Ref<BaseTrigger> trigger) { _trigger = std::move(trigger); }
    [[nodiscard]] Engine::Sprite* Sprite() const { return _sprite.Get(); }

    // The handler while listening, otherwise null.
    [[nodiscard]] ITriggerHandler* GetTriggerHandler() const { return _triggerHandler.get(); }
    [[nodiscard]] bool IsListening() const { return _triggerHandler != nullptr; }

    [[nodiscard]] bool IsComplete() const { return _isComplete; }
    void SetIsComplete(bool isComplete) { _isComplete = isComplete; }

    // The handler's counts. A condition that is not listening (goal lines and briefings may read it before
    // the level starts it) reads as needing 1 with 0 done.
    [[nodiscard]] std::int32_t NeededCount() const;
    [[nodiscard]] virtual std::int32_t CurrentCount() const;
    [[nodiscard]] std::int32_t RemainingCount() const { return NeededCount() - CurrentCount(); }

    // Makes and starts a handler of the trigger and listens for its events, then corrects a completion
    // mark left from an earlier play. Nothing happens while a handler exists or without a trigger.
    virtual void StartListen();
    // Stops listening and drops the handler.
    virtual void StopListen();
    virtual void OnTriggerEvent(const TriggerHandlerEvent& triggerHandlerEvent);
    // Re-evaluates completion from the handler's counts.
    virtual void CheckComplete();

protected:
    void ListenForTriggerEvents();
    void StopListeningForTriggerEvents();
    void DispatchConditionEvent(LevelConditionEventType eventSubtype);

    Engine::Ref<BaseTrigger> _trigger;
    Engine::Ref<Engine::Sprite> _sprite;
    std::unique_ptr<ITriggerHandler> _triggerHandler;
    bool _isComplete = false;
};

}  // namespace Tessel
