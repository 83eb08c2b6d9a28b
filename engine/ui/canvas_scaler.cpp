// CanvasScaler: the scale factor of a screen-space canvas.
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_system.h"

namespace Engine {

namespace {
// Turns scaler settings and a pixel size into one scale factor, computed on request and not
// stored. Setters keep values as given and mark the layout dirty; range checks happen in
// ComputeScaleFactor. This floor keeps the result above zero, because Canvas::PlaceRoot divides by
// it.
constexpr float kMinimumScale = 1e-4f;
}

void CanvasScaler::SetScaleMode(ScaleMode mode) {
    _uiScaleMode = mode;
    UiSystem::MarkLayoutDirty();
}

void CanvasScaler::SetScaleFactor(float value) {
    _scaleFactor = value;
    UiSystem::MarkLayoutDirty();
}

void CanvasScaler::SetReferenceResolution(Vec2 value) {
    _referenceResolution = value;
    UiSystem::MarkLayoutDirty();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    _screenMatchMode = mode;
    UiSystem::MarkLayoutDirty();
}

void CanvasScaler::SetMatchWidthOrHeight(float value) {
    _matchWidthOrHeight = value;
    UiSystem::MarkLayoutDirty();
}

float CanvasScaler::ComputeScaleFactor(Vec2 pixels) const {
    if (_uiScaleMode == ScaleMode::ConstantPixelSize) return std::max(_scaleFactor, kMinimumScale);
    // An empty viewport or reference gives 1; past this point both ratios are positive, as the
    // logarithms need.
    if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0 || pixels.x <= 0 || pixels.y <= 0) return 1.0f;
    const float ratioX = pixels.x / _referenceResolution.x;
    const float ratioY = pixels.y / _referenceResolution.y;
    float scale = 1.0f;
    switch (_screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            const float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
            // Blending exponents makes doubling and halving cancel out: ratios 2 and 0.5 at match
            // 0.5 give exponents 1 and -1, so scale 1, where a plain average would give 1.25.
            scale = std::exp2(UiMath::Lerp(std::log2(ratioX), std::log2(ratioY), match));
            break;
        }
        case ScreenMatchMode::Expand:
            // For ratios 2 and 1.5 this picks 1.5, and Shrink picks 2.
            scale = std::min(ratioX, ratioY);
            break;
        case ScreenMatchMode::Shrink:
            scale = std::max(ratioX, ratioY);
            break;
    }
    return std::max(scale, kMinimumScale);
}

void CanvasScaler::OnEnable() { UiSystem::MarkLayoutDirty(); }
void CanvasScaler::OnDisable() { UiSystem::MarkLayoutDirty(); }

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::CanvasScaler)
