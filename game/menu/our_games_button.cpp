// OurGamesButton: the link to the studio's games.
#include "game/menu/our_games_button.h"

#include "engine/object/game_object.h"
#include "engine/platform/application.h"

namespace Velora {

VELORA_REGISTER_CLASS(OurGamesButton)

void OurGamesButton::Awake() {
    if (androidUrl.empty()) GetGameObject().SetActive(false);
}

void OurGamesButton::Click() {
    if (androidUrl.empty()) return;
    Engine::Application::OpenURL(androidUrl);
}

}  // namespace Velora
