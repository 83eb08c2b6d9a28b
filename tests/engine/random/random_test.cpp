// Tests of the engine's random generator: the reference sequence, seeding, saved states and range bounds.
#include "engine/random/random.h"

#include <array>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// The state whose next output is exactly `output`: xoshiro128**'s output depends on word 1 only, and
// each step of rotl(s1 * 5, 7) * 9 can be inverted.
Random::State StateGivingNext(std::uint32_t output) {
    constexpr std::uint32_t kInverseOf9 = 0x38E38E39U;  // 9 * kInverseOf9 == 1 (mod 2^32)
    constexpr std::uint32_t kInverseOf5 = 0xCCCCCCCDU;  // 5 * kInverseOf5 == 1 (mod 2^32)
    // Multiplying by the inverse undoes the final times 9. Unsigned arithmetic wraps modulo 2^32,
    // so this is exact for every output, not only for multiples of 9.
    const std::uint32_t rotated = output * kInverseOf9;
    // Rotating right by 7 undoes rotl 7, then the second inverse undoes the times 5. Output 11520
    // becomes 1280, then 10, then word 1 = 2, which matches the first step of the reference test
    // below.
    const std::uint32_t word1 = ((rotated >> 7U) | (rotated << 25U)) * kInverseOf5;
    // The other words do not affect the next output, but they must not all be zero: output 0 gives
    // word1 = 0, and SetState replaces an all-zero state.
    return Random::State{{0x12345678U, word1, 0x9ABCDEF0U, 0x0F1E2D3CU}};
}

// The generator is reached through static calls, so its state is shared by the whole process. The
// fixture saves it before each test body and puts it back afterwards.
class RandomTest : public ::testing::Test {
public:
    // Tests reseed freely; the next test must not notice.
    RandomTest() : _saved(Random::GetState()) {}
    // The destructor also runs when an ASSERT leaves the test body early, so the state is restored
    // on failure too.
    ~RandomTest() override { Random::SetState(_saved); }
    RandomTest(const RandomTest&) = delete;
    RandomTest& operator=(const RandomTest&) = delete;

private:
    Random::State _saved;
};

TEST_F(RandomTest, GeneratorMatchesTheXoshiro128StarStarReference) {
    Random::SetState({{1, 2, 3, 4}});
    // Word 1 is 2 at first: 2 * 5 = 10, rotated left by 7 is 1280, times 9 is 11520. The step then
    // makes word 1 zero, so 0 is a correct second output.
    const std::array<std::uint32_t, 5> expected = {11520U, 0U, 5927040U, 70819200U, 2031721883U};
    for (const std::uint32_t value : expected) {
        EXPECT_EQ(Random::NextUInt32(), value);
    }

    Random::SetState({{0x964D4A0CU, 0xD40AB895U, 0xAD7FDECBU, 0x3006F0F0U}});
    EXPECT_EQ(Random::NextUInt32(), 0xF1391922U);
    // Comparing all four words after one step checks the state update itself, which the output
    // alone shows only in later draws.
    EXPECT_EQ(Random::GetState(), (Random::State{{0x72410269U, 0xEF382C52U, 0x2E43BEC7U, 0x62432F20U}}));
}

// These values are what every platform must produce for this seed: a change here breaks recorded runs.
TEST_F(RandomTest, SeedGivesTheSameValuesOnEveryPlatform) {
    // All the draws below take from one stream, so adding, removing or reordering a call changes
    // every value expected after it.
    Random::InitState(20240601);
    std::vector<int> integers;
    integers.reserve(8);
    for (int i = 0; i < 8; ++i) {
        integers.push_back(Random::Range(0, 100));
    }
    EXPECT_EQ(integers, (std::vector<int>{90, 68, 54, 27, 71, 22, 75, 2}));
    // Printed with 9 significant digits, which identifies a float exactly.
    for (const float expected : {0.142088428F, 0.0876634791F, 0.0288865585F, 0.237454668F}) {
        EXPECT_EQ(Random::Value(), expected);
    }
    for (const float expected : {3.18480849F, -3.64593244F, -2.32478166F, -0.423592031F}) {
        // The F suffixes select the float overload of Range; plain integers select the one that
        // excludes its upper bound.
        EXPECT_EQ(Random::Range(-5.0F, 5.0F), expected);
    }
    EXPECT_EQ(Random::Range(-1000000, 1000000), 953636);
}

