// The context menu's press handler and ring on the fixture level: orders, refusals and their feedback.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "framework/core/listener_owner.h"
#include "framework/economy/resource.h"
#include "framework/economy/work_component.h"
#include "game/level_ui/context_menu_event.h"
#include "game/level_ui/no_resource_event.h"
#include "tests/game/level_ui/menu_fixture.h"

namespace MenuTest {
namespace {

// Writes down the menu's announcements in the order they arrive.
class Announcements : public Tessel::ListenerOwner {
public:
    // Both listeners write to the same `lines`, so the vector also shows how the two event kinds
    // interleave. Recording starts at construction, so a test that creates this object late leaves
    // the earlier announcements out.
    Announcements() {
        Tessel::EventManager::Instance()->AddEventListener<Velora::NoResourceEvent>(this, &Announcements::OnNoResource);
        Tessel::EventManager::Instance()->AddEventListener<Velora::ContextMenuEvent>(this,
                                                                                     &Announcements::OnContextMenu);
    }
    // An event without a target is written as "-", so it still leaves a line and no null target is
    // read.
    void OnNoResource(const Velora::NoResourceEvent& e) {
        lines.push_back("NoResource " + (e.Target() ? e.Target()->Name() : std::string("-")));
    }
    // Every subtype except Show is written as NO_RESOURCE. A further subtype would need its own
    // branch here, or the expected lines could no longer tell the two apart.
    void OnContextMenu(const Velora::ContextMenuEvent& e) {
        lines.push_back(std::string(e.EventSubtype() == Velora::ContextMenuEventType::Show ? "Show " : "NO_RESOURCE ") +
                        (e.Target() ? e.Target()->Name() : std::string("-")));
    }
    std::vector<std::string> lines;
};

// Something on the level that is not a level object (the ground).
class Ground : public Engine::Behaviour, public Tessel::IOnLevelMouseHandler {
public:
    [[nodiscard]] std::int32_t GetMouseHandlerPriority() const override { return 0; }
};

using MenuPressTest = MenuFixture;

// The rubble's state offers one task, so the press itself places the order. `menuShows` holds the
// announced task count, here 1, even though no item is laid out.
TEST_F(MenuPressTest, ASingleAffordableTaskIsOrderedAtOnceWithoutARing) {
    BuildInterface();
    // The baseline is taken after the interface is built, so sounds that the set-up may have
    // started do not count against the press.
    const std::size_t soundsBefore = SoundsPlaying();
    PressAt(Object("Rubble"));
    EXPECT_TRUE(Queued(Object("Rubble"), Task("Task_ClearRubble")));
    EXPECT_EQ(QueueSize(), 1u);
    // Listeners still hear the count; no ring, no exit button, no feedback.
    EXPECT_EQ(menuShows, std::vector<std::int32_t>{1});
    EXPECT_TRUE(menu->ContextMenuItems().empty());
    EXPECT_FALSE(menu->ExitButton()->ActiveSelf());
    EXPECT_EQ(menu->LastRefusalKey(), "");
    EXPECT_EQ(SoundsPlaying(), soundsBefore);
}

// The same press is made on a level that has not started and on one that has, which pins the
// difference on the started flag. The open ring then serves to show what a press on a non-level
// object does.
TEST_F(MenuPressTest, PressesBeforeTheStartDoNothingAndOtherTargetsOnlyCloseTheMenu) {
    BuildInterface();
    Tessel::LevelObject& rubble = Object("Rubble");
    rubble.CurrentState()->SetTasks({Task("Task_ClearRubble"), Task("Task_ChopLog")});

    // With the flag off the press must not reach the listeners either, which is why `menuShows` is
    // checked along with the items.
    session->Level()->SetStarted(false);
    PressAt(rubble);
    EXPECT_TRUE(menu->ContextMenuItems().empty());
    EXPECT_TRUE(menuShows.empty());
    session->Level()->SetStarted(true);

    PressAt(rubble);
    // Both conditions are asserted: the later checks that the ring and the exit button are gone
    // prove nothing unless they were there first.
    ASSERT_EQ(menu->ContextMenuItems().size(), 2u);
    ASSERT_TRUE(menu->ExitButton()->ActiveSelf());
    Engine::GameObject& groundObject = Engine::GameObject::Create("Ground");
    Press(groundObject.AddComponent<Ground>());
    EXPECT_TRUE(menu->ContextMenuItems().empty());
    EXPECT_FALSE(menu->ExitButton()->ActiveSelf());
    EXPECT_EQ(QueueSize(), 0u);
    // The single entry 2 comes from the press that opened the ring. Neither the press before the
    // start nor the one on the ground added a count.
    EXPECT_EQ(menuShows, std::vector<std::int32_t>{2});
}

// Three counts are kept apart here: the state has three tasks and listeners hear 3, but two items
// are built. The angle between items follows the 3, while the items fill the slots one after
// another.
TEST_F(MenuPressTest, ARingLeavesRestrictedTasksOutButLaysTheOthersOutForTheFullCount) {
    BuildInterface();
    Announcements announcements;
    Tessel::LevelObject& rubble = Object("Rubble");
    // The gate task is restricted on this level.
    rubble.CurrentState()->SetTasks({Task("Task_ClearRubble"), Task("Task_OpenGate"), Task("Task_ChopLog")});
    PressAt(rubble);

    // The target of the Show event is the object named "Context Menu", not the rubble that was
    // pressed.
    EXPECT_EQ(announcements.lines, std::vector<std::string>{"Show Context Menu"});
    EXPECT_EQ(menuShows, std::vector<std::int32_t>{3});
    EXPECT_TRUE(menu->ExitButton()->ActiveSelf());
    const std::vector<Velora::ContextMenuItem*> items = Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->Task(), Task("Task_ClearRubble"));
    // The restricted task stood between these two, so the third task of the state becomes the
    // second item. No empty item marks the gap.
    EXPECT_EQ(items[1]->Task(), Task("Task_ChopLog"));
    EXPECT_EQ(items[0]->LevelObject(), &rubble);
    // N = 3: straight up, then 120 degrees clockwise.
    const Engine::Vec3 first = items[0]->GetTransform().LocalPosition();
    // Slot 1 of 3 on a radius of 120 gives x = 120 * sin(120°) = 103.923 and y = 120 * cos(120°) =
    // -60. Layout for two items would give (0, -120), and leaving the restricted task's slot free
    // would give x = -103.923.
    const Engine::Vec3 second = items[1]->GetTransform().LocalPosition();
    EXPECT_NEAR(first.x, 0.0f, 1e-3f);
    EXPECT_NEAR(first.y, 120.0f, 1e-3f);
    EXPECT_NEAR(second.x, 103.923f, 1e-3f);
    EXPECT_NEAR(second.y, -60.0f, 1e-3f);
    // The sprites of the task's entry: highlighted = hover, pressed = normal, selected = pressed; the label empty.
    Engine::Button* button = items[0]->GetButton();
    EXPECT_EQ(button->GetTransition(), Engine::Selectable::Transition::SpriteSwap);
    EXPECT_EQ(button->GetSpriteState()._highlightedSprite.Get(), sprites[0].get());
    EXPECT_EQ(button->GetSpriteState()._pressedSprite.Get(), sprites[1].get());
    EXPECT_EQ(button->GetSpriteState()._selectedSprite.Get(), sprites[2].get());
    // The image at rest uses the same sprite as the pressed state, sprites[1]; the hover sprite is
    // a different one.
    EXPECT_EQ(button->GetImage()->GetSprite(), sprites[1].get());
    EXPECT_EQ(items[0]->_text->GetText(), "");

