// BonusLevelButton: a bonus level's button — owned only with its key item, its star picture, its tooltip.
#pragma once

#include <string>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"
#include "framework/economy/resource.h"

namespace Velora {

// Authored: `_levelScene`, `_metaResource` (a persistent resource the player must own), `_stars0Sprite` …
// `_stars4Sprite`, `_button` (empty: the button on the same object). It has no click of its own: the map starts
// bonus levels through a LevelButton on the same object, whose gate enables the button and whose click selects
// the level; put this component before the LevelButton so that the gate's tooltip is the one that stays.
//
// Start: with `_metaResource` set, the button stays enabled only if it already was and the active profile holds
// the resource (its count truncated to an integer is above 0). A complete level then shows the sprite of its
// star count (4 or more, 3, 2, 1, else 0). Pointer enter shows the level tooltip "bonus_level" with its scene;
// pointer exit hides it.
class BonusLevelButton : public Engine::Behaviour,
                         public Engine::IPointerEnterHandler,
                         public Engine::IPointerExitHandler {
    VELORA_CLASS(BonusLevelButton, Engine::Behaviour)

public:
    static constexpr int kStarSprites = 5;

    static void DeclareFields(Engine::Fields<BonusLevelButton>& f) {
        f.Add("_levelScene", &BonusLevelButton::_levelScene)
            .Add("_metaResource", &BonusLevelButton::_metaResource)
            .Add("_stars0Sprite", &BonusLevelButton::_stars0Sprite)
            .Add("_stars1Sprite", &BonusLevelButton::_stars1Sprite)
            .Add("_stars2Sprite", &BonusLevelButton::_stars2Sprite)
            .Add("_stars3Sprite", &BonusLevelButton::_stars3Sprite)
            .Add("_stars4Sprite", &BonusLevelButton::_stars4Sprite)
            .Add("_button", &BonusLevelButton::_button);
    }

    [[nodiscard]] const std::string& LevelScene() const { return _levelScene; }
    void SetLevelScene(std::string levelScene) { _levelScene = std::move(levelScene); }
    void SetMetaResource(Tessel::Resource* resource) { _metaResource = resource; }
    void SetButton(Engine::Button* button) { _button = button; }
    [[nodiscard]] Engine::Button* Button() const { return _button.Get(); }
    // The star sprite for `stars` (0 … 4, clamped), possibly null.
    [[nodiscard]] Engine::Sprite* StarsSprite(int stars) const;
    void SetStarsSprite(int stars, Engine::Sprite* sprite);

    void Start() override;
    void OnPointerEnter(Engine::PointerEventData& data) override;
    void OnPointerExit(Engine::PointerEventData& data) override;

private:
    std::string _levelScene;
    Engine::Ref<Tessel::Resource> _metaResource;
    Engine::Ref<Engine::Sprite> _stars0Sprite;
    Engine::Ref<Engine::Sprite> _stars1Sprite;
    Engine::Ref<Engine::Sprite> _stars2Sprite;
    Engine::Ref<Engine::Sprite> _stars3Sprite;
    Engine::Ref<Engine::Sprite> _stars4Sprite;
    Engine::Ref<Engine::Button> _button;
};

}  // namespace Velora
