// Profiles: the profile list window — one row per player, add and delete, and switching to another player.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "game/level_ui/window.h"

namespace Velora {

// A Window. `_playerStrings` are the row objects, each holding a Toggle (of `_toggleGroup`) and a Text label
// somewhere below it; row i shows profile name i of the manager's list.
//   - UpdateUI: `_addPlayer` is enabled while there are fewer profiles than rows, `_deletePlayer` while there are
//     two or more; rows below the profile count are shown with their name and are on exactly for the active
//     name; the others are turned off and hidden.
//   - DeleteSelectedPlayer: the first shown row that is on names the profile to delete; then the greeting and
//     the rows are refreshed. ChangeSelectedPlayer: the first row on in the group becomes the active profile,
//     its volumes, cursor and (when it differs from the screen) display mode are applied, the window closes and
//     the greeting is refreshed (unless the chosen profile's file was unreadable). With no row on, both do
//     nothing; deleting also does nothing while only one profile is left.
class Profiles : public Window {
    VELORA_CLASS(Profiles, Window)

public:
    static void DeclareFields(Engine::Fields<Profiles>& f) {
        f.Add("_playerStrings", &Profiles::_playerStrings)
            .Add("_addPlayer", &Profiles::_addPlayer)
            .Add("_deletePlayer", &Profiles::_deletePlayer)
            .Add("_toggleGroup", &Profiles::_toggleGroup);
    }
    static void DeclareMethods(Engine::Methods<Profiles>& m) {
        m.Add("Show", &Profiles::Show)
            .Add("Close", &Profiles::Close)
            .Add("UpdateUI", &Profiles::UpdateUI)
            .Add("DeleteSelectedPlayer", &Profiles::DeleteSelectedPlayer)
            .Add("ChangeSelectedPlayer", &Profiles::ChangeSelectedPlayer);
    }

    void Show() override;
    void UpdateUI();
    void DeleteSelectedPlayer();
    void ChangeSelectedPlayer();

    [[nodiscard]] std::size_t RowCount() const { return _playerStrings.size(); }
    [[nodiscard]] Engine::GameObject* Row(std::size_t index) const;
    [[nodiscard]] static Engine::Toggle* RowToggle(const Engine::GameObject& row);
    [[nodiscard]] static Engine::Text* RowLabel(const Engine::GameObject& row);
    [[nodiscard]] Engine::Button* AddPlayerButton() const { return _addPlayer.Get(); }
    [[nodiscard]] Engine::Button* DeletePlayerButton() const { return _deletePlayer.Get(); }

private:
    // The label of the row that holds `toggle`; null when no row does.
    [[nodiscard]] Engine::Text* LabelOf(const Engine::Toggle& toggle) const;

    std::vector<Engine::Ref<Engine::GameObject>> _playerStrings;
    Engine::Ref<Engine::Button> _addPlayer;
    Engine::Ref<Engine::Button> _deletePlayer;
    Engine::Ref<Engine::ToggleGroup> _toggleGroup;
};

}  // namespace Velora