    // Choosing orders the task and closes the menu.
    items[1]->Choose();
    EXPECT_TRUE(Queued(rubble, Task("Task_ChopLog")));
    // The pointers in `items` were taken while the ring was open. From here on the test asks the
    // menu itself and no longer goes through them.
    EXPECT_TRUE(menu->ContextMenuItems().empty());
    EXPECT_FALSE(menu->ExitButton()->ActiveSelf());
}

// The ring is opened twice with different tasks, so that a copy which has worn a task's sprites
// must go back to its own look. The second opening swaps the order to put the unlisted task on
// that copy.
TEST_F(MenuPressTest, ATaskWithoutASpriteEntryKeepsTheButtonsOwnLookAlsoOnAReusedCopy) {
    BuildInterface();
    Tessel::LevelObject& rubble = Object("Rubble");
    rubble.CurrentState()->SetTasks({Task("Task_ClearRubble"), Task("Task_ChopLog")});
    PressAt(rubble);
    ASSERT_EQ(Items().size(), 2u);
    // The address is kept across Clear() for one comparison. It proves that the second ring really
    // reuses this copy; with a fresh one the look checks below would pass without testing any
    // reset.
    const Velora::ContextMenuItem* firstCopy = Items()[0];
    menu->Clear();

    // The first copy comes back for a task that no entry lists.
    rubble.CurrentState()->SetTasks({Task("Task_OpenCrate"), Task("Task_ClearRubble")});
    PressAt(rubble);
    const std::vector<Velora::ContextMenuItem*> items = Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], firstCopy);
    EXPECT_EQ(items[0]->Task(), Task("Task_OpenCrate"));
    Engine::Button* own = items[0]->GetButton();
    // Three things have to be undone on the reused button: the transition mode, the image's sprite
    // and the swap sprites. Leaving out one of them would let the look of Task_ClearRubble show
    // through on Task_OpenCrate.
    EXPECT_EQ(own->GetTransition(), Engine::Selectable::Transition::ColorTint);
    EXPECT_EQ(own->GetImage()->GetSprite(), sprites[3].get());
    EXPECT_EQ(own->GetSpriteState()._highlightedSprite.Get(), nullptr);
    // The other copy held Task_ChopLog before and now holds Task_ClearRubble, so it must take the
    // sprites of its new task.
    EXPECT_EQ(items[1]->GetButton()->GetImage()->GetSprite(), sprites[1].get());
}

