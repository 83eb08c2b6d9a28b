// AspectRatioFitter: sizing by a fixed ratio in the layout pass.
#include "engine/ui/aspect_ratio_fitter.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine {

// Setters and enabling or disabling only mark the layout dirty; the rectangle changes when the
// layout pass calls the two SetLayout methods. The horizontal one handles the mode that derives a
// width and both parent-fitting modes, which set the two axes together; the vertical one handles
// just the mode that derives a height.
void AspectRatioFitter::SetAspectMode(AspectMode mode) {
    _aspectMode = mode;
    UiSystem::MarkLayoutDirty(*this);
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    _aspectRatio = ratio;
    UiSystem::MarkLayoutDirty(*this);
}

void AspectRatioFitter::SetLayoutHorizontal() {
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    // A zero or negative ratio leaves the rectangle as it is, which also keeps the division by the
    // ratio below valid.
    if (rect == nullptr || _aspectRatio <= 0) return;
    switch (_aspectMode) {
        case AspectMode::HeightControlsWidth:
            rect->SetSizeWithCurrentAnchors(0, rect->Size().y * _aspectRatio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const RectTransform* parent = rect->ParentRect();
            if (parent == nullptr) break;
            const Vec2 parentSize = parent->Size();
            Vec2 size{parentSize.y * _aspectRatio, parentSize.y};
            const bool tooWide = size.x > parentSize.x;
            // The full-height candidate is replaced by the full-width one when it overflows while
            // fitting, or falls short while enveloping. In a 200 × 100 parent with ratio 1 the
            // candidate is 100 × 100: fitting keeps it, enveloping takes 200 × 200.
            if (tooWide == (_aspectMode == AspectMode::FitInParent)) size = {parentSize.x, parentSize.x / _aspectRatio};
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetAnchoredPosition({0, 0});
            // With the anchors on the parent's corners the delta is relative to the parent's size:
            // 100 × 100 in 200 × 100 gives (-100, 0).
            rect->SetSizeDelta({size.x - parentSize.x, size.y - parentSize.y});
            break;
        }
        default:
            break;
    }
}

void AspectRatioFitter::SetLayoutVertical() {
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr || _aspectRatio <= 0) return;
    if (_aspectMode == AspectMode::WidthControlsHeight) {
        rect->SetSizeWithCurrentAnchors(1, rect->Size().x / _aspectRatio);
    }
}

void AspectRatioFitter::OnEnable() { UiSystem::MarkLayoutDirty(*this); }
void AspectRatioFitter::OnDisable() { UiSystem::MarkLayoutDirty(*this); }

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::AspectRatioFitter)
