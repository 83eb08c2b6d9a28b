// NavGraphBaker: fills in the derived fields of authored road graphs — edge lengths and related edges.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Tessel {

struct NavGraphBakeReport {
    // Road graphs found and edges baked.
    int graphs = 0;
    int edges = 0;
    // "<JSON pointer>: <what>", in document order. Edges named in a problem are left as they were and take
    // part in no relation.
    std::vector<std::string> problems;
};

// Bakes every object of `document` that holds a "_vertices" list and an "_edges" list (a NavGraph component
// of a scene, or a bare graph file): each edge's "_length" becomes the straight distance between its two
// vertices as a 32-bit float, and its "_relatedEdges" every other edge that shares a vertex with it, in index
// order. Vertices are [x, y] (a third number is allowed and ignored). Everything else of the document, the
// order of keys included, stays as it is.
NavGraphBakeReport BakeNavGraphs(nlohmann::ordered_json& document);

}  // namespace Tessel
