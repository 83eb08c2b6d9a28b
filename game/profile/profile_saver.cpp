// ProfileSaver: the save point it makes on request.
#include "game/profile/profile_saver.h"

#include "framework/profile/profile_manager.h"
#include "game/profile/velora_player_profile.h"

namespace Velora {

// Turns a call made by name from authored events into a save by re-selecting the active profile.
VELORA_REGISTER_CLASS(ProfileSaver)

void ProfileSaver::SaveProfile() {
    Tessel::ProfileManager* manager = Tessel::ProfileManager::Instance();
    if (manager == nullptr) return;
    VeloraPlayerProfile* profile = manager->GetActiveProfile<VeloraPlayerProfile>();
    if (profile == nullptr) return;
    // The profile object may be replaced here, so do not use `profile` after this call.
    manager->SetActiveProfile<VeloraPlayerProfile>(manager->ActiveFileName());
}

}  // namespace Velora
