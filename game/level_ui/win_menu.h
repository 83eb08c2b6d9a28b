// WinMenu: the window that closes a won level — its stars, the hard-mode look, the record badge and fireworks.
#pragma once

#include <cstdint>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "framework/levelobject/audio_data.h"
#include "game/level_ui/fireworks.h"
#include "game/level_ui/window.h"

namespace Velora {

// A Window. From its creation to its destruction it hears every won level (VeloraLevel::LevelCompletedHandler)
// and shows itself with the star count.
//
// Show(stars): `_star3` hides for 2 stars or fewer, `_star2` for fewer than 2, `_star1` for none. Results above
// three stars on normal or hard use `_hardModeWindowSprite` as the background; then, and for exactly three
// stars, `_brokeRecordGameObject` shows when the difficulty is not easy and the developer time was beaten
// (DeveloperRecordObserver on the window). Then Show(): shown as a window at scale 1, its animation "Show"
// plays and the fireworks start. GoToTheMap leaves the level for the scene it was entered from.
//
// The other fields are laid out with the scene and not driven here (times are LevelTimeView labels).
class WinMenu : public Window {
    VELORA_CLASS(WinMenu, Window)

public:
    static constexpr const char* kShowState = "Show";

    static void DeclareFields(Engine::Fields<WinMenu>& f) {
        f.Add("_star1", &WinMenu::_star1)
            .Add("_star2", &WinMenu::_star2)
            .Add("_star3", &WinMenu::_star3)
            .Add("_windowImage", &WinMenu::_windowImage)
            .Add("_hardModeWindowSprite", &WinMenu::_hardModeWindowSprite)
            .Add("_brokeRecordGameObject", &WinMenu::_brokeRecordGameObject)
            .Add("_uTime", &WinMenu::_uTime)
            .Add("_devTime", &WinMenu::_devTime)
            .Add("_hobFoundText", &WinMenu::_hobFoundText)
            .Add("_brokeRecordStarSprite", &WinMenu::_brokeRecordStarSprite)
            .Add("_winSound", &WinMenu::_winSound)
            .Add("_fireworks", &WinMenu::_fireworks);
    }
    static void DeclareMethods(Engine::Methods<WinMenu>& m) {
        m.Add("Show", static_cast<void (WinMenu::*)()>(&WinMenu::Show)).Add("GoToTheMap", &WinMenu::GoToTheMap);
    }

    void Awake() override;
    void OnDestroy() override;

    void Show() override;
    void Show(std::int32_t starsCount);
    void GoToTheMap();

    struct Parts {
        Engine::GameObject* star1 = nullptr;
        Engine::GameObject* star2 = nullptr;
        Engine::GameObject* star3 = nullptr;
        Engine::UiImage* windowImage = nullptr;
        Engine::Sprite* hardModeWindowSprite = nullptr;
        Engine::GameObject* brokeRecord = nullptr;
        Fireworks* fireworks = nullptr;
    };
    // For windows made in code (tests); authored windows take these from the file.
    void SetParts(const Parts& parts);

private:
    [[nodiscard]] Fireworks* FindFireworks();

    Engine::Ref<Engine::GameObject> _star1;
    Engine::Ref<Engine::GameObject> _star2;
    Engine::Ref<Engine::GameObject> _star3;
    Engine::Ref<Engine::UiImage> _windowImage;
    Engine::Ref<Engine::Sprite> _hardModeWindowSprite;
    Engine::Ref<Engine::GameObject> _brokeRecordGameObject;
    Engine::Ref<Engine::Text> _uTime;
    Engine::Ref<Engine::Text> _devTime;
    Engine::Ref<Engine::Text> _hobFoundText;
    Engine::Ref<Engine::Sprite> _brokeRecordStarSprite;
    Tessel::AudioData _winSound;
    Engine::Ref<Fireworks> _fireworks;
};

}  // namespace Velora
