// Tests of stock-limit raises: truncation of the authored counts, permanent and while-active raises, and counts
// beyond the integer range.
#include "framework/levelobject/level_resource_limit_modifier_component.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "engine/log/log_level.h"
#include "framework/economy/resource.h"
#include "framework/economy/resource_value.h"
#include "framework/levelobject/component_family_test_support.h"

namespace ComponentFamilyTest {
namespace {

using Tessel::LevelResourceLimitModifierComponent;
using Tessel::LevelResourceLimitModifierComponentState;
using Type = Tessel::LevelResourceLimitModifierComponentStateType;

// These tests put a warehouse level object into a level and read how far it moves the stock limit
// of wood. The warehouse's record belongs to "Built" alone, so SetState("Burnt") deactivates it
// and SetState("Built") activates it again. The base limit has to be set on the level before the
// warehouse settles, since the raise is added on top of it. Limit() reads through the shared level
// pointer, so it follows when a test loads another level.
class LevelResourceLimitModifierTest : public ComponentFamilyFixture {
protected:
    // A warehouse in state "Built" (of Built, Burnt) raising the limits by `modifiers` while Built.
    LevelResourceLimitModifierComponent& Warehouse(Type type, std::vector<Tessel::ResourceValue> modifiers) {
        Engine::GameObject& object = NewLevelObject("Warehouse", {}, {"Built", "Burnt"}, "Built");
        auto& component = object.AddComponent<LevelResourceLimitModifierComponent>();
        auto record = RecordFor<LevelResourceLimitModifierComponentState>({"Built"}, type);
        record.SetResourceLimitsModifiers(std::move(modifiers));
        component.SetComponentStates({record});
        // The object is activated last, when the component already holds its record.
        object.SetActive(true);
        return component;
    }

    std::int32_t Limit() { return level->GetResourceLimit(wood.get()); }

    std::unique_ptr<Tessel::Resource> wood = MakeResource("Wood");
};

TEST_F(LevelResourceLimitModifierTest, EntriesRaiseByTheirTruncatedCountAndOnlyWhenActiveTakesItBack) {
    struct Case {
        Type type;
        float count;
        std::int32_t whileBuilt;
        std::int32_t afterBurnt;
        std::int32_t afterRebuilt;
    };
    // Starting from 10, a count of 2.9 truncates to 2 and gives 12. The permanent raise survives
    // "Burnt" and the second activation adds 2 more, hence 14. A count of -1.5 becomes -1 and
    // gives 9, where rounding down would give 8.
    const Case cases[] = {
        {Type::Permanent, 2.9f, 12, 12, 14},  // stays, and is made again at the next activation
        {Type::OnlyWhenActive, 2.9f, 12, 10, 12},
        {Type::OnlyWhenActive, -1.5f, 9, 10, 9},  // toward zero, not down
        {Type::OnlyWhenActive, 0.99f, 10, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.count));
        // A newly loaded level per case keeps an earlier warehouse, above all its permanent raise,
        // out of the next case's numbers.
        level = &LoadLevel();
        level->GetLevelResource(wood.get()).SetResourceLimit(10);
        LevelResourceLimitModifierComponent& warehouse =
            Warehouse(c.type, {Tessel::ResourceValue(wood.get(), c.count)});
        // Only the first activation needs settling. After the SetState calls below the limit is
        // read straight away, so those changes must take effect within the call.
        Settle();
        EXPECT_EQ(Limit(), c.whileBuilt);
        Tessel::LevelObject& levelObject = LevelObjectOf(warehouse.GetGameObject());
        levelObject.SetState("Burnt");
        EXPECT_EQ(Limit(), c.afterBurnt);
        levelObject.SetState("Built");
        EXPECT_EQ(Limit(), c.afterRebuilt);
    }
}

TEST_F(LevelResourceLimitModifierTest, CountsBeyondTheIntegerRangeSaturateAndEntriesWithoutAKindAreSkipped) {
    // Converting a float outside the integer range is undefined in C++, so LimitChange has to
    // clamp before it converts. NaN has no nearest integer and counts as no change.
    EXPECT_EQ(LevelResourceLimitModifierComponent::LimitChange(1e20f), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(LevelResourceLimitModifierComponent::LimitChange(-1e20f), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(LevelResourceLimitModifierComponent::LimitChange(std::numeric_limits<float>::quiet_NaN()), 0);

    level->GetLevelResource(wood.get()).SetResourceLimit(10);
    Engine::LogCapture log;
    // The entry without a resource comes first, so the wood entry behind it shows that the loop
    // carries on after reporting the error.
    LevelResourceLimitModifierComponent& warehouse = Warehouse(
        Type::OnlyWhenActive, {Tessel::ResourceValue(nullptr, 5.0f), Tessel::ResourceValue(wood.get(), -1e20f)});
    Settle();
    EXPECT_EQ(Limit(), 0) << "lowered as far as the level lets it";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "an entry without a resource"));
    LevelObjectOf(warehouse.GetGameObject()).SetState("Burnt");
    // Undoing a change of the lowest 32-bit integer means adding 2147483648, one more than the
    // type can hold. A wrapped result would be negative, so a positive limit is enough here and
    // the exact value is left open.
    EXPECT_GT(Limit(), 0) << "taken back without overflow";
}

}  // namespace
}  // namespace ComponentFamilyTest
