// Map: level choice and start on the campaign map, and its debug unlock.
#include "game/map/map.h"

#include <cmath>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "framework/core/cheats.h"
#include "framework/core/event_manager.h"
#include "framework/profile/profile_manager.h"
#include "game/level_ui/level_end_flow.h"
#include "game/meta/level_unlock_event.h"
#include "game/profile/velora_player_profile.h"

namespace Velora {

// Runs level choice on the map: a click selects a level, and a quick second click or a call to
// PlayLevel starts it. Start binds the buttons and then sends the default choice through
// OnLevelSelected like a click, so marker, click time and level name are set in one place.
// PlayLevel works from the stored name alone. The debug unlock changes the profile and leaves the
// buttons to react to its event.
VELORA_REGISTER_CLASS(Map)

namespace {

VeloraPlayerProfile* ActiveProfile() {
    Tessel::ProfileManager* manager = Tessel::ProfileManager::Instance();
    return manager != nullptr ? manager->GetActiveProfile<VeloraPlayerProfile>() : nullptr;
}

}  // namespace

// Done in Awake so that Start, which runs later, can already find an active profile.
void Map::Awake() { (void)VeloraPlayerProfile::Initialize(); }

void Map::Start() {
    if (Tessel::ProfileManager* manager = Tessel::ProfileManager::Instance();
        manager != nullptr && manager->GetActiveProfile<VeloraPlayerProfile>() != nullptr) {
        // Activates the current profile again under its own file name; this is the save point, and
        // no other profile is chosen.
        manager->SetActiveProfile<VeloraPlayerProfile>(manager->ActiveFileName());
    }
    const Engine::Ref<Map> self(this);
    for (const Engine::Ref<LevelButton>& entry : _levelButtons) {
        LevelButton* levelButton = entry.Get();
        Engine::Button* button = levelButton != nullptr ? levelButton->Button() : nullptr;
        // The level button caches its button in OnEnable, so one that has not been enabled yet
        // returns null here. Reading the component directly still binds its click.
        if (button == nullptr && levelButton != nullptr) {
            button = levelButton->GetGameObject().GetComponent<Engine::Button>();
        }
        if (button == nullptr) continue;
        const Engine::Ref<LevelButton> target(levelButton);
        // The handler holds references instead of raw pointers and checks both, since the map or
        // the level button may be gone by the time of a click.
        button->OnClick().AddListener(
            [self, target] {
                if (self && target) self->OnLevelSelected(*target.Get());
            },
            Engine::Ref<Engine::Object>(this));
    }
    LevelButton* selected = DefaultButton();
    if (selected == nullptr) {
        Engine::Log::Error("The map has no level buttons: no level can be chosen");
        return;
    }
    // When the fallback is a disabled first button, this call changes nothing: the selection stays
    // empty and PlayLevel does nothing until an enabled level is clicked.
    OnLevelSelected(*selected);
}

LevelButton* Map::DefaultButton() const {
    LevelButton* selected = nullptr;
    for (const Engine::Ref<LevelButton>& entry : _levelButtons) {
        LevelButton* levelButton = entry.Get();
        if (levelButton == nullptr) continue;
        if (selected == nullptr) selected = levelButton;
        // There is no early exit, so a later match replaces an earlier one. For enabled, enabled,
        // disabled, enabled bonus, the second button is chosen.
        if (levelButton->Active() && !levelButton->IsBonus()) selected = levelButton;
    }
    return selected;
}

void Map::OnLevelSelected(LevelButton& levelButton) {
    if (!levelButton.Active()) return;
    const double now = Engine::Time::CurrentTime();
    // After a selecting click at 10.00, one on the same level at 10.15 plays it, while one at
    // 10.25 selects it again and starts a new interval. A playing click does not update the time,
    // so on a locked map the interval still counts from the selecting click.
    if (levelButton.LevelScene() == _selectedLevel && std::abs(now - _lastClickTime) < kDoubleClickSeconds) {
        PlayLevel();
        return;
    }
    _lastClickTime = now;
    if (Engine::UiImage* marker = _selectedLevelImage.Get()) {
        marker->GetTransform().SetPosition(levelButton.GetTransform().Position());
    }
    _selectedLevel = levelButton.LevelScene();
}

void Map::PlayLevel() {
    if (isLocked || _selectedLevel.empty()) return;
    LevelEndFlow::SwitchScene(_selectedLevel);
}

std::string Map::UnlockNextLevel() {
    VeloraPlayerProfile* profile = ActiveProfile();
    if (profile == nullptr) return {};
    for (const Engine::Ref<LevelButton>& entry : _levelButtons) {
        const LevelButton* levelButton = entry.Get();
        if (levelButton == nullptr) continue;
        LevelResult& result = profile->GetLevelResult(levelButton->LevelScene());
        // One call completes at most one level, and list order decides which: with the first and
        // third complete, the second is taken. Bonus levels in the list count too.
        if (result.Complete()) continue;
        result.SetComplete(true);
        result.SetStarsCount(kUnlockStars);
        if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
            // The result has to be complete before this event goes out, because the gates read the
            // profile again when they receive it.
            hub->DispatchEvent(LevelUnlockEvent(LevelUnlockEventType::Unlocked));
        }
        return levelButton->LevelScene();
    }
    return {};
}

void Map::OnDebugGui() {
    if (!Tessel::Cheats::Enabled()) return;
    if (Engine::DebugGui::Button(kUnlockButtonRect, "Unlock next level")) (void)UnlockNextLevel();
}

}  // namespace Velora
