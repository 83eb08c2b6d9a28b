// AnimationForProcess: shows a progress value as a still frame of the animation state it is attached to.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/state_machine_behaviour.h"

namespace Tessel {

// On every update of its state it plays that state again on the same layer at the normalized time read from
// the float parameter `_animatorProgressParameter` (written by work and producer components), so a building
// site shows its progress as a frame of its construction clip.
class AnimationForProcess : public Engine::StateMachineBehaviour {
    VELORA_CLASS(AnimationForProcess, Engine::StateMachineBehaviour)

public:
    static void DeclareFields(Engine::Fields<AnimationForProcess>& f) {
        f.Add("_animatorProgressParameter", &AnimationForProcess::_animatorProgressParameter);
    }

    void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& state, int layer) override;

    [[nodiscard]] const std::string& AnimatorProgressParameter() const { return _animatorProgressParameter; }
    void SetAnimatorProgressParameter(std::string name) { _animatorProgressParameter = std::move(name); }

private:
    std::string _animatorProgressParameter;
};

}  // namespace Tessel
