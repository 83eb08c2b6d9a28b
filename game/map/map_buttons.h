// MapButtons: what the map's buttons share — the bonus-scene rule, the image a star sprite goes on, the tooltip.
#pragma once

#include <string>
#include <string_view>

namespace Engine {
class Button;
class GameObject;
class Sprite;
class UiImage;
}  // namespace Engine

namespace Velora {

// Stateless helpers of the level, bonus-level and bonus-map buttons.
class MapButtons {
public:
    MapButtons() = delete;

    // Whether a level's scene name marks a bonus level: its lower-cased form contains "bonus".
    [[nodiscard]] static bool IsBonusScene(std::string_view levelScene);
    // The image a button shows: its target graphic when that is an image, else the image on its object.
    [[nodiscard]] static Engine::UiImage* ImageOf(Engine::Button& button);
    // Puts `sprite` on the button's image (nothing without a button, an image or a sprite).
    static void ShowSprite(Engine::Button* button, Engine::Sprite* sprite);
    // The active profile's result for `levelScene` (looked up, so created when missing): whether it is complete,
    // with its star count in `stars`. False without a game profile.
    [[nodiscard]] static bool LevelComplete(const std::string& levelScene, int& stars);

    // The scene's tooltip: the level form (description key and level number), the key form, hidden at once.
    static void ShowLevelTooltip(std::string_view descriptionKey, std::string_view levelScene,
                                 Engine::GameObject& over);
    static void ShowKeyTooltip(std::string_view key, Engine::GameObject& over);
    static void HideTooltip();
};

}  // namespace Velora
