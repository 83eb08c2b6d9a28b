// InputState: the input of one frame — what is held, what went down or up, touches, wheel and text.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/key_code.h"
#include "engine/input/pointer_button.h"
#include "engine/input/touch.h"
#include "engine/math/vector.h"

namespace Engine {

// A frame is built by BeginFrame, then Apply for every event that arrived since the previous frame,
// in arrival order. Edges are collected, not overwritten: a press and a release in one frame leave
// both "went down" and "went up" set (and "held" as the last event left it).
//
// The primary button is held while the mouse's primary button or the primary finger is down. The
// primary finger is the one that lands while no other finger is down and the mouse's primary button
// is up; it also moves the pointer. Other fingers are reported as touches only.
class InputState {
public:
    // Clears the previous frame's edges, wheel and text, drops the fingers that ended in it and marks
    // the others Stationary until they move.
    void BeginFrame();
    void Apply(const InputEvent& event);

    // ---- Pointer ----
    [[nodiscard]] Vec2 PointerPosition() const { return _pointer; }
    [[nodiscard]] Vec2 PointerDelta() const { return _pointer - _pointerAtFrameStart; }
    [[nodiscard]] bool GetButton(PointerButton button) const;
    [[nodiscard]] bool GetButtonDown(PointerButton button) const { return _buttonDown[Index(button)]; }
    [[nodiscard]] bool GetButtonUp(PointerButton button) const { return _buttonUp[Index(button)]; }
    [[nodiscard]] Vec2 WheelDelta() const { return _wheel; }

    // ---- Keys ----
    [[nodiscard]] bool GetKey(KeyCode key) const { return Valid(key) && _keysHeld[Index(key)]; }
    [[nodiscard]] bool GetKeyDown(KeyCode key) const { return Valid(key) && _keysDown[Index(key)]; }
    [[nodiscard]] bool GetKeyUp(KeyCode key) const { return Valid(key) && _keysUp[Index(key)]; }
    // How often the key went down or was repeated by the platform this frame (held keys repeat).
    [[nodiscard]] int KeyPressCount(KeyCode key) const { return Valid(key) ? _keyPresses[Index(key)] : 0; }
    // A key or a pointer button went down this frame.
    [[nodiscard]] bool AnyKeyDown() const;
    // A key or a pointer button is held.
    [[nodiscard]] bool AnyKey() const;

    // ---- Touches ----
    // The fingers of this frame in the order they landed, including those that ended in it.
    [[nodiscard]] std::span<const Touch> Touches() const { return _touches; }
    [[nodiscard]] Pinch GetPinch() const;

    // ---- Text ----
    // The text typed this frame (valid UTF-8: malformed bytes become U+FFFD).
    [[nodiscard]] std::string_view Text() const { return _text; }

private:
    static std::size_t Index(PointerButton b) { return static_cast<std::size_t>(b); }
    static std::size_t Index(KeyCode k) { return static_cast<std::size_t>(k); }
    static bool Valid(KeyCode k) { return k != KeyCode::None && Index(k) < kKeyCodeCount; }
    [[nodiscard]] bool PrimaryHeld() const { return _mouseHeld[0] || _primaryFinger.has_value(); }

    void SetMouseButton(PointerButton button, bool down);
    void SetKey(KeyCode key, bool down);
    void CountPress(std::size_t index);
    void ApplyTouch(const InputEvent& event);
    // Runs `change` and records the primary button's edges it caused.
    template <class F>
    void ChangePrimary(F change);
    Touch* FindDown(std::int64_t fingerId);

    Vec2 _pointer;
    Vec2 _pointerAtFrameStart;
    Vec2 _wheel;
    std::array<bool, kPointerButtonCount> _mouseHeld{};
    std::array<bool, kPointerButtonCount> _buttonDown{};
    std::array<bool, kPointerButtonCount> _buttonUp{};
    std::bitset<kKeyCodeCount> _keysHeld;
    std::bitset<kKeyCodeCount> _keysDown;
    std::bitset<kKeyCodeCount> _keysUp;
    std::array<std::uint8_t, kKeyCodeCount> _keyPresses{};
    std::vector<Touch> _touches;
    // The primary finger while it is down.
    std::optional<std::int64_t> _primaryFinger;
    std::string _text;
};

}  // namespace Engine
