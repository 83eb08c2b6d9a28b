// AspectRatioFitter: keeps its rectangle at a fixed width-to-height ratio.
#pragma once

#include <cstdint>

#include "engine/object/component.h"
#include "engine/ui/layout_element.h"

namespace Engine {

// WidthControlsHeight: height = width ÷ ratio; HeightControlsWidth: width = height × ratio; FitInParent:
// the largest rectangle of that ratio inside the parent, centred (anchors spread over the parent);
// EnvelopeParent: the smallest one that covers the parent. Runs in the layout pass (widths first, so
// WidthControlsHeight sees this pass's width).
class AspectRatioFitter : public Component, public ILayoutSelfController {
    VELORA_CLASS(AspectRatioFitter, Component)

public:
    enum class AspectMode : std::int32_t {
        None = 0,
        WidthControlsHeight = 1,
        HeightControlsWidth = 2,
        FitInParent = 3,
        EnvelopeParent = 4,
    };

    AspectMode _aspectMode = AspectMode::None;
    float _aspectRatio = 1.0f;

    static void DeclareFields(Fields<AspectRatioFitter>& f) {
        f.Add("_aspectMode", &AspectRatioFitter::_aspectMode).Add("_aspectRatio", &AspectRatioFitter::_aspectRatio);
    }

    void SetAspectMode(AspectMode mode);
    void SetAspectRatio(float ratio);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
