# The application shell's pictures: the two splash cards (the studio's and the engine's) and the preloader's
# emblem, bar frame and bar fill. The cards' lettering is drawn as strokes (the game's SVG subset has no text), in
# a round hand-lettered capital alphabet of the letters the cards use. Sizes are pixels at 1080p.
import math

from . import palette as pal
from .svg import Canvas, circle, ellipse, line, num, path, poly_d, rect, smooth_d

OUT = pal.OUTLINE

# Capital letters on a grid 6 high (y down), as strokes: ("line", points) or ("curve", points) through which a
# Catmull-Rom curve runs. WIDTH gives each letter's advance before the spacing.
_OVAL = [(2 + 2 * math.cos(a), 3 + 3 * math.sin(a)) for a in [i * math.pi / 8 for i in range(16)]]
LETTERS = {
    "A": [("line", [(0, 6), (2, 0), (4, 6)]), ("line", [(0.75, 4), (3.25, 4)])],
    "B": [("line", [(0, 6), (0, 0), (2.5, 0)]), ("curve", [(2.5, 0), (3.5, 0.7), (3.4, 2.2), (2.4, 2.9)]),
          ("line", [(0, 2.9), (2.4, 2.9)]), ("curve", [(2.4, 2.9), (3.8, 3.7), (3.7, 5.4), (2.6, 6)]),
          ("line", [(2.6, 6), (0, 6)])],
    "D": [("line", [(0, 0), (0, 6), (1.8, 6)]), ("curve", [(1.8, 6), (3.5, 5.1), (4, 3), (3.5, 0.9), (1.8, 0)]),
          ("line", [(1.8, 0), (0, 0)])],
    "E": [("line", [(3.5, 0), (0, 0), (0, 6), (3.5, 6)]), ("line", [(0, 3), (2.7, 3)])],
    "H": [("line", [(0, 0), (0, 6)]), ("line", [(4, 0), (4, 6)]), ("line", [(0, 3), (4, 3)])],
    "I": [("line", [(0, 0), (0, 6)])],
    "L": [("line", [(0, 0), (0, 6), (3.3, 6)])],
    "M": [("line", [(0, 6), (0, 0), (2.5, 4.2), (5, 0), (5, 6)])],
    "O": [("oval", _OVAL)],
    "S": [("curve", [(3.7, 1.0), (2.9, 0.1), (1.5, 0.05), (0.4, 0.7), (0.5, 2.1), (2.0, 2.9), (3.4, 3.6), (3.8, 4.9),
                     (3.0, 5.9), (1.5, 6.0), (0.2, 5.1)])],
    "T": [("line", [(0, 0), (4, 0)]), ("line", [(2, 0), (2, 6)])],
    "U": [("curve", [(0, 0), (0, 4.1), (0.8, 5.6), (2, 6), (3.2, 5.6), (4, 4.1), (4, 0)])],
    "W": [("line", [(0, 0), (1.25, 6), (2.5, 2.2), (3.75, 6), (5, 0)])],
}
WIDTH = {"I": 0, "M": 5, "W": 5}


def _stroke_d(kind, points, x0, y0, scale):
    pts = [(x0 + x * scale, y0 + y * scale) for x, y in points]
    if kind == "line":
        return poly_d(pts, closed=False)
    if kind == "oval":
        return smooth_d(pts, closed=True)
    return smooth_d(pts, closed=False)


def text_width(text, size, spacing=0.9):
    scale = size / 6.0
    widths = [(WIDTH.get(ch, 4) if ch != " " else 2.4) for ch in text]
    return scale * (sum(widths) + spacing * (len(text) - 1))


def lettering(text, cx, y_top, size, fill, outline=OUT, weight=0.16, spacing=0.9):
    """`text` (capitals and spaces) centred on `cx` with its cap height `size` from `y_top`: each stroke drawn twice,
    a darker rim under the letter colour, with round ends, so the letters read on light and dark grounds."""
    scale = size / 6.0
    x = cx - text_width(text, size, spacing) / 2
    rims, faces = [], []
    for ch in text:
        if ch == " ":
            x += scale * (2.4 + spacing)
            continue
        for kind, points in LETTERS[ch]:
            d = _stroke_d(kind, points, x, y_top, scale)
            if outline:
                rims.append(path(d, stroke=outline, width=size * weight * 1.55))
            faces.append(path(d, stroke=fill, width=size * weight))
        x += scale * (WIDTH.get(ch, 4) + spacing)
    return rims + faces