// The tower's task lacks two kinds of resource. Each kind yields a pair, first the NoResourceEvent
// naming the resource and then the menu event naming the tower, so two kinds make four lines.
TEST_F(MenuPressTest, AnUnaffordableSingleTaskAnnouncesEachMissingKindAndSoundsOnce) {
    BuildInterface();
    Announcements announcements;
    const std::size_t soundsBefore = SoundsPlaying();
    PressAt(Object("Tower"));

    EXPECT_EQ(QueueSize(), 0u);
    EXPECT_EQ(announcements.lines, (std::vector<std::string>{"NoResource Wood", "NO_RESOURCE Tower", "NoResource Stone",
                                                             "NO_RESOURCE Tower"}));
    // The refusal sound and one no-resource sound.
    EXPECT_EQ(SoundsPlaying(), soundsBefore + 2);
    // The sound total rises by 2, not by 3 as it would with one no-resource sound per missing
    // kind. This line confirms that the no-resource source is one of those playing.
    EXPECT_TRUE(noResourceSound->NoResourceAudioSource().IsPlaying());
    // The missing-resources tooltip.
    EXPECT_TRUE(Velora::Tooltip::Instance()->IsShown());
    // The text is searched, not compared as a whole, because it holds colour markup besides the
    // key.
    EXPECT_NE(TooltipText().find("no_resources"), std::string::npos) << TooltipText();
    EXPECT_NE(TooltipText().find(Velora::Tooltip::RED_COLOR), std::string::npos) << TooltipText();
    // The count is announced although the order is then refused for lack of resources.
    EXPECT_EQ(menuShows, std::vector<std::int32_t>{1});
}

