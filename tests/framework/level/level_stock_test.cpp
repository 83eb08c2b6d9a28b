// The level's stock: limits, clamping, freezes, limit cuts, worker stand-ins and the events they announce.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "framework/economy/limited_resource_value.h"
#include "framework/economy/resource_value_event.h"
#include "framework/economy/task.h"
#include "framework/economy/worker_resource.h"
#include "framework/level/level_test_fixture.h"
#include "framework/profile/player_profile.h"
#include "framework/profile/profile_manager.h"

namespace LevelTest {
namespace {

using Tessel::LimitedResourceValue;
using Tessel::ResourceValueEvent;
using Tessel::ResourceValueEventType;
using ::testing::ElementsAre;

// Writes an event as "Wood count 40" or "Wood limit 50". The count is cut to a whole number, so
// 29.5 reads as 29 and exact fractions have to be checked on the level itself. An entry without a
// resource is named "-", and a target that has no limit shows -1.
std::string Describe(const ResourceValueEvent& e) {
    const auto* limited = dynamic_cast<const LimitedResourceValue*>(e.Target());
    const std::string kind = e.Target()->Resource() != nullptr ? e.Target()->Resource()->Name() : "-";
    const std::string what = e.EventSubtype() == ResourceValueEventType::ResourceValueChanged ? "count " : "limit ";
    const std::string value = e.EventSubtype() == ResourceValueEventType::ResourceValueChanged
                                  ? std::to_string(static_cast<int>(e.Target()->Count()))
                                  : std::to_string(limited != nullptr ? limited->ResourceLimit() : -1);
    return kind + " " + what + value;
}

class LevelStockTest : public LevelFixture {
protected:
    std::unique_ptr<Tessel::Resource> wood = MakeResource("Wood");
    std::unique_ptr<Tessel::Resource> stone = MakeResource("Stone");
};

TEST_F(LevelStockTest, StartingStockIsCopiedAndUnlimitedUnlessTheConfigurationLimitsIt) {
    // The entries carry limits of 50 and 10, but the configuration's `limited` flag is still
    // false, so the level must take over the counts and leave the limits aside.
    config.SetOnLevelResources({LimitedResourceValue(wood.get(), 5, 50), LimitedResourceValue(stone.get(), 0, 10)});
    TestLevel& level = LoadLevel();
    EXPECT_EQ(level.GetResourceLimit(wood.get()), LimitedResourceValue::kNoLimit);
    EXPECT_EQ(level.GetResourceCount(wood.get()), 5.0f);
    // 5 + 100 gives 105, far above the entry's own 50.
    level.ModifyResourceCount(wood.get(), 100);
    EXPECT_EQ(level.GetResourceCount(wood.get()), 105.0f);
    // The configuration's own entries never change.
    EXPECT_EQ(config.OnLevelResources()[0].Count(), 5.0f);
    EXPECT_EQ(config.OnLevelResources()[0].ResourceLimit(), 50);

    config.limited = true;
    // The flag takes effect with a newly loaded level, which starts again from the configuration's
    // 5. This time 5 + 100 stops at 50.
    TestLevel& limitedLevel = LoadLevel();
    EXPECT_EQ(limitedLevel.GetResourceLimit(wood.get()), 50);
    limitedLevel.ModifyResourceCount(wood.get(), 100);
    EXPECT_EQ(limitedLevel.GetResourceCount(wood.get()), 50.0f);
}

TEST_F(LevelStockTest, CountsAreClampedToTheLimitAndZeroAndEveryChangeIsAnnouncedWithTheStockEntry) {
    config.limited = true;
    config.SetOnLevelResources({LimitedResourceValue(wood.get(), 0, 30)});
    TestLevel& level = LoadLevel();
    std::vector<const Tessel::ResourceValue*> targets;
    // Made after the level is loaded, so the six changes below are all it hears.
    EventRecorder<ResourceValueEvent> events(Describe);
    events.onEvent = [&](const ResourceValueEvent& e) { targets.push_back(e.Target()); };

    struct Step {
        float delta;
        float expected;
    };
    // Starting from 0 with a limit of 30: 20, then -10 raised to 0, then -1 raised to 0, then 45
    // cut to 30, then 30.5 cut to 30, then 29.5. The third and the fifth step leave the count as
    // it was.
    for (const Step& step :
         {Step{20, 20}, Step{-30, 0}, Step{-1, 0}, Step{45, 30}, Step{0.5f, 30}, Step{-0.5f, 29.5f}}) {
        level.ModifyResourceCount(wood.get(), step.delta);
        EXPECT_EQ(level.GetResourceCount(wood.get()), step.expected) << "after adding " << step.delta;
    }
    // Clamping that leaves the count unchanged is announced too.
    EXPECT_EQ(events.lines.size(), 6u);
    // Compares addresses: listeners get the level's own entry, not a copy, and can read the new
    // count from it.
    for (const auto* target : targets) EXPECT_EQ(target, &level.GetLevelResource(wood.get()));
}

TEST_F(LevelStockTest, AKindNotInTheStockReadsZeroAndGetsAnEntryAtTheEnd) {
    config.SetOnLevelResources({LimitedResourceValue(wood.get(), 1, 10)});
    TestLevel& level = LoadLevel();
    // Reading is enough to give the kind an entry, which is why the list holds two right after
    // this line. The new entry has no limit, as the configuration names none for it.
    EXPECT_EQ(level.GetResourceCount(stone.get()), 0.0f);
    ASSERT_EQ(level.OnLevelResources().size(), 2u);
    EXPECT_EQ(level.OnLevelResources()[1]->Resource(), stone.get());
    EXPECT_EQ(level.OnLevelResources()[1]->ResourceLimit(), LimitedResourceValue::kNoLimit);
    // The entry is made once and keeps its address.
    const LimitedResourceValue* entry = &level.GetLevelResource(stone.get());
    level.ModifyResourceCount(stone.get(), 3);
    EXPECT_EQ(&level.GetLevelResource(stone.get()), entry);
    EXPECT_EQ(level.OnLevelResources().size(), 2u);
}

TEST_F(LevelStockTest, LimitChangesAnnounceTheLimitFirstAndACutCountSecond) {
    config.limited = true;
    config.SetOnLevelResources({LimitedResourceValue(wood.get(), 45, 50)});
    TestLevel& level = LoadLevel();
    EventRecorder<ResourceValueEvent> events(Describe);

    // The limit falls from 50 to 40, below the count of 45, so the count is cut to 40 and
    // announced as a second event.
    level.ModifyResourceLimit(wood.get(), -10);
    EXPECT_THAT(events.lines, ElementsAre("Wood limit 40", "Wood count 40"));

    events.lines.clear();
    // The count of 40 fits under the new limit of 45, so only the limit is announced.
    level.ModifyResourceLimit(wood.get(), 5);
    EXPECT_THAT(events.lines, ElementsAre("Wood limit 45"));

    // Sums are formed without overflow and clamped to [0, no limit].
    events.lines.clear();
    // 45 plus the largest 32-bit number would wrap round in 32 bits; it has to stop at 2147483647.
    // The stone has no limit to start with, so adding 1 leaves the same number and is announced
    // all the same. The last sum is 2147483647 - 2147483648 = -1, raised to 0, which also cuts the
    // wood count of 40 to 0.
    level.ModifyResourceLimit(wood.get(), INT32_MAX);
    level.ModifyResourceLimit(stone.get(), 1);
    level.ModifyResourceLimit(wood.get(), INT32_MIN);
    EXPECT_THAT(events.lines,
                ElementsAre("Wood limit 2147483647", "Stone limit 2147483647", "Wood limit 0", "Wood count 0"));
}

TEST_F(LevelStockTest, AFrozenChangeDoesNothingAndAnnouncesNothing) {
    config.SetOnLevelResources({LimitedResourceValue(wood.get(), 10, 100)});
    TestLevel& level = LoadLevel();
    // A freeze of decreases on wood.
    level.frozen = [&](const Tessel::Resource& resource, float count) { return &resource == wood.get() && count < 0; };
    EventRecorder<ResourceValueEvent> events(Describe);

    // This decrease is refused, so the wood stays at 10. The increase is allowed and gives 15. The
    // stone is outside the rule: its -5 is clamped to 0 and announced.
    level.ModifyResourceCount(wood.get(), -5);
    level.ModifyResourceCount(wood.get(), 5);
    level.ModifyResourceCount(stone.get(), -5);
    EXPECT_EQ(level.GetResourceCount(wood.get()), 15.0f);
    EXPECT_THAT(events.lines, ElementsAre("Wood count 15", "Stone count 0"));
}

TEST_F(LevelStockTest, AWorkerKindPassesItsChangeToTheKindsItCanActAsInListOrder) {
    Tessel::WorkerResource builder, helper, porter;
    builder.SetName("Builder");
    helper.SetName("Helper");
    porter.SetName("Porter");
    // The order of this list is the order in which the change is passed on and announced, after
    // the kind's own.
    builder.SetAlsoCanActAs({&helper, &porter});
    TestLevel& level = LoadLevel();
    EventRecorder<ResourceValueEvent> events(Describe);

    level.ModifyResourceCount(&builder, 1);
    EXPECT_THAT(events.lines, ElementsAre("Builder count 1", "Helper count 1", "Porter count 1"));

    // A frozen stand-in kind is skipped on its own; the others still change.
    events.lines.clear();
    // The rule looks at the kind only, whatever the amount. The helper stays at 1, and the porter,
    // later in the list, still goes down to 0.
    level.frozen = [&](const Tessel::Resource& resource, float) { return &resource == &helper; };
    level.ModifyResourceCount(&builder, -1);
    EXPECT_THAT(events.lines, ElementsAre("Builder count 0", "Porter count 0"));
}

TEST_F(LevelStockTest, StandInListsThatLeadBackToAKindDoNotLoopAndAreLogged) {
    Tessel::WorkerResource a, b, c;
    a.SetName("A");
    b.SetName("B");
    c.SetName("C");
    // Two ways lead back: B names A, from which the path came, and C names itself.
    a.SetAlsoCanActAs({&b});
    b.SetAlsoCanActAs({&c, &a});
    c.SetAlsoCanActAs({&c});
    TestLevel& level = LoadLevel();
    EventRecorder<ResourceValueEvent> events(Describe);
    Engine::LogCapture log;

    // Each kind gets the 2 once. The two ways back are cut off and logged as one error each, hence
    // the count of 2 below.
    level.ModifyResourceCount(&a, 2);
    // Lists without a way back are followed as they are (A → B → C), each kind once per path.
    EXPECT_THAT(events.lines, ElementsAre("A count 2", "B count 2", "C count 2"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
}

TEST_F(LevelStockTest, TasksTheConfigurationRestrictsAreNotAllowed) {
    // The two tasks are made alike, so the restriction has to go by the object itself and not by
    // its contents.
    Tessel::Task dig, build;
    config.SetRestrictedTasks({&dig});
    TestLevel& level = LoadLevel();
    EXPECT_FALSE(level.IsTaskAllowed(&dig));
    EXPECT_TRUE(level.IsTaskAllowed(&build));
}

// A profile that keeps its store apart from the base class's, as the game's profile does: the level must
// reach it through the two virtual store operations only.
class InMemoryProfile : public Tessel::PlayerProfile {
public:
    // A name never stored reads as zero, so the first change to a kind starts from 0.
    [[nodiscard]] float GetPersistentResourceCount(const std::string& resourceName) const override {
        const auto found = store.find(resourceName);
        return found != store.end() ? found->second : 0.0f;
    }
    void SavePersistentResourceCount(const std::string& resourceName, float resourceCount) override {
        store[resourceName] = resourceCount;
    }
    // Left public so that a test can look into the store and preset it without going through the
    // level.
    std::map<std::string, float> store;
};

TEST_F(LevelStockTest, PersistentKindsChangeInTheActiveProfileWithoutEventsAndStayOutOfTheStock) {
    const char* home = std::getenv("VELORA_HOME");
    Tessel::ProfileManager::SetProfilesPath(std::filesystem::path(home != nullptr ? home : ".") / "level_stock_test");
    auto profile = std::make_unique<InMemoryProfile>();
    // Taken before ownership passes to the profile manager; afterwards this is the test's only way
    // to its own profile type.
    InMemoryProfile* store = profile.get();
    Tessel::ProfileManager::Instance()->AdoptActiveProfile(std::move(profile));
    auto money = MakeResource("Money", true);
    TestLevel& level = LoadLevel();
    EventRecorder<ResourceValueEvent> events(Describe);

    // The missing entry counts as 0, so this stores 30. Taking 50 away would give -20, which is
    // stored as 0.
    level.ModifyResourceCount(money.get(), 30);
    EXPECT_EQ(store->store["Money"], 30.0f);
    level.ModifyResourceCount(money.get(), -50);
    EXPECT_EQ(store->store["Money"], 0.0f);
    // Twice the largest float would be infinity; the stored value has to stay at the largest
    // float.
    store->store["Money"] = std::numeric_limits<float>::max();
    level.ModifyResourceCount(money.get(), std::numeric_limits<float>::max());
    EXPECT_EQ(level.GetResourceCount(money.get()), std::numeric_limits<float>::max());
    EXPECT_TRUE(events.lines.empty());
    // Even the read above, which would give an ordinary kind an entry, must leave the stock empty
    // for a persistent one.
    EXPECT_TRUE(level.OnLevelResources().empty());
}

}  // namespace
}  // namespace LevelTest
