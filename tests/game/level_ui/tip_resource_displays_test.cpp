// The resource displays of a level: counters and their blink, profile counters, the workers-at-base icons and the
// floating texts of spending, refunds, production and deliveries.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/transform.h"
#include "engine/ui/pointer_event_data.h"
#include "framework/core/cachable_prefab.h"
#include "framework/core/prefabs_cache.h"
#include "framework/economy/resource_value_event.h"
#include "framework/economy/resource_value_producer_component.h"
#include "framework/economy/resource_value_producer_component_event.h"
#include "framework/economy/runner_backpack_event.h"
#include "framework/economy/runner_component.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_in_queue_event.h"
#include "framework/economy/worker_component.h"
#include "game/level_ui/amount_text.h"
#include "game/level_ui/available_worker_controller.h"
#include "game/level_ui/bonus_active_source.h"
#include "game/level_ui/no_resource_event.h"
#include "game/level_ui/persistent_resource_indicator.h"
#include "game/level_ui/resource_indicator.h"
#include "game/level_ui/resource_value_drawer.h"
#include "game/level_ui/resource_value_drawer_item.h"
#include "game/level_ui/tooltip.h"
#include "tests/game/level_ui/tip_test_support.h"

namespace {

using Velora::NoResourceEvent;
using Velora::NoResourceEventType;
using Velora::ResourceIndicator;

// ---- Amounts ----

TEST(TipAmountText, ShortestGeneralForm) {
    struct Row {
        float amount;
        const char* text;
    };
    // The rows cover the awkward forms: large values without an exponent, negative zero without a
    // sign, and 0.1 without the digits of its inexact float. 16777216 is 2^24, up to which a float
    // holds every whole number exactly.
    const Row rows[] = {
        {3.0f, "3"},         {12.0f, "12"},    {7.5f, "7.5"}, {2.5f, "2.5"},     {-5.0f, "-5"},
        {0.0f, "0"},         {-0.0f, "0"},     {0.1f, "0.1"}, {1e6f, "1000000"}, {16777216.0f, "16777216"},
        {0.0001f, "0.0001"}, {-7.25f, "-7.25"}};
    for (const Row& row : rows) EXPECT_EQ(Velora::FormatAmount(row.amount), row.text) << row.amount;
}

// ---- Counters ----

class TipCountersTest : public TipTest::TipFixture {
protected:
    // Makes the resource kinds first, because the scene builder below already reads `wood` and
    // `gold`.
    void Load() {
        MakeKinds();
        LoadLevel("Level 2", [this](Engine::Scene& scene) {
            // The one variable is handed to both calls, so the two labels belong to the same
            // canvas. Counter() and Label() look them up by path below "Canvas".
            Engine::GameObject* canvas = nullptr;
            for (Tessel::Resource* kind : {wood, gold}) {
                // The name is part of the contract with the lookups: "Wood" becomes "Wood
                // counter", which Counter("Wood") searches for.
                Engine::RectTransform& label =
                    TipTest::MakeCanvasElement(scene, canvas, kind->Name() + " counter", {0, 0}, {100, 40});
                auto& text = label.GetGameObject().AddComponent<Engine::Text>();
                // A colour other than plain white, so that a blink that ends on a default colour
                // instead of the label's own is noticed.
                text.SetColor(kLabelColor);
                label.GetGameObject().AddComponent<ResourceIndicator>().SetResource(kind);
            }
        });
    }
    // Call it after Load() and with the name of a kind that has a counter; the result of the
    // search is dereferenced directly.
    static ResourceIndicator& Counter(const std::string& kind) {
        return *Engine::FindGameObject("Canvas/" + kind + " counter")->GetComponent<ResourceIndicator>();
    }
    static Engine::Text& Label(const std::string& kind) {
        return *Engine::FindGameObject("Canvas/" + kind + " counter")->GetComponent<Engine::Text>();
    }
    // The x axis stands for the whole scale, which is 1 at rest.
    static float Scale(const std::string& kind) { return Counter(kind).GetTransform().LocalScale().x; }

