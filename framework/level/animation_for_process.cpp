// AnimationForProcess: the progress as the state's time.
#include "framework/level/animation_for_process.h"

namespace Tessel {

VELORA_REGISTER_CLASS(AnimationForProcess)

void AnimationForProcess::OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& state, int layer) {
    animator.Play(state.name, layer, animator.GetFloat(_animatorProgressParameter));
}

}  // namespace Tessel
