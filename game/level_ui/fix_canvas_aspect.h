// FixCanvasAspect: sets up an aspect-ratio fitter for the screen's shape when its element is created.
#pragma once

#include "engine/object/behaviour.h"

namespace Velora {

// Beside an AspectRatioFitter. When created: the fitter is driven by the height on screens wider than 1.43 and
// by the width otherwise; on screens narrower than 1.7778 the fitter's ratio becomes the screen's ratio. Without
// a fitter on its object it does nothing.
class FixCanvasAspect : public Engine::Behaviour {
    VELORA_CLASS(FixCanvasAspect, Engine::Behaviour)

public:
    static constexpr float kHeightDrivenAbove = 1.43f;
    static constexpr float kScreenRatioBelow = 1.7778f;

    void Awake() override;
};

}  // namespace Velora
