// InputSystem: the per-runtime registry, the event queue and latching at the input point of the frame.
#include "engine/input/input_system.h"

#include <map>
#include <memory>
#include <utility>

#include "engine/input/input_device.h"
#include "engine/runtime/runtime.h"

namespace Engine {

namespace {

// Installed systems by runtime id. Runtime ids are never reused, so an entry cannot be mistaken
// for another run's; each system removes its own entry when its runtime destroys it.
std::map<std::uint64_t, InputSystem*>& Installed() {
    static std::map<std::uint64_t, InputSystem*> installed;
    return installed;
}

}  // namespace

InputSystem::~InputSystem() {
    if (_runtimeId != 0) Installed().erase(_runtimeId);
}

InputSystem& InputSystem::Install(Runtime& runtime) {
    if (InputSystem* existing = Find(runtime)) return *existing;
    auto system = std::make_unique<InputSystem>();
    InputSystem& installed = *system;
    installed._runtimeId = runtime.Id();
    Installed()[runtime.Id()] = &installed;
    runtime.AdoptFrameSystem(std::move(system));
    return installed;
}

InputSystem* InputSystem::Find(const Runtime& runtime) {
    const auto it = Installed().find(runtime.Id());
    return it == Installed().end() ? nullptr : it->second;
}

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
