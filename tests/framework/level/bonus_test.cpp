// Bonuses on the running level: payment, duration in scaled time, the clock and stock hooks, level-object tests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "framework/level/affected_level_object.h"
#include "framework/level/bonus_modifiers.h"
#include "framework/level/bonus_test_support.h"
#include "framework/level/level_resource_freeze_bonus.h"
#include "framework/level/level_time_bonus.h"
#include "framework/level/level_time_speed_bonus.h"
#include "framework/level/runner_speed_bonus.h"
#include "framework/level/work_resources_bonus.h"
#include "framework/level/work_speed_bonus.h"

namespace BonusTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds a level that is already started, so its clock runs. Tests that need objects in the scene
// call LoadLevel with a builder instead and leave the level unstarted.
class BonusOnLevelTest : public BonusFixture {
protected:
    LevelTest::TestLevel& StartLevel() {
        LevelTest::TestLevel& level = LoadLevel();
        level.SetStarted(true);
        return level;
    }
};

TEST_F(BonusOnLevelTest, AContinuousBonusEndsAfterItsDurationOfGameTimeAndAPauseDoesNotShortenIt) {
    auto& bonus = Make<Tessel::WorkSpeedBonus>("Haste");
    bonus.SetDuration(10.0f);
    LevelTest::TestLevel& level = StartLevel();
    BonusJournal journal;
    RunToLevelTime(5.0f);
    bonus.Activate();
    EXPECT_THAT(level.GetBonuses<Tessel::Bonus>(), ElementsAre(&bonus));

    RunToLevelTime(8.0f);
    level.SetPaused(true);
    // If these frames counted towards the duration, the bonus would end before the level clock
    // shows 15, and the check at 14.9 would already find a second line.
    driver.RunFrames(40);  // paused: neither the clock nor the duration advances
    level.SetPaused(false);
    RunToLevelTime(14.9f);
    EXPECT_THAT(journal.lines, ElementsAre("Haste:Activated@5.0"));
    RunToLevelTime(15.2f);
    EXPECT_THAT(journal.lines, ElementsAre("Haste:Activated@5.0", "Haste:Deactivated@15.0"));
    EXPECT_THAT(level.GetBonuses<Tessel::Bonus>(), IsEmpty());
}

// All costs are checked before anything is paid. With 60 gold and no builder the activation is
// refused and the gold stays at 60; with one builder it goes through, leaving 60 - 50 = 10 gold
// and the builder still in stock.
TEST_F(BonusOnLevelTest, ActivationPaysResourcesButNotWorkersAndMissingCostsRefuseSilently) {
    auto gold = MakeResource("Gold");
    auto& builder = Make<Tessel::WorkerResource>("Builder");
    auto& bonus = Make<Tessel::LevelTimeSpeedBonus>("Slow clock");
    bonus.SetType(Tessel::BonusType::Endless);
    bonus.SetCosts({Tessel::TaskCost(gold.get(), 50), Tessel::TaskCost(&builder, 1)});
    Tessel::Level& level = StartLevel();
    BonusJournal journal;

    level.ModifyResourceCount(gold.get(), 60.0f);
    EXPECT_FALSE(bonus.CostsAvailable()) << "no builder yet";
    bonus.Activate();
    EXPECT_EQ(level.GetResourceCount(gold.get()), 60.0f);
    EXPECT_THAT(journal.lines, IsEmpty());

    level.ModifyResourceCount(&builder, 1.0f);
    EXPECT_TRUE(bonus.CostsAvailable());
    bonus.Activate();
    EXPECT_EQ(level.GetResourceCount(gold.get()), 10.0f);
    EXPECT_EQ(level.GetResourceCount(&builder), 1.0f);
    // No frame has run since the level started, so the clock still reads 0.0.
    EXPECT_THAT(journal.lines, ElementsAre("Slow clock:Activated@0.0"));

    bonus.Activate();  // 10 gold left: refused
    EXPECT_EQ(level.GetResourceCount(gold.get()), 10.0f);
    EXPECT_EQ(journal.lines.size(), 1u);
}

