// MainMenu: the version label and Quit.
#include "game/menu/main_menu.h"

#include <string>

#include "engine/object/game_object.h"
#include "engine/platform/application.h"
#include "engine/platform/platform_info.h"
#include "framework/core/cheats.h"

namespace Velora {

// Fills in the version label at creation and shows or hides its object by the cheat switch as read
// at that moment; Quit only forwards to the application.
VELORA_REGISTER_CLASS(MainMenu)

void MainMenu::Awake() {
    Engine::Text* version = _version.Get();
    if (version == nullptr) return;
    version->SetText(std::string(Engine::PlatformInfo::Version()));
    version->GetGameObject().SetActive(Tessel::Cheats::Enabled());
}

void MainMenu::Quit() { Engine::Application::Quit(); }

}  // namespace Velora
