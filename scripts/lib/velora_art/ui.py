# The level interface's pictures: wooden and parchment panels (nine-sliced), the context menu's round task
# tokens, work and path markers, the star bar, window buttons and backgrounds, win-window stars and badges,
# cursors and the bonus-level worker icons. Sizes are pixels at 1080p (canvas units of the level interface).
#
# Nine-sliced pieces keep every detail that must not stretch (nails, corner brackets, roll ends) inside their
# corners, and their edges and centres uniform along the stretched direction. BORDERS gives each such piece's
# border in its own pixels; the interface templates copy it into their UiImage `_border`. A border of 0 on both
# ends of an axis makes a three-sliced piece that is meant to keep its native size along that axis.
import json
import math
import pathlib

from . import icons, units
from . import palette as pal
from .registry import register
from .shapes import sparkle
from .svg import Canvas, circle, ellipse, group, line, num, path, poly_d, rect, smooth_d

OUT = pal.OUTLINE
W = 2.6
PARCHMENT_LIGHT = pal.FLOWER_CREAM
PARCHMENT = pal.PLASTER
PARCHMENT_DARK = pal.PLASTER_DARK

# Piece name -> nine-slice border (left, bottom, right, top) in the piece's pixels.
BORDERS = {}

# Context-menu task families, in the order their tokens appear on the contact sheet.
FAMILIES = ["clear", "build", "repair", "gather", "upgrade", "open", "light", "cross", "generic"]
BUTTON_STATES = ["normal", "hover", "pressed"]


def ui(name):
    return f"art/ui/{name}.svg"


def centred(name, w, h, title):
    return Canvas(name, w, h, ground=(w / 2, h / 2), title=title)


def rounded_d(x, y, w, h, r):
    """A rounded rectangle as a path (so gradients and strokes behave like every other outline)."""
    r = min(r, w / 2, h / 2)
    return (f"M{num(x + r)} {num(y)} L{num(x + w - r)} {num(y)} Q{num(x + w)} {num(y)} {num(x + w)} {num(y + r)} "
            f"L{num(x + w)} {num(y + h - r)} Q{num(x + w)} {num(y + h)} {num(x + w - r)} {num(y + h)} "
            f"L{num(x + r)} {num(y + h)} Q{num(x)} {num(y + h)} {num(x)} {num(y + h - r)} L{num(x)} {num(y + r)} "
            f"Q{num(x)} {num(y)} {num(x + r)} {num(y)} Z")


def star_points(cx, cy, outer, inner, count=5, turn=-90.0):
    out = []
    for i in range(count * 2):
        a = math.radians(turn + i * 180.0 / count)
        r = outer if i % 2 == 0 else inner
        out.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return out


def star(c, cx, cy, outer, fill_top=pal.GOLD_LIGHT, fill=pal.GOLD, rim=pal.GOLD_DARK, width=W, inner=0.48):
    """A plump five-pointed star: rounded joins, a lit upper-left facet and a glint."""
    pts = star_points(cx, cy, outer, outer * inner)
    grad = c.linear([(0, fill_top), (1, fill)], x1="20%", y1="0%", x2="70%", y2="100%")
    out = [path(poly_d(pts), fill=grad, width=width)]
    # facets: lines from the centre to the inner corners, soft
    for i in range(1, 10, 2):
        out.append(line(cx, cy, pts[i][0], pts[i][1], stroke=rim, width=max(1.0, width * 0.45),
                        stroke_opacity="0.55"))
    out.append(path(poly_d([pts[9], pts[0], (cx, cy)]), fill=pal.HIGHLIGHT, stroke=None, fill_opacity="0.35"))
    out.append(path(f"M{num(cx - outer * 0.42)} {num(cy - outer * 0.12)} Q{num(cx - outer * 0.3)} "
                    f"{num(cy - outer * 0.32)} {num(cx - outer * 0.1)} {num(cy - outer * 0.42)}",
                    stroke=pal.HIGHLIGHT, width=max(1.2, outer * 0.08), stroke_opacity="0.85"))
    return out


def nail(x, y, r=3.2):
    return [circle(x, y, r, pal.STONE_DARK, OUT, 1.4), circle(x - r * 0.35, y - r * 0.35, r * 0.35, pal.HIGHLIGHT,
                                                               fill_opacity="0.8")]


def drop_shadow(d, dy=4, opacity=0.22):
    return path(d, fill=pal.SHADOW, stroke=None, fill_opacity=num(opacity), transform=f"translate(0 {num(dy)})")


# ---------------------------------------------------------------------------------------------- panels


def panel_wood():
    """The resource panel and top bar: a dark wooden frame round a lighter board; brass nails in the corners."""
    w, h = 160, 120
    c = centred("ui_panel_wood", w, h, "Wooden panel (nine-sliced, border 36)")
    outer = rounded_d(3, 2, w - 6, h - 8, 18)
    c.add(drop_shadow(outer, 3))
    frame = c.linear([(0, pal.WOOD), (1, pal.WOOD_DARK)])
    c.add(path(outer, fill=frame, width=W))
    board = c.linear([(0, pal.WOOD_LIGHT), (0.5, "#c98f55"), (1, pal.WOOD)])
    c.add(path(rounded_d(15, 14, w - 30, h - 32, 9), fill=board, stroke=pal.WOOD_DEEP, width=1.8))
    # grain: horizontal only, so stretching sideways keeps it straight
    for y, o in ((30, 0.35), (52, 0.25), (74, 0.3)):
        c.add(line(24, y, w - 24, y, stroke=pal.WOOD_DARK, width=1.1, stroke_opacity=num(o)))
    c.add(line(20, 19, w - 20, 19, stroke=pal.HIGHLIGHT, width=1.6, stroke_opacity="0.45"))
    # frame bevel: light top rim, dark bottom rim
    c.add(line(20, 6, w - 20, 6, stroke=pal.HIGHLIGHT, width=1.8, stroke_opacity="0.4"),
          line(20, h - 9, w - 20, h - 9, stroke=pal.WOOD_DEEP, width=1.6, stroke_opacity="0.6"))
    for x, y in ((10, 9), (w - 10, 9), (10, h - 15), (w - 10, h - 15)):
        c.add(nail(x, y, 2.8))
    BORDERS["ui_panel_wood"] = (36, 36, 36, 36)
    return c


def parchment_sheet(c, x, y, w, h, r=14, rim=True):
    fill = c.linear([(0, PARCHMENT_LIGHT), (0.6, PARCHMENT), (1, "#ecd9ad")])
    out = [path(rounded_d(x, y, w, h, r), fill=fill, width=2.4)]
    if rim:
        out.append(path(rounded_d(x + 6, y + 6, w - 12, h - 12, max(r - 5, 3)), stroke=PARCHMENT_DARK, width=2.2,
                        stroke_opacity="0.9"))
    return out


def panel_parchment():
    """Tooltips, goals and window insides: cream parchment with a faded inner rim and inked corner flourishes."""
    w, h = 160, 160
    c = centred("ui_panel_parchment", w, h, "Parchment panel (nine-sliced, border 40)")
    outer = rounded_d(3, 2, w - 6, h - 8, 16)
    c.add(drop_shadow(outer, 3, 0.2))
    c.add(parchment_sheet(c, 3, 2, w - 6, h - 8, 16))
    for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        x0 = 18 if sx > 0 else w - 18
        y0 = 17 if sy > 0 else h - 23
        c.add(path(f"M{num(x0)} {num(y0 + sy * 12)} Q{num(x0)} {num(y0)} {num(x0 + sx * 12)} {num(y0)}",
                   stroke=pal.OUTLINE_SOFT, width=1.6, stroke_opacity="0.7"),
              circle(x0 + sx * 3.5, y0 + sy * 3.5, 1.6, pal.OUTLINE_SOFT, fill_opacity="0.7"))
    BORDERS["ui_panel_parchment"] = (40, 40, 40, 40)
    return c


