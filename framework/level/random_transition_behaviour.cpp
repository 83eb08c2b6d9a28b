// RandomTransitionBehaviour: the random choice.
#include "framework/level/random_transition_behaviour.h"

#include "engine/random/random.h"

namespace Tessel {

// Each entry into the state writes one fresh random index to the animator, so with a count of 3
// the parameter becomes 0, 1 or 2.
VELORA_REGISTER_CLASS(RandomTransitionBehaviour)

void RandomTransitionBehaviour::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& /*state*/,
                                             int /*layer*/) {
    animator.SetInt(_animatorRandomParameter, Engine::Random::Range(0, _randomTransitionsCount));
}

}  // namespace Tessel
