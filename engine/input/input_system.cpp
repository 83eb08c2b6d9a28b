// InputSystem: the per-runtime registry, the event queue and latching at the input point of the frame.
#include "engine/input/input_system.h"

#include <memory>
#include <utility>

#include "engine/input/input_device.h"
#include "engine/runtime/runtime.h"

namespace Engine {

InputSystem::~InputSystem() = default;

InputSystem& InputSystem::Install(Runtime& runtime) {
    if (InputSystem* existing = Find(runtime)) return *existing;
    auto system = std::make_unique<InputSystem>();
    InputSystem& installed = *system;
    runtime.AdoptFrameSystem(std::move(system));
    return installed;
}

InputSystem* InputSystem::Find(const Runtime& runtime) { return runtime.FindFrameSystem<InputSystem>(); }

InputSystem* InputSystem::FindCurrent() {
    const Runtime* runtime = Runtime::TryCurrent();
    return runtime == nullptr ? nullptr : Find(*runtime);
}

void InputSystem::Enqueue(InputEvent event) { _pending.push_back(std::move(event)); }

void InputSystem::SampleInput() {
    // Two buffers that keep their capacity, so a steady stream of events allocates nothing per frame.
    std::swap(_pending, _applying);
    _state.BeginFrame();
    for (const InputEvent& event : _applying) _state.Apply(event);
    _applying.clear();
}

void InputSystem::StartTextInput() {
    _textInputActive = true;
    InputDevice::Current().SetTextInputActive(true);
}

void InputSystem::StopTextInput() {
    _textInputActive = false;
    InputDevice::Current().SetTextInputActive(false);
}

}  // namespace Engine
