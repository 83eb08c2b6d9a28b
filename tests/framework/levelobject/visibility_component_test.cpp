// Tests of visibility: the rule over Show and Hide areas, announcements only on a change, areas leaving, an
// unsupported record type, the visibility trigger, and destroyed objects.
#include "framework/levelobject/visibility_component.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "engine/log/log_level.h"
#include "engine/object/find.h"
#include "framework/levelobject/component_family_test_support.h"
#include "framework/levelobject/visibility_are_component_event.h"
#include "framework/levelobject/visibility_area_component.h"
#include "framework/levelobject/visibility_component_event.h"
#include "framework/levelobject/visibility_component_trigger.h"

namespace ComponentFamilyTest {
namespace {

using Tessel::AbstractAreaComponentStateType;
using Tessel::Area;
using Tessel::VisibilityAreaComponent;
using Tessel::VisibilityAreaComponentState;
using Tessel::VisibilityAreaEffect;
using Tessel::VisibilityComponent;
using Tessel::VisibilityComponentState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Bushes standing in Show and Hide areas are used to check when an object is visible and when that
// is announced. An area affects the objects tagged "Bush" within its radius, and each bush keeps
// the set of areas it is in and works out its visibility from that set. A bush announces only a
// changed result, while an area announces its own activation and leaving, so two recorders follow
// the two kinds of event. New areas and areas switched back on need Settle before their effect is
// checked; switching one off shows at once.
class VisibilityTest : public ComponentFamilyFixture {
protected:
    // A "Bush" level object with a visibility record for state "Idle" (of Idle, Gone).
    VisibilityComponent& Bush(const std::string& name, Engine::Vec3 position,
                              Tessel::VisibilityComponentStateType type = {}) {
        Engine::GameObject& object = NewLevelObject(name, {"Bush"}, {"Idle", "Gone"}, "Idle", position);
        auto& visibility = object.AddComponent<VisibilityComponent>();
        // "Gone" has no record, so visibility is handled only in "Idle". Without an argument the
        // type is the enum's zero value.
        visibility.SetComponentStates({RecordFor<VisibilityComponentState>({"Idle"}, type)});
        object.SetActive(true);
        return visibility;
    }

    // A visibility area of radius 2 around `position`, active in state "On" (of On, Off).
    VisibilityAreaComponent& AreaAt(const std::string& name, Engine::Vec3 position, VisibilityAreaEffect effect) {
        Engine::GameObject& object = NewLevelObject(name, {}, {"On", "Off"}, "On", position);
        auto& area = object.AddComponent<VisibilityAreaComponent>();
        // The empty offset centres the area on its own object, so distances can be read straight
        // from the positions the tests pass in.
        auto record = AreaRecordFor<VisibilityAreaComponentState>(
            {"On"}, AbstractAreaComponentStateType::AllObjectsInArea, {"Bush"}, {Area({}, 2.0f)});
        record.SetVisibilityAreaEffect(effect);
        area.SetComponentStates({record});
        object.SetActive(true);
        return area;
    }

    static void Switch(VisibilityAreaComponent& area, const std::string& state) {
        LevelObjectOf(area.GetGameObject()).SetState(state);
    }

