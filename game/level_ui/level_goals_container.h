// LevelGoalsContainer: the goals panel — one line per win condition of the level, on a background sized for them.
#pragma once

#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "framework/core/cachable_prefab.h"
#include "game/level_ui/level_goal_ui.h"

namespace Velora {

// When its object becomes active: for each win condition of the running level's configuration, in order, a
// line (`_levelGoal`, a template carrying LevelGoalUI and CachablePrefab) comes from the template cache, is
// bound to the condition and parented to `_container`. `_oneGoalsImage` shows for fewer than two conditions,
// `_twoGoalsImage` for more than one. When the object is deactivated the lines are unbound and handed back, so
// showing the panel again never doubles them.
class LevelGoalsContainer : public Engine::Behaviour {
    VELORA_CLASS(LevelGoalsContainer, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<LevelGoalsContainer>& f) {
        f.Add("_levelGoal", &LevelGoalsContainer::_levelGoal)
            .Add("_container", &LevelGoalsContainer::_container)
            .Add("_oneGoalsImage", &LevelGoalsContainer::_oneGoalsImage)
            .Add("_twoGoalsImage", &LevelGoalsContainer::_twoGoalsImage);
    }

    void OnEnable() override;
    void OnDisable() override;

    // The lines shown, in condition order.
    [[nodiscard]] std::vector<LevelGoalUI*> Lines() const;

    // For panels made in code (tests); authored panels take these from the file.
    void SetLevelGoal(Engine::GameObject* lineTemplate) { _levelGoal = lineTemplate; }
    void SetContainer(Engine::GameObject* container) { _container = container; }
    void SetBackgrounds(Engine::GameObject* oneGoal, Engine::GameObject* twoGoals) {
        _oneGoalsImage = oneGoal;
        _twoGoalsImage = twoGoals;
    }

private:
    Engine::Ref<Engine::GameObject> _levelGoal;
    Engine::Ref<Engine::GameObject> _container;
    Engine::Ref<Engine::GameObject> _oneGoalsImage;
    Engine::Ref<Engine::GameObject> _twoGoalsImage;
    Engine::Ref<Tessel::CachablePrefab> _levelGoalCachable;
    std::vector<Engine::Ref<LevelGoalUI>> _lines;
};

}  // namespace Velora