    // Red starts low at 0.2, which leaves room for the blink to raise it by a clearly measurable
    // amount.
    static constexpr Engine::Color kLabelColor{0.2f, 0.3f, 0.4f, 1.0f};
};

TEST_F(TipCountersTest, CountersShowTheStockInShortestFormOnEveryChange) {
    Load();
    EXPECT_EQ(Label("Wood").GetText(), "10");
    EXPECT_EQ(Label("Gold").GetText(), "4");
    // The stock of 10 drops to 7.5, so the label must keep the fraction. No frame runs in between:
    // the text changes with the event.
    Tessel::Level::Instance()->ModifyResourceCount(wood, -2.5f);
    EXPECT_EQ(Label("Wood").GetText(), "7.5");
    // Any resource event refreshes every counter.
    Tessel::Level::Instance()->ModifyResourceCount(gold, 3.0f);
    EXPECT_EQ(Label("Gold").GetText(), "7");
    EXPECT_EQ(Label("Wood").GetText(), "7.5");
}

TEST_F(TipCountersTest, OnlyTheCounterOfTheMissingResourceBlinks) {
    Load();
    Dispatch(NoResourceEvent(NoResourceEventType::NO_RESOURCE, gold));
    // The repeated event arrives during the blink and must not prolong it. Two blinks in a row
    // would last 3.2 s and still be running at the check after 1.8 s.
    Dispatch(NoResourceEvent(NoResourceEventType::NO_RESOURCE, gold));
    EXPECT_TRUE(Counter("Gold").Blinking());
    EXPECT_FALSE(Counter("Wood").Blinking());
    // Half a step in: reddening and growing; the wood counter stays as it is.
    driver.RunSeconds(0.2f);
    // With the label's red at 0.2, this asks for more than 0.4 halfway through the first pulse.
    EXPECT_GT(Label("Gold").GetColor().r, kLabelColor.r + 0.2f);
    EXPECT_GT(Scale("Gold"), 1.2f);
    EXPECT_EQ(Label("Wood").GetColor(), kLabelColor);
    EXPECT_FLOAT_EQ(Scale("Wood"), 1.0f);
    // Four pulses of 0.4 s: over after 1.6 s, back to the label's colour and size.
    driver.RunSeconds(1.6f);
    EXPECT_FALSE(Counter("Gold").Blinking());
    // Compared with a tolerance because the colour and scale come back through an animation,
    // unlike the exact reset on STOP_BLINK.
    EXPECT_NEAR(Label("Gold").GetColor().r, kLabelColor.r, 1e-4f);
    EXPECT_NEAR(Scale("Gold"), 1.0f, 1e-4f);
}

TEST_F(TipCountersTest, StopBlinkEndsTheBlinkAtOnce) {
    Load();
    Dispatch(NoResourceEvent(NoResourceEventType::NO_RESOURCE, wood));
    // Stops inside the first 0.4 s pulse, while colour and scale are away from their resting
    // values, so the reset has something to undo.
    driver.RunSeconds(0.3f);
    ASSERT_TRUE(Counter("Wood").Blinking());
    // The event carries no resource: stopping is not aimed at one counter, as the start of a blink
    // is.
    Dispatch(NoResourceEvent(NoResourceEventType::STOP_BLINK, nullptr));
    EXPECT_FALSE(Counter("Wood").Blinking());
    // Exact comparison and no frame in between: the label is put back directly, not animated back.
    EXPECT_EQ(Label("Wood").GetColor(), kLabelColor);
    EXPECT_FLOAT_EQ(Scale("Wood"), 1.0f);
}

TEST_F(TipCountersTest, PointerOverACounterNamesItsResource) {
    Load();
    Engine::PointerEventData data;
    // The pointer handlers are called directly, so the test needs neither a cursor position nor a
    // raycast.
    Counter("Wood").OnPointerEnter(data);
    Velora::Tooltip* tooltip = Velora::Tooltip::Instance();
    ASSERT_NE(tooltip, nullptr);
    // The key is the asset name in lower case (without a table its text is the key).
    EXPECT_TRUE(tooltip->IsShown());
    EXPECT_EQ(tooltip->Text(), "wood");
    // The tooltip has no timer here; it stays until the pointer leaves the counter.
    EXPECT_FALSE(tooltip->TimedHidePending());
    Counter("Wood").OnPointerExit(data);
    EXPECT_FALSE(tooltip->IsShown());
}

TEST_F(TipCountersTest, ProfileCountersDropTheFraction) {
    Profile().SavePersistentResourceCount("Money", 7.5f);
    // The two fractions tell the orders of work apart: 2.7 + 3.9 is 6.6 and would show 6 if summed
    // first, while cutting each entry gives 5.
    Profile().SavePersistentResourceCount("Star_1", 2.7f);
    Profile().SavePersistentResourceCount("Star_2", 3.9f);
    Tessel::Resource& money = MakeAsset<Tessel::Resource>("Money");
    // Marks the stock as one kept in the profile, which is where the 7.5 saved above is read from.
    money.SetPersistent(true);
    LoadLevel("Level 2", [&money](Engine::Scene& scene) {
        Engine::GameObject* canvas = nullptr;
        Engine::RectTransform& one = TipTest::MakeCanvasElement(scene, canvas, "Money counter", {0, 0}, {10, 10});
        one.GetGameObject().AddComponent<Engine::Text>();
        one.GetGameObject().AddComponent<Velora::PersistentResourceIndicator>().SetResource(&money);
        Engine::RectTransform& all = TipTest::MakeCanvasElement(scene, canvas, "Stars counter", {0, 0}, {10, 10});
        all.GetGameObject().AddComponent<Engine::Text>();
        // Set up by name instead of by asset: "Star" gathers the profile entries Star_1 and Star_2
        // into one number.
        all.GetGameObject().AddComponent<Velora::PersistentResourceIndicator>().SetResourceName("Star");
    });
    const auto text = [](const char* name) {
        return Engine::FindGameObject(std::string("Canvas/") + name)->GetComponent<Engine::Text>()->GetText();
    };
    EXPECT_EQ(text("Money counter"), "7");
    // Each entry truncated, then summed: 2 + 3.
    EXPECT_EQ(text("Stars counter"), "5");
    // The profile keeps the fraction although the label hides it: 7.5 + 1 is 8.5, shown as "8".
    Tessel::Level::Instance()->ModifyResourceCount(&money, 1.0f);
    // The event names no resource, yet the counter must read its value again.
    Dispatch(Tessel::ResourceValueEvent(Tessel::ResourceValueEventType::ResourceValueChanged, nullptr));
    EXPECT_EQ(text("Money counter"), "8");
}

// ---- Workers at the base ----

TEST_F(TipCountersTest, WorkerIconsFollowTheWorkersAtTheBase) {
    MakeKinds();
    LoadLevel("Level 2", [](Engine::Scene& scene) {
        // Two workers at the base, one away, and a miner at the base that must not be counted, so
        // the right answer of two differs from both three workers and three units at the base.
        const std::pair<const char*, const char*> units[] = {
            {"Worker 1", "AtBase"}, {"Worker 2", "AtBase"}, {"Worker 3", "RunToTask"}, {"Miner", "AtBase"}};
        for (const auto& [name, state] : units) {
            Engine::GameObject& object = Engine::GameObject::Create(name, scene);
            auto& levelObject = object.AddComponent<Tessel::LevelObject>();
            // Both states have to exist on every unit, since one of them is picked as the initial
            // state and the test later switches between them.
            levelObject.SetStates({Tessel::LevelObjectState("AtBase"), Tessel::LevelObjectState("RunToTask")});
            levelObject.SetInitialStateName(state);
            // The miner gets this component too, so the component alone cannot be what makes a
            // unit count as a worker.
            object.AddComponent<Tessel::WorkerComponent>();
        }
        Engine::GameObject& row = Engine::GameObject::Create("Icons", scene);
        std::vector<Engine::Ref<Engine::GameObject>> views;
        // More icons than workers, so that the unused ones at the end can be seen to stay off.
        // Their order here is the order in which they light up.
        for (int i = 0; i < 5; ++i) views.emplace_back(&Engine::GameObject::Create("Icon", scene, &row));
        row.AddComponent<Velora::AvailableWorkerController>().SetViews(std::move(views));
    });
    auto& controller = *Engine::FindGameObject("Icons")->GetComponent<Velora::AvailableWorkerController>();
    // Reads the icons from left to right as flags, which lets one comparison check both how many
    // are lit and which.
    const auto shown = [] {
        std::vector<bool> active;
        const Engine::GameObject& row = *Engine::FindGameObject("Icons");
        for (std::size_t i = 0; i < row.ChildCount(); ++i) active.push_back(row.Child(i).ActiveSelf());
        return active;
    };
    // Nothing is collected before 0.2 s of real time.
    EXPECT_EQ(controller.CollectedWorkers(), 0u);
    // Passes the 0.2 s mark with some margin, so the workers have been collected.
    driver.RunSeconds(0.3f);
    // "Miner" is no "Worker": only two of the three workers are at the base.
    EXPECT_EQ(controller.CollectedWorkers(), 3u);
    // Worker 3 is collected but away, so it lights no icon: collecting goes by kind, showing by
    // state.
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false, false}));
    // No frame runs before the check; the icons follow the state change itself.
    Object("Worker 3").SetState("AtBase");
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, false, false}));
    // The first icon stays lit although Worker 1 leaves. Icons show a number filled from the left
    // and are not tied to particular workers.
    Object("Worker 1").SetState("RunToTask");
    // The miner's departure must change nothing: Workers 2 and 3 remain, so two icons stay lit.
    // Counting the miner's move would leave one.
    Object("Miner").SetState("RunToTask");
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false, false}));
}

