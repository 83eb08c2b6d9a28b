# The campaign map's pictures: the map itself (three side-by-side panels of one drawing: chapter I's meadows with
# the six level sites along the road, then the three later regions under fog and clouds with a padlock), the level
# and bonus-level buttons with their star rows, the selection marker, the scroll arrows, the round icon buttons and
# the difficulty window's check box. Sizes are pixels at 1080p (canvas units of the map's interface).
import math
import random

from . import palette as pal
from .shapes import grass_tuft, leaf_clump, sparkle
from .svg import Canvas, blob, circle, ellipse, group, line, num, path, poly_d, rect, smooth_d
from .ui import PARCHMENT, PARCHMENT_DARK, PARCHMENT_LIGHT, nail, rounded_d, star, star_points, token

OUT = pal.OUTLINE
W = 2.6

# The whole map, in panels of PANEL_W (each its own picture, so no texture grows past what every device holds).
MAP_W, MAP_H = 4800, 1080
PANEL_W = 1600
PANELS = MAP_W // PANEL_W

# Where the regions begin (x on the map); chapter I is the first.
REGIONS = [("meadowreach", 0), ("fogmarsh", 2150), ("greystone", 3050), ("thornwood", 3950)]

# The six level sites of chapter I, along the road (map pixels, y down) with what stands there.
SITES = [
    (330, 640, "ferry"),      # 1: mud on the lane down to the ferry hut
    (640, 410, "berries"),    # 2: the berry patch and the lumber yard
    (930, 700, "elm"),        # 3: the fallen elm, the footbridge and the quarry
    (1230, 420, "haystacks"), # 4: the haystacks and the well at dusk
    (1540, 690, "mill"),      # 5: the millrace and its watermill
    (1880, 450, "market"),    # 6: the market road and the toll bridge
]
# Later chapters' sites, drawn as faint marks in the fog (their buttons come with their chapters).
LOCKED_SITES = [(2330, 560), (2560, 380), (2790, 640), (3230, 470), (3480, 690), (3720, 420), (4130, 600),
                (4380, 400), (4620, 640)]

# The road through every site, from the village at the left edge on into the fog.
ROAD = [(-40, 560), (150, 600), (330, 640), (480, 540), (640, 410), (790, 520), (930, 700), (1080, 600),
        (1230, 420), (1390, 520), (1540, 690), (1710, 600), (1880, 450), (2060, 520), (2330, 560), (2560, 380),
        (2790, 640), (3010, 560), (3230, 470), (3480, 690), (3720, 420), (3950, 520), (4130, 600), (4380, 400),
        (4620, 640), (4860, 560)]
# The river, from the hills at the top down to the bottom edge; it passes the ferry (1), the footbridge (3) and
# the mill (5).
RIVER = [(180, -40), (240, 160), (420, 300), (360, 520), (300, 700), (520, 860), (820, 800), (1000, 760),
         (1180, 900), (1420, 820), (1560, 760), (1700, 900), (1760, 1120)]


def _rng(seed):
    return random.Random(seed)


# ---------------------------------------------------------------------------------------------- the map drawing


class MapDrawing:
    """The whole map as one list of shapes (map pixels), cut into panels by translating it."""

    def __init__(self):
        self.c = Canvas("map", MAP_W, MAP_H, ground=(0, MAP_H), title="Campaign map")
        self.parts = []

    def add(self, *parts):
        for part in parts:
            if isinstance(part, (list, tuple)):
                self.add(*part)
            else:
                self.parts.append(part)

    def panel(self, index):
        name = f"map_panel_{index + 1}"
        c = Canvas(name, PANEL_W, MAP_H, ground=(0, MAP_H), title=f"Campaign map, panel {index + 1} of {PANELS}")
        c.defs = {k.replace("map_g", f"{name}_g"): v.replace('id="map_g', f'id="{name}_g')
                  for k, v in self.c.defs.items()}
        body = "".join(self.parts).replace("url(#map_g", f"url(#{name}_g")
        c.add(group(body, transform=f"translate({-index * PANEL_W} 0)"))
        return c


