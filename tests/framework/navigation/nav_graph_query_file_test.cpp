// NavGraphQueryFile (velora-tool path): answers as JSON lines that read back exactly, and clear refusals.
#include "framework/navigation/nav_graph_query_file.h"

#include <algorithm>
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
        // An index above the largest signed number is out of range as written, not wrapped to a negative one.
        {R"({"_vertices": [[0, 0], [1, 0]], "_edges": [{"_vertex1": 0, "_vertex2": 18446744073709551615, "_length": 1}]})",
         "/_edges/0/_vertex2: vertex index 18446744073709551615 is out of range (there are 2)"},
        {R"({"_vertices": [[0, 0], [1, 0]], "_edges": [{"_vertex1": 0, "_vertex2": 1, "_length": 1, "_relatedEdges": [9223372036854775808]}]})",
         "/_edges/0/_relatedEdges/0: edge index 9223372036854775808 is out of range (there are 1)"},
        // Keys are written as JSON pointer tokens, and a line break in a key stays inside the one-line message.
        {R"({"points": [{"a/b~c": 1}]})", "/points/0/a~1b~0c: unknown field"},
        {R"({"queries": [{"start": 0, "sta\nrt": 1}]})", "/queries/0/sta\\u000art: unknown field"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream errors;
        EXPECT_EQ(NavGraphQueryFile::Run(c.text, "bad.json", out, errors), 2) << c.text;
        EXPECT_THAT(errors.str(), ::testing::StartsWith("bad.json: "));
        EXPECT_THAT(errors.str(), HasSubstr(c.message)) << c.text;
        EXPECT_EQ(errors.str().find('\n'), errors.str().size() - 1) << "one line: " << errors.str();
        EXPECT_EQ(out.str(), "") << c.text;
    }
}

// Work grows with (points + queries) x (edges + related edges); a file asking for more than the bound is refused
// before any search runs, so no file can keep the tool busy for hours or print gigabytes.
TEST(NavGraphQueryFileTest, RefusesFilesThatAskForTooMuchWork) {
    const auto file = [](std::size_t related, std::size_t queries, std::size_t points) {
        std::string text = R"({"_vertices": [[0, 0], [1, 0]], "_edges": [{"_vertex1": 0, "_vertex2": 1, "_length": 1, )"
                           R"("_relatedEdges": [)";
        for (std::size_t i = 0; i < related; ++i) text += i == 0 ? "0" : ",0";
        text += R"(]}], "points": [)";
        for (std::size_t i = 0; i < points; ++i) text += std::string(i == 0 ? "" : ",") + R"({"_radius": 1})";
        text += R"(], "queries": [)";
        for (std::size_t i = 0; i < queries; ++i)
            text += std::string(i == 0 ? "" : ",") + R"({"start": [0, 0], "end": [1, 0]})";
        return text + "]}";
    };
    // 1024 searches over an edge with 32768 related entries: just over the bound.
    struct Case {
        std::size_t related, queries, points;
        const char* where;
    };
    const Case cases[] = {{32768, 1024, 0, "/queries: too much to answer at once"},
                          {32768, 0, 1024, "/points: too much to answer at once"},
                          {32768, 512, 512, "/queries: too much to answer at once"}};
    for (const Case& c : cases) {
        ASSERT_GT((c.queries + c.points) * (1 + c.related), NavGraphQueryFile::kMaxWork);
        std::ostringstream out;
        std::ostringstream errors;
        Engine::LogCapture log;
        EXPECT_EQ(NavGraphQueryFile::Run(file(c.related, c.queries, c.points), "big.json", out, errors), 2);
        EXPECT_THAT(errors.str(), HasSubstr(c.where));
        EXPECT_EQ(out.str(), "");
    }
    // Far below the bound the same shape is answered.
    std::ostringstream out;
    std::ostringstream errors;
    Engine::LogCapture log;
    EXPECT_EQ(NavGraphQueryFile::Run(file(64, 4, 4), "small.json", out, errors), 0) << errors.str();
    const std::string answers = out.str();
    EXPECT_EQ(std::count(answers.begin(), answers.end(), '\n'), 5) << "four queries and the tables";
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
