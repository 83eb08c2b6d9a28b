// Bonus activators: activation at the end of the frame, the running set, the two state types, the trigger, and
// the bonus trigger's list.
#include "framework/level/bonus_activator_component.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/core/value_comparer.h"
#include "framework/level/bonus_activator_component_event.h"
#include "framework/level/bonus_activator_component_trigger.h"
#include "framework/level/bonus_test_support.h"
#include "framework/level/bonus_trigger.h"
#include "framework/level/work_speed_bonus.h"

namespace BonusTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One scene shape serves the activator tests: a single shrine that starts in the covered state,
// with "Plain" as the uncovered state to switch to. BonusFixture owns the bonus assets, so the
// pointers handed to the component stay valid until the test ends.
class BonusActivatorTest : public BonusFixture {
protected:
    // A shrine in state "Blessed" whose activator covers "Blessed" with `bonuses` and `type`.
    LevelTest::TestLevel& LoadShrine(std::vector<Engine::Ref<Tessel::Bonus>> bonuses,
                                     Tessel::BonusActivatorComponentStateType type) {
        // The component gets its record inside the scene builder, before the object's hooks run,
        // so the activator already knows its states and bonuses when the level comes up.
        LevelTest::TestLevel& level = LoadLevel([&](Engine::Scene& scene) {
            MakeLevelObject(scene, "Shrine", {"shrine"}, {"Blessed", "Plain"}, "Blessed", [&](Engine::GameObject& o) {
                Tessel::BonusActivatorComponentState record;
                record.SetStatesList(Tessel::LevelObjectStatesList({"Blessed"}));
                record.SetStateType(type);
                record.SetBonuses(bonuses);
                o.AddComponent<Tessel::BonusActivatorComponent>().SetComponentStates({record});
            });
        });
        level.SetStarted(true);
        return level;
    }
    // Finds the component by name on each call and dereferences it unchecked, so LoadShrine must
    // have built the scene first.
    static Tessel::BonusActivatorComponent& Activator() {
        return *Object("Shrine").GetGameObject().GetComponent<Tessel::BonusActivatorComponent>();
    }
    Tessel::WorkSpeedBonus& MakeBonus(const std::string& name, float duration) {
        auto& bonus = Make<Tessel::WorkSpeedBonus>(name);
        bonus.SetDuration(duration);
        return bonus;
    }
};

// Two frames bring the level clock to 0.2 and activate the set. B costs 1 gold against a stock of
// none, so the level registers only A, while the activator follows both.
TEST_F(BonusActivatorTest, DeactivateWithComponentEndsItsBonusesWhenTheObjectLeavesTheCoveredStates) {
    auto& a = MakeBonus("A", 100.0f);
    auto& b = MakeBonus("B", 100.0f);
    auto gold = MakeResource("Gold");
    b.SetCosts({Tessel::TaskCost(gold.get(), 1)});  // refused: no gold
    Tessel::Level& level = LoadShrine({&a, &b}, Tessel::BonusActivatorComponentStateType::DeactivateWithComponent);
    LevelTest::EventRecorder<Tessel::BonusActivatorComponentEvent> events([](const auto& e) {
        return e.EventSubtype() == Tessel::BonusActivatorComponentEventType::BonusActivated ? "Activated"
                                                                                            : "Deactivated";
    });
    // The component raises one event for the whole set, not one per bonus, hence a single
    // "Activated" for two bonuses.
    driver.RunFrames(2);
    EXPECT_THAT(events.lines, ElementsAre("Activated"));
    EXPECT_THAT(level.GetBonuses<Tessel::Bonus>(), ElementsAre(&a));
    EXPECT_THAT(Activator().ActiveBonuses(), ElementsAre(&a, &b)) << "a refused bonus joins the set too";

    // Created after the activation, so the journal holds only what leaving the state causes. No
    // frame runs between SetState and the checks: the bonuses end within the call, and B is
    // announced as deactivated although its activation was refused.
    BonusJournal journal;
    Object("Shrine").SetState("Plain");
    EXPECT_THAT(journal.lines, ElementsAre("A:Deactivated@0.2", "B:Deactivated@0.2"));
    EXPECT_THAT(events.lines, ElementsAre("Activated", "Deactivated"));
    EXPECT_THAT(Activator().ActiveBonuses(), IsEmpty());
    EXPECT_THAT(level.GetBonuses<Tessel::Bonus>(), IsEmpty());
}