def window_frame():
    """Modal windows: a thick carved wooden frame with brass corner brackets round a parchment inside."""
    w, h = 256, 256
    c = centred("ui_window_frame", w, h, "Window frame (nine-sliced, border 80)")
    outer = rounded_d(4, 3, w - 8, h - 10, 26)
    c.add(drop_shadow(outer, 5, 0.25))
    frame = c.linear([(0, "#c08850"), (0.5, pal.WOOD), (1, pal.WOOD_DARK)])
    c.add(path(outer, fill=frame, width=3))
    c.add(path(rounded_d(12, 11, w - 24, h - 26, 18), stroke=pal.WOOD_LIGHT, width=2, stroke_opacity="0.55"))
    c.add(parchment_sheet(c, 30, 29, w - 60, h - 64, 10))
    c.add(path(rounded_d(30, 29, w - 60, h - 64, 10), stroke=pal.WOOD_DEEP, width=2.2))
    brass = c.linear([(0, pal.GOLD_LIGHT), (1, pal.GOLD_DARK)])
    for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        x0 = 8 if sx > 0 else w - 8
        y0 = 7 if sy > 0 else h - 13
        d = (f"M{num(x0)} {num(y0 + sy * 40)} L{num(x0)} {num(y0 + sy * 8)} Q{num(x0)} {num(y0)} "
             f"{num(x0 + sx * 8)} {num(y0)} L{num(x0 + sx * 40)} {num(y0)} L{num(x0 + sx * 34)} {num(y0 + sy * 12)} "
             f"L{num(x0 + sx * 12)} {num(y0 + sy * 12)} L{num(x0 + sx * 12)} {num(y0 + sy * 34)} Z")
        c.add(path(d, fill=brass, width=2), nail(x0 + sx * 7, y0 + sy * 7, 2.4))
    BORDERS["ui_window_frame"] = (80, 80, 80, 80)
    return c


def goal_line():
    """One goal's line: a pale parchment strip with a round bed for the check mark in its top-left corner (so a
    goal whose text wraps keeps the bed round and beside its first line)."""
    w, h = 360, 64
    c = centred("ui_goal_line", w, h, "Goal line (nine-sliced, border 56 / 20 / 20 / 40)")
    strip = c.linear([(0, "#fbf3da"), (1, "#efdfb6")])
    c.add(path(rounded_d(3, 5, w - 6, h - 12, 12), fill=strip, stroke=PARCHMENT_DARK, width=2))
    c.add(line(50, h - 13, w - 14, h - 13, stroke=PARCHMENT_DARK, width=1.4, stroke_opacity="0.8"))
    c.add(circle(27, 24, 14, "#f6ead0", pal.OUTLINE_SOFT, 2),
          circle(27, 24, 9.5, "none", PARCHMENT_DARK, 1.4))
    BORDERS["ui_goal_line"] = (56, 20, 20, 40)
    return c


def scroll_rolls(c, w, y_top, y_bottom, x0=8, rod_r=11):
    """The wooden rods at the top and bottom of a scroll, knobs in the corners."""
    out = []
    rod = c.linear([(0, pal.WOOD_LIGHT), (0.5, pal.WOOD), (1, pal.WOOD_DEEP)])
    for y in (y_top, y_bottom):
        out.append(path(rounded_d(x0 + 8, y - rod_r, w - 2 * x0 - 16, rod_r * 2, rod_r), fill=rod, width=2.4))
        out.append(line(x0 + 18, y - rod_r * 0.45, w - x0 - 18, y - rod_r * 0.45, stroke=pal.HIGHLIGHT, width=1.8,
                        stroke_opacity="0.45"))
        knob = c.radial([(0, pal.GOLD_LIGHT), (1, pal.GOLD_DARK)], cx="40%", cy="35%", r="65%")
        for x in (x0 + 4, w - x0 - 4):
            out += [circle(x, y, rod_r * 0.95, knob, OUT, 2.2), circle(x - 2.5, y - 3, 2.2, pal.HIGHLIGHT,
                                                                         fill_opacity="0.7")]
    return out


def goals_bg(two):
    """Background of the goals panel: a parchment scroll between two rods (taller for two or more goals)."""
    w, h = 440, (230 if two else 130)
    name = "ui_goals_bg_two" if two else "ui_goals_bg_one"
    c = centred(name, w, h, f"Goals panel for {'two or more goals' if two else 'one goal'} (nine-sliced)")
    top, bottom = 16, h - 20
    paper = c.linear([(0, "#f3e3bc"), (0.12, PARCHMENT_LIGHT), (0.85, PARCHMENT), (1, "#e4cf9f")])
    c.add(path(poly_d([(24, top), (w - 24, top), (w - 24, bottom), (24, bottom)]), fill=pal.SHADOW, stroke=None,
               fill_opacity="0.2", transform="translate(0 4)"))
    c.add(path(poly_d([(24, top), (w - 24, top), (w - 24, bottom), (24, bottom)]), fill=paper, width=2.2))
    c.add(line(34, top + 14, 34, bottom - 14, stroke=PARCHMENT_DARK, width=1.4),
          line(w - 34, top + 14, w - 34, bottom - 14, stroke=PARCHMENT_DARK, width=1.4))
    if two:  # a red ribbon bookmark hanging from the top rod, in the top-right corner
        c.add(path(f"M{w - 60} {top} L{w - 60} {top + 42} L{w - 52} {top + 35} L{w - 44} {top + 42} L{w - 44} {top} Z",
                   fill=pal.CLOTH_RED, width=2),
              line(w - 56, top + 4, w - 56, top + 32, stroke=pal.ROOF_LIGHT, width=1.6, stroke_opacity="0.7"))
    c.add(scroll_rolls(c, w, top, bottom))
    BORDERS[name] = (48, 44, 64, 64) if two else (48, 44, 48, 44)
    return c


def resource_slot():
    """One counter of the resource panel: a recessed groove with a round bed for the resource icon."""
    w, h = 168, 68
    c = centred("ui_resource_slot", w, h, "Resource counter slot (three-sliced sideways, border 68 / 22)")
    groove = c.linear([(0, pal.WOOD_DEEP), (1, "#7a5230")])
    c.add(path(rounded_d(20, 12, w - 24, h - 24, 12), fill=groove, stroke=OUT, width=2.2))
    c.add(line(32, h - 14, w - 14, h - 14, stroke=pal.WOOD_LIGHT, width=1.6, stroke_opacity="0.6"))
    bed = c.radial([(0, PARCHMENT_LIGHT), (0.8, PARCHMENT), (1, PARCHMENT_DARK)], cx="40%", cy="38%", r="62%")
    c.add(circle(34, h / 2, 29, pal.WOOD_DARK, OUT, 2.4), circle(34, h / 2, 24, bed, pal.WOOD_DEEP, 1.6),
          path("M14 26 Q20 12 34 10", stroke=pal.HIGHLIGHT, width=2, stroke_opacity="0.5"))
    BORDERS["ui_resource_slot"] = (68, 0, 22, 0)  # stretches sideways only: the icon bed fills its height
    return c


