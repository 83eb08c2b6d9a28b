// SDL events into the engine's input system; only the window code includes this, keeping SDL out of other headers.
#pragma once

#include <SDL_events.h>
#include <SDL_keycode.h>

#include "engine/input/key_code.h"

namespace Engine {

class InputSystem;

// Queues the input `event` stands for on `system`: mouse motion, buttons and wheel, keys (repeats
// dropped), fingers, typed text, and a release of everything when the window loses the focus.
// Positions become screen pixels with the origin at the bottom-left (Screen's current size and
// pixels per point at the time of the event). Mouse events SDL makes up from fingers, and finger
// events it makes up from the mouse, are dropped: fingers drive the pointer by their own rule.
// Returns whether anything was queued.
bool ProcessSdlEvent(InputSystem& system, const SDL_Event& event);
// The same for the current runtime's input system (installed on first use).
bool ProcessSdlEvent(const SDL_Event& event);

// The engine's key for an SDL key code; KeyCode::None for keys the engine does not report.
[[nodiscard]] KeyCode KeyCodeFromSdl(SDL_Keycode key);

}  // namespace Engine