// This is the counterpart of the direct press on the tower: the same task and the same missing
// kinds, but chosen from a ring. The resource events and both sounds stay, while the NO_RESOURCE
// menu events are absent and the tooltip is the bare key.
TEST_F(MenuPressTest, AnUnaffordableChoiceInTheRingKeepsTheMenuOpenAndAnnouncesNoMenuEvent) {
    BuildInterface();
    Tessel::LevelObject& rubble = Object("Rubble");
    rubble.CurrentState()->SetTasks({Task("Task_ClearRubble"), Task("Task_BuildTower")});
    PressAt(rubble);
    ASSERT_EQ(Items().size(), 2u);
    // Created after the ring has opened, so the Show line is not in the list and the comparison
    // covers the choice alone.
    Announcements announcements;
    const std::size_t soundsBefore = SoundsPlaying();
    Items()[1]->Choose();

    EXPECT_EQ(announcements.lines, (std::vector<std::string>{"NoResource Wood", "NoResource Stone"}));
    EXPECT_EQ(SoundsPlaying(), soundsBefore + 2);
    EXPECT_EQ(TooltipText(), "no_resources");
    // Both items remain, so another task can still be chosen without pressing the object again.
    EXPECT_EQ(Items().size(), 2u);
    EXPECT_EQ(QueueSize(), 0u);
}

// Each row presses one object and compares the refusal key, the tooltip, the sounds and the
// announced counts. The counts tell how far the press got: {1} means that listeners heard of it,
// an empty list means it was stopped earlier.
TEST_F(MenuPressTest, RefusalsShowTheirTextAndTheDarkAndTheRoadStopBeforeAnyListenerHears) {
    struct Case {
        const char* object;
        const char* key;
        // Turned into 0 or 1 extra sounds when the totals are compared.
        bool sound;
        std::vector<std::int32_t> menuShows;
    };
    const Case cases[] = {
        // The gate's only task is restricted: the level still handled the press.
        {"Gate", "Blocked", false, {1}},
        // The shed stands in the "Light" collider under the pointer.
        {"Dark shed", "ObjectInDark", false, {}},
    };
    BuildInterface();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        // The list grows with each announced press, so without this a row would also see the
        // counts of the rows before it.
        menuShows.clear();
        const std::size_t soundsBefore = SoundsPlaying();
        PressAt(Object(c.object));
        EXPECT_EQ(menu->LastRefusalKey(), c.key);
        // The tooltip shows the key itself as its text, so one expected string serves both checks.
        EXPECT_EQ(TooltipText(), c.key);
        EXPECT_EQ(SoundsPlaying(), soundsBefore + (c.sound ? 1 : 0));
        EXPECT_EQ(menuShows, c.menuShows);
    }
    EXPECT_EQ(QueueSize(), 0u);
}

