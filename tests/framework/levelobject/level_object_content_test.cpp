// Tests of authored level objects and triggers: loading by member names, and the content checks of state
// names and replacement templates (file and JSON pointer in every problem).
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content_database.h"
#include "engine/content/content_sources.h"
#include "engine/log/log_capture.h"
#include "engine/runtime/runtime.h"
#include "framework/core/multi_trigger.h"
#include "framework/levelobject/base_component.h"
#include "framework/levelobject/base_component_state.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_state_trigger.h"
#include "framework/levelobject/level_object_trigger.h"

#include "support/content_sources.h"

namespace LevelObjectTest {

// The house template below writes this value as the number 0 in its "_stateType".
enum class ContentProbeStateType : std::int32_t { Base = 0 };

// A record type that adds nothing of its own: it declares just the fields shared by component
// states, which is enough for the content check to find the listed state names.
struct ContentProbeState : Tessel::BaseComponentState<ContentProbeStateType> {
    static void DeclareFields(Engine::Fields<ContentProbeState>& f) { DeclareStateFields(f); }
};

// The smallest component with state records, there to show that the check of record state names
// works for a component class the framework does not know. Its activation hooks are empty because
// these tests load templates and read the problems without ever running an object.
class ContentProbe final : public Tessel::BaseComponent<ContentProbeState, ContentProbeStateType> {
public:
    using Base = Tessel::BaseComponent<ContentProbeState, ContentProbeStateType>;
    VELORA_CLASS(ContentProbe, Base)

public:
    static void DeclareFields(Engine::Fields<ContentProbe>& f) { DeclareComponentFields(f); }

protected:
    void ActivateCurrentState() override {}
    void OnActivationComplete() override {}
    void DeactivateCurrentState() override {}
};

}  // namespace LevelObjectTest

// Registration lets a template name the class as "ContentProbe". It stands outside the namespace,
// hence the qualified name.
VELORA_REGISTER_CLASS(LevelObjectTest::ContentProbe)

namespace LevelObjectTest {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Collects JSON texts as in-memory sources, loads them into a fresh database for each test, and
// leaves the problems there to be compared in full. Problems do not stop the load, so one test can
// provoke many at once.
class LevelObjectContentTest : public ::testing::Test {
protected:
    void Load(Engine::ContentSources sources) {
        // Captures the log for the duration of the load; the tests read database.Problems()
        // instead.
        Engine::LogCapture quiet;
        database.LoadSources(sources);
    }
    // The key turns into the path seen in the problems: "triggers/typo" is reported as
    // content/assets/triggers/typo.asset.json.
    static void Add(Engine::ContentSources& sources, const std::string& key, std::string text) {
        sources.assets.push_back(TestSupport::ContentFile(key, "assets", ".asset.json", std::move(text)));
    }
    // Templates follow the same scheme with their own folder and ending, so "house" becomes
    // content/templates/house.template.json.
    static void AddTemplate(Engine::ContentSources& sources, const std::string& key, std::string text) {
        sources.templates.push_back(TestSupport::ContentFile(key, "templates", ".template.json", std::move(text)));
    }

    // Must stay above the database, which is constructed from it and, by reverse order of
    // destruction, goes away first.
    Engine::Runtime runtime;
    Engine::ContentDatabase database{runtime};
};

TEST_F(LevelObjectContentTest, TriggersLoadTheirSubtypesAndTargetsByMemberNameOrNumber) {
    Engine::ContentSources sources;
    Add(sources, "triggers/fell",
        R"({"class": "LevelObjectStateTrigger", "_eventType": "StateChanged", "_neededCount": 3,
            "_targetType": "LevelObjectWithTags", "_targetTags": ["Tree"],
            "_targetLevelObjectState": {"_levelObjectStateNames": ["Standing"]}, "_onExitFromThatStates": true})");
    // Enumerators may also be given by number: 3 is AnimationEnd, counting from Enabled as 0, and
    // target type 1 is TriggerOwner.
    Add(sources, "triggers/numbers", R"({"class": "LevelObjectTrigger", "_eventType": 3, "_targetType": 1})");
    // Refers to the two triggers above by their keys; both references have to resolve for the list
    // to have size 2.
    Add(sources, "triggers/both",
        R"({"class": "MultiTrigger", "_eventType": "TriggerHandlerComplete",
            "_triggers": [{"asset": "triggers/fell"}, {"asset": "triggers/numbers"}]})");
    // One missing letter at the end makes the name unknown, which must be reported with the names
    // that would have been accepted.
    Add(sources, "triggers/typo", R"({"class": "LevelObjectTrigger", "_eventType": "StateChange"})");
    Load(std::move(sources));

    auto* fell = database.AssetAt<Tessel::LevelObjectStateTrigger>("triggers/fell");
    ASSERT_NE(fell, nullptr);
    EXPECT_EQ(fell->EventType(), Tessel::LevelObjectEventType::StateChanged);
    EXPECT_EQ(fell->NeededCount(), 3);
    EXPECT_EQ(fell->TargetType(), Tessel::TriggerWithLevelObjectType::LevelObjectWithTags);
    EXPECT_EQ(fell->TargetTags(), Tessel::TagCollection({"Tree"}));
    EXPECT_TRUE(fell->TargetLevelObjectState().Contains("Standing"));
    EXPECT_TRUE(fell->OnExitFromThatStates());
    auto* numbers = database.AssetAt<Tessel::LevelObjectTrigger>("triggers/numbers");
    EXPECT_EQ(numbers->EventType(), Tessel::LevelObjectEventType::AnimationEnd);
    EXPECT_EQ(numbers->TargetType(), Tessel::TriggerWithLevelObjectType::TriggerOwner);
    EXPECT_EQ(database.AssetAt<Tessel::MultiTrigger>("triggers/both")->Triggers().size(), 2u);
    // The match is exact, so it also proves that the other three assets load without a problem.
    EXPECT_THAT(TestSupport::ProblemTexts(database.Problems()),
                UnorderedElementsAre("content/assets/triggers/typo.asset.json: /_eventType: 'StateChange' is not a "
                                     "member (expected one of Enabled, Disabled, StateChanged, AnimationEnd, or a "
                                     "number)"));
}

