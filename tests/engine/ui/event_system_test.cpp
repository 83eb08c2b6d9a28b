// The event system: order of enter/exit/down/up/click/drag events, touches, and hit order across canvases.
#include "engine/ui/event_system.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/injected_input.h"
#include "engine/object/behaviour.h"
#include "engine/render/sorting_layers.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_raycaster.h"
#include "tests/engine/ui/ui_fixture.h"

namespace EngineTest {
namespace {

using Engine::InjectedInput;
using Engine::PointerEventData;

// Drives simulated mouse and touch input through the UI and compares the exact order of the events
// that reach recording components. Each recorder appends a line to the vector behind this pointer,
// which the fixture aims at its own list for the length of a test. A step clears that list,
// injects input, runs one frame and returns what was written, so an expectation covers one frame.
// The last test asks the raycaster directly for its hits instead, and checks how canvases and
// hierarchy order them.
std::vector<std::string>* g_events = nullptr;

// Writes every event it gets as "<event> <object>" (drags with their delta).
class EventRecorder : public Engine::Behaviour,
                      public Engine::IPointerEnterHandler,
                      public Engine::IPointerExitHandler,
                      public Engine::IPointerDownHandler,
                      public Engine::IPointerUpHandler,
                      public Engine::IPointerClickHandler,
                      public Engine::IBeginDragHandler,
                      public Engine::IDragHandler,
                      public Engine::IEndDragHandler {
    VELORA_CLASS(EventRecorder, Engine::Behaviour)

public:
    void OnPointerEnter(PointerEventData&) override { Log("enter"); }
    void OnPointerExit(PointerEventData&) override { Log("exit"); }
    void OnPointerDown(PointerEventData&) override { Log("down"); }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
    void OnPointerClick(PointerEventData&) override { Log("click"); }
    void OnBeginDrag(PointerEventData&) override { Log("begin-drag"); }
    // The casts cut off any fraction, so expectations hold whole pixels: a move from (545, 360) to
    // (560, 370) is written as "drag 15,10 Item".
    void OnDrag(PointerEventData& data) override {
        Log("drag " + std::to_string(static_cast<int>(data.delta.x)) + "," +
            std::to_string(static_cast<int>(data.delta.y)));
    }
    void OnEndDrag(PointerEventData&) override { Log("end-drag"); }

private:
    void Log(const std::string& what) {
        // The null check makes an event outside SetUp and TearDown a no-op instead of a write
        // through a null pointer.
        if (g_events != nullptr) g_events->push_back(what + " " + GetGameObject().Name());
    }
};

class EventSystemTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        g_events = &events;
    }
    // `events` belongs to this class and is destroyed before the base fixture, so the pointer is
    // cleared first. The sorting layers are set through a static call and would carry over into
    // later tests, so the single default layer is put back.
    void TearDown() override {
        g_events = nullptr;
        Engine::SortingLayers::Set({"Default"});
    }

    // A recording element with a hit area.
    Engine::RectTransform& Target(Engine::GameObject& parent, const std::string& name, Engine::Vec2 position,
                                  Engine::Vec2 size) {
        Engine::RectTransform& rt = MakeBox(parent, name, position, size);
        // Hits depend on this graphic: switching off its raycast target, as the hit order test
        // does, removes the element from the results.
        rt.GetGameObject().AddComponent<Engine::Graphic>();
        rt.GetGameObject().AddComponent<EventRecorder>();
        return rt;
    }

