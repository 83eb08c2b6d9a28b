// ProfileErrorWindow: the report of an unreadable profile.
#include "game/menu/profile_error_window.h"

#include <string>

#include "framework/localization/localization_manager.h"
#include "framework/profile/profile_manager.h"
#include "game/menu/menu_profile.h"
#include "game/profile/velora_player_profile.h"

namespace Velora {

// Polls the profile manager's corruption flag every frame and turns each report into one showing
// of the window.
VELORA_REGISTER_CLASS(ProfileErrorWindow)

void ProfileErrorWindow::Update() {
    if (!Tessel::ProfileManager::CurrentProfileCorrupted()) return;
    if (_text) {
        const std::string text =
            Tessel::LocalizationManager::ExpandLineBreaks(Tessel::LocalizationManager::GetString(_textKey.Key()));
        _text->SetText(ReplacePlayerName(text, Tessel::ProfileManager::CorruptedProfileName()));
    }
    if (Tessel::ProfileManager* manager = MenuProfileManager()) manager->SetActiveProfile<VeloraPlayerProfile>("");
    // Clearing the flag makes the next Update return early; left set, the profile would be
    // switched and Show called again every frame.
    Tessel::ProfileManager::SetCurrentProfileCorrupted(false);
    Show();
}

}  // namespace Velora
