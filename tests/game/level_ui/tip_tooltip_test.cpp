// The tooltip on a level built in code: the exact rich text of its forms, the hover rule, timed texts and the
// margin kept from the edges of its parent.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/transform.h"
#include "framework/level/level_event.h"
#include "framework/level/level_mouse_event.h"
#include "framework/levelobject/tooltip_component.h"
#include "game/level_ui/tooltip.h"
#include "tests/game/level_ui/tip_test_support.h"

namespace {

using Velora::Tooltip;

// Checks Velora::Tooltip on a level assembled in code, comparing its rich text literally and its
// visibility after events and elapsed time. SetUp makes the resources and tasks, and Load wires
// them into level objects and keeps the tooltip instance. Tests then drive that instance directly
// through its Show and Hide forms, or indirectly by dispatching level events. A test that needs
// more scene content must assign extraScene before it calls Load. The expected strings rest on the
// stock from MakeKinds and the costs in SetUp, so changing either changes the expected colours and
// shortfalls.
class TipTooltipTest : public TipTest::TipFixture {
protected:
    // The order matters: MakeKinds fills the wood, gold and hauler pointers, which are null before
    // it and which the task costs below take by value.
    void SetUp() override {
        TipFixture::SetUp();
        MakeKinds();
        // Against a stock of 10 wood, 4 gold and 2 haulers, this task is short of 6 gold and
        // nothing else, while the next one is short of 1 hauler and nothing else. Each refusal
        // text therefore has exactly one shortfall to show.
        build = &MakeTask("Task_Build", {{hauler, 1}, {wood, 5}, {gold, 10}});
        crew = &MakeTask("Task_Crew", {{hauler, 3}, {wood, 2}});
        gateTask = &MakeTask("Task_OpenGate", {{hauler, 1}});
        config.SetRestrictedTasks({gateTask});
    }

    // The level with "Hut" (Task_Build, yields 2.5 wood), "Shed" (Task_Crew, no yield), "Fork" (both tasks) and
    // "Gate" (the restricted task, with the tooltip text "gate_locked"); started unless told otherwise.
    void Load(bool start = true) {
        LoadLevel("Level 3", [this](Engine::Scene& scene) {
            TipFixture::MakeObject(scene, "Hut", {build}, {Tessel::ResourceValue(wood, 2.5f)});
            TipFixture::MakeObject(scene, "Shed", {crew});
            TipFixture::MakeObject(scene, "Fork", {build, crew});
            // The last argument leaves out the work component, so Gate has no reward record, and
            // its text has to come from the tooltip component added below.
            Tessel::LevelObject& gate = TipFixture::MakeObject(scene, "Gate", {gateTask}, {}, false);
            auto& tooltipTexts = gate.GetGameObject().AddComponent<Tessel::TooltipComponent>();
            Tessel::TooltipComponentState record;
            // The record is bound to Idle, the initial state that MakeObject gives each object, so
            // it applies as soon as the level is loaded.
            record.SetStatesList(Tessel::LevelObjectStatesList({"Idle"}));
            record.SetTooltipText(Tessel::LocalizationKey("gate_locked"));
            tooltipTexts.SetComponentStates({record});
            // Runs last, so the hook can rely on the objects above. The check is needed because
            // calling an empty std::function throws.
            if (extraScene) extraScene(scene);
        });
        driver.RunFrames(2);
        if (start) Tessel::Level::Instance()->SetStarted(true);
        // Fetched after the scene is built, so that a Tooltip placed by extraScene is the one
        // returned; the panel test confirms this by the object's name.
        tooltip = Tooltip::Instance();
        ASSERT_NE(tooltip, nullptr);
    }

    // Goes through the event manager rather than calling the tooltip, so the tooltip's own event
    // handling is under test. The named object must exist in the loaded level, because Object
    // dereferences what it finds.
    void Mouse(Tessel::LevelMouseEventType type, const std::string& object) {
        Dispatch(Tessel::LevelMouseEvent(type, Engine::Ref<Tessel::IOnLevelMouseHandler>(&Object(object))));
    }

