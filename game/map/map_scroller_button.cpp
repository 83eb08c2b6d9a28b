// MapScrollerButton: scrolls the map while it is held.
#include "game/map/map_scroller_button.h"

namespace Velora {

// Moves a scroll view step by step while an arrow is held. The pointer handlers only set a flag,
// and Update does the moving as long as it is set.
VELORA_REGISTER_CLASS(MapScrollerButton)

void MapScrollerButton::OnPointerDown(Engine::PointerEventData& /*data*/) { _active = true; }

void MapScrollerButton::OnPointerUp(Engine::PointerEventData& /*data*/) { _active = false; }

void MapScrollerButton::OnDisable() { _active = false; }

void MapScrollerButton::Update() {
    if (!_active) return;
    Engine::ScrollRect* scrollRect = _mapScrollRect.Get();
    if (scrollRect == nullptr) return;
    const float sensitivity = scrollRect->ScrollSensitivity();
    // Written as a negated comparison so that NaN is rejected too; a test for `<= 0` would let it
    // through.
    if (!(sensitivity > 0.0f)) return;
    const Engine::Vec2 position = scrollRect->NormalizedPosition();
    // With direction 1 and sensitivity 10 the step is 1 / 10 / 10 = 0.01 a frame.
    const Engine::Vec2 step{_scrollDirection.x / sensitivity / 10.0f, _scrollDirection.y / sensitivity / 10.0f};
    scrollRect->SetNormalizedPosition(position + step);
}

}  // namespace Velora
