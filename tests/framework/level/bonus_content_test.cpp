// Authored bonuses, tasks and producers: loading by member names, and the problems the content checks report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content_database.h"
#include "engine/content/content_sources.h"
#include "engine/log/log_capture.h"
#include "engine/runtime/runtime.h"
#include "framework/economy/object_producer_component.h"
#include "framework/economy/task.h"
#include "framework/level/level_resource_freeze_bonus.h"
#include "framework/level/work_speed_bonus.h"
#include "framework/localization/localization_key.h"

#include "support/content_sources.h"

namespace BonusTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Loads content from strings held in memory, so a test can state its JSON beside its expectations
// and read the outcome from the database's problem list.
class EconomyContentTest : public ::testing::Test {
protected:
    // Each pair is a key and its JSON text. The key becomes part of the reported path: "odd" is
    // reported as content/assets/odd.asset.json.
    void Load(std::vector<std::pair<std::string, std::string>> assets,
              std::vector<std::pair<std::string, std::string>> templates = {}) {
        Engine::ContentSources sources;
        // The start scene named here is the empty scene added next, so the project refers to a
        // scene that exists and the problem list reflects only the test's own assets and
        // templates.
        sources.project = Engine::ContentSource{"", "content/project.json", R"({"startScene": "None"})", {}};
        sources.scenes.push_back(TestSupport::ContentFile("None", "scenes", ".scene.json", R"({"objects": []})"));
        for (auto& [key, text] : assets)
            sources.assets.push_back(TestSupport::ContentFile(key, "assets", ".asset.json", text));
        for (auto& [key, text] : templates)
            sources.templates.push_back(TestSupport::ContentFile(key, "templates", ".template.json", text));
        // Captures the log until Load returns; the tests judge the load by Problems() instead.
        Engine::LogCapture quiet;
        database.LoadSources(sources);
    }

    // The database is built on the runtime, so the runtime must be declared first: members are
    // constructed in this order and destroyed in reverse.
    Engine::Runtime runtime;
    Engine::ContentDatabase database{runtime};
};

TEST_F(EconomyContentTest, BonusesAndTasksLoadTheirEnumerationsByMemberName) {
    // The recorder has to exist before Load, since the keys are noted while the content is being
    // read.
    Tessel::LocalizationKeyRecorder keys;
    // The assets refer to each other by key. "chop" even names itself as its next task, so a
    // reference must resolve to an asset that is still being loaded, and NextTask() must return
    // the same object.
    Load({{"wood", R"({"class": "Resource"})"},
          {"freeze", R"({"class": "LevelResourceFreezeBonus", "_type": "Endless", "_duration": 5,
                         "_costs": [{"_resource": {"asset": "wood"}, "_resourceCount": 2}],
                         "_freezeBonusType": "FreezeDecrease", "_affectedResources": [{"asset": "wood"}]})"},
          {"chop", R"({"class": "Task", "_taskDescription": "task_chop", "_targetType": "LevelObjectWithTags",
                       "_targetTags": ["tree"], "_nextTask": {"asset": "chop"},
                       "_taskCostsNew": [{"_resource": {"asset": "wood"}, "_resourceCount": 1}]})"}});
    EXPECT_THAT(TestSupport::ProblemTexts(database.Problems()), IsEmpty());
    const auto* freeze = database.AssetAt<Tessel::LevelResourceFreezeBonus>("freeze");
    ASSERT_NE(freeze, nullptr);
    EXPECT_EQ(freeze->Type(), Tessel::BonusType::Endless);
    EXPECT_EQ(freeze->FreezeBonusType(), Tessel::LevelResourceFreezeBonusType::FreezeDecrease);
    ASSERT_EQ(freeze->Costs().size(), 1u);
    EXPECT_EQ(freeze->Costs()[0].ResourceCount(), 2);
    const auto* chop = database.AssetAt<Tessel::Task>("chop");
    ASSERT_NE(chop, nullptr);
    EXPECT_EQ(chop->TargetType(), Tessel::TaskTargetType::LevelObjectWithTags);
    EXPECT_EQ(chop->TaskDescription(), "task_chop");
    EXPECT_EQ(chop->NextTask(), chop);
    ASSERT_EQ(keys.Keys().size(), 1u);
    EXPECT_EQ(keys.Keys().begin()->key, "task_chop") << "the description is a key the locale check sees";
}

// Exactly three problems are expected, so the valid entries matter as much as the broken ones:
// "fine" shows that a known type may also be given as a number.
TEST_F(EconomyContentTest, AnUnknownBonusTypeCostsWithoutKindsAndAProducerStateWithoutAPlaceAreReported) {
    // The producer's records offer a place in two ways: "A" through a point tag, "B" through
    // positions. "C" has neither and is the one reported. Indexes count from zero, so it is record
    // 2 of component 1, the LevelObject being component 0.
    Load({{"odd", R"({"class": "WorkSpeedBonus", "_type": 5, "_costs": [{"_resourceCount": 2}]})"},
          {"fine", R"({"class": "WorkSpeedBonus", "_type": 1})"}},
         {{"workshop", R"({"components": [
              {"class": "LevelObject", "_currentStateName": "A",
               "_states": [{"_name": "A"}, {"_name": "B"}, {"_name": "C"}]},
              {"class": "ObjectProducerComponent", "_componentStates": [
              {"_levelObjectStatesList": {"_levelObjectStateNames": ["A"]}, "_stateType": "OneTimeProducing",
               "_time": 2, "_nearestPointTag": "Out"},
              {"_levelObjectStatesList": {"_levelObjectStateNames": ["B"]}, "_positions": [[1, 2, 0]]},
              {"_levelObjectStatesList": {"_levelObjectStateNames": ["C"]}}]}]})"}});
    // The order in which the checks run is left open, but an additional problem would fail the
    // match. Only the path and the start of each message are fixed.
    EXPECT_THAT(TestSupport::ProblemTexts(database.Problems()),
                ::testing::UnorderedElementsAre(
                    StartsWith("content/assets/odd.asset.json: /_type: unknown bonus type 5"),
                    StartsWith("content/assets/odd.asset.json: /_costs/0/_resource: "),
                    StartsWith("content/templates/workshop.template.json: /components/1/_componentStates/2: ")));
}

}  // namespace
}  // namespace BonusTest
