// LevelGoalUI: the goal text, its progress and the completion mark.
#include "game/level_ui/level_goal_ui.h"

#include <cstdint>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "framework/core/event_manager.h"
#include "framework/economy/resource_value_trigger.h"
#include "framework/level/level.h"
#include "framework/level/level_goal.h"
#include "framework/localization/localization_event.h"
#include "framework/localization/localization_manager.h"
#include "game/level_ui/amount_text.h"
#include "game/level_ui/ui_sound.h"

namespace Velora {

// Keeps one goal line in step with the condition it is bound to. Binding writes the text and mark
// once, then two subscriptions keep them current: condition events refresh both, and a loaded
// language table refreshes the text. _listening records whether the subscriptions exist, so
// rebinding, unbinding and destruction can share one cleanup.
VELORA_REGISTER_CLASS(LevelGoalUI)

namespace {

// For example "Collect wood", "3" and "10" give "Collect wood (3/10)".
std::string WithProgress(const std::string& description, const std::string& current, const std::string& needed) {
    return description + " (" + current + "/" + needed + ")";
}

}  // namespace

std::string LevelGoalUI::GoalText(const Tessel::LevelCondition& condition) {
    const auto* goal = dynamic_cast<const Tessel::LevelGoal*>(&condition);
    // A condition that is not a LevelGoal has no description, so an empty key is looked up for it.
    const std::string description = Tessel::LocalizationManager::ExpandLineBreaks(
        Tessel::LocalizationManager::GetString(goal != nullptr ? goal->GoalDescription() : std::string()));
    const std::int32_t needed = condition.NeededCount();
    // The event count takes precedence: a condition needing several events shows that count even
    // if its trigger is a resource trigger.
    if (needed > 1) return WithProgress(description, std::to_string(condition.CurrentCount()), std::to_string(needed));
    const auto* resourceTrigger = dynamic_cast<const Tessel::ResourceValueTrigger*>(condition.Trigger());
    // An amount of 1 or less gets no progress, matching the rule for counts above.
    if (resourceTrigger != nullptr && resourceTrigger->ResourceCount() > 1.0f) {
        Tessel::Level* level = Tessel::Level::Instance();
        // Without a level the stock reads 0, so an amount of 20 shows as 0 out of 20.
        const float stock = level != nullptr ? level->GetResourceCount(resourceTrigger->Resource()) : 0.0f;
        return WithProgress(description, FormatAmount(stock), FormatAmount(resourceTrigger->ResourceCount()));
    }
    return description;
}

void LevelGoalUI::SetLevelCondition(Tessel::LevelCondition* condition) {
    // Comes before anything else so that rebinding never subscribes twice, and so that null ends
    // the listening too.
    StopListening();
    _levelCondition = condition;
    if (condition == nullptr) return;
    // Inactive children are searched as well, so a label hidden at binding time is still found.
    _description = GetGameObject().GetComponentInChildren<Engine::Text>(true);
    RefreshText();
    RefreshCompleteMark();
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<Tessel::LevelConditionEvent>(this, &LevelGoalUI::OnLevelConditionEvent);
        hub->AddEventListener<Tessel::LocalizationEvent>(this, &LevelGoalUI::OnLocalizationEvent);
        _listening = true;
    }
}

void LevelGoalUI::OnLevelConditionEvent(const Tessel::LevelConditionEvent& conditionEvent) {
    Tessel::LevelCondition* condition = _levelCondition.Get();
    // The hub delivers events of every condition, so those of other lines are dropped here.
    if (condition == nullptr || conditionEvent.Target() != condition) return;
    RefreshText();
    // Tested after the event has been counted into the text; a condition that is still complete on
    // a later event plays the sound again.
    if (condition->IsComplete()) {
        if (_completeSound.Sound() != nullptr) {
            PlayUiSound(&_completeSound);
        } else {
            Engine::Log::Error("Sound is null" + GetGameObject().Name(), this);
        }
    }
    RefreshCompleteMark();
}

// A line bound before the language table arrived (a level opened first) shows its text once the table is there.
void LevelGoalUI::OnLocalizationEvent(const Tessel::LocalizationEvent& localizationEvent) {
    // Other localization events leave the text as it is.
    if (localizationEvent.EventSubtype() == Tessel::LocalizationEventType::StringsLoaded) RefreshText();
}

void LevelGoalUI::RefreshText() {
    const Tessel::LevelCondition* condition = _levelCondition.Get();
    if (condition != nullptr && _description) _description->SetText(GoalText(*condition));
}

void LevelGoalUI::RefreshCompleteMark() {
    const Tessel::LevelCondition* condition = _levelCondition.Get();
    // The mark follows the condition both ways: binding a reused line to an unfinished goal clears
    // the mark left by an earlier one.
    if (Engine::Animator* animator = LineAnimator(); animator != nullptr && condition != nullptr)
        animator->SetBool(kGoalCompleteBool, condition->IsComplete());
}

Engine::Animator* LevelGoalUI::LineAnimator() const {
    // The authored animator wins; otherwise one on the line's own object is used, which may be
    // null.
    return _animator ? _animator.Get() : GetGameObject().GetComponent<Engine::Animator>();
}

void LevelGoalUI::StopListening() {
    if (!_listening) return;
    // Cleared even when no hub is left, so a second call does nothing.
    _listening = false;
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::LevelConditionEvent>(this, &LevelGoalUI::OnLevelConditionEvent);
        hub->RemoveEventListener<Tessel::LocalizationEvent>(this, &LevelGoalUI::OnLocalizationEvent);
    }
}

void LevelGoalUI::OnDestroy() { StopListening(); }

}  // namespace Velora
