// The level's pointer routing: priorities, hover changes, both button edges in one frame, pause and replacement.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/injected_input.h"
#include "engine/input/screen.h"
#include "engine/object/behaviour.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "framework/level/background.h"
#include "framework/level/level_mouse_event.h"
#include "framework/level/level_test_fixture.h"

namespace LevelTest {

// A pointer handler of a given priority, named by its object.
class PointerTarget : public Engine::Behaviour, public Tessel::IOnLevelMouseHandler {
    VELORA_CLASS(PointerTarget, Engine::Behaviour)

public:
    // Read afresh through GetMouseHandlerPriority, so it can be set after AddComponent has
    // returned. Objects made in the middle of a test keep the 1 and so tie with each other.
    std::int32_t priority = 1;
    [[nodiscard]] std::int32_t GetMouseHandlerPriority() const override { return priority; }
};

VELORA_REGISTER_CLASS(PointerTarget)

namespace {

using Tessel::LevelMouseEvent;
using Tessel::LevelMouseEventType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes an event as "Box over". The subtype's number indexes kNames, so the order of the names
// has to follow that of the enum's values. A handle that no longer gives an object, or gives one
// that is not a component, leaves the cast null and is written "<gone>" instead of being
// dereferenced.
std::string Describe(const LevelMouseEvent& e) {
    static const char* const kNames[] = {"over", "out", "down", "up"};
    const auto* object = dynamic_cast<const Engine::Component*>(e.Target().Get());
    const std::string name = object != nullptr ? object->GetGameObject().Name() : "<gone>";
    return name + " " + kNames[static_cast<int>(e.EventSubtype())];
}

// 800×600 pixels, 100 pixels per world unit, the world origin at the centre of the screen.
class LevelPointerTest : public LevelFixture {
protected:
    // Half of the 800 × 600 screen. With the camera at x = 0 this pixel shows the world origin,
    // and a pixel offset divided by 100 is a world coordinate.
    static constexpr float kCentreX = 400;
    static constexpr float kCentreY = 300;

    void SetUp() override { Engine::Screen::SetSize(800, 600); }

    // Wraps the test's own scene code so that a main camera exists before `extra` adds to the
    // scene. `extra` is captured by value because the registered scene builder outlives this call.
    // The scene is built within the call, so a test may let `extra` fill in a local variable by
    // reference.
    TestLevel& LoadWithCamera(std::function<void(Engine::Scene&)> extra = {}) {
        return LoadLevel([extra](Engine::Scene& scene) {
            Engine::GameObject& camera = Engine::GameObject::Create("Main Camera", scene);
            camera.SetTag(Engine::Camera::kMainCameraTag);
            camera.GetTransform().SetLocalPosition({0, 0, -10});
            // Half the height of the view in world units: 600 pixels show 2 × 3 units, which gives
            // the 100 pixels per unit all positions here rest on.
            camera.AddComponent<Engine::Camera>()._orthographicSize = 3.0f;
            if (extra) extra(scene);
        });
    }

    // The collider keeps its default outline, which the tests count on being one unit wide and
    // high: a target at x = 0.2 covers -0.3 to 0.7, or pixels 370 to 470.
    static PointerTarget& AddTarget(Engine::Scene& scene, const std::string& name, Engine::Vec3 position,
                                    std::int32_t priority) {
        Engine::GameObject& object = Engine::GameObject::Create(name, scene);
        object.GetTransform().SetLocalPosition(position);
        object.AddComponent<Engine::BoxCollider2D>();
        auto& target = object.AddComponent<PointerTarget>();
        target.priority = priority;
        return target;
    }

    // No collider is added here, as the Background component brings its own. The scale of 6 makes
    // it reach from -3 to 3, well beyond the targets placed on it.
    static void AddBackground(Engine::Scene& scene) {
        Engine::GameObject& object = Engine::GameObject::Create("Background", scene);
        object.GetTransform().SetLocalScale({6, 6, 1});
        object.AddComponent<Tessel::Background>();
    }

    // An injected position has its effect only when a frame runs, so each call stands for one
    // round of routing.
    void MoveTo(float x, float y) {
        Engine::InjectedInput::MovePointer(x, y);
        driver.RunFrames(1);
    }

