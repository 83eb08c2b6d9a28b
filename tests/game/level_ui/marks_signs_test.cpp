// The availability and upgrade signs on level objects, and the torches that light dark spots for them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "engine/render/sprite_renderer.h"
#include "framework/economy/task_cost.h"
#include "framework/level/level.h"
#include "game/level_ui/check_task_available.h"
#include "game/level_ui/torch.h"
#include "game/level_ui/upgrade_available_component.h"
#include "tests/game/level_ui/marks_fixture.h"

namespace MarksTest {
namespace {

using Velora::CheckTaskAvailable;
using Velora::UpgradeAvailableComponent;

// Puts availability and upgrade signs on level objects, then changes the wood stock, the road, the
// states and the torches and checks which pictures the signs show. A test adds signs inside the
// builder it gives to LoadLevel and reads them back by object name as short strings, such as
// "available" or "ring+yellow". Both paid tasks cost 5 wood, so AddWood moves the stock across
// that price. Expectations mostly follow a change directly, without a frame in between, because
// the signs react to the change itself.
struct SignSpec {
    bool lighted = true;
    std::int32_t torchId = 0;
    std::string finalState{};
};

class MarksSignsTest : public MarksFixture {
protected:
    // The wood has to come first, as the costs of both tasks point to it. The objects are owned by
    // the base fixture's assets, which exist before this initialiser list runs.
    MarksSignsTest()
        : wood(MakeResource("Wood")),
          build(MakeTask("Task_Build", {Tessel::TaskCost(&wood, 5)})),
          upgrade(MakeTask("Task_Upgrade", {Tessel::TaskCost(&wood, 5)})),
          available(MakeSprite("available")),
          noResources(MakeSprite("no_resources")),
          gray(MakeSprite("gray")),
          yellow(MakeSprite("yellow")) {}

    // The renderer goes on a child in the object's own scene, so one level object can carry
    // several, such as the ring and the arrow of an upgrade sign.
    static Engine::SpriteRenderer& AddRenderer(Tessel::LevelObject& object, const std::string& name) {
        Engine::Scene& scene = *object.GetGameObject().GetScene();
        Engine::GameObject& child = Engine::GameObject::Create(name, scene, &object.GetGameObject());
        return child.AddComponent<Engine::SpriteRenderer>();
    }
    // The sign sits on the same game object as the level object and its work component, and gets a
    // renderer of its own on a child.
    CheckTaskAvailable& AddSign(Tessel::LevelObject& object, const SignSpec& spec = {}) {
        auto& sign = object.GetGameObject().AddComponent<CheckTaskAvailable>();
        sign.SetSprites(&available, &noResources);
        sign.SetSpriteRenderer(&AddRenderer(object, "Sign"));
        sign.SetLighted(spec.lighted);
        sign.SetTorchId(spec.torchId);
        sign.SetFinalStateName(spec.finalState);
        return sign;
    }
    // `task` is the upgrade the sign watches. It need not be one the object offers: the forge
    // offers one task while its sign watches another.
    UpgradeAvailableComponent& AddUpgradeSign(Tessel::LevelObject& object, Tessel::Task& task) {
        auto& sign = object.GetGameObject().AddComponent<UpgradeAvailableComponent>();
        sign.SetRenderers(&AddRenderer(object, "Ring"), &AddRenderer(object, "Arrow"));
        sign.SetIcons(&gray, &yellow);
        sign.SetUpgradeTask(&task);
        return sign;
    }
    // A level object with the states "Off" and "Lit" and a torch burning in "Lit".
    static void MakeTorch(Engine::Scene& scene, const std::string& name, std::int32_t id) {
        Engine::GameObject& object = Engine::GameObject::Create(name, scene);
        auto& levelObject = object.AddComponent<Tessel::LevelObject>();
        levelObject.SetStates({Tessel::LevelObjectState("Off"), Tessel::LevelObjectState("Lit")});
        levelObject.SetInitialStateName("Off");
        auto& torch = object.AddComponent<Velora::Torch>();
        // Matched against the torchId of a sign in the dark; a torch with another id leaves that
        // sign unlit.
        torch.SetId(id);
        torch.SetEnabledStates({"Lit"});
    }

