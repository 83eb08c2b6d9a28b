// AnimatedLogo: replaying its clip when the preloader closes.
#include "game/shell/animated_logo.h"

#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "game/shell/preloader.h"

namespace Velora {

// Replays a logo animation on each preloader close, through a class-wide handler joined in Awake
// and left in OnDestroy.
VELORA_REGISTER_CLASS(AnimatedLogo)

void AnimatedLogo::Awake() {
    // The lambda captures `this`, so the subscription is tied to this object as owner.
    Preloader::PreloaderCloseHandler().Add(*this, [this] { PlayClip(); });
}

void AnimatedLogo::OnDestroy() { Preloader::PreloaderCloseHandler().Remove(*this); }

void AnimatedLogo::PlayClip() {
    if (Engine::Animator* animator = GetGameObject().GetComponent<Engine::Animator>()) (void)animator->Play(clipName);
}

}  // namespace Velora
