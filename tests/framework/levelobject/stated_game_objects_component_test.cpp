// Tests of per-state decorations and per-state interface-element positions (with the content check of their
// records).
#include "framework/levelobject/stated_game_objects_component.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content_database.h"
#include "engine/content/content_sources.h"
#include "engine/log/log_capture.h"
#include "engine/log/log_level.h"
#include "framework/levelobject/component_family_test_support.h"
#include "framework/levelobject/ui_elements_positions_component.h"

namespace ComponentFamilyTest {
namespace {

using Tessel::StatedGameObjectsComponent;
using Tessel::StatedGameObjectsComponentState;
using Tessel::UIElementPosition;
using Tessel::UIElementsPositionsComponent;
using Tessel::UIElementsPositionsComponentState;
using ::testing::ElementsAre;

// Two components that choose their data by the current state of their level object are checked
// here: one switches child objects on and off, the other answers position lookups for a template.
// Both receive their list of records while the house is being built, and the tests then walk the
// house through its states and compare the outcome. The last test does not use this fixture; it
// loads templates from JSON text and reads the problems the content database collected.
class StatedComponentsTest : public ComponentFamilyFixture {};

TEST_F(StatedComponentsTest, EachStateShowsItsOwnDecoration) {
    // No record below names "Empty", which makes it the state where nothing may be shown.
    Engine::GameObject& house = NewLevelObject("House", {}, {"Ruin", "Site", "Built", "Empty"}, "Ruin");
    std::vector<Engine::GameObject*> decorations;
    std::vector<StatedGameObjectsComponentState> records;
    for (const char* state : {"Ruin", "Site", "Built"}) {
        Engine::GameObject& decoration = Engine::GameObject::Create(std::string(state) + "Art");
        decoration.SetParent(&house);
        // Decorations start inactive, so one that is found active later was switched on by the
        // component.
        decoration.SetActive(false);
        decorations.push_back(&decoration);
        // One record per state, each holding a reference to a single decoration. The raw pointers
        // in the decorations list are kept beside them because the records are moved into the
        // component.
        auto record = RecordFor<StatedGameObjectsComponentState>({state});
        record.SetGameObjects({Engine::Ref<Engine::GameObject>(&decoration)});
        records.push_back(std::move(record));
    }
    house.AddComponent<StatedGameObjectsComponent>().SetComponentStates(std::move(records));
    house.SetActive(true);
    Settle();

    // ActiveSelf looks at the object's own flag, which is what the component sets, whatever the
    // parent's flag is. The names come out in creation order, so ElementsAre can compare them
    // directly.
    const auto shown = [&decorations] {
        std::vector<std::string> names;
        for (const Engine::GameObject* d : decorations) {
            if (d->ActiveSelf()) names.push_back(d->Name());
        }
        return names;
    };
    EXPECT_THAT(shown(), ElementsAre("RuinArt"));
    LevelObjectOf(house).SetState("Built");
    EXPECT_THAT(shown(), ElementsAre("BuiltArt"));
    // Entering a state without a record must still switch off what the state before it showed.
    LevelObjectOf(house).SetState("Empty");
    EXPECT_THAT(shown(), ::testing::IsEmpty());
}

TEST_F(StatedComponentsTest, InterfaceElementPositionsFollowTheStateAndTheFirstEntryOfATemplateWins) {
    Engine::GameObject& progressBar = Engine::GameObject::Create("ProgressBar");
    Engine::GameObject& marker = Engine::GameObject::Create("Marker");
    Engine::GameObject& house = NewLevelObject("House", {}, {"Site", "Built"}, "Site");
    auto& positions = house.AddComponent<UIElementsPositionsComponent>();
    auto site = RecordFor<UIElementsPositionsComponentState>({"Site"});
    // The progress bar appears at index 0 with y = 2 and again at index 2 with y = 9; the
    // different values reveal which entry the lookup returned.
    site.SetElementsPositions({UIElementPosition(&progressBar, {0.0f, 2.0f, 0.0f}, {1.0f, 1.0f, 1.0f}),
                               UIElementPosition(&marker, {1.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 1.0f}),
                               UIElementPosition(&progressBar, {9.0f, 9.0f, 0.0f}, {1.0f, 1.0f, 1.0f})});
    auto built = RecordFor<UIElementsPositionsComponentState>({"Built"});
    built.SetElementsPositions({UIElementPosition(&marker, {0.0f, 3.0f, 0.0f}, {1.0f, 1.0f, 1.0f})});
    positions.SetComponentStates({site, built});
    // Capturing starts before activation, because the duplicate is reported between SetActive and
    // the end of Settle.
    Engine::LogCapture log;
    house.SetActive(true);
    Settle();

    // This one is an ASSERT because the next line dereferences the pointer.
    ASSERT_NE(positions.GetUIElementPositionFor(&progressBar), nullptr);
    EXPECT_EQ(positions.GetUIElementPositionFor(&progressBar)->ElementPosition().y, 2.0f) << "the first entry";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "ProgressBar is named twice"));
    EXPECT_EQ(positions.GetUIElementPositionFor(&marker)->ElementScale().x, 0.5f);
    // A null template matches no entry and gives null instead of failing.
    EXPECT_EQ(positions.GetUIElementPositionFor(nullptr), nullptr);