TEST_F(LevelObjectContentTest, StateNamesOfTransitionsTriggersAndRecordsAreCheckedAgainstTheirObject) {
    Engine::ContentSources sources;
    Add(sources, "triggers/done", R"({"class": "LevelObjectTrigger", "_eventType": "AnimationEnd"})");
    // An owner-bound trigger belongs to whichever object uses it, so its state names can be judged
    // only at the transition that refers to it. That is why "Sleeping" is reported in the house
    // template and not in this asset.
    Add(sources, "triggers/own",
        R"({"class": "LevelObjectStateTrigger", "_targetType": "TriggerOwner",
            "_targetLevelObjectState": {"_levelObjectStateNames": ["Idle", "Sleeping"]}})");
    AddTemplate(
        sources, "ruin",
        R"({"components": [{"class": "LevelObject", "_currentStateName": "Old", "_states": [{"_name": "Old"}]}]})");
    // A template without components, used as a replacement that cannot enter a state.
    AddTemplate(sources, "plain", R"({"name": "Plain"})");
    // Valid and faulty entries are mixed on purpose. In the first transition "Idle" exists and the
    // empty name means removal, so only "Burnt" is reported. In the second, the trigger, the state
    // "New" and the template plain are at fault, while "Old" in ruin is fine. The third has no
    // trigger. A second "Idle" and the record's "Closed" complete the set.
    AddTemplate(sources, "house", R"({"components": [
        {"class": "LevelObject", "_currentStateName": "Idle", "_states": [
            {"_name": "Idle", "_stateTransitions": [
                {"_trigger": {"asset": "triggers/done"},
                 "_states": [{"_targetStateName": "Idle"}, {"_targetStateName": "Burnt"}, {"_targetStateName": ""}]},
                {"_trigger": {"asset": "triggers/own"},
                 "_states": [{"_targetLevelObject": {"template": "ruin"}, "_targetStateName": "New"},
                             {"_targetLevelObject": {"template": "plain"}, "_targetStateName": "Old"},
                             {"_targetLevelObject": {"template": "ruin"}, "_targetStateName": "Old"}]},
                {"_states": []}]},
            {"_name": "Idle"}]},
        {"class": "ContentProbe", "_componentStates": [
            {"_levelObjectStatesList": {"_levelObjectStateNames": ["Idle", "Closed"]}, "_stateType": 0}]}]})");
    // There are no states at all here, so the message lists "none" as the choices.
    AddTemplate(sources, "lost", R"({"components": [{"class": "LevelObject", "_currentStateName": "Gone"}]})");
    Load(std::move(sources));

    // The start of the JSON pointer shared by the five problems in the transitions of the first
    // state.
    const std::string house = "content/templates/house.template.json: /components/0/_states/0/_stateTransitions/";
    // Order does not matter, but the set must match exactly, so an extra problem for one of the
    // valid entries would fail the test as well. The list of known states shows 'Idle' twice
    // because duplicates are not folded.
    EXPECT_THAT(
        TestSupport::ProblemTexts(database.Problems()),
        UnorderedElementsAre(
            house + "0/_states/1/_targetStateName: 'Burnt' is not a state of this level object (its states: 'Idle', "
                    "'Idle')",
            house + "1/_trigger: the state trigger own lists 'Sleeping', which is not a state of this level object "
                    "(its states: 'Idle', 'Idle')",
            house + "1/_states/0/_targetStateName: 'New' is not a state of the replacement ruin (its states: 'Old')",
            house + "1/_states/1/_targetLevelObject: the replacement Plain has no LevelObject on its root",
            house + "2/_trigger: a transition needs a trigger",
            "content/templates/house.template.json: /components/0/_states/1/_name: warning: another state is named "
            "'Idle'; only the first is used",
            "content/templates/house.template.json: /components/1/_componentStates/0/_levelObjectStatesList/"
            "_levelObjectStateNames/1: 'Closed' is not a state of the object's level object (its states: 'Idle', "
            "'Idle')",
            "content/templates/lost.template.json: /components/0/_currentStateName: 'Gone' is not a state of this "
            "level object (its states: none)"));
}

}  // namespace
}  // namespace LevelObjectTest