TEST_F(RandomTest, SameSeedRepeatsAndOtherSeedsDiffer) {
    // Each call reseeds first, so its 16 values depend on the seed alone and not on earlier calls.
    auto draw = [](std::uint64_t seed) {
        Random::InitState(seed);
        std::vector<std::uint32_t> values;
        values.reserve(16);
        for (int i = 0; i < 16; ++i) {
            values.push_back(Random::NextUInt32());
        }
        return values;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
    EXPECT_NE(draw(0), draw(1));
}

TEST_F(RandomTest, SavedStateReplaysTheSequence) {
    Random::InitState(99);
    (void)Random::Value();
    // Saved after one draw, so the state lies in the middle of a sequence and could not be
    // recovered by seeding with 99 again.
    const Random::State saved = Random::GetState();
    const float a = Random::Range(0.0F, 10.0F);
    const int b = Random::Range(0, 1000);
    // Seeding differently in between means that only SetState can bring the old sequence back.
    Random::InitState(12345);
    Random::SetState(saved);
    EXPECT_EQ(Random::Range(0.0F, 10.0F), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
}

// From an all-zero state, xoshiro's shifts and xors give only zeros for ever, so such a state must
// not be kept.
TEST_F(RandomTest, AllZeroStateIsReplacedByAWorkingOne) {
    Random::SetState({});
    EXPECT_NE(Random::GetState(), Random::State{});
    // One output may rightly be 0, so three are joined with OR and the check fails only if all of
    // them are 0.
    EXPECT_NE(Random::NextUInt32() | Random::NextUInt32() | Random::NextUInt32(), 0U);
}

TEST_F(RandomTest, IntegerRangeExcludesTheUpperBound) {
    struct Case {
        int a;
        int b;
    };
    const std::array<Case, 6> cases = {
        {{0, 1}, {0, 2}, {-3, 3}, {10, 13}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}}};
    Random::InitState(1);
    for (const Case& c : cases) {
        std::map<int, int> seen;
        // The widest case has 6 values, so missing one in 2000 draws is practically impossible,
        // and the fixed seed makes the result repeatable.
        for (int i = 0; i < 2000; ++i) {
            const int value = Random::Range(c.a, c.b);
            ASSERT_GE(value, c.a) << c.a << ".." << c.b;
            ASSERT_LT(value, c.b) << c.a << ".." << c.b;
            ++seen[value];
        }
        // Small spans: every value from a to b - 1 turns up.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.b - c.a)) << c.a << ".." << c.b;
    }
}

// This span holds 2^32 - 1 values, more than an int can count, so computing b - a as an int would
// overflow.
TEST_F(RandomTest, IntegerRangeCoversTheWidestSpan) {
    Random::InitState(2);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 200; ++i) {
        const int value = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        negative = negative || value < 0;
        positive = positive || value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

// When b is not above a, the integer overload returns a, even for a reversed pair such as 7 and 3.
// The float overload instead draws from the reversed interval.
TEST_F(RandomTest, IntegerRangeReturnsTheLowerBoundForEmptySpans) {
    const std::array<std::array<int, 2>, 4> cases = {{{5, 5}, {7, 3}, {0, -1}, {INT_MAX, INT_MIN}}};
    for (const auto& [a, b] : cases) {
        EXPECT_EQ(Random::Range(a, b), a) << a << ".." << b;
    }
}

TEST_F(RandomTest, IntegerRangeIsUnbiased) {
    Random::InitState(3);
    std::array<int, 6> counts{};
    for (int i = 0; i < 60000; ++i) {
        // A negative result would become a huge index, so at() throws for values on either side of
        // 0 to 5.
        ++counts.at(static_cast<std::size_t>(Random::Range(0, 6)));
    }
    for (const int count : counts) {
        // The standard deviation of each count is about 91 (the root of 60000 * 1/6 * 5/6), so 400
        // allows more than four of them.
        EXPECT_NEAR(count, 10000, 400);
    }
}

TEST_F(RandomTest, FloatValuesIncludeBothEnds) {
    struct Case {
        std::uint32_t nextOutput;
        float a;
        float b;
        float expected;
    };
    // Output 0 must give exactly a and the all-ones output exactly b, without rounding past
    // either. For -FLT_MAX to FLT_MAX the width b - a overflows a float, so the result cannot
    // depend on it being finite.
    const std::array<Case, 8> cases = {{
        {0x00000000U, 0.0F, 1.0F, 0.0F},
        {0xFFFFFFFFU, 0.0F, 1.0F, 1.0F},
        {0x00000000U, -2.5F, 7.25F, -2.5F},
        {0xFFFFFFFFU, -2.5F, 7.25F, 7.25F},
        {0xFFFFFFFFU, 0.1F, 0.7F, 0.7F},
        {0xFFFFFFFFU, -FLT_MAX, FLT_MAX, FLT_MAX},
        {0x00000000U, -FLT_MAX, FLT_MAX, -FLT_MAX},
        {0xFFFFFFFFU, 3.0F, -1.0F, -1.0F},  // reversed bounds: the same interval
    }};
    for (const Case& c : cases) {
        Random::SetState(StateGivingNext(c.nextOutput));
        EXPECT_EQ(Random::Range(c.a, c.b), c.expected) << c.a << ".." << c.b;
    }
    Random::SetState(StateGivingNext(0xFFFFFFFFU));
    EXPECT_EQ(Random::Value(), 1.0F);
    Random::SetState(StateGivingNext(0U));
    EXPECT_EQ(Random::Value(), 0.0F);
}

TEST_F(RandomTest, FloatRangeStaysInsideItsBounds) {
    struct Case {
        float a;
        float b;
    };
    const std::array<Case, 5> cases = {{{0.0F, 1.0F}, {-1.0F, 1.0F}, {100.0F, 100.5F}, {1.0F, 1.0F}, {5.0F, -5.0F}}};
    Random::InitState(4);
    for (const Case& c : cases) {
        // The last case has its bounds reversed, so they are put in order before checking. With 1
        // and 1 the two checks allow only 1.
        const float low = c.a < c.b ? c.a : c.b;
        const float high = c.a < c.b ? c.b : c.a;
        for (int i = 0; i < 5000; ++i) {
            const float value = Random::Range(c.a, c.b);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
        }
    }
}

}  // namespace
}  // namespace Engine