    // Lines read like "Hidden:Visible", object name first. A target that no longer exists is
    // written as "?" instead of being dereferenced.
    LevelTest::EventRecorder<Tessel::VisibilityComponentEvent> visibilityEvents{
        [](const Tessel::VisibilityComponentEvent& e) {
            const VisibilityComponent* component = e.Target().Get();
            return (component != nullptr ? component->GetGameObject().Name() : std::string("?")) +
                   (e.EventSubtype() == Tessel::VisibilityComponentEventType::Visible ? ":Visible" : ":Hidden");
        }};
    LevelTest::EventRecorder<Tessel::VisibilityAreComponentEvent> areaEvents{
        [](const Tessel::VisibilityAreComponentEvent& e) {
            const VisibilityAreaComponent* area = e.Target().Get();
            return (area != nullptr ? area->GetGameObject().Name() : std::string("?")) +
                   (e.EventSubtype() == Tessel::VisibilityAreComponentEventType::Activate ? ":Activate"
                                                                                          : ":Diactivate");
        }};
};

TEST_F(VisibilityTest, OneShowingAreaKeepsAnObjectVisibleAndOnlyHidingAreasHideIt) {
    // Mixed is 0.5 from both Show and Fog, Hidden is 0.5 from both FogA and FogB, and Free is 19.5
    // from the nearest area. The two groups are too far apart to affect each other.
    VisibilityComponent& mixed = Bush("Mixed", {0.0f, 0.0f, 0.0f});
    VisibilityComponent& hidden = Bush("Hidden", {10.0f, 0.0f, 0.0f});
    VisibilityComponent& free = Bush("Free", {30.0f, 0.0f, 0.0f});
    AreaAt("Show", {0.5f, 0.0f, 0.0f}, VisibilityAreaEffect::Show);
    AreaAt("Fog", {-0.5f, 0.0f, 0.0f}, VisibilityAreaEffect::Hide);
    VisibilityAreaComponent& fogA = AreaAt("FogA", {10.5f, 0.0f, 0.0f}, VisibilityAreaEffect::Hide);
    VisibilityAreaComponent& fogB = AreaAt("FogB", {9.5f, 0.0f, 0.0f}, VisibilityAreaEffect::Hide);
    Settle();

    EXPECT_TRUE(mixed.Visible());
    // The hiding area is remembered although it does not decide the result; it would matter once
    // the showing one left.
    EXPECT_EQ(mixed.VisibilityAreas().AliveCount(), 2u);
    EXPECT_FALSE(hidden.Visible());
    EXPECT_TRUE(free.Visible());
    EXPECT_THAT(visibilityEvents.lines, ElementsAre("Hidden:Hidden")) << "announced only where the result changed";
    // Areas activate in the order they were made, so Mixed already has Show when Fog arrives.
    EXPECT_THAT(areaEvents.lines, ElementsAre("Show:Activate", "Fog:Activate", "FogA:Activate", "FogB:Activate"));

    visibilityEvents.lines.clear();
    Switch(fogA, "Off");
    EXPECT_FALSE(hidden.Visible()) << "still inside the other hiding area";
    EXPECT_THAT(visibilityEvents.lines, IsEmpty());
    Switch(fogB, "Off");
    EXPECT_TRUE(hidden.Visible());
    EXPECT_THAT(visibilityEvents.lines, ElementsAre("Hidden:Visible"));
    EXPECT_THAT(areaEvents.lines.back(), "FogB:Diactivate");
    // An area that has left forgets the components it affected, so a later leave cannot touch them
    // again.
    EXPECT_EQ(fogB.LastAffectedComponents().AliveCount(), 0u);
}

TEST_F(VisibilityTest, AnObjectWalkingOutOfTheFogBecomesVisible) {
    VisibilityComponent& walker = Bush("Walker", {0.0f, 0.0f, 0.0f});
    Tessel::RunnerComponent& runner = RunnerOn(walker.GetGameObject());
    AreaAt("FogA", {0.5f, 0.0f, 0.0f}, VisibilityAreaEffect::Hide);
    AreaAt("FogB", {-0.5f, 0.0f, 0.0f}, VisibilityAreaEffect::Hide);
    Settle();
    ASSERT_FALSE(walker.Visible());

    // At x = 6 the walker is 5.5 from FogA and 6.5 from FogB, outside both radii of 2.
    walker.GetGameObject().GetTransform().SetPosition({6.0f, 0.0f, 0.0f});
    // The move is followed by Moved for the runner before visibility is checked; the area objects
    // themselves have not changed.
    Moved(runner);
    EXPECT_TRUE(walker.Visible());
    EXPECT_EQ(walker.VisibilityAreas().AliveCount(), 0u);
    // Two areas were entered and two were left, yet there is one line for each direction because
    // the result changed only once each way.
    EXPECT_THAT(visibilityEvents.lines, ElementsAre("Walker:Hidden", "Walker:Visible"));

    // x = 2 is 1.5 from FogA and 2.5 from FogB, so a single hiding area is enough to hide the
    // walker again.
    walker.GetGameObject().GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
    Moved(runner);
    EXPECT_FALSE(walker.Visible()) << "walking back in (inside FogA only)";
}

TEST_F(VisibilityTest, ARecordOfAnotherTypeIsRejectedAndLeavesVisibilityAlone) {
    Engine::LogCapture log;
    // The cast brings in a type value the component does not support. The number is quoted in the
    // expected error.
    VisibilityComponent& odd = Bush("Odd", {}, static_cast<Tessel::VisibilityComponentStateType>(7));
    // The fog sits exactly on the bush, so a bush with a supported record would be hidden here.
    AreaAt("Fog", {}, VisibilityAreaEffect::Hide);
    Settle();
    EXPECT_TRUE(odd.Visible());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "unsupported record type 7"));
    EXPECT_THAT(visibilityEvents.lines, IsEmpty());
}

