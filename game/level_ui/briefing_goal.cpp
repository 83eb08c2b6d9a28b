// BriefingGoal: the goal line's text and picture.
#include "game/level_ui/briefing_goal.h"

#include <cstdint>

#include "engine/object/game_object.h"
#include "framework/economy/resource_value_trigger.h"
#include "framework/level/level_goal.h"
#include "framework/localization/localization_manager.h"
#include "game/level_ui/amount_text.h"

namespace Velora {

// Fills one goal line from a level condition and switches it on. The amount behind the description
// comes from the condition's own count if that is above 1, otherwise from the resource trigger,
// and is left out if neither asks for more than one.
VELORA_REGISTER_CLASS(BriefingGoal)

namespace {

// U+00A0 in UTF-8.
constexpr const char* kNoBreakSpace = "\xC2\xA0";

}  // namespace

std::string BriefingGoal::GoalText(const Tessel::LevelCondition& levelCondition) {
    const auto* goal = dynamic_cast<const Tessel::LevelGoal*>(&levelCondition);
    const std::string description = Tessel::LocalizationManager::ExpandLineBreaks(
        Tessel::LocalizationManager::GetString(goal != nullptr ? goal->GoalDescription() : std::string()));
    const std::int32_t needed = levelCondition.NeededCount();
    // Tested first, so it wins over the trigger: a condition needing 3 with a resource count of 50
    // shows (0 / 3) at the start, not (0 / 50).
    if (needed > 1) {
        return description + " (" + std::to_string(levelCondition.CurrentCount()) + kNoBreakSpace + "/" +
               kNoBreakSpace + std::to_string(needed) + ")";
    }
    // The cast gives null for a missing trigger as well as for one of another kind, and both end
    // in the plain description.
    const auto* resourceTrigger = dynamic_cast<const Tessel::ResourceValueTrigger*>(levelCondition.Trigger());
    if (resourceTrigger != nullptr && resourceTrigger->ResourceCount() > 1.0f)
        return description + " (0 / " + FormatAmount(resourceTrigger->ResourceCount()) + ")";
    return description;
}

void BriefingGoal::Show(const Tessel::LevelCondition& levelCondition) {
    if (image && levelCondition.Sprite() != nullptr) image->SetSprite(levelCondition.Sprite());
    if (text) text->SetText(GoalText(levelCondition));
    GetGameObject().SetActive(true);
}

}  // namespace Velora
