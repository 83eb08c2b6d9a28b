// Input: class-wide access to the current frame's input; this header also lists the input folder.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/input/cursor.h"          // Cursor: custom cursor image with a hot spot, default cursor
#include "engine/input/injected_input.h"  // InjectedInput: scripted pointer, buttons, keys, touches, text
#include "engine/input/input_event.h"     // InputEvent: the one form of every input event
#include "engine/input/input_system.h"    // InputSystem: the per-runtime frame system that latches input
#include "engine/input/key_code.h"        // KeyCode
#include "engine/input/pointer_button.h"  // PointerButton
#include "engine/input/screen.h"          // Screen: size in pixels, pixels per point
#include "engine/input/touch.h"           // Touch, TouchPhase, Pinch
#include "engine/math/vector.h"

namespace Engine {

// Reads the current runtime's input as it was latched at the start of this frame, so every
// behaviour's Update sees the same values and each edge for exactly one frame. Positions are screen
// pixels with the origin at the bottom-left and y up. Without a runtime or before any input
// arrived, nothing is held, pressed or touched and the pointer is at (0, 0).
class Input {
public:
    Input() = delete;

    // ---- Pointer (the mouse, or the first finger while the mouse's primary button is up) ----
    [[nodiscard]] static Vec2 PointerPosition();
    // Movement of the pointer since the previous frame.
    [[nodiscard]] static Vec2 PointerDelta();
    [[nodiscard]] static bool GetButton(PointerButton button = PointerButton::Primary);
    // Went down / up this frame; a click within one frame reports both.
    [[nodiscard]] static bool GetButtonDown(PointerButton button = PointerButton::Primary);
    [[nodiscard]] static bool GetButtonUp(PointerButton button = PointerButton::Primary);
    // Wheel movement this frame (x: to the right, y: away from the player).
    [[nodiscard]] static Vec2 WheelDelta();

    // ---- Keys ----
    [[nodiscard]] static bool GetKey(KeyCode key);
    [[nodiscard]] static bool GetKeyDown(KeyCode key);
    [[nodiscard]] static bool GetKeyUp(KeyCode key);
    // The key went down this frame, or the platform repeated it while held (SDL's key repeat): what
    // editing and navigation keys act on. KeyPressCount says how often (a slow frame may hold several).
    [[nodiscard]] static bool GetKeyDownOrRepeat(KeyCode key);
    [[nodiscard]] static int KeyPressCount(KeyCode key);
    // A key or pointer button went down this frame.
    [[nodiscard]] static bool AnyKeyDown();
    [[nodiscard]] static bool AnyKey();

    // ---- Touches ----
    [[nodiscard]] static int TouchCount();
    // The fingers in the order they landed; a finger that ended this frame is still listed.
    [[nodiscard]] static std::span<const Touch> Touches();
    // The touch at `index`; std::out_of_range unless 0 ≤ index < TouchCount().
    [[nodiscard]] static const Touch& GetTouch(int index);
    [[nodiscard]] static Pinch GetPinch();

    // ---- Text for input fields ----
    // The UTF-8 text typed this frame.
    [[nodiscard]] static std::string_view InputString();
    static void StartTextInput();
    static void StopTextInput();
    [[nodiscard]] static bool IsTextInputActive();

    // ---- Clipboard (the system clipboard with a window; a clipboard of the process without one) ----
    [[nodiscard]] static std::string GetClipboardText();
    static void SetClipboardText(std::string_view text);
};

}  // namespace Engine
