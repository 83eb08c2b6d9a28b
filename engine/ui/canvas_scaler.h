// CanvasScaler: how many screen pixels one canvas unit takes — constant, or scaled from a reference resolution.
#pragma once

#include <cstdint>

#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace Engine {

// On the object of a screen-space canvas. With ScaleWithScreenSize the canvas is laid out as if the screen
// had `_referenceResolution` pixels: the scale is screen ÷ reference along the width, the height, or (with
// MatchWidthOrHeight) a blend of both taken on a logarithmic scale — `_matchWidthOrHeight` 0 follows the
// width, 1 the height, 0.5 their geometric mean; Expand takes the smaller of the two ratios (the whole
// reference area stays visible), Shrink the larger. `_referencePixelsPerUnit` is what a sprite's pixels per
// unit is compared with to find an image's native size (a sprite of 100 pixels per unit shows one canvas
// unit per picture pixel).
class CanvasScaler : public Component {
    VELORA_CLASS(CanvasScaler, Component)

public:
    enum class ScaleMode : std::int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode : std::int32_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode _uiScaleMode = ScaleMode::ConstantPixelSize;
    float _scaleFactor = 1.0f;
    Vec2 _referenceResolution{800, 600};
    ScreenMatchMode _screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0.0f;
    float _referencePixelsPerUnit = 100.0f;

    static void DeclareFields(Fields<CanvasScaler>& f) {
        f.Add("_uiScaleMode", &CanvasScaler::_uiScaleMode)
            .Add("_scaleFactor", &CanvasScaler::_scaleFactor)
            .Add("_referenceResolution", &CanvasScaler::_referenceResolution)
            .Add("_screenMatchMode", &CanvasScaler::_screenMatchMode)
            .Add("_matchWidthOrHeight", &CanvasScaler::_matchWidthOrHeight)
            .Add("_referencePixelsPerUnit", &CanvasScaler::_referencePixelsPerUnit);
    }

    void SetScaleMode(ScaleMode mode);
    void SetScaleFactor(float value);
    void SetReferenceResolution(Vec2 value);
    void SetScreenMatchMode(ScreenMatchMode mode);
    void SetMatchWidthOrHeight(float value);

    // Pixels per canvas unit for a screen (or camera viewport) of `pixels`; at least a tiny positive value.
    [[nodiscard]] float ComputeScaleFactor(Vec2 pixels) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