def meadow_ground(m):
    c = m.c
    grass = c.linear([(0, pal.GRASS_LIGHT), (0.55, pal.GRASS), (1, pal.GRASS_MID)])
    m.add(rect(-10, -10, REGIONS[1][1] + 200, MAP_H + 20, grass))
    rng = _rng(11)
    # fields: soft patchwork of lighter and straw-coloured plots
    for i in range(26):
        x, y = rng.uniform(0, 2100), rng.uniform(60, 1020)
        tone = rng.choice([pal.GRASS_LIGHT, pal.STRAW_LIGHT, pal.LEAF_LIGHT, pal.GRASS_MID])
        m.add(blob(x, y, rng.uniform(70, 150), rng.uniform(40, 80), tone, stroke=None, seed=100 + i,
                   fill_opacity=num(rng.uniform(0.35, 0.6))))
    # furrowed fields near the berry patch and the haystacks
    for fx, fy, fw, fh, seed in ((560, 250, 230, 120, 1), (1120, 250, 260, 120, 2), (760, 860, 220, 110, 3)):
        m.add(blob(fx, fy, fw / 2, fh / 2, pal.STRAW, OUT, 2.2, seed=seed, jitter=0.06))
        for k in range(-3, 4):
            m.add(line(fx - fw * 0.38, fy + k * fh * 0.11, fx + fw * 0.38, fy + k * fh * 0.11 - 6,
                       stroke=pal.STRAW_DARK, width=2, stroke_opacity="0.6"))
    # hills at the top edge
    for i, (x, r) in enumerate(((80, 210), (520, 170), (980, 230), (1500, 190), (1960, 220))):
        hill = c.linear([(0, pal.GRASS_MID), (1, pal.GRASS_DARK)])
        m.add(blob(x, 10, r, 120, hill, OUT, 2.4, seed=40 + i, jitter=0.05))


def meadow_trees(m):
    rng = _rng(21)
    spots = []
    for i in range(70):
        x, y = rng.uniform(20, 2080), rng.uniform(120, 1050)
        if min(math.hypot(x - sx, y - sy) for sx, sy, _ in SITES) < 150:
            continue
        if _near_polyline(x, y, ROAD, 70) or _near_polyline(x, y, RIVER, 80):
            continue
        spots.append((y, x, i))
    for y, x, i in sorted(spots):
        r = rng.uniform(22, 36)
        m.add(ellipse(x + 4, y + r * 0.55, r * 0.9, r * 0.3, pal.SHADOW, fill_opacity="0.18"))
        m.add(line(x, y, x, y + r * 0.5, stroke=pal.WOOD_DEEP, width=6))
        m.add(leaf_clump(m.c, x, y - r * 0.2, r, seed=300 + i))
    for i in range(60):
        x, y = rng.uniform(20, 2100), rng.uniform(100, 1060)
        m.add(grass_tuft(x, y, rng.uniform(8, 14), seed=500 + i))


def _near_polyline(x, y, pts, dist):
    for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
        dx, dy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy or 1)))
        if math.hypot(x - (x1 + t * dx), y - (y1 + t * dy)) < dist:
            return True
    return False


def river(m):
    d = smooth_d(RIVER, closed=False)
    m.add(path(d, stroke=pal.WATER_DEEP, width=74), path(d, stroke=pal.WATER_MID, width=64),
          path(d, stroke=pal.WATER, width=50), path(d, stroke=pal.WATER_LIGHT, width=10, stroke_opacity="0.7",
                                                    stroke_dasharray="24 40"))


def road(m):
    d = smooth_d(ROAD, closed=False)
    m.add(path(d, stroke=pal.DIRT_DARK, width=40, stroke_opacity="0.55"), path(d, stroke=pal.DIRT, width=32),
          path(d, stroke=pal.DIRT_LIGHT, width=8, stroke_opacity="0.8", stroke_dasharray="3 26"))


def village(m):
    """Brackenfold at the left edge, where the road comes from: a few red roofs."""
    for x, y, s in ((70, 470, 1.0), (150, 420, 0.8), (40, 720, 0.9), (120, 770, 0.75)):
        m.add(cottage(x, y, s))


