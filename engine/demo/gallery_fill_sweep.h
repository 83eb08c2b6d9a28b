// GalleryFillSweep: fills its filled UI image from empty to full, holds it full, and starts over.
#pragma once

#include "engine/object/behaviour.h"

namespace Engine {

// On an object with a UiImage (best of type Filled): every frame the image's fill amount becomes the
// fraction of "_period" real seconds passed in the current cycle, then stays 1 for "_hold" seconds; one
// cycle is "_period" + "_hold" seconds and "_offset" shifts it by that fraction of a cycle, so several
// images sweep out of step. A period of 0 or less keeps the image full.
class GalleryFillSweep : public Behaviour {
    VELORA_CLASS(GalleryFillSweep, Behaviour)

public:
    float _period = 2.0f;
    float _hold = 0.5f;
    float _offset = 0.0f;

    static void DeclareFields(Fields<GalleryFillSweep>& f) {
        f.Add("_period", &GalleryFillSweep::_period)
            .Add("_hold", &GalleryFillSweep::_hold)
            .Add("_offset", &GalleryFillSweep::_offset);
    }

    void Update() override;

    // The fill amount for `seconds` of real time.
    [[nodiscard]] float AmountAt(double seconds) const;
};

}  // namespace Engine