def _flourish(c, x1, x2, y, colour, width=3.0):
    mid = (x1 + x2) / 2
    return [path(f"M{num(x1)} {num(y)} Q{num(mid)} {num(y - 10)} {num(x2)} {num(y)}", stroke=colour, width=width),
            circle(x1, y, width * 1.3, colour), circle(x2, y, width * 1.3, colour)]


def _bell(c, cx, cy, s):
    """The studio's emblem: a brass bell with a cap of moss and two leaves, on a soft glow."""
    out = [circle(cx, cy + 10 * s, 150 * s, c.radial([(0, pal.GOLD_LIGHT, 0.35), (1, pal.GOLD_LIGHT, 0)]),
                  stroke=None)]
    body = c.linear([(0, pal.GOLD_LIGHT), (0.55, pal.GOLD), (1, pal.GOLD_DARK)], x1="15%", y1="0%", x2="85%", y2="100%")
    bell = (f"M{num(cx - 22 * s)} {num(cy - 70 * s)} C{num(cx - 70 * s)} {num(cy - 60 * s)} {num(cx - 64 * s)} "
            f"{num(cy + 20 * s)} {num(cx - 96 * s)} {num(cy + 62 * s)} L{num(cx + 96 * s)} {num(cy + 62 * s)} "
            f"C{num(cx + 64 * s)} {num(cy + 20 * s)} {num(cx + 70 * s)} {num(cy - 60 * s)} {num(cx + 22 * s)} "
            f"{num(cy - 70 * s)} Z")
    out.append(ellipse(cx, cy + 88 * s, 110 * s, 16 * s, pal.SHADOW, fill_opacity="0.35"))
    out.append(path(bell, fill=body, width=5 * s))
    out.append(path(f"M{num(cx - 40 * s)} {num(cy - 40 * s)} Q{num(cx - 52 * s)} {num(cy + 10 * s)} "
                    f"{num(cx - 70 * s)} {num(cy + 48 * s)}", stroke=pal.HIGHLIGHT, width=8 * s,
                    stroke_opacity="0.6"))
    out.append(rect(cx - 104 * s, cy + 56 * s, 208 * s, 20 * s, pal.GOLD_DARK, OUT, 5 * s, rx=10 * s))
    out.append(circle(cx, cy + 86 * s, 16 * s, pal.GOLD, OUT, 5 * s))
    moss = c.linear([(0, pal.GRASS_LIGHT), (1, pal.GRASS_DARK)])
    cap = (f"M{num(cx - 44 * s)} {num(cy - 58 * s)} Q{num(cx - 30 * s)} {num(cy - 98 * s)} {num(cx)} "
           f"{num(cy - 100 * s)} Q{num(cx + 34 * s)} {num(cy - 98 * s)} {num(cx + 46 * s)} {num(cy - 56 * s)} "
           f"Q{num(cx + 30 * s)} {num(cy - 44 * s)} {num(cx + 14 * s)} {num(cy - 52 * s)} Q{num(cx)} "
           f"{num(cy - 40 * s)} {num(cx - 16 * s)} {num(cy - 50 * s)} Q{num(cx - 32 * s)} {num(cy - 42 * s)} "
           f"{num(cx - 44 * s)} {num(cy - 58 * s)} Z")
    out.append(path(cap, fill=moss, width=5 * s))
    for sx in (-1, 1):
        leaf = (f"M{num(cx + sx * 6 * s)} {num(cy - 98 * s)} Q{num(cx + sx * 40 * s)} {num(cy - 150 * s)} "
                f"{num(cx + sx * 70 * s)} {num(cy - 128 * s)} Q{num(cx + sx * 44 * s)} {num(cy - 96 * s)} "
                f"{num(cx + sx * 6 * s)} {num(cy - 98 * s)} Z")
        out.append(path(leaf, fill=pal.LEAF if sx < 0 else pal.LEAF_LIGHT, width=4 * s))
        out.append(path(f"M{num(cx + sx * 10 * s)} {num(cy - 100 * s)} Q{num(cx + sx * 40 * s)} "
                        f"{num(cy - 124 * s)} {num(cx + sx * 60 * s)} {num(cy - 126 * s)}", stroke=pal.LEAF_DARK,
                        width=2.5 * s))
    return out


