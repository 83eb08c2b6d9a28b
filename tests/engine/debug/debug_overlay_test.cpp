// Debug overlay: show rules, the OnDebugGui pass on a headless run, scripted clicks and choices, outlined labels.
#include "engine/debug/debug_overlay.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/asset/class_registry.h"
#include "engine/asset/field.h"
#include "engine/debug/debug_gui.h"
#include "engine/debug/debug_gui_recorder.h"
#include "engine/log/log_capture.h"
#include "engine/object/behaviour.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

namespace DebugOverlayTest {

// A cheat window as the game draws it: a speed choice, resource buttons, a close button, and a
// fixed-rectangle unlock button.
class DebugTestCheats : public Engine::Behaviour, public Engine::DebugGuiDrawer {
    VELORA_CLASS(DebugTestCheats, Engine::Behaviour)

public:
    // An index into the choices of the selection grid: 0 is Slow, 1 Normal, 2 Fast.
    int _speed = 1;
    int _gold = 0;
    bool windowOpen = true;
    int unlocks = 0;

    // The inspector test expects these two fields in this order. windowOpen and unlocks are plain
    // members that are not declared as fields.
    static void DeclareFields(Engine::Fields<DebugTestCheats>& f) {
        f.Add("_speed", &DebugTestCheats::_speed).Add("_gold", &DebugTestCheats::_gold);
    }

    // The controls are issued anew on each pass, and a button's return value is the only sign of a
    // click, so state changes happen right where the control is drawn.
    void OnDebugGui() override {
        if (windowOpen) {
            Engine::DebugGui::Window("Cheats", Engine::Vec2{1080, 0}, 200, [&] {
                Engine::DebugGui::Label("Game speed:");
                // The result must be stored back: it is the new index after a choice and the
                // passed index otherwise.
                _speed = Engine::DebugGui::SelectionGrid(_speed, {"Slow", "Normal", "Fast"});
                Engine::DebugGui::Label("Add resource:");
                for (const int amount : {10, 100, 1000}) {
                    if (Engine::DebugGui::Button(std::to_string(amount))) _gold += amount;
                }
                // Takes effect on the next pass, because the window has already begun in this one.
                if (Engine::DebugGui::Button("Close")) windowOpen = false;
            });
        }
        // Issued outside the window body, so it belongs to no window and stays when the cheat
        // window is closed.
        if (Engine::DebugGui::Button(Engine::GuiRect{200, 0, 300, 30}, "Unlock next level")) ++unlocks;
    }
};

// Fails while drawing; the pass must go on with the next drawer.
class DebugTestFaulty : public Engine::Behaviour, public Engine::DebugGuiDrawer {
    VELORA_CLASS(DebugTestFaulty, Engine::Behaviour)

public:
    // The label before the throw leaves a trace, so the test can tell that the body started and
    // that the window was closed after the failure.
    void OnDebugGui() override {
        Engine::DebugGui::Window("Faulty", Engine::GuiRect{0, 0, 100, 100}, [] {
            Engine::DebugGui::Label("before");
            throw std::runtime_error("broken window");
        });
    }
};

}  // namespace DebugOverlayTest

// Registered at global scope with qualified names, outside the namespace that declares the
// classes.
VELORA_REGISTER_CLASS(DebugOverlayTest::DebugTestCheats)
VELORA_REGISTER_CLASS(DebugOverlayTest::DebugTestFaulty)

namespace EngineTest {
namespace {

using DebugOverlayTest::DebugTestCheats;
using DebugOverlayTest::DebugTestFaulty;
using Engine::DebugGuiCall;
using Engine::DebugOverlay;
using Kind = Engine::DebugGuiCall::Kind;

// Each test gets its own runtime and overlay, but the show switch and the build override are
// static and shared by all tests in the process.
class DebugOverlayFixture : public ::testing::Test {
protected:
    // Without this reset, a later test would start with the switch or the override of the one
    // before.
    void TearDown() override {
        DebugOverlay::SetEnabled(false);
        DebugOverlay::OverrideDevelopmentBuild(std::nullopt);
    }
    void Frame() { runtime.Frame(1.0f / 60.0f); }
    // The cast to a reference throws std::bad_cast if the overlay draws on another device, so a
    // wrong setup fails at once.
    Engine::DebugGuiRecorder& Recorder() { return dynamic_cast<Engine::DebugGuiRecorder&>(overlay.Device()); }

