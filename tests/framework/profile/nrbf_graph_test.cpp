// Graph: objects are found by any id a file may give them, and an id is taken only once.
#include "framework/profile/nrbf/nrbf_graph.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace FrameworkTest {
namespace {

using Tessel::Nrbf::Graph;
using Tessel::Nrbf::Object;

Object Text(std::string text) {
    Object object;
    object.kind = Object::Kind::String;
    object.text = std::move(text);
    return object;
}

TEST(NrbfGraphTest, FindsEveryObjectByItsIdThroughGrowth) {
    // Ids in sequence (as writers give them), negative ones (inline values), ids sharing their low bits,
    // and the extremes.
    std::vector<std::int32_t> ids;
    for (std::int32_t i = 1; i <= 3000; ++i) ids.push_back(i);
    for (std::int32_t i = 1; i <= 500; ++i) ids.push_back(-i);
    for (std::int32_t i = 1; i <= 500; ++i) ids.push_back(i << 20);
    ids.push_back(std::numeric_limits<std::int32_t>::max());
    ids.push_back(std::numeric_limits<std::int32_t>::min());

    Graph graph;
    for (const std::int32_t id : ids) ASSERT_TRUE(graph.Add(id, Text(std::to_string(id)))) << id;
    EXPECT_EQ(graph.ObjectCount(), ids.size());
    for (const std::int32_t id : ids) {
        const Object* found = graph.Find(id);
        ASSERT_NE(found, nullptr) << id;
        EXPECT_EQ(found->text, std::to_string(id));
    }
    for (const std::int32_t missing : {0, 3001, -501, 7 << 20 | 1, 1 << 30}) EXPECT_EQ(graph.Find(missing), nullptr);
}

TEST(NrbfGraphTest, AnIdIsTakenOnceAndAnEmptyGraphFindsNothing) {
    Graph graph;
    EXPECT_EQ(graph.Find(1), nullptr);
    ASSERT_TRUE(graph.Add(5, Text("first")));
    EXPECT_FALSE(graph.Add(5, Text("second")));
    EXPECT_EQ(graph.ObjectCount(), 1u);
    EXPECT_EQ(graph.Find(5)->text, "first");

    // A moved graph still answers, from the same objects.
    const Object* before = graph.Find(5);
    const Graph moved = std::move(graph);
    EXPECT_EQ(moved.Find(5), before);
}

}  // namespace
}  // namespace FrameworkTest
