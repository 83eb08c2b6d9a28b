// ContentSizeFitter: makes its own rectangle as large as its content asks (minimum or preferred size).
#pragma once

#include <cstdint>

#include "engine/object/component.h"
#include "engine/ui/layout_element.h"

namespace Engine {

// Per axis: leave the size alone, or set it to the object's combined minimum or preferred size (the text
// of a label, the children of a layout group on the same object). Runs in the layout pass, so a panel
// whose text changed has its new size by the end of the frame.
class ContentSizeFitter : public Component, public ILayoutSelfController {
    VELORA_CLASS(ContentSizeFitter, Component)

public:
    enum class FitMode : std::int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;

    static void DeclareFields(Fields<ContentSizeFitter>& f) {
        f.Add("_horizontalFit", &ContentSizeFitter::_horizontalFit)
            .Add("_verticalFit", &ContentSizeFitter::_verticalFit);
    }

    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
};

}  // namespace Engine
