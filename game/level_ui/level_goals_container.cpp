// LevelGoalsContainer: making, binding and handing back the goal lines.
#include "game/level_ui/level_goals_container.h"

#include "framework/core/prefabs_cache.h"
#include "game/level/velora_level_config.h"
#include "game/level_ui/level_end_flow.h"

namespace Velora {

// Fills the goals panel on activation and empties it on deactivation. Lines are borrowed from the
// prefab cache, bound to a win condition and remembered in _lines, which is what OnDisable uses to
// return them. Without a configuration of the game's type the panel is left as it stands.
VELORA_REGISTER_CLASS(LevelGoalsContainer)

void LevelGoalsContainer::OnEnable() {
    const VeloraLevelConfig* config = LevelEndFlow::RunningLevelConfig();
    if (config == nullptr) return;
    const std::vector<Tessel::LevelCondition*> conditions = config->WinConditions();
    // The cache is keyed by the template's CachablePrefab; a template without one yields no lines,
    // but the backgrounds are still set.
    _levelGoalCachable = _levelGoal ? _levelGoal->GetComponent<Tessel::CachablePrefab>() : nullptr;
    Tessel::PrefabsCache* cache = Tessel::PrefabsCache::Instance();
    if (_levelGoalCachable && cache != nullptr) {
        for (Tessel::LevelCondition* condition : conditions) {
            Engine::GameObject* line = cache->GetCachedInstanceForPrefab(_levelGoalCachable.Get(), _container.Get());
            auto* goalLine = line != nullptr ? line->GetComponent<LevelGoalUI>() : nullptr;
            // Skipped instances are not remembered, so _lines can be shorter than the condition
            // list.
            if (goalLine == nullptr) continue;
            goalLine->SetLevelCondition(condition);
            _lines.emplace_back(goalLine);
        }
    }
    // Goes by conditions, not lines made: 0 or 1 shows the first image, 2 or more the second,
    // never both.
    if (_oneGoalsImage) _oneGoalsImage->SetActive(conditions.size() < 2);
    if (_twoGoalsImage) _twoGoalsImage->SetActive(conditions.size() > 1);
}

void LevelGoalsContainer::OnDisable() {
    Tessel::PrefabsCache* cache = Tessel::PrefabsCache::InstalledInstance();
    for (const Engine::Ref<LevelGoalUI>& line : _lines) {
        if (!line) continue;
        // Unbinding precedes the return to the cache, so an idle line no longer reacts to its old
        // condition's events.
        line->SetLevelCondition(nullptr);
        if (cache == nullptr) continue;
        if (auto* cachable = line->GetGameObject().GetComponent<Tessel::CachablePrefab>())
            cache->FreeCachedInstance(cachable);
    }
    // Empties the list so the next activation starts from none.
    _lines.clear();
}

std::vector<LevelGoalUI*> LevelGoalsContainer::Lines() const {
    std::vector<LevelGoalUI*> lines;
    for (const Engine::Ref<LevelGoalUI>& line : _lines) {
        // Lines destroyed in the meantime are left out, so callers get no null entries.
        if (line) lines.push_back(line.Get());
    }
    return lines;
}

}  // namespace Velora
