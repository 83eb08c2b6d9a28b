// SDL events into engine input: the bottom-left origin for a given screen, key mapping and dropped synthetic events.
#include "engine/input/sdl_input.h"

#include <string>
#include <vector>

#include <SDL_touch.h>
#include <gtest/gtest.h>

#include "engine/headless/headless_driver.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"

namespace EngineTest {
namespace {

using Engine::Input;
using Engine::KeyCode;
using Engine::Vec2;

// Feeds hand-built SDL events to the engine and reads the result back through Input. The small
// builders fill in the fields that matter for a motion, finger or key event; ProcessSdlEvent then
// returns whether it took the event. Accepted events only wait in the input system, so a frame has
// to run before Input shows them. The first test covers coordinates, the second covers key
// mapping, dropped events and what several events in one frame add up to.
SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// The device id decides whether the event counts as a real touch: the default of 1 is an ordinary
// device, while SDL_MOUSE_TOUCHID marks a touch that SDL made from the mouse.
SDL_Event Finger(Uint32 type, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = 5;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.repeat = repeat;
    e.key.keysym.sym = key;
    return e;
}

TEST(SdlInputTest, PositionsAreFlippedToTheBottomLeftOfTheCurrentScreen) {
    struct Case {
        int width;
        int height;
        float pixelsPerPoint;
        bool finger;
        float x;  // SDL: window points, or 0…1 for fingers; y down
        float y;
        Vec2 expected;
    };
    // Mouse points are multiplied by the density and then flipped: at 800x600 and density 2, (10,
    // 20) becomes pixel (20, 40), and 599 - 40 gives y = 559. Finger fractions are scaled by size
    // minus one: on 1281x721, (0.5, 0.25) becomes (640, 180), and 720 - 180 gives y = 540. That
    // way fraction 1 lands on the last pixel and not one past it.
    const std::vector<Case> cases = {
        {1280, 720, 1, false, 0, 0, {0, 719}},          {1280, 720, 1, false, 1279, 719, {1279, 0}},
        {1280, 720, 1, false, 100, 200, {100, 519}},    {1920, 1080, 1, false, 100, 200, {100, 879}},
        {800, 600, 2, false, 10, 20, {20, 559}},        {1280, 720, 1, true, 0, 0, {0, 719}},
        {1280, 720, 1, true, 1, 1, {1279, 0}},          {1281, 721, 1, true, 0.5f, 0.25f, {640, 540}},
        {1280, 720, 1, true, 1.5f, -0.5f, {1279, 719}},  // clamped to the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.finger ? " finger " : " mouse ") +
                     std::to_string(c.x) + "," + std::to_string(c.y));
        Engine::Runtime runtime;
        Engine::HeadlessDriver driver(runtime);
        // The size and density must be set before the event is processed, because the expected
        // position is worked out from them.
        Engine::Screen::SetSize(c.width, c.height);
        Engine::Screen::SetPixelsPerPoint(c.pixelsPerPoint);
        const SDL_Event event =
            c.finger ? Finger(SDL_FINGERDOWN, c.x, c.y) : Motion(static_cast<int>(c.x), static_cast<int>(c.y));
        EXPECT_TRUE(Engine::ProcessSdlEvent(event));
        // The event is only queued so far; the frame moves it into the state that Input reports.
        driver.RunFrames(1);
        EXPECT_EQ(Input::PointerPosition(), c.expected);
    }
}

TEST(SdlInputTest, KeysButtonsWheelTextAndFocusAreMappedAndSyntheticEventsDropped) {
    const std::vector<std::pair<SDL_Keycode, KeyCode>> keys = {
        {SDLK_a, KeyCode::A},
        {SDLK_w, KeyCode::W},
        {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Digit0},
        {SDLK_9, KeyCode::Digit9},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_KP_0, KeyCode::Keypad0},
        {SDLK_KP_1, KeyCode::Keypad1},
        {SDLK_KP_9, KeyCode::Keypad9},
        {SDLK_KP_PLUS, KeyCode::KeypadPlus},
        {SDLK_KP_MINUS, KeyCode::KeypadMinus},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_LCTRL, KeyCode::LeftControl},
        {SDLK_RALT, KeyCode::RightAlt},
        {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (const auto& [sdl, key] : keys) EXPECT_EQ(Engine::KeyCodeFromSdl(sdl), key) << SDL_GetKeyName(sdl);

    Engine::Runtime runtime;
    Engine::HeadlessDriver driver(runtime);
    Engine::InputSystem& system = Engine::InputSystem::Install(runtime);

    // Made up by SDL from fingers or the mouse, and keys the engine does not report: dropped.
    EXPECT_FALSE(Engine::ProcessSdlEvent(system, Motion(1, 1, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(Engine::ProcessSdlEvent(system, Finger(SDL_FINGERDOWN, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
    EXPECT_FALSE(Engine::ProcessSdlEvent(system, Key(SDL_KEYDOWN, SDLK_CAPSLOCK)));
    // A refused event must leave nothing in the queue, or it would still show up in the next
    // frame.
    EXPECT_EQ(system.PendingEventCount(), 0u);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 30;
    press.button.y = 40;
    // Copying the press keeps the same button and position, so the pair forms a click at one spot.
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    // With the flipped direction the sign is reversed, so 1.5 is expected as -1.5 below.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "hi", sizeof text.text.text);
    // All six events go in before a single frame runs, so that frame has to report them together.
    // The last one is P again with its repeat flag set.
    for (const SDL_Event& e : {press, release, wheel, text, Key(SDL_KEYDOWN, SDLK_p), Key(SDL_KEYDOWN, SDLK_p, 1)}) {
        EXPECT_TRUE(Engine::ProcessSdlEvent(system, e));
    }
    driver.RunFrames(1);
    EXPECT_EQ(Input::PointerPosition(), (Vec2{30, 719 - 40}));
    // Press and release arrived in the same frame, and neither may hide the other.
    EXPECT_TRUE(Input::GetButtonDown() && Input::GetButtonUp());
    EXPECT_EQ(Input::WheelDelta(), (Vec2{0, -1.5f}));
    EXPECT_EQ(Input::InputString(), "hi");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::P));
    // The platform's repeat of the held key counts as a second press, not as a second "went down".
    EXPECT_EQ(Input::KeyPressCount(KeyCode::P), 2);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(Engine::ProcessSdlEvent(system, focus));
    driver.RunFrames(1);
    // No SDL_KEYUP was sent for P: losing the focus alone has to release held keys, or they would
    // stay down while the window is in the background.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::P));
    EXPECT_FALSE(Input::GetKey(KeyCode::P));
}

}  // namespace
}  // namespace EngineTest
