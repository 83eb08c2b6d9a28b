// Animation: clips, controllers with layered state machines, animators and the frame system that runs them.
#pragma once

#include "engine/anim/animation_clip.h"  // AnimationClip: keyed tracks (sprite, transform, colour, active, float field), events
#include "engine/anim/animation_event.h"          // AnimationEvent: a named method called at a clip time
#include "engine/anim/animation_system.h"         // AnimationSystem: advances animators in the frame's animation phase
#include "engine/anim/animator.h"                 // Animator: Play, state queries, parameters, Rebind
#include "engine/anim/animator_controller.h"      // AnimatorController: parameters, layers, states, transitions
#include "engine/anim/animator_parameter_id.h"    // AnimatorParameterId: a parameter name as a number
#include "engine/anim/animator_state_info.h"      // AnimatorStateInfo: name, length, loop, normalized time
#include "engine/anim/state_machine_behaviour.h"  // StateMachineBehaviour: enter/update/exit hooks on a state
