# Tests of the level generator's road graph: joins, workpoint vertices, spurs and the baked NavGraph arrays.
import math
import pathlib
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts" / "lib"))

from velora_levels import common  # noqa: E402
from velora_levels.common import Level, LevelError, RoadGraph, catmull_rom  # noqa: E402


def graph_of(roads, points=()):
    g = RoadGraph()
    for road in roads:
        g.add_polyline(catmull_rom(road))
    spurs = [g.road_point(p) for p in points]
    g.tidy()
    return g, spurs


def degree(g, v):
    return sum(v in edge for edge in g.edges)


class RoadGraphTest(unittest.TestCase):
    def test_a_road_ends_where_it_was_drawn_and_joins_only_earlier_roads(self):
        # The last dense point of a road lies closer than the join distance to the one before it; it must stay
        # the road's own end, not fold back onto it.
        g, _ = graph_of([[(-9.8, -1), (2, -1.4), (9.8, -0.5)]])
        self.assertIn((9.8, -0.5), g.vertices)
        self.assertEqual(len(g.edges), len(g.vertices) - 1)
        ends = [v for v in range(len(g.vertices)) if degree(g, v) == 1]
        self.assertEqual(sorted(g.vertices[v] for v in ends), [(-9.8, -1), (9.8, -0.5)])

    def test_a_branch_starting_near_a_road_joins_it(self):
        cases = [  # (branch start, where the junction is)
            ((0.1, 0.2), (0.0, 0.0)),    # near a vertex: the branch takes it
            ((0.25, 0.3), (0.25, 0.0)),  # between vertices: the road is split under it
        ]
        for start, junction in cases:
            with self.subTest(start=start):
                g, _ = graph_of([[(-6, 0), (6, 0)], [start, (start[0], 4)]])
                junctions = [g.vertices[v] for v in range(len(g.vertices)) if degree(g, v) == 3]
                self.assertEqual(junctions, [junction])

    def test_road_points_by_distance_from_the_road(self):
        cases = [  # (point, expect a spur)
            ((1.03, 0.02), False),   # on the road: the nearest vertex moves onto it
            ((2.2, -0.25), False),   # within bending distance: the road bends through it
            ((-3.0, 1.0), True),     # farther: a short spur reaches it
        ]
        for point, spur in cases:
            with self.subTest(point=point):
                g, spurs = graph_of([[(-6, 0), (6, 0)]], [point])
                self.assertIn((common.coordinate(point[0]), common.coordinate(point[1])), g.vertices)
                self.assertEqual(spurs[0] is not None, spur)
        with self.assertRaises(LevelError):
            graph_of([[(-6, 0), (6, 0)]], [(0, common.MAX_SPUR + 0.5)])

    def test_baked_arrays_have_no_vertical_edges_and_list_every_neighbour(self):
        # Workpoints stacked straight above one another would make exactly vertical edges, which blockers never cut.
        g, _ = graph_of([[(0, -4), (0.05, 0), (0.1, 4)]], [(0.02, -1.0), (0.02, -0.5), (0.02, 0.5), (0.02, 1.0)])
        baked = g.baked()
        vertices = baked["_vertices"]
        for i, edge in enumerate(baked["_edges"]):
            a, b = vertices[edge["_vertex1"]], vertices[edge["_vertex2"]]
            self.assertNotEqual(a[0], b[0])
            self.assertEqual(edge["_length"], common.f32(math.dist(a, b)))
            self.assertEqual(common.f32(float(edge["_length"].text)), edge["_length"])
            sharing = [j for j, other in enumerate(baked["_edges"]) if j != i and
                       {edge["_vertex1"], edge["_vertex2"]} & {other["_vertex1"], other["_vertex2"]}]
            self.assertEqual(edge["_relatedEdges"], sharing)


class LevelTest(unittest.TestCase):
    def test_object_names_are_unique_and_templates_must_exist(self):
        level = Level(99, "test")
        level.place("kit/T_Missing_For_Test", "Thing", (0, 0), road_points=[])
        with self.assertRaises(LevelError):
            level.place("kit/T_Missing_For_Test", "Thing", (1, 0), road_points=[])
        with self.assertRaises(LevelError):
            level.place("kit/T_Missing_For_Test", "Other", (1, 0))


if __name__ == "__main__":
    unittest.main()
