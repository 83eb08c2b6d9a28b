// Tests of the components that switch objects and states: EnableObjects through an action list, EnableByObjectState,
// DisableByResourceEvent, StateSwitcher, ScriptableLevelObject, the actions on enable and disable (real time),
// LevelObjectPublicSetter, SequenceSelector and DisableInState.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/log/log_capture.h"
#include "engine/log/log_level.h"
#include "engine/object/message.h"
#include "engine/time/time.h"
#include "game/mechanics/disable_in_state.h"
#include "game/mechanics/enable_objects.h"
#include "game/mechanics/level_object_public_setter.h"
#include "game/mechanics/scripting_test_fixture.h"
#include "game/mechanics/sequence_selector.h"

namespace ScriptingTest {
namespace {

using ::testing::ElementsAre;

class SwitchingTest : public ScriptingFixture {
protected:
    void SetUp() override {
        ScriptingFixture::SetUp();
        LoadScene("Switches");
    }

    // The names of the listed objects that are active.
    static std::vector<std::string> Active(const std::vector<std::string>& names) {
        std::vector<std::string> out;
        for (const std::string& name : names) {
            if (Get(name).ActiveSelf()) out.push_back(name);
        }
        return out;
    }
    static float AnimatorFloat(const std::string& object, const char* parameter) {
        return Get(object).GetComponent<Engine::Animator>()->GetFloat(parameter);
    }
};

TEST_F(SwitchingTest, EnableObjectsShowsOneObjectPerCallInAuthoredOrderAfterItsGameTimeDelay) {
    const std::vector<std::string> clues{"Clue 1", "Clue 2", "Clue 3"};
    // The first call comes through the debris' action list, the second straight from another action.
    Object("Debris").SetState("Clear");
    driver.RunSeconds(0.5);
    EXPECT_THAT(Active(clues), ::testing::IsEmpty()) << "the delay is 1 s";
    EXPECT_EQ(Engine::SendMessage(Get("Clues"), "EnableObject"), 1);
    driver.RunSeconds(0.6);
    EXPECT_THAT(Active(clues), ElementsAre("Clue 1"));
    driver.RunSeconds(0.5);
    EXPECT_THAT(Active(clues), ElementsAre("Clue 1", "Clue 2"));
    EXPECT_EQ(Get("Clues").GetComponent<Velora::EnableObjects>()->Objects().size(), 1u);

    // The delay is game time: a pause holds a pending activation.
    Engine::SendMessage(Get("Clues"), "EnableObject");
    Engine::Time::SetTimeScale(0.0f);
    driver.RunFrames(30);
    EXPECT_THAT(Active(clues), ElementsAre("Clue 1", "Clue 2"));
    Engine::Time::SetTimeScale(1.0f);
    driver.RunSeconds(1.1);
    EXPECT_THAT(Active(clues), ElementsAre("Clue 1", "Clue 2", "Clue 3"));
    // An empty list does nothing.
    Engine::SendMessage(Get("Clues"), "EnableObject");
    driver.RunSeconds(1.1);
    EXPECT_THAT(Active(clues), ElementsAre("Clue 1", "Clue 2", "Clue 3"));
}

TEST_F(SwitchingTest, EnableObjectsSkipsObjectsDestroyedMeanwhile) {
    Engine::Destroy(Get("Clue 1"));
    driver.RunFrames(1);
    Engine::SendMessage(Get("Clues"), "EnableObject");
    driver.RunSeconds(1.1);
    EXPECT_TRUE(Get("Clue 2").ActiveSelf());
    EXPECT_FALSE(Get("Clue 3").ActiveSelf());
}

TEST_F(SwitchingTest, AnObjectShownDuringAFrameHearsItsOwnFirstState) {
    // Clue 1 is activated by a routine, after that frame's start pass; its level object announces its first state
    // at the end of the same frame, before any Start of its components. Its action on that state still runs.
    Engine::SendMessage(Get("Clues"), "EnableObject");
    driver.RunSeconds(1.1);
    ASSERT_TRUE(Get("Clue 1").ActiveSelf());
    EXPECT_EQ(StateOf("Lamp"), "Lit");
}

TEST_F(SwitchingTest, EnableByObjectStateShowsItsObjectsOrHidesThemWhenInverse) {
    Object("Gate").SetState("Closed");  // not the target state: nothing changes
    EXPECT_FALSE(Get("Yard").ActiveSelf());
    EXPECT_TRUE(Get("Fence").ActiveSelf());
    Object("Gate").SetState("Open");
    EXPECT_TRUE(Get("Yard").ActiveSelf());
    EXPECT_FALSE(Get("Fence").ActiveSelf());
}

TEST_F(SwitchingTest, DisableByResourceEventReactsToEveryChangeOfItsKindAndOnlyOfItsKind) {
    struct Case {
        const char* what;
        const char* kind;
        float change;
        bool hidden;
    };
    for (const Case& c : {Case{"a drop", "resources/coins", -3.0f, true}, Case{"a rise", "resources/coins", 2.0f, true},
                          Case{"another kind", "resources/wood", -3.0f, false}}) {
        LoadScene("Switches");
        Tessel::Level::Instance()->ModifyResourceCount(&Asset<Tessel::Resource>(c.kind), c.change);
        EXPECT_EQ(!Get("Flag 1").ActiveSelf(), c.hidden) << c.what;
        EXPECT_EQ(!Get("Flag 2").ActiveSelf(), c.hidden) << c.what;
    }
}

TEST_F(SwitchingTest, StateSwitcherSendsTheTargetToTheStateOfTheFirstMatchingPair) {
    StateJournal journal;
    Object("Bell").SetState("Ring");
    EXPECT_EQ(StateOf("Lamp"), "Lit") << "the first pair naming Ring wins";
    Object("Bell").SetState("Rest");
    EXPECT_EQ(StateOf("Lamp"), "Lit") << "no pair names Rest";
    Object("Bell").SetState("Hush");
    EXPECT_THAT(journal.Of("Lamp"), ElementsAre("Lamp=Lit@0.0", "Lamp=Dark@0.0"));
}

TEST_F(SwitchingTest, ScriptableLevelObjectGivesOneOfItsResourceAndMovesOn) {
    const float wood = Stock("resources/wood");
    Object("Shrine").SetState("Blessed");
    EXPECT_EQ(Stock("resources/wood"), wood + 1.0f);
    EXPECT_EQ(StateOf("Shrine"), "Rest");
}

TEST_F(SwitchingTest, ActionsOnEnableWaitRealTimeSoTheyRunDuringAPauseAndActionsOnDisableRunAtOnce) {
    EXPECT_FLOAT_EQ(AnimatorFloat("Statue", "VelocityX"), 0.0f);
    EXPECT_FLOAT_EQ(AnimatorFloat("Statue", "VelocityY"), -1.0f) << "the authored direction at start";
    Engine::Time::SetTimeScale(0.0f);
    Get("Herald").SetActive(true);
    driver.RunFrames(19);
    EXPECT_EQ(StateOf("Statue"), "Watch");
    driver.RunFrames(2);
    EXPECT_EQ(StateOf("Statue"), "Sleep");
    EXPECT_FLOAT_EQ(AnimatorFloat("Statue", "VelocityX"), -1.0f);
    EXPECT_FLOAT_EQ(AnimatorFloat("Statue", "VelocityY"), 0.0f);

    Get("Herald").SetActive(false);
    EXPECT_FLOAT_EQ(AnimatorFloat("Statue", "VelocityX"), 1.0f) << "LookRight at once";
    Engine::Time::SetTimeScale(1.0f);
    Engine::SendMessage(Get("Statue"), "LookDown");
    EXPECT_FLOAT_EQ(AnimatorFloat("Statue", "VelocityX"), 0.0f);
    EXPECT_FLOAT_EQ(AnimatorFloat("Statue", "VelocityY"), -1.0f);
}

TEST_F(SwitchingTest, LevelObjectPublicSetterWithoutALevelObjectLogs) {
    Engine::GameObject& bare = Engine::GameObject::Create("Bare");
    bare.AddComponent<Velora::LevelObjectPublicSetter>();
    Engine::LogCapture log;
    EXPECT_EQ(Engine::SendMessage(bare, "SetState", Engine::MethodArgument::String("Open")), 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "LevelObject is null"));
}

class DisableInStateTest : public ScriptingFixture {
protected:
    void SetUp() override {
        ScriptingFixture::SetUp();
        LoadScene("Chanter");
    }
};

TEST_F(DisableInStateTest, TheObjectGoesOffAtTheEndOfTheFrameAndStartsOverFromItsInitialStateWhenShown) {
    Engine::GameObject& chanter = Get("Chanter");
    // A listener registered after the component (as goal triggers are) still sees the object in the target state.
    StateJournal journal;
    driver.RunSeconds(2.05);
    EXPECT_THAT(journal.Of("Chanter"), ElementsAre("Chanter=Silenced@2.0"));
    EXPECT_FALSE(chanter.ActiveSelf());
    EXPECT_EQ(Object("Chanter").CurrentStateName(), "Chanting");

    StateJournal shown;
    chanter.SetActive(true);
    driver.RunSeconds(2.5);
    // Shown again it enters its initial state at the end of the next frame, and its own chain hears that.
    EXPECT_THAT(shown.Of("Chanter"), ElementsAre("Chanter=Chanting@0.1", "Chanter=Silenced@2.1"));
    EXPECT_FALSE(chanter.ActiveSelf());
}

}  // namespace
}  // namespace ScriptingTest
