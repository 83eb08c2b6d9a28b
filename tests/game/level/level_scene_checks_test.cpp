// Level scene checks on a small good level and on copies of it with one fault each, and the level info text.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content_database.h"
#include "engine/content/content_sources.h"
#include "engine/log/log_capture.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "game/level/level_info.h"

#include "support/content_sources.h"
#include "support/source_path.h"

namespace LevelSceneChecksTest {
namespace {

using ::testing::HasSubstr;

// Loads a small level from fixture files, optionally with one piece of text replaced, and compares
// the problems reported with those expected. Sources reads the files into memory and applies the
// edit, and Problems loads them, builds the scene and returns the problem texts. The parameterised
// test follows that path once per row of kBrokenLevels. The unedited level must report nothing, so
// whatever a row reports comes from its edit. The last tests pass a built scene to LevelInfo and
// check the text it writes, or that it writes none.
const std::filesystem::path& Fixture() {
    static const std::filesystem::path folder = TestSupport::SourcePath(__FILE__).parent_path() / "level_checks";
    return folder;
}

// Binary mode keeps line endings as stored, so the text is the same on every platform. A file that
// cannot be opened yields an empty string here, and the failure shows later, as an edit that finds
// nothing or as a problem in loading.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One replacement in one fixture file: `find` must occur exactly once.
struct Edit {
    // Path below the fixture folder with forward slashes, such as "tasks/open.asset.json" under
    // "assets/". It is compared as plain text, so a path that matches no file leaves the level
    // unedited and the row fails for want of its expected problems.
    std::string file;
    // Matched character for character, spaces included, so reformatting a fixture file can break
    // the rows that edit it.
    std::string find;
    // May be empty, which deletes the found text. The result should still be valid JSON, so that
    // the row tests the level check and not the parser.
    std::string replace;
};

// The fixture's files as in-memory sources (named "level_checks/<path>"), with `edit` applied.
Engine::ContentSources Sources(const Edit* edit) {
    Engine::ContentSources sources;
    // Reads one file and applies the edit if the path is the one it names; other files come back
    // unchanged.
    auto text = [&](const std::string& relative) {
        std::string content = ReadText(Fixture() / relative);
        if (edit != nullptr && edit->file == relative) {
            const std::size_t at = content.find(edit->find);
            EXPECT_NE(at, std::string::npos) << edit->find;
            // Starts one character after the first match, so overlapping repeats are found too. If
            // there was no match, npos + 1 wraps to 0 and the search covers the whole text again,
            // finding nothing, so only the expectation above fails.
            EXPECT_EQ(content.find(edit->find, at + 1), std::string::npos) << "not unique: " << edit->find;
            // The expectations do not stop the function, and replace would throw std::out_of_range
            // if given npos as its position.
            if (at != std::string::npos) content.replace(at, edit->find.size(), edit->replace);
        }
        return content;
    };
    // Set apart from the loop below, which passes over project.json because it lies in none of the
    // three folders.
    sources.project = Engine::ContentSource{"", "level_checks/project.json", text("project.json"), {}};
    // The iteration order is unspecified, so the source lists may be filled in a different order
    // on another machine and no test may depend on it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Fixture())) {
        if (!entry.is_regular_file()) continue;
        // The generic form uses forward slashes on Windows too, which the folder tests below and
        // the comparison with the edit's path rely on.
        const std::string relative = std::filesystem::relative(entry.path(), Fixture()).generic_string();
        const std::string file = "level_checks/" + relative;
        // Cuts the folder, its slash and the suffix from a path. For
        // "assets/tasks/open.asset.json" it starts at 7 and takes 28 - 6 - 1 - 11 = 10 characters,
        // giving "tasks/open", the form in which assets refer to one another. The path must begin
        // with the folder and end with the suffix, or the length comes out wrong.
        auto key = [&](const std::string& folder, const std::string& suffix) {
            return relative.substr(folder.size() + 1, relative.size() - folder.size() - 1 - suffix.size());
        };
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix without scanning the rest of the path.
        if (relative.rfind("assets/", 0) == 0) {
            sources.assets.push_back({key("assets", ".asset.json"), file, text(relative), {}});
        } else if (relative.rfind("templates/", 0) == 0) {
            sources.templates.push_back({key("templates", ".template.json"), file, text(relative), {}});
        } else if (relative.rfind("scenes/", 0) == 0) {
            // Scenes are keyed by bare file name, without folders. Each stem call drops one
            // extension: "Good.scene.json" becomes "Good.scene" and then "Good", the name later
            // passed to BuildScene.
            sources.scenes.push_back({entry.path().stem().stem().string(), file, text(relative), {}});
        }
    }
    return sources;
}

// Every problem of loading the sources and building the level scene, as "file: /pointer: message".
std::vector<std::string> Problems(const Edit* edit) {
    Engine::LogCapture capture;
    // Declared ahead of the database that is built on it, so it is destroyed after it.
    Engine::Runtime runtime;
    Engine::ContentDatabase database(runtime);
    // The result is not asserted, since this function also loads broken levels; what went wrong is
    // read from the database's problem list at the end.
    database.LoadSources(Sources(edit));
    Engine::Scene scene("Good", Engine::Scene::Kind::Loaded);
    // Building must succeed even for a faulty level: the faults in the table are reported as
    // problems and do not stop the scene from being built.
    EXPECT_TRUE(database.BuildScene("Good", scene));
    return TestSupport::ProblemTexts(database.Problems());
}

TEST(LevelSceneChecksTest, TheGoodLevelHasNoProblem) { EXPECT_THAT(Problems(nullptr), ::testing::IsEmpty()); }

struct BrokenLevel {
    // Describes the row in words and is printed when its test fails. It takes no part in the
    // matching.
    const char* fault;
    Edit edit;
    // Substrings of every problem expected, in any order.
    std::vector<std::string> problems;
};

// Both paths are relative to the fixture folder, as Edit needs them. Reported problems put
// "level_checks/" in front, which is why the expected texts that name a file have the longer form.
constexpr const char* kScene = "scenes/Good.scene.json";
constexpr const char* kConfig = "assets/level/config.asset.json";

// Adds nothing of its own; it gives the suite its parameter type.
class BrokenLevelTest : public ::testing::TestWithParam<BrokenLevel> {};

TEST_P(BrokenLevelTest, TheFaultIsReportedWithFileAndPlace) {
    const BrokenLevel& level = GetParam();
    std::vector<::testing::Matcher<std::string>> expected;
    for (const std::string& problem : level.problems) expected.push_back(HasSubstr(problem));
    // Expected texts and reported problems must pair off one to one, so an extra problem fails the
    // test just as a missing one does. The order is left open.
    EXPECT_THAT(Problems(&level.edit), ::testing::UnorderedElementsAreArray(expected)) << level.fault;
}

// Pointers such as /objects/7 count positions in the scene file, so adding or moving an object
// there shifts the numbers expected here. One edit may cause several problems: a gate that stays
// closed yields a warning on its blocker and an error on the rubble behind it. Numbers follow from
// the fixture: the wood goal needs 15 and the stock is 10, so setting the reward's count to 0 puts
// it out of reach. Deleting the developer time also removes its comma, keeping the JSON valid, and
// the missing value is reported as 0 s.
const std::vector<BrokenLevel> kBrokenLevels = {
    {"a blocker whose only order leaves it in the blocking state",
     {kScene, R"({"_targetStateName": "Open"})", R"({"_targetStateName": "Closed"})"},
     {"level_checks/scenes/Good.scene.json: /objects/7: 'Rubble': the workpoint 'Workpoint' (for Task_Clear) cannot "
      "be reached from the base: the way is cut by the blocker 'Bar', which no order can clear",
      "level_checks/scenes/Good.scene.json: /objects/6/children/0: warning: the blocker 'Bar' of 'Gate' cuts roads "
      "that no order can clear: its state 'Closed' offers no order that leads out of it"}},
    {"a blocker whose own workpoint lies behind it",
     {kScene, R"("id": "gate_workpoint", "position": [-2, 0])", R"("id": "gate_workpoint", "position": [7, 0])"},
     {"/objects/6: 'Gate': the workpoint 'Workpoint' (for Task_Open) cannot be reached from the base: the way is cut "
      "by the blocker 'Bar'",
      "/objects/7: 'Rubble': the workpoint 'Workpoint' (for Task_Clear) cannot be reached from the base: the way is "
      "cut by the blocker 'Bar'",
      "/objects/6/children/0: warning: the blocker 'Bar' of 'Gate' cuts roads that no order can clear: its own "
      "workpoints cannot be reached from the base"}},
    {"a workpoint beside the road",
     {kScene, R"("position": [-1.5, 0])", R"("position": [-1.5, 3])"},
     {"/objects/7: 'Rubble': the workpoint 'Workpoint' (for Task_Clear) touches no road: its circle crosses no edge "
      "of the road graph"}},
    {"a spare workpoint beside the road",
     {kScene,
      R"({"name": "Workpoint", "position": [-1, 0], "components": [{"class": "NavGraphPoint", "_radius": 0.5}]})",
      R"({"name": "Workpoint", "position": [-1, 0], "components": [{"class": "NavGraphPoint", "_radius": 0.5}]},
         {"name": "Workpoint 2", "position": [0, 4], "components": [{"class": "NavGraphPoint", "_radius": 0.5}]})"},
     {"/objects/5: warning: 'Shed': the workpoint 'Workpoint 2' (for Task_Sweep) touches no road"}},
    {"too few occupable workpoints for the workers an order needs",
     {"assets/tasks/open.asset.json", R"("_resourceCount": 1)", R"("_resourceCount": 2)"},
     {"/objects/6: 'Gate': Task_Open needs 2 workers, one per occupable workpoint, and only 1 of those can be "
      "reached from the base"}},
    {"roads that do not join",
     {kScene, R"("_length": 10, "_relatedEdges": [0, 2])", R"("_length": 10, "_relatedEdges": [0])"},
     {"/objects/7: 'Rubble': the workpoint 'Workpoint' (for Task_Clear) cannot be reached from the base: no road "
      "leads there from the base"}},
    {"no base",
     {kScene, R"("name": "Base", "tag": "Main Base",)", R"("name": "Base",)"},
     {"level_checks/scenes/Good.scene.json: /objects/0/components/0: the level has orders that need workers, but no "
      "road point (NavGraphPoint) on an object tagged 'Main Base' that is active at the start"}},
    {"a worker kind no unit has",
     {"assets/tasks/clear.asset.json", "resources/builder", "resources/mason"},
     {"/objects/7: 'Rubble', task Task_Clear: it needs a Mason, and no unit of the level (nor one it can make) works "
      "as one"}},
    {"an object whose orders need workers but that has no workpoint",
     {kScene,
      R"({"name": "Workpoint", "position": [-1, 0], "components": [{"class": "NavGraphPoint", "_radius": 0.5}]})",
      R"({"name": "Workpoint", "position": [-1, 0]})"},
     {"/objects/5: 'Shed', task Task_Sweep: it needs workers, but 'Shed' has no workpoint (a NavGraphPoint below it), "
      "so the order is refused"}},
    {"an order aimed at tags nobody carries",
     {"assets/tasks/sweep.asset.json", R"("name": "Task_Sweep",)",
      R"("name": "Task_Sweep", "_targetType": "LevelObjectWithTags", "_targetTags": ["Nowhere"],)"},
     {"/objects/5: 'Shed', task Task_Sweep: no level object carries all of its target tags [Nowhere], so the order "
      "is never queued"}},
    {"a task goal whose task nobody offers",
     {"assets/triggers/goal_sweep.asset.json", "tasks/sweep", "tasks/unused"},
     {"/objects/0/components/0: goal 2 of Good (goal_sweep) can never be met: Trig_GoalSweep: no level object offers "
      "Task_Unused"}},
    {"a task goal whose task the level restricts",
     {kConfig, R"("_levelNum": "1",)", R"("_levelNum": "1", "_restrictedTasks": [{"asset": "tasks/sweep"}],)"},
     {"goal 2 of Good (goal_sweep) can never be met: Trig_GoalSweep: no level object offers Task_Sweep (restricted "
      "tasks are not offered)"}},
    {"a state goal waiting for a state the tagged objects lack",
     {"assets/triggers/goal_gate.asset.json", R"(["Open"])", R"(["Opened"])"},
     {"/objects/0/components/0: goal 1 of Good: the state trigger Trig_GoalGate waits for 'Opened', but no level "
      "object with any of the tags [Gate] has that state"}},
    {"a state goal on tags nobody carries",
     {"assets/triggers/goal_gate.asset.json", R"(["Gate"])", R"(["Gat"])"},
     {"goal 1 of Good (goal_open_and_clear) can never be met: Trig_GoalGate: no level object has any of the tags "
      "[Gat]"}},
    {"a transition waiting for a state the tagged objects lack",
     {"assets/triggers/gate_opened.asset.json", R"(["Open"])", R"(["Opne"])"},
     {"level_checks/scenes/Good.scene.json: /objects/5: 'Shed', state 'Clean': the state trigger Trig_GateOpened "
      "waits for 'Opne', but no level object with any of the tags [Gate] has that state"}},
    {"a count goal on tags nobody carries",
     {"assets/triggers/goal_rubble.asset.json", R"(["Rubble"])", R"(["Rubbish"])"},
     {"goal 1 of Good (goal_open_and_clear) can never be met: Trig_GoalRubble: no level object carries all of the "
      "tags [Rubbish]"}},
    {"a resource goal on a kind nothing gives",
     {"assets/triggers/goal_wood.asset.json", "resources/wood", "resources/stone"},
     {"goal 3 of Good (goal_wood) can never be met: Trig_GoalWood: it waits for more Stone than the level starts "
      "with, and nothing on the level gives any"}},
    {"a resource goal above the starting stock once the only reward is gone",
     {kScene, R"("_count": 10}]}]}]}],)", R"("_count": 0}]}]}]}],)"},
     {"goal 3 of Good (goal_wood) can never be met: Trig_GoalWood: it waits for more Wood than the level starts "
      "with"}},
    {"a goal whose trigger is bound to an owner",
     {"assets/triggers/goal_sweep.asset.json", R"("_eventType": "TaskComplete",)",
      R"("_eventType": "TaskComplete", "_targetType": "TriggerOwner",)"},
     {"goal 2 of Good (goal_sweep) can never be met: the trigger Trig_GoalSweep is bound to its owner, and a goal has "
      "no owner"}},
    {"star times out of order",
     {kConfig, R"("_twoStarsTime": 90)", R"("_twoStarsTime": 50)"},
     {"level_checks/assets/level/config.asset.json: /_twoStarsTime: the two-star time (50 s) must be longer than the "
      "three-star time (60 s)"}},
    {"no developer time",
     {kConfig, R"("_developerTime": 40, )", ""},
     {"level_checks/assets/level/config.asset.json: /_developerTime: a level needs a developer time above 0 s (found "
      "0 s)"}},
    {"a developer time above the three-star time",
     {kConfig, R"("_developerTime": 40)", R"("_developerTime": 70.5)"},
     {"/_developerTime: warning: the developer time (70.5 s) is not shorter than the three-star time (60 s)"}},
};

// Every row becomes a test of its own, named by its index, so inserting a row in the middle
// renumbers those after it. The fault text printed on failure identifies a row more reliably than
// its number.
INSTANTIATE_TEST_SUITE_P(OneFaultEach, BrokenLevelTest, ::testing::ValuesIn(kBrokenLevels));

TEST(LevelInfoTest, TheGoodLevelIsDescribedInStableText) {
    Engine::LogCapture capture;
    Engine::Runtime runtime;
    Engine::ContentDatabase database(runtime);
    // Unlike in Problems, loading must succeed outright, because the text below describes the
    // unedited level.
    ASSERT_TRUE(database.LoadSources(Sources(nullptr)));
    Engine::Scene scene("Good", Engine::Scene::Kind::Loaded);
    Engine::ObjectPlaces places;
    // Also fills in the places, which Write takes together with the scene.
    ASSERT_TRUE(database.BuildScene("Good", scene, &places));
    std::ostringstream out;
    ASSERT_TRUE(Velora::LevelInfo::Write(scene, places, out));
    // Compared as a whole, including indentation and the final line break, so a change to the
    // wording or to the fixture level has to be made here too. The scene file has at least eight
    // top-level objects, since the table above points at /objects/7, yet five are listed: the
    // description covers level objects and leaves the rest out. A heading line gives an object's
    // state at the start, and the lines below it give each state with its tasks and the triggers
    // that lead out of it.
    EXPECT_EQ(out.str(),
              R"(Level "Good", configuration "Good"
Level number "1"
Times: developer 40 s, three stars 60 s, two stars 90 s, one star 120 s
Stock:
  Wood 10
Restricted tasks: none
Goals:
  goal_open_and_clear: MultiTrigger Trig_AllGoals: all of (LevelObjectStateTrigger Trig_GoalGate: StateChanged × 1 of level objects with tags [Gate] in "Open"; LevelObjectsCountTrigger Trig_GoalRubble: Disabled × 1 while the level objects with all of [Rubble] number <= 0)
  goal_sweep: TaskTrigger Trig_GoalSweep: TaskComplete × 1 of Task_Sweep on any level object
  goal_wood: ResourceValueTrigger Trig_GoalWood: ResourceValueChanged × 1 while Wood >= 15
Bonus goals: none
Start trigger: none
End trigger: LevelTrigger Trig_LevelComplete: LevelComplete × 1
Level objects: 5
  "Base" at (0, 0), tags [], engine tag "Main Base", state "Home"
    "Home"
  "Ann" (units/builder) at (1, 0), tags [Unit], state "Idle"
    "Idle"
  "Shed" at (5, 0), tags [Shed], state "Dusty"
    "Dusty"
      task Task_Sweep: 1 Builder, 2 Wood
      on Trig_WorkDone -> "Clean"
    "Clean"
      on Trig_GateOpened -> "Proud"
    "Proud"
  "Gate" at (15, 0), tags [Gate], state "Closed"
    "Closed"
      task Task_Open: 1 Builder
      on Trig_WorkDone -> "Open"
    "Open"
  "Rubble" at (25, 0), tags [Rubble], state "Rubble"
    "Rubble"
      task Task_Clear: 1 Builder
      on Trig_WorkDone -> removed
)");
}

TEST(LevelInfoTest, AScenewithoutALevelIsNotDescribed) {
    Engine::Runtime runtime;
    Engine::Scene scene("Empty", Engine::Scene::Kind::Loaded);
    std::ostringstream out;
    // A scene with no level in it is an ordinary false result. Nothing may reach the stream in
    // that case, not even a heading, so a caller can test the result without having to discard
    // partial text.
    EXPECT_FALSE(Velora::LevelInfo::Write(scene, {}, out));
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace LevelSceneChecksTest