// Three orders to unreachable objects fill the limit, a fourth is refused, and cancelling one
// frees exactly one place. The object refused first is then accepted, and the one whose order was
// cancelled is refused in its turn.
TEST_F(MenuPressTest, AFourthUnreachableOrderIsRefusedUntilOneOfTheThreeEnds) {
    BuildInterface();
    for (const char* name : {"Far crate", "Far log", "Far rubble"}) {
        SCOPED_TRACE(name);
        PressAt(Object(name));
        // The expected task is read from each object's state because the three objects do not
        // share one task.
        EXPECT_TRUE(Queued(Object(name), Object(name).CurrentState()->Tasks().front().Get()));
    }
    EXPECT_EQ(menu->IgnorePathBlokerCount(), 3);
    ASSERT_EQ(menu->BlockedTasks().size(), 3u);
    // Blocked orders are kept as pairs of task and object in the order of the presses. The object
    // is needed as well, because the crate and the shed are both ordered with Task_OpenCrate.
    EXPECT_EQ(menu->BlockedTasks()[0].first, Task("Task_OpenCrate"));
    EXPECT_EQ(menu->BlockedTasks()[0].second, &Object("Far crate"));

    const std::size_t soundsBefore = SoundsPlaying();
    PressAt(Object("Far shed"));
    EXPECT_FALSE(Queued(Object("Far shed"), Task("Task_OpenCrate")));
    EXPECT_EQ(TooltipText(), "no_path");
    EXPECT_EQ(SoundsPlaying(), soundsBefore + 1);
    // Three entries for four presses: the refused one was turned away before its count was
    // announced.
    EXPECT_EQ(menuShows, (std::vector<std::int32_t>{1, 1, 1}));
    // The marker draws the road from the base towards the shed.
    session->Step();
    session->Step();
    EXPECT_GT(drawer->PointCount(), 0u);

    // Reachable work is never limited.
    PressAt(Object("Rubble"));
    EXPECT_TRUE(Queued(Object("Rubble"), Task("Task_ClearRubble")));

    // One of the three is called off: the shed may be ordered, and then the count is full again.
    Tessel::TaskManager::Instance()->CancelTask(Tessel::TaskManager::Instance()->TasksQueue().front().get());
    // The front of the queue is the oldest order, the far crate's. Cancelling it must lower the
    // count from 3 to 2 without a further press.
    EXPECT_EQ(menu->IgnorePathBlokerCount(), 2);
    PressAt(Object("Far shed"));
    EXPECT_TRUE(Queued(Object("Far shed"), Task("Task_OpenCrate")));
    EXPECT_EQ(menu->IgnorePathBlokerCount(), 3);
    PressAt(Object("Far crate"));
    // The far crate had been accepted at the start, but its place has gone to the shed. Having
    // been ordered before gives it no priority.
    EXPECT_FALSE(Queued(Object("Far crate"), Task("Task_OpenCrate")));
    EXPECT_EQ(TooltipText(), "no_path");
}

// An unknown base tag makes the menu treat every path as blocked. That shows in a refusal only
// once the limit of three is used up, so the far orders come first and the nearby rubble is
// pressed last.
TEST_F(MenuPressTest, WithoutABasePointEveryObjectCountsAsUnreachable) {
    BuildInterface();
    menu->_baseTag = "No Such Base";
    // Changing the tag alone is not enough for the test; this call makes the menu look for its
    // base again, and the search ends with null.
    menu->BaseChanged();
    EXPECT_EQ(menu->BasePoint(), nullptr);
    // LevelOrders keeps its own base and counts the far orders.
    for (const char* name : {"Far crate", "Far log", "Far rubble"}) PressAt(Object(name));
    // Asserted because the rubble would otherwise be accepted as one of the three permitted
    // unreachable orders, and its refusal could not be observed.
    ASSERT_EQ(menu->IgnorePathBlokerCount(), 3);
    // The menu judges even the rubble next to the camp unreachable, and there is no base to draw from.
    PressAt(Object("Rubble"));
    EXPECT_EQ(QueueSize(), 3u);
    EXPECT_EQ(TooltipText(), "no_path");
    session->Step();
    EXPECT_EQ(drawer->PointCount(), 0u);
}

// With an empty task list a press has nothing to order and acts on the object's queued task
// instead. The rubble's task has no progress and is cancelled; the log's task stands at 0.25 and
// stays.
TEST_F(MenuPressTest, APressOnAnObjectWithoutTasksCancelsItsTaskUntilWorkHasBegun) {
    BuildInterface();
    Tessel::LevelObject& rubble = Object("Rubble");
    PressAt(rubble);
    ASSERT_EQ(QueueSize(), 1u);
    // The order is already queued at this point, so emptying the list changes what the next press
    // can offer but leaves the order in place.
    rubble.CurrentState()->SetTasks({});
    PressAt(rubble);
    EXPECT_EQ(QueueSize(), 0u);

    Tessel::LevelObject& log = Object("Log");
    PressAt(log);
    ASSERT_EQ(QueueSize(), 1u);
    log.CurrentState()->SetTasks({});
    log.GetGameObject().GetComponent<Tessel::WorkComponent>()->SetWorkProgress(0.25f);
    PressAt(log);
    EXPECT_EQ(QueueSize(), 1u);
    // Four presses were made, but just the two that placed orders announced a count. Neither the
    // cancelling press nor the ineffective one did.
    EXPECT_TRUE(menuShows.size() == 2u);
}

