# The main menu's pictures: the storybook landscape of the meadow village behind the menu, the hand-lettered
# "Velora" title, and the few controls the windows need beyond the level interface's pieces (a checkbox, a slider
# knob, a text-input field and the greeting's ribbon). Sizes are pixels at 1080p (canvas units of the menu).
import math
import random

from . import palette as pal
from .backgrounds import _factories, place
from .registry import register
from .svg import Canvas, blob, circle, ellipse, group, line, num, path, rect, smooth_d
from .ui import BORDERS, PARCHMENT, PARCHMENT_DARK, PARCHMENT_LIGHT, W, rounded_d

OUT = pal.OUTLINE


def menu(name):
    return f"art/ui/menu/{name}.svg"


def centred(name, w, h, title):
    return Canvas(name, w, h, ground=(w / 2, h / 2), title=title)


# ---------------------------------------------------------------------------------------------- the landscape

WIDTH, HEIGHT = 1920, 1080


def hill_d(points, bottom=HEIGHT + 40):
    """A closed hill shape: a smooth crest through `points` (left to right), filled down past the bottom edge."""
    first, last = points[0], points[-1]
    crest = smooth_d(points, closed=False)
    return crest + f" L{num(last[0])} {num(bottom)} L{num(first[0])} {num(bottom)} Z"


def crest_y(points, x):
    """The height of a polyline crest at `x` (straight between its points)."""
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return points[-1][1]


def cloud(cx, cy, scale, seed):
    """A soft cumulus: overlapping cream blobs with a faint shaded belly."""
    rng = random.Random(seed)
    out = []
    puffs = [(-1.0, 0.15, 0.55), (-0.45, -0.2, 0.75), (0.2, -0.32, 0.85), (0.8, -0.05, 0.62), (1.25, 0.2, 0.45)]
    for dx, dy, r in puffs:
        out.append(blob(cx + dx * 80 * scale, cy + dy * 60 * scale, r * 78 * scale, r * 60 * scale, pal.HIGHLIGHT,
                        None, count=10, jitter=0.08, seed=rng.randint(0, 9999), fill_opacity="0.92"))
    out.append(ellipse(cx + 10 * scale, cy + 30 * scale, 150 * scale, 22 * scale, "#dfe9ee", fill_opacity="0.7"))
    return out


