// InputState: collecting one frame's edges, touches and text from the events in arrival order.
#include "engine/input/input_state.h"

#include <algorithm>

namespace Engine {

namespace {

// Folds input events into the state that the rest of the engine reads. BeginFrame clears what
// lasts a single frame (edges, press counts, wheel, text, lifted fingers), then Apply takes the
// events one by one in arrival order; what is held and where the pointer is carry over. Edges come
// from changes of the held state rather than from the events themselves, so a duplicate press sets
// none, while a press and release within one frame set both. The mouse's primary button and the
// first finger share one button, whose edges are worked out in ChangePrimary.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Appends `text` to `out`, replacing every byte that does not start a well-formed UTF-8 sequence
// (overlong forms, surrogates and values above U+10FFFF included) by U+FFFD.
void AppendValidUtf8(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        // Bounds for the second byte alone; later bytes use the full 0x80 to 0xBF. The narrower
        // limits below reject sequences that look complete but are not allowed: E0 80 80 is
        // overlong, ED A0 80 is a surrogate, and F4 90 80 80 lies above U+10FFFF.
        unsigned char lo = 0x80;
        unsigned char hi = 0xBF;
        if (b0 < 0x80) {
            length = 1;
        } else if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            if (b0 == 0xE0) lo = 0xA0;
            if (b0 == 0xED) hi = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            if (b0 == 0xF0) lo = 0x90;
            if (b0 == 0xF4) hi = 0x8F;
        }
        // Length 0 means the byte cannot start a sequence. The size test comes before the loop so
        // that a sequence cut off at the end of the text is refused without reading past it.
        bool ok = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; ok && k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            const unsigned char min = k == 1 ? lo : 0x80;
            const unsigned char max = k == 1 ? hi : 0xBF;
            ok = b >= min && b <= max;
        }
        if (ok) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out.append(kReplacement);
            // Advances a single byte, so valid text after a broken sequence survives: E2 82 41
            // becomes two replacements followed by "A".
            ++i;
        }
    }
}

}  // namespace

// Must run before the frame's events are applied, since it would wipe out their edges and text.
void InputState::BeginFrame() {
    _pointerAtFrameStart = _pointer;
    _wheel = {};
    _buttonDown.fill(false);
    _buttonUp.fill(false);
    _keysDown.reset();
    _keysUp.reset();
    _keyPresses.fill(0);
    _text.clear();
    // A lifted or cancelled finger stays listed for the rest of its frame, so that readers see the
    // end, and is removed here.
    std::erase_if(_touches, [](const Touch& t) { return !t.IsDown(); });
    for (Touch& t : _touches) {
        // Landing and moving are reported for one frame; a finger without new events then counts
        // as resting.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void InputState::Apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::PointerMove:
            _pointer = event.position;
            break;
        case InputEvent::Kind::ButtonDown:
        case InputEvent::Kind::ButtonUp:
            SetMouseButton(event.button, event.kind == InputEvent::Kind::ButtonDown);
            break;
        case InputEvent::Kind::Wheel:
            // Several wheel events in one frame add up.
            _wheel = _wheel + event.scroll;
            break;
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp:
            SetKey(event.key, event.kind == InputEvent::Kind::KeyDown);
            break;
        case InputEvent::Kind::KeyRepeat:
            // A repeat counts only while the key is held: one that arrives after a release (or a lost
            // focus) in the same frame is stale.
            if (Valid(event.key) && _keysHeld[Index(event.key)]) CountPress(Index(event.key));
            break;
        case InputEvent::Kind::Touch:
            ApplyTouch(event);
            break;
        case InputEvent::Kind::Text:
            AppendValidUtf8(_text, event.text);
            break;
        case InputEvent::Kind::ReleaseAll:
            for (std::size_t k = 0; k < kKeyCodeCount; ++k) {
                // Going through SetKey gives each held key its up edge, as a real release would.
                if (_keysHeld[k]) SetKey(static_cast<KeyCode>(k), false);
            }
            // Needs no test for held buttons, because a button that is already up records no edge.
            for (std::size_t b = 0; b < kPointerButtonCount; ++b) SetMouseButton(static_cast<PointerButton>(b), false);
            // Each finger is found in place, so the list does not grow while it is walked.
            for (const Touch& t : _touches) {
                // Cancelling by way of ApplyTouch also lets go of the primary button if this
                // finger was holding it.
                if (t.IsDown()) ApplyTouch(InputEvent::Finger(t.fingerId, TouchPhase::Canceled, t.position));
            }
            break;
    }
}

// Records an edge only when the change alters whether the primary button is held by any source. If
// the mouse presses while the first finger is down, no second down edge appears, and the up edge
// waits until both have let go.
template <class F>
void InputState::ChangePrimary(F change) {
    const bool before = PrimaryHeld();
    change();
    const bool after = PrimaryHeld();
    if (!before && after) _buttonDown[0] = true;
    if (before && !after) _buttonUp[0] = true;
}

