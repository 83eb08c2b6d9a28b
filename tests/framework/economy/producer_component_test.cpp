// Producers: the timed cycle and its rules, speed bonuses, the start at LevelStarted, object placement,
// gathering, and a route to the base cut by a blocker.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/economy/object_producer_component.h"
#include "framework/economy/object_producer_event.h"
#include "framework/economy/resource_value_producer_component.h"
#include "framework/economy/resource_value_producer_component_event.h"
#include "framework/level/bonus_test_support.h"
#include "framework/level/object_producer_speed_bonus.h"
#include "framework/level/resource_value_producer_speed_bonus.h"

namespace BonusTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Rule = Tessel::BaseProducerComponentStateType;

// Each test loads a farm level, attaches the recorder with Watch, runs level time forward and
// compares the recorded times. Watch has to come after LoadFarm and before the run, since it sees
// only the events sent while its recorder exists.
class ResourceProducerTest : public BonusFixture {
protected:
    // A farm in state "Farming" adding 3 food per cycle of `time` seconds.
    LevelTest::TestLevel& LoadFarm(float time, Rule rule, bool start = true) {
        LevelTest::TestLevel& level = LoadLevel([&](Engine::Scene& scene) {
            MakeLevelObject(scene, "Farm", {"farm"}, {"Farming", "Idle"}, "Farming", [&](Engine::GameObject& o) {
                Tessel::ResourceValueProducerComponentState record;
                record.SetStatesList(Tessel::LevelObjectStatesList({"Farming"}));
                record.SetStateType(rule);
                record.SetTime(time);
                record.SetResourceValues({Tessel::ResourceValue(food.get(), 3.0f)});
                o.AddComponent<Tessel::ResourceValueProducerComponent>().SetComponentStates({record});
            });
        });
        // With start false the level stays loaded but not started, so a test can attach its
        // recorder and choose the moment of the start itself.
        if (start) level.SetStarted(true);
        return level;
    }
    // Looks the farm up afresh at each call, so it stays valid after a test loads a second level,
    // where a kept reference would point to the earlier farm.
    static Tessel::ResourceValueProducerComponent& Farm() {
        return *Object("Farm").GetGameObject().GetComponent<Tessel::ResourceValueProducerComponent>();
    }
    // Records the level time of every Produced event.
    void Watch() {
        // Assigning a new recorder drops the earlier one with its lines, so a second Watch in the
        // same test begins with an empty list.
        produced = std::make_unique<LevelTest::EventRecorder<Tessel::ResourceValueProducerComponentEvent>>(
            [](const auto&) { return std::to_string(Tessel::Level::Instance()->CurrentLevelTime()); });
    }
    std::vector<float> Times() const {
        std::vector<float> times;
        // The recorder keeps text, so each time is parsed back from the six decimals that
        // std::to_string wrote, far finer than the tolerance of Near.
        for (const std::string& line : produced->lines) times.push_back(std::stof(line));
        return times;
    }

    std::unique_ptr<Tessel::Resource> food = MakeResource("Food");
    std::unique_ptr<LevelTest::EventRecorder<Tessel::ResourceValueProducerComponentEvent>> produced;
};

// Time moves in steps of 0.1 s, so an event can come up to a step after its due time: a cycle due
// at 2.5 may be seen at 2.6. The bound of 0.15 allows that one step but not two.
MATCHER_P(Near, expected, "") { return std::abs(arg - expected) <= 0.15f; }