def menu_background():
    """The meadow village of the first chapter on a spring morning: sky and clouds, blue far hills, the village
    of red-roofed huts, the watermill by its stream and the granary on the middle hill, a dirt road winding up
    from the flowery foreground. The left third stays calm (sky, far hills, meadow) for the menu's panels."""
    c = Canvas("menu_background", WIDTH, HEIGHT, ground=(WIDTH / 2, HEIGHT / 2),
               title="Main menu landscape: the meadow village (1920 x 1080)")
    make = _factories()
    sky = c.linear([(0, "#8fcbe6"), (0.38, "#c4e6f0"), (0.56, "#f6ecc8"), (0.62, "#fbe3b0")])
    c.add(rect(0, 0, WIDTH, HEIGHT, sky))
    sun = c.radial([(0, "#fff8d8", 0.95), (0.25, "#fff1c0", 0.55), (1, "#fff1c0", 0)], r="50%")
    c.add(circle(1500, 300, 330, sun), circle(1500, 300, 62, "#fff6d2", "#f8dc8a", 3))
    for cx, cy, s, seed in ((300, 150, 1.0, 3), (820, 95, 0.7, 5), (1180, 215, 0.85, 8), (1760, 120, 0.75, 11),
                            (560, 300, 0.55, 13)):
        c.add(cloud(cx, cy, s, seed))
    # far hills, hazy blue-green, with a faint line of trees
    far_crest = [(-40, 560), (240, 500), (520, 540), (820, 470), (1120, 520), (1420, 455), (1720, 500), (1960, 470)]
    rng = random.Random(21)
    for i in range(44):  # a faint line of trees standing on the crest, drawn first so the hill hides their feet
        x = 20 + i * 44 + rng.uniform(-10, 10)
        crest = crest_y(far_crest, x)
        ry = rng.uniform(14, 24)
        c.add(ellipse(x, crest - ry * 0.55, rng.uniform(11, 18), ry, "#8db898", fill_opacity="0.9"))
    far = c.linear([(0, "#a8cfb5"), (1, "#90bd9c")])
    c.add(path(hill_d(far_crest), fill=far, stroke="#86ae90", width=2))
    # the middle hill the village stands on
    mid = c.linear([(0, pal.GRASS_LIGHT), (0.5, pal.GRASS), (1, pal.GRASS_MID)])
    c.add(path(hill_d([(-40, 660), (300, 610), (700, 640), (1000, 600), (1300, 575), (1600, 600), (1960, 560)]),
               fill=mid, stroke=pal.GRASS_DARK, width=2.4))
    for i in range(14):
        x, y = rng.uniform(0, WIDTH), rng.uniform(640, 760)
        c.add(blob(x, y, rng.uniform(70, 150), rng.uniform(18, 36), pal.GRASS_LIGHT, None, seed=i + 40,
                   fill_opacity="0.35"))
    # the stream from the hills down to the bottom right
    stream = [(1560, 590), (1600, 660), (1700, 740), (1690, 860), (1800, 960), (1860, 1120)]
    water = smooth_d(stream, closed=False)
    c.add(path(water, stroke=pal.DIRT_DARK, width=70, stroke_opacity="0.55"),
          path(water, stroke=pal.WATER_MID, width=54), path(water, stroke=pal.WATER, width=36),
          path(water, stroke=pal.WATER_LIGHT, width=6, stroke_opacity="0.7", stroke_dasharray="40 60"))
    # the front meadow
    front = c.linear([(0, pal.GRASS), (0.6, pal.GRASS_MID), (1, pal.GRASS_DARK)])
    c.add(path(hill_d([(-40, 820), (300, 790), (700, 835), (1100, 800), (1500, 840), (1960, 800)]),
               fill=front, stroke=pal.GRASS_DARK, width=2.4))
    for i in range(18):
        x, y = rng.uniform(0, WIDTH), rng.uniform(840, 1060)
        c.add(blob(x, y, rng.uniform(90, 180), rng.uniform(20, 40), pal.GRASS_LIGHT if i % 2 else pal.GRASS_DARK,
                   None, seed=i + 80, fill_opacity="0.3" if i % 2 else "0.18"))
    # the road winding up from the foreground to the village, narrower where it climbs into the distance (the
    # step between the two widths hides behind the oak by the lower hut)
    road = smooth_d([(1000, 1120), (1060, 980), (1230, 880), (1210, 790), (1290, 722)], closed=False)
    c.add(path(road, stroke=pal.GRASS_DARK, width=96, stroke_opacity="0.35"),
          path(road, stroke=pal.DIRT_DARK, width=84), path(road, stroke=pal.DIRT, width=72),
          path(road, stroke=pal.DIRT_LIGHT, width=26, stroke_opacity="0.7"))
    far_road = smooth_d([(1270, 745), (1310, 690), (1338, 640), (1345, 606)], closed=False)
    c.add(path(far_road, stroke=pal.DIRT_DARK, width=44), path(far_road, stroke=pal.DIRT, width=34),
          path(far_road, stroke=pal.DIRT_LIGHT, width=10, stroke_opacity="0.6"))
    # the village and its trees (ground points, back to front)
    props = [
        ("tree_poplar", 1010, 620, 0.55), ("tree_oak", 1090, 628, 0.5), ("granary_sound", 1180, 640, 0.62),
        ("tree_blossom", 1545, 612, 0.55), ("hut_upgrade", 1420, 655, 0.66), ("tree_poplar", 1860, 600, 0.5),
        ("watermill_working_1", 1745, 725, 0.66, True), ("hut_repaired", 1130, 740, 0.72),
        ("tree_oak", 1290, 770, 0.62), ("fence_rail", 1410, 780, 0.8), ("hut_repaired", 1530, 820, 0.78, True),
        ("bush_flowering", 1000, 800, 0.8), ("tree_blossom", 900, 760, 0.7), ("reeds", 1650, 820, 0.9),
        ("market_stall_working_1", 1360, 880, 0.75), ("bush_round", 1620, 950, 0.9), ("haystack_dry", 1180, 975, 0.8),
        ("tree_oak", 1880, 1010, 1.0, True), ("fence_wattle", 900, 960, 1.0), ("rock_2", 1480, 1000, 1.0),
        ("flowers_2", 760, 1000, 1.2), ("flowers_1", 520, 960, 1.2), ("flowers_3", 300, 1030, 1.2),
        ("flowers_4", 1300, 1050, 1.2), ("grass_tuft_1", 640, 900, 1.2), ("grass_tuft_2", 120, 930, 1.2),
        ("grass_tuft_3", 980, 1060, 1.2), ("bush_low", 60, 1050, 1.1), ("flowers_2", 1700, 1060, 1.1),
        ("tree_poplar", 720, 700, 0.55), ("bush_round", 620, 760, 0.6),
    ]
    cache = {}
    for item in sorted(props, key=lambda p: p[2]):
        stem, x, y, scale = item[:4]
        flip = item[4] if len(item) > 4 else False
        if stem not in make:
            continue
        if stem not in cache:
            cache[stem] = make[stem]()
            c.defs.update(cache[stem].defs)
        c.add(place(cache[stem], x, y, scale, flip))
    # a warm haze over the distance and a soft vignette that keeps the eye on the middle
    haze = c.linear([(0, "#fff4d6", 0), (0.5, "#fff4d6", 0.18), (0.62, "#fff4d6", 0)])
    c.add(rect(0, 0, WIDTH, HEIGHT, haze))
    vignette = c.radial([(0.6, "#2a1608", 0), (1, "#2a1608", 0.32)], r="75%")
    c.add(rect(0, 0, WIDTH, HEIGHT, vignette))
    return c