// ---- Floating texts ----

// A bonus button stand-in.
class FakeBonusButton : public Engine::Behaviour, public Velora::IBonusActiveSource {
    VELORA_CLASS(FakeBonusButton, Engine::Behaviour)

public:
    [[nodiscard]] bool IsBonusActive() const override { return active; }
    // Public so that a test can switch the bonus directly. It starts off, so gains appear
    // undoubled unless a test asks otherwise.
    bool active = false;
};

VELORA_REGISTER_CLASS(FakeBonusButton)

class TipFloatingTextsTest : public TipTest::TipFixture {
protected:
    void SetUp() override {
        TipFixture::SetUp();
        MakeKinds();
        food = &MakeAsset<Tessel::Resource>("Food");
        // The floating-text template: item, pool key, world canvas, label.
        Engine::GameObject& root = Engine::GameObject::Create("Floating text", runtime.TemplateScene());
        root.AddComponent<Engine::RectTransform>();
        root.AddComponent<Engine::Canvas>().SetRenderMode(Engine::Canvas::RenderMode::WorldSpace);
        root.AddComponent<Tessel::CachablePrefab>()._prefabId = 41;
        // The distance a text travels in one flight; the bounds of 3.0 and 2.5 in the paid-cost
        // test follow from it.
        root.AddComponent<Velora::ResourceValueDrawerItem>().SetMoveDelta(0.5f);
        Engine::GameObject& label = Engine::GameObject::Create("Label", runtime.TemplateScene(), &root);
        label.AddComponent<Engine::RectTransform>();
        label.AddComponent<Engine::Text>();
        prefab = &root;
    }