def studio_card():
    """The first splash card, shown stretched over the screen: the studio's bell and name on a dusk ground."""
    w, h = 1920, 1080
    c = Canvas("shell_studio_card", w, h, ground=(0, h), title="Splash card: Mossbell Studio (1920 x 1080)")
    c.add(rect(0, 0, w, h, c.linear([(0, "#2e1d12"), (0.55, "#4a2f1c"), (1, "#1f140c")]), stroke=None))
    # a low meadow horizon at the bottom, in the chapter's greens
    c.add(path(f"M0 {h - 150} Q{w * 0.3} {h - 230} {w * 0.55} {h - 170} T{w} {h - 190} L{w} {h} L0 {h} Z",
               fill=pal.GRASS_DEEP, stroke=None, fill_opacity="0.85"))
    c.add(path(f"M0 {h - 90} Q{w * 0.4} {h - 150} {w * 0.7} {h - 100} T{w} {h - 110} L{w} {h} L0 {h} Z",
               fill=pal.GRASS_DARK, stroke=None))
    c.add(_bell(c, w / 2, 380, 1.35))
    c.add(lettering("MOSSBELL", w / 2, 640, 118, pal.FLOWER_CREAM, weight=0.17, spacing=1.6))
    c.add(lettering("STUDIO", w / 2, 806, 54, pal.GOLD_LIGHT, weight=0.16, spacing=1.4))
    c.add(_flourish(c, w / 2 - 330, w / 2 - 190, 834, pal.GOLD))
    c.add(_flourish(c, w / 2 + 190, w / 2 + 330, 834, pal.GOLD))
    return c


def _tiles(c, cx, cy, r):
    """The engine's emblem: three interlocking hexagon tiles in the chapter's colours."""
    out = []
    offsets = [(-0.87, 0.5, pal.GRASS, pal.GRASS_LIGHT), (0.87, 0.5, pal.WATER_MID, pal.WATER_LIGHT),
               (0, -1.0, pal.ROOF, pal.ROOF_LIGHT)]
    for dx, dy, base, light in offsets:
        x, y = cx + dx * r, cy + dy * r
        pts = [(x + r * math.cos(math.radians(60 * i + 30)), y + r * math.sin(math.radians(60 * i + 30)))
               for i in range(6)]
        fill = c.linear([(0, light), (1, base)])
        out.append(path(poly_d(pts), fill=fill, width=5))
        out.append(path(poly_d(pts[3:6], closed=False), stroke=pal.HIGHLIGHT, width=3, stroke_opacity="0.55"))
    return out


def engine_card():
    """The second splash card, shown at its own size on black: "made with Tessel" on a parchment sheet."""
    w, h = 960, 540
    c = Canvas("shell_engine_card", w, h, ground=(0, h), title="Splash card: made with Tessel (960 x 540)")
    sheet = c.linear([(0, pal.FLOWER_CREAM), (0.6, pal.PLASTER), (1, "#ecd9ad")])
    c.add(rect(10, 10, w - 20, h - 20, sheet, OUT, 5, rx=36))
    c.add(rect(30, 30, w - 60, h - 60, "none", pal.PLASTER_DARK, 4, rx=24))
    c.add(_tiles(c, w / 2, 160, 62))
    c.add(lettering("MADE WITH", w / 2, 296, 40, pal.OUTLINE_SOFT, outline=None, weight=0.16, spacing=1.2))
    c.add(lettering("TESSEL", w / 2, 370, 96, pal.WOOD_DARK, outline=OUT, weight=0.18, spacing=1.5))
    return c


