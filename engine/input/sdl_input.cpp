// SDL input events converted to the engine's input events: coordinates flipped to a bottom-left origin, keys mapped.
#include "engine/input/sdl_input.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <SDL_touch.h>

#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/runtime/runtime.h"

namespace Engine {

namespace {

// A window position in points (top-left origin, y down) as pixels from the bottom-left, so that the
// top-left pixel is (0, height - 1) and the bottom-right one (width - 1, 0).
Vec2 FromWindowPoint(int x, int y) {
    // Screen is read on every call, so a resize between two events changes the scale and the flip
    // for the later one only.
    const float scale = Screen::PixelsPerPoint();
    // The flip starts from height - 1 because pixel rows run from 0 to height - 1. With height 720
    // and scale 2, y = 10 points gives 719 - 20 = 699.
    return {static_cast<float>(x) * scale, static_cast<float>(Screen::Height() - 1) - static_cast<float>(y) * scale};
}

// A finger position normalised to the window (0…1, y down) in the same pixels.
Vec2 FromNormalised(float x, float y) {
    // Using the size minus one makes 1.0 land on the last pixel instead of one past it. Pixels per
    // point play no part, as the input is already a fraction of the window.
    const float w = static_cast<float>(Screen::Width() - 1);
    const float h = static_cast<float>(Screen::Height() - 1);
    // Clamping keeps a finger reported slightly outside the window on its edge. At 1280 × 720,
    // (0.5, 0.25) becomes (639.5, 539.25); the result is not rounded.
    return {std::clamp(x, 0.0f, 1.0f) * w, (1.0f - std::clamp(y, 0.0f, 1.0f)) * h};
}

// Writes `out` only when it returns true. Other buttons, such as the side buttons, give false and
// the caller drops the event.
bool ButtonFromSdl(Uint8 sdlButton, PointerButton& out) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            out = PointerButton::Primary;
            return true;
        case SDL_BUTTON_RIGHT:
            out = PointerButton::Secondary;
            return true;
        case SDL_BUTTON_MIDDLE:
            out = PointerButton::Middle;
            return true;
        default:
            return false;
    }
}

// Works only where both enums list the same keys consecutively in the same order: SDLK_c is 2
// after SDLK_a, so A + 2 gives C. Reordering letters, digits, function keys or keypad digits in
// KeyCode would silently mismap them.
KeyCode Offset(KeyCode first, SDL_Keycode key, SDL_Keycode firstSdl) {
    return static_cast<KeyCode>(static_cast<int>(first) + static_cast<int>(key - firstSdl));
}

}  // namespace

// Consecutive runs are mapped by offset first and the scattered keys by the switch. SDL's letter
// key codes are the lower-case ones whether or not Shift is held, so one range covers them.
KeyCode KeyCodeFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return Offset(KeyCode::A, key, SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return Offset(KeyCode::Digit0, key, SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return Offset(KeyCode::F1, key, SDLK_F1);
    // SDL orders the keypad digits 1…9, then 0.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return Offset(KeyCode::Keypad1, key, SDLK_KP_1);
    switch (key) {
        // Needs its own case because KeyCode puts Keypad0 before Keypad1. Counted as the tenth key
        // from Keypad1 it would come out as LeftShift.
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

// Only converts and queues; InputState changes later, when SampleInput applies the queue. One SDL
// event can queue two engine events, and their order here is the order in which they are applied.
bool ProcessSdlEvent(InputSystem& system, const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // The finger behind this event arrives as a finger event too. Accepting both would
            // report one tap twice, and an emulated press applied first would keep the finger from
            // becoming the primary one.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            system.Enqueue(InputEvent::PointerMove(FromWindowPoint(event.motion.x, event.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            PointerButton button = PointerButton::Primary;
            if (event.button.which == SDL_TOUCH_MOUSEID || !ButtonFromSdl(event.button.button, button)) return false;
            // The move goes first so that the pointer is already at the place of the click when
            // the button edge is applied, even if no motion event came before it.
            system.Enqueue(InputEvent::PointerMove(FromWindowPoint(event.button.x, event.button.y)));
            system.Enqueue(InputEvent::Button(button, event.type == SDL_MOUSEBUTTONDOWN));
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // SDL reports a flipped direction when the platform has inverted the scroll values;
            // the factor undoes that, so -1.5 becomes 1.5. The precise values keep the fractional
            // steps of touchpads.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            system.Enqueue(InputEvent::Wheel({event.wheel.preciseX * flip, event.wheel.preciseY * flip}));
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = KeyCodeFromSdl(event.key.keysym.sym);
            if (key == KeyCode::None) return false;
            // A held key's repeats travel as their own event kind, which lets the state tell them
            // from a real press.
            if (event.key.repeat != 0) {
                if (event.type != SDL_KEYDOWN) return false;
                system.Enqueue(InputEvent::Repeat(key));
                return true;
            }
            system.Enqueue(InputEvent::Key(key, event.type == SDL_KEYDOWN));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse of the mouse checks above: this finger was made up from the mouse, whose
            // own events are already queued.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            // Stationary never comes from here; InputState::BeginFrame sets it for fingers that
            // stay down.
            const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
            system.Enqueue(InputEvent::Finger(static_cast<std::int64_t>(event.tfinger.fingerId), phase,
                                              FromNormalised(event.tfinger.x, event.tfinger.y)));
            return true;
        }
        case SDL_TEXTINPUT:
            // The length is bounded by the array, so the read stops there even without a
            // terminator. The text is copied because the queued event can outlive the SDL one.
            system.Enqueue(InputEvent::TextTyped(
                std::string(event.text.text, ::strnlen(event.text.text, sizeof event.text.text))));
            return true;
        case SDL_WINDOWEVENT:
            // Keys let go while another window has the focus send no release here, so without this
            // event they would stay held. Other window events are left to the caller.
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
            system.Enqueue(InputEvent::FocusLost());
            return true;
        default:
            return false;
    }
}

// Install returns the existing system after the first call, so calling it per event is fine. It
// runs before the event is looked at, so even an event that queues nothing installs the system.
bool ProcessSdlEvent(const SDL_Event& event) {
    return ProcessSdlEvent(InputSystem::Install(Runtime::Current()), event);
}

}  // namespace Engine
