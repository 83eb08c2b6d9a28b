// Baking road graphs: lengths and related edges from the vertices, wherever the graph sits in a file.
#include "framework/navigation/nav_graph_baker.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Json = nlohmann::ordered_json;

// Feeds JSON scenes to BakeNavGraphs, which rewrites them in place and returns a report of graphs,
// edges and problems. The tests read the baked lengths and relations back from the same JSON, then
// cover broken entries and a file with nothing to bake. An edge is identified by its index in the
// authored list, and two edges are related when they share a vertex.
TEST(NavGraphBakerTest, LengthsAndRelatedEdgesComeFromTheVerticesOfEveryGraphInTheFile) {
    // A T crossing (edges 0–2 meet at vertex 1) with a spur off its stem, inside a scene object, and stale
    // authored values that the bake replaces.
    Json scene = Json::parse(R"({"objects": [
        {"name": "Roads", "components": [{"class": "NavGraph",
            "_vertices": [[0, 0], [3, 0], [6, 0], [3, 4], [3, 8, 0]],
            "_edges": [{"_vertex1": 0, "_vertex2": 1, "_length": 99, "_relatedEdges": [3]},
                       {"_vertex1": 1, "_vertex2": 2},
                       {"_vertex1": 3, "_vertex2": 1},
                       {"_vertex1": 3, "_vertex2": 4}]}]},
        {"name": "Other", "graph": {"_vertices": [[0, 0], [1, 1]], "_edges": [{"_vertex1": 1, "_vertex2": 0}]}}]})");
    const Tessel::NavGraphBakeReport report = Tessel::BakeNavGraphs(scene);
    EXPECT_THAT(report.problems, IsEmpty());
    // The graphs sit at different depths and under different keys, one in a component list and one
    // under "graph". The edge total adds up over both, 4 + 1.
    EXPECT_EQ(report.graphs, 2);
    EXPECT_EQ(report.edges, 5);

    const Json& edges = scene["objects"][0]["components"][0]["_edges"];
    struct Expected {
        float length;
        std::vector<int> related;
    };
    // Edge 2 runs from (3, 4) to (3, 0), so its length is 4; it meets edges 0 and 1 at vertex 1
    // and edge 3 at vertex 3, giving {0, 1, 3}. The lists are compared in order, so they must be
    // ascending and must not hold the edge itself.
    const std::vector<Expected> expected{{3.0f, {1, 2}}, {3.0f, {0, 2}}, {4.0f, {0, 1, 3}}, {4.0f, {2}}};
    for (std::size_t e = 0; e < expected.size(); ++e) {
        EXPECT_EQ(edges[e]["_length"].get<float>(), expected[e].length) << "edge " << e;
        EXPECT_EQ(edges[e]["_relatedEdges"].get<std::vector<int>>(), expected[e].related) << "edge " << e;
    }
    const Json& other = scene["objects"][1]["graph"]["_edges"][0];
    // The root is taken in double and rounded to float once, and the comparison is exact, so the
    // baked value must come out as the same float.
    EXPECT_EQ(other["_length"].get<float>(), static_cast<float>(std::sqrt(2.0)));
    EXPECT_THAT(other["_relatedEdges"].get<std::vector<int>>(), IsEmpty());
    // Keys keep their authored order; new ones are appended.
    std::vector<std::string> keys;
    // Edge 1 is used because it was authored without either baked key; edge 0 already had both.
    // The order can be checked only because ordered_json keeps insertion order.
    for (const auto& item : edges[1].items()) keys.push_back(item.key());
    EXPECT_THAT(keys, ElementsAre("_vertex1", "_vertex2", "_length", "_relatedEdges"));
}

TEST(NavGraphBakerTest, BrokenVerticesAndEdgesAreReportedWhereTheyAreAndTakePartInNoRelation) {
    // Only edges 0 and 6 are good. Vertices 1 and 3 lie at the same place, so edge 3 has no length
    // although its ends differ, while edge 4 names one vertex twice.
    Json graph = Json::parse(R"({"_vertices": [[0, 0], [2, 0], "here", [2, 0], [4, 0]],
        "_edges": [{"_vertex1": 0, "_vertex2": 1},
                   {"_vertex1": 1, "_vertex2": 7},
                   {"_vertex1": 1, "_vertex2": 2},
                   {"_vertex1": 1, "_vertex2": 3},
                   {"_vertex1": 1, "_vertex2": 1},
                   7,
                   {"_vertex1": 1, "_vertex2": 4}]})");
    const Tessel::NavGraphBakeReport report = Tessel::BakeNavGraphs(graph);
    // Problems are expected with vertices first, then edges by index, each led by its path in the
    // file. The broken vertex still counts towards the range of 5, so later vertices keep their
    // numbers.
    EXPECT_THAT(report.problems, ElementsAre("/_vertices/2: a vertex is [x, y] with finite numbers",
                                             "/_edges/1: _vertex1 and _vertex2 must name vertices (0 to 5 exclusive)",
                                             "/_edges/2: one of its vertices is not usable",
                                             "/_edges/3: the edge has no length (both ends at one place)",
                                             "/_edges/4: the edge has no length (both ends at one place)",
                                             "/_edges/5: an edge is an object with _vertex1 and _vertex2"));
    EXPECT_EQ(report.edges, 2);
    // Edges 2, 3 and 4 name vertex 1 as well, yet only edge 6 is listed. It keeps its authored
    // index 6, as the skipped edges are not renumbered away.
    EXPECT_EQ(graph["_edges"][0]["_relatedEdges"].get<std::vector<int>>(), std::vector<int>{6});
    EXPECT_EQ(graph["_edges"][6]["_relatedEdges"].get<std::vector<int>>(), std::vector<int>{0});
    EXPECT_FALSE(graph["_edges"][1].contains("_length"));
}

TEST(NavGraphBakerTest, AFileWithoutAGraphBakesNothing) {
    // The vertices belong to one object and the edges to another, so neither object has both keys
    // and no graph is counted.
    Json plain = Json::parse(R"({"objects": [{"name": "A", "_vertices": [[0, 0]]}], "_edges": []})");
    const Tessel::NavGraphBakeReport report = Tessel::BakeNavGraphs(plain);
    EXPECT_EQ(report.graphs, 0);
    EXPECT_THAT(report.problems, IsEmpty());
}

}  // namespace
