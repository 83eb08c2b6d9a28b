// Input latching: edges for exactly one frame (both edges of a fast click kept), touches, pinch, wheel and text.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/headless/headless_driver.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"

namespace EngineTest {
namespace {

using Engine::InjectedInput;
using Engine::Input;
using Engine::KeyCode;
using Engine::PointerButton;
using Engine::TouchPhase;
using Engine::Vec2;

// Checks how injected events turn into the state that Input reports for one frame. Events queue up
// until a frame runs, which folds them into held states, edges, touches, wheel and text; the tests
// therefore inject, run a frame, then read. The edge test is a table of controls and event
// sequences, compared through the struct below. The others follow longer stories in which the
// state of one frame carries into the next, so their steps depend on their order. The last test
// looks at what happens to input when a runtime ends.
struct Edges {
    bool held;
    bool down;
    bool up;
    friend bool operator==(const Edges&, const Edges&) = default;
};

// GoogleTest prints values through this operator, so a failed comparison shows the three flags as
// 0 or 1 instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Edges& e) {
    return out << "{held " << e.held << ", down " << e.down << ", up " << e.up << "}";
}

// Something with a held state and two edges: a pointer button, a key, or the first finger.
struct Control {
    const char* name;
    std::function<void()> press;
    std::function<void()> release;
    // Called after the frame has run, since injected events are not visible before that.
    std::function<Edges()> read;
};

// One frame: what is injected before it ("P" press, "R" release, in order), and what the frame sees.
struct FrameStep {
    // An empty string means a frame without new input, which is how the cases check that edges go
    // away.
    std::string actions;
    Edges expected;
};

// The frames run one after another on one runtime, so each step starts from the held state the
// step before left.
struct EdgeCase {
    const char* name;
    std::vector<FrameStep> frames;
};

TEST(InputSystemTest, EdgesLastExactlyOneFrameAndAFastClickKeepsBoth) {
    const std::vector<Control> controls = {
        {"primary button", [] { InjectedInput::PressButton(); }, [] { InjectedInput::ReleaseButton(); },
         [] {
             return Edges{Input::GetButton(), Input::GetButtonDown(), Input::GetButtonUp()};
         }},
        {"secondary button", [] { InjectedInput::PressButton(PointerButton::Secondary); },
         [] { InjectedInput::ReleaseButton(PointerButton::Secondary); },
         [] {
             return Edges{Input::GetButton(PointerButton::Secondary), Input::GetButtonDown(PointerButton::Secondary),
                          Input::GetButtonUp(PointerButton::Secondary)};
         }},
        {"key W", [] { InjectedInput::PressKey(KeyCode::W); }, [] { InjectedInput::ReleaseKey(KeyCode::W); },
         [] {
             return Edges{Input::GetKey(KeyCode::W), Input::GetKeyDown(KeyCode::W), Input::GetKeyUp(KeyCode::W)};
         }},
        {"first finger as primary button", [] { InjectedInput::Touch(7, TouchPhase::Began, 10, 10); },
         [] { InjectedInput::Touch(7, TouchPhase::Ended, 10, 10); },
         [] {
             return Edges{Input::GetButton(), Input::GetButtonDown(), Input::GetButtonUp()};
         }},
    };
    // Held is the state after the last event, while the edges tell whether a change happened at
    // any point in the frame. For "RP" on a held control this gives held, down and up all true;
    // for "RR" the second release changes nothing and only one up edge remains.
    const std::vector<EdgeCase> cases = {
        {"press and release in one frame", {{"PR", {false, true, true}}, {"", {false, false, false}}}},
        {"held across frames",
         {{"P", {true, true, false}},
          {"", {true, false, false}},
          {"", {true, false, false}},
          {"R", {false, false, true}},
          {"", {false, false, false}}}},
        {"release and press again in one frame",
         {{"P", {true, true, false}}, {"RP", {true, true, true}}, {"", {true, false, false}}}},
        {"press, release, press in one frame", {{"PRP", {true, true, true}}, {"", {true, false, false}}}},
        {"a second press while held is no edge",
         {{"P", {true, true, false}}, {"P", {true, false, false}}, {"RR", {false, false, true}}}},
        {"a release of nothing is nothing", {{"R", {false, false, false}}}},
    };
    for (const Control& control : controls) {
        for (const EdgeCase& edgeCase : cases) {
            // A fresh runtime for each pair of control and case keeps a control left held, as
            // after "PRP", from leaking into the next case.
            Engine::Runtime runtime;
            Engine::HeadlessDriver driver(runtime);
            for (std::size_t f = 0; f < edgeCase.frames.size(); ++f) {
                SCOPED_TRACE(std::string(control.name) + ", " + edgeCase.name + ", frame " + std::to_string(f + 1));
                for (char action : edgeCase.frames[f].actions) (action == 'P' ? control.press : control.release)();
                driver.RunFrames(1);
                EXPECT_EQ(control.read(), edgeCase.frames[f].expected);
            }
        }
    }
}

TEST(InputSystemTest, TouchPhasesTheFirstFingerDrivesThePointerAndTwoFingersPinch) {
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver(runtime);
    auto phases = [] {
        std::string out;
        for (const Engine::Touch& t : Input::Touches()) {
            // Indexed by the numeric value of the phase, so the names must stay in the order in
            // which TouchPhase declares its values.
            static const char* const kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
            out += std::to_string(t.fingerId) + ":" + kNames[static_cast<int>(t.phase)] + " ";
        }
        return out;
    };

    InjectedInput::Touch(1, TouchPhase::Began, 100, 100);
    driver.RunFrames(1);
    EXPECT_EQ(phases(), "1:Began ");
    EXPECT_EQ(Input::PointerPosition(), (Vec2{100, 100}));
    EXPECT_TRUE(Input::GetButtonDown());
    EXPECT_FALSE(Input::GetPinch().active);

    // Several moves in one frame merge: finger 1 goes from (100, 100) through (105, 100) to (110,
    // 105) and reports a single delta of (10, 5).
    InjectedInput::Touch(1, TouchPhase::Moved, 105, 100);
    InjectedInput::Touch(1, TouchPhase::Moved, 110, 105);
    InjectedInput::Touch(2, TouchPhase::Began, 290, 90);
    // A finger that lands and moves in the same frame stays Began with a zero delta, but its
    // position is already the later one, (300, 100).
    InjectedInput::Touch(2, TouchPhase::Moved, 300, 100);
    driver.RunFrames(1);
    EXPECT_EQ(phases(), "1:Moved 2:Began ");
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{10, 5}));
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vec2{0, 0}));
    EXPECT_EQ(Input::PointerPosition(), (Vec2{110, 105}));
    EXPECT_EQ(Input::PointerDelta(), (Vec2{10, 5}));
    EXPECT_TRUE(Input::GetButton());
    EXPECT_FALSE(Input::GetButtonDown());
    Engine::Pinch pinch = Input::GetPinch();
    ASSERT_TRUE(pinch.active);
    // The previous distance uses last frame's (100, 100) for finger 1 and, as finger 2 has no
    // earlier frame, its current (300, 100): 200 apart. A pinch therefore doesn't jump when the
    // second finger lands.
    EXPECT_FLOAT_EQ(pinch.previousDistance, 200.0f);
    EXPECT_FLOAT_EQ(pinch.distance, (Vec2{190, 5}.Length()));

    // With no new events the fingers stay listed as Stationary, and both pinch distances become
    // equal.
    driver.RunFrames(1);
    EXPECT_EQ(phases(), "1:Stationary 2:Stationary ");
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{0, 0}));
    pinch = Input::GetPinch();
    EXPECT_FLOAT_EQ(pinch.distance, pinch.previousDistance);

    // The second finger never moves the pointer; the first finger lifting releases the primary button.
    InjectedInput::Touch(2, TouchPhase::Moved, 400, 100);
    InjectedInput::Touch(1, TouchPhase::Ended, 120, 105);
    driver.RunFrames(1);
    EXPECT_EQ(phases(), "1:Ended 2:Moved ");
    // A lifted finger is still listed in the frame of its end, but no longer counts towards a
    // pinch.
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::PointerPosition(), (Vec2{120, 105}));
    EXPECT_TRUE(Input::GetButtonUp());
    EXPECT_FALSE(Input::GetPinch().active);

    // The remaining finger does not become primary.
    InjectedInput::Touch(2, TouchPhase::Moved, 500, 100);
    driver.RunFrames(1);
    EXPECT_EQ(phases(), "2:Moved ");
    EXPECT_EQ(Input::PointerPosition(), (Vec2{120, 105}));
    EXPECT_FALSE(Input::GetButton());

    InjectedInput::Touch(2, TouchPhase::Canceled, 500, 100);
    driver.RunFrames(1);
    EXPECT_EQ(phases(), "2:Canceled ");
    // Finger 2 never held the primary button, so cancelling it makes no up edge.
    EXPECT_FALSE(Input::GetButtonUp());
    // The cancelled touch is dropped one frame later, after which index 0 is out of range and
    // GetTouch throws.
    driver.RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_THROW((void)Input::GetTouch(0), std::out_of_range);

    // While the mouse holds the primary button, a landing finger is only a touch.
    InjectedInput::MovePointer(50, 50);
    InjectedInput::PressButton();
    InjectedInput::Touch(3, TouchPhase::Began, 700, 700);
    driver.RunFrames(1);
    EXPECT_EQ(phases(), "3:Began ");
    EXPECT_EQ(Input::PointerPosition(), (Vec2{50, 50}));
    InjectedInput::ReleaseButton();
    driver.RunFrames(1);
    // Finger 3 is still down here, yet the button is up: a finger that landed while the mouse held
    // the button doesn't take it over afterwards.
    EXPECT_TRUE(Input::GetButtonUp());
    EXPECT_FALSE(Input::GetButton());
}