// At 20 a bonus of 30 would give -10, so the clock stops at 0; at 7 a bonus of 5 gives 2. The
// journal stamps these new values, so the clock is changed before the activation is announced.
TEST_F(BonusOnLevelTest, ALevelTimeBonusTurnsTheClockBackNotBelowZeroAndIsNotKept) {
    auto& clock = Make<Tessel::LevelTimeBonus>("Clock");
    clock.SetBonusTime(30.0f);
    clock.SetDuration(2.0f);
    auto& small = Make<Tessel::LevelTimeBonus>("Small clock");
    small.SetBonusTime(5.0f);
    small.SetType(Tessel::BonusType::Endless);
    Tessel::Level& level = StartLevel();
    BonusJournal journal;

    RunToLevelTime(20.0f);
    clock.Activate();
    EXPECT_EQ(level.CurrentLevelTime(), 0.0f);
    // The level does not list the bonus, yet its duration still runs: the deactivation arrives at
    // 2.0 on the turned-back clock. The endless one gets no such line.
    EXPECT_THAT(level.GetBonuses<Tessel::Bonus>(), IsEmpty());
    RunToLevelTime(7.0f);
    small.Activate();
    // The clock reaches 7 by adding up frames and may not land on it exactly, so a tolerance is
    // needed.
    EXPECT_NEAR(level.CurrentLevelTime(), 2.0f, 1e-4f);
    EXPECT_THAT(journal.lines,
                ElementsAre("Clock:Activated@0.0", "Clock:Deactivated@2.0", "Small clock:Activated@2.0"));
}

// Time is measured as a difference around each run, so the clock's earlier value does not matter.
// After one bonus ends, the same 2 s give 2 × 2 × 0.5 = 2.
TEST_F(BonusOnLevelTest, TheClockRunsAtTheProductOfTheTimeSpeedBonusesAndTheTestFactor) {
    auto& slow = Make<Tessel::LevelTimeSpeedBonus>("Slow");
    slow.SetSpeedModifier(0.5f);
    slow.SetType(Tessel::BonusType::Endless);
    auto& slower = Make<Tessel::LevelTimeSpeedBonus>("Slower");
    slower.SetSpeedModifier(0.5f);
    slower.SetType(Tessel::BonusType::Endless);
    LevelTest::TestLevel& level = StartLevel();
    level.speedModifier = 2.0f;
    slow.Activate();
    slower.Activate();
    const float before = level.CurrentLevelTime();
    driver.RunSeconds(2.0);
    EXPECT_NEAR(level.CurrentLevelTime() - before, 1.0f, 1e-3f) << "2 s × 2 × 0.5 × 0.5";
    slower.Deactivate();
    const float middle = level.CurrentLevelTime();
    driver.RunSeconds(2.0);
    EXPECT_NEAR(level.CurrentLevelTime() - middle, 2.0f, 1e-3f);
}

