// Tests that every simple component family loads from authored JSON with its field names and member names.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content_database.h"
#include "engine/content/content_sources.h"
#include "engine/log/log_capture.h"
#include "engine/runtime/runtime.h"
#include "framework/levelobject/levelobject.h"

namespace ComponentFamilyTest {
namespace {

using ::testing::IsEmpty;

// Loads assets and a template from JSON text held in memory and checks that the authored keys and
// enum names arrive in the typed objects. The "house" template carries one component per family
// under test, each with a single record covering the state "Idle", and refers to some of the
// assets by key. Loading must report no problems, which also covers fields that have no check of
// their own. Spot checks then read values back through the accessors and compare them with the
// authored text.
TEST(ComponentFamiliesContentTest, EveryFamilyLoadsItsAuthoredFieldsByName) {
    // The database is built on the runtime, so the runtime is declared first and destroyed last.
    Engine::Runtime runtime;
    Engine::ContentDatabase database{runtime};
    Engine::ContentSources sources;
    // The key also gives the path: "resources/wood" becomes
    // "content/assets/resources/wood.asset.json". References in the template use the bare key.
    const auto asset = [&sources](const std::string& key, std::string text) {
        sources.assets.push_back({key, "content/assets/" + key + ".asset.json", std::move(text), {}});
    };
    asset("resources/wood", R"({"class": "Resource", "name": "Wood"})");
    // A loop count of -1 is authored here to show that a negative number survives loading.
    asset("tweens/punch", R"({"class": "ScalePunchTween", "_punchScale": 1.3, "_duration": 0.6, "_interval": 1,
                              "_loops": -1, "_delay": 0.2, "_realTime": true})");
    // Enum values are written by member name, and the key "_comparsionType" is spelled like the
    // accessor GetComparsionType; the text has to keep that spelling to be recognised.
    asset("triggers/dead", R"({"class": "HealthComponentTrigger", "_eventType": "HealthChanged",
        "_targetType": "TriggerOwner", "_healthValue": {"_comparsionType": "LessOrEqual", "_value": 0}})");
    asset("triggers/ticks", R"({"class": "HealthAreaComponentTrigger", "_eventType": "Modified",
        "_modifyTimesCounterValue": {"_comparsionType": "MoreOrEqual", "_value": 3}})");
    // This trigger and the next one are not read back below; the empty problem list is their
    // check.
    asset("triggers/hidden", R"({"class": "VisibilityComponentTrigger", "_eventType": "Hidden"})");
    asset("triggers/tweened", R"({"class": "TweenComponentTrigger", "_eventType": "TweenComplete"})");
    // A bare key and value without braces, to be spliced into each record's object; whatever
    // follows it in a record must bring its own comma.
    const std::string states = R"("_levelObjectStatesList": {"_levelObjectStateNames": ["Idle"]})";
    // The same kind of fragment for the three area families. It holds two keys, and the centre is
    // given with two numbers.
    const std::string areas =
        R"("_affectedObjectsTags": ["Unit"], "_areas": [{"_areaCenter": [1, 0], "_areaRadius": 2}])";
    // The template is raw string pieces joined around the fragments, so a record's opening brace
    // sits at the end of one piece and its closing brace in the next. The record of
    // StatedGameObjectsComponent names the object "flag", the id of the child declared at the very
    // end, so the reference stands in the text before its target.
    sources.templates.push_back(
        {"house",
         "content/templates/house.template.json",
         R"({"components": [
        {"class": "LevelObject", "_currentStateName": "Idle", "_states": [{"_name": "Idle"}]},
        {"class": "HealthComponent", "_componentStates": [{)" +
             states +
             R"(, "_stateType": "DamagedByClick", "_maximumHealth": 50, "_clickDamage": 5}]},
        {"class": "HealthAreaComponent", "_componentStates": [{)" +
             states + ", " + areas +
             R"(, "_stateType": "AllObjects", "_healthModifier": -10, "_timeInterval": 2}]},
        {"class": "VisibilityComponent", "_componentStates": [{)" +
             states +
             R"(, "_stateType": "HiddenIfFullyInInvisibleAreas"}]},
        {"class": "VisibilityAreaComponent", "_componentStates": [{)" +
             states + ", " + areas +
             R"(, "_stateType": "AllObjectsOutsideArea", "_visibilityAreaEffect": "Hide"}]},
        {"class": "TaskCostModifierComponent", "_componentStates": [{)" +
             states + R"(, "_stateType": "Base"}]},
        {"class": "TaskCostModifierAreaComponent", "_componentStates": [{)" +
             states + ", " + areas +
             R"(, "_additionalCosts": [{"_resource": {"asset": "resources/wood"}, "_resourceCount": 2}]}]},
        {"class": "LevelResourceLimitModifierComponent", "_componentStates": [{)" +
             states +
             R"(, "_stateType": "OnlyWhenActive",
            "_resourceLimitsModifiers": [{"_resource": {"asset": "resources/wood"}, "_count": 2.9}]}]},
        {"class": "AudioComponent", "_componentStates": [{)" +
             states +
             R"(, "_audioDataList": [{"_sound": null, "_volume": 0.5, "_loop": true, "_interruptable": true}]}]},
        {"class": "StatedGameObjectsComponent", "_componentStates": [{)" +
             states +
             R"(, "_stateType": "Idle", "_gameObjects": [{"object": "flag"}]}]},
        {"class": "TooltipComponent", "_componentStates": [{)" +
             states +
             R"(, "_stateType": "Basic", "_tags": ["Tree"], "_tooltipText": "tooltip_tree"}]},
        {"class": "TweenComponent", "_componentStates": [{)" +
             states +
             R"(, "_scriptableTween": {"asset": "tweens/punch"}}]}],
        "children": [{"name": "Flag", "id": "flag"}]})",
         {}});
    {
        // The inner block ends the capture as soon as loading is done, so it covers the load
        // alone.
        Engine::LogCapture quiet;
        database.LoadSources(sources);
    }
    // Texts rather than problem objects are compared, so a failing check prints what went wrong.
    std::vector<std::string> problems;
    for (const Engine::ContentProblem& problem : database.Problems()) problems.push_back(problem.Text());
    EXPECT_THAT(problems, IsEmpty());

    const Engine::GameObject* house = database.TemplateAt("house");
    // Stops the test here, since the checks below dereference the template.
    ASSERT_NE(house, nullptr);
    const auto& health = house->GetComponent<Tessel::HealthComponent>()->ComponentStates().at(0);
    EXPECT_EQ(health.StateType(), Tessel::HealthComponentStateType::DamagedByClick);
    EXPECT_EQ(health.ClickDamage(), 5.0f);
    const auto& damage = house->GetComponent<Tessel::HealthAreaComponent>()->ComponentStates().at(0);
    EXPECT_EQ(damage.StateType(), Tessel::AbstractAreaComponentStateType::AllObjects);
    // Radius and tags come from the shared areas fragment, so these two checks show that it was
    // spliced in properly.
    EXPECT_EQ(damage.Areas().at(0).AreaRadius(), 2.0f);
    EXPECT_TRUE(damage.AffectedObjectsTags().HasIntersection(std::vector<std::string>{"Unit"}));
    EXPECT_EQ(damage.TimeInterval(), 2.0f);
    EXPECT_EQ(house->GetComponent<Tessel::VisibilityAreaComponent>()->ComponentStates().at(0).VisibilityAreaEffect(),
              Tessel::VisibilityAreaEffect::Hide);
    // Walks through a list nested in a record: the first extra cost of the first record has the
    // authored count 2.
    EXPECT_EQ(house->GetComponent<Tessel::TaskCostModifierAreaComponent>()
                  ->ComponentStates()
                  .at(0)
                  .AdditionalCosts()
                  .at(0)
                  .ResourceCount(),
              2);
    EXPECT_EQ(house->GetComponent<Tessel::LevelResourceLimitModifierComponent>()->ComponentStates().at(0).StateType(),
              Tessel::LevelResourceLimitModifierComponentStateType::OnlyWhenActive);
    EXPECT_TRUE(house->GetComponent<Tessel::AudioComponent>()->ComponentStates().at(0).AudioDataList().at(0).Loop());
    // One entry is expected, for the one object reference in the record.
    EXPECT_EQ(house->GetComponent<Tessel::StatedGameObjectsComponent>()->ComponentStates().at(0).GameObjects().size(),
              1u);
    // Compares the key as authored, not a text looked up with it.
    EXPECT_EQ(house->GetComponent<Tessel::TooltipComponent>()->ComponentStates().at(0).TooltipText().Key(),
              "tooltip_tree");
    const auto* punch = database.AssetAt<Tessel::ScalePunchTween>("tweens/punch");
    ASSERT_NE(punch, nullptr);
    // Pointer equality: the record must refer to the very asset the database hands out for the
    // key, not to an equal copy.
    EXPECT_EQ(house->GetComponent<Tessel::TweenComponent>()->ComponentStates().at(0).ScriptableTween(), punch);
    EXPECT_EQ(punch->Loops(), -1);
    EXPECT_TRUE(punch->RealTime());
    // The comparer is a nested object in the asset, so this reads an enum one level below the
    // trigger's own fields.
    EXPECT_EQ(database.AssetAt<Tessel::HealthAreaComponentTrigger>("triggers/ticks")
                  ->ModifyTimesCounterValue()
                  .GetComparsionType(),
              Tessel::ValueComparer::ComparsionType::MoreOrEqual);
    EXPECT_EQ(database.AssetAt<Tessel::HealthComponentTrigger>("triggers/dead")->TargetType(),
              Tessel::TriggerWithLevelObjectType::TriggerOwner);
}

}  // namespace
}  // namespace ComponentFamilyTest
