// InjectedInput: scripted input for headless runs, tests and demos, fed through the same queue as the player's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/key_code.h"
#include "engine/input/pointer_button.h"
#include "engine/input/touch.h"

namespace Engine {

// Every call queues events on the current runtime's InputSystem (installing it on first use), exactly
// as SDL events are queued, so scripted input is latched by the same code: what is injected before a
// frame is seen by that frame's Update, what is injected during a frame by the next one. Coordinates
// are screen pixels with the origin at the bottom-left, y up. With HeadlessDriver:
//     driver.AtFrame(10, [] { InjectedInput::Click(640, 360); });
class InjectedInput {
public:
    InjectedInput() = delete;

    static void MovePointer(float x, float y);
    static void PressButton(PointerButton button = PointerButton::Primary);
    static void ReleaseButton(PointerButton button = PointerButton::Primary);
    // Moves the pointer there, presses and releases: both edges fall in the next frame.
    static void Click(float x, float y, PointerButton button = PointerButton::Primary);
    static void Scroll(float dx, float dy);

    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // Press and release: both edges fall in the next frame.
    static void TapKey(KeyCode key);
    // The platform's key repeat for a held key (ignored unless the key is held when it is applied).
    static void RepeatKey(KeyCode key);

    static void Touch(std::int64_t fingerId, TouchPhase phase, float x, float y);
    static void TypeText(std::string text);
    // Puts text on the clipboard at once, as if copied in another program (Input::SetClipboardText).
    static void SetClipboardText(std::string_view text);
    // What losing the focus does: every held key and button goes up, every finger is cancelled.
    static void ReleaseAll();
};

}  // namespace Engine
