// GalleryFade: a canvas group that fades its panel out and back in, over and over (started on Start).
#pragma once

#include "engine/object/behaviour.h"
#include "engine/tween/tween_handle.h"

namespace Engine {

// On an object with a CanvasGroup: on Start the group holds its alpha for "_hold" seconds, fades to "_alpha"
// over "_duration" seconds, holds again, fades back to the alpha it started with, and repeats for as long as
// the object lives (the sequence is bound to the group). Interface time: the real clock.
class GalleryFade : public Behaviour {
    VELORA_CLASS(GalleryFade, Behaviour)

public:
    float _alpha = 0.0f;
    float _duration = 0.8f;
    float _hold = 1.2f;

    static void DeclareFields(Fields<GalleryFade>& f) {
        f.Add("_alpha", &GalleryFade::_alpha)
            .Add("_duration", &GalleryFade::_duration)
            .Add("_hold", &GalleryFade::_hold);
    }

    void Start() override;

    // The running sequence (empty before Start, without a group, and after the object is gone).
    [[nodiscard]] const TweenHandle& Sequence() const { return _sequence; }

private:
    TweenHandle _sequence;
};

}  // namespace Engine
