// The road graph's path search against the literal linear-scan search and against Boost.Graph's Dijkstra on
// the same grid-like road networks, and the cost of re-adding a moving blocker.
//
// Grids of 8×8, 23×23 and 71×71 vertices have 112, 1,012 and 9,940 roads. Every search runs from a unit
// near one corner to a unit near the opposite one, so nearly the whole graph is searched.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include "bench/support/bench_summary.h"
#include "framework/navigation/nav_graph_edge_position.h"
#include "framework/navigation/nav_graph_network.h"
#include "tests/framework/navigation/support/literal_nav_search.h"
#include "tests/framework/navigation/support/test_graph.h"

namespace VeloraBench {
namespace {

using NavigationTest::TestGraph;
using Tessel::NavGraphEdgePosition;
using Tessel::NavGraphPathStack;

// Turns the nominal road count of a benchmark argument into the side of a square grid. A grid of
// side n has 2·n·(n − 1) roads: side 23 gives 2·23·22 = 1,012. Values other than 100 and 1000 get
// the largest grid.
std::int32_t Side(std::int64_t edges) {
    switch (edges) {
        case 100:
            return 8;
        case 1000:
            return 23;
        default:
            return 71;
    }
}

// A built graph with the two road positions that the searches share; Grid fills them in.
struct Fixture {
    TestGraph graph;
    NavGraphEdgePosition from;
    NavGraphEdgePosition to;
    std::int32_t side = 0;
};

// One grid per size, built once for all runs.
Fixture& Grid(std::int64_t edges) {
    // The benchmarks share these graphs, so one that alters a graph has to restore it before it
    // returns. The fixtures sit behind pointers and are never erased, which keeps the returned
    // references valid.
    static std::map<std::int64_t, std::unique_ptr<Fixture>> grids;
    // The lookup inserts an empty pointer for a new size, and that marks the grid as still to be
    // built.
    std::unique_ptr<Fixture>& slot = grids[edges];
    if (!slot) {
        slot = std::make_unique<Fixture>();
        slot->side = Side(edges);
        NavigationTest::BuildGrid(slot->graph, slot->side, slot->side);
        slot->graph.Build();
        // Coordinate of the far corner, with neighbouring vertices 10 units apart: side 8 gives
        // 70, so the search runs from (1, 0.5) to (69, 69.5).
        const float far = 10.0f * static_cast<float>(slot->side - 1);
        Engine::Vec2 start{1, 0.5f};
        Engine::Vec2 end{far - 1, far - 0.5f};
        // The agents are placed after Build, once the network exists. The edge index and first
        // parameter set here are the input of the searches, and the Boost run picks its end
        // vertices by the same edge indices.
        slot->graph.network->AddAgent(start, slot->from.edgeIndex, slot->from.parameters[0]);
        slot->graph.network->AddAgent(end, slot->to.edgeIndex, slot->to.parameters[0]);
    }
    return *slot;
}

// Times the network's own search. A null stack asks for the cost alone; with a stack the route is
// produced as well, so the two variants show what the route adds.
void Production(benchmark::State& state, bool withRoute) {
    Fixture& f = Grid(state.range(0));
    NavGraphPathStack stack;
    for (auto _ : state) {
        // Without this the compiler could drop a result that nothing reads.
        benchmark::DoNotOptimize(f.graph.network->GetPath(f.from, f.to, withRoute ? &stack : nullptr, false));
    }
    state.SetItemsProcessed(state.iterations());
}

void Literal(benchmark::State& state, bool withRoute) {
    Fixture& f = Grid(state.range(0));
    // Built from the same vertices and edges ahead of the loop, so its construction is not timed.
    NavigationTest::LiteralNavSearch literal(f.graph.vertices, f.graph.edges);
    NavGraphPathStack stack;
    for (auto _ : state) {
        benchmark::DoNotOptimize(literal.GetPath(f.from, f.to, withRoute ? &stack : nullptr, false));
    }
    state.SetItemsProcessed(state.iterations());
}

// These wrappers fix the route flag, and their names are the ones the summary entries look up.
void SearchCost(benchmark::State& state) { Production(state, false); }
void SearchRoute(benchmark::State& state) { Production(state, true); }
void LiteralCost(benchmark::State& state) { Literal(state, false); }
void LiteralRoute(benchmark::State& state) { Literal(state, true); }

// The equivalent vertex graph (one weighted undirected edge per road) searched from the start road's first
// vertex; Dijkstra settles every vertex.
void BoostDijkstra(benchmark::State& state) {
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                        boost::property<boost::edge_weight_t, float>>;
    // With vecS storage the vertex descriptors are the integers 0 to n − 1, so the road's vertex
    // numbers serve directly as descriptors and as indices into the arrays below.
    Fixture& f = Grid(state.range(0));
    Graph graph(f.graph.vertices.size());
    for (const Tessel::NavGraphEdge& edge : f.graph.edges) {
        boost::add_edge(static_cast<std::size_t>(edge.Vertex1()), static_cast<std::size_t>(edge.Vertex2()),
                        edge.Length(), graph);
    }
    std::vector<float> distances(f.graph.vertices.size());
    std::vector<Graph::vertex_descriptor> predecessors(f.graph.vertices.size());
    // The search goes from vertex to vertex and leaves out the partial stretches on the first and
    // last road. Its distance can therefore differ from GetPath's cost; the comparison is about
    // time.
    const auto source = static_cast<std::size_t>(f.graph.edges[static_cast<std::size_t>(f.from.edgeIndex)].Vertex1());
    const auto target = static_cast<std::size_t>(f.graph.edges[static_cast<std::size_t>(f.to.edgeIndex)].Vertex2());
    for (auto _ : state) {
        // This overload resets distances and predecessors at the start of a call, so the arrays
        // can be reused between iterations. Raw pointers work as property maps because the
        // descriptors are plain indices.
        boost::dijkstra_shortest_paths(graph, source,
                                       boost::predecessor_map(predecessors.data()).distance_map(distances.data()));
        benchmark::DoNotOptimize(distances[target]);
    }
    state.SetItemsProcessed(state.iterations());
}

// A blocker that moves: its cuts are taken off and it is intersected with every road again.
void MovingBlocker(benchmark::State& state) {
    Fixture& f = Grid(state.range(0));
    // Carries the cuts of one iteration to the next, which has to take them off again; it starts
    // out empty.
    Tessel::NavGraphAffectedEdges table;
    float x = 5;
    for (auto _ : state) {
        // Removal reads the table, so it comes before Clear. In the other order the old cuts would
        // stay in the graph and pile up.
        f.graph.network->RemoveObstacles(table);
        table.Clear();
        // The centre moves from 5 in steps of 0.37 and returns to 5 after about 528 steps, once it
        // has passed 200. The test looks at the old value, so x can exceed 200 by up to one step.
        // That stays inside the 220 units of the 23 × 23 grid.
        x = x > 200 ? 5 : x + 0.37f;
        f.graph.network->IntersectCircle({x, 15}, 2, true, table);
        benchmark::DoNotOptimize(table.KeyCount());
    }
    // Takes off the cuts of the last iteration, since the cached grid is used again by later runs
    // and other benchmarks.
    f.graph.network->RemoveObstacles(table);
    state.SetItemsProcessed(state.iterations());
}

// The arguments are the keys of Grid and become part of the reported names, such as
// SearchCost/100, which the summary has to match exactly.
BENCHMARK(SearchCost)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchRoute)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LiteralCost)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LiteralRoute)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BoostDijkstra)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
// Runs on the middle grid alone, whose width the blocker's path is fitted to.
BENCHMARK(MovingBlocker)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Ratios are measured over baseline: below 1 is faster. E·log E growth from 1,000 to 10,000 roads is about
// 13× (9,940·log 9,940 / 1,012·log 1,012).
constexpr double kFasterThanLiteral = 1.0 / 5.0;
// 9,940 / 1,012 is 9.82 and the ratio of the logarithms is 1.33; their product, 13.07, is rounded
// up.
constexpr double kGrowth = 13.1;
// The search may take up to twice the time of Boost's Dijkstra.
constexpr double kAgainstBoost = 2.0;
// The && chain stops at the first call that returns false, and the entries after it would not be
// added. Entries without a last argument carry no limit. The final 0.020 is in milliseconds, so 20
// µs.
[[maybe_unused]] const bool kSummary =
    BenchSummary::AddRatio("search/literal, cost only, 100 roads", "SearchCost/100", "LiteralCost/100") &&
    BenchSummary::AddRatio("search/literal, cost only, 1,000 roads", "SearchCost/1000", "LiteralCost/1000",
                           kFasterThanLiteral) &&
    BenchSummary::AddRatio("search/literal, cost only, 10,000 roads", "SearchCost/10000", "LiteralCost/10000") &&
    BenchSummary::AddRatio("search/literal, with route, 100 roads", "SearchRoute/100", "LiteralRoute/100") &&
    BenchSummary::AddRatio("search/literal, with route, 1,000 roads", "SearchRoute/1000", "LiteralRoute/1000",
                           kFasterThanLiteral) &&
    BenchSummary::AddRatio("search/literal, with route, 10,000 roads", "SearchRoute/10000", "LiteralRoute/10000") &&
    BenchSummary::AddRatio("search growth, 1,000 to 10,000 roads, cost only", "SearchCost/10000", "SearchCost/1000",
                           kGrowth) &&
    BenchSummary::AddRatio("search growth, 1,000 to 10,000 roads, with route", "SearchRoute/10000", "SearchRoute/1000",
                           kGrowth) &&
    BenchSummary::AddRatio("literal growth, 1,000 to 10,000 roads (for scale)", "LiteralCost/10000",
                           "LiteralCost/1000") &&
    BenchSummary::AddRatio("search/Boost Dijkstra, 100 roads", "SearchCost/100", "BoostDijkstra/100", kAgainstBoost) &&
    BenchSummary::AddRatio("search/Boost Dijkstra, 1,000 roads", "SearchCost/1000", "BoostDijkstra/1000",
                           kAgainstBoost) &&
    BenchSummary::AddRatio("search/Boost Dijkstra, 10,000 roads", "SearchCost/10000", "BoostDijkstra/10000",
                           kAgainstBoost) &&
    BenchSummary::AddTime("moving blocker re-added, 1,000 roads", "MovingBlocker/1000", 0.020);

}  // namespace
}  // namespace VeloraBench