def worker_icon():
    """The plate behind one worker portrait in the row of workers at the base: a framed parchment window."""
    w, h = 76, 76
    c = centred("ui_worker_icon", w, h, "Worker icon plate (the 56 px portrait sits in its opening)")
    c.add(drop_shadow(rounded_d(3, 3, w - 6, h - 8, 14), 2, 0.22))
    frame = c.linear([(0, pal.WOOD_LIGHT), (1, pal.WOOD_DARK)])
    c.add(path(rounded_d(3, 3, w - 6, h - 8, 14), fill=frame, width=W))
    inside = c.linear([(0, "#e5eef0"), (1, "#c9dde2")])
    c.add(path(rounded_d(10, 9, 56, 56, 7), fill=inside, stroke=pal.WOOD_DEEP, width=2))
    c.add(path("M14 14 Q22 11 36 11", stroke=pal.HIGHLIGHT, width=2, stroke_opacity="0.8"))
    return c


def worker_b(cast):
    """Bonus-level worker icon: the same portrait in a festive outfit with a gold star pin."""
    b = dict(cast)
    b.update({"hauler": dict(shirt=pal.CLOTH_OLIVE, shirt_dark=pal.CLOTH_OLIVE_DARK),
              "mason": dict(shirt=pal.BERRY_BLUE, shirt_dark="#3f3f80", apron=pal.CLOTH_CREAM),
              "heroine": dict(shirt=pal.WATER_DEEP, shirt_dark="#2c6390")}[cast["name"]])
    c = icons.worker(b)
    c.name = f"{cast['name']}_b"
    c.title = f"{cast['title']} worker icon, bonus levels"
    c.add(star(c, 48, 55, 7.5, width=1.6))
    return c


# ---------------------------------------------------------------------------------------------- context menu


def token(c, cx, cy, state, r=42):
    """A round wooden token with a parchment face; hover lights the rim gold, pressed sinks it."""
    out = []
    sink = {"normal": 0, "hover": -1, "pressed": 2.5}[state]
    cy = cy + sink
    if state == "hover":
        glow = c.radial([(0, pal.GOLD_LIGHT, 0.0), (0.78, pal.GOLD_LIGHT, 0.0), (0.86, pal.GOLD_LIGHT, 0.75),
                         (1, pal.GOLD_LIGHT, 0)])
        out.append(circle(cx, cy, r + 7, glow))
    out.append(circle(cx, cy + (4 - sink * 0.8), r, pal.SHADOW, fill_opacity="0.25"))
    rim_top, rim_bottom = {"normal": (pal.WOOD_LIGHT, pal.WOOD_DARK), "hover": (pal.GOLD_LIGHT, pal.GOLD_DARK),
                           "pressed": (pal.WOOD, pal.WOOD_DEEP)}[state]
    rim = c.linear([(0, rim_top), (1, rim_bottom)])
    out.append(circle(cx, cy, r, rim, OUT, W))
    face_light, face = {"normal": (PARCHMENT_LIGHT, PARCHMENT), "hover": ("#fffaea", PARCHMENT_LIGHT),
                        "pressed": (PARCHMENT, PARCHMENT_DARK)}[state]
    face_fill = c.radial([(0, face_light), (1, face)], cx="42%", cy="38%", r="62%")
    out.append(circle(cx, cy, r * 0.76, face_fill, pal.WOOD_DEEP, 2))
    if state != "pressed":
        out.append(path(f"M{num(cx - r * 0.8)} {num(cy - r * 0.3)} A{num(r * 0.86)} {num(r * 0.86)} 0 0 1 "
                        f"{num(cx - r * 0.2)} {num(cy - r * 0.84)}", stroke=pal.HIGHLIGHT, width=2.4,
                        stroke_opacity="0.6"))
    else:
        out.append(path(f"M{num(cx - r * 0.7)} {num(cy - r * 0.2)} A{num(r * 0.74)} {num(r * 0.74)} 0 0 1 "
                        f"{num(cx + r * 0.6)} {num(cy - r * 0.34)}", stroke=pal.SHADOW, width=3,
                        stroke_opacity="0.25"))
    return out, cy


def picto_clear(c):
    """A shovel in a heap of earth."""
    blade = c.linear([(0, pal.STONE_LIGHT), (1, pal.STONE_DARK)])
    return [path("M-22 17 Q-12 4 0 8 Q10 2 22 17 Z", fill=pal.DIRT, width=2.2),
            circle(-10, 12, 2, pal.DIRT_DARK), circle(7, 10, 1.8, pal.DIRT_DARK),
            line(-4, -24, 3, 0, stroke=OUT, width=7.5), line(-4, -24, 3, 0, stroke=pal.WOOD, width=3.6),
            path("M-9 -26 L1 -29 L-2 -23 Z", fill=pal.WOOD_DARK, width=2),
            path("M-3 -2 L11 -6 L15 10 Q9 16 3 12 Z", fill=blade, width=2.4)]


def picto_build(c):
    """A little timber house frame going up, a hammer beside it."""
    return [path("M-20 18 L-20 -2 L-4 -16 L12 -2 L12 18", stroke=OUT, width=7.2, linejoin="round"),
            path("M-20 18 L-20 -2 L-4 -16 L12 -2 L12 18", stroke=pal.WOOD_LIGHT, width=3.6, linejoin="round"),
            line(-20, 6, 12, 6, stroke=OUT, width=6.2), line(-20, 6, 12, 6, stroke=pal.WOOD, width=2.8),
            line(-4, -16, -4, 18, stroke=OUT, width=6.2), line(-4, -16, -4, 18, stroke=pal.WOOD, width=2.8),
            line(-24, 19, 18, 19, stroke=pal.WOOD_DEEP, width=2.2),
            group([line(0, 0, 0, 20, stroke=OUT, width=6.4), line(0, 0, 0, 20, stroke=pal.WOOD, width=3),
                   path("M-7 -5 L7 -5 L7 3 L-7 3 Z", fill=pal.STONE_DARK, width=2.2)],
                  transform="translate(18 -8) rotate(28)")]


def picto_repair(c):
    """A hammer over a nailed patch."""
    head = c.linear([(0, pal.STONE_LIGHT), (1, pal.STONE_DARK)])
    return [path("M-20 6 L8 -2 L12 14 L-16 22 Z", fill=pal.WOOD_LIGHT, width=2.2),
            line(-14, 11, 6, 5, stroke=pal.WOOD_DARK, width=1.3),
            circle(-13, 15, 1.8, pal.STONE_DEEP), circle(6, 10, 1.8, pal.STONE_DEEP),
            group([line(0, -4, 0, 28, stroke=OUT, width=7.4), line(0, -4, 0, 28, stroke=pal.WOOD, width=3.6),
                   path("M-13 -12 L11 -12 Q15 -8 11 -2 L-13 -2 Z", fill=head, width=2.4)],
                  transform="translate(4 -12) rotate(-38)")]


def picto_gather(c):
    """A woven basket with a handle, full."""
    weave = c.linear([(0, pal.STRAW_LIGHT), (1, pal.STRAW_DARK)])
    return [path("M-16 -4 Q0 -30 16 -4", stroke=OUT, width=6.6), path("M-16 -4 Q0 -30 16 -4", stroke=pal.STRAW,
                                                                        width=3.2),
            circle(-8, -5, 6, pal.BERRY, OUT, 1.8), circle(3, -7, 6.4, pal.GOLD, OUT, 1.8),
            circle(11, -3, 5, pal.LEAF, OUT, 1.8),
            path("M-22 -3 L22 -3 L16 20 L-16 20 Z", fill=weave, width=2.4),
            path("M-20 5 L20 5 M-18 13 L18 13", stroke=pal.STRAW_DARK, width=1.6),
            path("M-8 -2 L-6 19 M4 -2 L4 19 M14 -2 L10 19", stroke=pal.STRAW_DARK, width=1.4)]


