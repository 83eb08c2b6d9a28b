// The animators' phase of the frame: every listed animator, in enable order, by the frame's time.
#include "engine/anim/animation_system.h"

#include <algorithm>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/object/find.h"
#include "engine/runtime/runtime.h"
#include "engine/time/time.h"

namespace Engine {

// Keeps the list of enabled animators and evaluates them once per Animate call. Add and Remove
// change the list and the animator's `_system` pointer together, so an animator is listed in at
// most one system. Animate walks a copy of the list, since evaluation can run code that enables,
// disables or destroys animators.
AnimationSystem::AnimationSystem(Runtime& runtime) : _runtime(runtime) {
    _runtime.AddFrameSystem(*this);
    if (Runtime::TryCurrent() == &_runtime) {
        for (Animator* animator : FindObjectsOfType<Animator>()) {
            if (animator->IsActiveAndEnabled()) Add(*animator);
        }
    }
}

AnimationSystem::~AnimationSystem() {
    _runtime.RemoveFrameSystem(*this);
    // Clears the back pointers, since an animator that outlives the system would otherwise call
    // Remove on a destroyed object.
    for (const Ref<Animator>& animator : _animators) {
        if (animator && animator->_system == this) animator->_system = nullptr;
    }
}

AnimationSystem* AnimationSystem::Find(const Runtime& runtime) { return runtime.FindFrameSystem<AnimationSystem>(); }

AnimationSystem& AnimationSystem::Install(Runtime& runtime) {
    if (AnimationSystem* existing = Find(runtime)) return *existing;
    return static_cast<AnimationSystem&>(runtime.AdoptFrameSystem(std::make_unique<AnimationSystem>(runtime)));
}

void AnimationSystem::Add(Animator& animator) {
    if (animator._system == this) return;
    if (animator._system != nullptr) animator._system->Remove(animator);
    animator._system = this;
    _animators.emplace_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    if (animator._system != this) return;
    animator._system = nullptr;
    // Entries whose animator is already gone are swept out in the same pass.
    std::erase_if(_animators, [&](const Ref<Animator>& r) { return !r || r.Get() == &animator; });
}

void AnimationSystem::Animate(float scaledDelta) {
    const float unscaledDelta = Time::UnscaledDeltaTime();
    _pass = _animators;
    for (const Ref<Animator>& ref : _pass) {
        Animator* animator = ref.Get();
        // An animator evaluated earlier in this pass may have disabled or destroyed this one.
        if (animator == nullptr || !animator->IsActiveAndEnabled()) continue;
        const float delta = animator->_unscaledTime ? unscaledDelta : scaledDelta;
        if (delta <= 0.0f) continue;
        Runtime::Guard(animator, "animator evaluation", [animator, delta] { animator->Evaluate(delta); });
    }
    _pass.clear();
}

}  // namespace Engine