# ---------------------------------------------------------------------------------------------- the title

# The letters of "Velora" as pen strokes (centre lines in a 1000 x 320 box; baseline 236, x-height 140).
TITLE_STROKES = [
    # V with a curl at its left arm
    [(34, 92), (44, 58), (78, 50), (104, 82), (150, 236), (214, 70), (238, 46), (262, 52)],
    # e
    [(292, 196), (352, 186), (366, 158), (340, 138), (300, 150), (284, 196), (304, 232), (346, 240), (380, 218)],
    # l
    [(402, 232), (414, 150), (432, 62), (452, 44), (466, 66), (452, 150), (446, 212), (466, 240), (494, 226)],
    # o
    [(560, 140), (522, 158), (510, 200), (530, 236), (570, 240), (600, 208), (598, 164), (572, 140), (548, 146)],
    # r
    [(630, 236), (636, 186), (634, 146), (640, 180), (664, 148), (692, 140), (712, 154)],
    # a: bowl, then the stem with its tail
    [(800, 158), (772, 140), (736, 150), (718, 196), (734, 236), (772, 236), (800, 198)],
    [(804, 144), (800, 200), (806, 234), (836, 240), (866, 222)],
]
# The swash under the word, from under the V to beyond the a.
TITLE_SWASH = [(70, 286), (300, 274), (560, 282), (780, 268), (900, 250), (948, 226)]


def title_leaves(x, y, turn, scale=1.0):
    """A sprig of three leaves and a small blossom on a curling stem, for the ends of the swash."""
    out = []
    a = math.radians(turn)
    ca, sa = math.cos(a), math.sin(a)

    def at(px, py):
        return (x + (px * ca - py * sa) * scale, y + (px * sa + py * ca) * scale)

    stem = [at(0, 0), at(18, -6), at(36, -4), at(52, 4)]
    out.append(path(smooth_d(stem, closed=False), stroke=pal.LEAF_DARK, width=3.2 * scale))
    for px, py, rot in ((16, -5, -60), (32, -5, 50), (50, 3, -20)):
        cx, cy = at(px, py)
        r = math.radians(turn + rot)
        tip = (cx + math.cos(r) * 20 * scale, cy + math.sin(r) * 20 * scale)
        side = (-math.sin(r) * 7 * scale, math.cos(r) * 7 * scale)
        mid = ((cx + tip[0]) / 2, (cy + tip[1]) / 2)
        d = (f"M{num(cx)} {num(cy)} Q{num(mid[0] + side[0])} {num(mid[1] + side[1])} {num(tip[0])} {num(tip[1])} "
             f"Q{num(mid[0] - side[0])} {num(mid[1] - side[1])} {num(cx)} {num(cy)} Z")
        out.append(path(d, fill=pal.LEAF, stroke=OUT, width=1.8 * scale))
    bx, by = at(58, 6)
    for i in range(5):
        r = math.radians(i * 72 + turn)
        out.append(circle(bx + math.cos(r) * 6 * scale, by + math.sin(r) * 6 * scale, 5 * scale, pal.FLOWER_PINK,
                          OUT, 1.3 * scale))
    out.append(circle(bx, by, 3.6 * scale, pal.FLOWER_YELLOW, OUT, 1.2 * scale))
    return out


