// NavGraphBaker: lengths and related edges from the vertices, with every problem located.
#include "framework/navigation/nav_graph_baker.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/asset/json_pointer.h"

namespace Tessel {

namespace {

// Finds road graphs in a JSON document and writes the computed edge fields back in place.
// BakeNavGraphs walks the document with its own stack and hands each graph, with its JSON pointer,
// to BakeGraph. That function reads the vertices, then checks edges and stores lengths, and last
// relates the edges that passed. The readers return nothing for bad data instead of throwing, so a
// faulty entry becomes a line in the shared report while the rest is still baked.
struct Point {
    double x;
    double y;
};

std::optional<Point> ReadVertex(const nlohmann::ordered_json& value) {
    if (!value.is_array() || value.size() < 2 || value.size() > 3) return std::nullopt;
    for (const auto& number : value) {
        if (!number.is_number()) return std::nullopt;
    }
    const Point point{value[0].get<double>(), value[1].get<double>()};
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return std::nullopt;
    return point;
}

// Accepts JSON integers only, so 2.0 is refused. An unsigned value too large for int64 turns
// negative in the conversion and fails the range test as well.
std::optional<std::size_t> ReadIndex(const nlohmann::ordered_json& edge, const char* key, std::size_t count) {
    const auto found = edge.find(key);
    if (found == edge.end() || !found->is_number_integer()) return std::nullopt;
    const auto index = found->get<std::int64_t>();
    if (index < 0 || static_cast<std::uint64_t>(index) >= count) return std::nullopt;
    return static_cast<std::size_t>(index);
}

void BakeGraph(nlohmann::ordered_json& graph, const std::string& pointer, NavGraphBakeReport& report) {
    // Both keys must already exist, as the caller checks: ordered_json would append a missing one,
    // and that could move the value the other reference names.
    nlohmann::ordered_json& vertices = graph["_vertices"];
    nlohmann::ordered_json& edges = graph["_edges"];
    ++report.graphs;

    std::vector<std::optional<Point>> points;
    points.reserve(vertices.size());
    for (std::size_t v = 0; v < vertices.size(); ++v) {
        // Unusable vertices keep an empty entry, so positions in `points` still match the indices
        // that edges name.
        points.push_back(ReadVertex(vertices[v]));
        if (!points.back()) {
            report.problems.push_back(pointer + "/_vertices/" + std::to_string(v) +
                                      ": a vertex is [x, y] with finite numbers");
        }
    }

    // Each usable edge's two vertex indices; unusable edges get none.
    std::vector<std::optional<std::pair<std::size_t, std::size_t>>> ends(edges.size());
    for (std::size_t e = 0; e < edges.size(); ++e) {
        const std::string at = pointer + "/_edges/" + std::to_string(e);
        nlohmann::ordered_json& edge = edges[e];
        if (!edge.is_object()) {
            report.problems.push_back(at + ": an edge is an object with _vertex1 and _vertex2");
            continue;
        }
        const auto v1 = ReadIndex(edge, "_vertex1", points.size());
        const auto v2 = ReadIndex(edge, "_vertex2", points.size());
        if (!v1 || !v2) {
            report.problems.push_back(at + ": _vertex1 and _vertex2 must name vertices (0 to " +
                                      std::to_string(points.size()) + " exclusive)");
            continue;
        }
        if (!points[*v1] || !points[*v2]) {
            report.problems.push_back(at + ": one of its vertices is not usable");
            continue;
        }
        const double length = std::hypot(points[*v2]->x - points[*v1]->x, points[*v2]->y - points[*v1]->y);
        // Two different vertices at the same place, say both at (1, 1), pass the index test and
        // are caught by the length.
        if (*v1 == *v2 || !(length > 0.0)) {
            report.problems.push_back(at + ": the edge has no length (both ends at one place)");
            continue;
        }
        ends[e] = std::make_pair(*v1, *v2);
        edge["_length"] = static_cast<float>(length);
    }

    // Relations need a second pass because an edge may share a vertex with one that comes later in
    // the list. Edges 0-1, 1-2 and 2-3 get the lists [1], [0, 2] and [1].
    for (std::size_t e = 0; e < edges.size(); ++e) {
        if (!ends[e]) continue;
        nlohmann::ordered_json related = nlohmann::ordered_json::array();
        for (std::size_t other = 0; other < edges.size(); ++other) {
            if (other == e || !ends[other]) continue;
            const auto [a1, a2] = *ends[e];
            const auto [b1, b2] = *ends[other];
            // A single test covers all four pairings, so an edge sharing both vertices is still
            // listed once.
            if (a1 == b1 || a1 == b2 || a2 == b1 || a2 == b2) related.push_back(static_cast<std::int32_t>(other));
        }
        // Replaces any earlier list, so baking the same document again does not add duplicates.
        edges[e]["_relatedEdges"] = std::move(related);
        ++report.edges;
    }
}

}  // namespace

NavGraphBakeReport BakeNavGraphs(nlohmann::ordered_json& document) {
    NavGraphBakeReport report;
    // Depth first in document order, without recursion.
    std::vector<std::pair<nlohmann::ordered_json*, std::string>> pending{{&document, ""}};
    while (!pending.empty()) {
        auto [node, pointer] = std::move(pending.back());
        pending.pop_back();
        std::vector<std::pair<nlohmann::ordered_json*, std::string>> children;
        if (node->is_object()) {
            const auto vertices = node->find("_vertices");
            const auto edges = node->find("_edges");
            if (vertices != node->end() && edges != node->end() && vertices->is_array() && edges->is_array()) {
                BakeGraph(*node, pointer, report);
                // The inside of a graph is not searched further. The queued pointers therefore
                // stay valid, since keys are only added to edge objects that were never queued.
                continue;
            }
            for (auto& [key, value] : node->items())
                children.emplace_back(&value, pointer + "/" + Engine::JsonPointerToken(key));
        } else if (node->is_array()) {
            for (std::size_t i = 0; i < node->size(); ++i) {
                children.emplace_back(&(*node)[i], pointer + "/" + std::to_string(i));
            }
        }
        // The stack hands out its last entry first, so children go on in reverse: for /a and /b,
        // /b is pushed before /a and /a is visited first. This keeps problems in document order.
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(std::move(*it));
    }
    return report;
}

}  // namespace Tessel