    // All input injected by one callback falls into the same frame, which is how a test puts a
    // move and a release together. The list is returned by value, so the next step's clear does
    // not touch an earlier result.
    std::vector<std::string> Step(const std::function<void()>& input) {
        events.clear();
        input();
        Frame();
        return events;
    }

    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(EventSystemTest, EventsArriveInOrderFromEnterThroughDragToClickAndExit) {
    Engine::Canvas& canvas = MakeCanvas("Canvas");
    Engine::RectTransform& panel = Target(canvas.GetGameObject(), "Panel", {0, 0}, {600, 400});
    Target(panel.GetGameObject(), "Item", {-100, 0}, {100, 100});
    Target(panel.GetGameObject(), "Other", {100, 0}, {100, 100});
    Frame();

    // Item spans x 490 to 590 around the screen centre at 640. Both objects are entered, the inner
    // one first, while the press that follows goes to Item alone although Panel has a recorder
    // too.
    EXPECT_EQ(Step([] { InjectedInput::MovePointer(540, 360); }), (Events{"enter Item", "enter Panel"}));
    EXPECT_EQ(Step([] { InjectedInput::PressButton(); }), (Events{"down Item"}));
    // Below the drag threshold (10 pixels) nothing is dragged yet.
    EXPECT_EQ(Step([] { InjectedInput::MovePointer(545, 360); }), Events{});
    // The pointer is now about 22 pixels from the press at (540, 360), so the drag begins and its
    // first delta arrives in the same frame. That delta counts from the previous position (545,
    // 360), not from the press.
    EXPECT_EQ(Step([] { InjectedInput::MovePointer(560, 370); }), (Events{"begin-drag Item", "drag 15,10 Item"}));
    EXPECT_EQ(Step([] { InjectedInput::MovePointer(550, 362); }), (Events{"drag -10,-8 Item"}));
    // A drag in progress sends nothing in a frame without movement.
    EXPECT_EQ(Step([] {}), Events{});
    // A drag does not cancel the click: the button comes up over the object it went down on. The
    // end of the drag comes last.
    EXPECT_EQ(Step([] { InjectedInput::ReleaseButton(); }), (Events{"up Item", "click Item", "end-drag Item"}));
    // Moving to the sibling leaves the item only; the panel stays entered.
    EXPECT_EQ(Step([] { InjectedInput::MovePointer(740, 360); }), (Events{"exit Item", "enter Other"}));
    // Down on one object and up on another is no click.
    EXPECT_EQ(Step([] { InjectedInput::PressButton(); }), (Events{"down Other"}));
    // The point (640, 300) lies in the gap between Item and Other but still inside Panel, so
    // nothing new is entered. The move is handled before the release, so a whole drag fits into
    // one frame, and its events go to Other, where the press began.
    EXPECT_EQ(Step([] {
                  InjectedInput::MovePointer(640, 300);
                  InjectedInput::ReleaseButton();
              }),
              (Events{"exit Other", "begin-drag Other", "drag -100,-60 Other", "up Other", "end-drag Other"}));
    // Both edges in one frame: down, up and click in that frame.
    EXPECT_EQ(Step([] { InjectedInput::Click(540, 360); }),
              (Events{"enter Item", "down Item", "up Item", "click Item"}));
    EXPECT_EQ(Step([] { InjectedInput::MovePointer(5, 5); }), (Events{"exit Item", "exit Panel"}));
}

TEST_F(EventSystemTest, ATouchDrivesThePointerAndItsHoverEndsWhenTheFingerLifts) {
    Engine::Canvas& canvas = MakeCanvas("Canvas");
    Target(canvas.GetGameObject(), "Item", {0, 0}, {100, 100});
    Frame();
    EXPECT_EQ(Step([] { InjectedInput::Touch(1, Engine::TouchPhase::Began, 640, 360); }),
              (Events{"enter Item", "down Item"}));
    // The exit follows the click in the frame of the lift, and the empty step after it shows that
    // it is not sent again.
    EXPECT_EQ(Step([] { InjectedInput::Touch(1, Engine::TouchPhase::Ended, 640, 360); }),
              (Events{"up Item", "click Item", "exit Item"}));
    EXPECT_EQ(Step([] {}), Events{});
}

TEST_F(EventSystemTest, HandlersThatFailAreLoggedAndTheOthersStillRun) {
    Engine::Canvas& canvas = MakeCanvas("Canvas");
    Engine::RectTransform& item = Target(canvas.GetGameObject(), "Item", {0, 0}, {100, 100});
    struct Failing : Engine::Behaviour, Engine::IPointerClickHandler {
        void OnPointerClick(PointerEventData&) override { throw std::runtime_error("broken handler"); }
    };
    item.GetGameObject().AddComponent<Failing>();
    // Target already added one recorder, so the throwing handler sits between two and every event
    // is written twice. The second "click Item" proves that the exception did not stop the
    // handlers after it.
    item.GetGameObject().AddComponent<EventRecorder>();
    Frame();
    EXPECT_EQ(Step([] { InjectedInput::Click(640, 360); }),
              (Events{"enter Item", "enter Item", "down Item", "down Item", "up Item", "up Item", "click Item",
                      "click Item"}));
}

struct HitCase {
    const char* name;
    std::vector<std::string> expected;
};

TEST_F(EventSystemTest, HitsAreOrderedTopDownAcrossCanvasesThenByHierarchy) {
    Engine::SortingLayers::Set({"Default", "UI"});
    // Camera-space canvas: under every overlay whatever its order.
    Engine::Canvas& cameraCanvas = MakeCanvas("CameraCanvas");
    cameraCanvas.SetRenderMode(Engine::Canvas::RenderMode::ScreenSpaceCamera);
    cameraCanvas.SetSortingOrder(1000);
    Target(cameraCanvas.GetGameObject(), "InCamera", {0, 0}, {100, 100});
    // Overlays: "UI" above "Default" whatever the order; then order; then enable order.
    Engine::Canvas& low = MakeCanvas("Low");
    low.SetSortingOrder(100);
    Engine::RectTransform& parent = Target(low.GetGameObject(), "Parent", {0, 0}, {300, 300});
    Target(parent.GetGameObject(), "Child", {0, 0}, {100, 100});
    Target(low.GetGameObject(), "LaterSibling", {0, 0}, {100, 100});
    Engine::RectTransform& silent = Target(low.GetGameObject(), "NotATarget", {0, 0}, {100, 100});
    // Without this the element would be hit, since it covers the tested point just like its
    // sibling.
    silent.GetGameObject().GetComponent<Engine::Graphic>()->SetRaycastTarget(false);
    Engine::Canvas& high = MakeCanvas("High");
    high.SetSortingLayerName("UI");
    high.SetSortingOrder(-10);
    Target(high.GetGameObject(), "OnUiLayer", {0, 0}, {100, 100});
    Engine::Canvas& tie = MakeCanvas("Tie");
    // Same layer and order as "Low", so the later canvas has to win the tie.
    tie.SetSortingOrder(100);
    Target(tie.GetGameObject(), "EnabledLater", {0, 0}, {100, 100});
    // Masked away: a child outside its mask's rectangle.
    Engine::RectTransform& mask = MakeBox(low.GetGameObject(), "Mask", {300, 0}, {50, 50});
    mask.GetGameObject().AddComponent<Engine::RectMask2D>();
    // The offsets cancel out (300 - 300), which puts this box over the tested point; the mask
    // around x 300 is what keeps it out of the hits.
    Target(mask.GetGameObject(), "Clipped", {-300, 0}, {100, 100});
    // A canvas that lets the pointer through.
    Engine::Canvas& through = MakeCanvas("Through");
    // With this order it would come ahead of "EnabledLater" if it took part, so its absence is
    // down to the flag below.
    through.SetSortingOrder(10000);
    through.SetReceivesPointerEvents(false);
    Target(through.GetGameObject(), "PassThrough", {0, 0}, {100, 100});
    Frame();

    std::vector<std::string> names;
    for (const Engine::UiRaycastHit& hit : Engine::UiRaycaster::RaycastAll({640, 360}))
        names.push_back(hit.object->Name());
    EXPECT_EQ(names,
              (std::vector<std::string>{"OnUiLayer", "EnabledLater", "LaterSibling", "Child", "Parent", "InCamera"}));

    // Disabling a canvas takes it out.
    high.SetEnabled(false);
    Frame();
    EXPECT_EQ(Engine::UiRaycaster::RaycastAll({640, 360}).front().object->Name(), "EnabledLater");
}

}  // namespace
}  // namespace EngineTest

// Placed outside the namespaces, hence the qualified name; members of the unnamed namespace can be
// reached through EngineTest within this source file.
VELORA_REGISTER_CLASS(EngineTest::EventRecorder)
