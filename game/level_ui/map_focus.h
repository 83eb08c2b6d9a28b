// MapFocus: scrolls the campaign map so that a chosen marker is centred on the screen.
#pragma once

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace Velora {

// On the map's scroll view. Authored: `selector` (the marker centred one frame after start), `mapImage` (the
// map's rectangle), `scrollRect` (empty: the one on this object).
//
// FocusOn(R): with M the map image's width and S the screen's width (both in the map's canvas units), the scroll
// view's normalized position becomes (((M − S) / 2 + R's anchored x) / (M − S), 0), and `x` keeps its first
// part. A map that is not wider than the screen has nothing to scroll and is centred (x = 0.5) instead of
// dividing by zero or by a negative width.
class MapFocus : public Engine::Behaviour {
    VELORA_CLASS(MapFocus, Engine::Behaviour)

public:
    static constexpr float kCentred = 0.5f;

    static void DeclareFields(Engine::Fields<MapFocus>& f) {
        f.Add("selector", &MapFocus::selector)
            .Add("mapImage", &MapFocus::mapImage)
            .Add("scrollRect", &MapFocus::scrollRect);
    }

    void FocusOn(Engine::RectTransform* rectangle);

    [[nodiscard]] float X() const { return x; }
    void SetSelector(Engine::RectTransform* marker) { selector = marker; }
    void SetMapImage(Engine::RectTransform* map) { mapImage = map; }
    void SetScrollRect(Engine::ScrollRect* scroll) { scrollRect = scroll; }

    void Start() override;

private:
    Engine::Routine FocusAfterFrame();
    // The screen's width in the canvas units of the map image.
    [[nodiscard]] float ScreenWidthInCanvasUnits() const;

    Engine::Ref<Engine::RectTransform> selector;
    Engine::Ref<Engine::RectTransform> mapImage;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    float x = 0.0f;
};

}  // namespace Velora