def picto_upgrade(c):
    """A gold arrow pointing up over a little plinth."""
    arrow = c.linear([(0, pal.GOLD_LIGHT), (1, pal.GOLD_DARK)])
    return [path("M0 -26 L18 -6 L8 -6 L8 14 L-8 14 L-8 -6 L-18 -6 Z", fill=arrow, width=2.6),
            path("M-4 -16 L-12 -8", stroke=pal.HIGHLIGHT, width=2.2, stroke_opacity="0.8"),
            path("M-18 14 L18 14 L15 22 L-15 22 Z", fill=pal.WOOD, width=2.2)]


def picto_open(c):
    """An iron key."""
    iron = c.linear([(0, pal.GOLD_LIGHT), (1, pal.GOLD_DARK)])
    return [group([circle(-13, 0, 10, iron, OUT, 2.4), circle(-13, 0, 4.2, PARCHMENT, OUT, 1.8),
                   path("M-4 -3.5 L20 -3.5 L20 3.5 L-4 3.5 Z", fill=iron, width=2.2),
                   path("M12 3 L12 10 L16 10 L16 3 M20 3 L20 12", stroke=OUT, width=2.2, fill=pal.GOLD_DARK)],
                  transform="rotate(-35)")]


def picto_light(c):
    """A hanging lantern with a warm flame."""
    glow = c.radial([(0, pal.FIRE_LIGHT, 0.9), (1, pal.FIRE_LIGHT, 0)])
    return [circle(0, 4, 22, glow),
            path("M-6 -22 Q0 -28 6 -22", stroke=OUT, width=2.4),
            path("M-10 -16 L10 -16 L8 -20 L-8 -20 Z", fill=pal.WOOD_DARK, width=2),
            path("M-10 -16 L-12 14 L12 14 L10 -16 Z", fill=pal.GOLD_LIGHT, width=2.4, fill_opacity="0.85"),
            path("M0 8 C-5 4 -5 -3 0 -9 C5 -3 5 4 0 8 Z", fill=pal.FIRE, stroke=pal.FIRE_DARK, width=1.6),
            line(-12, 14, 12, 14, stroke=OUT, width=2.4),
            path("M-14 14 L14 14 L12 19 L-12 19 Z", fill=pal.WOOD_DARK, width=2)]


def picto_cross(c):
    """A small arched footbridge over water."""
    return [path("M-24 14 Q0 26 24 14", stroke=pal.WATER_MID, width=5, stroke_opacity="0.9"),
            path("M-24 14 Q0 20 24 14", stroke=pal.WATER_LIGHT, width=2),
            path("M-24 6 Q0 -14 24 6 L24 12 Q0 -6 -24 12 Z", fill=pal.WOOD_LIGHT, width=2.4),
            path("M-16 2 L-16 -12 M0 -5 L0 -20 M16 2 L16 -12", stroke=OUT, width=2.4),
            path("M-18 -12 Q0 -28 18 -12", stroke=OUT, width=5.2), path("M-18 -12 Q0 -28 18 -12", stroke=pal.WOOD,
                                                                        width=2.4),
            path("M-8 -1 L-8 6 M8 -1 L8 6", stroke=pal.WOOD_DARK, width=1.4)]


def picto_generic(c):
    """An open working hand: 'lend a hand'."""
    skin = c.linear([(0, "#fbe1c2"), (1, pal.SKIN_DARK)])
    return [path("M-12 22 L-14 4 Q-20 -6 -16 -9 Q-12 -10 -9 -2 L-9 -18 Q-9 -23 -5 -23 Q-1 -23 -1 -18 L-1 -21 "
                 "Q-1 -26 3 -26 Q7 -26 7 -21 L7 -18 Q7 -23 11 -23 Q15 -23 15 -18 L15 -10 Q15 -14 18 -14 "
                 "Q22 -14 22 -9 L20 8 Q18 18 12 22 Z", fill=skin, width=2.4),
            path("M-1 -18 L-1 -4 M7 -18 L7 -4 M15 -10 L15 -3", stroke=pal.SKIN_DARK, width=1.6),
            path("M-11 21 L13 21 L13 27 L-11 27 Z", fill=pal.CLOTH_BLUE, width=2.2)]


PICTOGRAMS = {"clear": picto_clear, "build": picto_build, "repair": picto_repair, "gather": picto_gather,
              "upgrade": picto_upgrade, "open": picto_open, "light": picto_light, "cross": picto_cross,
              "generic": picto_generic}


def menu_button(family, state):
    c = centred(f"ui_menu_{family}_{state}", 104, 104, f"Context-menu button '{family}', {state}")
    body, cy = token(c, 52, 50, state)
    c.add(body)
    scale = 1.1 if state == "pressed" else 1.15
    c.add(group(PICTOGRAMS[family](c), transform=f"translate(52 {num(cy)}) scale({num(scale)})"))
    return c


def menu_exit(state):
    c = centred(f"ui_menu_exit_{state}", 72, 72, f"Context-menu close button, {state}")
    body, cy = token(c, 36, 34, state, r=28)
    c.add(body)
    cross = "M-9 -9 L9 9 M9 -9 L-9 9"
    c.add(group([path(cross, stroke=OUT, width=8.4), path(cross, stroke=pal.CLOTH_RED, width=4.6)],
                transform=f"translate(36 {num(cy)})"))
    return c


# ---------------------------------------------------------------------------------------------- markers


def progress_frame():
    """The work-progress bar's frame: a wooden rail with a dark groove (the fill sits in the groove)."""
    w, h = 128, 28
    c = centred("ui_progress_frame", w, h,
                "Work progress frame (three-sliced sideways, border 14); groove 112 x 14 at (8, 6)")
    rail = c.linear([(0, pal.WOOD_LIGHT), (1, pal.WOOD_DARK)])
    c.add(path(rounded_d(2, 2, w - 4, h - 5, 10), fill=pal.SHADOW, stroke=None, fill_opacity="0.25",
               transform="translate(0 2)"))
    c.add(path(rounded_d(2, 2, w - 4, h - 5, 10), fill=rail, width=2.2))
    c.add(path(rounded_d(8, 6, w - 16, 14, 6), fill="#4b3422", stroke=pal.WOOD_DEEP, width=1.4))
    c.add(line(12, 8.5, w - 12, 8.5, stroke=pal.SHADOW, width=1.4, stroke_opacity="0.4"))
    BORDERS["ui_progress_frame"] = (14, 0, 14, 0)  # stretches sideways only
    return c


def progress_fill():
    """The fill of the work-progress bar (a horizontal Filled image): fresh green with a lit upper half."""
    w, h = 112, 14
    c = centred("ui_progress_fill", w, h, "Work progress fill (112 x 14)")
    fill = c.linear([(0, pal.GRASS_LIGHT), (0.55, pal.GRASS), (1, pal.GRASS_DARK)])
    c.add(rect(0, 0, w, h, fill, rx=6))
    c.add(line(5, 4, w - 5, 4, stroke=pal.HIGHLIGHT, width=2, stroke_opacity="0.55"))
    return c


def check_mark():
    c = centred("ui_check_mark", 52, 52, "Queued-task check mark")
    disc = c.radial([(0, "#fffaea"), (1, PARCHMENT)], cx="40%", cy="35%", r="65%")
    c.add(circle(26, 28, 22, pal.SHADOW, fill_opacity="0.22"), circle(26, 25, 22, disc, OUT, 2.4))
    tick = "M14 25 L23 34 L39 15"
    c.add(path(tick, stroke=OUT, width=9), path(tick, stroke=pal.GRASS_MID, width=5),
          path("M16 24 L23 31", stroke=pal.GRASS_LIGHT, width=1.6, stroke_opacity="0.8"))
    return c


