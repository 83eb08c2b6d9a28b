// ProfileErrorWindow: tells the player that a profile could not be read and continues with an unnamed one.
#pragma once

#include "engine/object/ref.h"
#include "engine/ui/text.h"
#include "framework/localization/localization_key.h"
#include "game/level_ui/window.h"

namespace Velora {

// A Window (on an object that stays active). Every frame while the profile manager reports that the active
// profile's file could not be read: `_text` shows the localized `_textKey` with every "%PLAYER_NAME%" replaced by
// the unreadable profile's name, an unnamed profile becomes active, the report is cleared and the window shows.
class ProfileErrorWindow : public Window {
    VELORA_CLASS(ProfileErrorWindow, Window)

public:
    static void DeclareFields(Engine::Fields<ProfileErrorWindow>& f) {
        f.Add("_text", &ProfileErrorWindow::_text).Add("_textKey", &ProfileErrorWindow::_textKey);
    }

    void Update() override;

    void SetText(Engine::Text* text) { _text = text; }
    void SetTextKey(std::string key) { _textKey = Tessel::LocalizationKey(std::move(key)); }

private:
    Engine::Ref<Engine::Text> _text;
    Tessel::LocalizationKey _textKey;
};

}  // namespace Velora
