// A road graph for scene tests: a straight road from (0, 0) to (40, 0) in four edges of 10.
#pragma once

#include "engine/object/game_object.h"
#include "engine/scene/scene.h"
#include "framework/navigation/nav_graph.h"

namespace NavigationTest {

// On a new object "Roads" of `scene`; the graph initialises when the object is enabled.
inline Tessel::NavGraph& MakeStraightRoad(Engine::Scene& scene) {
    auto& graph = Engine::GameObject::Create("Roads", scene).AddComponent<Tessel::NavGraph>();
    for (int i = 0; i <= 4; ++i) graph._vertices.push_back({10.0f * static_cast<float>(i), 0.0f});
    for (int i = 0; i < 4; ++i) {
        Tessel::NavGraph::Edge edge;
        edge._vertex1 = i;
        edge._vertex2 = i + 1;
        edge._length = 10.0f;
        if (i > 0) edge._relatedEdges.push_back(i - 1);
        if (i < 3) edge._relatedEdges.push_back(i + 1);
        graph._edges.push_back(edge);
    }
    return graph;
}

}  // namespace NavigationTest
