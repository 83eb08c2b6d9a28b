// GalleryPulse: builds its looping sequence from the authored offset, scale and timings.
#include "engine/demo/gallery_pulse.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

VELORA_REGISTER_CLASS(Engine::GalleryPulse)

namespace Engine {

void GalleryPulse::Start() {
    Transform& t = GetTransform();
    const Vec3 rest = t.LocalScale();
    const Vec3 peak = rest * _scale;
    // A zero duration would make every part end at once; keep the loop a visible motion.
    const float d = std::max(_duration, 0.01f);
    _sequence = Engine::Sequence::Create()
                    .Append(Tween::MoveBy(t, _offset, d).SetEase(Ease::InOutQuad))
                    .Join(Tween::ScaleTo(t, peak, d).SetEase(Ease::InOutQuad))
                    .Append(Tween::MoveBy(t, _offset * -1.0f, d).SetEase(Ease::InOutQuad))
                    .Join(Tween::ScaleTo(t, rest, d).SetEase(Ease::InOutQuad))
                    .AppendInterval(std::max(_interval, 0.0f))
                    .SetLoops(-1)
                    .SetTimeMode(_scaledTime ? TweenTime::Scaled : TweenTime::Real)
                    .SetTarget(GetGameObject());
}

}  // namespace Engine