// Leaving the state raises no bonus event here. A starts within the first two frames and lasts 3
// s, so it ends by about 3.2; running to 3.5 leaves room for that and yields exactly one journal
// line.
TEST_F(BonusActivatorTest, OnlyActivateLetsTheBonusesRunOnUntilTheirDurationsEnd) {
    auto& a = MakeBonus("A", 3.0f);
    Tessel::Level& level = LoadShrine({&a}, Tessel::BonusActivatorComponentStateType::OnlyActivate);
    driver.RunFrames(2);
    BonusJournal journal;
    Object("Shrine").SetState("Plain");
    EXPECT_THAT(journal.lines, IsEmpty());
    EXPECT_THAT(level.GetBonuses<Tessel::Bonus>(), ElementsAre(&a));
    EXPECT_THAT(Activator().ActiveBonuses(), ElementsAre(&a)) << "no longer followed once the state is left";
    RunToLevelTime(3.5f);
    EXPECT_EQ(journal.lines.size(), 1u);
    EXPECT_THAT(level.GetBonuses<Tessel::Bonus>(), IsEmpty());
}

// Short runs out after 1 s, so at 1.5 only Long is left in the set although the shrine is still
// "Blessed".
TEST_F(BonusActivatorTest, ABonusThatEndsWhileTheStateLastsLeavesTheSetAndTheTriggerComparesTheSetSize) {
    auto& shortOne = MakeBonus("Short", 1.0f);
    auto& longOne = MakeBonus("Long", 100.0f);
    auto& trigger = Make<Tessel::BonusActivatorComponentTrigger>("Two running");
    trigger.SetEventType(Tessel::BonusActivatorComponentEventType::BonusActivated);
    trigger.SetActiveBonusesCountValue(Tessel::ValueComparer(Tessel::ValueComparer::ComparsionType::Equal, 2.0f));
    auto handler = trigger.GetHandler();
    LoadShrine({&shortOne, &longOne}, Tessel::BonusActivatorComponentStateType::DeactivateWithComponent);
    // The handler has to listen before the frames that activate the set. It completes only if the
    // set already counts 2 when the event arrives, so both bonuses must have joined before the
    // announcement.
    handler->Start();
    driver.RunFrames(2);
    EXPECT_TRUE(handler->IsComplete());
    RunToLevelTime(1.5f);
    EXPECT_THAT(Activator().ActiveBonuses(), ElementsAre(&longOne));
}

// No frame runs in this test, so the counts come straight from the three calls: the open trigger
// takes A and B, the other takes B alone.
TEST_F(BonusActivatorTest, ABonusTriggerCountsEveryBonusWithAnEmptyListAndOnlyListedOnesOtherwise) {
    auto& a = MakeBonus("A", 1.0f);
    auto& b = MakeBonus("B", 1.0f);
    auto& any = Make<Tessel::BonusTrigger>("Any");
    // Ten is more than the test can reach, so neither trigger completes and both keep counting.
    any.SetNeededCount(10);
    auto& onlyB = Make<Tessel::BonusTrigger>("Only B");
    onlyB.SetNeededCount(10);
    onlyB.SetPossibleBonuses({&b});
    LoadLevel();
    auto anyHandler = any.GetHandler();
    auto onlyBHandler = onlyB.GetHandler();
    anyHandler->Start();
    onlyBHandler->Start();
    a.Activate();
    b.Activate();
    b.Deactivate();  // Deactivated is another subtype
    EXPECT_EQ(anyHandler->CurrentCount(), 2);
    EXPECT_EQ(onlyBHandler->CurrentCount(), 1);
}

}  // namespace
}  // namespace BonusTest