TEST_F(ResourceProducerTest, CyclesOfFiveSecondsProduceEveryFiveSecondsAndTwiceAsOftenWithASpeedBonusOfTwo) {
    Tessel::Level& level = LoadFarm(5.0f, Rule::ContinuousProducingWithWaitGathering);
    Watch();
    // Half a second past the third cycle gives it room to be late, and still ends long before a
    // fourth at 20 s.
    RunToLevelTime(15.5f);
    EXPECT_THAT(Times(), ElementsAre(Near(5.0f), Near(10.0f), Near(15.0f)));
    // Three cycles of 3 food give 9. Nothing is gathered in between, so the wait-gathering rule
    // does not hold a resource producer back.
    EXPECT_EQ(level.GetResourceCount(food.get()), 9.0f);

    // The second load replaces the level, so `level` above must not be used from here on; the farm
    // is reached through Object and Farm.
    LoadFarm(5.0f, Rule::ContinuousProducingWithoutWaitGathering);
    auto& fast = Make<Tessel::ResourceValueProducerSpeedBonus>("Fast");
    fast.SetType(Tessel::BonusType::Endless);
    fast.SetSpeedModifier(2.0f);
    fast.SetAffectedLevelObjects(
        {Tessel::AffectedLevelObject(&Object("Farm").GetGameObject(), Tessel::LevelObjectStatesList({"Farming"}))});
    fast.Activate();
    EXPECT_EQ(Farm().SpeedModifier(), 2.0f) << "refreshed on the bonus event";
    Watch();
    // A 5 s cycle at modifier 2 takes 5 / 2 = 2.5 s, which puts the events at 2.5, 5 and 7.5. The
    // run stops before the fourth at 10.
    RunToLevelTime(7.7f);
    EXPECT_THAT(Times(), ElementsAre(Near(2.5f), Near(5.0f), Near(7.5f)));
    fast.Deactivate();
    EXPECT_EQ(Farm().SpeedModifier(), 1.0f);
}

TEST_F(ResourceProducerTest, OneTimeProducingProducesOnceAndStaysAtProgressZero) {
    Tessel::Level& level = LoadFarm(1.0f, Rule::OneTimeProducing);
    Watch();
    // Five seconds would hold several 1 s cycles, so a single event and 3 food show that no second
    // cycle began.
    RunToLevelTime(5.0f);
    EXPECT_EQ(produced->lines.size(), 1u);
    EXPECT_EQ(level.GetResourceCount(food.get()), 3.0f);
    EXPECT_EQ(Farm().Progress(), 0.0f);
    EXPECT_FALSE(Farm().Producing());
}

TEST_F(ResourceProducerTest, AProducerActivatedBeforeTheLevelStartsBeginsItsFirstCycleAtLevelStarted) {
    LevelTest::TestLevel& level = LoadFarm(2.0f, Rule::ContinuousProducingWithoutWaitGathering, false);
    Watch();
    // These 5 seconds may count neither towards the cycle nor towards level time: the first event
    // is expected at level time 2, not at 7 and not right after the start.
    driver.RunSeconds(5.0);
    EXPECT_THAT(produced->lines, IsEmpty());
    EXPECT_EQ(Farm().Progress(), 0.0f);
    level.SetStarted(true);
    RunToLevelTime(2.3f);
    EXPECT_THAT(Times(), ElementsAre(Near(2.0f)));
}

TEST_F(ResourceProducerTest, LeavingTheStateStopsTheCycleAndResetsProgress) {
    LoadFarm(10.0f, Rule::ContinuousProducingWithoutWaitGathering);
    Watch();
    RunToLevelTime(4.0f);
    // After 4 of 10 seconds progress is about 0.4; the lower bound leaves room for step rounding.
    EXPECT_GT(Farm().Progress(), 0.3f);
    // "Idle" is not in the record's states list. No frame runs before the next check, so the reset
    // has to happen inside SetState.
    Object("Farm").SetState("Idle");
    EXPECT_EQ(Farm().Progress(), 0.0f);
    // Twelve seconds cover both the 6 s left of the broken cycle and a whole new one of 10 s, so
    // either would show up as an event.
    driver.RunSeconds(12.0);
    EXPECT_THAT(produced->lines, IsEmpty());
}

