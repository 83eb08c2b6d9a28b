// MapTutorial: shows the map's hint once, after the level it waits for.
#include "game/map/map_tutorial.h"

#include "framework/core/event_manager.h"
#include "framework/profile/profile_manager.h"
#include "game/level_ui/window.h"
#include "game/meta/level_unlock_event.h"
#include "game/profile/velora_player_profile.h"

namespace Velora {

// Opens a hint window once per profile, after the trigger level is complete. Check runs on enable,
// which covers a level finished before this object was enabled, and again on each unlock event. A
// count stored in the profile, not a member, keeps the hint from coming back when the map is
// loaded again.
VELORA_REGISTER_CLASS(MapTutorial)

void MapTutorial::Awake() { (void)VeloraPlayerProfile::Initialize(); }

void MapTutorial::OnEnable() {
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<LevelUnlockEvent>(this, &MapTutorial::OnLevelUnlock);
    }
    Check();
}

void MapTutorial::OnDisable() {
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<LevelUnlockEvent>(this, &MapTutorial::OnLevelUnlock);
    }
}

void MapTutorial::OnLevelUnlock(const LevelUnlockEvent& /*unlockEvent*/) { Check(); }

void MapTutorial::Check() {
    Tessel::ProfileManager* manager = Tessel::ProfileManager::Instance();
    VeloraPlayerProfile* profile = manager != nullptr ? manager->GetActiveProfile<VeloraPlayerProfile>() : nullptr;
    if (profile == nullptr) return;
    if (!profile->GetLevelResult(kTriggerLevel).Complete()) return;
    if (profile->GetPersistentResourceCount(kShownKey) > 0.0f) return;
    // Recorded before the window opens, so a further Check, even one set off by the opening
    // itself, stops at the test above.
    profile->SavePersistentResourceCount(kShownKey, 1.0f);
    Engine::GameObject* window = _tutorialWindow.Get();
    if (window == nullptr) return;
    // A window component is opened through its own Show, so its opening logic runs; an object
    // without one is simply activated.
    if (Window* modal = window->GetComponent<Window>()) {
        modal->Show();
    } else {
        window->SetActive(true);
    }
}

void MapTutorial::Close() {
    Engine::GameObject* window = _tutorialWindow.Get();
    if (window == nullptr) return;
    // Makes the same choice as Check, so a window opened through Show is also closed through its
    // own Close.
    if (Window* modal = window->GetComponent<Window>()) {
        modal->Close();
    } else {
        window->SetActive(false);
    }
}

}  // namespace Velora
