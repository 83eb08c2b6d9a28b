// Profiles: the rows of the profile list and the delete and switch operations.
#include "game/menu/profiles.h"

#include "engine/window/display.h"
#include "framework/profile/profile_manager.h"
#include "game/menu/menu_profile.h"
#include "game/menu/player_name.h"
#include "game/profile/velora_player_profile.h"

namespace Velora {

// Fills a fixed set of row objects from the manager's profile names and acts on the row whose
// toggle is on. The label text is the only link from a row back to its profile, so both deleting
// and switching read the name from the label that UpdateUI wrote. Any change to the profile list
// therefore needs another UpdateUI before the rows are used again.
VELORA_REGISTER_CLASS(Profiles)

namespace {

void RefreshGreeting() {
    if (PlayerName* greeting = PlayerName::Instance()) greeting->UpdatePlayerName();
}

}  // namespace

Engine::GameObject* Profiles::Row(std::size_t index) const {
    return index < _playerStrings.size() ? _playerStrings[index].Get() : nullptr;
}

// A component on the row object itself wins over one found below it; RowLabel searches in the same
// order.
Engine::Toggle* Profiles::RowToggle(const Engine::GameObject& row) {
    if (auto* own = row.GetComponent<Engine::Toggle>()) return own;
    return row.GetComponentInChildren<Engine::Toggle>(true);
}

Engine::Text* Profiles::RowLabel(const Engine::GameObject& row) {
    if (auto* own = row.GetComponent<Engine::Text>()) return own;
    return row.GetComponentInChildren<Engine::Text>(true);
}

Engine::Text* Profiles::LabelOf(const Engine::Toggle& toggle) const {
    for (const Engine::Ref<Engine::GameObject>& row : _playerStrings) {
        // Compares addresses, so `toggle` must be the very one RowToggle finds for the row; a
        // second toggle deeper in the same row would not match.
        if (row && RowToggle(*row) == &toggle) return RowLabel(*row);
    }
    return nullptr;
}

void Profiles::Show() {
    Window::Show();
    UpdateUI();
}

void Profiles::UpdateUI() {
    Tessel::ProfileManager* manager = MenuProfileManager();
    if (manager == nullptr) return;
    const std::vector<std::string> names = manager->GetProfileNames();
    const std::string activeName = manager->ActiveProfileName().value_or(std::string());
    // With five rows, four profiles still leave adding enabled and five disable it, so no profile
    // ends up without a row.
    if (_addPlayer) _addPlayer->SetInteractable(names.size() < _playerStrings.size());
    if (_deletePlayer) _deletePlayer->SetInteractable(names.size() > 1);
    for (std::size_t i = 0; i < _playerStrings.size(); ++i) {
        Engine::GameObject* row = _playerStrings[i].Get();
        if (row == nullptr) continue;
        Engine::Toggle* toggle = RowToggle(*row);
        if (i < names.size()) {
            row->SetActive(true);
            if (Engine::Text* label = RowLabel(*row)) label->SetText(names[i]);
            if (toggle != nullptr) toggle->SetIsOn(names[i] == activeName);
        } else {
            // Turned off before hiding, so a row that has lost its profile does not keep a stale
            // selection.
            if (toggle != nullptr) toggle->SetIsOn(false);
            row->SetActive(false);
        }
    }
}

void Profiles::DeleteSelectedPlayer() {
    Tessel::ProfileManager* manager = MenuProfileManager();
    // The count is tested here as well as in UpdateUI's button state, so a direct call cannot
    // delete the last profile either.
    if (manager == nullptr || manager->GetProfileNames().size() < 2) return;
    for (const Engine::Ref<Engine::GameObject>& row : _playerStrings) {
        if (!row || !row->ActiveSelf()) continue;
        const Engine::Toggle* toggle = RowToggle(*row);
        const Engine::Text* label = RowLabel(*row);
        if (toggle == nullptr || label == nullptr || !toggle->IsOn()) continue;
        const std::string name = label->GetText();
        manager->DeleteProfile<VeloraPlayerProfile>(name);
        RefreshGreeting();
        UpdateUI();
        // Stops after one deletion: UpdateUI has just given the rows new names and toggle states,
        // so going on could find another row on and delete a second profile.
        return;
    }
}

void Profiles::ChangeSelectedPlayer() {
    Tessel::ProfileManager* manager = MenuProfileManager();
    const Engine::Toggle* chosen = _toggleGroup ? _toggleGroup->GetFirstActiveToggle() : nullptr;
    const Engine::Text* label = chosen != nullptr ? LabelOf(*chosen) : nullptr;
    if (manager == nullptr || label == nullptr) return;
    // Taken before the switch, so the new profile's flag is compared with the mode the screen was
    // in until now.
    const bool wasFullScreen = Engine::Display::FullScreen();
    const std::string name = label->GetText();
    manager->SetActiveProfile<VeloraPlayerProfile>(name);
    ApplyProfileVolumes();
    RefreshProfileCursor();
    if (const VeloraPlayerProfile* profile = ActiveMenuProfile(); profile != nullptr) {
        if (profile->Fullscreen() != wasFullScreen) ReapplyDisplayMode();
    }
    Close();
    if (!Tessel::ProfileManager::CurrentProfileCorrupted()) RefreshGreeting();
}

}  // namespace Velora
