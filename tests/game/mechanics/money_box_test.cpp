// Tests of the objects a level gives out: the alms box's packs in order with their first states and effects, the
// spawner's delayed copies, and the upgradable buildings' class-wide announcement.
#include "game/mechanics/money_box.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/object/message.h"
#include "engine/object/transform.h"
#include "game/mechanics/action_on_disable.h"
#include "game/mechanics/scripting_test_fixture.h"
#include "game/mechanics/upgradable_component.h"

namespace ScriptingTest {
namespace {

using ::testing::ElementsAre;

// Works on the "AlmsBox" scene, which holds both the box and the "Spring" spawner. The tests drive
// these by state or message and then read the clones back as short texts.
class MoneyBoxTest : public ScriptingFixture {
protected:
    void SetUp() override {
        ScriptingFixture::SetUp();
        LoadScene("AlmsBox");
    }

    // "x,y" of an object's world position, to 0.1.
    static std::string Where(const Engine::GameObject& object) {
        const Engine::Vec3 p = object.GetTransform().Position();
        char text[32];
        std::snprintf(text, sizeof text, "%.1f,%.1f", static_cast<double>(p.x), static_cast<double>(p.y));
        return text;
    }
    // Gives each pack as position and state, such as "9.0,4.0 Ready", so one comparison covers
    // count, place, state and order. Only objects with the clone name are listed.
    static std::vector<std::string> Packs() {
        std::vector<std::string> out;
        for (Engine::GameObject* pack : FindAll("Coin pack(Clone)")) {
            out.push_back(Where(*pack) + " " + pack->GetComponent<Tessel::LevelObject>()->CurrentStateName());
        }
        return out;
    }
};

TEST_F(MoneyBoxTest, AFullBoxGivesOutItsPacksInOrderAtTheirSpotsInTheirFirstStates) {
    StateJournal journal;
    // The packs come one frame after the box enters "Final": the journal has the box at 0.0 and
    // the packs at 0.1.
    Object("Alms box").SetState("Final");
    driver.RunFrames(1);
    EXPECT_THAT(Packs(), ElementsAre("9.0,4.0 Ready", "10.0,3.5 Ready", "11.0,4.0 Wait"));
    // A pack with a state of its own enters it directly: it never announces the template's state.
    EXPECT_THAT(journal.lines, ElementsAre("Alms box=Final@0.0", "Coin pack(Clone)=Ready@0.1",
                                           "Coin pack(Clone)=Ready@0.1", "Coin pack(Clone)=Wait@0.1"));
    // Every pack has its own effect: the sparkles stand at the same three spots and in the same
    // order as the packs.
    std::vector<std::string> sparkles;
    for (Engine::GameObject* sparkle : FindAll("Sparkle(Clone)")) sparkles.push_back(Where(*sparkle));
    EXPECT_THAT(sparkles, ElementsAre("9.0,4.0", "10.0,3.5", "11.0,4.0"));
}

TEST_F(MoneyBoxTest, OtherStatesGiveNothing) {
    Object("Alms box").SetState("Empty");
    driver.RunFrames(1);
    EXPECT_THAT(Packs(), ::testing::IsEmpty());
}

// Frames here last 0.1 s. The calls come at 0.0 s and 0.2 s, so the copies are due at 0.5 s and
// 0.7 s. Each call has a wait of its own; the second neither restarts nor replaces the first. The
// returned 1 means that one receiver took the message.
TEST_F(MoneyBoxTest, ASpawnerMakesOneCopyPerCallHalfASecondOfGameTimeLater) {
    EXPECT_EQ(Engine::SendMessage(Get("Spring"), "Spawn"), 1);
    driver.RunFrames(2);
    Engine::SendMessage(Get("Spring"), "Spawn");
    driver.RunFrames(2);
    EXPECT_THAT(Packs(), ::testing::IsEmpty()) << "0.4 s after the first call";
    driver.RunFrames(1);
    EXPECT_THAT(Packs(), ElementsAre("-4.0,2.0 Wait"));
    driver.RunFrames(2);
    EXPECT_THAT(Packs(), ElementsAre("-4.0,2.0 Wait", "-4.0,2.0 Wait"));
}

TEST_F(MoneyBoxTest, AnUpgradableBuildingAnnouncesItselfWhenItStartsToTheLivingSubscribers) {
    std::vector<std::string> heard;
    Engine::GameObject& listener = Engine::GameObject::Create("Switcher");
    // The component serves here only as the owner of the subscription; the test uses nothing else
    // of it.
    auto& owner = listener.AddComponent<Velora::ActionOnDisable>();
    Velora::UpgradableComponent::SpawnHandler().Add(
        owner, [&heard](Engine::GameObject& spawned) { heard.push_back(spawned.Name()); });
    {
        // This subscriber is destroyed without being removed from the handler, and the frame lets
        // the destruction finish. If its callback still ran, its text would join "Mill" in the
        // list and fail the exact comparison.
        Engine::GameObject& gone = Engine::GameObject::Create("Gone");
        auto& goneOwner = gone.AddComponent<Velora::ActionOnDisable>();
        Velora::UpgradableComponent::SpawnHandler().Add(
            goneOwner, [&heard](Engine::GameObject&) { heard.push_back("a destroyed subscriber"); });
        Engine::Destroy(gone);
        driver.RunFrames(1);
    }
    // Adding the component announces nothing by itself. The call comes in the next frame, when the
    // component starts.
    Engine::GameObject& mill = Engine::GameObject::Create("Mill");
    mill.AddComponent<Velora::UpgradableComponent>();
    EXPECT_THAT(heard, ::testing::IsEmpty()) << "not before it starts";
    driver.RunFrames(1);
    EXPECT_THAT(heard, ElementsAre("Mill"));
    // The handler belongs to the class and outlives this test, while the callback refers to the
    // local list, so it has to be removed before the test returns.
    Velora::UpgradableComponent::SpawnHandler().Remove(owner);
}

}  // namespace
}  // namespace ScriptingTest
