// Tests of area components, on the health pair: sorting objects by position, tags and type, following moves and
// state changes, the tick on game time, the tick trigger, turning damage into a state change, and destroyed objects.
#include "framework/levelobject/health_area_component.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "engine/object/find.h"
#include "engine/time/time.h"
#include "framework/core/event_manager.h"
#include "framework/levelobject/component_family_test_support.h"
#include "framework/levelobject/health_area_component_trigger.h"
#include "framework/levelobject/health_component.h"
#include "framework/levelobject/health_component_trigger.h"
#include "framework/levelobject/state_transition_description.h"
#include "framework/levelobject/triggered_state_transition.h"

namespace ComponentFamilyTest {
namespace {

using Tessel::AbstractAreaComponentStateType;
using Tessel::Area;
using Tessel::HealthAreaComponent;
using Tessel::HealthAreaComponentState;
using Tessel::HealthComponent;
using Tessel::HealthComponentState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using Type = AbstractAreaComponentStateType;

// Places units with health around an area object and checks which of them the area affects and
// what its ticks do to them. Damage makes the area's record, AreaAt and Unit build the objects and
// activate them once they are complete, and Settle or a longer run lets the first states take
// effect before anything is checked. Sorting is checked through the names of the affected
// components, ticking through the counter and the remaining health. Runners serve to announce
// moves, because a changed position alone sorts nothing again.
HealthAreaComponentState Damage(Type type, std::vector<Area> areas, float modifier = -10.0f, float interval = 2.0f,
                                Tessel::TagCollection tags = {"Unit"}) {
    // The record covers "On" alone, so switching the area object to "Off" deactivates the
    // component and stops its ticks.
    auto record = AreaRecordFor<HealthAreaComponentState>({"On"}, type, std::move(tags), std::move(areas));
    record.SetHealthModifier(modifier);
    record.SetTimeInterval(interval);
    return record;
}

class HealthAreaTest : public ComponentFamilyFixture {
protected:
    // A level object with 100 health while "Alive" (of Alive, Ruined).
    HealthComponent& Unit(const std::string& name, Engine::Vec3 position, Tessel::TagCollection tags = {"Unit"}) {
        Engine::GameObject& object = NewLevelObject(name, std::move(tags), {"Alive", "Ruined"}, "Alive", position);
        auto& health = object.AddComponent<HealthComponent>();
        // No record covers "Ruined", so entering that state makes the health component inactive.
        auto record = RecordFor<HealthComponentState>({"Alive"});
        record.SetMaximumHealth(100.0f);
        health.SetComponentStates({record});
        object.SetActive(true);
        return health;
    }

    // An area object at `position` (rotated by `degrees` about z) in state "On" of On, Off, with one record.
    HealthAreaComponent& AreaAt(Engine::Vec3 position, HealthAreaComponentState record, float degrees = 0.0f) {
        Engine::GameObject& object = NewLevelObject("Area", {}, {"On", "Off"}, "On", position);
        // Position and rotation are set before activation, so the first sorting already uses the
        // final placement of the circles.
        object.GetTransform().SetRotation(Engine::Quat::FromZDegrees(degrees));
        auto& area = object.AddComponent<HealthAreaComponent>();
        area.SetComponentStates({std::move(record)});
        object.SetActive(true);
        return area;
    }

