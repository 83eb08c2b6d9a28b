// Input facade over the current runtime's input system.
#include "engine/input/input.h"

#include <stdexcept>
#include <string>

#include "engine/input/input_device.h"
#include "engine/runtime/runtime.h"

namespace Engine {

namespace {

// Answers input queries from the state of the current runtime's input system, or from one shared
// empty state when there is no system, so callers need no null check. Queries just look the system
// up, whereas starting and stopping text input install it if needed. The clipboard calls go
// straight to the input device and involve no runtime at all.
const InputState& Current() {
    static const InputState empty;
    const InputSystem* system = InputSystem::FindCurrent();
    return system != nullptr ? system->State() : empty;
}

}  // namespace

Vec2 Input::PointerPosition() { return Current().PointerPosition(); }
Vec2 Input::PointerDelta() { return Current().PointerDelta(); }
bool Input::GetButton(PointerButton button) { return Current().GetButton(button); }
bool Input::GetButtonDown(PointerButton button) { return Current().GetButtonDown(button); }
bool Input::GetButtonUp(PointerButton button) { return Current().GetButtonUp(button); }
Vec2 Input::WheelDelta() { return Current().WheelDelta(); }

bool Input::GetKey(KeyCode key) { return Current().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return Current().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return Current().GetKeyUp(key); }
// The count includes the initial press as well as the repeats, so one comparison covers both.
bool Input::GetKeyDownOrRepeat(KeyCode key) { return Current().KeyPressCount(key) > 0; }
int Input::KeyPressCount(KeyCode key) { return Current().KeyPressCount(key); }
bool Input::AnyKeyDown() { return Current().AnyKeyDown(); }
bool Input::AnyKey() { return Current().AnyKey(); }

int Input::TouchCount() { return static_cast<int>(Current().Touches().size()); }
// A view of the state's own list, which changes as frames go by; copy the touches that must be
// kept longer.
std::span<const Touch> Input::Touches() { return Current().Touches(); }

const Touch& Input::GetTouch(int index) {
    const auto touches = Current().Touches();
    // The index is a place in the list, not a finger's identity. When the finger at 0 lifts, it is
    // dropped a frame later and the finger at 1 moves to 0, so follow a finger by its fingerId.
    // The sign is tested before the cast to an unsigned type.
    if (index < 0 || static_cast<std::size_t>(index) >= touches.size()) {
        throw std::out_of_range("touch index " + std::to_string(index) + " out of range (" +
                                std::to_string(touches.size()) + " touches)");
    }
    return touches[static_cast<std::size_t>(index)];
}

Pinch Input::GetPinch() { return Current().GetPinch(); }

// The view refers to text that is cleared when the next frame begins; copy it to keep it.
std::string_view Input::InputString() { return Current().Text(); }
void Input::StartTextInput() { InputSystem::Install(Runtime::Current()).StartTextInput(); }
void Input::StopTextInput() { InputSystem::Install(Runtime::Current()).StopTextInput(); }

bool Input::IsTextInputActive() {
    const InputSystem* system = InputSystem::FindCurrent();
    // Asking does not install a system; without one the answer is false.
    return system != nullptr && system->IsTextInputActive();
}

std::string Input::GetClipboardText() { return InputDevice::Current().GetClipboardText(); }
void Input::SetClipboardText(std::string_view text) { InputDevice::Current().SetClipboardText(text); }

}  // namespace Engine
