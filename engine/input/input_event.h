// InputEvent: one thing the player did, in the engine's own form; SDL events and injected input both become these.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/input/key_code.h"
#include "engine/input/pointer_button.h"
#include "engine/input/touch.h"
#include "engine/math/vector.h"

namespace Engine {

// Positions are already in screen pixels with the origin at the bottom-left and y up.
struct InputEvent {
    enum class Kind : std::uint8_t {
        PointerMove,  // position
        ButtonDown,   // button
        ButtonUp,     // button
        Wheel,        // scroll (x: to the right, y: away from the player)
        KeyDown,      // key
        KeyUp,        // key
        KeyRepeat,    // key: the platform repeats a held key (it stays held)
        Touch,        // fingerId, phase, position
        Text,         // text (UTF-8)
        ReleaseAll,   // focus lost: every held key and button goes up, every finger is cancelled
    };

    Kind kind = Kind::PointerMove;
    PointerButton button = PointerButton::Primary;
    KeyCode key = KeyCode::None;
    TouchPhase phase = TouchPhase::Began;
    std::int64_t fingerId = 0;
    Vec2 position;
    Vec2 scroll;
    std::string text;

    static InputEvent PointerMove(Vec2 position) {
        InputEvent e;
        e.kind = Kind::PointerMove;
        e.position = position;
        return e;
    }
    static InputEvent Button(PointerButton button, bool down) {
        InputEvent e;
        e.kind = down ? Kind::ButtonDown : Kind::ButtonUp;
        e.button = button;
        return e;
    }
    static InputEvent Wheel(Vec2 scroll) {
        InputEvent e;
        e.kind = Kind::Wheel;
        e.scroll = scroll;
        return e;
    }
    static InputEvent Key(KeyCode key, bool down) {
        InputEvent e;
        e.kind = down ? Kind::KeyDown : Kind::KeyUp;
        e.key = key;
        return e;
    }
    static InputEvent Repeat(KeyCode key) {
        InputEvent e;
        e.kind = Kind::KeyRepeat;
        e.key = key;
        return e;
    }
    static InputEvent Finger(std::int64_t fingerId, TouchPhase phase, Vec2 position) {
        InputEvent e;
        e.kind = Kind::Touch;
        e.fingerId = fingerId;
        e.phase = phase;
        e.position = position;
        return e;
    }
    static InputEvent TextTyped(std::string text) {
        InputEvent e;
        e.kind = Kind::Text;
        e.text = std::move(text);
        return e;
    }
    static InputEvent FocusLost() {
        InputEvent e;
        e.kind = Kind::ReleaseAll;
        return e;
    }
};

}  // namespace Engine
