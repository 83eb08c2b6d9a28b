// OpenWindowChangeDifficult: opens the difficulty window on normal and hard.
#include "game/map/open_window_change_difficult.h"

#include "engine/ui/button.h"
#include "framework/profile/profile_manager.h"
#include "game/level_ui/window.h"
#include "game/profile/velora_player_profile.h"

namespace Velora {

// Start hooks the button on the same object, and each click then reads the active profile afresh,
// so a changed game mode counts from the next click.
VELORA_REGISTER_CLASS(OpenWindowChangeDifficult)

void OpenWindowChangeDifficult::Start() {
    Engine::Button* button = GetGameObject().GetComponent<Engine::Button>();
    if (button == nullptr) return;
    // The listener captures a Ref instead of a raw this and tests it, so a click after the
    // component is gone does nothing.
    const Engine::Ref<OpenWindowChangeDifficult> self(this);
    button->OnClick().AddListener(
        [self] {
            if (self) self->OnClick();
        },
        Engine::Ref<Engine::Object>(this));
}

void OpenWindowChangeDifficult::OnClick() {
    Tessel::ProfileManager* manager = Tessel::ProfileManager::Instance();
    const VeloraPlayerProfile* profile =
        manager != nullptr ? manager->GetActiveProfile<VeloraPlayerProfile>() : nullptr;
    // A missing manager ends here too, since it leaves the profile null.
    if (profile == nullptr || profile->GameMode() <= 0) return;
    Engine::GameObject* window = windowChangeDifficult.Get();
    if (window == nullptr) return;
    if (Window* modal = window->GetComponent<Window>()) {
        modal->Show();
    } else {
        window->SetActive(true);
    }
}

}  // namespace Velora
