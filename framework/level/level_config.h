// LevelConfig: the authored configuration of a level — starting stock and the groups of level conditions.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/asset/asset.h"
#include "engine/object/ref.h"
#include "framework/economy/limited_resource_value.h"
#include "framework/economy/task.h"
#include "framework/level/level_condition.h"

namespace Tessel {

// Shared by every play of its level during a run and never changed by the level: the level copies the
// starting stock, and the conditions reset their own run-time state when they start listening.
// The game's configuration class supplies the condition groups.
class LevelConfig : public Engine::Asset {
    VELORA_CLASS(LevelConfig, Engine::Asset)

public:
    static void DeclareFields(Engine::Fields<LevelConfig>& f) {
        f.Add("_onLevelResources", &LevelConfig::_onLevelResources)
            .Add("_restrictedTasks", &LevelConfig::_restrictedTasks);
    }

    // Starting stock: kind, starting count, starting limit.
    [[nodiscard]] const std::vector<LimitedResourceValue>& OnLevelResources() const { return _onLevelResources; }
    void SetOnLevelResources(std::vector<LimitedResourceValue> resources) { _onLevelResources = std::move(resources); }

    // Tasks that may not be ordered on this level.
    [[nodiscard]] const std::vector<Engine::Ref<Task>>& RestrictedTasks() const { return _restrictedTasks; }
    void SetRestrictedTasks(std::vector<Engine::Ref<Task>> tasks) { _restrictedTasks = std::move(tasks); }

    // False: every starting limit is lifted to no ceiling when the level builds its stock.
    [[nodiscard]] virtual bool ResourcesAreLimited() const = 0;
    // Names of the resource kinds the cheat window offers.
    [[nodiscard]] virtual std::vector<std::string> CheatResourcesNames() const = 0;

    // The condition groups; the pointers live as long as the configuration.
    [[nodiscard]] virtual std::vector<LevelCondition*> WinConditions() const = 0;
    [[nodiscard]] virtual std::vector<LevelCondition*> LooseConditions() const = 0;
    [[nodiscard]] virtual std::vector<LevelCondition*> Dialogs() const = 0;
    [[nodiscard]] virtual std::vector<LevelCondition*> Tutorials() const = 0;
    [[nodiscard]] virtual std::vector<LevelCondition*> BonusTriggers() const = 0;

    // StartListen / StopListen of every condition: win conditions, losing conditions, dialogs, tutorials,
    // bonus goals, each group in list order.
    void Start() const;
    void Stop() const;

private:
    std::vector<LimitedResourceValue> _onLevelResources;
    std::vector<Engine::Ref<Task>> _restrictedTasks;
};

}  // namespace Tessel