// Tests describe a workshop with the Farm struct, load it with LoadWorkshop and advance it with
// RunToProduced. The recorder keeps event names with frame numbers, from which Cycle shows the
// order and whether two events fell in the same frame.
class ObjectProducerTest : public BonusFixture {
protected:
    // Tests fill this with designated initializers, which must follow the order of declaration
    // here; fields left out keep their defaults. Moving a field breaks those calls.
    struct Farm {
        Rule rule = Rule::ContinuousProducingWithWaitGathering;
        std::vector<Engine::Vec3> positions{};
        std::string nearestPointTag{};
        std::string basePointTag{};
        int objects = 3;
        bool blocker = false;
    };

    // A workshop at (20, 5) making `objects` crates (level objects in state "Lying") per 1 s cycle; a road with a
    // base point at x 0 (tag "Base") and output points at x 15 and 35 (tag "Out").
    LevelTest::TestLevel& LoadWorkshop(const Farm& farm) {
        // The crate is the template that the produced objects are made from. It is created before
        // LoadLevel because the records built there store its pointer.
        crate = &Engine::GameObject::Create("Crate", runtime.TemplateScene());
        auto& crateObject = crate->AddComponent<Tessel::LevelObject>();
        crateObject.SetTagCollection({"crate"});
        crateObject.SetStates({Tessel::LevelObjectState("Lying"), Tessel::LevelObjectState("Hidden")});
        // Differs on purpose from the "Lying" asked for in the record, so a produced crate found
        // in "Lying" got that state from the producer and not from its template.
        crateObject.SetInitialStateName("Hidden");
        LevelTest::TestLevel& level = LoadLevel([&](Engine::Scene& scene) {
            MakeRoad(scene);
            MakePoint(scene, "Base", 0.0f, 1.0f, "Base");
            // Created before the nearer point, so a search that just took the first "Out" point
            // would pick this one. From the workshop at x 20 it is 15 away, the other only 5.
            MakePoint(scene, "Far out", 35.0f, 1.0f, "Out");
            MakePoint(scene, "Near out", 15.0f, 1.0f, "Out");
            // At x 8 it lies between the base at 0 and both output points, so neither of them can
            // be reached from the base.
            if (farm.blocker) MakePoint(scene, "Blocker", 8.0f, 1.0f, "Untagged", true);
            Engine::GameObject& site = Engine::GameObject::Create("Site", scene);
            MakeLevelObject(scene, "Workshop", {"workshop"}, {"Working", "Idle"}, "Working",
                            [&](Engine::GameObject& o) {
                                o.SetParent(&site);
                                o.GetTransform().SetPosition({20.0f, 5.0f, 0.0f});
                                Tessel::ObjectProducerComponentState record;
                                record.SetStatesList(Tessel::LevelObjectStatesList({"Working"}));
                                record.SetStateType(farm.rule);
                                record.SetTime(1.0f);
                                record.SetPositions(farm.positions);
                                record.SetNearestPointTag(farm.nearestPointTag);
                                record.SetBasePointTag(farm.basePointTag);
                                std::vector<Tessel::ProducedObjectDescription> objects;
                                for (int i = 0; i < farm.objects; ++i) objects.emplace_back(crate, "Lying");
                                record.SetObjects(std::move(objects));
                                o.AddComponent<Tessel::ObjectProducerComponent>().SetComponentStates({record});
                            });
        });
        // Attached before SetStarted so that the StartProduce of the first cycle is recorded too;
        // tests rely on it being entry 0 of Cycle.
        events = std::make_unique<LevelTest::EventRecorder<Tessel::ObjectProducerEvent>>([](const auto& e) {
            // Indexed by the numeric value of the event subtype, so the names must keep the enum's
            // order. Cycle and RunToProduced also match them as prefixes.
            static const char* const kNames[] = {"StartProduce", "Produced", "UpdateProgress"};
            return std::string(kNames[static_cast<int>(e.EventSubtype())]) + "@" +
                   std::to_string(Engine::Time::FrameCount());
        });
        level.SetStarted(true);
        return level;
    }
    static Tessel::ObjectProducerComponent& Workshop() {
        return *Object("Site/Workshop").GetGameObject().GetComponent<Tessel::ObjectProducerComponent>();
    }
    // The recorded events without the progress steps.
    [[nodiscard]] std::vector<std::string> Cycle() const {
        std::vector<std::string> out;
        for (const std::string& line : events->lines) {
            // rfind with position 0 can match only at the beginning of the line, which makes it a
            // prefix test that ignores the frame number.
            if (line.rfind("UpdateProgress", 0) != 0) out.push_back(line);
        }
        return out;
    }
    // Runs until the workshop has announced Produced `count` times in all.
    void RunToProduced(std::size_t count) {
        driver.RunUntil(
            [this, count] {
                std::size_t produced = 0;
                // Counts over the whole list at each check, so a later call must ask for a higher
                // total to wait for another cycle.
                for (const std::string& line : events->lines) produced += line.rfind("Produced", 0) == 0 ? 1 : 0;
                return produced >= count;
            },
            200);
    }

