// Tests of the timed state chains: the order and timing of a chain, restarts, states that stop nothing,
// "Destroy", game time against real time, and listening again after a deactivation.
#include "game/mechanics/delay_component.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "engine/log/log_level.h"
#include "engine/time/time.h"
#include "game/mechanics/delay_component_pro.h"
#include "game/mechanics/scripting_test_fixture.h"

namespace ScriptingTest {
namespace {

using ::testing::ElementsAre;

class DelayComponentTest : public ScriptingFixture {
protected:
    void SetUp() override {
        ScriptingFixture::SetUp();
        LoadScene("Chain");
    }
};

TEST_F(DelayComponentTest, AChainMovesThroughItsStatesAfterEachDelayAndLogsEachStep) {
    StateJournal journal;
    Engine::LogCapture log;
    driver.RunSeconds(10.0);
    EXPECT_THAT(journal.Of("Plant"), ElementsAre("Plant=Grow@5.0", "Plant=Ripe@8.0"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Idle => Grow"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Grow => Ripe"));
    // The last link only names a target: nothing follows it.
    EXPECT_FALSE(Get("Plant").GetComponent<Velora::DelayComponent>()->IsWaiting());
}

TEST_F(DelayComponentTest, EnteringAStateAgainBeforeItsWaitEndsRestartsTheWait) {
    StateJournal journal;
    driver.RunSeconds(7.0);  // 2 s into the Grow wait
    Object("Plant").SetState("Idle");
    driver.RunSeconds(10.0);
    EXPECT_THAT(journal.Of("Plant"),
                ElementsAre("Plant=Grow@5.0", "Plant=Idle@7.0", "Plant=Grow@12.0", "Plant=Ripe@15.0"));
}

TEST_F(DelayComponentTest, AStateWithoutAWinningLinkLeavesThePendingWaitRunning) {
    StateJournal journal;
    driver.RunSeconds(1.0);
    // "Cut" has no link and "Ripe" is only the last link's target: neither stops the Idle wait.
    Object("Plant").SetState("Cut");
    driver.RunSeconds(1.0);
    Object("Plant").SetState("Ripe");
    driver.RunSeconds(3.5);
    EXPECT_THAT(journal.Of("Plant"), ElementsAre("Plant=Cut@1.0", "Plant=Ripe@2.0", "Plant=Grow@5.0"));
}

TEST_F(DelayComponentTest, ALinkWithATinyDelayIsHowContentCancelsAPendingWait) {
    StateJournal journal;
    Object("Lever").SetState("Pulled");
    driver.RunSeconds(0.2);
    Object("Lever").SetState("Up");  // the ("Up", 0.01, "Up") link replaces the Locked wait
    driver.RunSeconds(2.0);
    EXPECT_THAT(journal.Of("Lever"), ElementsAre("Lever=Pulled@0.0", "Lever=Up@0.2"));
    EXPECT_EQ(StateOf("Lever"), "Up");

    Object("Lever").SetState("Pulled");
    driver.RunSeconds(1.0);
    EXPECT_EQ(StateOf("Lever"), "Locked");
}

TEST_F(DelayComponentTest, ADestroyTargetRemovesTheObjectAfterItsDelay) {
    StateJournal journal;
    driver.RunSeconds(2.9);
    EXPECT_THAT(journal.Of("Rubble"), ElementsAre("Rubble=Crumble@1.0"));
    EXPECT_NE(Find("Rubble"), nullptr) << "still there 1.9 s into the 2 s wait";
    driver.RunSeconds(0.2);
    EXPECT_EQ(Find("Rubble"), nullptr);
}

TEST_F(DelayComponentTest, WaitsRunOnGameTimeSoAPauseHoldsThem) {
    StateJournal journal;
    driver.RunSeconds(4.0);
    Engine::Time::SetTimeScale(0.0f);
    driver.RunFrames(100);  // 10 s of real time
    EXPECT_THAT(journal.Of("Plant"), ::testing::IsEmpty());
    Engine::Time::SetTimeScale(1.0f);
    driver.RunSeconds(1.05);
    EXPECT_THAT(journal.Of("Plant"), ElementsAre("Plant=Grow@5.0"));
}

TEST_F(DelayComponentTest, AChainListensAgainAfterItsObjectWasSwitchedOffAndOn) {
    Engine::GameObject& plant = Get("Plant");
    driver.RunSeconds(1.0);
    plant.SetActive(false);  // the Idle wait dies with the deactivation
    driver.RunSeconds(10.0);
    EXPECT_EQ(StateOf("Plant"), "Idle");
    plant.SetActive(true);
    driver.RunFrames(1);
    StateJournal journal;
    Object("Plant").SetState("Grow");
    driver.RunSeconds(3.5);
    EXPECT_THAT(journal.Of("Plant"), ElementsAre("Plant=Grow@0.0", "Plant=Ripe@3.0"));
}

TEST_F(DelayComponentTest, ADisabledChainHearsNothing) {
    auto* chain = Get("Plant").GetComponent<Velora::DelayComponent>();
    chain->SetEnabled(false);
    StateJournal journal;
    Object("Plant").SetState("Grow");
    driver.RunSeconds(6.0);
    EXPECT_THAT(journal.Of("Plant"), ElementsAre("Plant=Grow@0.0"));
}

}  // namespace
}  // namespace ScriptingTest
