// InjectedInput: scripted events queued on the current runtime's input system.
#include "engine/input/injected_input.h"

#include <utility>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/runtime/runtime.h"

namespace Engine {

namespace {

// Turns scripted actions into input events and queues them on the current runtime's input system,
// where they take effect when the queue is applied. Compound actions are just their parts queued
// in order, so the order of calls is the order of events. Clipboard text is the exception: it
// skips the queue and is written at once.
void Queue(InputEvent event) { InputSystem::Install(Runtime::Current()).Enqueue(std::move(event)); }

}  // namespace

void InjectedInput::MovePointer(float x, float y) { Queue(InputEvent::PointerMove({x, y})); }
void InjectedInput::PressButton(PointerButton button) { Queue(InputEvent::Button(button, true)); }
void InjectedInput::ReleaseButton(PointerButton button) { Queue(InputEvent::Button(button, false)); }

void InjectedInput::Click(float x, float y, PointerButton button) {
    // The move is queued first so that the press already happens at the new position.
    MovePointer(x, y);
    PressButton(button);
    ReleaseButton(button);
}

void InjectedInput::Scroll(float dx, float dy) { Queue(InputEvent::Wheel({dx, dy})); }

void InjectedInput::PressKey(KeyCode key) { Queue(InputEvent::Key(key, true)); }
void InjectedInput::ReleaseKey(KeyCode key) { Queue(InputEvent::Key(key, false)); }

void InjectedInput::RepeatKey(KeyCode key) { Queue(InputEvent::Repeat(key)); }

void InjectedInput::SetClipboardText(std::string_view text) { Input::SetClipboardText(text); }

void InjectedInput::TapKey(KeyCode key) {
    PressKey(key);
    // With the release queued straight after the press, GetKey reads false in that frame although
    // both edges are reported.
    ReleaseKey(key);
}

void InjectedInput::Touch(std::int64_t fingerId, TouchPhase phase, float x, float y) {
    Queue(InputEvent::Finger(fingerId, phase, {x, y}));
}

void InjectedInput::TypeText(std::string text) { Queue(InputEvent::TextTyped(std::move(text))); }
// The event names no keys or fingers. What is held is found when it is applied, so presses queued
// just before it are released too.
void InjectedInput::ReleaseAll() { Queue(InputEvent::FocusLost()); }

}  // namespace Engine