    void Load() {
        LoadLevel("Level 5", [this](Engine::Scene& scene) {
            // The height of 2 matters: texts start one unit above the object, so the tests expect
            // them at y = 3.
            Tessel::LevelObject& site = TipFixture::MakeObject(scene, "Site", {}, {}, false, {3, 2, 0});
            // Needed by the delivery test, whose event names this runner as its source.
            site.GetGameObject().AddComponent<Tessel::RunnerComponent>().SetSpeedParameters({{}});
            auto& producer = site.GetGameObject().AddComponent<Tessel::ResourceValueProducerComponent>();
            Tessel::ResourceValueProducerComponentState record;
            // Ties the record to the "Idle" state; the production test relies on it being the
            // current one when it asks for the resource values.
            record.SetStatesList(Tessel::LevelObjectStatesList({"Idle"}));
            // Produces only when told to in the test.
            record.SetTime(1.0e6f);
            // Gold is produced as well but is missing from the white list below, so production
            // must float the food text alone.
            record.SetResourceValues({Tessel::ResourceValue(food, 4.0f), Tessel::ResourceValue(gold, 1.0f)});
            producer.SetComponentStates({record});
            Engine::GameObject& object = Engine::GameObject::Create("Drawer", scene);
            auto& button = object.AddComponent<FakeBonusButton>();
            auto& drawer = object.AddComponent<Velora::ResourceValueDrawer>();
            // The tests wait 1.2 s to be sure that a text has finished this one-second flight.
            drawer.SetFlightDuration(1.0f);
            // Shorter than the flight, so the second text of a delivery appears while the first is
            // still in the air.
            drawer.SetSecondsBetweenResources(0.3f);
            drawer.SetWhiteList({wood, food});
            drawer.SetItemPrefab(prefab);
            drawer.SetBonusButton(&button);
        });
        driver.RunFrames(1);
    }