    // These point into assets owned by AssetHolder. Each asset has its own allocation, so the
    // pointers stay valid while the asset vector grows.
    Tessel::Task* build = nullptr;
    Tessel::Task* crew = nullptr;
    Tessel::Task* gateTask = nullptr;
    Tooltip* tooltip = nullptr;
    // Empty by default. It is called during Load, so whatever it captures by reference must still
    // be alive then.
    std::function<void(Engine::Scene&)> extraScene;
};

const std::string kHauler = "<sprite=\"Hauler\" index=0>";
const std::string kHaulerB = "<sprite=\"HaulerB\" index=0>";
// A cost is #45240c when the stock covers it, as with 5 of 10 wood, and #C81200 when it does not,
// as with 10 gold against 4.
const std::string kWood5 = "<sprite=\"Wood\" index=0><color=#45240c>5</color>";
const std::string kGold10 = "<sprite=\"Gold\" index=0><color=#C81200>10</color>";
const std::string kWood2 = "<sprite=\"Wood\" index=0><color=#45240c>2</color>";

TEST_F(TipTooltipTest, TaskTextListsHeadingWorkersCostsAndYield) {
    Load();
    struct Row {
        const char* name;
        const char* object;
        Tessel::Task* task;
        bool bonus;
        bool chest;
        std::string expected;
    };
    // A yield keeps its fraction, 2.5 here, while a whole amount such as 3.0 prints as 3 in the
    // Mill test.
    const std::string yield = "\n+<sprite=\"Wood\" index=0><color=#2B8E05>2.5</color>";
    const Row rows[] = {
        // One worker: a bare icon after the heading; wood can be paid, gold (4 of 10) cannot.
        {"single worker", "Hut", build, false, false, "Task_Build " + kHauler + "\n" + kWood5 + kGold10 + yield},
        {"bonus level", "Hut", build, true, false, "Task_Build " + kHaulerB + "\n" + kWood5 + kGold10 + yield},
        {"chest", "Hut", build, false, true, "Task_Build " + kHauler + "\n" + kWood5 + kGold10 + "\n???"},
        // Three workers (two at hand): their own line with the count in the cost colour; no yield.
        {"three workers", "Shed", crew, false, false,
         "Task_Crew\n<sprite=\"Hauler\" index=0><color=#C81200>3</color>\n" + kWood2},
        {"three workers, bonus", "Shed", crew, true, false,
         "Task_Crew\n<sprite=\"HaulerB\" index=0><color=#C81200>3</color>\n" + kWood2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // One tooltip serves all rows, so the bonus flag and the chest list are set anew each
        // time; an empty list clears the chest row's entry before the next row.
        tooltip->SetIsBonus(row.bonus);
        tooltip->SetChestTasks(row.chest ? std::vector<Engine::Ref<Tessel::Task>>{build}
                                         : std::vector<Engine::Ref<Tessel::Task>>{});
        tooltip->Show(Object(row.object), *row.task, nullptr);
        EXPECT_TRUE(tooltip->IsShown());
        EXPECT_EQ(tooltip->Text(), row.expected);
    }
}

TEST_F(TipTooltipTest, HeadingPrefersTheTaskDescriptionWithItsLineBreaks) {
    // The escaped backslash puts two characters, a backslash and an n, into the description; the
    // tooltip has to turn them into a real line break.
    build->SetTaskDescription("build_hut\\nnow");
    Load();
    // The comparison covers 15 characters: 9 for build_hut, 1 line break, 3 for now, 1 space and
    // the angle bracket that opens the worker icon.
    tooltip->Show(Object("Hut"), *build, nullptr);
    // Without a language table the text of a key is the key itself.
    EXPECT_EQ(tooltip->Text().substr(0, 15), "build_hut\nnow " + std::string(1, '<'));
}

TEST_F(TipTooltipTest, YieldComesFromTheRecordOfTheStateTheTaskLeadsTo) {
    extraScene = [this](Engine::Scene& scene) {
        // "Mill": its only transition leads to "Done", whose record rewards gold; the record of "Idle" wood.
        Tessel::LevelObject& mill = TipFixture::MakeObject(scene, "Mill", {build}, {Tessel::ResourceValue(wood, 2.5f)});
        // The states are copied, extended and set back as a whole; the records of the work
        // component are handled the same way below.
        std::vector<Tessel::LevelObjectState> states = mill.States();
        states.front().StateTransitions().emplace_back(
            nullptr, std::vector<Tessel::StateTransitionDescription>{Tessel::StateTransitionDescription("Done")});
        mill.SetStates(states);
        auto* work = mill.GetGameObject().GetComponent<Tessel::WorkComponent>();
        std::vector<Tessel::WorkComponentState> records = work->ComponentStates();
        Tessel::WorkComponentState done;
        done.SetStatesList(Tessel::LevelObjectStatesList({"Done"}));
        done.SetResourceValuesForWorkers(
            {Tessel::WorkComponentState::ResourcesForWorker({Tessel::ResourceValue(gold, 3.0f)})});
        records.push_back(done);
        work->SetComponentStates(records);
    };
    Load();
    Tessel::LevelObject& mill = Object("Mill");
    // Guards the premise: if the task did not lead to Done, the text check would say nothing about
    // which record was chosen.
    ASSERT_EQ(mill.GetStateNameAfterTask({}, build), "Done");
    tooltip->Show(mill, *build, nullptr);
    const std::string& text = tooltip->Text();
    // The yield is the last line, so cutting at the last line break leaves out the heading and the
    // costs.
    EXPECT_EQ(text.substr(text.rfind('\n')), "\n+<sprite=\"Gold\" index=0><color=#2B8E05>3</color>");
}

TEST_F(TipTooltipTest, MissingResourcesShowTheShortfallsOnly) {
    Load();
    tooltip->Show(Object("Hut"), *build, true, nullptr);
    // Workers at hand: a bare icon; wood can be paid: nothing; gold: 10 − 4.
    EXPECT_EQ(tooltip->Text(), "no_resources" + kHauler + "\n<sprite=\"Gold\" index=0><color=#C81200>6</color>");
    // A refusal is timed and ignores Hide, so ForceHide is what clears it before the next object
    // is shown.
    tooltip->ForceHide();
    // Three haulers are needed and two are at hand, which leaves 1. The 2 wood are covered by the
    // stock of 10 and so add no line.
    tooltip->Show(Object("Shed"), *crew, true, nullptr);
    EXPECT_EQ(tooltip->Text(), "no_resources\n<sprite=\"Hauler\" index=0><color=#C81200>1</color>");
}

TEST_F(TipTooltipTest, ATimedRefusalOutlastsMouseOutAndMouseDownThenVanishes) {
    Load();
    tooltip->Show(Object("Hut"), *build, true, nullptr);
    ASSERT_TRUE(tooltip->IsShown());
    driver.RunSeconds(0.3f);
    Mouse(Tessel::LevelMouseEventType::MouseOut, "Hut");
    Mouse(Tessel::LevelMouseEventType::MouseDown, "Hut");
    tooltip->Hide();
    EXPECT_TRUE(tooltip->IsShown());
    // The checks fall 0.8 s and 1.1 s after the refusal appeared, so its display time must end
    // between the two.
    driver.RunSeconds(0.5f);
    EXPECT_TRUE(tooltip->IsShown());
    driver.RunSeconds(0.3f);
    EXPECT_FALSE(tooltip->IsShown());

    // Real time: a paused game does not hold the text.
    tooltip->Show(nullptr, "no_path", nullptr, 1.0f);
    Tessel::Level::Instance()->SetPaused(true);
    driver.RunSeconds(1.2f);
    EXPECT_FALSE(tooltip->IsShown());
    Tessel::Level::Instance()->SetPaused(false);

    // A later show replaces the timed text and its timer.
    tooltip->Show(nullptr, "Blocked", nullptr, 1.0f);
    driver.RunSeconds(0.5f);
    tooltip->Show(nullptr, "ObjectInDark", nullptr, 1.0f);
    // This is 1.2 s after the first text but 0.7 s after the second. A leftover first timer would
    // have hidden the new text at 1.0 s.
    driver.RunSeconds(0.7f);
    EXPECT_TRUE(tooltip->IsShown());
    EXPECT_EQ(tooltip->Text(), "ObjectInDark");
    // ForceHide does not wait.
    tooltip->ForceHide();
    EXPECT_FALSE(tooltip->IsShown());
}

TEST_F(TipTooltipTest, HoverShowsOnlyASingleTask) {
    Load();
    struct Row {
        const char* object;
        bool shown;
        std::string text;
    };
    const Row rows[] = {
        {"Fork", false, ""},
        {"Hut", true,
         "Task_Build " + kHauler + "\n" + kWood5 + kGold10 + "\n+<sprite=\"Wood\" index=0><color=#2B8E05>2.5</color>"},
        // Restricted on this level: the object's own tooltip text instead.
        {"Gate", true, "gate_locked"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.object);
        Mouse(Tessel::LevelMouseEventType::MouseOver, row.object);
        EXPECT_EQ(tooltip->IsShown(), row.shown);
        if (row.shown) {
            EXPECT_EQ(tooltip->Text(), row.text);
        }
        // Hover texts carry no timer, which is why MouseOut can hide them at once, unlike the
        // refusals above.
        EXPECT_FALSE(tooltip->TimedHidePending());
        Mouse(Tessel::LevelMouseEventType::MouseOut, row.object);
        EXPECT_FALSE(tooltip->IsShown());
    }
    // MouseUp changes nothing; the level's completion hides an untimed text.
    Mouse(Tessel::LevelMouseEventType::MouseOver, "Hut");
    Mouse(Tessel::LevelMouseEventType::MouseUp, "Hut");
    EXPECT_TRUE(tooltip->IsShown());
    Dispatch(Tessel::LevelEvent(Tessel::LevelEventType::LevelComplete));
    EXPECT_FALSE(tooltip->IsShown());
}

TEST_F(TipTooltipTest, HoverBeforeTheLevelStartsShowsNothing) {
    // Hut does show its task in a started level, so the missing start is the only difference here.
    Load(false);
    Mouse(Tessel::LevelMouseEventType::MouseOver, "Hut");
    EXPECT_FALSE(tooltip->IsShown());
}

TEST_F(TipTooltipTest, ThePanelKeepsOneHundredUnitsFromTheEdgesOfItsParent) {
    Engine::GameObject* canvas = nullptr;
    // The canvas pointer is captured by reference because the first MakeCanvasElement call creates
    // the canvas and the later calls reuse it.
    extraScene = [&canvas](Engine::Scene& scene) {
        Engine::RectTransform& panel = TipTest::MakeCanvasElement(scene, canvas, "Tooltip", {0, 0}, {300, 100});
        panel.GetGameObject().AddComponent<Tooltip>();
        Engine::GameObject& label = Engine::GameObject::Create("Label", scene, &panel.GetGameObject());
        label.AddComponent<Engine::RectTransform>();
        label.AddComponent<Engine::Text>();
        TipTest::MakeCanvasElement(scene, canvas, "Right", {600, 0}, {10, 10});
        TipTest::MakeCanvasElement(scene, canvas, "TopLeft", {-630, 340}, {10, 10});
        TipTest::MakeCanvasElement(scene, canvas, "Middle", {20, -30}, {10, 10});
    };
    Load();
    ASSERT_EQ(tooltip->GetGameObject().Name(), "Tooltip");
    const Engine::Text* label = tooltip->GetGameObject().Child(0).GetComponent<Engine::Text>();
    ASSERT_NE(label, nullptr);
    // The canvas is 1280 × 720 around its centre and the panel 300 × 100 around its pivot.
    struct Row {
        const char* target;
        Engine::Vec2 local;
    };
    // Right sits at x 600, beyond the limit of 640 - 150 - 100 = 390, so the panel stops at 390.
    // TopLeft is held on both axes, at -390 and 210.
    const Row rows[] = {
        {"Right", {640 - 150 - 100, 1}},
        {"TopLeft", {-640 + 150 + 100, 360 - 50 - 100}},
        // Inside the margins: one unit above the target.
        {"Middle", {20, -29}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target);
        tooltip->Show(nullptr, "text", &Engine::FindGameObject(std::string("Canvas/") + row.target)->GetTransform(),
                      0.0f);
        EXPECT_EQ(tooltip->Text(), "text");
        EXPECT_EQ(label->GetText(), "text");
        // The position is read only after a frame has run, whereas the text is already checked
        // straight after Show.
        driver.RunFrames(1);
        const Engine::Vec3 local = tooltip->GetTransform().LocalPosition();
        EXPECT_NEAR(local.x, row.local.x, 1e-3f);
        EXPECT_NEAR(local.y, row.local.y, 1e-3f);
        tooltip->Hide();
    }
}

TEST_F(TipTooltipTest, MapFormsTimeThemselvesOut) {
    Engine::GameObject* canvas = nullptr;
    extraScene = [&canvas](Engine::Scene& scene) {
        TipTest::MakeCanvasElement(scene, canvas, "Button", {0, 0}, {10, 10});
    };
    Load();
    Engine::GameObject& button = *Engine::FindGameObject("Canvas/Button");
    struct Row {
        const char* name;
        // Each row calls a different overload of Show, so a callable stands in for its arguments.
        std::function<void()> show;
        std::string text;
        float seconds;
    };
    const Row rows[] = {
        {"key", [&] { tooltip->Show("UI_show_comics", button); }, "UI_show_comics", 10.0f},
        {"level", [&] { tooltip->Show("bonus_level", "Level 12 Bonus", button); }, "bonus_level 12", 10.0f},
        {"achievement", [&] { tooltip->Show(Velora::Achievements::BRIDGES_10, button); }, "BRIDGES_10", 1.0f},
        {"description", [&] { tooltip->Show("UI_bonus_levels"); }, "UI_bonus_levels", 1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.show();
        EXPECT_EQ(tooltip->Text(), row.text);
        // Hide must have no effect on these timed forms. The checks then fall 0.2 s before and 0.2
        // s after the expected end, for example at 9.8 s and 10.2 s.
        tooltip->Hide();
        driver.RunSeconds(row.seconds - 0.2f);
        EXPECT_TRUE(tooltip->IsShown());
        driver.RunSeconds(0.4f);
        EXPECT_FALSE(tooltip->IsShown());
    }
}

TEST(TipTooltipSceneNumber, FirstWordStartingWithADigit) {
    struct Row {
        const char* name;
        int number;
    };
    // A word counts only if it begins with a digit, so x12 is passed over and 5 is taken, while 4b
    // gives 4. Without such a word the result is 0, and a number too large for int is held at
    // 2147483647.
    const Row rows[] = {
        {"Level 12", 12}, {"Level 12 Bonus", 12}, {"Level", 0},       {"", 0},
        {"Bonus 3 7", 3}, {"Level 4b", 4},        {"Level x12 5", 5}, {"Level 99999999999", 2147483647},
    };
    for (const Row& row : rows) EXPECT_EQ(Tooltip::GetSceneNumber(row.name), row.number) << row.name;
}

}  // namespace