    // The named object has to carry the sign, since the component is dereferenced unchecked.
    static CheckTaskAvailable& Sign(const std::string& name) {
        return *Object(name).GetGameObject().GetComponent<CheckTaskAvailable>();
    }
    static UpgradeAvailableComponent& Upgrade(const std::string& name) {
        return *Object(name).GetGameObject().GetComponent<UpgradeAvailableComponent>();
    }
    // What a sign shows: "-" when hidden, else its picture's name.
    static std::string Shows(const Engine::SpriteRenderer* renderer) {
        // Keeps apart a renderer that is off, "-", and one that is on without a picture, "(none)".
        if (renderer == nullptr || !renderer->Enabled()) return "-";
        return renderer->GetSprite() != nullptr ? renderer->GetSprite()->Name() : "(none)";
    }
    static std::string Shows(const std::string& name) { return Shows(Sign(name).SpriteRenderer()); }
    // "ring+arrow" of an upgrade sign, each "-" when hidden.
    static std::string UpgradeShows(const std::string& name) {
        // The ring is read as on or off alone, while the arrow also gives its picture. An upgrade
        // that cannot be paid yet therefore reads "-+gray".
        const UpgradeAvailableComponent& sign = Upgrade(name);
        return (sign.CircleSpriteRenderer()->Enabled() ? std::string("ring") : std::string("-")) + "+" +
               Shows(sign.ArrowSpriteRenderer());
    }
    // A negative count takes wood away. Needs a loaded level.
    void AddWood(float count) { Tessel::Level::Instance()->ModifyResourceCount(&wood, count); }