    // The floating texts in flight: their texts and world positions, in pool order.
    struct Flying {
        std::string text;
        Engine::Vec3 position;
    };
    // Relies on the search passing over texts returned to the pool and the template, so an empty
    // list means nothing is flying.
    static std::vector<Flying> InFlight() {
        std::vector<Flying> flying;
        for (Velora::ResourceValueDrawerItem* item : Engine::FindObjectsOfType<Velora::ResourceValueDrawerItem>()) {
            // Text and position are copied, so an entry stays valid after its item has moved on or
            // gone back to the pool.
            flying.push_back({item->Text(), item->GetTransform().Position()});
        }
        return flying;
    }
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const Flying& f : InFlight()) texts.push_back(f.text);
        return texts;
    }
    FakeBonusButton& Button() { return *Engine::FindGameObject("Drawer")->GetComponent<FakeBonusButton>(); }
    Velora::ResourceValueDrawer& Drawer() {
        return *Engine::FindGameObject("Drawer")->GetComponent<Velora::ResourceValueDrawer>();
    }

    Tessel::Resource* food = nullptr;
    Engine::GameObject* prefab = nullptr;
};

// The expected markup is colour, sign, the sprite named after the resource, then the amount. The
// sign stands before the icon, not next to the number.
const std::string kRedWood5 = "<color=#C81200>-<sprite=\"Wood\" index=0>5</color>";
const std::string kGreenWood5 = "<color=#2B8E05>+<sprite=\"Wood\" index=0>5</color>";

TEST_F(TipFloatingTextsTest, PaidCostsSinkInRedAndRefundsRiseInGreen) {
    Load();
    // Three costs for three outcomes: wood is shown, haulers are workers and not paid, gold is
    // paid but not whitelisted.
    Tessel::Task& order = MakeTask("Task_Build", {{wood, 5}, {hauler, 2}, {gold, 1}});
    Tessel::LevelObject& site = Object("Site");
    // One queued task serves all three events, so it has to live until the end of the test.
    Tessel::TaskInQueue queued(&order, &site, &site);
    Dispatch(Tessel::TaskInQueueEvent(Tessel::TaskManagerEventType::TaskQueued, &queued));
    // Workers are no paid cost and gold is not whitelisted: one text, one unit above the object.
    std::vector<Flying> flying = InFlight();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0].text, kRedWood5);
    // The site stands at (3, 2), so the text keeps x = 3 and starts at y = 2 + 1.
    EXPECT_NEAR(flying[0].position.x, 3.0f, 1e-4f);
    EXPECT_NEAR(flying[0].position.y, 3.0f, 1e-4f);
    // It sinks by MoveDelta while shrinking from 0.02 to 0.01, then goes back to the pool.
    driver.RunSeconds(0.5f);
    flying = InFlight();
    ASSERT_EQ(flying.size(), 1u);
    // Halfway through the flight the text must lie strictly between its start at 3.0 and its end
    // at 3.0 - 0.5.
    EXPECT_LT(flying[0].position.y, 3.0f);
    EXPECT_GT(flying[0].position.y, 2.5f);
    // Brings the total to 1.1 s, just past the flight of 1 s.
    driver.RunSeconds(0.6f);
    EXPECT_TRUE(InFlight().empty());

    // Cancelling the same task gives back what was paid, so the 5 wood return with a plus sign in
    // green.
    Dispatch(Tessel::TaskInQueueEvent(Tessel::TaskManagerEventType::TaskCancelled, &queued));
    EXPECT_EQ(Texts(), std::vector<std::string>{kGreenWood5});
    // Other task events float nothing.
    driver.RunSeconds(1.2f);
    Dispatch(Tessel::TaskInQueueEvent(Tessel::TaskManagerEventType::TaskComplete, &queued));
    EXPECT_TRUE(InFlight().empty());
}

