// FixCanvasAspect: the fitter's mode and ratio from the screen's shape.
#include "game/level_ui/fix_canvas_aspect.h"

#include "engine/input/screen.h"
#include "engine/object/game_object.h"
#include "engine/ui/aspect_ratio_fitter.h"

namespace Velora {

// Chooses once, at creation, which side drives the fitter and whether its authored ratio is
// replaced. The two thresholds are tested independently: 1024x768 (1.33) is width-driven and takes
// 1.33, 1600x1000 (1.6) is height-driven and takes 1.6, 2000x1000 (2.0) is height-driven and keeps
// the authored ratio.
VELORA_REGISTER_CLASS(FixCanvasAspect)

void FixCanvasAspect::Awake() {
    auto* fitter = GetGameObject().GetComponent<Engine::AspectRatioFitter>();
    const int height = Engine::Screen::Height();
    // The height check also guards the division below.
    if (fitter == nullptr || height <= 0) return;
    const float ratio = static_cast<float>(Engine::Screen::Width()) / static_cast<float>(height);
    fitter->SetAspectMode(ratio > kHeightDrivenAbove ? Engine::AspectRatioFitter::AspectMode::HeightControlsWidth
                                                     : Engine::AspectRatioFitter::AspectMode::WidthControlsHeight);
    if (ratio < kScreenRatioBelow) fitter->SetAspectRatio(ratio);
}

}  // namespace Velora
