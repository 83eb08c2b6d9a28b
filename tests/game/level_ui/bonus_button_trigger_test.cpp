// BonusButtonTrigger: the bonus list of a trigger over bonus button events.
#include "game/level_ui/bonus_button_trigger.h"

#include <gtest/gtest.h>

#include "engine/headless/headless_driver.h"
#include "engine/platform/platform_info.h"
#include "engine/runtime/runtime.h"
#include "framework/core/event_manager.h"
#include "framework/level/work_speed_bonus.h"

namespace {

// Two triggers, one without a bonus list and one listing only `haste`, count the same three
// events, which shows that subtype and bonus both have to match.
TEST(BonusButtonTriggerTest, AnEmptyListCountsEveryBonusAndAListOnlyItsBonusesOfTheCountedSubtype) {
    Engine::PlatformInfo::SetRunning(true);
    Tessel::WorkSpeedBonus haste;
    Tessel::WorkSpeedBonus slow;
    Velora::BonusButtonTrigger any;
    // Ten is more than the three events sent, so neither count is reached.
    any.SetNeededCount(10);
    any.SetEventType(Velora::BonusButtonEventType::BonusReady);
    Velora::BonusButtonTrigger onlyHaste;
    onlyHaste.SetNeededCount(10);
    onlyHaste.SetEventType(Velora::BonusButtonEventType::BonusReady);
    onlyHaste.SetPossibleBonuses({&haste});
    Engine::Runtime runtime;
    auto anyHandler = any.GetHandler();
    auto hasteHandler = onlyHaste.GetHandler();
    // The handlers have to be started before the events are sent to count them.
    anyHandler->Start();
    hasteHandler->Start();
    auto* hub = Tessel::EventManager::Instance();
    hub->DispatchEvent(Velora::BonusButtonEvent(Velora::BonusButtonEventType::BonusReady, &haste));
    hub->DispatchEvent(Velora::BonusButtonEvent(Velora::BonusButtonEventType::BonusReady, &slow));
    hub->DispatchEvent(Velora::BonusButtonEvent(Velora::BonusButtonEventType::BonusActivated, &haste));
    // Both ready events count; the activated one has another subtype.
    EXPECT_EQ(anyHandler->CurrentCount(), 2);
    // The event for `slow` drops out as well, leaving 1.
    EXPECT_EQ(hasteHandler->CurrentCount(), 1);
}

}  // namespace