// A creature lies over the rubble, so one press hits both. The rubble is pressed first with no
// matching mouse task and then with its own task as the mouse task, which shows that the filter
// compares tasks and does not block the object itself.
TEST_F(MenuPressTest, APressThatAlsoHitsAMouseMayOrderTheMouseTaskOnly) {
    // The creature is created in the callback handed to BuildInterface, as part of setting the
    // level up.
    BuildInterface(0.0f, [this] {
        Engine::GameObject& vole = Engine::GameObject::Create("Vole");
        // The tag sits on the parent while the collider sits on its child "Body". The menu
        // therefore has to get from the collider it hits to the tagged object above it.
        vole.SetTag("Mouse");
        vole.GetTransform().SetPosition(Object("Rubble").GetTransform().Position());
        Engine::GameObject& body = Engine::GameObject::Create("Body", *vole.GetScene(), &vole);
        // The box is 2 by 2 units and centred on the rubble's position, so that a press on the
        // rubble falls inside it too.
        body.AddComponent<Engine::BoxCollider2D>().SetSize({2.0f, 2.0f});
    });
    Tessel::LevelObject& rubble = Object("Rubble");
    PressAt(rubble);
    EXPECT_TRUE(menu->ClickOnMouse());
    EXPECT_EQ(QueueSize(), 0u);
    EXPECT_TRUE(menuShows.empty());
    // The filtered press is silent: no order, no announced count and no refusal key.
    EXPECT_EQ(menu->LastRefusalKey(), "");

    menu->_mouseTask = Task("Task_ClearRubble");
    PressAt(rubble);
    EXPECT_TRUE(Queued(rubble, Task("Task_ClearRubble")));

    // Away from the creature the filter is off again.
    PressAt(Object("Log"));
    EXPECT_FALSE(menu->ClickOnMouse());
    EXPECT_TRUE(Queued(Object("Log"), Task("Task_ChopLog")));
}

// The gate works at two points. A press is dropped if none of the state's tasks is on the list; if
// one is, the ring opens with both tasks and the list is applied again to the choice.
TEST_F(MenuPressTest, ATutorialStepHoldsPressesAndRingChoicesToItsTasks) {
    BuildInterface();
    Tessel::LevelObject& rubble = Object("Rubble");
    // The first value switches the step on, the second lists the tasks it allows. The rubble's own
    // Task_ClearRubble is not among them.
    Velora::LevelOrders::Instance()->SetTutorialGate({true, {Task("Task_ChopLog")}});
    // None of the state's tasks is allowed: nothing at all happens.
    PressAt(rubble);
    EXPECT_EQ(QueueSize(), 0u);
    EXPECT_TRUE(menuShows.empty());

    rubble.CurrentState()->SetTasks({Task("Task_ClearRubble"), Task("Task_ChopLog")});
    PressAt(rubble);
    ASSERT_EQ(Items().size(), 2u);
    // The forbidden choice neither orders nor closes anything, so the permitted item stays within
    // reach.
    Items()[0]->Choose();
    EXPECT_EQ(QueueSize(), 0u);
    EXPECT_EQ(Items().size(), 2u);
    // The ring's check reads the list whether or not the step is on.
    Velora::LevelOrders::Instance()->SetTutorialGate({false, {Task("Task_ChopLog")}});
    // The same item is chosen again with the step switched off but the list unchanged, and it is
    // still refused.
    Items()[0]->Choose();
    EXPECT_EQ(QueueSize(), 0u);
    Items()[1]->Choose();
    EXPECT_TRUE(Queued(rubble, Task("Task_ChopLog")));
}

}  // namespace
}  // namespace MenuTest
