// MapFocus: the scroll position that centres a marker of the campaign map.
#include "game/level_ui/map_focus.h"

#include "engine/input/screen.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/ui/canvas.h"

namespace Velora {

// Turns a marker's place on the map into a horizontal scroll position. Start does this for
// `selector` after a frame's wait, while FocusOn can be called directly for another marker. The
// sum needs the map and the screen in the same units, so the screen's pixel width is first divided
// by the canvas scale.
VELORA_REGISTER_CLASS(MapFocus)

void MapFocus::Start() { StartRoutine(FocusAfterFrame()); }

Engine::Routine MapFocus::FocusAfterFrame() {
    co_await Engine::WaitForNextFrame{};
    FocusOn(selector.Get());
}

float MapFocus::ScreenWidthInCanvasUnits() const {
    const float screenWidth = static_cast<float>(Engine::Screen::Width());
    // The outermost canvas sets the scale (a canvas inside another is part of it).
    const Engine::Canvas* root = nullptr;
    // The walk goes on to the top without stopping at a match, so the last canvas found is the
    // outermost. `mapImage` must be set, which FocusOn checks first.
    for (const Engine::Transform* t = &mapImage->GetGameObject().GetTransform(); t != nullptr; t = t->Parent()) {
        if (const auto* canvas = t->GetGameObject().GetComponent<Engine::Canvas>()) root = canvas;
    }
    if (root == nullptr || root->GetRenderMode() == Engine::Canvas::RenderMode::WorldSpace) return screenWidth;
    const float scale = root->ScaleFactor();
    // A screen of 1920 pixels at scale 2 is 960 units wide.
    return scale > 0.0f ? screenWidth / scale : screenWidth;
}

void MapFocus::FocusOn(Engine::RectTransform* rectangle) {
    if (!scrollRect) scrollRect = GetGameObject().GetComponent<Engine::ScrollRect>();
    if (rectangle == nullptr || !mapImage || !scrollRect) return;
    mapImage->ForceUpdate();
    const float hidden = mapImage->GetRect().width - ScreenWidthInCanvasUnits();
    // With a map of 3000 and a screen of 1000, 2000 units are hidden: a marker at x = 500 gives
    // (1000 + 500) / 2000 = 0.75. The result is not clamped here, so a marker at 1400 gives 1.2.
    x = hidden > 0.0f ? (hidden / 2.0f + rectangle->AnchoredPosition().x) / hidden : kCentred;
    scrollRect->SetNormalizedPosition({x, 0.0f});
}

}  // namespace Velora
