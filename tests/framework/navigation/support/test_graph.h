// TestGraph: road graphs built in code for navigation tests and benchmarks (vertices, edges, related lists).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "framework/navigation/nav_graph_affected_edges.h"
#include "framework/navigation/nav_graph_edge.h"
#include "framework/navigation/nav_graph_network.h"

namespace NavigationTest {

struct TestGraph {
    std::vector<Engine::Vec2> vertices;
    std::vector<Tessel::NavGraphEdge> edges;
    // Made by Build(); works on the two arrays above, so the graph must not be moved after that.
    std::unique_ptr<Tessel::NavGraphNetwork> network;

    std::int32_t AddVertex(Engine::Vec2 p) {
        vertices.push_back(p);
        return static_cast<std::int32_t>(vertices.size()) - 1;
    }
    // An edge whose length is the distance between its vertices.
    std::int32_t AddEdge(std::int32_t v1, std::int32_t v2) {
        Tessel::NavGraphEdge edge;
        edge._vertex1 = v1;
        edge._vertex2 = v2;
        edge._length = (vertices[static_cast<std::size_t>(v2)] - vertices[static_cast<std::size_t>(v1)]).Length();
        edges.push_back(edge);
        return static_cast<std::int32_t>(edges.size()) - 1;
    }
    // Every edge's related edges: all other edges that share a vertex with it, in index order.
    void LinkAll() {
        for (std::size_t i = 0; i < edges.size(); ++i) {
            edges[i]._relatedEdges.clear();
            for (std::size_t j = 0; j < edges.size(); ++j) {
                if (i != j && edges[i].GetCommonVertex(edges[j]) >= 0) {
                    edges[i]._relatedEdges.push_back(static_cast<std::int32_t>(j));
                }
            }
        }
    }
    Tessel::NavGraphNetwork& Build() {
        network = std::make_unique<Tessel::NavGraphNetwork>(vertices, edges);
        network->Init();
        return *network;
    }
    // A point's table filled the way the graph fills it when the point is added.
    Tessel::NavGraphAffectedEdges AddPoint(Engine::Vec2 center, float radius, bool obstacle = false) {
        Tessel::NavGraphAffectedEdges table;
        network->IntersectCircle(center, radius, obstacle, table);
        return table;
    }
};

// A grid of `columns` × `rows` vertices `spacing` apart with horizontal and vertical roads between
// neighbours (about 2·columns·rows edges), every road linked to those sharing a vertex with it.
inline void BuildGrid(TestGraph& graph, std::int32_t columns, std::int32_t rows, float spacing = 10.0f) {
    for (std::int32_t y = 0; y < rows; ++y) {
        for (std::int32_t x = 0; x < columns; ++x) {
            graph.AddVertex({static_cast<float>(x) * spacing, static_cast<float>(y) * spacing});
        }
    }
    auto index = [columns](std::int32_t x, std::int32_t y) { return y * columns + x; };
    for (std::int32_t y = 0; y < rows; ++y) {
        for (std::int32_t x = 0; x < columns; ++x) {
            if (x + 1 < columns) graph.AddEdge(index(x, y), index(x + 1, y));
            if (y + 1 < rows) graph.AddEdge(index(x, y), index(x, y + 1));
        }
    }
    // Related lists from the vertex incidence, linear in the edge count.
    std::vector<std::vector<std::int32_t>> incident(graph.vertices.size());
    for (std::size_t e = 0; e < graph.edges.size(); ++e) {
        incident[static_cast<std::size_t>(graph.edges[e]._vertex1)].push_back(static_cast<std::int32_t>(e));
        incident[static_cast<std::size_t>(graph.edges[e]._vertex2)].push_back(static_cast<std::int32_t>(e));
    }
    for (std::size_t e = 0; e < graph.edges.size(); ++e) {
        Tessel::NavGraphEdge& edge = graph.edges[e];
        for (const std::int32_t v : {edge._vertex1, edge._vertex2}) {
            for (const std::int32_t n : incident[static_cast<std::size_t>(v)]) {
                if (n != static_cast<std::int32_t>(e)) edge._relatedEdges.push_back(n);
            }
        }
    }
}

}  // namespace NavigationTest
