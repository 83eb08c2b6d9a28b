// Authored runners, workers and work components: loading by member names and the validator's checks.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content_database.h"
#include "engine/content/content_sources.h"
#include "engine/log/log_capture.h"
#include "engine/runtime/runtime.h"
#include "framework/economy/runner_component.h"
#include "framework/economy/work_component.h"
#include "framework/economy/worker_component.h"

namespace EconomyTest {
namespace {

using ::testing::UnorderedElementsAre;

// Loads one authored unit template from JSON held in memory and checks both outcomes of a single
// load: the problem texts the validator gives and the records that can still be read back.
// Source() builds one content entry, Load() hands the set to the database and turns its problems
// into strings. The database stays a fixture member, so a test can ask it for the template after
// Load() has returned.
class WorkContentTest : public ::testing::Test {
protected:
    // The path is put together from the parts: "unit", "templates" and ".template.json" give
    // content/templates/unit.template.json, the prefix that the expected problem texts start with.
    static Engine::ContentSource Source(const std::string& key, const std::string& folder, const std::string& suffix,
                                        std::string text) {
        return {key, "content/" + folder + "/" + key + suffix, std::move(text), {}};
    }
    std::vector<std::string> Load(Engine::ContentSources sources) {
        Engine::LogCapture quiet;
        // The call's result is dropped on purpose of the comparison: the caller expects problems
        // and matches their texts, which says more than a plain failure.
        database.LoadSources(sources);
        std::vector<std::string> texts;
        for (const Engine::ContentProblem& problem : database.Problems()) texts.push_back(problem.Text());
        return texts;
    }

    // Must stay above the database, which is constructed with it; members are built in this order
    // and destroyed in reverse.
    Engine::Runtime runtime;
    Engine::ContentDatabase database{runtime};
};

TEST_F(WorkContentTest, RecordsLoadByMemberNameAndTheValidatorReportsWhatCannotRun) {
    Engine::ContentSources sources;
    sources.assets.push_back(Source("builder", "assets", ".asset.json", R"({"class": "WorkerResource"})"));
    sources.assets.push_back(Source("wood", "assets", ".asset.json", R"({"class": "Resource"})"));
    // In the runner, worker and work components the record for state A is valid and the one for
    // state B carries a fault, so index 1 is the faulty record in the paths below. The runner's
    // empty speed list is a further fault of the component itself.
    sources.templates.push_back(Source("unit", "templates", ".template.json", R"({"components": [
        {"class": "LevelObject", "_currentStateName": "A", "_states": [{"_name": "A"}, {"_name": "B"}]},
        {"class": "RunnerComponent", "_speedParameters": [], "_componentStates": [
          {"_levelObjectStatesList": {"_levelObjectStateNames": ["A"]}, "_stateType": "TaggedWaypoint",
           "_targetWaypointTag": "Home", "_clearBackpackOnArrival": true, "_runToBlocker": true},
          {"_levelObjectStatesList": {"_levelObjectStateNames": ["B"]}, "_stateType": "Random"}]},
        {"class": "WorkerComponent", "_componentStates": [
          {"_levelObjectStatesList": {"_levelObjectStateNames": ["A"]}, "_stateType": "Busy",
           "_resource": {"asset": "builder"}},
          {"_levelObjectStatesList": {"_levelObjectStateNames": ["B"]}, "_resource": {"asset": "wood"}}]},
        {"class": "WorkComponent", "_componentStates": [
          {"_levelObjectStatesList": {"_levelObjectStateNames": ["A"]}, "_stateType": "WorkStartsWithSpecificWorkersCount",
           "_workTime": 2.5, "_workersCount": 2},
          {"_levelObjectStatesList": {"_levelObjectStateNames": ["B"]}, "_stateType": 9}]}]})"));
    const std::vector<std::string> problems = Load(std::move(sources));
    // The match is exact apart from order, so a fifth problem would fail it too. "Random" is a
    // known name and "wood" an existing asset; they are reported because one has no behaviour and
    // the other is a Resource, not a WorkerResource.
    EXPECT_THAT(problems,
                UnorderedElementsAre(
                    "content/templates/unit.template.json: /components/1/_speedParameters: a runner needs at least "
                    "one speed parameter (the first one is its speed)",
                    "content/templates/unit.template.json: /components/1/_componentStates/1/_stateType: runner states "
                    "of type Random have no behaviour",
                    "content/templates/unit.template.json: /components/2/_componentStates/1/_resource: a worker state "
                    "needs a worker kind (a WorkerResource)",
                    "content/templates/unit.template.json: /components/3/_componentStates/1/_stateType: work start "
                    "rule 9 is none of the four start rules"));

    // Reported problems do not remove the template: it can still be fetched and its valid records
    // read.
    const Engine::GameObject* unit = database.TemplateAt("unit");
    ASSERT_NE(unit, nullptr);
    const auto& runner = unit->GetComponent<Tessel::RunnerComponent>()->ComponentStates().at(0);
    EXPECT_EQ(runner.StateType(), Tessel::RunnerStateType::TaggedWaypoint);
    EXPECT_EQ(runner.TargetWaypointTag(), "Home");
    EXPECT_TRUE(runner.ClearBackpackOnArrival());
    EXPECT_TRUE(runner.RunToBlocker());
    EXPECT_EQ(unit->GetComponent<Tessel::WorkerComponent>()->ComponentStates().at(0).StateType(),
              Tessel::WorkerComponentStateType::Busy);
    const auto& work = unit->GetComponent<Tessel::WorkComponent>()->ComponentStates().at(0);
    EXPECT_EQ(work.StateType(), Tessel::WorkStateType::WorkStartsWithSpecificWorkersCount);
    // Exact comparison works because 2.5 has an exact float representation.
    EXPECT_EQ(work.WorkTime(), 2.5f);
    EXPECT_EQ(work.WorkersCount(), 2);
}

}  // namespace
}  // namespace EconomyTest