void InputState::SetMouseButton(PointerButton button, bool down) {
    const std::size_t i = Index(button);
    if (i >= kPointerButtonCount) return;
    if (i == 0) {
        ChangePrimary([&] { _mouseHeld[0] = down; });
        return;
    }
    // A repeated down or up changes nothing and must not produce a second edge.
    if (_mouseHeld[i] == down) return;
    _mouseHeld[i] = down;
    (down ? _buttonDown : _buttonUp)[i] = true;
}

void InputState::SetKey(KeyCode key, bool down) {
    if (!Valid(key)) return;
    const std::size_t i = Index(key);
    // A second key-down for a held key is dropped here and not counted; platform repeats arrive as
    // KeyRepeat and are counted in Apply.
    if (_keysHeld[i] == down) return;
    _keysHeld[i] = down;
    (down ? _keysDown : _keysUp).set(i);
    if (down) CountPress(i);
}

void InputState::CountPress(std::size_t index) {
    // Stops at 255 so that a flood of repeats in one frame cannot wrap the count to 0 and hide the
    // press.
    if (_keyPresses[index] < 255) ++_keyPresses[index];
}

// Skips fingers that have ended, since one may still be listed this frame under the same id;
// landing again then makes a new entry. The pointer is good until the list next grows.
Touch* InputState::FindDown(std::int64_t fingerId) {
    const auto it = std::find_if(_touches.begin(), _touches.end(),
                                 [&](const Touch& t) { return t.fingerId == fingerId && t.IsDown(); });
    return it == _touches.end() ? nullptr : &*it;
}

void InputState::ApplyTouch(const InputEvent& event) {
    Touch* touch = FindDown(event.fingerId);
    if (touch == nullptr) {
        // A finger we never saw land (it went down before this window had focus) starts here.
        if (event.phase != TouchPhase::Began && event.phase != TouchPhase::Moved) return;
        // Worked out before the new finger is added, which would otherwise count itself.
        const bool othersDown =
            std::any_of(_touches.begin(), _touches.end(), [](const Touch& t) { return t.IsDown(); });
        _touches.push_back({event.fingerId, TouchPhase::Began, event.position, {}});
        // A finger takes over the pointer only if it lands alone and the mouse button is up. If A
        // and B are down and A lifts, B does not inherit the role.
        if (!othersDown && !_mouseHeld[0]) {
            _pointer = event.position;
            ChangePrimary([&] { _primaryFinger = event.fingerId; });
        }
        return;
    }
    // A finger that landed in this frame has not moved since the previous one.
    if (touch->phase != TouchPhase::Began)
        touch->deltaPosition = touch->deltaPosition + (event.position - touch->position);
    // Overwritten only after the delta has used the old position. Moves within a frame add up:
    // from x 10 to 14 to 20 gives 4 + 6 = 10.
    touch->position = event.position;
    switch (event.phase) {
        case TouchPhase::Began:  // landing again without lifting: a move
        case TouchPhase::Moved:
            // A finger that landed in this frame keeps Began even if it moves, so readers do not
            // miss the landing.
            if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // A finger that lands and lifts within one frame is listed as ended, without Began
            // ever being seen; the primary button's two edges still report the tap.
            touch->phase = event.phase;
            break;
    }
    if (_primaryFinger == event.fingerId) {
        // Set before the release, so the up edge goes with the place where the finger lifted.
        _pointer = event.position;
        if (!touch->IsDown()) ChangePrimary([&] { _primaryFinger.reset(); });
    }
}

bool InputState::GetButton(PointerButton button) const {
    const std::size_t i = Index(button);
    if (i >= kPointerButtonCount) return false;
    return i == 0 ? PrimaryHeld() : _mouseHeld[i];
}

bool InputState::AnyKeyDown() const {
    return _keysDown.any() || std::any_of(_buttonDown.begin(), _buttonDown.end(), [](bool b) { return b; });
}

// The other buttons are listed by index, so one beyond index 2 would have to be added here.
bool InputState::AnyKey() const { return _keysHeld.any() || PrimaryHeld() || _mouseHeld[1] || _mouseHeld[2]; }

Pinch InputState::GetPinch() const {
    const Touch* fingers[2] = {nullptr, nullptr};
    int down = 0;
    for (const Touch& t : _touches) {
        if (!t.IsDown()) continue;
        if (down < 2) fingers[down] = &t;
        // Counts past two on purpose: a third finger makes the result an empty pinch instead of
        // one from the first two.
        ++down;
    }
    if (down != 2) return {};
    // Gives the current and the previous distance: fingers now 50 pixels apart that were 40 apart
    // a frame ago yield 50 and 40.
    return {true, (fingers[0]->position - fingers[1]->position).Length(),
            (fingers[0]->PreviousPosition() - fingers[1]->PreviousPosition()).Length()};
}

}  // namespace Engine
