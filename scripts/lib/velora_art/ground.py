# The ground kit for level backgrounds: grass, tufts, meadow flowers, road and stream samples (drawn by the same
# code the background composer uses), reeds, fences, trees, bushes and rocks.
import math
import random

from . import palette as pal
from .registry import kit, register
from .shapes import OUT, grass_tuft, leaf_clump, post, stone_chunk
from .svg import Canvas, blob, circle, ellipse, group, line, num, path, poly_d, shadow, smooth_d

# ----------------------------------------------------------------------------------- roads and streams


def offset_line(points, distance):
    """The polyline moved sideways by `distance` px (left of the direction of travel is negative)."""
    out = []
    for i, (x, y) in enumerate(points):
        ax, ay = points[max(i - 1, 0)]
        bx, by = points[min(i + 1, len(points) - 1)]
        dx, dy = bx - ax, by - ay
        length = math.hypot(dx, dy) or 1
        out.append((x - dy / length * distance, y + dx / length * distance))
    return out


def densify(points, step=40):
    """Points along a smooth curve through `points` (Catmull-Rom), about `step` px apart."""
    if len(points) < 3:
        (ax, ay), (bx, by) = points[0], points[-1]
        n = max(1, int(math.hypot(bx - ax, by - ay) / step))
        return [(ax + (bx - ax) * k / n, ay + (by - ay) * k / n) for k in range(n + 1)]
    out = []
    p = [points[0]] + list(points) + [points[-1]]
    for i in range(1, len(p) - 2):
        p0, p1, p2, p3 = p[i - 1], p[i], p[i + 1], p[i + 2]
        n = max(1, int(math.hypot(p2[0] - p1[0], p2[1] - p1[1]) / step))
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t
                                    + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    out.append(points[-1])
    return out


def open_d(points):
    return smooth_d(points, closed=False) if len(points) > 2 else poly_d(points, closed=False)


ROAD_WIDTH = 64  # px at 100 px per unit: a road is about 0.64 units wide, wide enough for two workers


def road_layers(roads, width=ROAD_WIDTH, seed=1):
    """Markup of a road network, layer by layer across all roads so that junctions merge cleanly: a soft
    trodden verge, a darker edge, the dirt, a lighter crown, two wheel ruts and loose pebbles."""
    layers = [[], [], [], [], [], []]
    rng = random.Random(seed)
    for points in roads:
        d = open_d(points)
        layers[0].append(path(d, stroke=pal.GRASS_DARK, width=width + 22, stroke_opacity="0.3"))
        layers[1].append(path(d, stroke=pal.DIRT_DARK, width=width + 6))
        layers[2].append(path(d, stroke=pal.DIRT, width=width))
        layers[3].append(path(d, stroke=pal.DIRT_LIGHT, width=width * 0.42, stroke_opacity="0.75"))
        dense = densify(points, 30)
        for side in (-0.22, 0.22):
            layers[4].append(path(open_d(offset_line(dense, width * side)), stroke=pal.DIRT_DARK, width=2.2,
                                  stroke_opacity="0.55", stroke_dasharray="26 14"))
        for x, y in dense[::2]:
            for _ in range(2):
                a = rng.uniform(0, 2 * math.pi)
                r = rng.uniform(0.1, 0.46) * width
                layers[5].append(ellipse(x + math.cos(a) * r, y + math.sin(a) * r * 0.8, rng.uniform(1.6, 3.2),
                                         rng.uniform(1.1, 2), pal.DIRT_DARK, fill_opacity="0.6"))
    return [m for layer in layers for m in layer]


STREAM_WIDTH = 90


def stream_layers(streams, width=STREAM_WIDTH):
    """A stream: muddy bank, grass lip, deep water, lighter shallows along the middle and drifting glints."""
    out = []
    for points in streams:
        d = open_d(points)
        out += [path(d, stroke=pal.GRASS_DEEP, width=width + 30, stroke_opacity="0.35"),
                path(d, stroke=pal.MUD, width=width + 14),
                path(d, stroke=pal.WATER_DEEP, width=width),
                path(d, stroke=pal.WATER_MID, width=width * 0.72),
                path(d, stroke=pal.WATER, width=width * 0.36, stroke_opacity="0.8")]
        dense = densify(points, 30)
        for side, dash in ((-0.2, "30 50"), (0.16, "18 60")):
            out.append(path(open_d(offset_line(dense, width * side)), stroke=pal.WATER_LIGHT, width=2.4,
                            stroke_opacity="0.8", stroke_dasharray=dash))
    return out


