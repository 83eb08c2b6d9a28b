// Tests of health components: activation, Modify's bounds and announcements, click damage, and the health trigger.
#include "framework/levelobject/health_component.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/core/event_manager.h"
#include "framework/level/level_mouse_event.h"
#include "framework/levelobject/component_family_test_support.h"
#include "framework/levelobject/health_component_event.h"
#include "framework/levelobject/health_component_trigger.h"

namespace ComponentFamilyTest {
namespace {

using Tessel::HealthComponent;
using Tessel::HealthComponentState;
using Tessel::HealthComponentStateType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The defaults build a BaseHealth record without click damage, so a test spells out a type or a
// damage only when it matters. The states are the level object states in which the record applies.
HealthComponentState Health(std::vector<std::string> states, float maximum, float clickDamage = 0.0f,
                            HealthComponentStateType type = HealthComponentStateType::BaseHealth) {
    auto record = RecordFor<HealthComponentState>(std::move(states), type);
    record.SetMaximumHealth(maximum);
    record.SetClickDamage(clickDamage);
    return record;
}

// Shared setup for the health tests: Rock() builds objects with a HealthComponent, Press() feeds
// them pointer events, and healthEvents collects what the components announce. Events of all
// objects land in the same list, so a test clears it before the step it wants to measure.
class HealthComponentTest : public ComponentFamilyFixture {
protected:
    // A level object in state "Idle" of Idle, Clickable, Dead: 100 health while Idle, 40 with click damage 15 while
    // Clickable, no record while Dead.
    HealthComponent& Rock(const std::string& name = "Rock", Tessel::TagCollection tags = {"Rock"}) {
        Engine::GameObject& object = NewLevelObject(name, std::move(tags), {"Idle", "Clickable", "Dead"}, "Idle");
        auto& health = object.AddComponent<HealthComponent>();
        // The records must be in place before SetActive(true), because the activation that picks
        // one follows from it. Until the caller runs Settle(), the health is still 0.
        health.SetComponentStates(
            {Health({"Idle"}, 100.0f), Health({"Clickable"}, 40.0f, 15.0f, HealthComponentStateType::DamagedByClick)});
        object.SetActive(true);
        return health;
    }

    // The press goes through the shared EventManager instead of straight to a component, so
    // listeners of other objects see it too and have to compare the target with their own object.
    static void Press(Tessel::LevelMouseEventType type, Tessel::LevelObject& target) {
        Tessel::EventManager::Instance()->DispatchEvent(
            Tessel::LevelMouseEvent(type, Engine::Ref<Tessel::IOnLevelMouseHandler>(&target)));
    }

