// Scripted input scheduled through the headless driver reaches a behaviour's Update in the frame it is due.
#include "engine/input/injected_input.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/headless/headless_driver.h"
#include "engine/input/input.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/time/time.h"

namespace EngineTest {
namespace {

using Engine::InjectedInput;
using Engine::Input;
using Engine::KeyCode;

// Writes what its Update sees; in frame `injectAt` it taps W itself, which belongs to the next frame.
class InputWatcher : public Engine::Behaviour {
    VELORA_CLASS(InputWatcher, Engine::Behaviour)

public:
    std::vector<std::string> seen;
    // No frame here has the number -1, so the watcher taps nothing until a test sets this.
    std::int64_t injectAt = -1;

    // The order of these reads fixes the order of the entries within one frame, and the expected
    // list in the test relies on it.
    void Update() override {
        const std::string frame = std::to_string(Engine::Time::FrameCount()) + ": ";
        if (Input::GetButtonDown()) {
            const Engine::Vec2 p = Input::PointerPosition();
            seen.push_back(frame + "down at " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
        }
        if (Input::GetButtonUp()) seen.push_back(frame + "up");
        if (Input::AnyKeyDown()) seen.push_back(frame + "any key down");
        if (Input::GetKeyUp(KeyCode::Escape)) seen.push_back(frame + "Escape released");
        if (Input::GetKeyDown(KeyCode::W)) seen.push_back(frame + "W pressed");
        if (!Input::InputString().empty()) seen.push_back(frame + "typed " + std::string(Input::InputString()));
        // This tap only queues the key. Made in frame 6, it shows up as a press in frame 7,
        // because the input of frame 6 was already latched when Update ran.
        if (Engine::Time::FrameCount() == injectAt) InjectedInput::TapKey(KeyCode::W);
    }
};

TEST(InjectedInputTest, ScheduledInputReachesUpdateInTheFrameItIsDueAndInputMadeInUpdateInTheNext) {
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver(runtime);
    InputWatcher& watcher = Engine::GameObject::Create("Watcher").AddComponent<InputWatcher>();
    watcher.injectAt = 6;
    // Press and release both land in frame 3, so the watcher sees down and up together, and the
    // button also counts for AnyKeyDown.
    driver.AtFrame(3, [] { InjectedInput::Click(320, 200); });
    driver.AtFrame(5, [] {
        InjectedInput::PressKey(KeyCode::Escape);
        InjectedInput::ReleaseKey(KeyCode::Escape);
        InjectedInput::TypeText("ok");
    });
    // Eight frames leave one after the tapped W arrives in frame 7, which shows that its press is
    // not reported twice.
    driver.RunFrames(8);
    EXPECT_EQ(watcher.seen,
              (std::vector<std::string>{"3: down at 320,200", "3: up", "3: any key down", "5: any key down",
                                        "5: Escape released", "5: typed ok", "7: any key down", "7: W pressed"}));
}

}  // namespace
}  // namespace EngineTest

VELORA_REGISTER_CLASS(EngineTest::InputWatcher)
