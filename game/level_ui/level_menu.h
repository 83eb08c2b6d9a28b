// LevelMenu: the pause menu of a level — resume, options, restart, skip, map and main menu.
#pragma once

#include "engine/object/ref.h"
#include "game/level_ui/window.h"

namespace Velora {

// A Window. Show also mutes the timer's warning and pauses the level; Close unmutes and resumes it.
// Options shows `_optionsWindow` over the menu. Restart, NextLevel, ToMap and ToMainMenu pause the level and
// change the scene: the level again by its scene name; NextLevel first records an unfinished level as complete
// with 0 stars (the player skips it) and goes to the map.
//
// Focus: losing the application's focus while the level runs (not paused) opens the menu. Every focus change
// sets the listener volume (1 with focus, 0 without) and completes every running tween at once.
class LevelMenu : public Window {
    VELORA_CLASS(LevelMenu, Window)

public:
    static void DeclareFields(Engine::Fields<LevelMenu>& f) { f.Add("_optionsWindow", &LevelMenu::_optionsWindow); }
    static void DeclareMethods(Engine::Methods<LevelMenu>& m) {
        m.Add("Show", &LevelMenu::Show)
            .Add("Close", &LevelMenu::Close)
            .Add("Options", &LevelMenu::Options)
            .Add("Restart", &LevelMenu::Restart)
            .Add("NextLevel", &LevelMenu::NextLevel)
            .Add("ToMap", &LevelMenu::ToMap)
            .Add("ToMainMenu", &LevelMenu::ToMainMenu);
    }

    void Show() override;
    void Close() override;
    void Options();
    void Restart();
    void NextLevel();
    void ToMap();
    void ToMainMenu();

    void OnApplicationFocus(bool hasFocus) override;

    void SetOptionsWindow(Window* options) { _optionsWindow = options; }

private:
    static void PauseLevel(bool paused);

    Engine::Ref<Window> _optionsWindow;
};

}  // namespace Velora