def dot(kind):
    """A trail dot on the road: free (pale green), blocked (dull red) or the cross where the road is cut."""
    name = {"free": "ui_dot_free", "blocked": "ui_dot_blocked", "cross": "ui_dot_cross"}[kind]
    size = 32 if kind == "cross" else 22
    c = centred(name, size, size, f"Path trail dot: {kind}")
    m = size / 2
    if kind == "cross":
        c.add(circle(m, m + 1, 12.5, pal.SHADOW, fill_opacity="0.25"),
              circle(m, m, 12.5, PARCHMENT_LIGHT, OUT, 2.2))
        a, b = num(m - 6), num(m + 6)
        x = f"M{a} {a} L{b} {b} M{b} {a} L{a} {b}"
        c.add(path(x, stroke=OUT, width=6.4), path(x, stroke=pal.CLOTH_RED, width=3.4))
    else:
        fill_top, fill = ((pal.GLOW_LIGHT, pal.GRASS) if kind == "free" else (pal.ROOF_LIGHT, pal.CLOTH_RED_DARK))
        grad = c.radial([(0, fill_top), (1, fill)], cx="40%", cy="35%", r="65%")
        c.add(circle(m, m, 7.5, grad, OUT, 2.2), circle(m - 2.4, m - 2.4, 1.8, pal.HIGHLIGHT, fill_opacity="0.8"))
    return c


def quest_sign(kind):
    """A quest mark hovering over an object: a round gold badge with a question or exclamation mark."""
    name = "ui_quest_question" if kind == "question" else "ui_quest_exclaim"
    c = Canvas(name, 64, 84, ground=(32, 80), title=f"Quest mark: {kind}")
    c.add(ellipse(32, 78, 12, 3.4, pal.SHADOW, fill_opacity="0.22"))
    c.add(path("M24 52 L32 70 L40 52 Z", fill=pal.GOLD_DARK, width=2.4))
    face = c.radial([(0, pal.GOLD_LIGHT), (0.7, pal.GOLD), (1, pal.GOLD_DARK)], cx="40%", cy="35%", r="65%")
    c.add(circle(32, 32, 26, face, OUT, 2.8), circle(32, 32, 20.5, "none", pal.GOLD_DARK, 1.6))
    if kind == "question":
        mark = "M24 25 Q24 15 32 15 Q41 15 41 24 Q41 30 34.5 33 Q32 34.5 32 39"
        c.add(path(mark, stroke=OUT, width=8.6), path(mark, stroke=PARCHMENT_LIGHT, width=4.6),
              circle(32, 47, 4.4, PARCHMENT_LIGHT, OUT, 2.2))
    else:
        c.add(path("M28 14 L36 14 L34.5 38 L29.5 38 Z", fill=PARCHMENT_LIGHT, width=2.4),
              circle(32, 47, 4.4, PARCHMENT_LIGHT, OUT, 2.2))
    c.add(path("M14 24 Q17 13 28 9", stroke=pal.HIGHLIGHT, width=2.4, stroke_opacity="0.7"))
    return c


def task_sign(available):
    """The little sign on an object: can its task be paid for now (green hammer) or not (grey, red bar)?"""
    name = "ui_sign_available" if available else "ui_sign_no_resources"
    c = Canvas(name, 52, 64, ground=(26, 60), title="Task sign: " + ("can be paid" if available else "cannot be paid"))
    c.add(ellipse(26, 58, 10, 3, pal.SHADOW, fill_opacity="0.22"))
    c.add(path("M21 44 L26 56 L31 44 Z", fill=pal.WOOD_DARK, width=2.2))
    top, bottom = (pal.GRASS_LIGHT, pal.GRASS_MID) if available else (pal.STONE_LIGHT, pal.STONE_DARK)
    face = c.radial([(0, top), (1, bottom)], cx="40%", cy="35%", r="65%")
    c.add(circle(26, 25, 20, face, OUT, 2.6))
    hammer = [line(0, -2, 0, 18, stroke=OUT, width=6.4), line(0, -2, 0, 18, stroke=pal.WOOD_LIGHT, width=3),
              path("M-9 -8 L8 -8 Q11 -5 8 -1 L-9 -1 Z", fill=PARCHMENT_LIGHT, width=2.2)]
    c.add(group(hammer, transform="translate(27 22) rotate(-35)"))
    if not available:
        c.add(path("M14 37 L38 13", stroke=OUT, width=7), path("M14 37 L38 13", stroke=pal.CLOTH_RED, width=3.6))
    c.add(path("M12 20 Q15 10 24 7", stroke=pal.HIGHLIGHT, width=2, stroke_opacity="0.7"))
    return c


def upgrade_ring():
    """A soft golden ring on the ground round an object whose upgrade can be ordered now (world sprite)."""
    c = centred("ui_upgrade_ring", 120, 60, "Upgrade-available ring (seen from above at an angle)")
    c.add(ellipse(60, 30, 54, 25, "none", pal.GOLD_DARK, 7, stroke_opacity="0.35"),
          ellipse(60, 30, 54, 25, "none", pal.GOLD_LIGHT, 3.4, stroke_opacity="0.95"),
          ellipse(60, 30, 46, 20, "none", pal.GOLD_LIGHT, 1.6, stroke_opacity="0.5"))
    for a in (200, 250, 300, 340):
        x = 60 + math.cos(math.radians(a)) * 54
        y = 30 + math.sin(math.radians(a)) * 25
        c.add(sparkle(x, y, 4.5, pal.HIGHLIGHT))
    return c


def upgrade_arrow(lit):
    name = "ui_upgrade_arrow_yellow" if lit else "ui_upgrade_arrow_grey"
    c = Canvas(name, 44, 56, ground=(22, 52), title="Upgrade arrow: " + ("available" if lit else "not yet"))
    top, bottom = (pal.GOLD_LIGHT, pal.GOLD_DARK) if lit else (pal.STONE_LIGHT, pal.STONE_DARK)
    fill = c.linear([(0, top), (1, bottom)])
    d = "M22 4 L40 24 L30 24 L30 48 L14 48 L14 24 L4 24 Z"
    c.add(path(d, fill=pal.SHADOW, stroke=None, fill_opacity="0.22", transform="translate(1 3)"))
    c.add(path(d, fill=fill, width=2.6),
          path("M18 12 L10 21", stroke=pal.HIGHLIGHT, width=2.4, stroke_opacity="0.8" if lit else "0.5"))
    return c


# ---------------------------------------------------------------------------------------------- star bar


def timer_frame():
    """The star bar's upright frame: a carved wooden rail with a dark channel for the draining fill."""
    w, h = 64, 460
    c = centred("ui_timer_frame", w, h, "Star bar frame (three-sliced upright, border 40); channel 32 x 420 at "
                                        "(16, 20)")
    rail = c.linear([(0, pal.WOOD_LIGHT), (0.45, pal.WOOD), (1, pal.WOOD_DARK)], x1="0%", y1="0%", x2="100%",
                    y2="0%")
    c.add(path(rounded_d(4, 4, w - 8, h - 10, 22), fill=pal.SHADOW, stroke=None, fill_opacity="0.25",
               transform="translate(2 3)"))
    c.add(path(rounded_d(4, 4, w - 8, h - 10, 22), fill=rail, width=W))
    c.add(path(rounded_d(16, 20, 32, 420, 14), fill="#3f2b1c", stroke=pal.WOOD_DEEP, width=1.8))
    c.add(line(19, 34, 19, h - 36, stroke=pal.SHADOW, width=2, stroke_opacity="0.45"))
    c.add(line(10, 30, 10, h - 34, stroke=pal.HIGHLIGHT, width=1.8, stroke_opacity="0.4"))
    knob = c.radial([(0, pal.GOLD_LIGHT), (1, pal.GOLD_DARK)], cx="40%", cy="35%", r="65%")
    for y in (11, h - 15):
        c.add(circle(w / 2, y, 5.5, knob, OUT, 1.8))
    BORDERS["ui_timer_frame"] = (0, 40, 0, 40)  # stretches upright only: the knobs stay round
    return c