def menu_title():
    """The game's name hand-lettered in gold: thick rounded pen strokes with a dark brown outline, a lit upper
    edge and a drop shadow, over a flourished swash with leafy sprigs at its ends."""
    w, h = 1080, 330
    c = centred("menu_title", w, h, "Title lettering: Velora (1080 x 330)")
    parts = []
    strokes = [smooth_d(s, closed=False, tension=1.0) for s in TITLE_STROKES]
    swash = smooth_d(TITLE_SWASH, closed=False)
    gold = c.linear([(0, pal.GOLD_LIGHT), (0.55, pal.GOLD), (1, "#d99a2a")], y1="20%", y2="90%")
    for d in strokes:  # shadow
        parts.append(path(d, stroke=pal.SHADOW, width=40, stroke_opacity="0.3", transform="translate(6 9)"))
    parts.append(path(swash, stroke=pal.SHADOW, width=20, stroke_opacity="0.28", transform="translate(5 7)"))
    parts.extend([path(swash, stroke=OUT, width=19), path(swash, stroke=pal.ROOF, width=11),
                  path(swash, stroke=pal.ROOF_LIGHT, width=3, stroke_opacity="0.8", transform="translate(0 -2.5)")])
    for d in strokes:  # outline
        parts.append(path(d, stroke=OUT, width=38))
    for d in strokes:  # the gold body
        parts.append(path(d, stroke=gold, width=27))
    for d in strokes:  # lit upper-left edge
        parts.append(path(d, stroke=pal.HIGHLIGHT, width=6, stroke_opacity="0.75", transform="translate(-3.5 -5)"))
    parts.extend(title_leaves(62, 288, 170, 1.2) + title_leaves(946, 228, -40, 1.2))
    # sparkles on the V and the l
    for x, y, r in ((262, 52, 13), (468, 40, 10), (868, 222, 9)):
        d = (f"M{num(x)} {num(y - r)} Q{num(x + r * 0.18)} {num(y - r * 0.18)} {num(x + r)} {num(y)} "
             f"Q{num(x + r * 0.18)} {num(y + r * 0.18)} {num(x)} {num(y + r)} Q{num(x - r * 0.18)} {num(y + r * 0.18)} "
             f"{num(x - r)} {num(y)} Q{num(x - r * 0.18)} {num(y - r * 0.18)} {num(x)} {num(y - r)} Z")
        parts.append(path(d, fill="#fffbe8", stroke=pal.GOLD_DARK, width=1.4))
    c.add(group(parts, transform="translate(40 0)"))
    return c


# ---------------------------------------------------------------------------------------------- controls


def ribbon():
    """The greeting's banner: a cream ribbon with folded red tails (three-sliced sideways, border 70: it keeps its
    native height)."""
    w, h = 360, 96
    c = centred("menu_ribbon", w, h, "Greeting ribbon (three-sliced sideways, border 70)")
    for sx in (1, -1):
        x0 = 6 if sx > 0 else w - 6
        tail = (f"M{num(x0 + sx * 56)} 22 L{num(x0)} 26 L{num(x0 + sx * 22)} 50 L{num(x0)} 76 "
                f"L{num(x0 + sx * 56)} 74 Z")
        c.add(path(tail, fill=pal.ROOF_DARK, width=2.2))
        c.add(path(f"M{num(x0 + sx * 56)} 74 L{num(x0 + sx * 40)} 84 L{num(x0 + sx * 40)} 70 Z", fill=pal.SHADOW,
                   width=1.6, fill_opacity="0.6"))
    band = c.linear([(0, PARCHMENT_LIGHT), (0.6, PARCHMENT), (1, PARCHMENT_DARK)])
    c.add(path(rounded_d(40, 10, w - 80, 64, 8), fill=pal.SHADOW, stroke=None, fill_opacity="0.2",
               transform="translate(0 4)"))
    c.add(path(rounded_d(40, 10, w - 80, 64, 8), fill=band, width=2.4))
    c.add(line(50, 18, w - 50, 18, stroke=pal.ROOF, width=3, stroke_opacity="0.8"),
          line(50, 66, w - 50, 66, stroke=pal.ROOF, width=3, stroke_opacity="0.8"))
    BORDERS["menu_ribbon"] = (70, 0, 70, 0)
    return c


