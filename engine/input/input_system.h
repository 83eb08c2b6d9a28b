// InputSystem: owns a runtime's input; events queue up between frames and are latched at SampleInput.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/input_state.h"
#include "engine/runtime/frame_system.h"

namespace Engine {

class Runtime;

// Events (from SDL through ProcessSdlEvent in engine/input/sdl_input.h, or injected through
// InjectedInput) are queued as they arrive, whenever that is: between frames, or during a frame (then
// they belong to the next one). At the input point of the frame (SampleInput, before UI events and
// Update) the queue is applied in arrival order to a fresh frame of InputState, so every edge is seen
// by exactly one frame and none is lost while no frame runs.
//
// Each runtime has at most one installed system, made by Install on first use and owned by the
// runtime (registered as a frame system, destroyed with the runtime). The Input facade reads the
// current runtime's system; before any input arrived it reads an empty state. A system made with
// the public constructor belongs to nobody and is driven by hand (tests of the latching).
class InputSystem final : public FrameSystem {
public:
    InputSystem() = default;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;
    ~InputSystem() override;

    // The runtime's system, made, adopted by the runtime and registered on the first call.
    static InputSystem& Install(Runtime& runtime);
    // The runtime's system, or null when none was installed.
    [[nodiscard]] static InputSystem* Find(const Runtime& runtime);
    // The current runtime's system, or null (no runtime, or no input yet).
    [[nodiscard]] static InputSystem* FindCurrent();

    // Queues one event for the next SampleInput.
    void Enqueue(InputEvent event);
    [[nodiscard]] std::size_t PendingEventCount() const { return _pending.size(); }

    // Latches the queued events into this frame's state.
    void SampleInput() override;
    [[nodiscard]] const InputState& State() const { return _state; }

    // Text input for input fields: while on, the platform delivers typed text (and shows an on-screen
    // keyboard where there is one).
    void StartTextInput();
    void StopTextInput();
    [[nodiscard]] bool IsTextInputActive() const { return _textInputActive; }

private:
    std::vector<InputEvent> _pending;
    std::vector<InputEvent> _applying;
    InputState _state;
    bool _textInputActive = false;
};

}  // namespace Engine
