// BriefingGoal: one goal line of the level briefing — the goal's picture and its text with the amount asked for.
#pragma once

#include <string>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "framework/level/level_condition.h"

namespace Velora {

// Show(condition): `image` takes the condition's sprite (a condition without one keeps the line's own picture),
// `text` shows GoalText(condition), and the line's object is activated.
//
// GoalText: D is the localized goal description of the condition (empty for a condition that is not a goal).
//   - needed count above 1: "D (current / needed)", the blanks around the slash being non-breaking (U+00A0);
//   - else a ResourceValueTrigger whose count is above 1: "D (0 / count)" with ordinary blanks, the count printed
//     without a fraction when whole (the briefing comes before the level runs, so nothing is counted yet);
//   - else D.
class BriefingGoal : public Engine::Behaviour {
    VELORA_CLASS(BriefingGoal, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<BriefingGoal>& f) {
        f.Add("image", &BriefingGoal::image).Add("text", &BriefingGoal::text);
    }

    void Show(const Tessel::LevelCondition& levelCondition);

    [[nodiscard]] static std::string GoalText(const Tessel::LevelCondition& levelCondition);

    // For lines made in code (tests); authored lines take these from the file.
    void SetParts(Engine::UiImage* picture, Engine::Text* label) {
        image = picture;
        text = label;
    }

    Engine::Ref<Engine::UiImage> image;
    Engine::Ref<Engine::Text> text;
};

}  // namespace Velora
