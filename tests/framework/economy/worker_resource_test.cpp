// Resource kinds: the one-step stand-in rule of worker kinds, and kinds and triggers as authored JSON.
#include "framework/economy/worker_resource.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content_database.h"
#include "engine/content/content_sources.h"
#include "engine/runtime/runtime.h"
#include "framework/economy/resource.h"
#include "framework/economy/resource_value_trigger.h"

#include "support/content_sources.h"

namespace {

TEST(WorkerResourceTest, AKindActsAsItselfAndAsTheKindsItListsOneStepOnly) {
    Tessel::WorkerResource builder, carrier, digger, lonely;
    // The null entry stands for an empty slot in the list. It must neither disturb the search past
    // it nor match a null question, which the last case below asks of this same kind.
    builder.SetAlsoCanActAs({&carrier, nullptr});
    carrier.SetAlsoCanActAs({&digger});
    struct Case {
        const Tessel::WorkerResource* kind;
        const Tessel::WorkerResource* asKind;
        bool expected;
    };
    // Builder lists carrier and carrier lists digger, yet builder does not act as digger: the
    // lists of listed kinds are not followed. The relation is also one-way, as carrier to builder
    // shows, and a kind with an empty list still acts as itself.
    for (const Case& c : {Case{&lonely, &lonely, true}, Case{&lonely, &builder, false}, Case{&builder, &builder, true},
                          Case{&builder, &carrier, true}, Case{&builder, &digger, false},
                          Case{&carrier, &builder, false}, Case{&builder, nullptr, false}}) {
        EXPECT_EQ(c.kind->CanActAS(c.asKind), c.expected);
    }
}

TEST(ResourceContentTest, KindsAndResourceTriggersLoadFromJsonWithEnumerationsByName) {
    Engine::Runtime runtime;
    Engine::ContentDatabase database(runtime);
    Engine::ContentSources sources = TestSupport::SourcesWithEmptyStartScene();
    sources.assets.push_back({"resources/gold",
                              "memory/gold.asset.json",
                              R"({"class": "Resource", "name": "Gold", "_persistent": true, "_sprite": []})",
                              {}});
    // Refers to workers/carrier, which is added only after it, so the load must not depend on the
    // order of the sources.
    sources.assets.push_back({"workers/builder",
                              "memory/builder.asset.json",
                              R"({"class": "WorkerResource", "name": "Builder",
                                  "_alsoCanActAs": [{"asset": "workers/carrier"}]})",
                              {}});
    sources.assets.push_back(
        {"workers/carrier", "memory/carrier.asset.json", R"({"class": "WorkerResource", "name": "Carrier"})", {}});
    // Both enumerations are written by name here; the next trigger writes the same two members as
    // numbers.
    sources.assets.push_back({"triggers/rich",
                              "memory/rich.asset.json",
                              R"({"class": "ResourceValueTrigger", "_eventType": "ResourceValueChanged",
                                  "_neededCount": 2, "_resource": {"asset": "resources/gold"},
                                  "_resourceCount": {"_comparsionType": "MoreOrEqual", "_value": 50}})",
                              {}});
    sources.assets.push_back(
        {"triggers/numbers",
         "memory/numbers.asset.json",
         R"({"class": "ResourceValueTrigger", "_eventType": 1, "_resource": {"asset": "resources/gold"},
                                  "_resourceCount": {"_comparsionType": 4, "_value": 3}})",
         {}});
    // On failure the problem texts are printed, since the bare false would not tell which asset
    // was at fault.
    ASSERT_TRUE(database.LoadSources(sources))
        << ::testing::PrintToString(TestSupport::ProblemTexts(database.Problems()));

    auto* gold = database.AssetAt<Tessel::Resource>("resources/gold");
    auto* builder = database.AssetAt<Tessel::WorkerResource>("workers/builder");
    auto* carrier = database.AssetAt<Tessel::WorkerResource>("workers/carrier");
    // Stops the test before a missing asset is dereferenced below.
    ASSERT_TRUE(gold && builder && carrier);
    EXPECT_TRUE(gold->Persistent());
    EXPECT_TRUE(builder->CanActAS(carrier));
    EXPECT_FALSE(carrier->CanActAS(builder));

    auto* rich = database.AssetAt<Tessel::ResourceValueTrigger>("triggers/rich");
    ASSERT_NE(rich, nullptr);
    // Compares addresses: the trigger's reference must lead to the very object the database gives
    // for that key, not to an equal one.
    EXPECT_EQ(rich->Resource(), gold);
    EXPECT_EQ(rich->NeededCount(), 2);
    EXPECT_EQ(rich->EventType(), Tessel::ResourceValueEventType::ResourceValueChanged);
    EXPECT_EQ(rich->ResourceCountComparer().GetComparsionType(), Tessel::ValueComparer::ComparsionType::MoreOrEqual);
    // The value comes from _value inside the nested _resourceCount object, the comparison kind
    // checked above from its neighbour.
    EXPECT_EQ(rich->ResourceCount(), 50.0f);

    auto* numbers = database.AssetAt<Tessel::ResourceValueTrigger>("triggers/numbers");
    ASSERT_NE(numbers, nullptr);
    // The authored 1 reads as ResourceLimitChanged, and the 4 in the comparer as Less.
    EXPECT_EQ(numbers->EventType(), Tessel::ResourceValueEventType::ResourceLimitChanged);
    EXPECT_EQ(numbers->ResourceCountComparer().GetComparsionType(), Tessel::ValueComparer::ComparsionType::Less);
}

