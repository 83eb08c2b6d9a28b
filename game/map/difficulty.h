// Difficulty: the window in which the player chooses easy, normal or hard.
#pragma once

#include <string>

#include "engine/object/ref.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/localization/localization_key.h"
#include "game/level_ui/window.h"

namespace Velora {

// A Window. Authored: `_easyTogggle`, `_normalTogggle`, `_hardTogggle` (spelled so), `_descriptionText` and the
// three description keys. The difficulty is the active profile's GameMode: 0 easy, 1 normal, 2 hard.
//   - Show: the window opens, the toggle of the profile's difficulty is switched on and the others off, then
//     UpdateDescription.
//   - UpdateDescription (also run whenever a toggle changes): the description shows the text of the key of the
//     first toggle that is on, in the order easy, normal, hard; empty when none is on.
//   - Apply: the difficulty becomes that of the first toggle that is on (none on: unchanged); in a running level
//     the level timer starts over with the new rules; the window closes. The value reaches the profile file at
//     the next save point.
class Difficulty : public Window {
    VELORA_CLASS(Difficulty, Window)

public:
    static constexpr int kEasy = 0;
    static constexpr int kNormal = 1;
    static constexpr int kHard = 2;

    static void DeclareFields(Engine::Fields<Difficulty>& f) {
        f.Add("_easyTogggle", &Difficulty::_easyTogggle)
            .Add("_normalTogggle", &Difficulty::_normalTogggle)
            .Add("_hardTogggle", &Difficulty::_hardTogggle)
            .Add("_descriptionText", &Difficulty::_descriptionText)
            .Add("_easyDescriptionKey", &Difficulty::_easyDescriptionKey)
            .Add("_normalDescriptionKey", &Difficulty::_normalDescriptionKey)
            .Add("_hardDescriptionKey", &Difficulty::_hardDescriptionKey);
    }
    static void DeclareMethods(Engine::Methods<Difficulty>& m) {
        m.Add("Show", &Difficulty::Show)
            .Add("Close", &Difficulty::Close)
            .Add("UpdateDescription", &Difficulty::UpdateDescription)
            .Add("Apply", &Difficulty::Apply);
    }

    void Show() override;
    void UpdateDescription();
    void Apply();

    // The difficulty of the first toggle that is on (easy, normal, hard), or -1 when none is.
    [[nodiscard]] int ChosenDifficulty() const;
    [[nodiscard]] Engine::Toggle* Toggle(int difficulty) const;

    void SetToggles(Engine::Toggle* easy, Engine::Toggle* normal, Engine::Toggle* hard);
    void SetDescriptionText(Engine::Text* text) { _descriptionText = text; }
    void SetDescriptionKeys(std::string easy, std::string normal, std::string hard);

    void Awake() override;

private:
    void ListenToToggles();

    Engine::Ref<Engine::Toggle> _easyTogggle;
    Engine::Ref<Engine::Toggle> _normalTogggle;
    Engine::Ref<Engine::Toggle> _hardTogggle;
    Engine::Ref<Engine::Text> _descriptionText;
    Tessel::LocalizationKey _easyDescriptionKey;
    Tessel::LocalizationKey _normalDescriptionKey;
    Tessel::LocalizationKey _hardDescriptionKey;
};

}  // namespace Velora
