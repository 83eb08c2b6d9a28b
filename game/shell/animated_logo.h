// AnimatedLogo: a logo that plays an animation of its animator each time the preloader closes.
#pragma once

#include <string>

#include "engine/object/behaviour.h"

namespace Velora {

// From creation to destruction it listens to Preloader::PreloaderCloseHandler and plays the state `clipName` of
// the Animator on its object each time (a missing animator or state does nothing).
class AnimatedLogo final : public Engine::Behaviour {
    VELORA_CLASS(AnimatedLogo, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<AnimatedLogo>& f) { f.Add("clipName", &AnimatedLogo::clipName); }

    void Awake() override;
    void OnDestroy() override;

    void PlayClip();

    std::string clipName;
};

}  // namespace Velora
