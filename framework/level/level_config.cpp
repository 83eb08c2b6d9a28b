// LevelConfig: starting and stopping the condition groups.
#include "framework/level/level_config.h"

namespace Tessel {

// Starts and stops the conditions of all five groups through one shared walk, so both calls visit
// the same conditions in the same order.
VELORA_REGISTER_CLASS(LevelConfig)

namespace {

template <class Action>
void ForEachCondition(const LevelConfig& config, Action action) {
    // The list holds the returned vectors until the loop ends; null entries are skipped below.
    for (const auto& group : {config.WinConditions(), config.LooseConditions(), config.Dialogs(), config.Tutorials(),
                              config.BonusTriggers()}) {
        for (LevelCondition* condition : group) {
            if (condition != nullptr) action(*condition);
        }
    }
}

}  // namespace

void LevelConfig::Start() const {
    ForEachCondition(*this, [](LevelCondition& condition) { condition.StartListen(); });
}

void LevelConfig::Stop() const {
    ForEachCondition(*this, [](LevelCondition& condition) { condition.StopListen(); });
}

}  // namespace Tessel
