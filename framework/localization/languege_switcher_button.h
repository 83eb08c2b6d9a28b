// LanguegeSwitcherButton and SelectLanguegeButton: the buttons that offer the languages and show the current one.
#pragma once

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "framework/localization/language.h"
#include "framework/localization/languege_icons.h"

namespace Tessel {

// One button per offered language, on an object with a Button. Once the first table is installed it shows
// the pictures of its `_language` from `languegeIcons`, is disabled when that language is the current one,
// and switches to its language when clicked.
class LanguegeSwitcherButton : public Engine::Behaviour {
    VELORA_CLASS(LanguegeSwitcherButton, Engine::Behaviour)

public:
    Language _language = Language::English;
    Engine::Ref<LanguegeIcons> languegeIcons;

    static void DeclareFields(Engine::Fields<LanguegeSwitcherButton>& f) {
        f.Add("_language", &LanguegeSwitcherButton::_language)
            .Add("languegeIcons", &LanguegeSwitcherButton::languegeIcons);
    }
    static void DeclareMethods(Engine::Methods<LanguegeSwitcherButton>& m) {
        m.Add("Switch", &LanguegeSwitcherButton::Switch);
    }

    void Start() override;
    // Loads the button's language (on the localization manager, so the load outlives this button) and, once it
    // is installed, reloads the active scene by name so that every text shows the new language.
    void Switch();

private:
    Engine::Routine SetUp();
    Engine::Routine SwitchRoutine();

    bool _clickBound = false;
};

// Shows the current language on its Button: once the first table is installed, the pictures of every
// `languegeIcons` entry of the current language, one entry per frame (the last one stays).
class SelectLanguegeButton : public Engine::Behaviour {
    VELORA_CLASS(SelectLanguegeButton, Engine::Behaviour)

public:
    Engine::Ref<LanguegeIcons> languegeIcons;

    static void DeclareFields(Engine::Fields<SelectLanguegeButton>& f) {
        f.Add("languegeIcons", &SelectLanguegeButton::languegeIcons);
    }

    void Start() override;

private:
    Engine::Routine SetUp();
};

}  // namespace Tessel
