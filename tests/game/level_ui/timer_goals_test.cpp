// Goals panel: one line per win condition, progress texts for counted and resource goals, completion.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "framework/core/event_manager.h"
#include "framework/core/prefabs_cache.h"
#include "framework/core/value_comparer.h"
#include "framework/economy/resource.h"
#include "framework/economy/resource_value_trigger.h"
#include "framework/level/level_event.h"
#include "framework/level/level_goal.h"
#include "framework/level/level_trigger.h"
#include "framework/localization/localization_key.h"
#include "game/level_ui/level_goal_ui.h"
#include "game/level_ui/level_goals_container.h"

#include "timer_test_support.h"

namespace TimerTest {
namespace {

using Tessel::LevelEvent;
using Tessel::LevelEventType;

// Builds a win condition from a trigger that the caller continues to own; the tests pass the
// address of a fixture member. Ownership of the goal itself passes to the caller.
std::unique_ptr<Tessel::LevelGoal> Goal(Tessel::BaseTrigger* trigger, const std::string& description) {
    auto goal = std::make_unique<Tessel::LevelGoal>();
    goal->SetTrigger(trigger);
    // The description is written through the class's reflection data. The cast relies on
    // `_goalDescription` being a LocalizationKey, so a change to that field's name or type has to
    // be followed here.
    const Engine::ClassInfo& info = *goal->GetClass();
    *static_cast<Tessel::LocalizationKey*>(info.FindField("_goalDescription")->Address(info.cast(*goal))) =
        Tessel::LocalizationKey(description);
    return goal;
}

// Provides two ready triggers, one that counts time-outs and one that compares an amount of gold,
// and a panel to show them on. A test first adds its goals to `config`, then calls LoadPanel and
// at last activates the panel, which is when the lines are read off the level.
class GoalsTest : public TimerFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, before this class prepares its triggers.
        TimerFixture::SetUp();
        gold.SetName("Gold");
        threeTimeOuts.SetEventType(LevelEventType::LevelTimeOver);
        // This count is the second number in the line's text, as in "(0/3)".
        threeTimeOuts.SetNeededCount(3);
        // The trigger gets the resource and the comparer separately. The comparer's 50 is what
        // appears as the target in "(20/50)".
        fiftyGold.SetResource(&gold);
        fiftyGold.SetResourceCountComparer(
            Tessel::ValueComparer(Tessel::ValueComparer::ComparsionType::MoreOrEqual, 50.0f));
    }

    // The level with a goals panel that starts hidden, so that it shows the running level's lines when shown.
    void LoadPanel() {
        Engine::GameObject& lineTemplate = MakeTemplate("Goal", 12);
        lineTemplate.AddComponent<Velora::LevelGoalUI>();
        Element("Description", runtime.TemplateScene(), &lineTemplate).AddComponent<Engine::Text>();
        LoadLevel("Level 10", [&](Engine::Scene& scene) {
            Engine::GameObject::Create("Cache", scene).AddComponent<Tessel::PrefabsCache>();
            panel = &Element("Goals", scene, nullptr);
            // Switched off before the container is added, so the container cannot become active
            // while its template, parent and backgrounds are still unset.
            panel->SetActive(false);
            container = &panel->AddComponent<Velora::LevelGoalsContainer>();
            lines = &Element("Lines", scene, panel);
            oneGoal = &Element("OneGoal", scene, panel);
            twoGoals = &Element("TwoGoals", scene, panel);
            container->SetLevelGoal(&lineTemplate);
            container->SetContainer(lines);
            container->SetBackgrounds(oneGoal, twoGoals);
        });
    }

    static std::string TextOf(const Velora::LevelGoalUI& line) { return line.Description()->GetText(); }

    static void TimeOver() {
        Tessel::EventManager::Instance()->DispatchEvent(LevelEvent(LevelEventType::LevelTimeOver));
    }