TEST_F(BonusOnLevelTest, FreezeBonusesRefuseTheirDirectionOfChangeOfTheListedKindsWhileActive) {
    auto wood = MakeResource("Wood");
    auto stone = MakeResource("Stone");
    // The loss is applied to whatever the gain left. With FreezeIncrease the 5 is refused and 10 -
    // 3 gives 7; with FreezeDecrease the gain makes 15 and the loss is refused; FreezeAll keeps 10
    // throughout.
    struct Case {
        Tessel::LevelResourceFreezeBonusType type;
        float afterGain;  // from 10, +5 on the frozen kind
        float afterLoss;  // then −3
    };
    const Case cases[] = {
        {Tessel::LevelResourceFreezeBonusType::FreezeIncrease, 10.0f, 7.0f},
        {Tessel::LevelResourceFreezeBonusType::FreezeDecrease, 15.0f, 15.0f},
        {Tessel::LevelResourceFreezeBonusType::FreezeAll, 10.0f, 10.0f},
    };
    // Each round loads a new level, so the stocks and the active bonuses of the round before do
    // not carry over.
    for (const Case& c : cases) {
        auto& freeze = Make<Tessel::LevelResourceFreezeBonus>("Freeze");
        freeze.SetType(Tessel::BonusType::Endless);
        freeze.SetFreezeBonusType(c.type);
        freeze.SetAffectedResources({wood.get()});
        Tessel::Level& level = StartLevel();
        // The stock is filled before the freeze is activated; afterwards FreezeIncrease and
        // FreezeAll would refuse the wood.
        level.ModifyResourceCount(wood.get(), 10.0f);
        level.ModifyResourceCount(stone.get(), 10.0f);
        freeze.Activate();
        level.ModifyResourceCount(wood.get(), 5.0f);
        EXPECT_EQ(level.GetResourceCount(wood.get()), c.afterGain) << static_cast<int>(c.type);
        level.ModifyResourceCount(wood.get(), -3.0f);
        EXPECT_EQ(level.GetResourceCount(wood.get()), c.afterLoss) << static_cast<int>(c.type);
        level.ModifyResourceCount(stone.get(), -3.0f);
        EXPECT_EQ(level.GetResourceCount(stone.get()), 7.0f) << "an unlisted kind is never frozen";
        freeze.Deactivate();
        level.ModifyResourceCount(wood.get(), 1.0f);
        EXPECT_EQ(level.GetResourceCount(wood.get()), c.afterLoss + 1.0f) << "not frozen once deactivated";
    }
}

// Two payments of 5 take the gold from 20 to 10. The second activation neither extends nor
// restarts the duration, so the end comes at 10 and not at 14.
TEST_F(BonusOnLevelTest, ActivatingAnActiveBonusPaysAgainAndTheFirstDurationEndsItOnce) {
    auto gold = MakeResource("Gold");
    auto& bonus = Make<Tessel::WorkSpeedBonus>("Haste");
    bonus.SetDuration(10.0f);
    bonus.SetCosts({Tessel::TaskCost(gold.get(), 5)});
    Tessel::Level& level = StartLevel();
    level.ModifyResourceCount(gold.get(), 20.0f);
    BonusJournal journal;
    bonus.Activate();
    RunToLevelTime(4.0f);
    bonus.Activate();
    EXPECT_EQ(level.GetResourceCount(gold.get()), 10.0f);
    EXPECT_EQ(level.GetBonuses<Tessel::WorkSpeedBonus>().size(), 1u) << "one asset, registered once";
    // Runs past 14 as well, so a second deactivation caused by the repeated activation would show
    // up in the journal.
    RunToLevelTime(16.0f);
    EXPECT_THAT(journal.lines, ElementsAre("Haste:Activated@0.0", "Haste:Activated@4.0", "Haste:Deactivated@10.0"));
}

// The bonuses are activated in a different order than they are created, which tells the two orders
// apart. Asking for a base class also returns its derived classes: SpeedBonus finds Run and Work
// but not More, LevelObjectBonus finds all three.
TEST_F(BonusOnLevelTest, GetBonusesSelectsByClassInActivationOrder) {
    auto& work = Make<Tessel::WorkSpeedBonus>("Work");
    auto& run = Make<Tessel::RunnerSpeedBonus>("Run");
    auto& more = Make<Tessel::WorkResourcesBonus>("More");
    // The element type is spelled out because pointers to three different classes give the loop no
    // common type to deduce.
    for (Tessel::Bonus* bonus : std::initializer_list<Tessel::Bonus*>{&run, &work, &more}) {
        bonus->SetType(Tessel::BonusType::Endless);
    }
    Tessel::Level& level = StartLevel();
    run.Activate();
    work.Activate();
    more.Activate();
    EXPECT_THAT(level.GetBonuses<Tessel::SpeedBonus>(), ElementsAre(&run, &work));
    EXPECT_THAT(level.GetBonuses<Tessel::WorkSpeedBonus>(), ElementsAre(&work));
    EXPECT_THAT(level.GetBonuses<Tessel::LevelObjectBonus>(), ElementsAre(&run, &work, &more));
    run.Deactivate();
    EXPECT_THAT(level.GetBonuses<Tessel::Bonus>(), ElementsAre(&work, &more));
}