def distance_to(points, x, y):
    best = float("inf")
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ((dx * dx + dy * dy) or 1)))
        best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
    return best


# -------------------------------------------------------------------------------------------- pieces


def grass_tile():
    c = Canvas("grass_tile", 256, 256, ground=(128, 128), title="Grass tile (tufts stay inside, so tiles join)")
    c.add(path("M0 0 H256 V256 H0 Z", fill=pal.GRASS, stroke=None))
    rng = random.Random(5)
    for i in range(6):
        c.add(blob(rng.uniform(50, 206), rng.uniform(50, 206), rng.uniform(20, 40), rng.uniform(12, 24),
                   [pal.GRASS_MID, pal.GRASS_LIGHT][i % 2], None, count=8, seed=i, fill_opacity="0.45"))
    for i in range(14):
        c.add(grass_tuft(rng.uniform(24, 232), rng.uniform(24, 232), rng.uniform(8, 13), i + 10))
    return c


def tuft(n):
    c = Canvas(f"grass_tuft_{n}", 44, 32, ground=(22, 28), title=f"Grass tuft {n}")
    sizes = {1: [(22, 28, 16)], 2: [(14, 28, 12), (28, 28, 16)], 3: [(10, 28, 10), (22, 28, 18), (34, 28, 12)]}[n]
    for i, (x, y, s) in enumerate(sizes):
        c.add(grass_tuft(x, y, s, n * 7 + i, pal.GRASS_DARK, pal.GRASS_LIGHT))
    return c


FLOWERS = {1: ("daisies", pal.FLOWER_CREAM, pal.FLOWER_YELLOW), 2: ("clover", pal.FLOWER_PINK, pal.FLOWER_CREAM),
           3: ("buttercups", pal.FLOWER_YELLOW, pal.GOLD_DARK), 4: ("speedwell", pal.FLOWER_BLUE, pal.FLOWER_CREAM)}


def flowers(n):
    name, petal, middle = FLOWERS[n]
    c = Canvas(f"flowers_{n}", 60, 44, ground=(30, 38), title=f"Meadow flowers: {name}")
    rng = random.Random(n)
    c.add(grass_tuft(30, 40, 12, n, pal.GRASS_DARK, pal.GRASS))
    for i in range(5):
        x, y = 10 + i * 10 + rng.uniform(-3, 3), 16 + rng.uniform(0, 18)
        c.add(line(x, y, x + rng.uniform(-2, 2), 40, stroke=pal.LEAF_DARK, width=1.4))
        for k in range(5):
            a = k * 72 + rng.uniform(0, 30)
            c.add(ellipse(x + math.cos(math.radians(a)) * 3, y + math.sin(math.radians(a)) * 2.6, 2.6, 1.8, petal,
                          pal.OUTLINE_SOFT, 0.7, transform=f"rotate({num(a)} {num(x + math.cos(math.radians(a)) * 3)} "
                                                           f"{num(y + math.sin(math.radians(a)) * 2.6)})"))
        c.add(circle(x, y, 1.6, middle))
    return c


def road_sample():
    c = Canvas("road_sample", 420, 220, ground=(210, 110), title="Road sample (the composer's road, with a fork)")
    c.add(path("M0 0 H420 V220 H0 Z", fill=pal.GRASS, stroke=None))
    c.add(road_layers([[(-20, 170), (120, 140), (260, 120), (440, 70)], [(200, 126), (240, 60), (300, -20)]]))
    return c


def stream_sample():
    c = Canvas("stream_sample", 420, 220, ground=(210, 110), title="Stream sample (water edge)")
    c.add(path("M0 0 H420 V220 H0 Z", fill=pal.GRASS, stroke=None))
    c.add(stream_layers([[(-20, 60), (140, 90), (280, 150), (440, 170)]]))
    c.add(group(reeds_markup(), transform="translate(110 28)"), group(reeds_markup(), transform="translate(300 150)"))
    return c


def reeds_markup():
    out = []
    for i, (x, h, a) in enumerate(((10, 40, -8), (18, 52, 4), (26, 44, 12), (34, 36, -4))):
        out += [path(f"M{x} 50 q{a / 2} {-h / 2} {a} {-h}", stroke=pal.LEAF_DARK, width=2.4),
                ellipse(x + a, 50 - h + 4, 2.6, 6, pal.WOOD_DARK, OUT, 1,
                        transform=f"rotate({a} {x + a} {50 - h + 4})")]
    out += [path("M4 50 q10 -16 8 -26 M40 50 q-6 -14 -2 -22", stroke=pal.LEAF, width=2)]
    return out


