// LevelCheck: the level gate of a map button.
#include "game/map/level_check.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "framework/core/event_manager.h"
#include "framework/profile/profile_manager.h"
#include "game/meta/level_unlock_event.h"
#include "game/profile/velora_player_profile.h"

namespace Velora {

// Turns a level result in the active profile into the interactable state of a button. Enabling
// fetches the button, subscribes to unlock events and evaluates once; later events run the same
// virtual Refresh, so an override changes both paths. GateOpen only reads the profile and
// ApplyEnabled only writes the button, which lets a subclass put its own condition between them.
VELORA_REGISTER_CLASS(LevelCheck)

bool LevelCheck::Active() const {
    const Engine::Button* button = _button.Get();
    return button != nullptr && button->Interactable();
}

bool LevelCheck::IsActive() const {
    if (!_button) {
        Engine::Log::Error("Button is null");
        return false;
    }
    return Active();
}

void LevelCheck::OnEnable() {
    _button = GetGameObject().GetComponent<Engine::Button>();
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<LevelUnlockEvent>(this, &LevelCheck::OnLevelUnlock);
    }
    // Evaluated at once because unlock events sent while this component was disabled were not
    // heard.
    Refresh();
}

void LevelCheck::OnDisable() {
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<LevelUnlockEvent>(this, &LevelCheck::OnLevelUnlock);
    }
}

void LevelCheck::OnLevelUnlock(const LevelUnlockEvent& /*unlockEvent*/) { Refresh(); }

void LevelCheck::Refresh() { ApplyEnabled(GateOpen()); }

VeloraPlayerProfile* LevelCheck::ActiveProfile() {
    Tessel::ProfileManager* manager = Tessel::ProfileManager::Instance();
    return manager != nullptr ? manager->GetActiveProfile<VeloraPlayerProfile>() : nullptr;
}

bool LevelCheck::GateOpen() const {
    VeloraPlayerProfile* profile = ActiveProfile();
    const bool complete = profile != nullptr && profile->GetLevelResult(_activeAfterLevel).Complete();
    // Without a profile `complete` is false, so a plain gate stays shut while an inverted one
    // opens.
    return _invert ? !complete : complete;
}

void LevelCheck::ApplyEnabled(bool enabled) {
    Engine::Button* button = _button.Get();
    if (button == nullptr) return;
    // Set before the object is shown or hidden, so a button hidden by the next step also reads as
    // not Active.
    button->SetInteractable(enabled);
    if (_hide) button->GetGameObject().SetActive(enabled);
}

}  // namespace Velora