    // As a member of the derived fixture it is made after the runtime of the base and destroyed
    // before it. It listens before any level is loaded, so events of the loading frame are
    // recorded too.
    EventRecorder<LevelMouseEvent> events{Describe};
};

TEST_F(LevelPointerTest, TheHandlerOfHighestPriorityUnderThePointerGetsTheEvents) {
    LoadWithCamera([](Engine::Scene& scene) {
        AddBackground(scene);
        AddTarget(scene, "Low", {0, 0, 0}, 1);
        AddTarget(scene, "High", {0.2f, 0, 0}, 2);
        AddTarget(scene, "Tie", {0.4f, 0, 0}, 2);
    });

    // The offset of 30 pixels is x = 0.3, inside Low (-0.5 to 0.5), High (-0.3 to 0.7) and Tie
    // (-0.1 to 0.9). The next stop at -0.4 lies left of High's edge, and -2.5 is still within the
    // background's -3.
    MoveTo(kCentreX + 30, kCentreY);    // Low, High and Tie overlap; High is the earlier of the two highest
    MoveTo(kCentreX - 40, kCentreY);    // only Low over the background
    MoveTo(kCentreX - 250, kCentreY);   // only the background
    MoveTo(kCentreX + 1000, kCentreY);  // nothing
    EXPECT_THAT(events.lines,
                ElementsAre("High over", "High out", "Low over", "Low out", "Background over", "Background out"));
}

TEST_F(LevelPointerTest, ThePressAndTheReleaseOfOneFrameAreBothDeliveredDownFirst) {
    LoadWithCamera([](Engine::Scene& scene) { AddTarget(scene, "Box", {0, 0, 0}, 1); });
    // Both edges are injected before a single frame runs. The pointer also arrives in that frame,
    // so the hover has to be settled first for the press to find its target.
    Engine::InjectedInput::Click(kCentreX, kCentreY);
    driver.RunFrames(1);
    EXPECT_THAT(events.lines, ElementsAre("Box over", "Box down", "Box up"));

    // Edges over nothing go nowhere.
    events.lines.clear();
    // The hover left from the first click still ends with an "out", while the press and the
    // release find no handler.
    Engine::InjectedInput::Click(kCentreX + 1000, kCentreY);
    driver.RunFrames(1);
    EXPECT_THAT(events.lines, ElementsAre("Box out"));
}

TEST_F(LevelPointerTest, NoPointerEventsWhilePausedOrWhileTheMouseIsIgnored) {
    TestLevel& level = LoadWithCamera([](Engine::Scene& scene) { AddTarget(scene, "Box", {0, 0, 0}, 1); });
    // Clicks made while paused are dropped, not kept for later: the frames after the pause must
    // not deliver them.
    level.SetPaused(true);
    Engine::InjectedInput::Click(kCentreX, kCentreY);
    driver.RunFrames(2);
    // No frame runs between the end of the pause and the start of ignoring the mouse, so there is
    // no moment at which the level may route.
    level.SetPaused(false);
    level.SetIgnoreMouse(true);
    Engine::InjectedInput::Click(kCentreX, kCentreY);
    driver.RunFrames(2);
    EXPECT_THAT(events.lines, IsEmpty());

    // The pointer has not moved since the last click, yet the hover is found in the next frame.
    // Neither of the earlier clicks comes with it.
    level.SetIgnoreMouse(false);
    driver.RunFrames(1);
    EXPECT_THAT(events.lines, ElementsAre("Box over"));
}

TEST_F(LevelPointerTest, AReplacedHoveredObjectHearsNothingMoreAndItsReplacementGetsTheHover) {
    LoadWithCamera([](Engine::Scene& scene) { AddTarget(scene, "Old", {0, 0, 0}, 1); });
    MoveTo(kCentreX, kCentreY);
    ASSERT_THAT(events.lines, ElementsAre("Old over"));

    // The object is swapped for a copy in its place, as a state transition with a replacement does.
    Engine::GameObject* old = Engine::FindGameObject("Old");
    ASSERT_NE(old, nullptr);
    // Destruction waits for the end of the next frame, so the old object is still there when the
    // click below is routed.
    Engine::Destroy(*old);
    PointerTarget* replacement = nullptr;
    // Makes the replacement during the run of frames below. It is given no position and so stands
    // at the origin, where the old object was, with the same default priority of 1.
    driver.AtFrame(Engine::Time::FrameCount() + 1, [&] {
        Engine::GameObject& object = Engine::GameObject::Create("New");
        object.AddComponent<Engine::BoxCollider2D>();
        replacement = &object.AddComponent<PointerTarget>();
    });
    Engine::InjectedInput::Click(kCentreX, kCentreY);
    // Runs the click's frame and two more, enough for the hover to pass on. The expected lines
    // hold no "Old out": a destroyed object is not told that the pointer left it.
    driver.RunFrames(3);
    ASSERT_NE(replacement, nullptr);
    // The click frame still routed to the old object (it is destroyed at the end of that frame).
    EXPECT_THAT(events.lines, ElementsAre("Old over", "Old down", "Old up", "New over"));
}

TEST_F(LevelPointerTest, TheBackgroundHasATriggerPolygonColliderOnceEnabled) {
    LoadWithCamera([](Engine::Scene& scene) { AddBackground(scene); });
    Engine::GameObject* background = Engine::FindGameObject("Background");
    ASSERT_NE(background, nullptr);
    const auto* collider = background->GetComponent<Engine::PolygonCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->IsTrigger());
    // Loading has already run a frame with the component enabled. AddBackground adds no collider
    // itself, so the single one comes with the component, and enabling must not leave a second
    // beside it.
    EXPECT_EQ(background->GetComponents<Engine::PolygonCollider2D>().size(), 1u);
}

TEST_F(LevelPointerTest, APanelThatTakesThePointerKeepsItFromTheLevelBelow) {
    Engine::UiImage* panel = nullptr;
    LoadWithCamera([&panel](Engine::Scene& scene) {
        AddTarget(scene, "Box", {0, 0, 0}, 1);
        Engine::GameObject& canvas = Engine::GameObject::Create("Canvas", scene);
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        // A 200 × 100 pixel panel over the left half of the box.
        Engine::GameObject& element = Engine::GameObject::Create("Panel", scene, &canvas);
        auto& rect = element.AddComponent<Engine::RectTransform>();
        // With both anchors on the middle of the canvas, the size delta is the panel's own size
        // and the position is counted from the centre. The panel covers pixels 200 to 400 across,
        // the box 350 to 450, so they share 350 to 400.
        rect._anchorMin = rect._anchorMax = rect._pivot = {0.5f, 0.5f};
        rect._anchoredPosition = {-100, 0};
        rect._sizeDelta = {200, 100};
        panel = &element.AddComponent<Engine::UiImage>();
    });
    ASSERT_NE(panel, nullptr);

    // Pixel 380 is inside both. The panel takes everything, so this click adds no line, not even a
    // hover.
    Engine::InjectedInput::Click(kCentreX - 20, kCentreY);  // over the panel and the box
    driver.RunFrames(1);
    MoveTo(kCentreX + 30, kCentreY);                        // over the box only
    Engine::InjectedInput::Click(kCentreX - 20, kCentreY);  // back over the panel: the box is left
    driver.RunFrames(1);
    EXPECT_THAT(events.lines, ElementsAre("Box over", "Box out"));

    // A graphic that does not take the pointer (a label, a marker) lets it through.
    events.lines.clear();
    // The pointer stays at pixel 380, where the box had just been left. With the panel letting it
    // through, the same click now reaches the box in full.
    panel->SetRaycastTarget(false);
    Engine::InjectedInput::Click(kCentreX - 20, kCentreY);
    driver.RunFrames(1);
    EXPECT_THAT(events.lines, ElementsAre("Box over", "Box down", "Box up"));
}

// The pointer stays where it is while the world under it changes: every change that alters what lies
// under the pointer, or which of the handlers there comes first, is routed at the next frame; a frame in
// which nothing changed routes nothing.
TEST_F(LevelPointerTest, ChangesUnderAStillPointerAreRoutedAsIfThePointerHadMoved) {
    PointerTarget* mover = nullptr;
    LoadWithCamera([&mover](Engine::Scene& scene) {
        AddBackground(scene);
        // At 2.5 the box covers 2.0 to 3.0, over the background but clear of the pointer at 0.
        mover = &AddTarget(scene, "Mover", {2.5f, 0, 0}, 1);
    });
    ASSERT_NE(mover, nullptr);
    MoveTo(kCentreX, kCentreY);
    ASSERT_THAT(events.lines, ElementsAre("Background over"));

    // Null until the steps that create them have run. The helpers below take the pointer as an
    // argument when a step is applied, so they see the value set by then.
    PointerTarget* newcomer = nullptr;
    PointerTarget* twin = nullptr;
    const auto object = [](PointerTarget* target) -> Engine::GameObject& { return target->GetGameObject(); };
    const auto box = [&](PointerTarget* target) -> Engine::BoxCollider2D& {
        return *object(target).GetComponent<Engine::BoxCollider2D>();
    };
    // The object is made at the origin, right under the pointer, with priority 1. That beats the
    // background and ties with the other targets.
    const auto appear = [](const std::string& name) -> PointerTarget& {
        Engine::GameObject& made = Engine::GameObject::Create(name);
        made.AddComponent<Engine::BoxCollider2D>();
        return made.AddComponent<PointerTarget>();
    };
    // One change to the world and the exact lines that the single frame after it must give. An
    // empty list means that nothing may be routed.
    struct Step {
        std::string change;
        std::function<void()> apply;
        std::vector<std::string> expected;
    };
    // The steps share one world, and each starts from what the one before left, so they cannot be
    // reordered or run alone. Destroying the hovered twin takes two of them: its own frame still
    // ends with the twin as the hovered object, and only the next frame finds the background,
    // without a "Twin out".
    const std::vector<Step> steps{
        {"nothing", [] {}, {}},
        {"an object moves under the pointer",
         [&] {
             object(mover).GetTransform().SetLocalPosition({0.1f, 0, 0});
         },
         {"Background out", "Mover over"}},
        {"an object leaves the pointer",
         [&] {
             object(mover).GetTransform().SetLocalPosition({2.5f, 0, 0});
         },
         {"Mover out", "Background over"}},
        {"an object far from the pointer moves",
         [&] {
             // Still clear of the pointer, as the box now starts at 1.9. The last step moves the
             // camera to this very x.
             object(mover).GetTransform().SetLocalPosition({2.4f, 0, 0});
         },
         {}},
        {"an object appears under the pointer",
         [&] { newcomer = &appear("Newcomer"); },
         {"Background out", "Newcomer over"}},
        {"its collider is switched off", [&] { box(newcomer).SetEnabled(false); }, {"Newcomer out", "Background over"}},
        {"and on again", [&] { box(newcomer).SetEnabled(true); }, {"Background out", "Newcomer over"}},
        {"a handler of the same priority appears under it (the older one stays first)",
         [&] { twin = &appear("Twin"); },
         {}},
        {"the newer one is drawn above",
         [&] {
             // Both have priority 1, so the sorting order decides: 2 goes before 1, although the
             // twin is the younger object.
             object(newcomer).AddComponent<Engine::SpriteRenderer>().SetSortingOrder(1);
             object(twin).AddComponent<Engine::SpriteRenderer>().SetSortingOrder(2);
         },
         {"Newcomer out", "Twin over"}},
        {"the draw order turns round",
         [&] { object(twin).GetComponent<Engine::SpriteRenderer>()->SetSortingOrder(0); },
         {"Twin out", "Newcomer over"}},
        {"the outline under the pointer shrinks away",
         [&] {
             // The outline now covers 0.35 to 0.45. Shrinking alone would not do, since a box of
             // 0.1 around the origin still holds the pointer.
             box(newcomer).SetSize({0.1f, 0.1f});
             box(newcomer).SetOffset({0.4f, 0});
         },
         {"Newcomer out", "Twin over"}},
        {"the hovered object is destroyed", [&] { Engine::Destroy(object(twin)); }, {}},
        {"its replacement under the pointer is the background", [] {}, {"Background over"}},
        {"the outline comes back under the pointer",
         [&] {
             box(newcomer).SetSize({1, 1});
             box(newcomer).SetOffset({0, 0});
         },
         {"Background out", "Newcomer over"}},
        {"its object is deactivated", [&] { object(newcomer).SetActive(false); }, {"Newcomer out", "Background over"}},
        {"the camera moves the view under the still pointer",
         [&] {
             // The pixel in the middle of the screen now shows x = 2.4, the centre of the mover.
             // Neither the pointer nor the mover has changed its place.
             Engine::Camera::Main()->GetGameObject().GetTransform().SetLocalPosition({2.4f, 0, -10});
         },
         {"Background out", "Mover over"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        // Cleared before the change is applied, so an event sent by the change itself would count
        // against the step as well.
        events.lines.clear();
        step.apply();
        driver.RunFrames(1);
        EXPECT_EQ(events.lines, step.expected);
    }
}

}  // namespace
}  // namespace LevelTest
