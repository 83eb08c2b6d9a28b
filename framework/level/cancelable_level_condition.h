// CancelableLevelCondition: a level condition whose completion a second trigger can undo.
#pragma once

#include <memory>
#include <utility>

#include "engine/object/ref.h"
#include "framework/core/base_trigger.h"
#include "framework/core/i_trigger_handler.h"
#include "framework/level/level_condition.h"

namespace Tessel {

// Runs in a cycle: the main handler counts up to its needed count → Complete; the main handler stops and
// the cancel handler starts from zero → the cancel handler completes → CancelComplete; the main handler
// starts again from zero and the cancel handler stops → and so on. Completion events carry the state after
// the change (listeners read IsComplete).
class CancelableLevelCondition : public LevelCondition {
    VELORA_CLASS(CancelableLevelCondition, LevelCondition)

public:
    static void DeclareFields(Engine::Fields<CancelableLevelCondition>& f) {
        f.Add("_cancelTrigger", &CancelableLevelCondition::_cancelTrigger);
    }

    [[nodiscard]] BaseTrigger* CancelTrigger() const { return _cancelTrigger.Get(); }
    void SetCancelTrigger(Engine::Ref<BaseTrigger> trigger) { _cancelTrigger = std::move(trigger); }
    // The cancel handler (made, not started, when listening begins), or null.
    [[nodiscard]] ITriggerHandler* GetCancelTriggerHandler() const { return _cancelTriggerHandler.get(); }

    void StartListen() override;
    void StopListen() override;
    void OnTriggerEvent(const TriggerHandlerEvent& triggerHandlerEvent) override;
    // Only ever completes; losing completion is the cancel trigger's business.
    void CheckComplete() override;

private:
    Engine::Ref<BaseTrigger> _cancelTrigger;
    std::unique_ptr<ITriggerHandler> _cancelTriggerHandler;
};

}  // namespace Tessel