def timer_fill():
    """The star bar's fill (a vertical Filled image, drained from the top): warm gold to amber."""
    w, h = 32, 420
    c = centred("ui_timer_fill", w, h, "Star bar fill (32 x 420)")
    fill = c.linear([(0, pal.GOLD_LIGHT), (0.5, pal.GOLD), (1, pal.FIRE)], x1="0%", y1="0%", x2="0%", y2="100%")
    c.add(rect(0, 0, w, h, fill, rx=13))
    c.add(line(8, 12, 8, h - 12, stroke=pal.HIGHLIGHT, width=3.2, stroke_opacity="0.55"),
          line(w - 6, 14, w - 6, h - 14, stroke=pal.GOLD_DARK, width=2.2, stroke_opacity="0.45"))
    return c


def timer_spark():
    c = centred("ui_timer_spark", 28, 28, "Spark riding the star bar's edge (particle)")
    glow = c.radial([(0, pal.HIGHLIGHT, 0.95), (0.45, pal.GOLD_LIGHT, 0.6), (1, pal.GOLD_LIGHT, 0)])
    c.add(circle(14, 14, 13, glow), sparkle(14, 14, 8, pal.HIGHLIGHT))
    return c


def star_marker(off):
    name = "ui_star_marker_off" if off else "ui_star_marker"
    c = centred(name, 56, 56, "Star marker on the bar" + (" (lost)" if off else ""))
    if off:
        c.add(star(c, 28, 29, 23, fill_top=pal.STONE_LIGHT, fill=pal.STONE_DARK, rim=pal.STONE_DEEP))
    else:
        c.add(star(c, 28, 29, 23))
    return c


def timer_label_bg():
    """Background tag of the star-time labels beside the bar: a small parchment tag with a peg hole."""
    w, h = 112, 40
    c = centred("ui_timer_label_bg", w, h, "Time label tag (nine-sliced, border 16)")
    c.add(path(rounded_d(2, 2, w - 4, h - 6, 10), fill=pal.SHADOW, stroke=None, fill_opacity="0.2",
               transform="translate(0 2)"))
    c.add(parchment_sheet(c, 2, 2, w - 4, h - 6, 10, rim=False))
    c.add(line(10, h - 9, w - 10, h - 9, stroke=PARCHMENT_DARK, width=1.6))
    BORDERS["ui_timer_label_bg"] = (16, 16, 16, 16)
    return c


# ---------------------------------------------------------------------------------------------- windows


def button_wide(state):
    """The pause menu's buttons: a rounded wooden plank (nine-sliced), lit on hover, sunk when pressed."""
    w, h = 320, 84
    c = centred(f"ui_button_wide_{state}", w, h, f"Wide button, {state} (nine-sliced, border 34 / 30 / 34 / 30)")
    sink = {"normal": 0, "hover": 0, "pressed": 3, "disabled": 0}[state]
    tops = {"normal": (pal.WOOD_LIGHT, pal.WOOD), "hover": ("#e6b57c", pal.WOOD_LIGHT),
            "pressed": (pal.WOOD, pal.WOOD_DARK), "disabled": (pal.STONE_LIGHT, pal.STONE)}[state]
    rim = {"normal": OUT, "hover": pal.GOLD_DARK, "pressed": OUT, "disabled": pal.STONE_DEEP}[state]
    body = rounded_d(4, 4 + sink, w - 8, h - 14, 20)
    c.add(path(rounded_d(4, 4, w - 8, h - 14, 20), fill=pal.SHADOW, stroke=None,
               fill_opacity="0.28" if state != "pressed" else "0.18", transform="translate(0 6)"))
    edge = {"normal": pal.WOOD_DEEP, "hover": pal.WOOD_DARK, "pressed": pal.WOOD_DEEP,
            "disabled": pal.STONE_DARK}[state]
    c.add(path(rounded_d(4, 10 + sink * 0.5, w - 8, h - 16 - sink * 0.5, 20), fill=edge, stroke=rim, width=W))
    face = c.linear([(0, tops[0]), (1, tops[1])])
    c.add(path(body, fill=face, stroke=rim, width=W))
    grain = pal.WOOD_DARK if state != "disabled" else pal.STONE_DARK
    for y, o in ((28, 0.3), (46, 0.25)):
        c.add(line(30, y + sink, w - 30, y + sink, stroke=grain, width=1.2, stroke_opacity=num(o)))
    if state != "pressed":
        c.add(line(26, 11 + sink, w - 26, 11 + sink, stroke=pal.HIGHLIGHT, width=2.2,
                   stroke_opacity="0.7" if state == "hover" else "0.45"))
    if state == "hover":
        c.add(path(rounded_d(9, 9, w - 18, h - 24, 15), stroke=pal.GOLD_LIGHT, width=2.4, stroke_opacity="0.85"))
    if state != "disabled":
        for x in (17, w - 17):
            for y in (20, h - 26):
                c.add(nail(x, y + sink, 2.6))
    BORDERS[f"ui_button_wide_{state}"] = (34, 30, 34, 30)
    return c


def button_round(state):
    c = centred(f"ui_button_round_{state}", 88, 88, f"Round button (pause), {state}")
    body, _ = token(c, 44, 42, state, r=36)
    c.add(body)
    return c


def icon_pause():
    c = centred("ui_icon_pause", 44, 44, "Pause icon (two bars)")
    for x in (11, 25):
        c.add(path(rounded_d(x, 8, 8, 28, 3), fill=pal.WOOD_DEEP, stroke=OUT, width=2))
        c.add(line(x + 2.6, 12, x + 2.6, 31, stroke=pal.WOOD_LIGHT, width=1.4, stroke_opacity="0.7"))
    return c


TOP = 8  # win window: room above the title ribbon


