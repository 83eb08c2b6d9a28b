// Campaign map: `Map`, the scene object of the map scene (level choice and start), and the folder's table of
// contents — the gates and buttons of the map, its scroll arrows, its hint window and the difficulty window.
#pragma once

#include <string>
#include <vector>

#include "engine/debug/debug_gui.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/ui/ui_image.h"
#include "game/map/bonus_level_button.h"            // BonusLevelButton: a bonus level's key check and stars
#include "game/map/bonus_map_button.h"              // BonusMapButton: the bonus levels' button and its hint
#include "game/map/difficulty.h"                    // Difficulty: the difficulty window
#include "game/map/level_button.h"                  // LevelButton: one level's button, stars and tooltip
#include "game/map/level_check.h"                   // LevelCheck: the level gate of a button
#include "game/map/map_buttons.h"                   // MapButtons: helpers the buttons share
#include "game/map/map_scroller_button.h"           // MapScrollerButton: hold-to-scroll arrows
#include "game/map/map_tutorial.h"                  // MapTutorial: the one-time hint window
#include "game/map/open_window_change_difficult.h"  // OpenWindowChangeDifficult: opens the difficulty window
#include "game/map/stars_check.h"                   // StarsCheck: the star gate of a button

namespace Velora {

// Authored: `_levelButtons` (every level button, in map order: the first is the first level) and
// `_selectedLevelImage` (the selection marker, moved onto the selected button).
//
// Created: makes sure a profile is active (VeloraPlayerProfile::Initialize). Start: a save point; every button's
// click is bound to OnLevelSelected(button); the default selection is the last button of the list that is enabled
// and not a bonus level (the first button when none is), and OnLevelSelected(default) runs — it counts as a click,
// so a click on the default level within kDoubleClickSeconds of the start plays it.
//
// OnLevelSelected(button): a disabled button does nothing; a click on the selected level less than
// kDoubleClickSeconds (of the game clock, absolute difference) after the last selecting click plays it; any other
// click records the time, moves the marker onto the button and selects its level. PlayLevel switches to the
// selected level's scene unless the map is locked (Lock / Unlock: the tutorials that point elsewhere lock it).
//
// While the debug switch is on, the debug overlay shows the button "Unlock next level" (kUnlockButtonRect): it
// marks the first listed level whose result is not complete as complete with 3 stars, pays nothing, and
// dispatches one LevelUnlockEvent so that every gate reads its level again.
class Map : public Engine::Behaviour, public Engine::DebugGuiDrawer {
    VELORA_CLASS(Map, Engine::Behaviour)

public:
    static constexpr float kDoubleClickSeconds = 0.2f;
    static constexpr int kUnlockStars = 3;
    static constexpr Engine::GuiRect kUnlockButtonRect{200, 0, 300, 30};

    static void DeclareFields(Engine::Fields<Map>& f) {
        f.Add("_levelButtons", &Map::_levelButtons).Add("_selectedLevelImage", &Map::_selectedLevelImage);
    }
    static void DeclareMethods(Engine::Methods<Map>& m) {
        m.Add("PlayLevel", &Map::PlayLevel).Add("Lock", &Map::Lock).Add("Unlock", &Map::Unlock);
    }

    void PlayLevel();
    void Lock() { isLocked = true; }
    void Unlock() { isLocked = false; }
    void OnLevelSelected(LevelButton& levelButton);

    [[nodiscard]] const std::string& SelectedLevel() const { return _selectedLevel; }
    [[nodiscard]] bool IsLocked() const { return isLocked; }
    [[nodiscard]] const std::vector<Engine::Ref<LevelButton>>& LevelButtons() const { return _levelButtons; }
    void SetLevelButtons(std::vector<Engine::Ref<LevelButton>> buttons) { _levelButtons = std::move(buttons); }
    void SetSelectedLevelImage(Engine::UiImage* marker) { _selectedLevelImage = marker; }

    // The debug unlock: the level it completed, or empty when every listed level was complete already.
    std::string UnlockNextLevel();

    void Awake() override;
    void Start() override;
    void OnDebugGui() override;

private:
    // The button that starts selected: the last enabled ordinary level, else the first button.
    [[nodiscard]] LevelButton* DefaultButton() const;

    std::vector<Engine::Ref<LevelButton>> _levelButtons;
    Engine::Ref<Engine::UiImage> _selectedLevelImage;
    double _lastClickTime = 0.0;
    std::string _selectedLevel;
    bool isLocked = false;
};

}  // namespace Velora
