// CursorManager: the game's own mouse cursor, switched over objects that offer tasks and over marked buttons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "framework/core/application_singleton.h"

namespace Tessel {
class LevelMouseEvent;
}  // namespace Tessel

namespace Velora {

class CursorButtonEvent;

// Application singleton (lives across scenes). Authored: `_normalCursor`, `_activeCursor` (sprites; a manager
// made on first request, without authored fields, takes the sprite assets named "cursor_normal" and
// "cursor_active" of the content).
//
// When installed it applies the profile's cursor choice (UpdateSystemCursor) and listens for LevelMouseEvent and
// CursorButtonEvent until destroyed: a MouseOut from a level object shows `_normalCursor`; any other level mouse
// event on a level object whose current state offers tasks shows `_activeCursor`; a cursor button's MouseOver
// shows `_activeCursor`, its MouseOut `_normalCursor`. While the profile chooses the system cursor nothing of
// that changes the cursor. Cursor pictures are read at their own pixel size (an SVG at its width and height),
// once per sprite; a picture that cannot be read is reported once and leaves the cursor as it is.
class CursorManager final : public Tessel::ApplicationSingleton<CursorManager> {
    VELORA_CLASS(CursorManager, Tessel::ApplicationSingleton<CursorManager>)

public:
    // The pixel of a cursor picture, from its top-left corner, that is the pointer's position.
    static constexpr int kHotSpotX = 2;
    static constexpr int kHotSpotY = 2;
    static constexpr const char* kNormalCursorName = "cursor_normal";
    static constexpr const char* kActiveCursorName = "cursor_active";

    static void DeclareFields(Engine::Fields<CursorManager>& f) {
        f.Add("_normalCursor", &CursorManager::_normalCursor).Add("_activeCursor", &CursorManager::_activeCursor);
    }

    void Init() override;
    void OnDestroy() override;

    // Applies the active profile's cursor choice: the platform's default cursor when it chooses the system
    // cursor, else `_normalCursor`. Call it after the option changes.
    void UpdateSystemCursor();
    // Shows `image` with its hot spot at (2, 2), unless the system cursor is chosen.
    void ShowCursor(Engine::Sprite* image);
    // Whether the active profile chooses the platform's cursor (false without a profile).
    [[nodiscard]] static bool SystemCursorChosen();

    [[nodiscard]] Engine::Sprite* NormalCursor() const { return _normalCursor.Get(); }
    [[nodiscard]] Engine::Sprite* ActiveCursor() const { return _activeCursor.Get(); }
    void SetCursors(Engine::Sprite* normalCursor, Engine::Sprite* activeCursor);

    // The picture of a cursor sprite as the cursor shows it: its region of its file at the file's own pixel size.
    static bool ReadCursorImage(const Engine::Sprite& sprite, Engine::Image& out, std::string& error);

private:
    struct CachedImage {
        Engine::Ref<Engine::Sprite> sprite;
        Engine::Image image;
        bool readable = false;
    };

    void OnLevelMouseEvent(const Tessel::LevelMouseEvent& mouseEvent);
    void OnCursorButtonEvent(const CursorButtonEvent& buttonEvent);
    // The cached picture of `sprite`, read on first use; null when it cannot be read.
    const Engine::Image* ImageOf(Engine::Sprite& sprite);

    Engine::Ref<Engine::Sprite> _normalCursor;
    Engine::Ref<Engine::Sprite> _activeCursor;
    std::vector<CachedImage> _images;
    bool _listening = false;
};

}  // namespace Velora
