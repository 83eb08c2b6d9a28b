// CustomScrollRect: stepped scrolling.
#include "game/menu/custom_scroll_rect.h"

namespace Velora {

// Each step reads the view's current position and writes it back shifted by a tenth: from 0.5,
// ScrollUp gives 0.6.
VELORA_REGISTER_CLASS(CustomScrollRect)

void CustomScrollRect::ScrollUp() { Move(kStep); }

void CustomScrollRect::ScrollDown() { Move(-kStep); }

void CustomScrollRect::Move(float delta) {
    Engine::ScrollRect* scrollRect = _scrollRect.Get();
    if (scrollRect == nullptr) return;
    // The sum is not clamped here: from 0.95 a step up writes 1.05.
    scrollRect->SetVerticalNormalizedPosition(scrollRect->VerticalNormalizedPosition() + delta);
}

}  // namespace Velora
