// GalleryPulse: a looping tween sequence (move out and back with a scale swell) started on Start.
#pragma once

#include "engine/math/vector.h"
#include "engine/object/behaviour.h"
#include "engine/tween/tween_handle.h"

namespace Engine {

// On Start the object moves by "_offset" (local units) while its scale grows to "_scale" times what it is,
// over "_duration" seconds, comes back the same way, rests "_interval" seconds, and repeats for as long as
// the object lives (the sequence is bound to it). World motion ("_scaledTime" on) follows the time scale;
// interface motion runs on the real clock.
class GalleryPulse : public Behaviour {
    VELORA_CLASS(GalleryPulse, Behaviour)

public:
    Vec3 _offset{0, 0, 0};
    float _scale = 1.0f;
    float _duration = 0.5f;
    float _interval = 0.5f;
    bool _scaledTime = true;

    static void DeclareFields(Fields<GalleryPulse>& f) {
        f.Add("_offset", &GalleryPulse::_offset)
            .Add("_scale", &GalleryPulse::_scale)
            .Add("_duration", &GalleryPulse::_duration)
            .Add("_interval", &GalleryPulse::_interval)
            .Add("_scaledTime", &GalleryPulse::_scaledTime);
    }

    void Start() override;

    // The running sequence (empty before Start and after the object is gone).
    [[nodiscard]] const TweenHandle& Sequence() const { return _sequence; }

private:
    TweenHandle _sequence;
};

}  // namespace Engine
