// PrefabsCache: handing out and back, the background top-up, shared pools per id, adoption and missing templates.
#include "framework/core/prefabs_cache.h"

#include <gtest/gtest.h>

#include "engine/headless/headless_driver.h"
#include "engine/log/log_capture.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/object/instantiate.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "framework/core/cachable_prefab.h"

namespace FrameworkTest {
namespace {

// Drives the prefab cache in a headless runtime whose frames last 0.1 seconds. A test builds
// templates in the template scene, asks the cache for copies or hands them back, and runs frames
// so that the background queue can make spares. It then reads the cache's records and queue to see
// what happened. The prefab id decides which pool a template uses, so unrelated templates in one
// test need different ids.
class PrefabsCacheTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so runtime and driver already exist when the
    // scene is loaded.
    PrefabsCacheTest() {
        Engine::SceneManager::RegisterScene("Pool",
                                            [](Engine::Scene& scene) { Engine::GameObject::Create("User", scene); });
        Engine::SceneManager::LoadScene("Pool");
        driver.RunFrames(1);
        cache = Tessel::PrefabsCache::Instance();
    }

    // A template (never live) with a CachablePrefab of `id` on its root.
    Tessel::CachablePrefab& MakeTemplate(const std::string& name, std::int32_t id) {
        Engine::GameObject& root = Engine::GameObject::Create(name, runtime.TemplateScene());
        // A position away from the origin lets a test tell a kept placement from one that was
        // reset.
        root.GetTransform().SetLocalPosition({2, 3, 0});
        auto& prefab = root.AddComponent<Tessel::CachablePrefab>();
        prefab._prefabId = id;
        return prefab;
    }

    // Counts records, not usable copies: those in use, free or left by a destroyed copy are all
    // included.
    std::size_t Records(const Tessel::CachablePrefab& prefab) { return cache->GetCachedInstances(&prefab).size(); }
    std::size_t FreeRecords(const Tessel::CachablePrefab& prefab) {
        std::size_t free = 0;
        // Adds 1 for a record that is marked free and still has its copy. The free mark alone is
        // not enough, since it can outlast the copy.
        for (const auto& record : cache->GetCachedInstances(&prefab)) free += record.IsFree && record.CachedInstance;
        return free;
    }