    Engine::GameObject* crate = nullptr;
    std::unique_ptr<LevelTest::EventRecorder<Tessel::ObjectProducerEvent>> events;
};

TEST_F(ObjectProducerTest, WithoutAnOutputPointThreeObjectsTakeTwoPositionsInTurn) {
    // Neither tag is set, so the positions list decides the placement. The default rule waits for
    // gathering, which keeps the produced set in place for the checks.
    LoadWorkshop({.positions = {{1.0f, 2.0f, 0.0f}, {3.0f, 4.0f, 0.0f}}});
    RunToProduced(1);
    const std::vector<Engine::GameObject*> made = Workshop().ProducedObjects();
    ASSERT_EQ(made.size(), 3u);
    std::vector<float> xs;
    for (Engine::GameObject* object : made) {
        xs.push_back(object->GetTransform().Position().x);
        EXPECT_EQ(object->Parent(), Object("Site/Workshop").GetGameObject().Parent())
            << "made under the producer's parent";
        EXPECT_EQ(object->GetComponent<Tessel::LevelObject>()->CurrentStateName(), "Lying");
    }
    // Positions are reused in a circle: objects 0 and 1 take the two positions and object 2 starts
    // again at the first, giving 1, 3, 1.
    EXPECT_THAT(xs, ElementsAre(1.0f, 3.0f, 1.0f));
    EXPECT_EQ(Workshop().ProducerState(), Tessel::ObjectProducerEventType::Produced);
}

TEST_F(ObjectProducerTest, TheNearestTaggedPointIsTheOutputAndObjectsArePlacedThere) {
    LoadWorkshop({.nearestPointTag = "Out", .basePointTag = "Base", .objects = 1});
    EXPECT_EQ(Workshop().GetProducrionPoint(), Engine::FindGameObject("Near out"));
    EXPECT_EQ(&Workshop().BasePosition()->GetGameObject(), Engine::FindGameObject("Base"));
    RunToProduced(1);
    ASSERT_EQ(Workshop().ProducedObjects().size(), 1u);
    EXPECT_EQ(Workshop().ProducedObjects()[0]->GetTransform().Position().x, 15.0f);
}

