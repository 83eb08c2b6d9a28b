// LevelGoalUI: one line of the goals panel — a goal's text with its progress and a completion mark.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/ui/text.h"
#include "framework/level/level_condition.h"
#include "framework/level/level_condition_event.h"
#include "framework/levelobject/audio_data.h"

namespace Tessel {
class LocalizationEvent;
}  // namespace Tessel

namespace Velora {

// Binding a condition (SetLevelCondition) finds the description label (the first Text below the line), writes
// the text, sets the animator's bool "GoalComplete" to the condition's completion and listens for the
// condition's events until the line is bound to another condition, unbound or destroyed.
//
// Text: D is the goal's localized description. A condition that needs more than one event shows
// "D (current/needed)"; one whose trigger is a resource trigger asking for more than 1 shows
// "D (stock/amount)" with the level's count of that resource; any other shows D.
// On each event of its condition the text is refreshed; a complete condition plays `_completeSound` (or logs
// "Sound is null" followed by the line's object name when it has no clip); then "GoalComplete" is refreshed.
class LevelGoalUI : public Engine::Behaviour {
    VELORA_CLASS(LevelGoalUI, Engine::Behaviour)

public:
    static constexpr const char* kGoalCompleteBool = "GoalComplete";

    static void DeclareFields(Engine::Fields<LevelGoalUI>& f) {
        f.Add("_completeSound", &LevelGoalUI::_completeSound).Add("_animator", &LevelGoalUI::_animator);
    }

    [[nodiscard]] Tessel::LevelCondition* LevelCondition() const { return _levelCondition.Get(); }
    // Binds the line to `condition` (null unbinds it).
    void SetLevelCondition(Tessel::LevelCondition* condition);

    // The text the line shows for `condition` now.
    [[nodiscard]] static std::string GoalText(const Tessel::LevelCondition& condition);

    [[nodiscard]] Engine::Text* Description() const { return _description.Get(); }
    Tessel::AudioData& CompleteSound() { return _completeSound; }

    void OnDestroy() override;

private:
    void OnLocalizationEvent(const Tessel::LocalizationEvent& localizationEvent);
    void OnLevelConditionEvent(const Tessel::LevelConditionEvent& conditionEvent);
    void RefreshText();
    void RefreshCompleteMark();
    void StopListening();
    [[nodiscard]] Engine::Animator* LineAnimator() const;

    Tessel::AudioData _completeSound;
    Engine::Ref<Engine::Text> _description;
    Engine::Ref<Tessel::LevelCondition> _levelCondition;
    Engine::Ref<Engine::Animator> _animator;
    bool _listening = false;
};

}  // namespace Velora
