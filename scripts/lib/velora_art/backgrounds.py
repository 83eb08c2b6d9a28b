# The background composer: builds one flat SVG (no references to other files) for a level from road and stream
# polylines, explicit prop placements and an automatic scatter of grass, flowers, bushes and rocks that keeps
# off the roads, the water and the spots where level objects stand. Also the sample meadow background.
import math
import random

from . import palette as pal
from . import registry
from .ground import ROAD_WIDTH, STREAM_WIDTH, densify, distance_to, road_layers, stream_layers
from .registry import chapter1, register
from .svg import Canvas, blob, group, num, path

SCATTER = ["grass_tuft_1", "grass_tuft_2", "grass_tuft_3", "flowers_1", "flowers_2", "flowers_3", "flowers_4"]
SCATTER_RARE = ["bush_round", "bush_low", "bush_flowering", "rock_1", "rock_2", "rock_3"]


def from_world(points, width=1920, height=1080, pixels_per_unit=100, centre=(0.0, 0.0)):
    """World points (units, y up, the camera centred on `centre`) → background pixels (y down)."""
    return [(width / 2 + (x - centre[0]) * pixels_per_unit, height / 2 - (y - centre[1]) * pixels_per_unit)
            for x, y in points]


def _factories():
    return {piece.stem: piece.make for piece in registry.PIECES}


def place(canvas, x, y, scale=1.0, flip=False):
    """Markup putting a piece's ground point at (x, y)."""
    gx, gy = canvas.ground
    sx = -scale if flip else scale
    return group(canvas.body, transform=f"translate({num(x)} {num(y)}) scale({num(sx)} {num(scale)}) "
                                        f"translate({num(-gx)} {num(-gy)})")


def compose(name, roads, streams=(), props=(), keep_clear=(), width=1920, height=1080, seed=1, density=1.0,
            title=""):
    """A level background. roads/streams: polylines in pixels (y down); props: (piece name, x, y[, scale[, flip]]);
    keep_clear: (x, y, radius) spots left free for level objects."""
    c = Canvas(name, width, height, ground=(width / 2, height / 2), title=title or f"Level background {name}")
    make = _factories()
    ground = c.linear([(0, "#a9cd62"), (0.5, pal.GRASS), (1, pal.GRASS_MID)])
    c.add(path(f"M0 0 H{width} V{height} H0 Z", fill=ground, stroke=None))
    rng = random.Random(seed)
    for i in range(int(width * height / 60000)):
        c.add(blob(rng.uniform(0, width), rng.uniform(0, height), rng.uniform(60, 160), rng.uniform(30, 80),
                   [pal.GRASS_LIGHT, pal.GRASS_MID, pal.GRASS_DARK][i % 3], None, count=9, seed=i,
                   fill_opacity=["0.35", "0.3", "0.12"][i % 3]))
    c.add(stream_layers(streams))
    c.add(road_layers(roads, seed=seed))

    dense_roads = [densify(r, 20) for r in roads]
    dense_streams = [densify(s, 20) for s in streams]

    def free(x, y, margin):
        if any(distance_to(r, x, y) < ROAD_WIDTH / 2 + margin for r in dense_roads):
            return False
        if any(distance_to(s, x, y) < STREAM_WIDTH / 2 + 14 + margin for s in dense_streams):
            return False
        return all(math.hypot(x - kx, y - ky) > kr for kx, ky, kr in keep_clear)

    placed = []
    for item in props:
        piece, x, y = item[:3]
        placed.append((y, piece, x, item[3] if len(item) > 3 else 1.0, item[4] if len(item) > 4 else False))
    for _ in range(int(width * height / 9000 * density)):
        x, y = rng.uniform(0, width), rng.uniform(0, height)
        if free(x, y, 10):
            placed.append((y, rng.choice(SCATTER), x, rng.uniform(0.8, 1.2), rng.random() < 0.5))
    for _ in range(int(width * height / 160000 * density)):
        x, y = rng.uniform(30, width - 30), rng.uniform(30, height - 10)
        if free(x, y, 50):
            placed.append((y, rng.choice(SCATTER_RARE), x, rng.uniform(0.85, 1.1), rng.random() < 0.5))
    cache = {}
    for y, piece, x, scale, flip in sorted(placed, key=lambda p: p[0]):
        if piece not in cache:
            cache[piece] = make[piece]()
            c.defs.update(cache[piece].defs)
        c.add(place(cache[piece], x, y, scale, flip))
    return c


# The sample: a meadow with a stream, a main road crossing it, a branch up to the camp and one down to the fields.
SAMPLE_STREAMS = [[(1380, -30), (1440, 260), (1560, 540), (1520, 820), (1640, 1110)]]
SAMPLE_ROADS = [
    [(-30, 740), (380, 700), (800, 610), (1200, 566), (1536, 548), (1940, 470)],
    [(800, 610), (760, 440), (840, 300)],
    [(1200, 566), (1176, 800), (1270, 1110)],
]
SAMPLE_KEEP_CLEAR = [(860, 250, 150), (420, 600, 130), (1000, 430, 110), (1010, 780, 110), (1720, 380, 120),
                     (1536, 548, 150), (300, 880, 110)]
SAMPLE_PROPS = [
    ("tree_oak", 110, 300), ("tree_poplar", 240, 210), ("tree_blossom", 1230, 250), ("tree_oak", 1850, 240, 0.9, True),
    ("tree_poplar", 1720, 980), ("tree_oak", 80, 1060, 1.0, True), ("tree_blossom", 560, 300, 0.9),
    ("bush_round", 660, 170), ("bush_flowering", 1090, 180), ("reeds", 1480, 420), ("reeds", 1600, 700),
    ("reeds", 1470, 960), ("fence_rail", 560, 800), ("fence_rail", 690, 780), ("fence_wattle", 1320, 700),
    ("rock_3", 1860, 700), ("rock_1", 1640, 200),
]


def sample_background():
    return compose("sample_background", SAMPLE_ROADS, SAMPLE_STREAMS, SAMPLE_PROPS, SAMPLE_KEEP_CLEAR, seed=7,
                   density=0.8, title="Sample meadow background composed from road polylines (1920 x 1080)")


def sample_scene():
    """The sample background with kit objects stood on it, as a level would (for the contact sheet only)."""
    c = sample_background()
    c.name = "sample_scene"
    make = _factories()
    objects = [("camp_idle", 860, 290), ("hut_broken", 420, 660), ("berry_patch_working_2", 1070, 450),
               ("woodpile_full", 1010, 820), ("footbridge_broken", 1536, 562), ("mud", 1196, 700),
               ("mud", 640, 650), ("fallen_tree", 740, 520), ("haystack_dry", 300, 920), ("haystack_fire_2", 380, 980),
               ("lumber_yard_working_1", 1730, 430), ("hauler_side_walk_preview", 980, 600),
               ("hauler_down_carry_preview", 790, 400), ("mason_side_work_strike_preview", 470, 720),
               ("heroine_side_idle_preview", 1260, 600)]
    for stem, x, y in sorted(objects, key=lambda o: o[2]):
        piece = make[stem]()
        c.defs.update(piece.defs)
        c.add(place(piece, x, y))
    return c


def register_all():
    register(chapter1("sample_background"), sample_background, "background", "Sample background", "background only",
             kind="background", bleed=True)
    register("mock/sample_scene.svg", sample_scene, "scene", "Sample scene",
             "the sample background with kit objects on it", kind="mock")