TEST_F(VisibilityTest, TheTriggerCountsChangesOfItsSubtypeForTheSelectedObjects) {
    auto& trigger = MakeAsset<Tessel::VisibilityComponentTrigger>();
    trigger.SetEventType(Tessel::VisibilityComponentEventType::Hidden);
    trigger.SetTargetType(Tessel::TriggerWithLevelObjectType::LevelObjectWithTags);
    trigger.SetTargetTags({"Bush"});
    auto handler = trigger.GetHandler();
    // The handler starts before the bush exists, so its tag has to be matched against the object
    // in the event and not against a list gathered at the start.
    handler->Start();
    VisibilityComponent& bush = Bush("Bush", {});
    VisibilityAreaComponent& fog = AreaAt("Fog", {}, VisibilityAreaEffect::Hide);
    Settle();
    EXPECT_TRUE(handler->IsComplete());
    ASSERT_FALSE(bush.Visible());
    // Starting again resets the count, so the 0 below shows that the change back to visible was
    // not counted.
    handler->Start();
    Switch(fog, "Off");
    EXPECT_EQ(handler->CurrentCount(), 0) << "Visible is another subtype";
}

TEST_F(VisibilityTest, DestroyedComponentsAndAreasAreSkipped) {
    VisibilityComponent& doomed = Bush("Doomed", {});
    VisibilityComponent& survivor = Bush("Survivor", {0.5f, 0.0f, 0.0f});
    VisibilityAreaComponent& fog = AreaAt("Fog", {}, VisibilityAreaEffect::Hide);
    Settle();
    // Both bushes are within the fog's radius, so it remembers two components before one of them
    // is destroyed.
    Engine::Destroy(doomed.GetGameObject());
    // The frame lets the destruction take effect before the references are counted.
    driver.RunFrames(1);
    EXPECT_EQ(fog.LastAffectedComponents().AliveCount(), 1u);
    Switch(fog, "Off");  // walks its remembered components, one of them destroyed
    EXPECT_TRUE(survivor.Visible());
    EXPECT_EQ(areaEvents.lines.back(), "Fog:Diactivate");

    // The area is switched on again so that the survivor is hidden when the fog itself is
    // destroyed.
    Switch(fog, "On");
    Settle();
    ASSERT_FALSE(survivor.Visible());
    // Destroying the area involves no state change, so the survivor can reappear only if the area
    // withdraws its effect as it goes.
    Engine::Destroy(fog.GetGameObject());
    driver.RunFrames(1);
    EXPECT_TRUE(survivor.Visible()) << "an area that goes takes itself out first";
}

}  // namespace
}  // namespace ComponentFamilyTest
