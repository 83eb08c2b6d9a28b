// The autoplayer on the fixture level: it wins with every seed, and its printed script replays the same run.
#include "game/play/autoplayer.h"

#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "framework/economy/task_manager.h"
#include "framework/levelobject/level_object.h"
#include "game/level/level_orders.h"
#include "tests/game/play/play_test_support.h"

namespace {

TEST(AutoplayerTest, WinsTheFixtureAndItsScriptReplaysToTheSameHash) {
    std::set<std::string> endings;
    for (const std::uint64_t seed : {1u, 2u, 3u, 6u, 11u, 97u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        PlayTest::NoErrorsLogged noErrors;
        Velora::AutoplayResult played;
        {
            auto session = PlayTest::LoadFixture(seed);
            Velora::Autoplayer autoplayer(*session, seed);
            played = autoplayer.Run(600.0);
        }
        EXPECT_TRUE(played.won);
        EXPECT_FALSE(played.timedOut);
        EXPECT_TRUE(played.endState.complete);
        EXPECT_EQ(played.endState.stars[0], 3);
        // The goal work and the boulder in the way, nothing twice.
        std::set<std::string> ordered;
        for (const Velora::AutoplayOrder& order : played.orders) {
            EXPECT_TRUE(ordered.insert(order.objectName + " " + order.taskName).second) << order.objectName;
        }
        EXPECT_TRUE(ordered.count("Hut Task_BuildHut"));
        EXPECT_TRUE(ordered.count("Boulder Task_MoveBoulder"));
        EXPECT_TRUE(ordered.count("Far crate Task_OpenCrate"));
        // Nothing the level refuses (dark, restricted, unaffordable) was tried.
        EXPECT_FALSE(ordered.count("Dark shed Task_OpenCrate"));
        EXPECT_FALSE(ordered.count("Gate Task_OpenGate"));

        const std::string script = played.Script();
        EXPECT_THAT(script, ::testing::HasSubstr("seed " + std::to_string(seed) + "\n"));
        EXPECT_THAT(script, ::testing::HasSubstr("# End-state hash: " + played.endState.HashText()));
        const Velora::PlayRunResult replayed = PlayTest::RunScript(script);
        EXPECT_TRUE(replayed.ok) << ::testing::PrintToString(replayed.failures);
        EXPECT_EQ(replayed.endState.CanonicalText(), played.endState.CanonicalText());
        endings.insert(played.endState.HashText());
    }
    // The seed decides ties (which source of wood comes first), so not every seed plays the same.
    EXPECT_GT(endings.size(), 1u);
}

TEST(AutoplayerTest, OrdersAboutOneTaskPerIdleWorker) {
    PlayTest::NoErrorsLogged noErrors;
    auto session = PlayTest::LoadFixture();
    ASSERT_TRUE(session->RunUntilStarted(5.0));
    Velora::Autoplayer autoplayer(*session, 1);
    // Two free workers, plenty of work: two orders, the road blocker first (the crate goal lies behind it).
    const std::vector<Velora::AutoplayOrder> first = autoplayer.PlanOnce();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].objectName, "Boulder");
    // Both workers have something waiting for them: nothing more until one is free again.
    EXPECT_TRUE(autoplayer.PlanOnce().empty());
    session->Step();
    EXPECT_TRUE(autoplayer.PlanOnce().empty());
    EXPECT_EQ(Tessel::TaskManager::Instance()->TasksQueue().size(), 2u);
}

TEST(AutoplayerTest, ALevelThatCannotBeWonTimesOut) {
    PlayTest::NoErrorsLogged noErrors;
    auto session = PlayTest::LoadFixture();
    // Without workers nothing can be done.
    for (const char* name : {"Ann", "Bob"}) {
        Tessel::LevelObject* worker = session->FindLevelObject(name).levelObject;
        ASSERT_NE(worker, nullptr);
        worker->GetGameObject().SetActive(false);
    }
    Velora::Autoplayer autoplayer(*session, 1);
    const Velora::AutoplayResult result = autoplayer.Run(20.0);
    EXPECT_FALSE(result.won);
    EXPECT_TRUE(result.timedOut);
    EXPECT_TRUE(result.orders.empty());
    EXPECT_THAT(result.Script(), ::testing::HasSubstr("NOT complete"));
}

}  // namespace