    LevelObjectOf(house).SetState("Built");
    // Lookups use only the record of the current state. "Built" does not name the progress bar, so
    // its "Site" position is gone, while the marker goes from y = 1 to y = 3.
    EXPECT_EQ(positions.GetUIElementPositionFor(&progressBar), nullptr);
    EXPECT_EQ(positions.GetUIElementPositionFor(&marker)->ElementPosition().y, 3.0f);
    EXPECT_EQ(UIElementPosition().ElementScale().z, 1.0f) << "an unauthored scale is 1";
}

TEST(UIElementsPositionsContentTest, ARecordNamingOneTemplateTwiceIsReported) {
    Engine::Runtime runtime;
    Engine::ContentDatabase database{runtime};
    Engine::ContentSources sources;
    // The key also makes up the file path, so "house" becomes
    // content/templates/house.template.json, the path quoted by the expected problem.
    const auto add = [&sources](const std::string& key, std::string text) {
        sources.templates.push_back({key, "content/templates/" + key + ".template.json", std::move(text), {}});
    };
    add("ui/bar", R"({"name": "Bar"})");
    add("ui/marker", R"({"name": "Marker"})");
    // The first record names ui/bar at entries 0 and 2, which is the one duplicate. The second
    // record names it again, which is allowed because the check works within a single record.
    add("house", R"({"components": [
        {"class": "LevelObject", "_currentStateName": "Site", "_states": [{"_name": "Site"}, {"_name": "Built"}]},
        {"class": "UIElementsPositionsComponent", "_componentStates": [
            {"_levelObjectStatesList": {"_levelObjectStateNames": ["Site"]}, "_stateType": "Basic",
             "_elementsPositions": [
                {"_elementPrefab": {"template": "ui/bar"}, "_elementPosition": [0, 2, 0]},
                {"_elementPrefab": {"template": "ui/marker"}},
                {"_elementPrefab": {"template": "ui/bar"}, "_elementScale": [2, 2, 1]}]},
            {"_levelObjectStatesList": {"_levelObjectStateNames": ["Built"]},
             "_elementsPositions": [{"_elementPrefab": {"template": "ui/bar"}}]}]}]})");
    {
        // The capture covers only the load. The assertions read the problems from the database,
        // not from the log.
        Engine::LogCapture quiet;
        database.LoadSources(sources);
    }
    std::vector<std::string> problems;
    for (const Engine::ContentProblem& problem : database.Problems()) problems.push_back(problem.Text());
    // ElementsAre also demands that there is no second problem, so the repeated name in the
    // "Built" record must stay unreported. The path counts from zero: component 1, record 0, entry
    // 2. The text shows the template's name, Bar, not its key.
    EXPECT_THAT(problems,
                ElementsAre("content/templates/house.template.json: /components/1/_componentStates/0/"
                            "_elementsPositions/2/_elementPrefab: the template Bar is already named by entry 0 of "
                            "this record; only the first entry is used"));
}

}  // namespace
}  // namespace ComponentFamilyTest
