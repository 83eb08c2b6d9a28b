// RandomTransitionBehaviour: picks one of a state's outgoing transitions at random as the state is entered.
#pragma once

#include <cstdint>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/state_machine_behaviour.h"

namespace Tessel {

// On entering its state it sets the integer parameter `_animatorRandomParameter` to a uniform value in
// [0, `_randomTransitionsCount`) (0 when the count is not positive); the state's transitions test that
// parameter, so an idle worker scratches its head or looks around at random.
class RandomTransitionBehaviour : public Engine::StateMachineBehaviour {
    VELORA_CLASS(RandomTransitionBehaviour, Engine::StateMachineBehaviour)

public:
    static void DeclareFields(Engine::Fields<RandomTransitionBehaviour>& f) {
        f.Add("_animatorRandomParameter", &RandomTransitionBehaviour::_animatorRandomParameter)
            .Add("_randomTransitionsCount", &RandomTransitionBehaviour::_randomTransitionsCount);
    }

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& state, int layer) override;

    void SetAnimatorRandomParameter(std::string name) { _animatorRandomParameter = std::move(name); }
    void SetRandomTransitionsCount(std::int32_t count) { _randomTransitionsCount = count; }

private:
    std::string _animatorRandomParameter;
    std::int32_t _randomTransitionsCount = 0;
};

}  // namespace Tessel
