// What ordering a task pays when the initiator carries extra costs from areas and a cost-reduction bonus is
// active: costs are computed for the initiator, refunded as paid.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/object/behaviour.h"
#include "framework/economy/economy_test_fixture.h"
#include "framework/economy/task_in_queue.h"
#include "framework/level/level.h"
#include "framework/level/task_cost_reduce_bonus.h"
#include "framework/levelobject/task_cost_modifier_component.h"

namespace EconomyTest {
namespace {

using ::testing::ElementsAre;

class TaskCostTest : public EconomyFixture {
protected:
    Tessel::WorkerResource& builder = MakeWorkerKind("Builder");
    Tessel::Resource& wood = MakeResourceKind("Wood");
    Tessel::Task& clear = MakeTask("Clear", {{&wood, 5}, {&builder, 1}});

    // A target "Ruin" (tagged Ruin) and an initiator "Sign" carrying a task-cost modifier in its state Work.
    void Load() {
        LoadEconomy([&](Engine::Scene& scene) {
            MakeUnit(scene, {.name = "Unit", .x = 0, .kind = &builder});
            MakeTarget(scene, {.name = "Ruin", .x = 30, .tags = {"Ruin"}});
            Tessel::LevelObject& sign = MakeTarget(scene, {.name = "Sign", .x = 10, .withWork = false});
            auto& modifier = sign.GetGameObject().AddComponent<Tessel::TaskCostModifierComponent>();
            Tessel::TaskCostModifierComponentState state;
            state.SetStatesList(Tessel::LevelObjectStatesList({"Work"}));
            modifier.SetComponentStates({state});
        });
        Tessel::Level::Instance()->ModifyResourceCount(&wood, 20);
        Object("Sign").GetGameObject().GetComponent<Tessel::TaskCostModifierComponent>()->Modify({{&wood, 3}});
    }
};

TEST_F(TaskCostTest, ExtraCostsOfTheInitiatorAreaAndReductionBonusesArePaidAndRefundedAsComputedAtQueuing) {
    clear.SetTargetType(Tessel::TaskTargetType::LevelObjectWithTags);
    clear.SetTargetTags(Tessel::TagCollection({"Ruin"}));
    Tessel::TaskCostReduceBonus bonus;
    bonus.SetType(Tessel::BonusType::Endless);
    bonus.SetCostModifier(0.5f);
    bonus.SetAffectedTasks({Engine::Ref<Tessel::Task>(&clear)});
    struct Case {
        const char* name;
        bool onSign;
        bool reduced;
        float paid;
    };
    for (const Case& c : {Case{"on the ruin itself", false, false, 5}, Case{"from the sign", true, false, 8},
                          Case{"from the sign, halved", true, true, 4}}) {
        SCOPED_TRACE(c.name);
        Load();
        if (c.reduced) bonus.Activate();
        EconomyJournal journal;
        Manager().AddTask(&Object(c.onSign ? "Sign" : "Ruin"), &clear);
        ASSERT_EQ(Manager().TasksQueue().size(), 1u);
        EXPECT_EQ(Manager().TasksQueue().front()->Target(), &Object("Ruin"));
        EXPECT_EQ(Stock(wood), 20.0f - c.paid);
        // The bonus ends and the area's costs go before the cancellation: the refund is what was paid.
        if (c.reduced) bonus.Deactivate();
        Object("Sign").GetGameObject().GetComponent<Tessel::TaskCostModifierComponent>()->Clear();
        Manager().CancelTask(Manager().TasksQueue().front().get());
        EXPECT_EQ(Stock(wood), 20.0f);
    }
}

// The object's modifier is looked up again whenever its components change between two asks, whatever the
// change: one added, the one in use destroyed, another component coming and going, a second one behind it.
TEST_F(TaskCostTest, CurrentCostsFollowTheModifierComponentsTheObjectHasAtEachAsk) {
    Load();
    Tessel::LevelObject& ruin = Object("Ruin");
    Engine::GameObject& object = ruin.GetGameObject();
    const auto woodCost = [&] {
        std::int32_t total = 0;
        for (const Tessel::TaskCost& cost : clear.GetCurrentCosts(&ruin)) {
            if (cost.Resource() == &wood) total += cost.ResourceCount();
        }
        return total;
    };
    const auto addModifier = [&](std::int32_t count) -> Tessel::TaskCostModifierComponent& {
        auto& modifier = object.AddComponent<Tessel::TaskCostModifierComponent>();
        modifier.Modify({{&wood, count}});
        return modifier;
    };
    Tessel::TaskCostModifierComponent* first = nullptr;
    Tessel::TaskCostModifierComponent* second = nullptr;
    struct Step {
        const char* change;
        std::function<void()> apply;
        std::int32_t wood;
    };
    const std::vector<Step> steps{
        {"none yet", [] {}, 5},
        {"a modifier is added", [&] { first = &addModifier(2); }, 7},
        {"its costs change",
         [&] {
             first->Modify({{&wood, 1}});
         },
         8},
        {"a second one comes behind it (the first counts)", [&] { second = &addModifier(10); }, 8},
        {"the first is destroyed", [&] { runtime.DestroyImmediate(*first); }, 15},
        {"an unrelated component comes", [&] { object.AddComponent<Engine::Behaviour>(); }, 15},
        {"the second is destroyed and another unrelated one comes",
         [&] {
             runtime.DestroyImmediate(*second);
             object.AddComponent<Engine::Behaviour>();
         },
         5},
        {"a modifier comes while the last component goes",
         [&] {
             runtime.DestroyImmediate(object.ComponentAt(object.ComponentCount() - 1));
             addModifier(4);
         },
         9},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        EXPECT_EQ(woodCost(), step.wood);
        EXPECT_EQ(woodCost(), step.wood);
    }
}

}  // namespace
}  // namespace EconomyTest