    // Keeps the order of the components, so a test can check order as well as membership.
    static std::vector<std::string> Names(const std::vector<HealthComponent*>& components) {
        std::vector<std::string> names;
        for (const HealthComponent* component : components) names.push_back(component->GetGameObject().Name());
        return names;
    }
};

TEST_F(HealthAreaTest, ObjectsStrictlyInsideACircleAreInsideAndTheTypePicksWhichAreAffected) {
    // Radius 2 centred one unit right of the area object: 2.5 right is 1.5 from the centre, 3 right exactly 2.
    struct Case {
        Type type;
        std::vector<std::string> affected;
    };
    const Case cases[] = {{Type::AllObjectsInArea, {"Near"}},
                          {Type::AllObjectsOutsideArea, {"Edge", "Far"}},
                          {Type::AllObjects, {"Near", "Edge", "Far"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Each case starts in a fresh level, since units left from the case before would turn up
        // in the lists again.
        level = &LoadLevel();
        HealthAreaComponent& area = AreaAt({}, Damage(c.type, {Area({1.0f, 0.0f, 0.0f}, 2.0f)}));
        Unit("Near", {2.5f, 0.0f, 0.0f});
        Unit("Edge", {3.0f, 0.0f, 0.0f});
        Unit("Far", {10.0f, 0.0f, 0.0f});
        // At 2 right it is 1 from the centre and well inside the circle, so the tag "Tree" alone
        // keeps it out.
        Unit("Stranger", {2.0f, 0.0f, 0.0f}, {"Tree"});
        Settle();
        // This query looks at a bare point and the circles; tags and the affected type play no
        // part in the answer.
        EXPECT_TRUE(area.PointIsInAreas({2.5f, 0.0f, 0.0f}));
        EXPECT_FALSE(area.PointIsInAreas({3.0f, 0.0f, 0.0f})) << "the radius itself is outside";
        EXPECT_THAT(Names(area.AffectedComponents()), ::testing::ElementsAreArray(c.affected))
            << "untagged objects are no candidates";
    }
}

TEST_F(HealthAreaTest, AreaCentresTurnWithTheObjectAndAnyOfSeveralCirclesCounts) {
    // A turn of 90 degrees takes (2, 0) to (0, 2) and (-4, 0) to (0, -4); adding the position (5,
    // 5) gives centres (5, 7) and (5, 1). "Above" is then 0.5 and "Below" 0.2 from a centre,
    // within the radius 1, while "Right" is about 2.8 from the nearer one.
    HealthAreaComponent& area = AreaAt(
        {5.0f, 5.0f, 0.0f},
        Damage(Type::AllObjectsInArea, {Area({2.0f, 0.0f, 0.0f}, 1.0f), Area({-4.0f, 0.0f, 0.0f}, 1.0f)}), 90.0f);
    Unit("Above", {5.0f, 7.5f, 0.0f});  // the first centre, turned to (5, 7)
    Unit("Right", {7.0f, 5.0f, 0.0f});  // where the first centre would be unturned
    Unit("Below", {5.0f, 1.2f, 0.0f});  // the second centre, turned to (5, 1)
    Settle();
    EXPECT_THAT(Names(area.AffectedComponents()), ElementsAre("Above", "Below"));
}

TEST_F(HealthAreaTest, MovesAndStateChangesSortObjectsAgain) {
    HealthAreaComponent& area = AreaAt({}, Damage(Type::AllObjectsInArea, {Area({}, 2.0f)}));
    HealthComponent& walker = Unit("Walker", {5.0f, 0.0f, 0.0f});
    Tessel::RunnerComponent& walkerRunner = RunnerOn(walker.GetGameObject());
    Tessel::RunnerComponent& areaRunner = RunnerOn(area.GetGameObject());
    HealthComponent& sleeper = Unit("Sleeper", {1.0f, 0.0f, 0.0f});
    Settle();
    EXPECT_THAT(Names(area.AffectedComponents()), ElementsAre("Sleeper"));

    // The new place is about 1.41 from the centre and so inside radius 2, yet the sets stay as
    // they were until the runner's event.
    walker.GetGameObject().GetTransform().SetPosition({1.0f, 1.0f, 0.0f});
    EXPECT_THAT(Names(area.AffectedComponents()), ElementsAre("Sleeper")) << "nothing without a move announced";
    Moved(walkerRunner);
    // Walker was made first but is listed second, having entered the area later.
    EXPECT_THAT(Names(area.AffectedComponents()), ElementsAre("Sleeper", "Walker"));

    area.GetGameObject().GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
    Moved(areaRunner);
    EXPECT_THAT(Names(area.AffectedComponents()), IsEmpty()) << "the area's own move sorts every object";
    EXPECT_THAT(Names(area.AffectedComponents()), IsEmpty());

    // The area returns without a Moved event, so its sets still date from the far position and
    // both units count as outside.
    area.GetGameObject().GetTransform().SetPosition({});
    LevelObjectOf(sleeper.GetGameObject()).SetState("Ruined");
    EXPECT_THAT(Names(area.AffectedComponents()), IsEmpty())
        << "an object whose component went inactive is not sorted again";
    // Becoming active again sorts this one unit against the area's present position. Walker stays
    // out although it is in range, because nothing has sorted it since.
    LevelObjectOf(sleeper.GetGameObject()).SetState("Alive");
    EXPECT_THAT(Names(area.AffectedComponents()), ElementsAre("Sleeper")) << "its StateChanged sorted it";
}

TEST_F(HealthAreaTest, DamageTicksOnGameTimeAndStopsWithThePause) {
    HealthAreaComponent& area = AreaAt({}, Damage(Type::AllObjectsInArea, {Area({}, 3.0f)}, -10.0f, 2.0f));
    HealthComponent& inside = Unit("Inside", {1.0f, 0.0f, 0.0f});
    HealthComponent& outside = Unit("Outside", {9.0f, 0.0f, 0.0f});
    auto& trigger = MakeAsset<Tessel::HealthAreaComponentTrigger>();
    trigger.SetEventType(Tessel::HealthAreaComponentEventType::Modified);
    // The trigger compares the tick counter, so the first tick, with counter 1, does not fit and
    // the second does.
    trigger.SetModifyTimesCounterValue(Tessel::ValueComparer(Tessel::ValueComparer::ComparsionType::MoreOrEqual, 2.0f));
    auto handler = trigger.GetHandler();
    // Started before any frame runs, so the handler can see the first tick as well.
    handler->Start();

    driver.RunSeconds(5.0f);
    // With an interval of 2 s, ticks fall at about 2 s and 4 s within these 5 s, which takes the
    // inside unit from 100 to 80.
    EXPECT_EQ(area.ModifyTimesCounter(), 2);
    EXPECT_EQ(inside.CurrentHealth(), 80.0f);
    EXPECT_EQ(outside.CurrentHealth(), 100.0f);
    EXPECT_EQ(handler->CurrentCount(), 1) << "only the second tick fits MoreOrEqual 2";

    Engine::Time::SetTimeScale(0.0f);
    // At normal speed these frames would bring about five more ticks.
    driver.RunFrames(100);  // 10 s of frames
    EXPECT_EQ(area.ModifyTimesCounter(), 2) << "the pause holds the tick";
    EXPECT_EQ(inside.CurrentHealth(), 80.0f);
    // Game time has to run again for the rest of the test; otherwise the missing ticks after "Off"
    // would prove nothing.
    Engine::Time::SetTimeScale(1.0f);

    LevelObjectOf(area.GetGameObject()).SetState("Off");
    driver.RunSeconds(4.0f);
    EXPECT_EQ(area.ModifyTimesCounter(), 2) << "deactivation stops the tick";
    LevelObjectOf(area.GetGameObject()).SetState("On");
    EXPECT_EQ(area.ModifyTimesCounter(), 0) << "each activation counts from 0";
    // Slightly more than one interval, so that one tick surely falls inside and the next is still
    // far off.
    driver.RunSeconds(2.05f);
    EXPECT_EQ(area.ModifyTimesCounter(), 1);
}

TEST_F(HealthAreaTest, DamageThatEmptiesTheHealthMovesTheObjectOnThroughAHealthTrigger) {
    auto& dead = MakeAsset<Tessel::HealthComponentTrigger>();
    dead.SetEventType(Tessel::HealthComponentEventType::HealthChanged);
    dead.SetTargetType(Tessel::TriggerWithLevelObjectType::TriggerOwner);
    // Fits once the health reaches 0 or less, which is the condition for leaving "Alive".
    dead.SetHealthValue(Tessel::ValueComparer(Tessel::ValueComparer::ComparsionType::LessOrEqual, 0.0f));

    // The list of state names is empty because the states are set below, where "Alive" needs a
    // transition of its own.
    Engine::GameObject& object = NewLevelObject("Hut", {"Unit"}, {}, "Alive", {1.0f, 0.0f, 0.0f});
    Tessel::LevelObjectState alive("Alive");
    // The transition takes the trigger's address; the asset lives in the fixture's list, so it
    // outlasts the level object that uses it.
    alive.StateTransitions().emplace_back(
        &dead, std::vector<Tessel::StateTransitionDescription>{Tessel::StateTransitionDescription("Ruined")});
    std::vector<Tessel::LevelObjectState> states;
    states.push_back(std::move(alive));
    states.emplace_back("Ruined");
    LevelObjectOf(object).SetStates(std::move(states));
    auto& health = object.AddComponent<HealthComponent>();
    auto record = RecordFor<HealthComponentState>({"Alive"});
    record.SetMaximumHealth(25.0f);
    health.SetComponentStates({record});
    object.SetActive(true);
    AreaAt({}, Damage(Type::AllObjectsInArea, {Area({}, 3.0f)}, -10.0f, 1.0f));

    // Ticks at about 1 s and 2 s take the health from 25 to 15 and then 5, still above the
    // trigger's limit.
    driver.RunSeconds(2.5f);
    EXPECT_EQ(LevelObjectOf(object).CurrentStateName(), "Alive");
    EXPECT_EQ(health.CurrentHealth(), 5.0f);
    driver.RunSeconds(1.0f);
    EXPECT_EQ(LevelObjectOf(object).CurrentStateName(), "Ruined") << "the third tick empties the health";
    // The health record covers "Alive" alone, so the transition to "Ruined" also switches the
    // component off.
    EXPECT_FALSE(health.Active());
    // About two more ticks pass, and "Ruined" has no transition that could move the object on.
    driver.RunSeconds(2.0f);
    EXPECT_EQ(LevelObjectOf(object).CurrentStateName(), "Ruined") << "later ticks reach an inactive component";
}

TEST_F(HealthAreaTest, DestroyedObjectsInTheSetsAreNeverReached) {
    // AllObjects affects units on both sides of the circle, so the test can destroy one inside and
    // one outside.
    HealthAreaComponent& area = AreaAt({}, Damage(Type::AllObjects, {Area({}, 3.0f)}, -10.0f, 1.0f));
    HealthComponent& doomedInside = Unit("DoomedInside", {1.0f, 0.0f, 0.0f});
    HealthComponent& doomedOutside = Unit("DoomedOutside", {9.0f, 0.0f, 0.0f});
    HealthComponent& survivor = Unit("Survivor", {2.0f, 0.0f, 0.0f});
    Settle();
    ASSERT_THAT(Names(area.AffectedComponents()), UnorderedElementsAre("DoomedInside", "DoomedOutside", "Survivor"));

    Engine::Destroy(doomedInside.GetGameObject());
    Engine::Destroy(doomedOutside.GetGameObject());
    // Lets a frame pass so that the destruction has taken effect before the lists are read.
    driver.RunFrames(1);
    EXPECT_THAT(Names(area.AffectedComponents()), ElementsAre("Survivor"));
    driver.RunSeconds(1.0f);  // a tick over sets that still hold the destroyed objects
    // Settle, the single frame and this second add up to about 1.3 s, enough for one tick at an
    // interval of 1 s.
    EXPECT_EQ(area.ModifyTimesCounter(), 1);
    EXPECT_EQ(survivor.CurrentHealth(), 90.0f);

    // A new object gets its own cache entry, and rebuilding the sets drops the destroyed ones.
    HealthComponent& newcomer = Unit("Newcomer", {1.0f, 0.0f, 0.0f});
    // Leaving and entering "On" deactivates and reactivates the component, which builds its sets
    // anew.
    LevelObjectOf(area.GetGameObject()).SetState("Off");
    LevelObjectOf(area.GetGameObject()).SetState("On");
    Settle();
    EXPECT_THAT(Names(area.AffectedComponents()), UnorderedElementsAre("Survivor", "Newcomer"));
    // Survivor and Newcomer both stand within radius 3, so two entries mean that the destroyed
    // unit inside is gone from the set itself, not just left out of the affected list.
    EXPECT_EQ(area.AffectedLevelObjectsInAreas().Entries().size(), 2u);
    // The interval started afresh with "On", and the two frames of Settle are too short for a
    // tick, so the newcomer is unharmed.
    EXPECT_EQ(newcomer.CurrentHealth(), 100.0f);
}

}  // namespace
}  // namespace ComponentFamilyTest
