// AnimationSystem: the frame system that advances every active, enabled animator in the animators' phase.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/object/ref.h"
#include "engine/runtime/frame_system.h"

namespace Engine {

class Animator;
class Runtime;

// One per runtime, made after it and destroyed before it (it adds itself to the runtime's frame systems and
// removes itself again). Animators join its list when enabled and leave it when disabled, so they are
// evaluated in enable order (one enabled again joins the end); animators already enabled when the system is
// made join in search order. Each evaluation is guarded: a failure is logged and the frame goes on.
class AnimationSystem final : public FrameSystem {
public:
    explicit AnimationSystem(Runtime& runtime);
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;
    ~AnimationSystem() override;

    // The system of `runtime`, or null.
    [[nodiscard]] static AnimationSystem* Find(const Runtime& runtime);
    // The system of `runtime`, made (and owned by the runtime) when there is none yet.
    static AnimationSystem& Install(Runtime& runtime);

    // Evaluates every listed animator by `scaledDelta` (or, for animators on unscaled time, by the frame's
    // unscaled time); animators whose time is 0 this frame are not evaluated. Animators enabled during the
    // pass wait for the next frame.
    void Animate(float scaledDelta) override;

    [[nodiscard]] std::size_t AnimatorCount() const { return _animators.size(); }

private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);

    Runtime& _runtime;
    std::vector<Ref<Animator>> _animators;
    std::vector<Ref<Animator>> _pass;
};

}  // namespace Engine
