// The language buttons: waiting for the first table, their pictures, and the switch with its scene reload.
#include "framework/localization/languege_switcher_button.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "framework/localization/localization_manager.h"

namespace Tessel {

namespace {

// Sets up the language buttons in routines that first wait, frame by frame, until the localization
// manager has a table, because the current language is read from it. A switcher button then takes
// its pictures and its click handler; a click loads its language and reloads the scene. The select
// button displays the current language and handles no clicks.
Engine::Routine WaitForFirstTable() {
    while (!LocalizationManager::IsInited()) co_await Engine::WaitForEndOfFrame{};
}

}  // namespace

void LanguegeSwitcherButton::Start() { StartRoutine(SetUp()); }

Engine::Routine LanguegeSwitcherButton::SetUp() {
    co_await WaitForFirstTable();
    Engine::Button* button = GetGameObject().GetComponent<Engine::Button>();
    if (button == nullptr) {
        Engine::Log::Error("LanguegeSwitcherButton needs a Button on its object", this);
        co_return;
    }
    // Missing icons or a missing entry leave the button's pictures alone, and it can still switch.
    if (languegeIcons) {
        if (const LanguegeIcons::Entry* entry = languegeIcons->Find(_language)) LanguegeIcons::Apply(*entry, *button);
    }
    const bool current = _language == LocalizationManager::CurrentLanguege();
    if (current) {
        button->SetInteractable(false);
        // The button of the current language gets its click handler a frame after it is disabled.
        co_await Engine::WaitForNextFrame{};
    }
    // The flag keeps a repeated setup from adding a second listener, which would start two loads
    // per click.
    if (!_clickBound) {
        _clickBound = true;
        button->OnClick().AddListener([this] { Switch(); }, Engine::Ref<Engine::Object>(this));
    }
}

void LanguegeSwitcherButton::Switch() { StartRoutine(SwitchRoutine()); }

Engine::Routine LanguegeSwitcherButton::SwitchRoutine() {
    const Engine::RoutineHandle load = LocalizationManager::StartLoadLocale(_language);
    // The reload has to wait for the load, or the new scene would start with the old texts.
    co_await load;
    Engine::SceneManager::LoadScene(Engine::SceneManager::ActiveSceneName());
}

void SelectLanguegeButton::Start() { StartRoutine(SetUp()); }

Engine::Routine SelectLanguegeButton::SetUp() {
    co_await WaitForFirstTable();
    Engine::Button* button = GetGameObject().GetComponent<Engine::Button>();
    if (button == nullptr || !languegeIcons) co_return;
    const Language current = LocalizationManager::CurrentLanguege();
    bool first = true;
    for (const LanguegeIcons::Entry& entry : languegeIcons->Icons) {
        if (entry.Language != current) continue;
        // The wait comes before the second and later matches, so the first picture appears at
        // once.
        if (!first) co_await Engine::WaitForNextFrame{};
        first = false;
        LanguegeIcons::Apply(entry, *button);
    }
}

}  // namespace Tessel

VELORA_REGISTER_CLASS(Tessel::LanguegeSwitcherButton)
VELORA_REGISTER_CLASS(Tessel::SelectLanguegeButton)