    // Members are initialised in the order declared here, whatever the order of the initialiser
    // list, so `wood` has to stay above the two tasks that use it.
    Tessel::Resource& wood;
    Tessel::Task& build;
    Tessel::Task& upgrade;
    Engine::Sprite& available;
    Engine::Sprite& noResources;
    Engine::Sprite& gray;
    Engine::Sprite& yellow;
};

TEST_F(MarksSignsTest, TheAvailabilitySignFollowsTheStockTheRoadAndTheStateUntilTheFinalState) {
    LoadLevel([this](Engine::Scene& scene) {
        // Between the base at x 0 and the far hut at x 30, so the far hut cannot be reached while
        // the hut at x 8 can.
        MakePoint(scene, "Obstacle", 20.0f, true);
        AddSign(MakeTarget(scene, {.name = "Hut", .x = 8.0f, .tasks = {&build}, .extraStates = {"Final"}}),
                {.finalState = "Final"});
        AddSign(MakeTarget(scene, {.name = "Far hut", .x = 30.0f, .tasks = {&build}}));
        // Starts in "Done", which offers no task, so its sign has nothing to announce.
        AddSign(MakeTarget(scene, {.name = "Empty hut", .x = 10.0f, .initialState = "Done"}));
    });
    EXPECT_EQ(Shows("Hut"), "no_resources");
    EXPECT_EQ(Shows("Far hut"), "-") << "behind the obstacle";
    EXPECT_EQ(Shows("Empty hut"), "-") << "no task offered";
    // Ten wood cover the price of 5. The far hut stays without a sign, because payment alone does
    // not make its task available.
    AddWood(10.0f);
    EXPECT_EQ(Shows("Hut"), "available");
    EXPECT_EQ(Shows("Far hut"), "-");
    // The changes so far add up to 4, one short of the price.
    AddWood(-6.0f);
    EXPECT_EQ(Shows("Hut"), "no_resources");

    // The road opens; the sign shows with the next change it hears of.
    Engine::FindGameObject("Obstacle")->SetActive(false);
    // Brings the sum back to 10 and is also the change that makes the far hut's sign look at the
    // road again.
    AddWood(6.0f);
    EXPECT_EQ(Shows("Far hut"), "available");

    // Leaving "Work" takes the task away and hides the sign; coming back shows it at once, as the
    // stock still covers the price.
    Object("Hut").SetState("Done");
    EXPECT_EQ(Shows("Hut"), "-");
    Object("Hut").SetState("Work");
    EXPECT_EQ(Shows("Hut"), "available");
    // Unlike "Done", the final state switches the component itself off.
    Object("Hut").SetState("Final");
    EXPECT_EQ(Shows("Hut"), "-");
    EXPECT_FALSE(Sign("Hut").Enabled()) << "gone for good";
    // Both kinds of change that revived the sign earlier, a state and a stock change, must now
    // have no effect.
    Object("Hut").SetState("Work");
    AddWood(1.0f);
    EXPECT_EQ(Shows("Hut"), "-");
}

TEST_F(MarksSignsTest, SignsWaitForTheLevelToStart) {
    LoadLevel(
        [this](Engine::Scene& scene) {
            AddSign(MakeTarget(scene, {.name = "Hut", .x = 8.0f, .tasks = {&build}}));
            AddUpgradeSign(MakeTarget(scene, {.name = "Smithy", .x = 12.0f, .tasks = {&upgrade}}), upgrade);
        },
        false);
    // Makes sure the checks below really look at a level that is loaded but not started.
    ASSERT_FALSE(Tessel::Level::Instance()->Started());
    driver.RunFrames(2);
    EXPECT_FALSE(Sign("Hut").IsInited());
    EXPECT_EQ(Shows("Hut"), "-");
    // Neither part of the upgrade sign may show before the start, not even the gray arrow.
    EXPECT_EQ(UpgradeShows("Smithy"), "-+-");
    ASSERT_TRUE(driver.RunUntil([] { return Tessel::Level::Instance()->Started(); }, 500));
    EXPECT_TRUE(Sign("Hut").IsInited());
    EXPECT_EQ(Shows("Hut"), "no_resources");
    // The gray arrow appears although the upgrade cannot be paid: it tells that there is an
    // upgrade, and the stock decides its colour.
    EXPECT_EQ(UpgradeShows("Smithy"), "-+gray");
}

TEST_F(MarksSignsTest, TheHardGameModeShowsNoSignEver) {
    // Set before the level loads, so that the signs already find this mode when they initialise.
    Profile().SetGameMode(CheckTaskAvailable::kHardGameMode);
    LoadLevel([this](Engine::Scene& scene) {
        AddSign(MakeTarget(scene, {.name = "Hut", .x = 8.0f, .tasks = {&build}}));
        AddUpgradeSign(MakeTarget(scene, {.name = "Smithy", .x = 12.0f, .tasks = {&upgrade}}), upgrade);
    });
    // The sum goes to 10, 0 and 10 again, crossing the price of 5 in both directions, and each
    // round also sets the state, so both triggers are tried.
    for (float change : {10.0f, -10.0f, 10.0f}) {
        AddWood(change);
        Object("Hut").SetState("Work");
        EXPECT_EQ(Shows("Hut"), "-");
        EXPECT_EQ(UpgradeShows("Smithy"), "-+-");
    }
    // The two signs give up in different ways: the availability sign is disabled, the upgrade sign
    // stays uninitialised.
    EXPECT_FALSE(Sign("Hut").Enabled());
    EXPECT_FALSE(Upgrade("Smithy").IsInited());
}

TEST_F(MarksSignsTest, ASignInADarkSpotWaitsForItsOwnTorch) {
    LoadLevel([this](Engine::Scene& scene) {
        // Unlit and tied to torch 7. The torch with id 3 is there to show that the ids are
        // compared.
        AddSign(MakeTarget(scene, {.name = "Dark hut", .x = 8.0f, .tasks = {&build}}),
                {.lighted = false, .torchId = 7});
        MakeTorch(scene, "Other torch", 3);
        MakeTorch(scene, "Torch", 7);
    });
    // The task is now payable and the road is free, so darkness is the one reason left for hiding
    // the sign.
    AddWood(10.0f);
    EXPECT_EQ(Shows("Dark hut"), "-");
    Object("Other torch").SetState("Lit");
    EXPECT_EQ(Shows("Dark hut"), "-");
    Object("Torch").SetState("Off");
    EXPECT_EQ(Shows("Dark hut"), "-") << "a torch reports only the states it burns in";
    // No stock change follows: the torch's report alone has to light the sign and make it show.
    Object("Torch").SetState("Lit");
    EXPECT_TRUE(Sign("Dark hut").IsLighted());
    EXPECT_EQ(Shows("Dark hut"), "available");
}

TEST_F(MarksSignsTest, AnOwnerWithoutAWorkComponentIsLoggedAndTheSignStaysAsItWas) {
    // Created before the level loads, because the signs can log as early as their initialisation.
    Engine::LogCapture log;
    LoadLevel([this](Engine::Scene& scene) {
        AddSign(MakeTarget(scene, {.name = "Statue", .x = 8.0f, .tasks = {&build}, .withWork = false}));
        AddUpgradeSign(MakeTarget(scene, {.name = "Column", .x = 12.0f, .tasks = {&upgrade}, .withWork = false}),
                       upgrade);
    });
    AddWood(10.0f);
    // (The level logs its own authoring errors as well: only the signs' lines are looked at.)
    for (const char* expected : {"Error in CheckTaskAvailable Statue", "Error in CheckTaskAvailable Column"}) {
        int count = 0;
        for (const Engine::LogLine& line : log.Lines()) {
            // Level and whole text have to match. One line is enough, since a sign may log again
            // with each change it hears of.
            count += line.level == Engine::LogLevel::Error && line.message == expected ? 1 : 0;
        }
        EXPECT_GE(count, 1) << expected;
    }
    // Shown at initialisation with no picture chosen, and never changed.
    EXPECT_EQ(Shows("Statue"), "(none)");
    // The upgrade sign starts with both parts hidden, so staying as it was means showing nothing,
    // even with 10 wood in stock.
    EXPECT_EQ(UpgradeShows("Column"), "-+-");
}

TEST_F(MarksSignsTest, TheUpgradeSignShowsARingAndAYellowArrowOnlyWhenTheUpgradeCanBeOrdered) {
    Tessel::Task& restricted = MakeTask("Task_Restricted");
    // Has to come before LoadLevel, which hands this config to the level. The task itself is made
    // first, as the list refers to it.
    config.SetRestrictedTasks({Engine::Ref<Tessel::Task>(&restricted)});
    LoadLevel([&](Engine::Scene& scene) {
        MakePoint(scene, "Obstacle", 20.0f, true);
        AddUpgradeSign(MakeTarget(scene, {.name = "Smithy", .x = 8.0f, .tasks = {&upgrade}}), upgrade);
        AddUpgradeSign(MakeTarget(scene, {.name = "Far smithy", .x = 30.0f, .tasks = {&upgrade}}), upgrade);
        // Offers the normal upgrade, but its sign watches the restricted task, so the restriction
        // is what keeps it dark.
        AddUpgradeSign(MakeTarget(scene, {.name = "Forge", .x = 10.0f, .tasks = {&upgrade}}), restricted);
    });
    EXPECT_EQ(UpgradeShows("Smithy"), "-+gray");
    // Looks like the near smithy for now, as neither upgrade can be ordered; the wood added below
    // tells the two apart.
    EXPECT_EQ(UpgradeShows("Far smithy"), "-+gray");
    EXPECT_EQ(UpgradeShows("Forge"), "-+-");
    // A restricted upgrade switches the sign off altogether instead of showing it gray.
    EXPECT_FALSE(Upgrade("Forge").Enabled());
    AddWood(10.0f);
    // Ring and yellow arrow need both conditions: 10 wood cover the 5, and no obstacle stands
    // before x 8.
    EXPECT_EQ(UpgradeShows("Smithy"), "ring+yellow");
    EXPECT_EQ(UpgradeShows("Far smithy"), "-+gray") << "payable, but behind the obstacle";
    EXPECT_EQ(UpgradeShows("Forge"), "-+-");
    // In "Done" the upgrade is no longer offered, so the gray arrow goes as well.
    Object("Smithy").SetState("Done");
    EXPECT_EQ(UpgradeShows("Smithy"), "-+-");
}

}  // namespace
}  // namespace MarksTest