TEST_F(TipFloatingTextsTest, ProductionAndDeliveriesRiseInGreenOneByOne) {
    Load();
    auto* producer = Object("Site").GetGameObject().GetComponent<Tessel::ResourceValueProducerComponent>();
    // Checked before the event is sent, because the text is made from the values of the producer's
    // current state.
    ASSERT_NE(producer->ResourceValues(), nullptr);
    // Sent by hand, since the producer's own time of a million seconds will not run out during the
    // test.
    Dispatch(Tessel::ResourceValueProducerComponentEvent(Tessel::ResourceValueProducerComponentEventType::Produced,
                                                         producer));
    EXPECT_EQ(Texts(), std::vector<std::string>{"<color=#2B8E05>+<sprite=\"Food\" index=0>4</color>"});
    // Lets the food text land first, so it cannot be mistaken for part of the delivery below.
    driver.RunSeconds(1.2f);

    // A delivery of wood then food: the second text follows after the pause between resources.
    auto* runner = Object("Site").GetGameObject().GetComponent<Tessel::RunnerComponent>();
    const std::vector<Tessel::ResourceValue> backpack{Tessel::ResourceValue(wood, 2.5f),
                                                      Tessel::ResourceValue(food, 3.0f)};
    Dispatch(Tessel::RunnerBackpackEvent(Tessel::RunnerBackpackEventType::ResourcesMovedToTheLevel, runner, backpack));
    // Only the first resource appears at once, and its amount keeps the fraction.
    EXPECT_EQ(Texts(), std::vector<std::string>{"<color=#2B8E05>+<sprite=\"Wood\" index=0>2.5</color>"});
    // 0.4 s lies after the 0.3 s pause but before the end of the one-second flight, so wood and
    // food are visible together.
    driver.RunSeconds(0.4f);
    EXPECT_EQ(Texts().size(), 2u);
}

TEST_F(TipFloatingTextsTest, AnActiveBonusDoublesShownGainsOnly) {
    Load();
    // Stays on for all the rows, so an undoubled amount below is due to its colour or sign and not
    // to a missing bonus.
    Button().active = true;
    Tessel::LevelObject& site = Object("Site");
    struct Row {
        const char* name;
        std::vector<Tessel::ResourceValue> values;
        const char* color;
        std::string text;
    };
    // Only the first row doubles, from 3 to 6. The negative row asks for green but turns red and
    // shows 2, not 4, because its sign is judged before the bonus. A colour that is neither green
    // nor red gets no sign and no doubling.
    const Row rows[] = {
        {"delivery",
         {Tessel::ResourceValue(food, 3.0f)},
         Velora::Tooltip::GREEN_COLOR,
         "<color=#2B8E05>+<sprite=\"Food\" index=0>6</color>"},
        {"spent",
         {Tessel::ResourceValue(food, 3.0f)},
         Velora::Tooltip::RED_COLOR,
         "<color=#C81200>-<sprite=\"Food\" index=0>3</color>"},
        // A negative amount is a loss whatever colour was asked for.
        {"negative",
         {Tessel::ResourceValue(food, -2.0f)},
         Velora::Tooltip::GREEN_COLOR,
         "<color=#C81200>-<sprite=\"Food\" index=0>2</color>"},
        {"other colour",
         {Tessel::ResourceValue(food, 3.0f)},
         "FFFFFF",
         "<color=#FFFFFF><sprite=\"Food\" index=0>3</color>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The routine runs up to its first wait inside StartRoutine, so the text can be checked
        // without a frame.
        Drawer().StartRoutine(Drawer().Show(row.values, &site, row.color));
        EXPECT_EQ(Texts(), std::vector<std::string>{row.text});
        // Empties the air before the next row, which expects exactly one text.
        driver.RunSeconds(1.2f);
        EXPECT_TRUE(InFlight().empty());
    }
    // The same drawer must now show a plain 3: the bonus is asked for at each showing, not
    // remembered from the earlier rows.
    Button().active = false;
    Drawer().StartRoutine(Drawer().Show(std::vector<Tessel::ResourceValue>{Tessel::ResourceValue(food, 3.0f)}, &site,
                                        Velora::Tooltip::GREEN_COLOR));
    EXPECT_EQ(Texts(), std::vector<std::string>{"<color=#2B8E05>+<sprite=\"Food\" index=0>3</color>"});
}

}  // namespace
