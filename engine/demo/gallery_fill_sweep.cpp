// GalleryFillSweep: the sweep and its write into the image's fill amount.
#include "engine/demo/gallery_fill_sweep.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/ui_image.h"

// Derives the fill amount from the unscaled clock alone and writes it on every Update, so no
// progress is stored between frames.
VELORA_REGISTER_CLASS(Engine::GalleryFillSweep)

namespace Engine {

float GalleryFillSweep::AmountAt(double seconds) const {
    if (!(_period > 0.0f)) return 1.0f;
    const double period = static_cast<double>(_period);
    const double cycle = period + std::max(static_cast<double>(_hold), 0.0);
    double phase = seconds / cycle + static_cast<double>(_offset);
    phase -= std::floor(phase);
    // With period 2 and hold 0.5, second 1 is phase 0.4 and gives 0.4 * 2.5 / 2 = 0.5; from phase
    // 0.8 the min holds it at 1.
    return static_cast<float>(std::min(phase * cycle / period, 1.0));
}

void GalleryFillSweep::Update() {
    if (UiImage* image = GetGameObject().GetComponent<UiImage>()) image->SetFillAmount(AmountAt(Time::UnscaledTime()));
}

}  // namespace Engine