def preloader_emblem():
    """The preloader's small logo: a sun rising over a round green valley in a brass ring (it pulses)."""
    s = 160
    c = Canvas("shell_emblem", s, s, ground=(s / 2, s / 2), title="Preloader emblem (160 x 160)")
    r = s / 2 - 6
    c.add(circle(s / 2, s / 2 + 3, r, pal.SHADOW, fill_opacity="0.3"))
    c.add(circle(s / 2, s / 2, r, c.linear([(0, "#f9d98a"), (1, "#f2a65a")]), OUT, 4))
    c.add(circle(s / 2, s / 2 + 10, 26, pal.FIRE_LIGHT, pal.GOLD_DARK, 3))
    for i in range(7):
        a = math.radians(200 + i * 23)
        c.add(line(s / 2 + math.cos(a) * 34, s / 2 + 10 + math.sin(a) * 34, s / 2 + math.cos(a) * 46,
                   s / 2 + 10 + math.sin(a) * 46, stroke=pal.GOLD_DARK, width=3.5))
    hill = (f"M{num(s / 2 - r + 2)} {num(s / 2 + 22)} Q{num(s / 2 - 30)} {num(s / 2 + 4)} {num(s / 2)} "
            f"{num(s / 2 + 20)} Q{num(s / 2 + 34)} {num(s / 2 + 2)} {num(s / 2 + r - 2)} {num(s / 2 + 20)} "
            f"A{num(r)} {num(r)} 0 0 1 {num(s / 2 - r + 2)} {num(s / 2 + 22)} Z")
    c.add(path(hill, fill=c.linear([(0, pal.GRASS_LIGHT), (1, pal.GRASS_DARK)]), width=3))
    c.add(path(f"M{num(s / 2 - 8)} {num(s / 2 + r - 4)} Q{num(s / 2 + 6)} {num(s / 2 + 44)} {num(s / 2 + 2)} "
               f"{num(s / 2 + 20)}", stroke=pal.DIRT_LIGHT, width=6))
    c.add(circle(s / 2, s / 2, r, "none", pal.GOLD_DARK, 7))
    c.add(circle(s / 2, s / 2, r, "none", OUT, 2.5))
    return c


BAR_BORDER = (30, 0, 30, 0)  # three-sliced sideways


def bar_frame():
    """The preloader's bar: a long wooden rail with a dark groove and brass end caps (three-sliced sideways)."""
    w, h = 200, 56
    c = Canvas("shell_bar_frame", w, h, ground=(w / 2, h / 2), title="Preloader bar frame (three-sliced, border 30)")
    c.add(rect(3, 6, w - 6, h - 10, pal.SHADOW, rx=24, fill_opacity="0.3"))
    c.add(rect(3, 3, w - 6, h - 10, c.linear([(0, pal.WOOD_LIGHT), (1, pal.WOOD_DARK)]), OUT, 2.6, rx=22))
    c.add(rect(14, 13, w - 28, h - 30, "#3e2a1a", pal.WOOD_DEEP, 1.6, rx=12))
    c.add(line(24, 9, w - 24, 9, stroke=pal.HIGHLIGHT, width=2, stroke_opacity="0.45"))
    for x in (12, w - 12):
        c.add(circle(x, h / 2 - 2, 5, pal.GOLD, OUT, 1.6))
    return c


def bar_fill():
    """The preloader bar's fill (a horizontal filled image sitting in the groove): spring green, lit on top."""
    w, h = 200, 26
    c = Canvas("shell_bar_fill", w, h, ground=(w / 2, h / 2), title="Preloader bar fill (200 x 26)")
    c.add(rect(0, 0, w, h, c.linear([(0, pal.GRASS_LIGHT), (0.55, pal.GRASS), (1, pal.GRASS_DARK)]), rx=10))
    c.add(line(8, 7, w - 8, 7, stroke=pal.HIGHLIGHT, width=3, stroke_opacity="0.55"))
    return c


# name -> (drawing, stretch over the screen, seconds shown): the splash cards in display order.
SPLASH_CARDS = [("studio_card", studio_card, True, "2.5"), ("engine_card", engine_card, False, "2")]
# Sprites of the preloader: name -> drawing.
PRELOADER_PIECES = {"shell_emblem": preloader_emblem, "shell_bar_frame": bar_frame, "shell_bar_fill": bar_fill}
