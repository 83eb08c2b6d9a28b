// Tests of extra task costs: areas appending their costs once per activation, clearing on leaving (also what other
// areas added), and the component's own deactivation.
#include "framework/levelobject/task_cost_modifier_component.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/economy/resource.h"
#include "framework/levelobject/component_family_test_support.h"
#include "framework/levelobject/task_cost_modifier_area_component.h"
#include "framework/levelobject/task_cost_modifier_area_component_event.h"

namespace ComponentFamilyTest {
namespace {

using Tessel::AbstractAreaComponentStateType;
using Tessel::Area;
using Tessel::TaskCost;
using Tessel::TaskCostModifierAreaComponent;
using Tessel::TaskCostModifierAreaComponentState;
using Tessel::TaskCostModifierComponent;
using Tessel::TaskCostModifierComponentState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Swamp areas add task costs to the sites within their reach, and these tests read the resulting
// list from each site. An area picks its targets by the tag "Site" and by distance, appends its
// costs when its activation completes and clears the site's whole list when it leaves. A site also
// clears its list when its own state no longer has a record. Activations complete at the end of a
// frame, so tests settle or run a frame before expecting new costs, while clearing shows at once
// after SetState.
class TaskCostModifierTest : public ComponentFamilyFixture {
protected:
    TaskCostModifierComponent& Site(const std::string& name, Engine::Vec3 position) {
        Engine::GameObject& object = NewLevelObject(name, {"Site"}, {"Open", "Closed"}, "Open", position);
        auto& modifier = object.AddComponent<TaskCostModifierComponent>();
        // Only "Open" has a record, so "Closed" deactivates the component.
        modifier.SetComponentStates({RecordFor<TaskCostModifierComponentState>({"Open"})});
        object.SetActive(true);
        return modifier;
    }

    // A swamp of radius 2 at `position` that adds `costs` in state "Wet" and in state "Flooded" (two records), of
    // Wet, Flooded, Dry.
    TaskCostModifierAreaComponent& Swamp(const std::string& name, Engine::Vec3 position, std::vector<TaskCost> costs) {
        Engine::GameObject& object = NewLevelObject(name, {}, {"Wet", "Flooded", "Dry"}, "Wet", position);
        auto& area = object.AddComponent<TaskCostModifierAreaComponent>();
        std::vector<TaskCostModifierAreaComponentState> records;
        for (const char* state : {"Wet", "Flooded"}) {
            // The empty offset centres the area on the swamp itself, and the tag list limits it to
            // objects made by Site.
            auto record = AreaRecordFor<TaskCostModifierAreaComponentState>(
                {state}, AbstractAreaComponentStateType::AllObjectsInArea, {"Site"}, {Area({}, 2.0f)});
            // The costs are copied, not moved, because the second record needs the same list.
            record.SetAdditionalCosts(costs);
            records.push_back(std::move(record));
        }
        area.SetComponentStates(std::move(records));
        object.SetActive(true);
        return area;
    }

    // Turns a cost into text such as "Wood 2" and keeps the list's order, so a test can check
    // order and duplicates together. A cost without a resource shows as "?".
    static std::vector<std::string> Costs(const TaskCostModifierComponent& component) {
        std::vector<std::string> costs;
        for (const TaskCost& cost : component.AdditionalTaskCosts()) {
            costs.push_back((cost.Resource() != nullptr ? cost.Resource()->Name() : std::string("?")) + " " +
                            std::to_string(cost.ResourceCount()));
        }
        return costs;
    }

    std::unique_ptr<Tessel::Resource> wood = MakeResource("Wood");
    std::unique_ptr<Tessel::Resource> stone = MakeResource("Stone");
    // Notes the name of the area behind each event, in order of arrival, which lets a test count
    // completed activations.
    LevelTest::EventRecorder<Tessel::TaskCostModifierAreaComponentEvent> areaEvents{
        [](const Tessel::TaskCostModifierAreaComponentEvent& e) {
            return e.Target() ? e.Target()->GetGameObject().Name() : std::string("?");
        }};
};

TEST_F(TaskCostModifierTest, AreasAppendTheirCostsToObjectsInsideAndLeavingClearsAllOfThem) {
    // Near lies 1 from Mud and 0.5 from Bog, inside both radii of 2. Far lies 9 and 8.5 away,
    // outside both.
    TaskCostModifierComponent& near = Site("Near", {1.0f, 0.0f, 0.0f});
    TaskCostModifierComponent& far = Site("Far", {9.0f, 0.0f, 0.0f});
    TaskCostModifierAreaComponent& mud = Swamp("Mud", {}, {TaskCost(wood.get(), 2)});
    Swamp("Bog", {0.5f, 0.0f, 0.0f}, {TaskCost(stone.get(), 1), TaskCost(wood.get(), 1)});
    Settle();
    // Wood stays as two entries, 2 and 1, because costs are appended and not summed per resource.
    EXPECT_THAT(Costs(near), ElementsAre("Wood 2", "Stone 1", "Wood 1")) << "both areas, in activation order";
    EXPECT_THAT(Costs(far), IsEmpty());
    EXPECT_THAT(areaEvents.lines, ElementsAre("Mud", "Bog"));

    LevelObjectOf(mud.GetGameObject()).SetState("Dry");
    EXPECT_THAT(Costs(near), IsEmpty()) << "leaving clears the costs of the other area too";

    LevelObjectOf(mud.GetGameObject()).SetState("Wet");
    Settle();
    // Bog has been wet throughout and was not activated again, so the costs it lost when Mud dried
    // do not come back.
    EXPECT_THAT(Costs(near), ElementsAre("Wood 2"));
    LevelObjectOf(near.GetGameObject()).SetState("Closed");
    EXPECT_THAT(Costs(near), IsEmpty()) << "the component's own deactivation clears its list";
}

TEST_F(TaskCostModifierTest, ASecondActivationInTheSameFrameAppendsTheCostsOnce) {
    TaskCostModifierComponent& site = Site("Site", {});
    TaskCostModifierAreaComponent& mud = Swamp("Mud", {}, {TaskCost(wood.get(), 3)});
    Settle();
    ASSERT_THAT(Costs(site), ElementsAre("Wood 3"));
    // Drops the line from the first activation, so the final check counts only what this one frame
    // brings.
    areaEvents.lines.clear();

    // Wet → Dry → Flooded → Wet within one frame: two activations, so two completions at its end.
    Tessel::LevelObject& swamp = LevelObjectOf(mud.GetGameObject());
    // Leaving "Wet" clears the list, then "Flooded" and the second "Wet" each start an activation.
    // If both completions appended, the site would read "Wood 3" twice and Mud would be recorded
    // twice.
    swamp.SetState("Dry");
    swamp.SetState("Flooded");
    swamp.SetState("Wet");
    // A single frame is enough, since the pending completions run at its end.
    driver.RunFrames(1);
    EXPECT_THAT(Costs(site), ElementsAre("Wood 3"));
    EXPECT_THAT(areaEvents.lines, ElementsAre("Mud"));
}

}  // namespace
}  // namespace ComponentFamilyTest