def checkbox():
    """A toggle's box: a small wooden frame round a parchment square (the check mark sits on it when on)."""
    w = h = 60
    c = centred("menu_checkbox", w, h, "Checkbox (the check mark is ui_check_mark)")
    c.add(path(rounded_d(5, 6, 50, 50, 10), fill=pal.SHADOW, stroke=None, fill_opacity="0.25",
               transform="translate(0 3)"))
    frame = c.linear([(0, pal.WOOD_LIGHT), (1, pal.WOOD_DARK)])
    c.add(path(rounded_d(5, 4, 50, 50, 10), fill=frame, width=W))
    inside = c.linear([(0, "#e9d7ad"), (1, PARCHMENT_LIGHT)])
    c.add(path(rounded_d(13, 12, 34, 34, 6), fill=inside, stroke=pal.WOOD_DEEP, width=1.8))
    return c


def slider_knob():
    """The handle of a volume slider: a round wooden knob with a brass centre."""
    w = h = 52
    c = centred("menu_slider_knob", w, h, "Slider knob")
    body = c.radial([(0, pal.WOOD_LIGHT), (1, pal.WOOD_DARK)], cx="40%", cy="35%", r="70%")
    c.add(circle(26, 29, 21, pal.SHADOW, fill_opacity="0.25"), circle(26, 25, 21, body, OUT, W))
    c.add(circle(26, 25, 8, pal.GOLD, pal.GOLD_DARK, 1.8), circle(23.5, 22.5, 2.6, pal.HIGHLIGHT, fill_opacity="0.8"))
    return c


def input_field():
    """A text input: a sunken parchment field in a thin wooden rim (nine-sliced, border 24)."""
    w, h = 200, 76
    c = centred("menu_input", w, h, "Text input field (nine-sliced, border 24)")
    rim = c.linear([(0, pal.WOOD_DARK), (1, pal.WOOD_LIGHT)])
    c.add(path(rounded_d(3, 3, w - 6, h - 6, 14), fill=rim, width=2.2))
    inside = c.linear([(0, "#e6d3a6"), (0.3, PARCHMENT), (1, PARCHMENT_LIGHT)])
    c.add(path(rounded_d(11, 11, w - 22, h - 22, 8), fill=inside, stroke=pal.WOOD_DEEP, width=1.8))
    c.add(line(18, 16, w - 18, 16, stroke=pal.SHADOW, width=2.4, stroke_opacity="0.25"))
    BORDERS["menu_input"] = (24, 24, 24, 24)
    return c


def slider_track():
    """A slider's groove: a long wooden rail with a dark channel (three-sliced sideways, border 22)."""
    w, h = 200, 34
    c = centred("menu_slider_track", w, h, "Slider track (three-sliced sideways, border 22)")
    rail = c.linear([(0, pal.WOOD_LIGHT), (1, pal.WOOD_DARK)])
    c.add(path(rounded_d(2, 3, w - 4, h - 7, 13), fill=pal.SHADOW, stroke=None, fill_opacity="0.25",
               transform="translate(0 2)"))
    c.add(path(rounded_d(2, 3, w - 4, h - 7, 13), fill=rail, width=2.2))
    c.add(path(rounded_d(10, 10, w - 20, 12, 6), fill="#4b3422", stroke=pal.WOOD_DEEP, width=1.4))
    BORDERS["menu_slider_track"] = (22, 0, 22, 0)
    return c


def slider_fill():
    """A slider's fill along the groove: warm gold (three-sliced sideways, border 8)."""
    w, h = 180, 12
    c = centred("menu_slider_fill", w, h, "Slider fill (three-sliced sideways, border 8)")
    fill = c.linear([(0, pal.GOLD_LIGHT), (0.6, pal.GOLD), (1, pal.GOLD_DARK)])
    c.add(rect(0, 0, w, h, fill, rx=6))
    c.add(line(6, 3.5, w - 6, 3.5, stroke=pal.HIGHLIGHT, width=1.8, stroke_opacity="0.6"))
    BORDERS["menu_slider_fill"] = (8, 0, 8, 0)
    return c


def register_all():
    def add(make, row, label, **extra):
        name = make().name
        if name in BORDERS:
            extra["border"] = list(BORDERS[name])
        register(menu(name), make, "menu", row, label, kind="ui", **extra)

    add(menu_background, "Main menu", "landscape", bleed=True)
    add(menu_title, "Main menu", "title")
    add(ribbon, "Controls", "greeting ribbon")
    add(checkbox, "Controls", "checkbox")
    add(slider_knob, "Controls", "slider knob")
    add(slider_track, "Controls", "slider track")
    add(slider_fill, "Controls", "slider fill", bleed=True)
    add(input_field, "Controls", "input field")
