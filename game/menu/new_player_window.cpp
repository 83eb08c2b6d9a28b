// NewPlayerWindow: naming the first player, adding players, and the first-start wait for the preloader.
#include "game/menu/new_player_window.h"

#include <string>

#include "engine/log/log.h"
#include "framework/localization/localization_key.h"
#include "framework/localization/localization_manager.h"
#include "framework/profile/profile_manager.h"
#include "game/menu/menu_profile.h"
#include "game/menu/player_name.h"
#include "game/profile/velora_player_profile.h"
#include "game/shell/preloader.h"

namespace Velora {

// Turns a typed name into a profile. At start a routine may open the window by itself; after that
// each input change updates the buttons, and CreatePlayer repeats the name check before it renames
// or adds a profile. Whether the active profile already has a name decides the suggested text, the
// Cancel button and the choice between renaming and adding.
VELORA_REGISTER_CLASS(NewPlayerWindow)

namespace {

bool ActiveProfileNamed() {
    const VeloraPlayerProfile* profile = ActiveMenuProfile();
    return profile != nullptr && !profile->PlayerName().empty();
}

// Whether the scene-change overlay is on screen (never without a preloader, as in a menu opened on its own).
bool PreloaderVisible() {
    const Preloader* preloader = Preloader::InstalledInstance();
    return preloader != nullptr && preloader->OverlayShown();
}

}  // namespace

void NewPlayerWindow::Start() {
    // A missing active profile counts as unnamed, so the wait starts in that case too.
    if (ActiveProfileNamed() || Tessel::ProfileManager::CurrentProfileCorrupted()) return;
    _showRoutine = StartRoutine(ShowWhenPreloaderCloses());
}

Engine::Routine NewPlayerWindow::ShowWhenPreloaderCloses() {
    while (PreloaderVisible()) co_await Engine::WaitForSecondsRealtime(kPreloaderPollSeconds);
    co_await Engine::WaitForSecondsRealtime(kShowDelaySeconds);
    Show();
}

void NewPlayerWindow::Show() {
    Window::Show();
    if (_inputField) {
        _inputField->SetText(ActiveProfileNamed() ? std::string()
                                                  : Tessel::LocalizationManager::GetString(Tessel::TextKey("player")));
    }
    // Comes after the text is set, because the state of OK is computed from the field's content.
    UpdateButtons();
}

void NewPlayerWindow::OnInputChange() { UpdateButtons(); }

void NewPlayerWindow::UpdateButtons() {
    if (_cancelButton) _cancelButton->SetInteractable(ActiveProfileNamed());
    if (!_okButton) return;
    Tessel::ProfileManager* manager = MenuProfileManager();
    const bool acceptable = manager != nullptr && _inputField &&
                            IsAcceptableNewPlayerName(_inputField->GetText(), manager->GetProfileNames());
    _okButton->SetInteractable(acceptable);
}

void NewPlayerWindow::CreatePlayer() {
    Tessel::ProfileManager* manager = MenuProfileManager();
    if (manager == nullptr || !_inputField) return;
    const std::string name = _inputField->GetText();
    // Checked again because CreatePlayer is also exposed as a callable method and so does not
    // depend on the state of the OK button.
    if (!IsAcceptableNewPlayerName(name, manager->GetProfileNames())) return;
    // With a named profile, or none at all, the name is selected as a profile of its own; only an
    // unnamed active profile is renamed in place.
    if (ActiveProfileNamed() || ActiveMenuProfile() == nullptr) {
        manager->SetActiveProfile<VeloraPlayerProfile>(name);
    } else if (!manager->RenameActiveProfile(name)) {
        Engine::Log::Error(Engine::Log::Format("The player could not be named \"{}\"", name), this);
        // After a failed rename the window stays open and neither the hints nor the game mode are
        // touched.
        return;
    }
    // Fetched after the branch above, which may have put another profile in place.
    if (VeloraPlayerProfile* profile = ActiveMenuProfile()) {
        profile->SavePersistentResourceCount(std::string(kTutorialKey), 1.0f);
        profile->SetGameMode(1);
    }
    if (PlayerName* greeting = PlayerName::Instance()) greeting->UpdatePlayerName();
    ReapplyDisplayMode();
    Close();
    if (_difficultWIndow) _difficultWIndow->Show();
}

}  // namespace Velora
