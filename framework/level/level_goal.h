// LevelGoal: a goal of a level — a cancelable condition with the text the goals panel shows.
#pragma once

#include <string>

#include "framework/level/cancelable_level_condition.h"
#include "framework/localization/localization_key.h"

namespace Tessel {

class LevelGoal : public CancelableLevelCondition {
    VELORA_CLASS(LevelGoal, CancelableLevelCondition)

public:
    static void DeclareFields(Engine::Fields<LevelGoal>& f) { f.Add("_goalDescription", &LevelGoal::_goalDescription); }

    // The localization key of the goal's text.
    [[nodiscard]] const std::string& GoalDescription() const { return _goalDescription.Key(); }

private:
    LocalizationKey _goalDescription;
};

}  // namespace Tessel