TEST(InputSystemTest, WheelTextAndFocusLossBelongToOneFrame) {
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver(runtime);
    InjectedInput::Scroll(0, 1);
    // Scrolls within a frame add up, 0 + 0.5 across and 1 + 2 down the other axis, and typed text
    // is joined in order.
    InjectedInput::Scroll(0.5f, 2);
    InjectedInput::TypeText("ab");
    InjectedInput::TypeText("\xC3\xA7");  // ç
    driver.RunFrames(1);
    EXPECT_EQ(Input::WheelDelta(), (Vec2{0.5f, 3}));
    EXPECT_EQ(Input::InputString(), "ab\xC3\xA7");
    driver.RunFrames(1);
    EXPECT_EQ(Input::WheelDelta(), (Vec2{0, 0}));
    EXPECT_EQ(Input::InputString(), "");

    // Malformed UTF-8 never reaches an input field: each bad byte becomes U+FFFD.
    const std::string bad = "\xEF\xBF\xBD";
    // Replacement goes byte by byte, not once per broken sequence, so the three bytes of the
    // surrogate give three U+FFFD. The first literal is split because "\xFFb" would read the b as
    // another hex digit.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"a\xFF"
         "b",
         "a" + bad + "b"},
        {"\xC0\xAF", bad + bad},                   // overlong "/"
        {"\xED\xA0\x80", bad + bad + bad},         // a surrogate
        {"x\xE2\x82", "x" + bad + bad},            // cut short
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // 😀 is fine
    };
    for (const auto& [typed, expected] : texts) {
        InjectedInput::TypeText(typed);
        driver.RunFrames(1);
        EXPECT_EQ(Input::InputString(), expected) << typed;
    }

    EXPECT_FALSE(Input::IsTextInputActive());
    Input::StartTextInput();
    EXPECT_TRUE(Input::IsTextInputActive());
    Input::StopTextInput();
    EXPECT_FALSE(Input::IsTextInputActive());

    InjectedInput::PressKey(KeyCode::LeftShift);
    InjectedInput::PressButton(PointerButton::Middle);
    InjectedInput::Touch(4, TouchPhase::Began, 1, 1);
    driver.RunFrames(1);
    EXPECT_TRUE(Input::AnyKey());
    // ReleaseAll ends keys and buttons with normal up edges and cancels touches. Finger 4 was
    // driving the primary button, so that button gets an up edge as well.
    InjectedInput::ReleaseAll();
    driver.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetButtonUp(PointerButton::Middle));
    EXPECT_TRUE(Input::GetButtonUp());
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::AnyKey());
}

TEST(InputSystemTest, EachRuntimeHasItsOwnInputAndReadsWithoutOneAreEmpty) {
    // No runtime exists yet, so these reads must give the empty state instead of failing.
    EXPECT_FALSE(Input::GetButton());
    EXPECT_EQ(Input::TouchCount(), 0);
    {
        Engine::Runtime runtime;
        // Find only looks and doesn't create. Install creates the system once and hands back the
        // same one on a second call.
        EXPECT_EQ(Engine::InputSystem::Find(runtime), nullptr);
        Engine::InputSystem& system = Engine::InputSystem::Install(runtime);
        EXPECT_EQ(&Engine::InputSystem::Install(runtime), &system);
        InjectedInput::PressKey(KeyCode::A);
        // The press waits in the queue until the runtime's frame takes it in.
        EXPECT_EQ(system.PendingEventCount(), 1u);
        runtime.Frame(0.1f);
        EXPECT_TRUE(Input::GetKey(KeyCode::A));
    }
    // The first runtime ended with A still held. The new one has no input system until one is
    // installed, so the key reads as up.
    Engine::Runtime next;
    EXPECT_EQ(Engine::InputSystem::FindCurrent(), nullptr);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
}

}  // namespace
}  // namespace EngineTest
