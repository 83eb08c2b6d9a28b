// Tests of tag collections: the set queries, duplicates, order of results and the equality rules.
#include "framework/core/tag_collection.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/i_enumerable_ext.h"

namespace Tessel {
namespace {

using Tags = std::vector<std::string>;

// One row for all queries: the first list is the collection, the second the argument. The expected
// lists are vectors, so they fix the order of a result and not just its members.
struct QueryCase {
    Tags collection;
    Tags other;
    bool contains;
    bool hasIntersection;
    Tags intersection;
    Tags unionTags;
};

class TagQueryTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(TagQueryTest, AnswersAsSetsOverExactStrings) {
    const QueryCase& c = GetParam();
    const TagCollection tags(c.collection);

    EXPECT_EQ(tags.Contains(c.other), c.contains);
    EXPECT_EQ(tags.HasIntersection(c.other), c.hasIntersection);
    EXPECT_EQ(tags.GetIntersection(c.other), c.intersection);
    // The static form takes both sequences as arguments and must give the same list as the member
    // form above.
    EXPECT_EQ(TagCollection::GetIntersection(c.collection, c.other), c.intersection);
    EXPECT_EQ(tags.GetUnion(c.other), c.unionTags);
}

// In the last row, "c" is missing from the collection, so Contains is false. The intersection
// follows the collection and gives b, a, with the second b dropped; the union then appends c once.
INSTANTIATE_TEST_SUITE_P(
    Cases, TagQueryTest,
    ::testing::Values(
        // No tags asked: all of them are there, none of them is shared.
        QueryCase{{"a", "b"}, {}, true, false, {}, {"a", "b"}}, QueryCase{{}, {}, true, false, {}, {}},
        QueryCase{{}, {"a"}, false, false, {}, {"a"}},
        QueryCase{{"a", "b", "c"}, {"c", "a"}, true, true, {"a", "c"}, {"a", "b", "c"}},
        QueryCase{{"a", "b"}, {"b", "x"}, false, true, {"b"}, {"a", "b", "x"}},
        QueryCase{{"a"}, {"x", "y"}, false, false, {}, {"a", "x", "y"}},
        // Case matters; duplicates come out once, in the first sequence's order.
        QueryCase{{"Tree"}, {"tree"}, false, false, {}, {"Tree", "tree"}},
        QueryCase{{"b", "a", "b"}, {"a", "b", "b", "c", "c"}, false, true, {"b", "a"}, {"b", "a", "c"}}));

TEST(TagCollectionTest, CountKeepsDuplicatesAndIterationKeepsAuthoredOrder) {
    const TagCollection tags{"b", "a", "b"};

    EXPECT_EQ(tags.Count(), 3U);
    // Copies through the iterators into a vector, so the comparison covers order and repeats. The
    // set queries drop repeats, but the stored tags do not.
    EXPECT_EQ(Tags(tags.begin(), tags.end()), (Tags{"b", "a", "b"}));
    EXPECT_EQ(TagCollection().Count(), 0U);
}

TEST(TagCollectionTest, AcceptsTagsWrittenInPlaceOrAsASingleItem) {
    const TagCollection tags{"Tree", "Big"};

    EXPECT_TRUE(tags.Contains({"Big", "Tree"}));
    EXPECT_FALSE(tags.HasIntersection({"Small"}));
    EXPECT_TRUE(tags.Contains(IEnumerableExt::Yield("Big")));
    // The same helper is given a string object here and a literal in the line before; both results
    // must be accepted as a sequence of tags.
    EXPECT_TRUE(tags.HasIntersection(IEnumerableExt::Yield(std::string("Tree"))));
    EXPECT_EQ(tags.GetUnion({"Small"}), (Tags{"Tree", "Big", "Small"}));
}

struct EqualsCase {
    Tags left;
    Tags right;
    bool equal;
};

class TagEqualsTest : public ::testing::TestWithParam<EqualsCase> {};

TEST_P(TagEqualsTest, SameCountAndContainsTheOther) {
    const EqualsCase& c = GetParam();
    const TagCollection left(c.left);
    const TagCollection right(c.right);

    // The overload is chosen by the static type of the pointer. The plain form, the interface
    // form, both operators and the static form must agree, which holds here because both sides
    // have exactly the same class.
    EXPECT_EQ(left.Equals(&right), c.equal);
    EXPECT_EQ(left.Equals(static_cast<const ITagCollection*>(&right)), c.equal);
    EXPECT_EQ(left == right, c.equal);
    EXPECT_EQ(left != right, !c.equal);
    EXPECT_EQ(TagCollection::Equals(&left, &right), c.equal);
}

// Counts are compared first, then whether the left contains the right. For {a, b} and {a, a} both
// counts are 2 and the left has a, so the result is true; the other way round the left lacks b, so
// it is false.
INSTANTIATE_TEST_SUITE_P(Cases, TagEqualsTest,
                         ::testing::Values(EqualsCase{{"a", "b"}, {"b", "a"}, true},
                                           EqualsCase{{"a"}, {"a", "b"}, false}, EqualsCase{{"a", "b"}, {"a"}, false},
                                           EqualsCase{{}, {}, true}, EqualsCase{{"a"}, {"A"}, false},
                                           // Duplicates count, so equality is not symmetric here.
                                           EqualsCase{{"a", "b"}, {"a", "a"}, true},
                                           EqualsCase{{"a", "a"}, {"a", "b"}, false}));

TEST(TagCollectionTest, EmptyReferencesEqualOnlyEachOther) {
    const TagCollection empty;

    EXPECT_TRUE(TagCollection::Equals(nullptr, nullptr));
    EXPECT_FALSE(TagCollection::Equals(&empty, nullptr));
    EXPECT_FALSE(TagCollection::Equals(nullptr, &empty));
    // A bare null and the two typed nulls below must all give false, even for a collection without
    // tags: no tags is not the same as no collection.
    EXPECT_FALSE(empty.Equals(nullptr));
    EXPECT_FALSE(empty.Equals(static_cast<const TagCollection*>(nullptr)));
    EXPECT_FALSE(empty.Equals(static_cast<const ITagCollection*>(nullptr)));
}

// Adds nothing but a different class. The inherited constructors let it hold the same tags as a
// plain collection, so a difference in the result can come from the class alone.
class SpecialTags final : public TagCollection {
public:
    using TagCollection::TagCollection;
};

TEST(TagCollectionTest, EqualsAnObjectOnlyOfExactlyTheSameClass) {
    const TagCollection plain{"a"};
    const SpecialTags special{"a"};
    const SpecialTags otherSpecial{"a"};

    // Equal tags are not enough in the interface form: the classes of both objects must match,
    // whichever side is asked.
    EXPECT_FALSE(plain.Equals(static_cast<const ITagCollection*>(&special)));
    EXPECT_FALSE(special.Equals(static_cast<const ITagCollection*>(&plain)));
    EXPECT_TRUE(special.Equals(static_cast<const ITagCollection*>(&otherSpecial)));
    EXPECT_TRUE(special.Equals(static_cast<const ITagCollection*>(&special)));
    // The collection form looks at the tags only.
    EXPECT_TRUE(plain.Equals(static_cast<const TagCollection*>(&special)));
}

}  // namespace
}  // namespace Tessel
