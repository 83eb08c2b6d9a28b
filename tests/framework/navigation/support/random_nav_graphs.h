// Seeded random road graphs and places on them for the navigation property tests, and bitwise comparison of
// costs and routes.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "framework/navigation/nav_graph_affected_edges.h"
#include "framework/navigation/nav_graph_edge.h"
#include "framework/navigation/nav_graph_edge_position.h"
#include "framework/navigation/nav_graph_network.h"
#include "framework/navigation/support/test_graph.h"

namespace NavigationTest {

inline bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

inline bool SameBits(const Tessel::NavGraphPathStack& a, const Tessel::NavGraphPathStack& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!SameBits(a[i].x, b[i].x) || !SameBits(a[i].y, b[i].y)) return false;
    }
    return true;
}

inline std::string Describe(const Tessel::NavGraphPathStack& stack) {
    std::string out;
    for (const Engine::Vec2& p : stack) out += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return out;
}

class RandomGraphs {
public:
    explicit RandomGraphs(std::uint32_t seed) : _rng(seed) {}

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }
    float Float(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(_rng); }
    bool Chance(float p) { return Float(0, 1) < p; }

    // Vertices mostly on a coarse lattice (so exactly vertical and horizontal roads, equal lengths and cost
    // ties are common), the rest anywhere; related lists shuffled, thinned, sometimes naming far edges.
    void Fill(TestGraph& g) {
        const int vertexCount = Int(3, 10);
        for (int i = 0; i < vertexCount; ++i) {
            if (Chance(0.7f)) {
                g.AddVertex({10.0f * static_cast<float>(Int(0, 6)), 10.0f * static_cast<float>(Int(0, 6))});
            } else {
                g.AddVertex({Float(0, 60), Float(0, 60)});
            }
        }
        const int edgeCount = Int(2, 16);
        for (int i = 0; i < edgeCount; ++i) {
            const int v1 = Int(0, vertexCount - 1);
            int v2 = Int(0, vertexCount - 1);
            if (v2 == v1) v2 = (v1 + 1) % vertexCount;
            const std::int32_t e = g.AddEdge(v1, v2);
            if (Chance(0.2f)) g.edges[static_cast<std::size_t>(e)]._length *= Float(1.0f, 3.0f);
        }
        g.LinkAll();
        for (Tessel::NavGraphEdge& edge : g.edges) {
            std::shuffle(edge._relatedEdges.begin(), edge._relatedEdges.end(), _rng);
            std::erase_if(edge._relatedEdges, [this](std::int32_t) { return Chance(0.15f); });
            if (Chance(0.1f)) edge._relatedEdges.push_back(Int(0, edgeCount - 1));
        }
    }

    std::mt19937& Engine() { return _rng; }

private:
    std::mt19937 _rng;
};

struct Places {
    std::vector<Tessel::NavGraphAffectedEdges> points;
    std::vector<bool> blocker;
    std::vector<Tessel::NavGraphEdgePosition> agents;

    // A road point of `g` (a blocker or not), and a unit snapped to the nearest road of `g`.
    void AddPoint(TestGraph& g, Engine::Vec2 center, float radius, bool isBlocker) {
        points.push_back(g.AddPoint(center, radius, isBlocker));
        blocker.push_back(isBlocker);
    }
    void AddAgent(TestGraph& g, Engine::Vec2 position) {
        Tessel::NavGraphEdgePosition agent;
        g.network->AddAgent(position, agent.edgeIndex, agent.parameters[0]);
        agents.push_back(agent);
    }

    [[nodiscard]] std::size_t Count() const { return points.size() + agents.size(); }
    [[nodiscard]] const Tessel::NavGraphPositionSet& At(std::size_t i) const {
        if (i < points.size()) return points[i];
        return agents[i - points.size()];
    }
};

// Up to six road points (some of them blockers) and one to three units on a random graph.
inline Places RandomPlaces(RandomGraphs& random, TestGraph& g) {
    Places places;
    const int pointCount = random.Int(0, 6);
    for (int i = 0; i < pointCount; ++i) {
        const bool blocker = random.Chance(0.4f);
        places.AddPoint(g, {random.Float(-5, 65), random.Float(-5, 65)}, random.Float(1, 25), blocker);
    }
    const int agentCount = random.Int(1, 3);
    for (int i = 0; i < agentCount; ++i) places.AddAgent(g, {random.Float(-5, 65), random.Float(-5, 65)});
    return places;
}

// Values that make leaving and arrival costs negative (above 1 towards vertex 2, negative towards
// vertex 1 is refused as −1), negative zero, exactly zero, or ordinary.
inline constexpr std::array<float, 10> kParameters = {-1.0f, -0.0f, 0.0f, 1.0f,  1.5f,
                                                      3.0f,  -0.5f, 0.5f, 0.25f, 1.0e-7f};
// Only the ends of edges, with both zeros: many costs of exactly zero (of either sign) meet.
inline constexpr std::array<float, 4> kEnds = {-0.0f, 0.0f, 1.0f, -1.0f};

template <std::size_t N>
Tessel::NavGraphAffectedEdges RandomTable(std::mt19937& rng, std::int32_t edgeCount,
                                          const std::array<float, N>& values) {
    std::uniform_int_distribution<int> keys(1, 4);
    std::uniform_int_distribution<std::int32_t> edge(0, edgeCount - 1);
    std::uniform_int_distribution<std::size_t> parameter(0, N - 1);
    Tessel::NavGraphAffectedEdges table;
    for (int k = keys(rng); k > 0; --k) {
        Tessel::NavGraphAffectedEdges::Slots& slots = table.GetOrAdd(edge(rng));
        slots = {values[parameter(rng)], values[parameter(rng)]};
    }
    return table;
}

}  // namespace NavigationTest
