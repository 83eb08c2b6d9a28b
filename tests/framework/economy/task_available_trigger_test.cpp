// TaskAvailableTrigger: completes at the first check at which a tagged object offers the task, a free workpoint
// is reachable from the base point and the costs are covered — and only once the level has started.
#include "framework/economy/task_available_trigger.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/economy/economy_test_fixture.h"
#include "framework/level/level.h"

namespace EconomyTest {
namespace {

// The members build on each other: the task's costs refer to `wood` and `builder`, so both must be
// declared before `clear`. The constructor body runs after all members exist and can configure
// `trigger`, declared last.
class TaskAvailableTriggerTest : public EconomyFixture {
protected:
    Tessel::WorkerResource& builder = MakeWorkerKind("Builder");
    Tessel::Resource& wood = MakeResourceKind("Wood");
    Tessel::Task& clear = MakeTask("Clear", {{&wood, 3}, {&builder, 1}});

    TaskAvailableTriggerTest() {
        trigger.SetTargetLevelObjectTags(Tessel::TagCollection({"Rubble"}));
        trigger.SetTask(&clear);
        trigger.SetBaseTag("Main Base");
    }

    // Only a positive blockerAt places a blocker, so the default of -100 means an open road.
    void Load(bool withBase, float blockerAt = -100.0f) {
        LoadEconomy([&](Engine::Scene& scene) {
            MakeUnit(scene, {.name = "Unit", .x = 0, .kind = &builder});
            MakeTarget(scene,
                       {.name = "Pile", .x = 30, .tasks = {Engine::Ref<Tessel::Task>(&clear)}, .tags = {"Rubble"}});
            if (withBase) MakePoint(scene, "Base", 5, 1, "Main Base");
            if (blockerAt > 0) MakePoint(scene, "Blocker", blockerAt, 1, "Untagged", true);
        });
    }

    Tessel::TaskAvailableTrigger trigger;
};

TEST_F(TaskAvailableTriggerTest, StartedBeforeTheLevelStartsItCompletesOnlyAtALaterEvent) {
    Load(true);
    // Exactly the 3 wood the task costs, which leaves the missing level start as the only
    // obstacle.
    Tessel::Level::Instance()->ModifyResourceCount(&wood, 3);
    const std::unique_ptr<Tessel::ITriggerHandler> handler = trigger.GetHandler();
    handler->Start();
    EXPECT_FALSE(handler->IsComplete());
    Tessel::Level::Instance()->SetStarted(true);
    EXPECT_FALSE(handler->IsComplete()) << "starting the level is no event the handler checks on";
    // A change by 0 alters no amount but still sends the event that makes the handler check again.
    Tessel::Level::Instance()->ModifyResourceCount(&wood, 0);
    EXPECT_TRUE(handler->IsComplete());
    // Completion is not derived from the count, which stays at 0 of 1.
    EXPECT_EQ(handler->CurrentCount(), 0);
    EXPECT_EQ(handler->NeededCount(), 1);
}

TEST_F(TaskAvailableTriggerTest, EachConditionOfTheCheckIsNeeded) {
    struct Case {
        const char* name;
        bool withBase;
        float wood;
        float blockerAt;
        bool available;
    };
    // Each failing case changes one thing from the first: no base, 2 wood instead of 3, or a
    // blocker at 20 between the base at 5 and the pile at 30.
    for (const Case& c :
         {Case{"all there", true, 3, -100, true}, Case{"no base", false, 3, -100, false},
          Case{"too little wood", true, 2, -100, false}, Case{"road to the pile blocked", true, 3, 20, false}}) {
        SCOPED_TRACE(c.name);
        Load(c.withBase, c.blockerAt);
        Tessel::Level::Instance()->ModifyResourceCount(&wood, c.wood);
        // Started before the handler, so that the check in Start can already complete it.
        Tessel::Level::Instance()->SetStarted(true);
        const std::unique_ptr<Tessel::ITriggerHandler> handler = trigger.GetHandler();
        handler->Start();
        EXPECT_EQ(handler->IsComplete(), c.available);
        std::vector<Tessel::LevelObject*> found;
        EXPECT_EQ(trigger.CheckTaskAvailability(found), c.available);
        EXPECT_EQ(found.size(), 1u) << "the tagged objects are listed at every check";
    }
}

}  // namespace
}  // namespace EconomyTest