def win_bg(hard):
    """The win window: parchment in a wooden frame with a ribbon banner for the title (the inside stays clear for
    the stars and labels); the hard-mode one has a deep red frame, gold filigree and a row of small stars."""
    w, h = 900, 640
    name = "ui_win_bg_hard" if hard else "ui_win_bg"
    c = centred(name, w, h + TOP, "Win window background" + (", hard mode" if hard else ""))
    outer = rounded_d(10, 40, w - 20, h - 56, 34)
    c.add(drop_shadow(outer, 8, 0.28))
    if hard:
        frame = c.linear([(0, pal.CLOTH_RED), (1, pal.BERRY_DARK)])
    else:
        frame = c.linear([(0, "#c08850"), (0.5, pal.WOOD), (1, pal.WOOD_DARK)])
    c.add(path(outer, fill=frame, width=3.2))
    trim = pal.GOLD_LIGHT if hard else pal.WOOD_LIGHT
    c.add(path(rounded_d(20, 50, w - 40, h - 76, 26), stroke=trim, width=2.4, stroke_opacity="0.7"))
    c.add(parchment_sheet(c, 44, 74, w - 88, h - 124, 16))
    c.add(path(rounded_d(44, 74, w - 88, h - 124, 16), stroke=pal.WOOD_DEEP if not hard else pal.BERRY_DARK,
               width=2.4))
    gold = c.linear([(0, pal.GOLD_LIGHT), (1, pal.GOLD_DARK)])
    for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        x0 = 16 if sx > 0 else w - 16
        y0 = 46 if sy > 0 else h - 22
        d = (f"M{num(x0)} {num(y0 + sy * 64)} L{num(x0)} {num(y0 + sy * 12)} Q{num(x0)} {num(y0)} "
             f"{num(x0 + sx * 12)} {num(y0)} L{num(x0 + sx * 64)} {num(y0)} L{num(x0 + sx * 54)} {num(y0 + sy * 16)} "
             f"L{num(x0 + sx * 16)} {num(y0 + sy * 16)} L{num(x0 + sx * 16)} {num(y0 + sy * 54)} Z")
        c.add(path(d, fill=gold, width=2.2), nail(x0 + sx * 9, y0 + sy * 9, 3.2))
    if hard:
        for i in range(7):
            x = w / 2 + (i - 3) * 64
            c.add(star(c, x, h - 31, 9, width=1.6))
        for side in (-1, 1):  # filigree scrolls along the frame
            for y in range(150, h - 120, 90):
                x = 30 if side < 0 else w - 30
                c.add(path(f"M{x} {y} q{side * -8} 18 0 36 q{side * 8} 18 0 36", stroke=pal.GOLD_LIGHT, width=2,
                           stroke_opacity="0.8"))
    # title ribbon across the top edge
    ribbon = pal.CLOTH_RED if not hard else pal.BERRY_BLUE
    ribbon_dark = pal.CLOTH_RED_DARK if not hard else "#3f3f80"
    band = c.linear([(0, ribbon), (1, ribbon_dark)])
    for side in (-1, 1):
        x = w / 2 + side * 250
        c.add(path(f"M{num(x)} 18 L{num(x + side * 70)} 18 L{num(x + side * 52)} 46 L{num(x + side * 70)} 74 "
                   f"L{num(x)} 74 Z", fill=ribbon_dark, width=2.6))
    c.add(path(f"M{w / 2 - 260} 8 Q{w / 2} -2 {w / 2 + 260} 8 L{w / 2 + 260} 78 Q{w / 2} 68 {w / 2 - 260} 78 Z",
               fill=band, width=2.8))
    c.add(path(f"M{w / 2 - 246} 18 Q{w / 2} 8 {w / 2 + 246} 18", stroke=pal.HIGHLIGHT, width=2,
               stroke_opacity="0.45"),
          path(f"M{w / 2 - 246} 68 Q{w / 2} 58 {w / 2 + 246} 68", stroke=pal.GOLD_LIGHT, width=1.6,
               stroke_opacity="0.8", stroke_dasharray="6 6"))
    c.body = [group(c.body, transform=f"translate(0 {TOP})")]  # the ribbon's crown stays clear of the edge
    return c


def star_big(empty):
    name = "ui_star_big_empty" if empty else "ui_star_big"
    c = centred(name, 150, 150, "Big win-window star" + (" (not earned)" if empty else ""))
    if empty:
        c.add(path(poly_d(star_points(75, 79, 64, 31)), fill=pal.SHADOW, stroke=None, fill_opacity="0.14",
                   transform="translate(0 4)"))
        c.add(path(poly_d(star_points(75, 79, 64, 31)), fill=PARCHMENT_DARK, stroke=pal.OUTLINE_SOFT, width=3,
                   stroke_opacity="0.6"))
        c.add(path(poly_d(star_points(75, 79, 54, 26)), fill="none", stroke=pal.DIRT_DARK, width=2,
                   stroke_opacity="0.55", stroke_dasharray="7 6"))
    else:
        c.add(path(poly_d(star_points(75, 79, 64, 31)), fill=pal.SHADOW, stroke=None, fill_opacity="0.22",
                   transform="translate(2 6)"))
        c.add(star(c, 75, 77, 64, width=3.4))
    return c


def record_badge():
    """The badge for beating the developer's time: a gold rosette with two ribbon tails and a star."""
    c = centred("ui_record_badge", 170, 190, "Record badge (beat the developer's time)")
    for side in (-1, 1):
        x = 85 + side * 22
        c.add(path(f"M{num(x - 16)} 110 L{num(x + side * 6 - 16)} 182 L{num(x + side * 6)} 168 "
                   f"L{num(x + side * 6 + 16)} 182 L{num(x + 16)} 110 Z", fill=pal.CLOTH_BLUE if side < 0 else
                   pal.CLOTH_RED, width=2.4))
    pts = []
    for i in range(32):
        a = 2 * math.pi * i / 32
        r = 70 if i % 2 == 0 else 62
        pts.append((85 + math.cos(a) * r, 80 + math.sin(a) * r))
    c.add(path(poly_d(pts), fill=pal.GOLD_DARK, width=2.6))
    face = c.radial([(0, pal.GOLD_LIGHT), (0.75, pal.GOLD), (1, pal.GOLD_DARK)], cx="40%", cy="35%", r="65%")
    c.add(circle(85, 80, 54, face, OUT, 2.6), circle(85, 80, 45, "none", pal.GOLD_DARK, 2, stroke_dasharray="4 4"))
    c.add(star(c, 85, 82, 30, fill_top=pal.HIGHLIGHT, fill=pal.GOLD_LIGHT, width=2.4))
    c.add(path("M42 66 Q50 38 80 30", stroke=pal.HIGHLIGHT, width=3.2, stroke_opacity="0.7"))
    return c


def firework_spark():
    c = centred("ui_firework_spark", 40, 40, "Firework spark (particle, tinted by the effect)")
    glow = c.radial([(0, "#ffffff", 1), (0.35, "#ffffff", 0.7), (1, "#ffffff", 0)])
    c.add(circle(20, 20, 19, glow))
    rays = " ".join(f"M{num(20 + math.cos(a) * 4)} {num(20 + math.sin(a) * 4)} L{num(20 + math.cos(a) * 16)} "
                    f"{num(20 + math.sin(a) * 16)}" for a in (math.radians(d) for d in range(0, 360, 45)))
    c.add(path(rays, stroke="#ffffff", width=2.2), circle(20, 20, 4.5, "#ffffff"))
    return c


def white():
    c = centred("ui_white", 8, 8, "Plain white (tinted by code: backdrops)")
    c.add(rect(0, 0, 8, 8, "#ffffff"))
    return c


# ---------------------------------------------------------------------------------------------- cursors

CURSOR_SIZE = 48
CURSOR_HOT = (2, 2)


def cursor_canvas(name, title):
    return Canvas(name, CURSOR_SIZE, CURSOR_SIZE, ground=CURSOR_HOT, title=title)


def cursor_normal():
    """A carved wooden arrow with a brass tip; its tip is the hot spot (2, 2)."""
    c = cursor_canvas("cursor_normal", "Cursor: wooden pointer, hot spot (2, 2)")
    d = "M3 3 L3 36 L12 28 L19 43 L26 40 L19 25 L31 25 Z"
    c.add(path(d, fill=pal.SHADOW, stroke=None, fill_opacity="0.3", transform="translate(2 3)"))
    wood = c.linear([(0, pal.WOOD_LIGHT), (1, pal.WOOD_DARK)], x1="0%", y1="0%", x2="100%", y2="100%")
    c.add(path(d, fill=wood, width=2.4))
    c.add(path("M3 3 L3 15 L11.4 9.6 Z", fill=pal.GOLD_LIGHT, stroke=OUT, width=1.6),
          path("M6 12 L6 28", stroke=pal.HIGHLIGHT, width=1.6, stroke_opacity="0.6"))
    return c


