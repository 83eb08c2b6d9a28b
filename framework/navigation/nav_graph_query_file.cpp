// NavGraphQueryFile: reading, checking and answering a file of road-graph path queries.
#include "framework/navigation/nav_graph_query_file.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/asset/json_pointer.h"
#include "engine/content/json_reader.h"
#include "framework/navigation/nav_graph_affected_edges.h"
#include "framework/navigation/nav_graph_edge.h"
#include "framework/navigation/nav_graph_edge_position.h"
#include "framework/navigation/nav_graph_network.h"

namespace Tessel {

namespace {

using Json = nlohmann::json;

// A problem in the file, with the JSON pointer of the value concerned.
class BadInput : public std::runtime_error {
public:
    // The pointer goes in front of the text, so what() already reads as "/edges/3: message" and
    // Run only has to add the file's name before it.
    BadInput(const std::string& where, const std::string& what) : std::runtime_error(where + ": " + what) {}
};

// A message kept on one line: control characters (a key may hold a line break) are shown as \u escapes.
std::string OneLine(std::string_view text) {
    std::string line;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            line += fmt::format("\\u{:04x}", byte);
        } else {
            line += c;
        }
    }
    return line;
}

// An unknown key is refused rather than skipped, so a misspelled optional field cannot silently
// fall back to its default. The file's top level is passed as an empty `where`: it is reported as
// "/", and its keys still get a single slash, as in "/points".
void CheckKeys(const Json& object, const std::string& where, const std::set<std::string>& known) {
    if (!object.is_object()) throw BadInput(where.empty() ? "/" : where, "expected an object");
    for (const auto& item : object.items()) {
        if (known.count(item.key()) == 0)
            throw BadInput(where + "/" + Engine::JsonPointerToken(item.key()), "unknown field");
    }
}

// The value is read as a double so that its range can be tested before narrowing: 1e39 is a valid
// double but does not fit a float, and is refused here. Every coordinate, length and radius in the
// file goes through this check and is therefore finite.
float Number(const Json& value, const std::string& where) {
    if (!value.is_number()) throw BadInput(where, "expected a number");
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        throw BadInput(where, "the number is out of range");
    }
    return static_cast<float>(number);
}

// Accepts 0 up to count - 1, so with a count of 0 every index is refused. A number written with a
// fraction, such as 2.0, is a float to the JSON library and is refused too. `what` only names the
// kind of index in the message.
std::int32_t Index(const Json& value, const std::string& where, std::size_t count, const char* what) {
    if (!value.is_number_integer()) throw BadInput(where, "expected a whole number");
    const auto outOfRange = [&](const std::string& index) {
        return BadInput(where, fmt::format("{} index {} is out of range (there are {})", what, index, count));
    };
    // Unsigned numbers are read as such: one above the largest signed number must not wrap to a negative index.
    if (value.is_number_unsigned()) {
        const auto index = value.get<std::uint64_t>();
        if (index >= count) throw outOfRange(std::to_string(index));
        return static_cast<std::int32_t>(index);
    }
    const auto index = value.get<std::int64_t>();
    if (index < 0 || static_cast<std::uint64_t>(index) >= count) throw outOfRange(std::to_string(index));
    return static_cast<std::int32_t>(index);
}

Engine::Vec2 Point(const Json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 2) throw BadInput(where, "expected [x, y]");
    return {Number(value[0], where + "/0"), Number(value[1], where + "/1")};
}

bool Flag(const Json& value, const std::string& where) {
    if (!value.is_boolean()) throw BadInput(where, "expected true or false");
    return value.get<bool>();
}

// A list left out of the file counts as an empty one. The empty list is static because a reference
// to it is returned and must stay valid after the call.
const Json& Array(const Json& file, const char* key) {
    static const Json kEmpty = Json::array();
    auto it = file.find(key);
    if (it == file.end()) return kEmpty;
    if (!it->is_array()) throw BadInput(std::string("/") + key, "expected a list");
    return *it;
}

// Nine significant digits are enough for any float to read back as the same value: 0.1f is written
// as 0.100000001. A query without a route shows the largest float, 3.40282347e+38, as its cost.
std::string Float(float value) { return fmt::format("{:.9g}", value); }

struct PointInput {
    Engine::Vec2 center;
    float radius = 0;
    bool obstacle = false;
};

// One end of a query: a point's table, or a unit position snapped to the nearest road.
struct QueryEnd {
    // When set, this indexes both the file's points and the tables Run builds from them, and
    // `position` is not read.
    std::optional<std::size_t> point;
    Engine::Vec2 position;
};

