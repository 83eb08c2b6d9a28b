// FrameSystem: an engine subsystem that takes part in fixed points of every frame.
#pragma once

namespace Engine {

// Input, UI, physics, animation and drawing plug into the frame through this interface.
// Each call happens at its fixed place in the frame order (see Runtime::Frame).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void SampleInput() {}
    virtual void DispatchUiEvents() {}
    // One physics step of `step` seconds of scaled time, after the behaviours' FixedUpdate hooks.
    virtual void PhysicsStep(float /*step*/) {}
    virtual void Animate(float /*scaledDelta*/) {}
    virtual void Render() {}
};

}  // namespace Engine
