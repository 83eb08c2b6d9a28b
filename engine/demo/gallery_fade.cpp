// GalleryFade: builds the looping fade of its canvas group.
#include "engine/demo/gallery_fade.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"

VELORA_REGISTER_CLASS(Engine::GalleryFade)

namespace Engine {

void GalleryFade::Start() {
    CanvasGroup* group = GetGameObject().GetComponent<CanvasGroup>();
    if (group == nullptr) return;
    const float rest = group->Alpha();
    // A zero duration would make every part end at once; keep the loop a visible fade.
    const float d = std::max(_duration, 0.01f);
    const float hold = std::max(_hold, 0.0f);
    _sequence = Engine::Sequence::Create()
                    .AppendInterval(hold)
                    .Append(Tween::FadeTo(*group, std::clamp(_alpha, 0.0f, 1.0f), d).SetEase(Ease::InOutQuad))
                    .AppendInterval(hold)
                    .Append(Tween::FadeTo(*group, rest, d).SetEase(Ease::InOutQuad))
                    .SetLoops(-1)
                    .SetTimeMode(TweenTime::Real)
                    .SetTarget(GetGameObject());
}

}  // namespace Engine