// The value 7 can only get in through the cast. Activation still announces and registers the
// bonus, and since no known type applies, nothing ends it during the 5 s that follow.
TEST_F(BonusOnLevelTest, AnUnknownTypeIsLoggedAfterTheAnnouncementAndTheBonusStaysActive) {
    auto& bonus = Make<Tessel::WorkSpeedBonus>("Odd");
    bonus.SetType(static_cast<Tessel::BonusType>(7));
    Tessel::Level& level = StartLevel();
    BonusJournal journal;
    Engine::LogCapture log;
    bonus.Activate();
    EXPECT_THAT(journal.lines, ElementsAre("Odd:Activated@0.0"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Unknown bonus type 7 of bonus Odd"));
    driver.RunSeconds(5.0);
    EXPECT_THAT(level.GetBonuses<Tessel::Bonus>(), ElementsAre(&bonus));
}

// The entry without a kind neither blocks the activation nor costs anything. The other asks for 2
// gold of exactly 2, so a stock equal to the cost is enough and ends at 0.
TEST_F(BonusOnLevelTest, CostsWithoutAKindAreSkippedWithOneLoggedErrorNamingTheBonus) {
    auto gold = MakeResource("Gold");
    auto& bonus = Make<Tessel::WorkSpeedBonus>("Broken");
    bonus.SetType(Tessel::BonusType::Endless);
    bonus.SetCosts({Tessel::TaskCost(nullptr, 3), Tessel::TaskCost(gold.get(), 2)});
    Tessel::Level& level = StartLevel();
    level.ModifyResourceCount(gold.get(), 2.0f);
    // Captures from before CostsAvailable, so the single error covers both that call and the
    // activation, each of which has to deal with the broken entry.
    Engine::LogCapture log;
    EXPECT_TRUE(bonus.CostsAvailable());
    bonus.Activate();
    EXPECT_EQ(level.GetResourceCount(gold.get()), 0.0f);
    EXPECT_THAT(level.GetBonuses<Tessel::Bonus>(), ElementsAre(&bonus));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Broken"));
}

// No level is loaded here. If the event were raised anyway, the journal would stamp it with its
// fallback time and show "Haste:Activated@-1.0".
TEST_F(BonusOnLevelTest, WithoutARunningLevelActivationDoesNothing) {
    auto& bonus = Make<Tessel::WorkSpeedBonus>("Haste");
    BonusJournal journal;
    bonus.Activate();
    EXPECT_THAT(journal.lines, IsEmpty());
}

// The example object only supplies the tags to compare. "Big house" fails because an extra tag
// breaks equality, "Ruin" because its state is not listed, "Hut" because its tag differs.
TEST_F(BonusOnLevelTest, ALevelObjectBonusAffectsObjectsWithEqualTagsInAListedState) {
    Engine::GameObject* example = nullptr;
    LoadLevel([&](Engine::Scene& scene) {
        example = &MakeLevelObject(scene, "Example", {"house"}, {"Built"}, "Built").GetGameObject();
        MakeLevelObject(scene, "House", {"house"}, {"Built", "Ruin"}, "Built");
        MakeLevelObject(scene, "Big house", {"house", "big"}, {"Built"}, "Built");
        MakeLevelObject(scene, "Ruin", {"house"}, {"Built", "Ruin"}, "Ruin");
        MakeLevelObject(scene, "Hut", {"hut"}, {"Built"}, "Built");
        // Has no LevelObject and therefore no tags to compare with; the end of the test uses it as
        // an example object.
        Engine::GameObject::Create("Plain", scene);
    });
    driver.RunFrames(1);
    auto& bonus = Make<Tessel::WorkSpeedBonus>("Haste");
    bonus.SetAffectedLevelObjects({Tessel::AffectedLevelObject(example, Tessel::LevelObjectStatesList({"Built"}))});
    EXPECT_TRUE(bonus.IsLevelObjectAffected(Object("House")));
    EXPECT_FALSE(bonus.IsLevelObjectAffected(Object("Big house")));
    EXPECT_FALSE(bonus.IsLevelObjectAffected(Object("Ruin")));
    EXPECT_FALSE(bonus.IsLevelObjectAffected(Object("Hut")));
    Object("House").SetState("Ruin");
    EXPECT_FALSE(bonus.IsLevelObjectAffected(Object("House"))) << "the current state is asked each time";

    auto& none = Make<Tessel::WorkSpeedBonus>("No example");
    none.SetAffectedLevelObjects(
        {Tessel::AffectedLevelObject(Engine::FindGameObject("Plain"), Tessel::LevelObjectStatesList({"Built"}))});
    // Hut is in the listed state "Built", so the refusal comes from the example object, which
    // matches nothing.
    EXPECT_FALSE(none.IsLevelObjectAffected(Object("Hut")));
}

// All four bonuses share one list of affected objects, so only their class decides which figure
// they enter: 2 × 1.5 = 3 for work speed, 4 for running and 3 for resources.
TEST_F(BonusOnLevelTest, ComponentsCombineTheActiveBonusesOfTheirClassThatAffectThem) {
    Engine::GameObject* example = nullptr;
    LoadLevel([&](Engine::Scene& scene) {
        example = &MakeLevelObject(scene, "Example", {"farm"}, {"Idle"}, "Idle").GetGameObject();
        MakeLevelObject(scene, "Farm", {"farm"}, {"Idle"}, "Idle");
        MakeLevelObject(scene, "Mill", {"mill"}, {"Idle"}, "Idle");
    });
    driver.RunFrames(1);
    const std::vector<Tessel::AffectedLevelObject> farms{
        Tessel::AffectedLevelObject(example, Tessel::LevelObjectStatesList({"Idle"}))};
    auto& fast = Make<Tessel::WorkSpeedBonus>("Fast");
    auto& faster = Make<Tessel::WorkSpeedBonus>("Faster");
    auto& run = Make<Tessel::RunnerSpeedBonus>("Run");
    auto& more = Make<Tessel::WorkResourcesBonus>("More");
    fast.SetSpeedModifier(2.0f);
    faster.SetSpeedModifier(1.5f);
    run.SetSpeedModifier(4.0f);
    more.SetResourceCountModifier(3.0f);
    for (Tessel::LevelObjectBonus* bonus :
         std::initializer_list<Tessel::LevelObjectBonus*>{&fast, &faster, &run, &more}) {
        bonus->SetType(Tessel::BonusType::Endless);
        bonus->SetAffectedLevelObjects(farms);
    }
    const Tessel::LevelObject& farm = Object("Farm");
    // With no active bonus the product is the neutral 1, and having the assets set up changes
    // nothing until they are activated.
    EXPECT_EQ(Tessel::CombinedSpeedModifier<Tessel::WorkSpeedBonus>(farm), 1.0f);
    fast.Activate();
    faster.Activate();
    run.Activate();
    more.Activate();
    EXPECT_FLOAT_EQ(Tessel::CombinedSpeedModifier<Tessel::WorkSpeedBonus>(farm), 3.0f);
    EXPECT_FLOAT_EQ(Tessel::CombinedSpeedModifier<Tessel::RunnerSpeedBonus>(farm), 4.0f);
    EXPECT_FLOAT_EQ(Tessel::CombinedWorkResourcesModifier(farm), 3.0f);
    // Mill is in the listed state but has another tag, so the active bonuses leave it at 1.
    EXPECT_EQ(Tessel::CombinedSpeedModifier<Tessel::WorkSpeedBonus>(Object("Mill")), 1.0f);
    EXPECT_TRUE(Tessel::IsBonusAffecting(fast, farm));
    EXPECT_FALSE(Tessel::IsBonusAffecting(fast, Object("Mill")));
    // Accepts a bonus of another branch too: one that works on the clock instead of on level
    // objects gives false.
    EXPECT_FALSE(Tessel::IsBonusAffecting(Make<Tessel::LevelTimeSpeedBonus>("Clock"), farm));
}

}  // namespace
}  // namespace BonusTest