def cottage(x, y, s, roof=pal.ROOF, wall=pal.PLASTER):
    w, h = 62 * s, 40 * s
    return [ellipse(x, y + 4, w * 0.7, 10 * s, pal.SHADOW, fill_opacity="0.2"),
            rect(x - w / 2, y - h, w, h, wall, OUT, 2.2),
            rect(x - 8 * s, y - 22 * s, 16 * s, 22 * s, pal.WOOD_DARK, OUT, 1.8),
            path(poly_d([(x - w / 2 - 8 * s, y - h), (x, y - h - 34 * s), (x + w / 2 + 8 * s, y - h)]), fill=roof,
                 width=2.4),
            line(x - w / 2, y - h - 6 * s, x + w / 2, y - h - 6 * s, stroke=pal.ROOF_DARK, width=2,
                 stroke_opacity="0.5")]


def site_ferry(x, y):
    """A small hut by the river with a ferry raft and a muddy lane."""
    return [blob(x - 50, y + 30, 46, 18, pal.MUD, stroke=None, seed=7, fill_opacity="0.75"),
            cottage(x - 62, y - 18, 0.75, roof=pal.WOOD_DARK, wall=pal.WOOD_LIGHT),
            rect(x + 8, y - 40, 54, 26, pal.WOOD, OUT, 2.2, rx=4),
            line(x + 14, y - 34, x + 56, y - 34, stroke=pal.WOOD_DARK, width=2),
            line(x + 35, y - 40, x + 35, y - 70, stroke=pal.WOOD_DEEP, width=3)]