    // Declared before the driver, which keeps to this runtime; members are built in this order and
    // destroyed in reverse.
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver{runtime, 0.1f};
    Tessel::PrefabsCache* cache = nullptr;
};

TEST_F(PrefabsCacheTest, TheFirstRequestMakesAnActiveCopyAtOnceAndASpareFollowsInTheBackground) {
    Tessel::CachablePrefab& marker = MakeTemplate("Marker", 7);
    Engine::GameObject* copy = cache->GetCachedInstanceForPrefab(&marker);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_NE(copy, &marker.GetGameObject());
    EXPECT_EQ(Records(marker), 1u);
    // The first request leaves the pool with no free copy, so one top-up is waiting.
    ASSERT_EQ(cache->CacheQueue().size(), 1u) << "a spare is queued, not made in the frame of the request";

    driver.RunFrames(1);
    EXPECT_EQ(Records(marker), 2u);
    EXPECT_EQ(FreeRecords(marker), 1u);
    EXPECT_TRUE(cache->CacheQueue().empty());
    // New records go to the end of the list, so the last one is the spare.
    const auto& spare = cache->GetCachedInstances(&marker).back();
    EXPECT_FALSE(spare.CachedInstance->GetGameObject().ActiveSelf()) << "spares wait inactive";
}

TEST_F(PrefabsCacheTest, BackgroundCopiesAreMadeAtMostOncePerSecond) {
    // Different ids give three separate pools, and each request queues a spare for its own pool.
    Tessel::CachablePrefab& a = MakeTemplate("A", 1);
    Tessel::CachablePrefab& b = MakeTemplate("B", 2);
    Tessel::CachablePrefab& c = MakeTemplate("C", 3);
    (void)cache->GetCachedInstanceForPrefab(&a);
    (void)cache->GetCachedInstanceForPrefab(&b);
    (void)cache->GetCachedInstanceForPrefab(&c);
    ASSERT_EQ(cache->CacheQueue().size(), 3u);

    driver.RunFrames(1);
    EXPECT_EQ(cache->CacheQueue().size(), 2u);
    // The first spare is made in the first frame. At 0.8 seconds after it the next is not yet due,
    // at 1.2 it has been made, and at 2.3 the third has too.
    driver.RunSeconds(0.8f);
    EXPECT_EQ(cache->CacheQueue().size(), 2u) << "no second copy within the second";
    driver.RunSeconds(0.4f);
    EXPECT_EQ(cache->CacheQueue().size(), 1u);
    driver.RunSeconds(1.1f);
    EXPECT_TRUE(cache->CacheQueue().empty());
    EXPECT_EQ(FreeRecords(a) + FreeRecords(b) + FreeRecords(c), 3u);
}

TEST_F(PrefabsCacheTest, HandingBackAndAskingAgainGivesTheSameCopyWithoutMakingANewOne) {
    Tessel::CachablePrefab& marker = MakeTemplate("Marker", 7);
    driver.RunFrames(1);
    Engine::GameObject* first = cache->GetCachedInstanceForPrefab(&marker);
    // Longer than the one-second gap between background copies, so the spare exists whatever the
    // timer stood at.
    driver.RunSeconds(1.5f);  // the spare is made
    ASSERT_EQ(Records(marker), 2u);

    cache->FreeCachedInstance(first->GetComponent<Tessel::CachablePrefab>());
    EXPECT_FALSE(first->ActiveSelf());
    cache->FreeCachedInstance(first->GetComponent<Tessel::CachablePrefab>());  // twice: only free again
    EXPECT_EQ(Records(marker), 2u);

    // Both the first copy and the spare are free now. Taking the first leaves the spare, so no
    // top-up is needed.
    EXPECT_EQ(cache->GetCachedInstanceForPrefab(&marker), first) << "the first free record in creation order";
    EXPECT_TRUE(cache->CacheQueue().empty()) << "another copy is still free, so nothing is queued";
    EXPECT_EQ(Records(marker), 2u);
}

TEST_F(PrefabsCacheTest, TemplatesWithOneIdShareOnePool) {
    Tessel::CachablePrefab& red = MakeTemplate("Red", 5);
    Tessel::CachablePrefab& blue = MakeTemplate("Blue", 5);
    Engine::GameObject* fromRed = cache->GetCachedInstanceForPrefab(&red);
    ASSERT_NE(fromRed, nullptr);
    // Compares addresses: both templates must lead to the same list, not to two lists with equal
    // content.
    EXPECT_EQ(&cache->GetCachedInstances(&red), &cache->GetCachedInstances(&blue));
    cache->FreeCachedInstance(fromRed->GetComponent<Tessel::CachablePrefab>());
    driver.RunFrames(1);
    // Counted after the frame that may add a background copy, so the comparison below measures the
    // request alone.
    const std::size_t before = Records(blue);
    Engine::GameObject* forBlue = cache->GetCachedInstanceForPrefab(&blue);
    EXPECT_EQ(Records(blue), before) << "a free copy of the other template is handed out";
    // A search from position 0 that returns 0 means the name starts with "Red", which shows the
    // copy came from the other template.
    EXPECT_EQ(forBlue->Name().rfind("Red", 0), 0u);
}

TEST_F(PrefabsCacheTest, ACopyThePoolDidNotMakeIsAdoptedWhenHandedBack) {
    Tessel::CachablePrefab& marker = MakeTemplate("Marker", 9);
    Tessel::CachablePrefab& foreign = Engine::Instantiate(marker);
    // The copy was made directly with Instantiate, so the cache has no record of it until this
    // call adds one and marks it free.
    cache->FreeCachedInstance(&foreign);
    ASSERT_EQ(Records(marker), 1u);
    EXPECT_TRUE(cache->GetCachedInstances(&marker)[0].IsFree);
    EXPECT_EQ(cache->GetCachedInstanceForPrefab(&marker), &foreign.GetGameObject());
}

TEST_F(PrefabsCacheTest, ACopyDestroyedBySomeoneElseIsSkippedAndDoesNotCountAsASpare) {
    Tessel::CachablePrefab& marker = MakeTemplate("Marker", 4);
    Engine::GameObject* copy = cache->GetCachedInstanceForPrefab(&marker);
    cache->FreeCachedInstance(copy->GetComponent<Tessel::CachablePrefab>());
    driver.RunFrames(1);
    // Destroys the copies behind the cache's back; the records remain and may still be marked
    // free.
    for (const auto& record : cache->GetCachedInstances(&marker)) {
        Engine::Destroy(record.CachedInstance->GetGameObject());
    }
    driver.RunFrames(1);

    cache->CheckPrefabForCache(&marker, 1);
    // If the dead records counted as spares, nothing would be queued here.
    EXPECT_EQ(cache->CacheQueue().size(), 1u) << "records of destroyed copies are no spares";
    Engine::GameObject* fresh = cache->GetCachedInstanceForPrefab(&marker);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->ActiveInHierarchy());
    EXPECT_GE(Records(marker), 2u) << "dead records stay in the list";
}