struct QueryInput {
    QueryEnd start;
    QueryEnd end;
    bool ignoreObstacles = false;
};

// An array is taken as a position and anything else as a point index, so a string here is reported
// as "expected a whole number".
QueryEnd ReadEnd(const Json& value, const std::string& where, std::size_t pointCount) {
    QueryEnd end;
    if (value.is_array()) {
        end.position = Point(value, where);
    } else {
        end.point = static_cast<std::size_t>(Index(value, where, pointCount, "point"));
    }
    return end;
}

struct Input {
    std::vector<Engine::Vec2> vertices;
    std::vector<NavGraphEdge> edges;
    std::vector<PointInput> points;
    std::vector<QueryInput> queries;
};

// The lists are read in order of dependence: edges are checked against the number of vertices, and
// query ends against the number of points. The first problem found ends the reading with a
// BadInput.
Input Read(std::string_view text) {
    Engine::JsonReadResult read = Engine::ReadJson(text);
    if (!read.ok) throw BadInput("/", "not valid JSON: " + read.error);
    // The loop never gets past its first turn: any notice from the reader refuses the file, even
    // though the text was parsed.
    for (const Engine::JsonNotice& notice : read.notices) throw BadInput(notice.pointer, notice.message);
    const Json& file = read.value;
    CheckKeys(file, "", {"_vertices", "_edges", "points", "queries"});
    Input input;
    const Json& vertices = Array(file, "_vertices");
    for (std::size_t i = 0; i < vertices.size(); ++i)
        input.vertices.push_back(Point(vertices[i], fmt::format("/_vertices/{}", i)));
    const Json& edges = Array(file, "_edges");
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const std::string where = fmt::format("/_edges/{}", i);
        CheckKeys(edges[i], where, {"_vertex1", "_vertex2", "_length", "_relatedEdges"});
        // The presence of the keys is settled first because operator[] on a const JSON object must
        // not be given a missing key.
        for (const char* key : {"_vertex1", "_vertex2", "_length"}) {
            if (!edges[i].contains(key)) throw BadInput(where + "/" + key, "missing");
        }
        NavGraphEdge edge;
        edge._vertex1 = Index(edges[i]["_vertex1"], where + "/_vertex1", input.vertices.size(), "vertex");
        edge._vertex2 = Index(edges[i]["_vertex2"], where + "/_vertex2", input.vertices.size(), "vertex");
        // Only the range is checked here. An edge with a zero or negative length is accepted by
        // the reader and later left out of the graph by Init.
        edge._length = Number(edges[i]["_length"], where + "/_length");
        if (edges[i].contains("_relatedEdges")) {
            const Json& related = edges[i]["_relatedEdges"];
            if (!related.is_array()) throw BadInput(where + "/_relatedEdges", "expected a list");
            for (std::size_t r = 0; r < related.size(); ++r) {
                // The limit is the size of the JSON list, not of input.edges, which is still
                // growing: edge 0 may name edge 5 as related.
                edge._relatedEdges.push_back(
                    Index(related[r], fmt::format("{}/_relatedEdges/{}", where, r), edges.size(), "edge"));
            }
        }
        input.edges.push_back(std::move(edge));
    }
    const Json& points = Array(file, "points");
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string where = fmt::format("/points/{}", i);
        CheckKeys(points[i], where, {"position", "_center", "_radius", "_obstacle"});
        PointInput point;
        Engine::Vec2 position;
        Engine::Vec2 offset;
        if (points[i].contains("position")) position = Point(points[i]["position"], where + "/position");
        if (points[i].contains("_center")) offset = Point(points[i]["_center"], where + "/_center");
        if (points[i].contains("_radius")) point.radius = Number(points[i]["_radius"], where + "/_radius");
        if (points[i].contains("_obstacle")) point.obstacle = Flag(points[i]["_obstacle"], where + "/_obstacle");
        // The same sum as NavGraphPoint::WorldCenter: a position of [10, 5] with a _center of [1,
        // -2] puts the circle at [11, 3].
        point.center = position + offset;
        input.points.push_back(point);
    }
    const Json& queries = Array(file, "queries");
    for (std::size_t i = 0; i < queries.size(); ++i) {
        const std::string where = fmt::format("/queries/{}", i);
        CheckKeys(queries[i], where, {"start", "end", "ignoreObstacles"});
        for (const char* key : {"start", "end"}) {
            if (!queries[i].contains(key)) throw BadInput(where + "/" + key, "missing");
        }
        QueryInput query;
        query.start = ReadEnd(queries[i]["start"], where + "/start", input.points.size());
        query.end = ReadEnd(queries[i]["end"], where + "/end", input.points.size());
        if (queries[i].contains("ignoreObstacles")) {
            query.ignoreObstacles = Flag(queries[i]["ignoreObstacles"], where + "/ignoreObstacles");
        }
        input.queries.push_back(query);
    }
    // Every point meets every edge and every search may visit every edge and related entry: refuse files
    // whose answers would take longer than any real level's (and print more than anyone reads).
    std::uint64_t related = 0;
    for (const NavGraphEdge& edge : input.edges) related += edge._relatedEdges.size();
    // With 3 points, 2 queries and 10 edges of 4 related entries each, the work is (3 + 2) x (10 +
    // 40) = 250. A product equal to the limit still passes.
    const std::uint64_t searches = input.points.size() + input.queries.size();
    const std::uint64_t graph = input.edges.size() + related;
    if (searches * graph > NavGraphQueryFile::kMaxWork) {
        throw BadInput(input.queries.empty() ? "/points" : "/queries",
                       fmt::format("too much to answer at once: ({} points + {} queries) x ({} edges + {} related "
                                   "edges) is more than {}; split the file",
                                   input.points.size(), input.queries.size(), input.edges.size(), related,
                                   NavGraphQueryFile::kMaxWork));
    }
    return input;
}

}  // namespace

