// LevelButton: the map button of one level — its gate, its star picture and its tooltip.
#pragma once

#include <cstdint>
#include <string>

#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_handlers.h"
#include "framework/economy/resource.h"
#include "game/map/level_check.h"

namespace Velora {

// A LevelCheck. Authored: `_levelScene` (the level's scene name), `_metaResource` (kept for the map's other
// readers, not read here), `_stars0Sprite` … `_stars5Sprite` and `_bonusLevelNum` (the number in a locked bonus
// level's tooltip key). A level whose lower-cased scene name contains "bonus" is a bonus level.
//
// Refresh (on every enable and LevelUnlockEvent, only while active and enabled): the gate, then a button whose
// `_activeAfterLevel` is its own scene (the first level) is enabled regardless; a level whose result is complete
// shows the sprite of its star count (5 or more, 4, 3, 2, 1, else 0); an incomplete one keeps its authored image.
//
// Pointer enter: a disabled bonus level shows the text of "UI_bonus_level{N}_block" (N = `_bonusLevelNum`), an
// enabled one the level tooltip "bonus_level" with its scene, an ordinary level "level" with its scene. Pointer
// exit hides the tooltip at once.
class LevelButton : public LevelCheck, public Engine::IPointerEnterHandler, public Engine::IPointerExitHandler {
    VELORA_CLASS(LevelButton, LevelCheck)

public:
    static constexpr int kStarSprites = 6;

    static void DeclareFields(Engine::Fields<LevelButton>& f) {
        f.Add("_levelScene", &LevelButton::_levelScene)
            .Add("_metaResource", &LevelButton::_metaResource)
            .Add("_stars0Sprite", &LevelButton::_stars0Sprite)
            .Add("_stars1Sprite", &LevelButton::_stars1Sprite)
            .Add("_stars2Sprite", &LevelButton::_stars2Sprite)
            .Add("_stars3Sprite", &LevelButton::_stars3Sprite)
            .Add("_stars4Sprite", &LevelButton::_stars4Sprite)
            .Add("_stars5Sprite", &LevelButton::_stars5Sprite)
            .Add("_bonusLevelNum", &LevelButton::_bonusLevelNum);
    }

    [[nodiscard]] const std::string& LevelScene() const { return _levelScene; }
    void SetLevelScene(std::string levelScene) { _levelScene = std::move(levelScene); }
    [[nodiscard]] bool IsBonus() const;
    [[nodiscard]] Tessel::Resource* MetaResource() const { return _metaResource.Get(); }
    [[nodiscard]] std::int32_t BonusLevelNum() const { return _bonusLevelNum; }
    void SetBonusLevelNum(std::int32_t number) { _bonusLevelNum = number; }
    // The star sprite for `stars` (0 … 5, clamped), possibly null.
    [[nodiscard]] Engine::Sprite* StarsSprite(int stars) const;
    void SetStarsSprite(int stars, Engine::Sprite* sprite);
    // The localization key of a locked bonus level's tooltip: "UI_bonus_level{N}_block".
    [[nodiscard]] std::string BlockedKey() const;

    void OnPointerEnter(Engine::PointerEventData& data) override;
    void OnPointerExit(Engine::PointerEventData& data) override;

protected:
    void Refresh() override;

private:
    std::string _levelScene;
    Engine::Ref<Tessel::Resource> _metaResource;
    Engine::Ref<Engine::Sprite> _stars0Sprite;
    Engine::Ref<Engine::Sprite> _stars1Sprite;
    Engine::Ref<Engine::Sprite> _stars2Sprite;
    Engine::Ref<Engine::Sprite> _stars3Sprite;
    Engine::Ref<Engine::Sprite> _stars4Sprite;
    Engine::Ref<Engine::Sprite> _stars5Sprite;
    std::int32_t _bonusLevelNum = 0;
};

}  // namespace Velora
