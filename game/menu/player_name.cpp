// PlayerName: the greeting's text from the active profile's name.
#include "game/menu/player_name.h"

#include "engine/object/game_object.h"
#include "framework/core/event_manager.h"
#include "framework/localization/localization_event.h"
#include "framework/localization/localization_manager.h"
#include "game/menu/menu_profile.h"
#include "game/profile/velora_player_profile.h"

namespace Velora {

// Builds the greeting from two localized strings and the active profile's name. The greeting
// template is looked up in Init, in SetKeys and when a language table arrives, and is kept in
// `_helloText`; the change-player words are looked up afresh at every UpdatePlayerName. Nothing
// here listens for profile changes, so code that switches or deletes a profile must call
// UpdatePlayerName afterwards, as Profiles does.
VELORA_REGISTER_CLASS(PlayerName)

void PlayerName::Init() {
    _text = GetGameObject().GetComponent<Engine::Text>();
    _helloText =
        Tessel::LocalizationManager::ExpandLineBreaks(Tessel::LocalizationManager::GetString(_helloTextKey.Key()));
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<Tessel::LocalizationEvent>(this, &PlayerName::OnLocalizationEvent);
        // Set only when a hub was there to register with; OnDestroy removes the listener only in
        // that case.
        _listening = true;
    }
    UpdatePlayerName();
}

void PlayerName::OnDestroy() {
    SceneSingleton<PlayerName>::OnDestroy();
    if (!_listening) return;
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::LocalizationEvent>(this, &PlayerName::OnLocalizationEvent);
    }
    _listening = false;
}

void PlayerName::SetKeys(std::string helloTextKey, std::string changePlayerTextKey) {
    _helloTextKey = Tessel::LocalizationKey(std::move(helloTextKey));
    _changePlayerTextKey = Tessel::LocalizationKey(std::move(changePlayerTextKey));
    // Refreshes the stored template only; the text on screen stays as it was until
    // UpdatePlayerName runs.
    _helloText =
        Tessel::LocalizationManager::ExpandLineBreaks(Tessel::LocalizationManager::GetString(_helloTextKey.Key()));
}

void PlayerName::OnLocalizationEvent(const Tessel::LocalizationEvent& localizationEvent) {
    if (localizationEvent.EventSubtype() != Tessel::LocalizationEventType::StringsLoaded) return;
    _helloText =
        Tessel::LocalizationManager::ExpandLineBreaks(Tessel::LocalizationManager::GetString(_helloTextKey.Key()));
    UpdatePlayerName();
}

void PlayerName::UpdatePlayerName() {
    if (!_text) return;
    const VeloraPlayerProfile* profile = ActiveMenuProfile();
    const std::string name = profile != nullptr ? profile->PlayerName() : std::string();
    // A template "Hi, %PLAYER_NAME%!" with the name "Ann" gives "Hi, Ann!"; without a name the
    // final text begins with the blank added next.
    std::string text = name.empty() ? std::string() : ReplacePlayerName(_helloText, name);
    text += ' ';
    text += Tessel::LocalizationManager::ExpandLineBreaks(
        Tessel::LocalizationManager::GetString(_changePlayerTextKey.Key()));
    _text->SetText(std::move(text));
}

}  // namespace Velora
