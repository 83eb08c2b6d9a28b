// ContentSizeFitter: sizing a rectangle to its layout sizes.
#include "engine/ui/content_size_fitter.h"

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine {

// Sets the object's RectTransform to its minimum or preferred size on each axis that asks for it.
// The setters and the enable hooks only mark the layout dirty; the layout pass later calls
// SetLayoutHorizontal and SetLayoutVertical, and both go through Fit.
void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    _horizontalFit = mode;
    UiSystem::MarkLayoutDirty(*this);
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    _verticalFit = mode;
    UiSystem::MarkLayoutDirty(*this);
}

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr) return;
    const FitMode mode = axis == 0 ? _horizontalFit : _verticalFit;
    // An unconstrained axis returns before any write, so the rectangle keeps its current size
    // there.
    if (mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::SetLayoutHorizontal() { Fit(0); }
void ContentSizeFitter::SetLayoutVertical() { Fit(1); }

void ContentSizeFitter::OnEnable() { UiSystem::MarkLayoutDirty(*this); }
void ContentSizeFitter::OnDisable() { UiSystem::MarkLayoutDirty(*this); }

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::ContentSizeFitter)