def reeds():
    c = Canvas("reeds", 52, 70, ground=(25, 62), title="Reeds at the water edge")
    c.add(ellipse(25, 62, 18, 4, pal.SHADOW, fill_opacity="0.2"), group(reeds_markup(), transform="translate(3 12)"))
    return c


def fence(kind):
    c = Canvas(f"fence_{kind}", 140, 70, ground=(70, 58), title=f"Fence section: {kind}")
    c.add(ellipse(70, 60, 64, 6, pal.SHADOW, fill_opacity="0.2"))
    if kind == "rail":
        for y in (26, 42):
            c.add(line(10, y + 2, 130, y - 2, stroke=OUT, width=6.4), line(10, y + 2, 130, y - 2, stroke=pal.WOOD_LIGHT,
                                                                         width=3.8))
        for x in (14, 70, 126):
            c.add(post(x, 16, 60, 7))
    else:  # wattle: woven hazel between stakes
        for x in (14, 42, 70, 98, 126):
            c.add(post(x, 18, 60, 5, pal.WOOD_DARK))
        for k, y in enumerate((26, 34, 42, 50)):
            d = f"M10 {y} " + " ".join(f"Q{x + 14.5} {y + (3 if (i + k) % 2 else -3)} {x + 29} {y}"
                                       for i, x in enumerate(range(10, 126, 29)))
            c.add(path(d, stroke=OUT, width=5.4), path(d, stroke=pal.WOOD, width=3))
    return c


def tree(kind):
    specs = {"oak": (210, 250, 105, 232), "blossom": (190, 230, 95, 212), "poplar": (120, 270, 60, 252)}
    w, h, gx, gy = specs[kind]
    c = Canvas(f"tree_{kind}", w, h, ground=(gx, gy), title=f"Tree: {kind}")
    c.add(shadow(gx + 14, gy, w * 0.36, 16))
    trunk = c.linear([(0, pal.WOOD), (1, pal.WOOD_DARK)], x1="0%", y1="0%", x2="100%", y2="0%")
    if kind == "poplar":
        c.add(path(f"M{gx - 7} {gy} L{gx - 4} {gy - 90} L{gx + 4} {gy - 90} L{gx + 7} {gy} Z", fill=trunk, width=2.4))
        pts = [(gx, 10), (gx + 30, 60), (gx + 40, 130), (gx + 32, 190), (gx, gy - 40), (gx - 32, 190), (gx - 40, 130),
               (gx - 30, 60)]
        fill = c.linear([(0, pal.LEAF_LIGHT), (0.5, pal.LEAF), (1, pal.LEAF_DARK)], x1="0%", y1="0%", x2="100%",
                        y2="0%")
        c.add(path(smooth_d(pts, tension=0.9), fill=fill, width=2.6))
        for k in range(6):
            y = 40 + k * 28
            c.add(path(f"M{gx - 20 + k % 2 * 8} {y} q10 6 20 0", stroke=pal.LEAF_DARK, width=1.6),
                  path(f"M{gx - 18 + k % 2 * 10} {y - 8} q8 -4 14 0", stroke=pal.LEAF_LIGHT, width=2))
        return c
    c.add(path(f"M{gx - 12} {gy} C{gx - 8} {gy - 40} {gx - 10} {gy - 70} {gx - 4} {gy - 100} L{gx + 6} {gy - 100} "
               f"C{gx + 10} {gy - 70} {gx + 8} {gy - 40} {gx + 14} {gy} Z", fill=trunk, width=2.6),
          path(f"M{gx} {gy - 80} l-26 -26 M{gx + 2} {gy - 70} l24 -22", stroke=OUT, width=7),
          path(f"M{gx} {gy - 80} l-26 -26 M{gx + 2} {gy - 70} l24 -22", stroke=pal.WOOD, width=4))
    if kind == "oak":
        clumps = [(gx - 50, 120, 44), (gx + 50, 116, 46), (gx, 72, 58), (gx - 30, 64, 36), (gx + 36, 62, 38),
                  (gx, 130, 40)]
        for i, (x, y, r) in enumerate(clumps):
            c.add(leaf_clump(c, x, y, r, seed=100 + i, count=12))
    else:
        for i, (x, y, r) in enumerate(((gx - 44, 110, 40), (gx + 44, 106, 42), (gx, 66, 52), (gx, 118, 38))):
            c.add(leaf_clump(c, x, y, r, seed=120 + i, tone="#f2b8c6", dark="#d98ca3", light="#fde2e8", count=12))
        rng = random.Random(3)
        for _ in range(16):
            x, y = gx + rng.uniform(-70, 70), rng.uniform(40, 140)
            c.add(circle(x, y, 2.4, pal.FLOWER_CREAM, fill_opacity="0.9"))
        for x, y in ((gx - 60, gy - 6), (gx + 40, gy + 4), (gx + 70, gy - 4)):
            c.add(ellipse(x, y, 3, 1.6, pal.FLOWER_PINK, fill_opacity="0.9"))
    return c


