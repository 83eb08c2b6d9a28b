// StateMachineBehaviour: authored logic attached to an animator state, called as the state is entered, updated and
// left.
#pragma once

#include "engine/anim/animator_state_info.h"
#include "engine/asset/class_registry.h"
#include "engine/object/object.h"

namespace Engine {

class Animator;

// Derived classes are registered (VELORA_CLASS / VELORA_REGISTER_CLASS) and authored inline on a state of an
// AnimatorController ({"class": "RandomTransitionBehaviour", "_parameter": "Animation"}). The controller
// holds the authored objects; every animator works on copies of its own, so run-time fields are per animator
// (Animator::GetBehaviour finds them). The hooks run during the animator's evaluation, each guarded.
class StateMachineBehaviour : public Object {
    VELORA_CLASS(StateMachineBehaviour, Object)

public:
    StateMachineBehaviour() = default;

    // The evaluation in which the state becomes current (by Play, a transition, the default state or Rebind).
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    // Every evaluation while the state is current, after its time advanced and transitions were checked.
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    // The evaluation in which another state takes its place.
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

}  // namespace Engine