TEST_F(PrefabsCacheTest, ACopyGivenAParentKeepsItsLocalPlacement) {
    Tessel::CachablePrefab& marker = MakeTemplate("Marker", 3);
    Engine::GameObject* user = Engine::FindGameObject("User");
    // Moves the parent so that the two ways of attaching differ: keeping the local position gives
    // x = 2, while keeping the world position would give 2 - 10 = -8.
    user->GetTransform().SetLocalPosition({10, 0, 0});
    Engine::GameObject* copy = cache->GetCachedInstanceForPrefab(&marker, user);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), user);
    EXPECT_FLOAT_EQ(copy->GetTransform().LocalPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(copy->GetTransform().LocalPosition().y, 3.0f);
}

TEST_F(PrefabsCacheTest, AMissingTemplateIsTriedOnceMoreThenGivesNoneWithALog) {
    // Set up before the request so that it catches the messages the request writes.
    Engine::LogCapture capture;
    Engine::Ref<Tessel::CachablePrefab> gone;
    {
        Tessel::CachablePrefab& marker = MakeTemplate("Short-lived", 8);
        gone = &marker;
        // The reference to the component is dead after this line; the block ends its scope, and
        // the Ref is used from here on.
        Engine::DestroyImmediate(marker.GetGameObject());
    }
    EXPECT_EQ(cache->GetCachedInstanceForPrefab(gone.Get()), nullptr);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 2u) << "the first try and one retry";
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "No copy can be made"));
    // Null is accepted by both calls and queues nothing.
    cache->CheckPrefabForCache(nullptr, 1);
    cache->FreeCachedInstance(nullptr);
    EXPECT_TRUE(cache->CacheQueue().empty());
}

TEST_F(PrefabsCacheTest, QueuedObjectsOrderByHigherPriorityFirst) {
    const Tessel::QueuedObject low{1, {}};
    const Tessel::QueuedObject high{5, {}};
    // A negative result sorts this object first, so priority 5 comes before 1. Comparing with null
    // gives 0, the same as comparing with itself.
    EXPECT_LT(high.CompareTo(&low), 0);
    EXPECT_GT(low.CompareTo(&high), 0);
    EXPECT_EQ(low.CompareTo(&low), 0);
    EXPECT_EQ(low.CompareTo(nullptr), 0);
}

TEST_F(PrefabsCacheTest, TheBackgroundServesTheLowestPriorityFirst) {
    Tessel::CachablePrefab& urgent = MakeTemplate("Urgent", 1);
    Tessel::CachablePrefab& later = MakeTemplate("Later", 2);
    // Queued first and with the larger number, yet served second: the background takes priority 1
    // before 3, the opposite end of the order that CompareTo gives.
    cache->CacheInstancePrefab(&urgent, 3);
    cache->CacheInstancePrefab(&later, 1);
    driver.RunFrames(1);
    EXPECT_EQ(Records(later), 1u);
    EXPECT_EQ(Records(urgent), 0u);
    // Passes the one-second gap after the first copy, so the remaining entry gets its turn.
    driver.RunSeconds(1.2f);
    EXPECT_EQ(Records(urgent), 1u);
}

}  // namespace
}  // namespace FrameworkTest