def bush(kind):
    c = Canvas(f"bush_{kind}", 110, 90, ground=(55, 76), title=f"Bush: {kind}")
    c.add(shadow(58, 76, 46, 10))
    if kind == "round":
        c.add(leaf_clump(c, 55, 48, 36, seed=11, count=11))
    elif kind == "flowering":
        c.add(leaf_clump(c, 40, 56, 26, seed=12, count=10), leaf_clump(c, 68, 50, 30, seed=13, count=10))
        rng = random.Random(4)
        for _ in range(9):
            x, y = rng.uniform(24, 88), rng.uniform(30, 66)
            c.add(circle(x, y, 3, pal.FLOWER_CREAM, pal.OUTLINE_SOFT, 0.8), circle(x, y, 1, pal.FLOWER_YELLOW))
    else:
        for i, (x, r) in enumerate(((28, 20), (55, 24), (82, 20))):
            c.add(leaf_clump(c, x, 62, r, seed=14 + i, tone=pal.GRASS_MID, dark=pal.GRASS_DEEP, light=pal.GRASS_LIGHT,
                             count=9))
    return c


def rock(n):
    sizes = {1: (90, 70, 30), 2: (60, 50, 18), 3: (110, 70, 0)}
    w, h, s = sizes[n]
    c = Canvas(f"rock_{n}", w, h, ground=(w / 2, h - 14), title=f"Rock {n}")
    c.add(shadow(w / 2 + 4, h - 14, w * 0.42, 9))
    if n == 3:  # a cluster of three stones
        c.add(stone_chunk(c, 34, 42, 20, 31, 0), stone_chunk(c, 74, 48, 16, 32, 1), stone_chunk(c, 54, 52, 11, 33, 2))
    else:
        c.add(stone_chunk(c, w / 2, h / 2 - 2, s, 20 + n, n))
        if n == 1:
            c.add(blob(w / 2 - 6, h / 2 - 18, 14, 5, pal.LEAF, pal.LEAF_DARK, 1.2, count=7, seed=2))
    return c


def register_all():
    register(kit("ground", "grass_tile"), grass_tile, "ground", "Grass", "tile", kind="ground", bleed=True)
    for n in (1, 2, 3):
        register(kit("ground", f"grass_tuft_{n}"), lambda n=n: tuft(n), "ground", "Grass", f"tuft {n}", kind="ground")
    for n in (1, 2, 3, 4):
        register(kit("ground", f"flowers_{n}"), lambda n=n: flowers(n), "ground", "Grass", FLOWERS[n][0], kind="ground")
    register(kit("ground", "road_sample"), road_sample, "ground", "Road and water", "road", kind="ground",
             bleed=True)
    register(kit("ground", "stream_sample"), stream_sample, "ground", "Road and water", "stream", kind="ground",
             bleed=True)
    register(kit("ground", "reeds"), reeds, "ground", "Road and water", "reeds", kind="ground")
    for kind in ("rail", "wattle"):
        register(kit("ground", f"fence_{kind}"), lambda k=kind: fence(k), "ground", "Fences and rocks", f"fence {kind}")
    for n in (1, 2, 3):
        register(kit("ground", f"rock_{n}"), lambda n=n: rock(n), "ground", "Fences and rocks", f"rock {n}")
    for kind in ("oak", "blossom", "poplar"):
        register(kit("ground", f"tree_{kind}"), lambda k=kind: tree(k), "ground", "Trees and bushes", kind)
    for kind in ("round", "flowering", "low"):
        register(kit("ground", f"bush_{kind}"), lambda k=kind: bush(k), "ground", "Trees and bushes", f"bush {kind}")
