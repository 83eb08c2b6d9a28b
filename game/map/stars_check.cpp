// StarsCheck: the star gate of a map button.
#include "game/map/stars_check.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "framework/core/event_manager.h"
#include "framework/profile/profile_manager.h"
#include "game/meta/level_unlock_event.h"
#include "game/profile/velora_player_profile.h"

namespace Velora {

// Keeps a button's interactable flag in step with the profile's star total. OnEnable finds the
// button, subscribes and refreshes once; after that each LevelUnlockEvent runs the same Refresh
// until OnDisable unsubscribes.
VELORA_REGISTER_CLASS(StarsCheck)

bool StarsCheck::IsActive() const {
    // The reference is filled only in OnEnable, so a call before the first enable takes the error
    // path.
    const Engine::Button* button = _button.Get();
    if (button == nullptr) {
        Engine::Log::Error("Button is null");
        return false;
    }
    return button->Interactable();
}

void StarsCheck::OnEnable() {
    _button = GetGameObject().GetComponent<Engine::Button>();
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<LevelUnlockEvent>(this, &StarsCheck::OnLevelUnlock);
    }
    // Catches up with stars gained while the component was disabled and heard no events.
    Refresh();
}

void StarsCheck::OnDisable() {
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<LevelUnlockEvent>(this, &StarsCheck::OnLevelUnlock);
    }
}

void StarsCheck::OnLevelUnlock(const LevelUnlockEvent& /*unlockEvent*/) { Refresh(); }

void StarsCheck::Refresh() {
    Engine::Button* button = _button.Get();
    if (button == nullptr) return;
    Tessel::ProfileManager* manager = Tessel::ProfileManager::Instance();
    const VeloraPlayerProfile* profile =
        manager != nullptr ? manager->GetActiveProfile<VeloraPlayerProfile>() : nullptr;
    // With no profile the count is 0, so a threshold of 0 still enables the button and 1 disables
    // it.
    const int stars = profile != nullptr ? profile->TotalStarsCount() : 0;
    button->SetInteractable(stars >= _starsToActivate);
}

}  // namespace Velora