def cursor_active():
    """A pointing hand over something that can be ordered; the fingertip is the hot spot (2, 2)."""
    c = cursor_canvas("cursor_active", "Cursor: pointing hand, hot spot (2, 2)")
    skin = c.linear([(0, "#fbe1c2"), (1, pal.SKIN_DARK)], x1="0%", y1="0%", x2="100%", y2="100%")
    d = ("M3.5 5.5 Q3 3 5.5 3.5 L20 18 Q20 13 24 14 Q27 15 27 19 Q28 15 32 16.5 Q35 18 34.5 22 Q36 19 39.5 21 "
         "Q42.5 23 41 27 L39 35 Q36 43 28 44 Q21 45 16 39 L8 29 Q5 25 8.5 23 Q11.5 21.5 14.5 25 L16.5 27 Z")
    c.add(path(d, fill=pal.SHADOW, stroke=None, fill_opacity="0.3", transform="translate(2 3)"))
    c.add(path(d, fill=skin, width=2.3))
    c.add(path("M20 18 L24.5 23 M27 19 L30.5 24.5 M34.5 22 L36.5 26", stroke=pal.SKIN_DARK, width=1.5),
          path("M7 6 L17 16", stroke=pal.HIGHLIGHT, width=1.6, stroke_opacity="0.7"))
    return c


# ---------------------------------------------------------------------------------------------- task families

# Task asset names (the asset file's stem) by the family of their context-menu token. Tasks not listed fall
# back to the prefix rules below, then to "generic".
TASK_FAMILY = {
    "Task_Douse": "clear", "Task_ShooCrows": "clear", "Task_TipBarrel": "clear", "Task_DigDitch": "clear",
    "Task_RebuildStack": "build", "Task_RaiseBeam": "build", "Task_RaiseAwning": "build",
    "Task_PatchGranary": "repair",
    "Task_MendFootbridge": "cross", "Task_MendTollBridge": "cross", "Task_PayToll": "cross",
    "Task_PickGlowwort": "gather",
    "Task_CloseSluice": "generic", "Task_FillBox": "generic", "Task_StockShelves": "generic", "Task_Trade": "generic",
}
PREFIX_FAMILY = [("Task_Clear", "clear"), ("Task_Break", "clear"), ("Task_Saw", "clear"), ("Task_Dig", "clear"),
                 ("Task_Build", "build"), ("Task_Raise", "build"), ("Task_Repair", "repair"), ("Task_Patch", "repair"),
                 ("Task_Mend", "repair"), ("Task_Collect", "gather"), ("Task_Gather", "gather"),
                 ("Task_Salvage", "gather"), ("Task_Upgrade", "upgrade"), ("Task_Open", "open"),
                 ("Task_Light", "light")]


def family_of(stem):
    if stem in TASK_FAMILY:
        return TASK_FAMILY[stem]
    for prefix, family in PREFIX_FAMILY:
        if stem.startswith(prefix):
            return family
    return "generic"


def without_comments(text):
    """Content JSON with its // and /* */ comments (outside strings) taken out."""
    out, i, n, in_string = [], 0, len(text), False
    while i < n:
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\" and i + 1 < n:
                out.append(text[i + 1])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("//", i):
            i = text.find("\n", i)
            if i < 0:
                break
            continue
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


def task_assets(content):
    """Every Task asset under content/assets, as references ("kit/tasks/Task_ClearMud"), sorted."""
    out = []
    for asset in sorted((content / "assets").rglob("*.asset.json")):
        try:
            value = json.loads(without_comments(asset.read_text(encoding="utf-8")))
        except ValueError as error:
            raise SystemExit(f"{asset}: not readable JSON ({error}), so its task family cannot be written")
        if isinstance(value, dict) and value.get("class") == "Task":
            out.append(asset.relative_to(content / "assets").as_posix()[:-len(".asset.json")])
    return out


def task_families_text(content):
    """content/art/ui/task_families.json: per family the three sprites of its token and the tasks it stands
    for, so the interface template's `contextMenuButtons` is one record per family."""
    buttons = []
    tasks = task_assets(content)
    for family in FAMILIES:
        buttons.append({"family": family,
                        **{state: f"ui/ui_menu_{family}_{state}" for state in BUTTON_STATES},
                        "tasks": [t for t in tasks if family_of(t.rsplit("/", 1)[-1]) == family]})
    value = {"comment": "Context-menu token per task family (written by scripts/art_kit from "
                        "scripts/lib/velora_art/ui.py; every Task asset under content/assets is listed once)",
             "exit": {state: f"ui/ui_menu_exit_{state}" for state in BUTTON_STATES},
             "buttons": buttons}
    return json.dumps(value, indent=1) + "\n"


def extra_files(content):
    """Files besides pictures that this module writes: path under content/ -> text."""
    return {"art/ui/task_families.json": task_families_text(pathlib.Path(content))}


# ---------------------------------------------------------------------------------------------- registration


def register_all():
    def add(make, row, label, **extra):
        name = make().name
        if name in BORDERS:
            extra["border"] = list(BORDERS[name])
        register(ui(name), make, "ui", row, label, kind="ui", **extra)

    add(panel_wood, "Panels", "wood")
    add(panel_parchment, "Panels", "parchment")
    add(window_frame, "Panels", "window frame")
    add(goal_line, "Goals", "goal line")
    add(lambda: goals_bg(False), "Goals", "one goal")
    add(lambda: goals_bg(True), "Goals", "two goals")
    add(resource_slot, "Resources", "slot")
    add(worker_icon, "Resources", "worker plate")
    for cast in units.CAST:
        register(ui(f"{cast['name']}_b"), lambda cast=cast: worker_b(cast), "ui", "Resources",
                 f"{cast['title']} B", kind="icon", bleed=True)
    for family in FAMILIES:
        for state in BUTTON_STATES:
            add(lambda f=family, s=state: menu_button(f, s), "Context menu", f"{family} {state}")
    for state in BUTTON_STATES:
        add(lambda s=state: menu_exit(s), "Context menu", f"exit {state}")
    add(progress_frame, "Markers", "progress frame")
    add(progress_fill, "Markers", "progress fill", bleed=True)
    add(check_mark, "Markers", "check")
    for kind in ("free", "cross", "blocked"):
        add(lambda k=kind: dot(k), "Markers", f"dot {kind}")
    add(lambda: quest_sign("question"), "Signs", "quest ?")
    add(lambda: quest_sign("exclaim"), "Signs", "quest !")
    add(lambda: task_sign(True), "Signs", "available")
    add(lambda: task_sign(False), "Signs", "no resources")
    add(upgrade_ring, "Signs", "upgrade ring")
    add(lambda: upgrade_arrow(False), "Signs", "arrow grey")
    add(lambda: upgrade_arrow(True), "Signs", "arrow yellow")
    add(timer_frame, "Star bar", "frame")
    add(timer_fill, "Star bar", "fill", bleed=True)
    add(timer_spark, "Star bar", "spark")
    add(lambda: star_marker(False), "Star bar", "star")
    add(lambda: star_marker(True), "Star bar", "star lost")
    add(timer_label_bg, "Star bar", "label tag")
    for state in ("normal", "hover", "pressed", "disabled"):
        add(lambda s=state: button_wide(s), "Buttons", f"wide {state}")
    for state in BUTTON_STATES:
        add(lambda s=state: button_round(s), "Buttons", f"round {state}")
    add(icon_pause, "Buttons", "pause icon")
    add(lambda: win_bg(False), "Win window", "normal")
    add(lambda: win_bg(True), "Win window", "hard")
    add(lambda: star_big(False), "Win stars", "star")
    add(lambda: star_big(True), "Win stars", "empty")
    add(record_badge, "Win stars", "record")
    add(firework_spark, "Win stars", "firework spark")
    add(white, "Win stars", "white", bleed=True)
    add(cursor_normal, "Cursors", "normal")
    add(cursor_active, "Cursors", "active")