TEST(ResourceContentTest, BadMembersReferencesMissingKindsAndStandInLoopsAreReportedWithTheirPlace) {
    Engine::Runtime runtime;
    Engine::ContentDatabase database(runtime);
    Engine::ContentSources sources = TestSupport::SourcesWithEmptyStartScene();
    sources.assets.push_back({"resources/gold", "memory/gold.asset.json", R"({"class": "Resource"})", {}});
    sources.assets.push_back({"workers/builder",
                              "memory/builder.asset.json",
                              R"({"class": "WorkerResource", "_alsoCanActAs": [{"asset": "resources/gold"}]})",
                              {}});
    // This kind and the next list each other and so form a loop. The second also lists workers/c,
    // which leads nowhere further and is therefore no part of it.
    sources.assets.push_back({"workers/a",
                              "memory/a.asset.json",
                              R"({"class": "WorkerResource", "_alsoCanActAs": [{"asset": "workers/b"}]})",
                              {}});
    sources.assets.push_back({"workers/b",
                              "memory/b.asset.json",
                              R"({"class": "WorkerResource", "_alsoCanActAs": [{"asset": "workers/c"},
                                                                               {"asset": "workers/a"}]})",
                              {}});
    sources.assets.push_back({"workers/c", "memory/c.asset.json", R"({"class": "WorkerResource"})", {}});
    // Two faults in one asset: the event name lacks the final "d" of ResourceValueChanged, and no
    // _resource is given. Both are expected, so the first does not hide the second.
    sources.assets.push_back({"triggers/bad",
                              "memory/bad.asset.json",
                              R"({"class": "ResourceValueTrigger", "_eventType": "ResourceValueChange"})",
                              {}});
    EXPECT_FALSE(database.LoadSources(sources));
    using ::testing::StartsWith;
    // Only file and member place are fixed, leaving the wording after the colon free. The loop is
    // reported once for each kind in it, at the entry that closes it: index 0 in a, but index 1 in
    // b, because b's entry 0 is the harmless workers/c.
    EXPECT_THAT(TestSupport::ProblemTexts(database.Problems()),
                ::testing::UnorderedElementsAre(StartsWith("memory/builder.asset.json: /_alsoCanActAs/0: "),
                                                StartsWith("memory/bad.asset.json: /_eventType: "),
                                                StartsWith("memory/bad.asset.json: /_resource: "),
                                                StartsWith("memory/a.asset.json: /_alsoCanActAs/0: "),
                                                StartsWith("memory/b.asset.json: /_alsoCanActAs/1: ")));
}

}  // namespace
