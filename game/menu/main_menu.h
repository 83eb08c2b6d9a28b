// MainMenu: the main menu's version label (a debug aid) and quitting the game.
#pragma once

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/ui/text.h"

namespace Velora {

// When created: `_version`'s object is shown only while the debug switch (Tessel::Cheats) is on, and shows the
// application's version string. Quit asks the application to quit.
class MainMenu : public Engine::Behaviour {
    VELORA_CLASS(MainMenu, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<MainMenu>& f) { f.Add("_version", &MainMenu::_version); }
    static void DeclareMethods(Engine::Methods<MainMenu>& m) { m.Add("Quit", &MainMenu::Quit); }

    void Awake() override;
    void Quit();

    void SetVersion(Engine::Text* version) { _version = version; }

private:
    Engine::Ref<Engine::Text> _version;
};

}  // namespace Velora