TEST_F(ObjectProducerTest, CollectingTheLastOfThreeObjectsRestartsTheCycleAndCallsThePickHandlerOnce) {
    LoadWorkshop({.positions = {{1.0f, 2.0f, 0.0f}}});
    int picks = 0;
    Engine::GameObject& listener = Engine::GameObject::Create("Listener");
    // The handler is static and outlives the test, while the callback refers to the local `picks`.
    // It therefore has to be removed again at the end.
    Tessel::ObjectProducerComponent::ProductionPickHandler().Add(
        listener, [&picks](Tessel::ObjectProducerComponent&) { ++picks; });
    {
        Engine::GameObject& gone = Engine::GameObject::Create("Gone listener");
        Tessel::ObjectProducerComponent::ProductionPickHandler().Add(
            gone, [](Tessel::ObjectProducerComponent&) { ADD_FAILURE() << "a destroyed subscriber is never called"; });
        Engine::DestroyImmediate(gone);
    }
    RunToProduced(1);
    // Copied, because the producer's own set changes as objects are gathered. After the
    // destruction below made[1] must not be used any more.
    const std::vector<Engine::GameObject*> made = Workshop().ProducedObjects();
    ASSERT_EQ(made.size(), 3u);
    // Two seconds are twice the cycle time, enough for a producer that did not wait to have gone
    // on.
    driver.RunSeconds(2.0);
    EXPECT_FALSE(Workshop().Producing()) << "waits for the objects to be gathered";

    // Deactivating and destroying both count as gathering. With two of three objects gone the
    // producer still waits and no pick is reported.
    made[0]->SetActive(false);
    Engine::DestroyImmediate(*made[1]);
    driver.RunFrames(1);
    EXPECT_FALSE(Workshop().Producing());
    EXPECT_EQ(picks, 0);
    // No frame runs between this and the checks, so the restart and the single pick call happen
    // inside SetActive.
    made[2]->SetActive(false);
    EXPECT_TRUE(Workshop().Producing());
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(Workshop().ProducerState(), Tessel::ObjectProducerEventType::StartProduce);
    Tessel::ObjectProducerComponent::ProductionPickHandler().Remove(listener);
}

TEST_F(ObjectProducerTest, AnOutputCutOffFromTheBaseWastesTheCycleAndRestartsInTheSameStep) {
    LoadWorkshop({.nearestPointTag = "Out", .basePointTag = "Base", .blocker = true});
    // Two Produced events give at least StartProduce, Produced, StartProduce, Produced, the four
    // entries required below.
    RunToProduced(2);
    const std::vector<std::string> cycle = Cycle();
    ASSERT_GE(cycle.size(), 4u);
    // Keeps the "@frame" part of the first Produced, so that comparing it with the next
    // StartProduce proves both came in the same frame.
    const std::string producedFrame = cycle[1].substr(cycle[1].find('@'));
    EXPECT_EQ(cycle[1].rfind("Produced", 0), 0u);
    EXPECT_EQ(cycle[2], "StartProduce" + producedFrame);
    EXPECT_THAT(Workshop().ProducedObjects(), IsEmpty());
    EXPECT_TRUE(Workshop().Producing());
}

TEST_F(ObjectProducerTest, WithoutWaitGatheringTheNextCycleFollowsAtOnce) {
    LoadWorkshop(
        {.rule = Rule::ContinuousProducingWithoutWaitGathering, .positions = {{1.0f, 2.0f, 0.0f}}, .objects = 1});
    RunToProduced(3);
    // No crate was gathered in this test, so the set is emptied by the restart itself.
    EXPECT_THAT(Workshop().ProducedObjects(), IsEmpty()) << "the set is cleared for the next cycle";
    EXPECT_TRUE(Workshop().Producing());
}

TEST_F(ObjectProducerTest, AnObjectProducerSpeedBonusShortensTheCycle) {
    LoadWorkshop({.positions = {{1.0f, 2.0f, 0.0f}}, .objects = 1});
    auto& fast = Make<Tessel::ObjectProducerSpeedBonus>("Fast");
    fast.SetType(Tessel::BonusType::Endless);
    fast.SetSpeedModifier(4.0f);
    fast.SetAffectedLevelObjects({Tessel::AffectedLevelObject(&Object("Site/Workshop").GetGameObject(),
                                                              Tessel::LevelObjectStatesList({"Working"}))});
    fast.Activate();
    EXPECT_EQ(Workshop().SpeedModifier(), 4.0f);
    const std::int64_t start = Engine::Time::FrameCount();
    RunToProduced(1);
    // The cycle lasts 1 / 4 = 0.25 s, which is reached in the third step; the limit of 4 leaves
    // one spare. At normal speed it would take about 10.
    EXPECT_LE(Engine::Time::FrameCount() - start, 4) << "1 s ÷ 4 in 0.1 s steps";
}

}  // namespace
}  // namespace BonusTest