    // Each event becomes one line holding the health at the moment of the announcement, cut to a
    // whole number, or "?" when the component is already gone.
    LevelTest::EventRecorder<Tessel::HealthComponentEvent> healthEvents{[](const Tessel::HealthComponentEvent& e) {
        const HealthComponent* component = e.Target().Get();
        return component != nullptr ? std::to_string(static_cast<int>(component->CurrentHealth())) : "?";
    }};
};

TEST_F(HealthComponentTest, ActivationFillsTheHealthAndEveryModifyAnnouncesTheClampedValue) {
    HealthComponent& health = Rock();
    EXPECT_EQ(health.CurrentHealth(), 0.0f) << "nothing before the first activation";
    health.Modify(10.0f);
    EXPECT_EQ(health.CurrentHealth(), 0.0f) << "Modify does nothing without a record";
    EXPECT_THAT(healthEvents.lines, IsEmpty());

    Settle();
    EXPECT_EQ(health.MaximumHealth(), 100.0f);
    // The single line comes from the activation itself; the Modify before it left no trace.
    EXPECT_THAT(healthEvents.lines, ElementsAre("100"));

    struct Case {
        float modifier;
        float expected;
    };
    // From 100 of 100, in sequence.
    const Case cases[] = {{-20.0f, 80.0f}, {50.0f, 100.0f}, {0.0f, 100.0f}, {-250.0f, 0.0f}, {-5.0f, 0.0f}};
    // Traced: 100 - 20 = 80, 80 + 50 = 130 is cut to 100, adding 0 keeps 100, 100 - 250 = -150 is
    // raised to 0, and 0 - 5 stays at 0. Clearing the list first makes the size count this one
    // call.
    for (const Case& c : cases) {
        healthEvents.lines.clear();
        health.Modify(c.modifier);
        EXPECT_EQ(health.CurrentHealth(), c.expected) << "modifier " << c.modifier;
        EXPECT_EQ(healthEvents.lines.size(), 1u) << "announced also when nothing changed, modifier " << c.modifier;
    }

    // The loop left the health at 0, so 40 can come only from the refill. SetState takes effect at
    // once, without another Settle().
    LevelObjectOf(health.GetGameObject()).SetState("Clickable");
    EXPECT_EQ(health.CurrentHealth(), 40.0f) << "each activation refills to the new record's maximum";
    // No record lists Dead, so the maximum falls to 0 while the current health keeps the 40 of the
    // record just left.
    LevelObjectOf(health.GetGameObject()).SetState("Dead");
    EXPECT_EQ(health.MaximumHealth(), 0.0f);
    healthEvents.lines.clear();
    health.Modify(-1.0f);
    EXPECT_EQ(health.CurrentHealth(), 40.0f) << "the value stays, but without a record nothing changes it";
    EXPECT_THAT(healthEvents.lines, IsEmpty());
}

TEST_F(HealthComponentTest, ANegativeMaximumHoldsTheHealthAtZero) {
    Engine::GameObject& object = NewLevelObject("Odd", {}, {"Idle"}, "Idle");
    auto& health = object.AddComponent<HealthComponent>();
    // With a maximum of -5 the bounds 0 and -5 are crossed. The expected 0, not 3 or -5, pins down
    // that the lower bound wins.
    health.SetComponentStates({Health({"Idle"}, -5.0f)});
    object.SetActive(true);
    Settle();
    health.Modify(3.0f);
    EXPECT_EQ(health.CurrentHealth(), 0.0f);
}

TEST_F(HealthComponentTest, OnlyPressesOnItsOwnObjectInAClickRecordDoDamage) {
    HealthComponent& health = Rock();
    // It carries the same tags as the first rock, so a hit has to be told apart by the object, not
    // by its tag.
    HealthComponent& other = Rock("Other");
    Settle();
    Tessel::LevelObject& rock = LevelObjectOf(health.GetGameObject());

    Press(Tessel::LevelMouseEventType::MouseDown, rock);
    EXPECT_EQ(health.CurrentHealth(), 100.0f) << "a BaseHealth record ignores the pointer";

    rock.SetState("Clickable");
    // Clickable starts at 40 and one hit of 15 leaves 25. If one of the other three presses
    // counted as well, the result would be 10.
    Press(Tessel::LevelMouseEventType::MouseDown, rock);
    Press(Tessel::LevelMouseEventType::MouseUp, rock);
    Press(Tessel::LevelMouseEventType::MouseOver, rock);
    Press(Tessel::LevelMouseEventType::MouseDown, LevelObjectOf(other.GetGameObject()));
    EXPECT_EQ(health.CurrentHealth(), 25.0f) << "one MouseDown on its own object";
    EXPECT_EQ(other.CurrentHealth(), 100.0f);

    rock.SetState("Idle");
    Press(Tessel::LevelMouseEventType::MouseDown, rock);
    EXPECT_EQ(health.CurrentHealth(), 100.0f) << "leaving the click record stops listening";

    // Entering the record again refills to 40; a component still listening after SetEnabled(false)
    // would show 25.
    rock.SetState("Clickable");
    health.SetEnabled(false);
    Press(Tessel::LevelMouseEventType::MouseDown, rock);
    EXPECT_EQ(health.CurrentHealth(), 40.0f) << "disabling deactivates the click record";
}

TEST_F(HealthComponentTest, TheTriggerCountsHealthChangesThatFitItsComparerForTheSelectedObjects) {
    auto& trigger = MakeAsset<Tessel::HealthComponentTrigger>();
    trigger.SetEventType(Tessel::HealthComponentEventType::HealthChanged);
    trigger.SetNeededCount(2);
    trigger.SetTargetType(Tessel::TriggerWithLevelObjectType::LevelObjectWithTags);
    trigger.SetTargetTags({"Rock"});
    trigger.SetHealthValue(Tessel::ValueComparer(Tessel::ValueComparer::ComparsionType::LessOrEqual, 30.0f));
    HealthComponent& rock = Rock();
    HealthComponent& tree = Rock("Tree", {"Tree"});
    // The activations are finished before the handler starts, so the counts below come from the
    // Modify calls alone.
    Settle();
    auto handler = trigger.GetHandler();
    handler->Start();

    rock.Modify(-60.0f);  // 40
    tree.Modify(-90.0f);  // 10, but not a rock
    EXPECT_EQ(handler->CurrentCount(), 0);
    rock.Modify(-10.0f);  // 30
    EXPECT_EQ(handler->CurrentCount(), 1);
    rock.Modify(0.0f);  // still 30: an unchanged value counts again
    // This is the second fitting change, which reaches the needed count of 2.
    EXPECT_TRUE(handler->IsComplete());
}

}  // namespace
}  // namespace ComponentFamilyTest
