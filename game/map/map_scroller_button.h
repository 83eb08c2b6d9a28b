// MapScrollerButton: a hold-to-scroll arrow of the campaign map.
#pragma once

#include "engine/math/vector.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/scroll_rect.h"

namespace Velora {

// Authored: `_mapScrollRect` (the map's scroll view) and `_scrollDirection`. Pointer down on the arrow starts
// scrolling, pointer up stops it (so does disabling the arrow, which would otherwise never hear the release).
// Each frame while pressed the scroll view's normalized position grows by `_scrollDirection` ÷ the view's scroll
// sensitivity ÷ 10; a view whose sensitivity is not positive is not scrolled (the step would be infinite).
class MapScrollerButton : public Engine::Behaviour,
                          public Engine::IPointerDownHandler,
                          public Engine::IPointerUpHandler {
    VELORA_CLASS(MapScrollerButton, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<MapScrollerButton>& f) {
        f.Add("_mapScrollRect", &MapScrollerButton::_mapScrollRect)
            .Add("_scrollDirection", &MapScrollerButton::_scrollDirection);
    }

    [[nodiscard]] bool IsScrolling() const { return _active; }
    void SetScrollRect(Engine::ScrollRect* scrollRect) { _mapScrollRect = scrollRect; }
    void SetScrollDirection(Engine::Vec2 direction) { _scrollDirection = direction; }

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    void Update() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::ScrollRect> _mapScrollRect;
    Engine::Vec2 _scrollDirection{};
    bool _active = false;
};

}  // namespace Velora
