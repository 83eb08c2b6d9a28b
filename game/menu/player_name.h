// PlayerName: the main menu's greeting with the active player's name and the "change player" words.
#pragma once

#include <string>

#include "engine/object/ref.h"
#include "engine/ui/text.h"
#include "framework/core/scene_singleton.h"
#include "framework/localization/localization_key.h"

namespace Tessel {
class LocalizationEvent;
}  // namespace Tessel

namespace Velora {

// A scene singleton on the greeting's text element. When installed it takes the text element of its own object
// and the localized `_helloTextKey`, then UpdatePlayerName. The greeting is read again when a language table is
// installed later (a menu opened before the table arrived shows its words once it is there).
class PlayerName final : public Tessel::SceneSingleton<PlayerName> {
    VELORA_CLASS(PlayerName, Tessel::SceneSingleton<PlayerName>)

public:
    static void DeclareFields(Engine::Fields<PlayerName>& f) {
        f.Add("_helloTextKey", &PlayerName::_helloTextKey)
            .Add("_changePlayerTextKey", &PlayerName::_changePlayerTextKey);
    }
    static void DeclareMethods(Engine::Methods<PlayerName>& m) {
        m.Add("UpdatePlayerName", &PlayerName::UpdatePlayerName);
    }

    void Init() override;
    void OnDestroy() override;

    // Empty while the active profile has no name, else the greeting with every "%PLAYER_NAME%" replaced by the
    // name; then a blank and the localized `_changePlayerTextKey` (also when the name is empty).
    void UpdatePlayerName();

    [[nodiscard]] const std::string& HelloText() const { return _helloText; }
    void SetKeys(std::string helloTextKey, std::string changePlayerTextKey);

private:
    void OnLocalizationEvent(const Tessel::LocalizationEvent& localizationEvent);

    Tessel::LocalizationKey _helloTextKey;
    Tessel::LocalizationKey _changePlayerTextKey;
    std::string _helloText;
    Engine::Ref<Engine::Text> _text;
    bool _listening = false;
};

}  // namespace Velora
