// VeloraLevelConfig: the game's level configuration — star times, goals, start and end triggers.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/inline_object_codec.h"
#include "engine/object/ref.h"
#include "framework/core/base_trigger.h"
#include "framework/level/bonus.h"
#include "framework/level/level_config.h"
#include "framework/level/level_goal.h"
#include "framework/localization/localization_key.h"
#include "game/level_ui/dialog.h"
#include "game/level_ui/tutorial.h"

namespace Velora {

// Goals are written inline in the configuration ({"class": "LevelGoal", ...}); they are records of this
// shared asset and reset their run-time state whenever a play of the level starts them.
//
// This game has no losing conditions (running out of time is the level timer's business), and resources
// are never limited: every starting limit is lifted.
class VeloraLevelConfig : public Tessel::LevelConfig {
    VELORA_CLASS(VeloraLevelConfig, Tessel::LevelConfig)

public:
    static void DeclareFields(Engine::Fields<VeloraLevelConfig>& f) {
        f.Add("_debugCheatResourcesNames", &VeloraLevelConfig::_debugCheatResourcesNames)
            .Add("_levelPrefixKey", &VeloraLevelConfig::_levelPrefixKey)
            .Add("_levelNum", &VeloraLevelConfig::_levelNum)
            .Add("_developerTimeSE", &VeloraLevelConfig::_developerTimeSE)
            .Add("_developerTime", &VeloraLevelConfig::_developerTime)
            .Add("_threeStarsTime", &VeloraLevelConfig::_threeStarsTime)
            .Add("_twoStarsTime", &VeloraLevelConfig::_twoStarsTime)
            .Add("_oneStarTime", &VeloraLevelConfig::_oneStarTime)
            .Add("_winConditions", &VeloraLevelConfig::_winConditions)
            .Add("_bonusTaskTrigger", &VeloraLevelConfig::_bonusTaskTrigger)
            .Add("_restrictedBonuses", &VeloraLevelConfig::_restrictedBonuses)
            .Add("_dialogs", &VeloraLevelConfig::_dialogs)
            .Add("_tutorials", &VeloraLevelConfig::_tutorials)
            .Add("_levelStartTrigger", &VeloraLevelConfig::_levelStartTrigger)
            .Add("_levelEndTrigger", &VeloraLevelConfig::_levelEndTrigger)
            .Add("_showClickToStartTrigger", &VeloraLevelConfig::_showClickToStartTrigger)
            .Add("_isBonus", &VeloraLevelConfig::_isBonus);
    }

    [[nodiscard]] bool ResourcesAreLimited() const override { return false; }
    [[nodiscard]] std::vector<std::string> CheatResourcesNames() const override { return _debugCheatResourcesNames; }

    [[nodiscard]] std::vector<Tessel::LevelCondition*> WinConditions() const override { return View(_winConditions); }
    [[nodiscard]] std::vector<Tessel::LevelCondition*> LooseConditions() const override { return {}; }
    [[nodiscard]] std::vector<Tessel::LevelCondition*> Dialogs() const override { return View(_dialogs); }
    [[nodiscard]] std::vector<Tessel::LevelCondition*> Tutorials() const override { return View(_tutorials); }
    [[nodiscard]] std::vector<Tessel::LevelCondition*> BonusTriggers() const override {
        return View(_bonusTaskTrigger);
    }

    [[nodiscard]] const std::string& LevelPrefixKey() const { return _levelPrefixKey.Key(); }
    [[nodiscard]] const std::string& LevelNum() const { return _levelNum; }
    // Seconds.
    [[nodiscard]] float DeveloperTime() const { return _developerTime; }
    [[nodiscard]] float ThreeStarsTime() const { return _threeStarsTime; }
    [[nodiscard]] float TwoStarsTime() const { return _twoStarsTime; }
    [[nodiscard]] float OneStarTime() const { return _oneStarTime; }
    // Always ten seconds under the three-star time.
    [[nodiscard]] float FourStarsTime() const { return _threeStarsTime - 10.0f; }

    // Optional: its completion starts the level (otherwise the level starts one second after it is set up).
    [[nodiscard]] Tessel::BaseTrigger* LevelStartTrigger() const { return _levelStartTrigger.Get(); }
    // Its completion ends the level with a star result.
    [[nodiscard]] Tessel::BaseTrigger* LevelEndTrigger() const { return _levelEndTrigger.Get(); }
    // Read by the level's start button to know when to offer "click to start".
    [[nodiscard]] Tessel::BaseTrigger* ShowClickToStartTrigger() const { return _showClickToStartTrigger.Get(); }
    [[nodiscard]] bool IsBonus() const { return _isBonus; }
    // Bonuses the bonus buttons do not offer on this level.
    [[nodiscard]] const std::vector<Engine::Ref<Tessel::Bonus>>& RestrictedBonuses() const {
        return _restrictedBonuses;
    }

    // For configurations made in code (tools and tests); authored ones take their values from the file.
    void SetStarTimes(float developerTime, float threeStarsTime, float twoStarsTime, float oneStarTime);
    void AddWinCondition(std::unique_ptr<Tessel::LevelGoal> goal) { _winConditions.push_back(std::move(goal)); }
    void AddBonusTrigger(std::unique_ptr<Tessel::LevelGoal> goal) { _bonusTaskTrigger.push_back(std::move(goal)); }
    void SetLevelStartTrigger(Engine::Ref<Tessel::BaseTrigger> trigger) { _levelStartTrigger = std::move(trigger); }
    void SetLevelEndTrigger(Engine::Ref<Tessel::BaseTrigger> trigger) { _levelEndTrigger = std::move(trigger); }
    void AddDialog(std::unique_ptr<Dialog> dialog) { _dialogs.push_back(std::move(dialog)); }
    void AddTutorial(std::unique_ptr<Tutorial> tutorial) { _tutorials.push_back(std::move(tutorial)); }
    void SetCheatResourcesNames(std::vector<std::string> names) { _debugCheatResourcesNames = std::move(names); }

private:
    // The non-null records of a list, in order.
    template <class T>
    static std::vector<Tessel::LevelCondition*> View(const std::vector<std::unique_ptr<T>>& records) {
        std::vector<Tessel::LevelCondition*> view;
        view.reserve(records.size());
        for (const auto& record : records) {
            if (record) view.push_back(record.get());
        }
        return view;
    }

    std::vector<std::string> _debugCheatResourcesNames{"Debris", "Dog Food", "Fuel", "Girders",
                                                       "Food",   "Gold",     "MRE",  "Wood"};
    Tessel::LocalizationKey _levelPrefixKey;
    std::string _levelNum;
    float _developerTimeSE = 0.0f;
    float _developerTime = 0.0f;
    float _threeStarsTime = 0.0f;
    float _twoStarsTime = 0.0f;
    float _oneStarTime = 0.0f;
    std::vector<std::unique_ptr<Tessel::LevelGoal>> _winConditions;
    std::vector<std::unique_ptr<Tessel::LevelGoal>> _bonusTaskTrigger;
    std::vector<Engine::Ref<Tessel::Bonus>> _restrictedBonuses;
    std::vector<std::unique_ptr<Dialog>> _dialogs;
    std::vector<std::unique_ptr<Tutorial>> _tutorials;
    Engine::Ref<Tessel::BaseTrigger> _levelStartTrigger;
    Engine::Ref<Tessel::BaseTrigger> _levelEndTrigger;
    Engine::Ref<Tessel::BaseTrigger> _showClickToStartTrigger;
    bool _isBonus = false;
};

}  // namespace Velora
