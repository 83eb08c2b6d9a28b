// Content checks of the game's level configurations: the end trigger and goals that can never be met.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_checks.h"
#include "game/level/velora_level_config.h"

namespace Velora {

namespace {

// Reports an error for each goal in one list whose trigger is null. The level check further down
// first tests the end trigger, then passes the win and the bonus goals through here, and the
// registration object at the end hands that check to the engine. Nothing stops at the first error,
// so one pass lists them all.
void CheckGoals(const std::vector<Tessel::LevelCondition*>& goals, const char* field,
                Engine::ContentLoadContext& context) {
    for (std::size_t i = 0; i < goals.size(); ++i) {
        if (goals[i]->Trigger() != nullptr) continue;
        // The three scopes nest from field to index to trigger, so the error names one exact
        // place, such as _winConditions, 2, _trigger.
        Engine::LoadContext::Scope list(context, field);
        Engine::LoadContext::Scope item(context, i);
        Engine::LoadContext::Scope trigger(context, "_trigger");
        context.Error("a goal without a trigger is never met");
    }
}

void CheckVeloraLevelConfig(const VeloraLevelConfig& config, Engine::ContentLoadContext& context) {
    if (config.LevelEndTrigger() == nullptr) {
        Engine::LoadContext::Scope field(context, "_levelEndTrigger");
        context.Error("a level needs an end trigger (without one it is never scored)");
    }
    CheckGoals(config.WinConditions(), "_winConditions", context);
    CheckGoals(config.BonusTriggers(), "_bonusTaskTrigger", context);
}

const Engine::ContentCheckRegistration kVeloraLevelConfigCheck{&CheckVeloraLevelConfig};

}  // namespace

}  // namespace Velora