def site_berries(x, y):
    out = []
    for i in range(6):
        bx, by = x - 70 + (i % 3) * 30, y - 40 + (i // 3) * 26
        out.append(blob(bx, by, 16, 12, pal.LEAF, OUT, 1.8, seed=60 + i))
        out += [circle(bx - 4, by - 2, 3, pal.BERRY), circle(bx + 5, by + 2, 3, pal.BERRY)]
    # the lumber yard: a log pile
    for i in range(3):
        out.append(ellipse(x + 58, y - 20 - i * 12, 34 - i * 6, 8, pal.WOOD, OUT, 2))
        out.append(circle(x + 24 + i * 3, y - 20 - i * 12, 7, pal.WOOD_LIGHT, OUT, 1.8))
    return out


def site_elm(x, y):
    """A fallen tree across the road by the footbridge, and the quarry's grey stones."""
    return [line(x - 80, y - 10, x + 10, y - 40, stroke=OUT, width=20), line(x - 80, y - 10, x + 10, y - 40,
                                                                             stroke=pal.WOOD, width=14),
            blob(x + 20, y - 52, 26, 21, pal.LEAF, OUT, 2.2, seed=77),
            blob(x + 70, y + 10, 36, 24, pal.STONE, OUT, 2.2, seed=78), blob(x + 100, y - 10, 22, 16, pal.STONE_LIGHT,
                                                                              OUT, 2, seed=79)]


def site_haystacks(x, y):
    out = []
    for i, (dx, dy) in enumerate(((-70, -20), (-36, -44), (60, -26))):
        out.append(path(f"M{num(x + dx - 24)} {num(y + dy)} Q{num(x + dx)} {num(y + dy - 56)} {num(x + dx + 24)} "
                        f"{num(y + dy)} Z", fill=pal.STRAW, width=2.2))
        out.append(line(x + dx - 14, y + dy - 12, x + dx + 14, y + dy - 14, stroke=pal.STRAW_DARK, width=1.6))
    # the well
    out += [ellipse(x + 8, y - 26, 18, 8, pal.STONE, OUT, 2), rect(x - 10, y - 26, 36, 18, pal.STONE_DARK, OUT, 2),
            line(x - 6, y - 26, x - 6, y - 58, stroke=pal.WOOD_DEEP, width=3),
            line(x + 22, y - 26, x + 22, y - 58, stroke=pal.WOOD_DEEP, width=3),
            path(poly_d([(x - 14, y - 56), (x + 8, y - 72), (x + 30, y - 56)]), fill=pal.ROOF, width=2)]
    return out


def site_mill(x, y):
    """The watermill by the river with its wheel, and the jetties."""
    out = cottage(x - 20, y - 16, 1.05, roof=pal.ROOF_DARK)
    out += [circle(x + 30, y - 22, 26, pal.WOOD, OUT, 2.4), circle(x + 30, y - 22, 8, pal.WOOD_DARK, OUT, 2)]
    for k in range(8):
        a = k * math.pi / 4
        out.append(line(x + 30, y - 22, x + 30 + math.cos(a) * 24, y - 22 + math.sin(a) * 24, stroke=pal.WOOD_DEEP,
                        width=2.4))
    for k in range(2):
        out.append(rect(x + 60 + k * 26, y + 10, 18, 40, pal.WOOD_LIGHT, OUT, 2))
    return out


def site_market(x, y):
    """Two striped market stalls and the toll bridge's gate."""
    out = []
    for i, col in enumerate((pal.CLOTH_RED, pal.CLOTH_BLUE)):
        sx = x - 70 + i * 60
        out += [rect(sx - 22, y - 34, 44, 26, pal.WOOD_LIGHT, OUT, 2),
                path(poly_d([(sx - 28, y - 34), (sx - 18, y - 54), (sx + 18, y - 54), (sx + 28, y - 34)]),
                     fill=col, width=2.2),
                line(sx - 6, y - 54, sx - 10, y - 34, stroke=pal.CLOTH_CREAM, width=4),
                line(sx + 8, y - 54, sx + 10, y - 34, stroke=pal.CLOTH_CREAM, width=4)]
    out += [rect(x + 40, y - 60, 12, 54, pal.STONE, OUT, 2), rect(x + 86, y - 60, 12, 54, pal.STONE, OUT, 2),
            line(x + 46, y - 46, x + 92, y - 46, stroke=pal.CLOTH_RED, width=6),
            line(x + 46, y - 46, x + 92, y - 46, stroke=OUT, width=1.4, stroke_opacity="0.6")]
    return out


SITE_ART = {"ferry": site_ferry, "berries": site_berries, "elm": site_elm, "haystacks": site_haystacks,
            "mill": site_mill, "market": site_market}


def sites(m):
    for x, y, kind in SITES:
        # the level's place sits above its button (the button covers the road point)
        m.add(SITE_ART[kind](x, y - 70))


def locked_regions(m):
    """Fogmarsh, Greystone Hills and Thornwood: drawn as a sketch in their own colours, then veiled by fog and
    clouds, with a padlock where the region's road begins."""
    c = m.c
    x0 = REGIONS[1][1]
    marsh = c.linear([(0, "#9fb59a"), (1, "#6f8a72")])
    hills = c.linear([(0, pal.STONE_LIGHT), (1, pal.STONE_DARK)])
    wood = c.linear([(0, "#5f7d4a"), (1, "#34502e")])
    m.add(rect(x0, -10, REGIONS[2][1] - x0 + 40, MAP_H + 20, marsh),
          rect(REGIONS[2][1], -10, REGIONS[3][1] - REGIONS[2][1] + 40, MAP_H + 20, hills),
          rect(REGIONS[3][1], -10, MAP_W - REGIONS[3][1] + 20, MAP_H + 20, wood))
    # soft seams between the regions (a meadow edge of tufts, then a blend)
    for xr in (REGIONS[1][1], REGIONS[2][1], REGIONS[3][1]):
        blend = c.linear([(0, "#ffffff", 0), (0.5, "#fff6dc", 0.35), (1, "#ffffff", 0)], x2="100%", y2="0%")
        m.add(rect(xr - 90, -10, 180, MAP_H + 20, blend))
    rng = _rng(31)
    # marsh pools and reeds
    for i in range(14):
        x, y = rng.uniform(x0 + 60, REGIONS[2][1] - 60), rng.uniform(120, 1000)
        m.add(blob(x, y, rng.uniform(40, 90), rng.uniform(18, 34), "#7fa6a8", OUT, 1.6, seed=700 + i,
                   stroke_opacity="0.5"))
        for k in range(3):
            m.add(line(x - 30 + k * 12, y - 16, x - 34 + k * 12, y - 46, stroke="#4f6b4a", width=2.4))
    # hills: grey humps with rocks
    for i in range(12):
        x, y = rng.uniform(REGIONS[2][1] + 60, REGIONS[3][1] - 60), rng.uniform(140, 1000)
        m.add(blob(x, y, rng.uniform(70, 130), rng.uniform(40, 70), pal.STONE_LIGHT, OUT, 2, seed=800 + i,
                   jitter=0.08))
        m.add(blob(x + 20, y + 10, 16, 10, pal.STONE_DARK, OUT, 1.6, seed=850 + i))
    # thornwood: dark conifers
    for i in range(46):
        x, y = rng.uniform(REGIONS[3][1] + 30, MAP_W - 20), rng.uniform(100, 1060)
        h = rng.uniform(50, 80)
        m.add(path(poly_d([(x - h * 0.35, y), (x, y - h), (x + h * 0.35, y)]), fill="#3d5a35", stroke=OUT,
                   width=1.8))


def veil(m):
    """Over the locked regions (after the road, which runs on into them): the later sites as dashed rings, the fog,
    and a padlock in the middle of each region."""
    for x, y in LOCKED_SITES:
        m.add(circle(x, y, 26, "none", OUT, 2.4, stroke_dasharray="6 8", stroke_opacity="0.55"))
    fog(m)
    for (_, x), nxt in zip(REGIONS[1:], [r[1] for r in REGIONS[2:]] + [MAP_W]):
        m.add(padlock((x + nxt) / 2, 540, 1.0))


def fog(m):
    """Cloud banks over the locked regions: white puffs, thick in the middle, thinning towards the meadows."""
    rng = _rng(41)
    x0 = REGIONS[1][1]
    for i in range(130):
        x = rng.uniform(x0 - 40, MAP_W + 40)
        y = rng.uniform(-40, MAP_H + 40)
        r = rng.uniform(70, 150)
        edge = min(1.0, max(0.0, (x - x0 + 80) / 260))
        m.add(blob(x, y, r, r * 0.62, "#f7f4ee", stroke=None, seed=900 + i, jitter=0.18,
                   fill_opacity=num(0.55 * edge + 0.1)))
    for i in range(40):
        x = rng.uniform(x0 + 100, MAP_W)
        y = rng.uniform(0, MAP_H)
        r = rng.uniform(40, 90)
        m.add(blob(x, y, r, r * 0.55, "#ffffff", stroke="#d8d2c6", width=2, seed=1100 + i, jitter=0.16,
                   fill_opacity="0.65", stroke_opacity="0.6"))


def padlock(x, y, s):
    body = [ellipse(x, y + 74 * s, 70 * s, 16 * s, pal.SHADOW, fill_opacity="0.22"),
            path(f"M{num(x - 34 * s)} {num(y - 10 * s)} L{num(x - 34 * s)} {num(y - 40 * s)} "
                 f"A{num(34 * s)} {num(34 * s)} 0 0 1 {num(x + 34 * s)} {num(y - 40 * s)} L{num(x + 34 * s)} "
                 f"{num(y - 10 * s)}", stroke=OUT, width=22 * s),
            path(f"M{num(x - 34 * s)} {num(y - 10 * s)} L{num(x - 34 * s)} {num(y - 40 * s)} "
                 f"A{num(34 * s)} {num(34 * s)} 0 0 1 {num(x + 34 * s)} {num(y - 40 * s)} L{num(x + 34 * s)} "
                 f"{num(y - 10 * s)}", stroke=pal.STONE_LIGHT, width=13 * s),
            path(rounded_d(x - 56 * s, y - 14 * s, 112 * s, 86 * s, 14 * s), fill=pal.GOLD, width=3),
            path(rounded_d(x - 46 * s, y - 6 * s, 92 * s, 70 * s, 10 * s), stroke=pal.GOLD_DARK, width=2.4),
            line(x - 44 * s, y - 4 * s, x + 40 * s, y - 4 * s, stroke=pal.GOLD_LIGHT, width=3, stroke_opacity="0.8"),
            circle(x, y + 22 * s, 11 * s, pal.WOOD_DEEP, OUT, 2),
            path(poly_d([(x - 6 * s, y + 26 * s), (x + 6 * s, y + 26 * s), (x + 4 * s, y + 48 * s),
                         (x - 4 * s, y + 48 * s)]), fill=pal.WOOD_DEEP, stroke=OUT, width=1.6)]
    return body


def compass(m):
    """A compass rose in the meadows' lower left, a storybook map's signature."""
    x, y, r = 120, 960, 56
    m.add(circle(x, y, r + 8, PARCHMENT_LIGHT, OUT, 2.4, fill_opacity="0.85"),
          circle(x, y, r - 6, "none", pal.OUTLINE_SOFT, 1.6, stroke_dasharray="4 5"))
    for k in range(4):
        a = k * math.pi / 2 - math.pi / 2
        tip = (x + math.cos(a) * r, y + math.sin(a) * r)
        left = (x + math.cos(a + 2.6) * r * 0.22, y + math.sin(a + 2.6) * r * 0.22)
        right = (x + math.cos(a - 2.6) * r * 0.22, y + math.sin(a - 2.6) * r * 0.22)
        m.add(path(poly_d([tip, left, (x, y), right]), fill=pal.CLOTH_RED if k == 0 else pal.WOOD_LIGHT, width=2))


def drawing():
    m = MapDrawing()
    meadow_ground(m)
    locked_regions(m)
    river(m)
    road(m)
    village(m)
    meadow_trees(m)
    sites(m)
    veil(m)
    compass(m)
    return m


def panels():
    m = drawing()
    return [m.panel(i) for i in range(PANELS)]


# ---------------------------------------------------------------------------------------------- buttons


BUTTON = 150     # level button canvas (the medallion and its star row)
MEDAL_R = 46


def centred(name, w, h, title):
    return Canvas(name, w, h, ground=(w / 2, h / 2), title=title)


def level_button(state, bonus=False):
    """A level's button: a round wooden medallion (its number is the button's label) on a little pennant post,
    with a row of three star sockets once the level is done; `state` is "open" (never won) or 0 … 5 stars.
    4 stars (a hard-mode win) add a red ribbon under the row, 5 (beating the developer) a gold laurel round it.
    Bonus levels have a teal rim and a row of up to four stars."""
    kind = "bonus" if bonus else "level"
    name = f"map_{kind}_{state}" if state == "open" else f"map_{kind}_stars{state}"
    c = centred(name, BUTTON, BUTTON, f"Map {kind} button ({state if state == 'open' else str(state) + ' stars'})")
    cx, cy = BUTTON / 2, 84
    done = state != "open"
    stars = 0 if not done else state
    c.add(ellipse(cx, cy + MEDAL_R - 2, MEDAL_R * 0.95, 12, pal.SHADOW, fill_opacity="0.3"))
    if done and not bonus and stars >= 5:
        for side in (-1, 1):
            for k in range(5):
                a = math.radians(200 - k * 28) if side < 0 else math.radians(-20 + k * 28)
                lx, ly = cx + math.cos(a) * (MEDAL_R + 10), cy + math.sin(a) * (MEDAL_R + 10) * -1 + 4
                c.add(ellipse(lx, ly, 9, 5, pal.GOLD, OUT, 1.6,
                              transform=f"rotate({num(-math.degrees(a) + 90)} {num(lx)} {num(ly)})"))
    rim_top, rim_bottom = (("#7fd0c8", "#2f7f86") if bonus else
                           ((pal.GOLD_LIGHT, pal.GOLD_DARK) if done else (pal.WOOD_LIGHT, pal.WOOD_DARK)))
    rim = c.linear([(0, rim_top), (1, rim_bottom)])
    c.add(circle(cx, cy, MEDAL_R, rim, OUT, 3))
    face = c.radial([(0, PARCHMENT_LIGHT), (1, PARCHMENT if not done else "#efe2bd")], cx="42%", cy="38%", r="62%")
    c.add(circle(cx, cy, MEDAL_R * 0.74, face, pal.WOOD_DEEP, 2.2))
    c.add(path(f"M{num(cx - MEDAL_R * 0.8)} {num(cy - MEDAL_R * 0.3)} A{num(MEDAL_R * 0.86)} {num(MEDAL_R * 0.86)} "
               f"0 0 1 {num(cx - MEDAL_R * 0.2)} {num(cy - MEDAL_R * 0.84)}", stroke=pal.HIGHLIGHT, width=2.6,
               stroke_opacity="0.7"))
    if not done:
        # a small pennant on the rim: "not yet played"
        c.add(line(cx + 30, cy - 34, cx + 30, cy - 66, stroke=pal.WOOD_DEEP, width=3),
              path(poly_d([(cx + 31, cy - 66), (cx + 56, cy - 58), (cx + 31, cy - 50)]), fill=pal.CLOTH_RED,
                   width=2))
        return c
    count = 4 if bonus else 3
    lit = min(stars, count)
    span = 30
    y = cy - MEDAL_R - 4
    if not bonus and stars == 4:
        c.add(path(f"M{num(cx - 50)} {num(y + 4)} L{num(cx + 50)} {num(y + 4)} L{num(cx + 44)} {num(y + 16)} "
                   f"L{num(cx + 50)} {num(y + 26)} L{num(cx - 50)} {num(y + 26)} L{num(cx - 44)} {num(y + 16)} Z",
                   fill=pal.CLOTH_RED, width=2))
    for i in range(count):
        x = cx + (i - (count - 1) / 2) * span
        yy = y - (6 if count == 3 and i == 1 else 0)
        if i < lit:
            c.add(star(c, x, yy, 15, width=2.2))
        else:
            c.add(path(poly_d(star_points(x, yy, 15, 7)), fill=PARCHMENT_DARK, stroke=pal.OUTLINE_SOFT, width=2,
                       stroke_opacity="0.8"))
    if not bonus and stars >= 5:
        c.add(star(c, cx, cy + MEDAL_R + 2, 12, width=2))
    return c


def marker():
    """The selection marker: a glowing golden ring that sits round the selected button."""
    c = centred("map_marker", 180, 180, "Map selection marker")
    glow = c.radial([(0, pal.GOLD_LIGHT, 0), (0.62, pal.GOLD_LIGHT, 0), (0.72, pal.GOLD_LIGHT, 0.8),
                     (0.86, pal.GOLD, 0.45), (1, pal.GOLD, 0)])
    c.add(circle(90, 90, 74, glow))
    c.add(circle(90, 90, 56, "none", pal.GOLD_DARK, 3, stroke_dasharray="10 8"))
    for k in range(4):
        a = math.pi / 4 + k * math.pi / 2
        c.add(sparkle(90 + math.cos(a) * 64, 90 + math.sin(a) * 64, 7))
    return c


def arrow(direction):
    """A hold-to-scroll arrow: a wooden arrow sign pointing left or right."""
    name = f"map_arrow_{direction}"
    c = centred(name, 96, 120, f"Map scroll arrow ({direction})")
    s = -1 if direction == "left" else 1
    cx = 48
    pts = [(cx - s * 30, 36), (cx + s * 8, 36), (cx + s * 8, 16), (cx + s * 40, 60), (cx + s * 8, 104),
           (cx + s * 8, 84), (cx - s * 30, 84)]
    c.add(path(poly_d([(x + 2, y + 5) for x, y in pts]), fill=pal.SHADOW, stroke=None, fill_opacity="0.25"))
    face = c.linear([(0, pal.WOOD_LIGHT), (1, pal.WOOD)])
    c.add(path(poly_d(pts), fill=face, width=3))
    c.add(line(cx - s * 24, 50, cx + s * 4, 50, stroke=pal.WOOD_DARK, width=1.6, stroke_opacity="0.6"),
          line(cx - s * 24, 70, cx + s * 4, 70, stroke=pal.WOOD_DARK, width=1.6, stroke_opacity="0.6"),
          nail(cx - s * 20, 60, 3))
    return c


def icon_button(kind):
    """A round token (the pause button's family) with a picture: home (the main menu), gear (options), scales
    (difficulty) or a chest (the bonus levels)."""
    c = centred(f"map_button_{kind}", 96, 96, f"Map round button: {kind}")
    body, cy = token(c, 48, 46, "normal", r=40)
    c.add(body)
    cx = 48
    if kind == "home":
        c.add(path(poly_d([(cx - 20, cy + 16), (cx - 20, cy - 2), (cx, cy - 20), (cx + 20, cy - 2),
                           (cx + 20, cy + 16)]), fill=pal.PLASTER, width=2.4),
              path(poly_d([(cx - 26, cy), (cx, cy - 24), (cx + 26, cy)]), fill=pal.ROOF, width=2.4),
              rect(cx - 6, cy + 2, 12, 14, pal.WOOD_DARK, OUT, 1.8))
    elif kind == "gear":
        pts = []
        for k in range(16):
            a = k * math.pi / 8
            r = 22 if k % 2 == 0 else 16
            pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
        c.add(path(poly_d(pts), fill=pal.STONE, width=2.4), circle(cx, cy, 7, PARCHMENT_LIGHT, OUT, 2))
    elif kind == "scales":
        c.add(line(cx, cy - 20, cx, cy + 18, stroke=pal.WOOD_DEEP, width=4),
              line(cx - 22, cy - 12, cx + 22, cy - 12, stroke=pal.WOOD_DEEP, width=4),
              rect(cx - 12, cy + 16, 24, 5, pal.WOOD_DARK, OUT, 1.6))
        for side in (-1, 1):
            x = cx + side * 20
            c.add(line(x, cy - 12, x - 8, cy + 4, stroke=OUT, width=1.4), line(x, cy - 12, x + 8, cy + 4,
                                                                               stroke=OUT, width=1.4),
                  path(f"M{num(x - 11)} {num(cy + 4)} Q{num(x)} {num(cy + 14)} {num(x + 11)} {num(cy + 4)} Z",
                       fill=pal.GOLD, width=2))
    elif kind == "chest":
        c.add(path(rounded_d(cx - 22, cy - 6, 44, 24, 4), fill=pal.WOOD, width=2.4),
              path(f"M{num(cx - 22)} {num(cy - 6)} Q{num(cx)} {num(cy - 26)} {num(cx + 22)} {num(cy - 6)} Z",
                   fill=pal.WOOD_LIGHT, width=2.4),
              rect(cx - 4, cy - 8, 8, 10, pal.GOLD, OUT, 1.6),
              line(cx - 22, cy + 6, cx + 22, cy + 6, stroke=pal.GOLD_DARK, width=2.4))
    return c


def checkbox():
    """The difficulty window's check box: a sunk parchment square in a wooden frame (the check mark goes on it)."""
    c = centred("map_checkbox", 56, 56, "Check box (difficulty window)")
    c.add(path(rounded_d(5, 7, 46, 46, 9), fill=pal.SHADOW, stroke=None, fill_opacity="0.25"))
    frame = c.linear([(0, pal.WOOD_LIGHT), (1, pal.WOOD_DARK)])
    c.add(path(rounded_d(4, 4, 46, 46, 9), fill=frame, width=2.4))
    inner = c.linear([(0, PARCHMENT), (1, PARCHMENT_LIGHT)])
    c.add(path(rounded_d(11, 11, 32, 32, 5), fill=inner, stroke=pal.WOOD_DEEP, width=1.8))
    return c


def pieces():
    """Every interface picture of the map: name -> Canvas (the map panels are separate)."""
    out = {}
    for state in ["open", 0, 1, 2, 3, 4, 5]:
        canvas = level_button(state)
        out[canvas.name] = canvas
    for state in ["open", 0, 1, 2, 3, 4]:
        canvas = level_button(state, bonus=True)
        out[canvas.name] = canvas
    for canvas in [marker(), arrow("left"), arrow("right"), checkbox()] + [icon_button(k) for k in
                                                                           ("home", "gear", "scales", "chest")]:
        out[canvas.name] = canvas
    return out