    // Declared before the overlay, which is built from it; members are destroyed in reverse order,
    // so the overlay goes first.
    Engine::Runtime runtime;
    DebugOverlay overlay{runtime};
};

TEST_F(DebugOverlayFixture, ShownInDevelopmentBuildsOrWhileTheSwitchIsOn) {
    auto& cheats = Engine::GameObject::Create("Cheats").AddComponent<DebugTestCheats>();
    (void)cheats;
    struct Case {
        bool development;
        bool enabled;
        bool shown;
    };
    // All four combinations: the overlay is hidden only when both values are false.
    for (const Case c :
         {Case{false, false, false}, Case{false, true, true}, Case{true, false, true}, Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "development=" << c.development << " enabled=" << c.enabled);
        DebugOverlay::OverrideDevelopmentBuild(c.development);
        DebugOverlay::SetEnabled(c.enabled);
        EXPECT_EQ(DebugOverlay::IsShown(), c.shown);
        // The frame count runs on across the cases, so only the difference tells whether this one
        // was drawn.
        const std::size_t framesBefore = Recorder().Frames();
        Frame();
        EXPECT_EQ(Recorder().Frames() - framesBefore, c.shown ? 1U : 0U);
    }
}

TEST_F(DebugOverlayFixture, ScriptedClicksAndChoicesReachGameCodeThroughOnDebugGui) {
    // With the development build ruled out, the overlay is shown by the switch alone.
    DebugOverlay::OverrideDevelopmentBuild(false);
    DebugOverlay::SetEnabled(true);
    auto& cheats = Engine::GameObject::Create("Cheats").AddComponent<DebugTestCheats>();
    Frame();
    // Labels and buttons appear in call order. The grid's choices are not among these texts, and
    // neither is the button outside the window.
    EXPECT_EQ(Recorder().TextsIn("Cheats"),
              (std::vector<std::string>{"Game speed:", "Add resource:", "10", "100", "1000", "Close"}));
    const auto windows = Recorder().CallsOf(Kind::BeginWindow);
    ASSERT_EQ(windows.size(), 1U);
    // The overload that takes a position and a width records a height of 0.
    EXPECT_EQ(windows[0].rect, (Engine::GuiRect{1080, 0, 200, 0}));
    const auto fixed = Recorder().CallsOf(Kind::ButtonAt);
    ASSERT_EQ(fixed.size(), 1U);
    EXPECT_EQ(fixed[0].rect, (Engine::GuiRect{200, 0, 300, 30}));
    EXPECT_EQ(fixed[0].window, "");

    // Answers are queued first and used up when the next frame issues the matching control, so
    // they must be scripted before Frame().
    Recorder().ClickButton("100", "Cheats");
    Recorder().ClickButton("Unlock next level");
    // The label "Fast" is turned into its index, 2, which the grid returns to the game code.
    Recorder().Choose("Fast");
    Frame();
    EXPECT_EQ(cheats._gold, 100);
    EXPECT_EQ(cheats.unlocks, 1);
    EXPECT_EQ(cheats._speed, 2);
    EXPECT_EQ(Recorder().PendingAnswers(), 0U);
    // A click is used once: the next frame adds nothing.
    Frame();
    EXPECT_EQ(cheats._gold, 100);
    EXPECT_EQ(cheats._speed, 2);

    // A click scripted for another window does not answer this one's button.
    Recorder().ClickButton("Close", "Timings");
    // The answer names the window "Timings", so the "Close" button in "Cheats" gets none.
    Frame();
    EXPECT_TRUE(cheats.windowOpen);
    Recorder().ClickButton("Close");
    Frame();
    EXPECT_FALSE(cheats.windowOpen);
    // One more frame is needed: the window was still drawn in the frame that handled the click.
    Frame();
    EXPECT_TRUE(Recorder().CallsOf(Kind::BeginWindow).empty());
}

TEST_F(DebugOverlayFixture, OnlyEnabledDrawersOfActiveObjectsDrawAndAFailureIsContained) {
    DebugOverlay::SetEnabled(true);
    Engine::LogCapture log;
    // Created before the cheats, and the checks below rely on this drawer running first.
    Engine::GameObject::Create("Faulty").AddComponent<DebugTestFaulty>();
    auto& cheats = Engine::GameObject::Create("Cheats").AddComponent<DebugTestCheats>();
    Frame();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "broken window"));
    // The failing window was still closed, and the next drawer ran.
    const auto& calls = Recorder().Calls();
    // Guards the index accesses that follow.
    ASSERT_GE(calls.size(), 3U);
    EXPECT_EQ(calls[0].kind, Kind::BeginWindow);
    EXPECT_EQ(calls[1].text, "before");
    EXPECT_EQ(calls[2].kind, Kind::EndWindow);
    EXPECT_EQ(calls[2].text, "Faulty");
    // One window from the faulty drawer and one from the cheats.
    EXPECT_EQ(Recorder().CallsOf(Kind::BeginWindow).size(), 2U);

    cheats.SetEnabled(false);
    Frame();
    // Only the faulty window is left.
    EXPECT_EQ(Recorder().CallsOf(Kind::BeginWindow).size(), 1U);
    cheats.SetEnabled(true);
    // The component is enabled again here, so it is the inactive object alone that keeps it from
    // drawing.
    cheats.GetGameObject().SetActive(false);
    Frame();
    EXPECT_EQ(Recorder().CallsOf(Kind::BeginWindow).size(), 1U);
}