// Returns 0 once everything is answered and 2 when the file is refused. Reading finishes before
// the first write to `out`, so a refused file leaves only one line in `errors`.
int NavGraphQueryFile::Run(std::string_view text, std::string_view name, std::ostream& out, std::ostream& errors) {
    Input input;
    try {
        input = Read(text);
    } catch (const BadInput& problem) {
        errors << OneLine(name) << ": " << OneLine(problem.what()) << "\n";
        return 2;
    }

    // The network keeps references to these two vectors, so `input` has to outlive it and neither
    // vector may be resized from here on.
    NavGraphNetwork network(input.vertices, input.edges);
    network.Init();
    std::vector<NavGraphAffectedEdges> tables(input.points.size());
    for (std::size_t i = 0; i < input.points.size(); ++i) {
        // All points are placed before the first query is answered, so a blocker cuts the roads
        // for every query wherever it stands in the list. tables[i] belongs to points[i].
        network.IntersectCircle(input.points[i].center, input.points[i].radius, input.points[i].obstacle, tables[i]);
    }

    // The answers are written as they are found: a valid file fails no more, and large answers are not held.
    for (const QueryInput& query : input.queries) {
        // Both units live outside the lambda because it returns a reference to one of them, which
        // GetPath reads later. The spelled-out return type lets a table and a unit come back as
        // the same base class.
        NavGraphEdgePosition startUnit;
        NavGraphEdgePosition endUnit;
        auto resolve = [&](const QueryEnd& end, NavGraphEdgePosition& unit) -> const NavGraphPositionSet& {
            if (end.point) return tables[*end.point];
            Engine::Vec2 position = end.position;
            // AddAgent moves the position onto the road, hence the copy. Without a usable edge the
            // index becomes -1, which the search passes over, and the query is answered with no
            // route.
            network.AddAgent(position, unit.edgeIndex, unit.parameters[0]);
            return unit;
        };
        const NavGraphPositionSet& start = resolve(query.start, startUnit);
        const NavGraphPositionSet& end = resolve(query.end, endUnit);
        NavGraphPathStack stack;
        const float cost = network.GetPath(start, end, &stack, query.ignoreObstacles);
        out << "{\"cost\": " << Float(cost) << ", \"route\": [";
        // The next point to walk to is at the back of the stack, so it is read in reverse: a stack
        // of [end, B, A] is written as A, B, end.
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            if (it != stack.rbegin()) out << ", ";
            if (NavGraphNetwork::IsMarker(*it)) {
                out << "\"marker\"";
            } else {
                out << "[" << Float(it->x) << ", " << Float(it->y) << "]";
            }
        }
        out << "]}\n";
    }
    // The last line holds one object per point, in file order, and a point whose table has no
    // entries gives {}. Edge indices are quoted because JSON keys must be strings, and a slot
    // without a crossing shows as -1.
    out << "{\"affectedEdges\": [";
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (i > 0) out << ", ";
        out << "{";
        bool first = true;
        for (const auto& [edge, slots] : tables[i].Entries()) {
            if (!first) out << ", ";
            first = false;
            out << "\"" << edge << "\": [" << Float(slots[0]) << ", " << Float(slots[1]) << "]";
        }
        out << "}";
    }
    out << "]}\n";
    return 0;
}

}  // namespace Tessel
