// Graph: objects are found by any id, an id is taken once, and what the graph keeps stays in place.
#include "framework/profile/nrbf/nrbf_graph.h"

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

namespace FrameworkTest {
namespace {

using Tessel::Nrbf::Graph;
using Tessel::Nrbf::Object;

// The text is stored in the graph and the object refers to that stored text, so callers may pass a
// temporary string.
Object Text(Graph& graph, const std::string& text) {
    Object object;
    object.kind = Object::Kind::String;
    object.text = graph.KeepText(text);
    return object;
}

TEST(NrbfGraphTest, FindsEveryObjectByItsIdThroughGrowth) {
    // Ids in sequence (as writers give them), negative ones (inline values), ids sharing their low bits,
    // and the extremes.
    std::vector<std::int32_t> ids;
    // The ranges do not overlap: the shifted ids run from 1048576 to 524288000, so all 4002 ids
    // are distinct and each Add must succeed.
    for (std::int32_t i = 1; i <= 3000; ++i) ids.push_back(i);
    for (std::int32_t i = 1; i <= 500; ++i) ids.push_back(-i);
    for (std::int32_t i = 1; i <= 500; ++i) ids.push_back(i << 20);
    ids.push_back(std::numeric_limits<std::int32_t>::max());
    ids.push_back(std::numeric_limits<std::int32_t>::min());

    Graph graph;
    for (const std::int32_t id : ids) ASSERT_TRUE(graph.Add(id, Text(graph, std::to_string(id)))) << id;
    EXPECT_EQ(graph.ObjectCount(), ids.size());
    for (const std::int32_t id : ids) {
        const Object* found = graph.Find(id);
        ASSERT_NE(found, nullptr) << id;
        EXPECT_EQ(found->text, std::to_string(id));
    }
    // Ids close to the ones in use: just outside each sequence, one above a shifted id, and 1 <<
    // 30, which has the same clear low bits as the shifted ones but lies beyond them.
    for (const std::int32_t missing : {0, 3001, -501, 7 << 20 | 1, 1 << 30}) EXPECT_EQ(graph.Find(missing), nullptr);
}

TEST(NrbfGraphTest, AnIdIsTakenOnceAndAnEmptyGraphFindsNothing) {
    Graph graph;
    EXPECT_EQ(graph.Find(1), nullptr);
    ASSERT_TRUE(graph.Add(5, Text(graph, "first")));
    // The refused second Add must leave the first object and the count as they were.
    EXPECT_FALSE(graph.Add(5, Text(graph, "second")));
    EXPECT_EQ(graph.ObjectCount(), 1u);
    EXPECT_EQ(graph.Find(5)->text, "first");

    // A moved graph still answers, from the same objects.
    const Object* before = graph.Find(5);
    const Graph moved = std::move(graph);
    // Compares addresses: a move hands over the objects without relocating them, so pointers from
    // Find stay valid.
    EXPECT_EQ(moved.Find(5), before);
}

TEST(NrbfGraphTest, KeptValuesAndTextsStayInPlaceThroughGrowthAndMoves) {
    // Runs of every length, among them runs longer than any block, interleaved as a reader keeps them.
    Graph graph;
    std::vector<std::span<const Tessel::Nrbf::Value>> runs;
    std::vector<std::string_view> texts;
    for (std::int32_t i = 0; i < 3000; ++i) {
        // Six runs, at i = 7, 507 and so on to 2507, have 70000 values; the rest have 0 to 8.
        const std::size_t length = i % 500 == 7 ? 70000 : static_cast<std::size_t>(i % 9);
        std::vector<Tessel::Nrbf::Value> values(length);
        // Short runs start 100 apart, so no two of them share a value and one overwritten by
        // another is noticed; i = 12 holds 1200, 1201 and 1202.
        for (std::size_t k = 0; k < length; ++k) values[k] = static_cast<std::int32_t>(i * 100 + k);
        runs.push_back(graph.KeepValues(values));
        texts.push_back(graph.KeepText(i % 700 == 3 ? std::string(40000, 'x') : "text " + std::to_string(i)));
    }
    const Graph moved = std::move(graph);
    // The spans and views were taken while the graph was still growing and are read after the
    // move; storage that reallocated would leave them dangling.
    for (std::int32_t i = 0; i < 3000; ++i) {
        const std::span<const Tessel::Nrbf::Value> run = runs[static_cast<std::size_t>(i)];
        ASSERT_EQ(run.size(), i % 500 == 7 ? 70000u : static_cast<std::size_t>(i % 9)) << i;
        for (std::size_t k = 0; k < run.size(); ++k) {
            ASSERT_EQ(std::get<std::int32_t>(run[k]), static_cast<std::int32_t>(i * 100 + k)) << i << ' ' << k;
        }
        const std::string_view text = texts[static_cast<std::size_t>(i)];
        if (i % 700 == 3) {
            EXPECT_EQ(text, std::string(40000, 'x')) << i;
        } else {
            EXPECT_EQ(text, "text " + std::to_string(i));
        }
    }
    EXPECT_TRUE(graph.KeepValues({}).empty());
    EXPECT_TRUE(graph.KeepText("").empty());
}

TEST(NrbfGraphTest, AMovedFromGraphIsEmptyAndUsable) {
    Graph graph;
    graph.rootId = 3;
    ASSERT_TRUE(graph.Add(3, Text(graph, "root")));
    Graph moved = std::move(graph);
    // Reading a moved-from graph is intended here: the move must reset its objects and rootId, so
    // that id 3 is free again.
    EXPECT_EQ(graph.ObjectCount(), 0u);
    EXPECT_EQ(graph.Find(3), nullptr);
    EXPECT_EQ(graph.rootId, 0);
    ASSERT_TRUE(graph.Add(3, Text(graph, "again")));
    EXPECT_EQ(graph.Find(3)->text, "again");
    EXPECT_EQ(moved.Find(3)->text, "root");
}

}  // namespace
}  // namespace FrameworkTest