TEST(DebugGuiTest, LabelOutlinedDrawsFourOutlineCopiesThenTheMainText) {
    Engine::DebugGuiRecorder recorder;
    // Makes the recorder the current device while the scope lives, so the calls can be tested
    // without a runtime or an overlay.
    Engine::DebugGui::Scope scope(recorder);
    recorder.BeginFrame();
    const Engine::GuiStyle red{Engine::Color{1, 0, 0, 1}};
    const Engine::GuiStyle blue{Engine::Color{0, 0, 1, 1}};
    struct Case {
        bool defaults;
        Engine::GuiStyle main;
        Engine::GuiStyle outline;
    };
    for (const Case& c : {Case{true, Engine::GuiStyle::White(), Engine::GuiStyle::Black()}, Case{false, red, blue}}) {
        SCOPED_TRACE(c.defaults ? "default styles" : "given styles");
        // Starts a new list of calls; otherwise the second case would find ten of them instead of
        // five.
        recorder.BeginFrame();
        const Engine::GuiRect at{100, 50, 80, 20};
        if (c.defaults) {
            Engine::DebugGui::LabelOutlined(at, "12.5");
        } else {
            Engine::DebugGui::LabelOutlined(at, "12.5", red, blue);
        }
        const auto& calls = recorder.Calls();
        ASSERT_EQ(calls.size(), 5U);
        // The outline copies are shifted by one pixel along both axes: from (100, 50) to (99, 49),
        // (101, 49), (99, 51) and (101, 51). The main text comes last, so it lies on top.
        const std::vector<Engine::GuiRect> expected{
            {99, 49, 80, 20}, {101, 49, 80, 20}, {99, 51, 80, 20}, {101, 51, 80, 20}, {100, 50, 80, 20}};
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(calls[i].kind, Kind::LabelAt);
            EXPECT_EQ(calls[i].text, "12.5");
            EXPECT_EQ(calls[i].rect, expected[i]) << i;
            EXPECT_EQ(calls[i].style, i < 4 ? c.outline : c.main) << i;
        }
    }
    EXPECT_EQ(Engine::GuiStyle::Black().textColor, (Engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(Engine::GuiStyle::White().textColor, (Engine::Color{1, 1, 1, 1}));
}

TEST(DebugGuiTest, OutsideAnOverlayFrameCallsDoNothing) {
    // The rest of the test depends on no device being current, so a device left behind by another
    // test stops it here.
    ASSERT_EQ(Engine::DebugGui::CurrentDevice(), nullptr);
    bool ran = false;
    Engine::DebugGui::Window("W", Engine::GuiRect{}, [&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_FALSE(Engine::DebugGui::Button("Close"));
    EXPECT_FALSE(Engine::DebugGui::Button(Engine::GuiRect{0, 0, 100, 30}, "Add stars"));
    // Hands back the index it was given, so code that stores the result keeps its choice while
    // nothing is drawn.
    EXPECT_EQ(Engine::DebugGui::SelectionGrid(1, {"Slow", "Normal", "Fast"}), 1);
    Engine::DebugGui::LabelOutlined(Engine::GuiRect{}, "x");
}

TEST_F(DebugOverlayFixture, InspectorListsTheTreeAndLiveFieldsOfTheSelectedObject) {
    DebugOverlay::SetEnabled(true);
    overlay.GetInspector().SetOpen(true);
    Engine::GameObject& root = Engine::GameObject::Create("World");
    // The last argument is the parent, which gives the tree its levels.
    Engine::GameObject& child = Engine::GameObject::Create("Shop", *root.GetScene(), &root);
    auto& cheats = child.AddComponent<DebugTestCheats>();
    cheats.windowOpen = false;
    Engine::GameObject::Create("Hidden", *root.GetScene(), &child).SetActive(false);
    Frame();
    std::vector<std::string> tree;
    for (const DebugGuiCall& call : Recorder().CallsOf(Kind::Button)) {
        if (call.window == "Inspector") tree.push_back(call.text);
    }
    // Each level indents by two spaces, starting with two for the root, so the third level has
    // six. "[x]" marks the inactive object.
    EXPECT_EQ(tree, (std::vector<std::string>{"  World", "    Shop", "      [x] Hidden"}));

    // The text has to match the button exactly, with its indentation.
    Recorder().ClickButton("    Shop", "Inspector");
    Frame();
    EXPECT_EQ(overlay.GetInspector().Selected(), &child);
    // Changed after the selection, so the value shown below must have been read again in a later
    // frame.
    cheats._gold = 250;
    Frame();
    const auto texts = Recorder().TextsIn("Inspector");
    const auto at = std::find(texts.begin(), texts.end(), "DebugTestCheats (enabled)");
    ASSERT_NE(at, texts.end());
    // At least three entries must remain from the header on, because the checks read up to at + 2.
    ASSERT_GE(texts.end() - at, 3);
    EXPECT_EQ(*(at + 1), "  _speed: 1");
    EXPECT_EQ(*(at + 2), "  _gold: 250");

    // A destroyed selection is dropped.
    Engine::DestroyImmediate(child);
    // The selection is checked after another frame; child and cheats refer to destroyed objects
    // from here on and must not be used.
    Frame();
    EXPECT_EQ(overlay.GetInspector().Selected(), nullptr);
}

}  // namespace
}  // namespace EngineTest
