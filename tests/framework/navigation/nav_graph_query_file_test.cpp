// NavGraphQueryFile (velora-tool path): answers as JSON lines that read back exactly, and clear refusals.
#include "framework/navigation/nav_graph_query_file.h"

#include <limits>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log_capture.h"

namespace NavigationTest {
namespace {

using Tessel::NavGraphQueryFile;
using ::testing::HasSubstr;

// Three roads in a row with a blocker on the middle one; a point at each end and two units (the example of
// the tool's documentation).
constexpr const char* kExample = R"({
  "_vertices": [[0, 0], [10, 0], [20, 0], [30, 0]],
  "_edges": [
    {"_vertex1": 0, "_vertex2": 1, "_length": 10, "_relatedEdges": [1]},
    {"_vertex1": 1, "_vertex2": 2, "_length": 10, "_relatedEdges": [0, 2]},
    {"_vertex1": 2, "_vertex2": 3, "_length": 10, "_relatedEdges": [1]}
  ],
  "points": [
    {"position": [5, 0], "_radius": 1},
    {"position": [24, 1], "_center": [1, -1], "_radius": 1},
    {"position": [15, 0], "_radius": 1, "_obstacle": true}
  ],
  "queries": [
    {"start": 0, "end": 1},
    {"start": 0, "end": 1, "ignoreObstacles": true},
    {"start": [2, 3], "end": [8, -1]}
  ]
})";

TEST(NavGraphQueryFileTest, PrintsOneLinePerQueryThenThePointTables) {
    const std::string text = kExample;
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(NavGraphQueryFile::Run(text, "path_queries.json", out, errors), 0);
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(out.str(),
              "{\"cost\": 3.40282347e+38, \"route\": []}\n"
              "{\"cost\": 1008, \"route\": [[10, 0], \"marker\", [20, 0], [24, 0]]}\n"
              "{\"cost\": 6, \"route\": [[8, 0]]}\n"
              "{\"affectedEdges\": [{\"0\": [0.400000006, 0.600000024]}, {\"2\": [0.400000006, 0.600000024]}, "
              "{\"1\": [0.400000006, 0.600000024]}]}\n");
    // The largest float prints so that it reads back as itself.
    EXPECT_EQ(std::stof("3.40282347e+38"), std::numeric_limits<float>::max());
}

TEST(NavGraphQueryFileTest, RefusesBadFilesWithThePlaceAndExitStatus2) {
    const std::string graph =
        R"("_vertices": [[0, 0], [10, 0]], "_edges": [{"_vertex1": 0, "_vertex2": 1, "_length": 10}])";
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"{" + graph + R"(, "speed": 2})", "/speed: unknown field"},
        {R"({"_vertices": [[0, 0]], "_edges": [{"_vertex1": 0, "_vertex2": 3, "_length": 1}]})",
         "/_edges/0/_vertex2: vertex index 3 is out of range (there are 1)"},
        {R"({"_vertices": [[0, 0], [1, 0]], "_edges": [{"_vertex1": 0, "_vertex2": 1, "_length": 1, "_relatedEdges": [-1]}]})",
         "/_edges/0/_relatedEdges/0: edge index -1 is out of range"},
        {R"({"_vertices": [[0, "a"]]})", "/_vertices/0/1: expected a number"},
        {R"({"_vertices": [[0, 1e39]]})", "/_vertices/0/1: the number is out of range"},
        {R"({"_vertices": [[0, 0]], "_edges": [{"_vertex1": 0.5, "_vertex2": 0, "_length": 1}]})",
         "/_edges/0/_vertex1: expected a whole number"},
        {R"({"_edges": [{"_vertex1": 0, "_length": 1}]})", "/_edges/0/_vertex2: missing"},
        {R"({"_edges": [{"_vertex1": 0, "_vertex2": 0, "_length": 1}]})",
         "/_edges/0/_vertex1: vertex index 0 is out of range"},
        {"{" + graph + R"(, "queries": [{"start": 0, "end": [1, 1]}]})",
         "/queries/0/start: point index 0 is out of range (there are 0)"},
        {"{" + graph + R"(, "queries": [{"start": [0, 0]}]})", "/queries/0/end: missing"},
        {"{" + graph + R"(, "points": [{"_radius": 1, "_obstacle": 1}]})",
         "/points/0/_obstacle: expected true or false"},
        {"{" + graph + R"(, "points": [{"_radius": 1, "radius": 1}]})", "/points/0/radius: unknown field"},
        {R"({"_vertices": [[0, 0], [1, 0]], "_vertices": []})", "/_vertices"},
        {R"({"_vertices": [)", "not valid JSON"},
        {"[]", "expected an object"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream errors;
        EXPECT_EQ(NavGraphQueryFile::Run(c.text, "bad.json", out, errors), 2) << c.text;
        EXPECT_THAT(errors.str(), HasSubstr("bad.json: "));
        EXPECT_THAT(errors.str(), HasSubstr(c.message)) << c.text;
        EXPECT_EQ(out.str(), "") << c.text;
    }
}

TEST(NavGraphQueryFileTest, AGraphWithoutRoadsAnswersNoRouteForUnits) {
    std::ostringstream out;
    std::ostringstream errors;
    Engine::LogCapture log;
    EXPECT_EQ(NavGraphQueryFile::Run(R"({"queries": [{"start": [0, 0], "end": [1, 1], "ignoreObstacles": true}]})",
                                     "empty.json", out, errors),
              0);
    EXPECT_EQ(out.str(), "{\"cost\": 3.40282347e+38, \"route\": []}\n{\"affectedEdges\": []}\n");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no edges"));
}

}  // namespace
}  // namespace NavigationTest
