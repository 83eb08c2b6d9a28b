// Tests of the level interface's and the mechanics' triggers: which events of their class they count.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "engine/platform/platform_info.h"
#include "engine/runtime/runtime.h"
#include "framework/core/event_manager.h"
#include "game/level_ui/context_menu_trigger.h"
#include "game/level_ui/dialog_trigger.h"
#include "game/level_ui/start_game_button_trigger.h"
#include "game/level_ui/tutorial_trigger.h"
#include "game/mechanics/druid_trigger.h"
#include "game/mechanics/mouse_trigger.h"

namespace {

// Feeds triggers a fixed run of events and checks how many their handlers count. CountAfter
// configures a trigger, takes a handler from it, starts the handler and only then dispatches the
// events through the shared EventManager. The tests vary one property at a time, such as the
// index, the subtype or the event class, so that a wrong count points to the condition that
// failed.
class StepTriggersTest : public ::testing::Test {
protected:
    // The `runtime` member is constructed before this body runs, so the running flag is set with
    // the runtime already in place.
    StepTriggersTest() { Engine::PlatformInfo::SetRunning(true); }

    // `Event` is named by the caller and the other types are deduced. `Target` comes solely from
    // the event list, and a bare {a, b} gives the compiler nothing to deduce from, so at least one
    // element must spell out its pair type.
    template <class Event, class Trigger, class Type, class Target>
    static int CountAfter(Trigger& trigger, Type countedType, std::initializer_list<std::pair<Type, Target>> events) {
        trigger.SetEventType(countedType);
        // Ten is more than any list in these tests holds, so no handler completes halfway and the
        // count reflects every matching event.
        trigger.SetNeededCount(10);
        std::unique_ptr<Tessel::ITriggerHandler> handler = trigger.GetHandler();
        // The handler must be started before the first dispatch, because events sent earlier would
        // not be counted.
        handler->Start();
        for (const auto& [type, target] : events) Tessel::EventManager::Instance()->DispatchEvent(Event(type, target));
        return handler->CurrentCount();
    }

    Engine::Runtime runtime;
};

TEST_F(StepTriggersTest, StepTriggersCountOnlyTheirOwnStepIndexAndSubtype) {
    using Velora::DialogEventType;
    using Velora::TutorialEventType;
    Velora::TutorialTrigger tutorial;
    // Of the four events below, the second has the wrong index and the third the wrong subtype.
    // The first and the last match in both, which gives 2.
    tutorial.SetTutorialIndex(2);
    EXPECT_EQ(
        (CountAfter<Velora::TutorialEvent>(tutorial, TutorialEventType::Hide,
                                           {std::pair<TutorialEventType, std::int32_t>{TutorialEventType::Hide, 2},
                                            {TutorialEventType::Hide, 1},
                                            {TutorialEventType::Show, 2},
                                            {TutorialEventType::Hide, 2}})),
        2);

    Velora::DialogTrigger dialog;
    // Index 0 is an ordinary index and not a wildcard: the Show event for dialog 3 is not counted.
    dialog.SetDialogIndex(0);
    EXPECT_EQ((CountAfter<Velora::DialogEvent>(dialog, DialogEventType::Show,
                                               {std::pair<DialogEventType, std::int32_t>{DialogEventType::Show, 0},
                                                {DialogEventType::Show, 3},
                                                {DialogEventType::Hide, 0}})),
              1);
}

TEST_F(StepTriggersTest, EventTriggersWithoutATestCountEveryEventOfTheirSubtype) {
    using Velora::ContextMenuEventType;
    using Velora::DruidEventType;
    using MenuEvent = std::pair<ContextMenuEventType, Engine::Ref<Engine::GameObject>>;
    using CreatureEvent = std::pair<DruidEventType, Engine::Ref<Tessel::LevelObject>>;

    Velora::ContextMenuTrigger menu;
    // The targets are null and still count, so this trigger goes by the subtype alone: two Show
    // events out of three.
    EXPECT_EQ((CountAfter<Velora::ContextMenuEvent>(menu, ContextMenuEventType::Show,
                                                    {MenuEvent{ContextMenuEventType::Show, nullptr},
                                                     MenuEvent{ContextMenuEventType::NO_RESOURCE, nullptr},
                                                     MenuEvent{ContextMenuEventType::Show, nullptr}})),
              2);

    // The mouse mechanics count the druid's event class, as the druid trigger does.
    Velora::DruidTrigger druid;
    EXPECT_EQ((CountAfter<Velora::DruidEvent>(
                  druid, DruidEventType::Fire,
                  {CreatureEvent{DruidEventType::Fire, nullptr}, CreatureEvent{DruidEventType::Update, nullptr}})),
              1);
    Velora::MouseTrigger mouse;
    // The list is the same as for the druid trigger, but the counted subtype is Update. Each
    // trigger thus picks a different one of the two events.
    EXPECT_EQ((CountAfter<Velora::DruidEvent>(
                  mouse, DruidEventType::Update,
                  {CreatureEvent{DruidEventType::Fire, nullptr}, CreatureEvent{DruidEventType::Update, nullptr}})),
              1);

    Velora::StartGameButtonTrigger start;
    start.SetEventType(Velora::StartGameButtonEventType::ClickToStart);
    // Written out by hand because this event is built from a subtype alone, while CountAfter
    // builds its events from a subtype and a target.
    std::unique_ptr<Tessel::ITriggerHandler> handler = start.GetHandler();
    handler->Start();
    Tessel::EventManager::Instance()->DispatchEvent(
        Velora::StartGameButtonEvent(Velora::StartGameButtonEventType::ClickToStart));
    EXPECT_TRUE(handler->IsComplete()) << "needed count 1 completes on the first click";
}

}  // namespace