    Tessel::Resource gold;
    Tessel::LevelTrigger threeTimeOuts;
    Tessel::ResourceValueTrigger fiftyGold;
    // These pointers are null until LoadPanel has run; the objects belong to the loaded scene.
    Engine::GameObject* panel = nullptr;
    Velora::LevelGoalsContainer* container = nullptr;
    Engine::GameObject* lines = nullptr;
    Engine::GameObject* oneGoal = nullptr;
    Engine::GameObject* twoGoals = nullptr;
};

TEST_F(GoalsTest, CountedAndResourceGoalsShowTheirProgressAndCompletion) {
    config.AddWinCondition(Goal(&threeTimeOuts, "goal_time_outs"));
    config.AddWinCondition(Goal(&fiftyGold, "goal_gold"));
    LoadPanel();
    // The gold is added while the panel is still hidden. The line must therefore read the present
    // amount when it is shown and cannot rely on hearing of the change.
    Tessel::Level::Instance()->ModifyResourceCount(&gold, 20.0f);
    panel->SetActive(true);

    ASSERT_EQ(container->Lines().size(), 2u);
    const Velora::LevelGoalUI& counted = *container->Lines()[0];
    const Velora::LevelGoalUI& resource = *container->Lines()[1];
    EXPECT_EQ(counted.GetGameObject().Parent(), lines);
    // The background follows the number of goals: two goals switch on `twoGoals` and leave
    // `oneGoal` off.
    EXPECT_TRUE(twoGoals->ActiveSelf());
    EXPECT_FALSE(oneGoal->ActiveSelf());
    EXPECT_EQ(TextOf(counted), "goal_time_outs (0/3)");
    EXPECT_EQ(TextOf(resource), "goal_gold (20/50)");

    TimeOver();
    EXPECT_EQ(TextOf(counted), "goal_time_outs (1/3)");
    Tessel::Level::Instance()->ModifyResourceCount(&gold, 12.5f);
    // 20 + 12.5 = 32.5: the fraction is kept, while whole amounts are written without decimals.
    EXPECT_EQ(TextOf(resource), "goal_gold (32.5/50)");

    // Capturing starts after the first time-out, so the error looked for below stems from one of
    // the last two, the second of which completes the goal.
    Engine::LogCapture log;
    TimeOver();
    TimeOver();
    EXPECT_EQ(TextOf(counted), "goal_time_outs (3/3)");
    EXPECT_TRUE(counted.GetGameObject().GetComponent<Engine::Animator>()->GetBool("GoalComplete"));
    // Completion belongs to one line. The gold goal stands at 32.5 of 50 and must not be marked
    // along with its neighbour.
    EXPECT_FALSE(resource.GetGameObject().GetComponent<Engine::Animator>()->GetBool("GoalComplete"));
    // No sound was given to the line, so completing it logs an error. The message and the object's
    // name are joined without a space.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Sound is null" + counted.GetGameObject().Name()));
}

TEST_F(GoalsTest, OneGoalUsesTheSmallBackgroundAndShowingThePanelAgainNeverDoublesLines) {
    config.AddWinCondition(Goal(&fiftyGold, "goal_gold"));
    LoadPanel();
    panel->SetActive(true);
    EXPECT_TRUE(oneGoal->ActiveSelf());
    EXPECT_FALSE(twoGoals->ActiveSelf());
    // Hiding and showing again makes the container build its lines a second time, which would
    // leave two if the first were not taken away.
    panel->SetActive(false);
    panel->SetActive(true);
    ASSERT_EQ(container->Lines().size(), 1u);
    std::size_t activeLines = 0;
    // Children are counted by their active flag, each adding 0 or 1, so a switched-off line still
    // under the parent does no harm.
    for (std::size_t i = 0; i < lines->ChildCount(); ++i) activeLines += lines->Child(i).ActiveSelf();
    EXPECT_EQ(activeLines, 1u);
    EXPECT_EQ(TextOf(*container->Lines()[0]), "goal_gold (0/50)");
}

}  // namespace
}  // namespace TimerTest
