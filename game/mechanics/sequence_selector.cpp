// SequenceSelector: writing the direction into the animator.
#include "game/mechanics/sequence_selector.h"

#include "engine/anim/animator.h"
#include "engine/object/game_object.h"

namespace Velora {

// Keeps a direction and writes it to the animator as two floats, at start and on each look call.
VELORA_REGISTER_CLASS(SequenceSelector)

void SequenceSelector::Start() { Apply(); }

void SequenceSelector::Look(Engine::Vec2 value) {
    direction = value;
    Apply();
}

// The animator is looked up on every call, so one added or replaced later is still found.
void SequenceSelector::Apply() const {
    Engine::Animator* animator = GetGameObject().GetComponent<Engine::Animator>();
    if (animator == nullptr) animator = GetGameObject().GetComponentInChildren<Engine::Animator>(true);
    if (animator == nullptr) return;
    animator->SetFloat("VelocityX", direction.x);
    animator->SetFloat("VelocityY", direction.y);
}

}  // namespace Velora
