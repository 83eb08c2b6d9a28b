# The shared kit: camp, debris and their cleared ground, road blockers, woodpile, packs and crate, chests,
# porch lamps and the glowwort. One picture per state; the ground point (pivot) is the centre of the
# contact shadow.
from . import palette as pal
from .registry import kit, register
from .shapes import OUT, berries, flame, grass_tuft, leaf_clump, log_end, log_side, plank, post, sparkle, stone_chunk
from .svg import Canvas, blob, circle, ellipse, group, line, num, path, poly_d, shadow, smooth_d

# ---------------------------------------------------------------------------------------------- camp


def tent(c, x, y, scale=1.0):
    """An A-frame canvas tent, opening towards the viewer; (x, y) is the middle of its front edge."""
    side = c.linear([(0, "#f6ebcd"), (1, "#dccb9f")], x1="0%", y1="0%", x2="100%", y2="100%")
    front = c.linear([(0, "#e3d1a4"), (1, "#c8b281")])
    s = scale
    apex = (x - 5 * s, y - 90 * s)
    back_apex = (x + 50 * s, y - 112 * s)
    fl, fr = (x - 48 * s, y), (x + 42 * s, y)
    br = (x + 97 * s, y - 22 * s)
    return [
        line(apex[0], apex[1], apex[0] - 6 * s, apex[1] - 10 * s, stroke=OUT, width=4),
        path(poly_d([apex, back_apex, br, fr]), fill=side, width=2.6),
        path(f"M{num(apex[0] + 14 * s)} {num(apex[1] + 8 * s)} L{num(br[0] - 10 * s)} {num(br[1] + 2 * s)}",
             stroke="#cdb98c", width=1.6),
        path(poly_d([(x + 40 * s, y - 62 * s), (x + 62 * s, y - 70 * s), (x + 66 * s, y - 50 * s),
                     (x + 44 * s, y - 42 * s)]), fill="#c98a5a", width=1.8),
        path(f"M{num(x + 44 * s)} {num(y - 58 * s)} l4 2 M{num(x + 58 * s)} {num(y - 63 * s)} l3 2",
             stroke=OUT, width=1.2),
        path(poly_d([apex, fr, fl]), fill=front, width=2.6),
        path(poly_d([(apex[0], apex[1] + 26 * s), (x + 14 * s, y), (x - 22 * s, y)]), fill="#5a4030", width=2),
        path(f"M{num(apex[0])} {num(apex[1] + 26 * s)} L{num(x - 22 * s)} {num(y)} L{num(x - 34 * s)} {num(y)} Z",
             fill="#cdb78a", width=2),
        line(fl[0], fl[1], fl[0] - 16 * s, fl[1] + 6 * s, stroke=pal.OUTLINE_SOFT, width=1.2),
        line(br[0], br[1], br[0] + 16 * s, br[1] + 6 * s, stroke=pal.OUTLINE_SOFT, width=1.2),
        line(apex[0], apex[1], fl[0] - 12 * s, fl[1] - 4 * s, stroke=pal.OUTLINE_SOFT, width=1, stroke_opacity="0.6"),
    ]


def campfire(c, x, y, lit=True, big=False):
    out = [ellipse(x, y, 20, 7, "#5b4a3a", OUT, 1.6, fill_opacity="0.8")]
    for i, (dx, dy) in enumerate(((-18, 0), (-10, 5), (2, 7), (13, 4), (19, -1), (10, -5), (-6, -6))):
        out += [ellipse(x + dx, y + dy, 5, 3.6, pal.STONE if i % 2 else pal.STONE_LIGHT, OUT, 1.6)]
    out += log_side(c, x - 12, y + 1, x + 10, y - 3, 3, end_at=2, rings=False)
    out += log_side(c, x + 10, y + 2, x - 8, y - 4, 3, end_at=2, rings=False)
    if lit:
        out += flame(x - 1, y, 22 if big else 16, 0)
    return out


def crate(c, x, y, size=26):
    """A wooden crate: front face and lit top face; (x, y) the middle of its bottom front edge."""
    s = size
    d = s * 0.35  # depth of the top face
    top = [(x - s / 2, y - s), (x + s / 2, y - s), (x + s / 2 + d, y - s * 1.3), (x - s / 2 + d, y - s * 1.3)]
    side = [(x + s / 2, y), (x + s / 2, y - s), (x + s / 2 + d, y - s * 1.3), (x + s / 2 + d, y - s * 0.3)]
    return [path(poly_d(side), fill=pal.WOOD_DARK, width=2.2),
            path(poly_d([(x - s / 2, y), (x + s / 2, y), (x + s / 2, y - s), (x - s / 2, y - s)]), fill=pal.WOOD,
                 width=2.2),
            path(poly_d(top), fill=pal.WOOD_LIGHT, width=2.2),
            line(x - s / 2 + 2, y - s + 3, x + s / 2 - 2, y - 3, stroke=pal.WOOD_DARK, width=2.6),
            line(x - s / 2 + 1, y - s / 2, x + s / 2 - 1, y - s / 2, stroke=pal.WOOD_DARK, width=1.2)]


def camp(upgraded):
    c = Canvas(f"camp_{'upgraded' if upgraded else 'idle'}", 260, 200, ground=(120, 172),
               title=f"Camp (tent), {'Upgraded' if upgraded else 'Idle'}")
    c.add(shadow(124, 168, 104, 24))
    if upgraded:
        c.add(post(30, 78, 168, 6), post(78, 70, 156, 6))
        awning = c.linear([(0, pal.CLOTH_RED), (1, pal.CLOTH_RED_DARK)])
        c.add(path("M22 80 L86 70 L96 96 L30 108 Z", fill=awning, width=2.4))
        for i in range(1, 4):
            t = i / 4
            c.add(line(22 + 64 * t, 80 - 10 * t, 30 + 66 * t, 108 - 12 * t, stroke=pal.CLOTH_CREAM, width=5,
                       stroke_opacity="0.85", linecap="butt"))
        c.add(path("M30 108 q6 6 12 -1 q6 6 12 -1 q6 6 12 -1 q6 6 12 -1 q6 6 12 -1", fill="none",
                   stroke=OUT, width=1.8))
        c.add(crate(c, 48, 164, 24), crate(c, 62, 140, 18))
    c.add(tent(c, 140, 162))
    if upgraded:
        c.add(line(135, 70, 236, 92, stroke=OUT, width=1.2))
        for i in range(6):
            fx, fy = 146 + i * 15, 72.5 + i * 3.3
            colour = [pal.CLOTH_RED, pal.GOLD, pal.CLOTH_BLUE][i % 3]
            c.add(path(f"M{num(fx)} {num(fy)} l9 2 l-6 9 Z", fill=colour, width=1.2))
        c.add(post(222, 82, 176, 6))
        c.add(circle(222, 92, 14, pal.GOLD_LIGHT, fill_opacity="0.3"),
              path("M216 86 L228 86 L226 100 L218 100 Z", fill=pal.GOLD_LIGHT, width=1.8),
              line(215, 86, 229, 86, stroke=OUT, width=2.4))
    c.add(path("M135 70 L152 76 L135 82 Z", fill=pal.CLOTH_RED, width=1.6))
    c.add(campfire(c, 48 if not upgraded else 108, 182 if not upgraded else 184, lit=True, big=upgraded))
    c.add(log_side(c, 10, 172, 34, 160, 5, end_at=1) if not upgraded else
          log_side(c, 150, 190, 176, 186, 5, end_at=2))
    return c


# -------------------------------------------------------------------------------------------- debris


def debris_canvas(name, title):
    return Canvas(name, 150, 110, ground=(75, 74), title=title)


def mud(cleared):
    c = debris_canvas("mud_cleared" if cleared else "mud", "Mud pile, " + ("cleared ground" if cleared else "Idle"))
    if cleared:
        c.add(blob(75, 76, 56, 20, pal.MUD, None, count=10, jitter=0.12, seed=3, fill_opacity="0.35"),
              blob(70, 78, 36, 12, pal.MUD_DARK, None, count=8, seed=5, fill_opacity="0.3"),
              ellipse(100, 80, 9, 3.2, pal.WATER_MID, pal.MUD_DARK, 1.2, fill_opacity="0.6"),
              path("M44 76 q4 -2 8 0 M58 84 q4 -2 8 0", stroke=pal.MUD_DARK, width=1.3, stroke_opacity="0.6"))
        return c
    c.add(shadow(75, 78, 64, 16))
    body = c.linear([(0, "#a07a50"), (0.6, pal.MUD), (1, pal.MUD_DARK)])
    c.add(blob(112, 84, 22, 8, pal.MUD_WET, OUT, 1.8, count=8, seed=9),
          ellipse(110, 83, 12, 3.4, pal.WATER_MID, None, fill_opacity="0.55"),
          path(smooth_d([(14, 82), (22, 60), (40, 46), (58, 30), (78, 28), (96, 40), (112, 58), (124, 80), (100, 90),
                         (70, 93), (40, 90)], tension=0.9), fill=body, width=2.6),
          path(smooth_d([(40, 52), (60, 36), (80, 34), (94, 46), (78, 50), (58, 56)], tension=0.9), fill="#b08a5c",
               stroke=None, fill_opacity="0.8"),
          path("M30 70 q14 8 30 4 M70 64 q16 6 34 -2 M50 82 q10 4 22 2", stroke=pal.MUD_DARK, width=1.8),
          ellipse(64, 42, 6, 2.4, pal.HIGHLIGHT, fill_opacity="0.55"), ellipse(88, 58, 4, 1.6, pal.HIGHLIGHT,
                                                                               fill_opacity="0.5"),
          grass_tuft(30, 60, 10, 4, pal.GRASS_DARK, pal.GRASS), grass_tuft(96, 46, 8, 7, pal.GRASS_DARK, pal.GRASS))
    return c


def rubble(cleared):
    c = debris_canvas("rubble_cleared" if cleared else "rubble", "Rubble, " + ("cleared ground" if cleared else "Idle"))
    if cleared:
        c.add(blob(75, 76, 54, 18, pal.DIRT_DARK, None, count=9, seed=4, fill_opacity="0.3"))
        for i, (x, y, r) in enumerate(((50, 74, 5), (92, 80, 4), (70, 84, 3.6), (108, 72, 3))):
            c.add(ellipse(x, y, r, r * 0.7, pal.STONE, OUT, 1.4))
        return c
    c.add(shadow(75, 80, 64, 16))
    c.add(plank(24, 74, 76, 52, 7, pal.WOOD))
    for i, (x, y, s) in enumerate(((44, 62, 17), (88, 58, 19), (66, 44, 15), (108, 74, 13), (34, 80, 12), (68, 76, 18),
                                   (98, 86, 10))):
        c.add(stone_chunk(c, x, y, s, seed=i + 11, tone=i))
    c.add(path(poly_d([(52, 88), (66, 84), (70, 92), (56, 96)]), fill=pal.ROOF, width=2),
          path(poly_d([(116, 56), (126, 62), (120, 70), (110, 66)]), fill=pal.ROOF_DARK, width=2))
    return c


def branch(x, y, length, angle, seed):
    import math
    import random
    rng = random.Random(seed)
    ex = x + math.cos(math.radians(angle)) * length
    ey = y + math.sin(math.radians(angle)) * length
    out = [line(x, y, ex, ey, stroke=OUT, width=7.4), line(x, y, ex, ey, stroke=pal.WOOD, width=4)]
    for k in (0.4, 0.7):
        bx, by = x + (ex - x) * k, y + (ey - y) * k
        a2 = angle + rng.choice((-40, 40))
        tx = bx + math.cos(math.radians(a2)) * length * 0.3
        ty = by + math.sin(math.radians(a2)) * length * 0.3
        out += [line(bx, by, tx, ty, stroke=OUT, width=5), line(bx, by, tx, ty, stroke=pal.WOOD, width=2.4)]
    return out, (ex, ey)


def branches(cleared):
    c = debris_canvas("branches_cleared" if cleared else "branches",
                      "Branch pile, " + ("cleared ground" if cleared else "Idle"))
    if cleared:
        c.add(blob(75, 76, 52, 17, pal.DIRT_DARK, None, count=9, seed=8, fill_opacity="0.25"))
        for x, y, r in ((52, 74, 0), (86, 80, 60), (104, 72, 150)):
            c.add(group(path("M0 0 C-5 -4 -4 -9 0 -10 C4 -9 5 -4 0 0 Z", fill=pal.LEAF_DARK, width=1.2),
                        transform=f"translate({x} {y}) rotate({r})"))
        c.add(line(62, 84, 80, 80, stroke=pal.WOOD_DARK, width=2.4))
        return c
    c.add(shadow(75, 80, 62, 15))
    tips = []
    for i, (x, y, length, angle) in enumerate(((18, 78, 100, -12), (28, 60, 96, 14), (120, 84, 90, 196),
                                               (40, 88, 80, -30))):
        markup, tip = branch(x, y, length, angle, i + 3)
        c.add(markup)
        tips.append(tip)
    for i, (x, y) in enumerate(tips + [(62, 60), (86, 70)]):
        c.add(leaf_clump(c, x, y, 13, seed=40 + i, count=8))
    return c


def hay_bale(c, x, y, w=42, h=24, angle=0):
    top = c.linear([(0, pal.STRAW_LIGHT), (1, pal.STRAW)])
    return group([path(poly_d([(-w / 2, 0), (w / 2, 0), (w / 2, -h), (-w / 2, -h)]), fill=pal.STRAW, width=2.2),
                  path(poly_d([(-w / 2, -h), (w / 2, -h), (w / 2 + 9, -h - 8), (-w / 2 + 9, -h - 8)]), fill=top,
                       width=2.2),
                  path(poly_d([(w / 2, 0), (w / 2 + 9, -8), (w / 2 + 9, -h - 8), (w / 2, -h)]), fill=pal.STRAW_DARK,
                       width=2.2),
                  line(-w / 2 + 10, 0, -w / 2 + 10, -h, stroke=pal.WOOD_DARK, width=1.8),
                  line(w / 2 - 10, 0, w / 2 - 10, -h, stroke=pal.WOOD_DARK, width=1.8),
                  path(f"M{num(-w / 2 + 4)} {num(-h * 0.4)} l6 -2 M{num(4)} {num(-h * 0.6)} l6 2",
                       stroke=pal.STRAW_DARK, width=1.2)],
                 transform=f"translate({num(x)} {num(y)}) rotate({num(angle)})")


def hay_debris(cleared):
    c = debris_canvas("hay_bales_cleared" if cleared else "hay_bales",
                      "Scattered hay bales, " + ("cleared ground" if cleared else "Idle"))
    straw = [path("M40 80 l10 -3 M60 86 l12 2 M92 82 l9 -4 M106 76 l8 3 M50 70 l-8 2", stroke=pal.STRAW_DARK,
                  width=1.6)]
    if cleared:
        c.add(blob(75, 78, 50, 16, pal.STRAW, None, count=9, seed=2, fill_opacity="0.25"), straw)
        return c
    c.add(shadow(75, 80, 62, 16), straw)
    c.add(hay_bale(c, 52, 76, angle=-8), hay_bale(c, 98, 86, 38, 22, angle=10), hay_bale(c, 70, 56, 36, 20, angle=4))
    return c


# ------------------------------------------------------------------------------------------- blockers


def fallen_tree(sawn):
    c = Canvas("fallen_tree_sawn" if sawn else "fallen_tree", 320, 170, ground=(160, 118),
               title="Fallen tree (elm), " + ("Sawn: halves rolled aside" if sawn else "Blocking"))
    if not sawn:
        c.add(shadow(165, 124, 150, 24))
        c.add(blob(40, 98, 30, 36, pal.MUD, OUT, 2.4, count=9, seed=6),
              path("M22 80 q-10 -8 -16 -2 M30 126 q-6 8 -14 6 M54 70 q4 -10 12 -10", stroke=pal.WOOD_DARK, width=3),
              blob(40, 98, 18, 24, pal.MUD_DARK, None, count=8, seed=7, fill_opacity="0.6"))
        c.add(log_side(c, 60, 104, 230, 96, 17, end_at=0))
        c.add(path("M96 88 l14 3 M150 86 l12 2 M180 104 l14 -1", stroke=pal.WOOD_DARK, width=1.8))
        for i, (x, y, r) in enumerate(((238, 70, 30), (270, 104, 28), (226, 120, 22), (292, 72, 20), (260, 52, 22))):
            c.add(leaf_clump(c, x, y, r, seed=60 + i))
        c.add(line(200, 94, 226, 64, stroke=OUT, width=7), line(200, 94, 226, 64, stroke=pal.WOOD, width=4))
        return c
    c.add(shadow(70, 86, 56, 13), shadow(250, 140, 60, 13))
    c.add(log_side(c, 24, 80, 104, 76, 15, end_at=2), log_side(c, 206, 134, 290, 130, 15, end_at=1))
    c.add(blob(160, 122, 34, 9, pal.DIRT_LIGHT, None, count=8, seed=2, fill_opacity="0.7"),
          path("M140 118 l4 -2 M156 126 l5 1 M174 120 l3 -3", stroke=pal.WOOD_DARK, width=1.4))
    # the trimmed branches, stacked beside the upper half
    c.add(shadow(150, 92, 40, 8), log_side(c, 116, 88, 170, 84, 5, end_at=2, rings=False),
          log_side(c, 120, 80, 176, 78, 5, end_at=2, rings=False), leaf_clump(c, 186, 84, 11, seed=70, count=8))
    return c


def boulder(broken):
    c = Canvas("boulder_cleared" if broken else "boulder", 180, 150, ground=(90, 118),
               title="Boulder, " + ("broken up and pushed aside" if broken else "Blocking"))
    if broken:
        c.add(blob(90, 118, 60, 16, pal.DIRT_DARK, None, count=9, seed=3, fill_opacity="0.3"))
        for i, (x, y, s) in enumerate(((30, 112, 16), (150, 120, 18), (42, 126, 9), (136, 104, 10), (96, 126, 6))):
            c.add(stone_chunk(c, x, y, s, seed=90 + i, tone=i))
        return c
    c.add(shadow(92, 122, 80, 19))
    body = c.radial([(0, "#d3cbbb"), (0.7, pal.STONE), (1, pal.STONE_DARK)], cx="40%", cy="30%", r="70%")
    c.add(path(smooth_d([(20, 112), (18, 76), (40, 40), (80, 24), (124, 30), (156, 60), (164, 100), (146, 126),
                         (90, 134), (40, 130)], tension=0.8), fill=body, width=3),
          path(smooth_d([(40, 52), (78, 30), (120, 36), (140, 54), (110, 60), (70, 62)], tension=0.9),
               fill=pal.STONE_LIGHT, stroke=None, fill_opacity="0.7"),
          path(smooth_d([(50, 44), (80, 28), (106, 30), (96, 40), (70, 46)], tension=0.9), fill=pal.LEAF,
               stroke=pal.LEAF_DARK, width=1.4, fill_opacity="0.9"),
          path("M96 70 l10 16 l-6 14 l8 16 M60 90 l-10 14", stroke=pal.STONE_DEEP, width=2.2),
          path("M30 104 q20 16 60 18 q36 -2 58 -18", stroke=pal.STONE_DARK, width=1.6, stroke_opacity="0.7"))
    return c


def thicket(stage):
    c = Canvas(f"thicket_{stage}", 170, 140, ground=(85, 110), title=f"Thicket, {stage}")
    mound = blob(85, 110, 44, 12, pal.MUD, OUT, 1.8, count=8, seed=5)
    if stage == "seed":
        c.add(shadow(85, 112, 44, 10), mound)
        for x in (66, 84, 102):
            c.add(path(f"M{x} 106 q-2 -10 2 -14", stroke=pal.LEAF_DARK, width=2.6),
                  path(f"M{x + 2} 92 q6 -6 10 -2 q-4 6 -10 2 Z", fill=pal.LEAF_LIGHT, width=1.4))
        return c
    if stage == "cleared":
        c.add(blob(85, 112, 50, 14, pal.DIRT_DARK, None, count=8, seed=5, fill_opacity="0.3"))
        for x in (60, 78, 96, 112):
            c.add(path(f"M{x} 112 l1 -7 l3 0 l1 7 Z", fill=pal.CLOTH_OLIVE, width=1.3))
        return c
    big = stage == "thicket"
    c.add(shadow(85, 114, 72 if big else 46, 16 if big else 11))
    dark = "#3d5a2a"
    for i, (x, y, r) in enumerate(((50, 88, 30), (118, 86, 32), (84, 66, 38), (70, 100, 26), (104, 102, 26))
                                  if big else ((70, 94, 20), (100, 94, 20), (86, 80, 24))):
        c.add(leaf_clump(c, x, y, r, seed=80 + i, tone="#5f8a38", dark=dark, light="#86ad4e", count=11))
    stems = ("M30 96 C40 60 70 40 100 36 M60 108 C70 70 110 60 142 70 M40 70 C60 54 90 86 130 94"
             if big else "M60 100 C66 80 90 70 110 80")
    c.add(path(stems, stroke="#6a4a5a", width=3.6), path(stems, stroke="#8d6478", width=1.6))
    thorns = ((44, 72), (72, 48), (100, 40), (128, 70), (74, 96), (116, 92), (90, 62)) if big else ((70, 84), (96, 76),
                                                                                                  (84, 68))
    for x, y in thorns:
        c.add(path(f"M{x} {y} l5 -3 l-1 5 Z", fill=pal.CLOTH_CREAM, stroke=OUT, width=1))
    if big:
        c.add(berries(84, 76, 30, 6, 7, pal.BERRY_BLUE))
    return c


# ------------------------------------------------------------------------------------------- woodpile


def woodpile(level):
    c = Canvas(f"woodpile_{level}", 180, 130, ground=(90, 104), title=f"Woodpile, {level.title()}")
    c.add(shadow(92, 106, 80, 16))
    c.add(post(26, 30, 106, 7), post(156, 30, 106, 7))
    rows = {"full": [(4, 98), (3, 76), (2, 54)], "half": [(4, 98), (2, 76)], "empty": []}[level]
    depth = (14, -9)
    for count, y in rows:
        for i in range(count):
            x = 90 + (i - (count - 1) / 2) * 30
            c.add(line(x, y, x + depth[0], y + depth[1], stroke=OUT, width=2 * 13 + 4.4),
                  line(x, y, x + depth[0], y + depth[1], stroke=pal.WOOD, width=26))
        for i in range(count):
            x = 90 + (i - (count - 1) / 2) * 30
            c.add(log_end(c, x, y, 13))
    if level == "empty":
        c.add(log_side(c, 60, 100, 110, 96, 8, end_at=2),
              path("M40 104 l6 -2 M120 102 l7 1 M132 96 l5 -3 M76 92 l4 -4", stroke=pal.WOOD_DARK, width=2))
    return c


# ---------------------------------------------------------------------------------------------- packs


def pack_canvas(name, title):
    c = Canvas(name, 72, 66, ground=(36, 56), title=title)
    c.add(shadow(36, 57, 26, 6))
    return c


def sack(c, x, y, fill, dark, mark=None):
    out = [path(f"M{x - 20} {y} C{x - 26} {y - 16} {x - 18} {y - 32} {x - 8} {y - 36} L{x - 10} {y - 42} "
                f"Q{x} {y - 48} {x + 10} {y - 42} L{x + 8} {y - 36} C{x + 18} {y - 32} {x + 26} {y - 16} {x + 20} {y} "
                f"Q{x} {y + 5} {x - 20} {y} Z", fill=fill, width=2.4),
           path(f"M{x - 9} {y - 37} Q{x} {y - 33} {x + 9} {y - 37}", stroke=dark, width=2.6),
           path(f"M{x - 14} {y - 22} q4 8 0 16", stroke=dark, width=1.4)]
    if mark == "wheat":
        out += [path(f"M{x + 3} {y - 6} L{x + 3} {y - 24}", stroke=dark, width=1.8)]
        for k in range(3):
            ky = y - 20 + k * 5
            out += [ellipse(x + 0.5, ky, 2.2, 3.4, dark, transform=f"rotate(-25 {x + 0.5} {ky})"),
                    ellipse(x + 5.5, ky, 2.2, 3.4, dark, transform=f"rotate(25 {x + 5.5} {ky})")]
    return out


def pack(kind):
    c = pack_canvas(f"pack_{kind}", f"Pack: {kind}")
    if kind == "timber":
        for x, y in ((24, 50), (46, 50), (35, 33)):
            c.add(line(x, y, x + 8, y - 6, stroke=OUT, width=22), line(x, y, x + 8, y - 6, stroke=pal.WOOD, width=18))
        for x, y in ((24, 50), (46, 50), (35, 33)):
            c.add(log_end(c, x, y, 9))
        c.add(path("M13 44 Q35 52 58 44", stroke=pal.CLOTH_RED_DARK, width=2.6))
    elif kind == "stone":
        c.add(stone_chunk(c, 26, 46, 13, 5, 0), stone_chunk(c, 47, 47, 12, 6, 1), stone_chunk(c, 36, 31, 12, 7, 2),
              path("M14 44 Q36 22 58 44", stroke=pal.WOOD_DARK, width=2))
    elif kind in ("grain", "grain_gold"):
        gold = kind == "grain_gold"
        if gold:
            c.add(circle(36, 32, 30, c.radial([(0, pal.GOLD_LIGHT, 0.7), (1, pal.GOLD_LIGHT, 0)])))
        c.add(sack(c, 36, 54, pal.GOLD if gold else "#d8b47a", pal.GOLD_DARK if gold else "#9c7b45", "wheat"))
        if gold:
            c.add(sparkle(58, 14, 6), sparkle(12, 22, 4.5), sparkle(60, 40, 3.5))
    elif kind == "coins":
        pouch = c.linear([(0, "#b5774a"), (1, "#8a5432")])
        c.add(path("M14 52 C8 38 16 26 26 22 L24 16 Q34 10 44 16 L42 22 C54 26 60 38 54 52 Q34 58 14 52 Z",
                   fill=pouch, width=2.4),
              path("M25 21 Q34 25 43 21", stroke=pal.GOLD, width=2.6),
              ellipse(56, 52, 8, 3.6, pal.GOLD, OUT, 1.8), ellipse(60, 46, 7, 3.2, pal.GOLD_LIGHT, OUT, 1.8),
              ellipse(13, 54, 7, 3, pal.GOLD, OUT, 1.8), circle(34, 38, 5, "none", pal.GOLD, 1.8))
    elif kind == "apples":
        c.add(path("M12 38 L60 38 L55 56 L17 56 Z", fill=pal.WOOD, width=2.4),
              line(13, 46, 59, 46, stroke=pal.WOOD_DARK, width=1.6))
        for x, y, col in ((22, 34, pal.BERRY), (34, 30, "#9cc046"), (47, 34, pal.BERRY), (28, 24, pal.BERRY),
                          (41, 23, "#9cc046")):
            c.add(circle(x, y, 7, col, OUT, 2), circle(x - 2.4, y - 2.6, 1.6, pal.HIGHLIGHT, fill_opacity="0.7"),
                  path(f"M{x} {y - 6} l1 -4", stroke=pal.WOOD_DARK, width=1.4))
    elif kind == "crate":
        c.add(crate(c, 32, 56, 34))
    return c


# ------------------------------------------------------------------------------- chests, lamps, flowers


def chest(kind, open_):
    c = Canvas(f"{kind}_{'open' if open_ else 'closed'}", 100, 90, ground=(50, 74),
               title=f"{'Strongbox' if kind == 'strongbox' else 'Attic chest'}, {'Open' if open_ else 'Closed'}")
    c.add(shadow(52, 76, 40, 9))
    wood = pal.WOOD if kind == "attic_chest" else "#7c5a3c"
    band = pal.STONE_DARK if kind == "strongbox" else pal.GOLD_DARK
    front = [(16, 76), (76, 76), (76, 44), (16, 44)]
    side = [(76, 76), (90, 66), (90, 36), (76, 44)]
    c.add(path(poly_d(side), fill=pal.WOOD_DARK, width=2.4), path(poly_d(front), fill=wood, width=2.4))
    if open_:
        c.add(path(poly_d([(16, 44), (76, 44), (90, 36), (30, 36)]), fill="#3a2818", width=2.4),
              circle(50, 34, 26, c.radial([(0, pal.GOLD_LIGHT, 0.8), (1, pal.GOLD_LIGHT, 0)])),
              ellipse(50, 40, 22, 5, pal.GOLD, OUT, 1.6),
              path("M16 44 L30 36 L34 8 L20 14 Z" if kind == "strongbox" else
                   "M16 44 L30 36 C28 20 36 8 44 6 C34 10 22 22 16 44 Z", fill=wood, width=2.4),
              sparkle(64, 22, 5), sparkle(40, 24, 3.6))
    else:
        lid = [(16, 44), (76, 44), (90, 36), (30, 36)] if kind == "strongbox" else None
        if lid:
            c.add(path(poly_d(lid), fill=pal.WOOD_LIGHT, width=2.4))
        else:
            c.add(path("M16 44 C16 30 24 22 34 20 L94 14 C86 16 76 24 76 44 Z", fill=pal.WOOD_LIGHT, width=2.4),
                  path("M76 44 C76 26 86 16 94 14 L90 36 Z", fill=pal.WOOD, width=2))
        c.add(path(poly_d([(44, 48), (56, 48), (56, 60), (44, 60)]), fill=band, width=2),
              circle(50, 54, 1.8, OUT))
    for x in (26, 66):
        c.add(line(x, 44, x, 76, stroke=band, width=4))
    if kind == "attic_chest" and not open_:
        c.add(path("M78 20 l10 10 M84 18 l-8 12", stroke=pal.HIGHLIGHT, width=0.9, stroke_opacity="0.8"))
    return c


def porch_lamp(lit):
    c = Canvas(f"porch_lamp_{'lit' if lit else 'unlit'}", 84, 130, ground=(30, 118),
               title=f"Porch lamp, {'Lit' if lit else 'Unlit'}")
    c.add(shadow(30, 118, 16, 4))
    if lit:
        c.add(circle(52, 50, 28, c.radial([(0, pal.HIGHLIGHT, 1), (0.45, pal.GOLD_LIGHT, 0.8),
                                            (1, pal.FIRE_LIGHT, 0)])),
              ellipse(40, 118, 24, 6, pal.GOLD_LIGHT, fill_opacity="0.35"))
    c.add(post(30, 20, 118, 7), path("M30 28 L52 28 L52 34", stroke=OUT, width=3),
          path("M44 38 L60 38 L58 62 L46 62 Z", fill=pal.GOLD_LIGHT if lit else "#5b5f68", width=2.2),
          path("M42 38 L62 38 L52 30 Z", fill=pal.STONE_DARK, width=2),
          line(44, 63, 60, 63, stroke=OUT, width=3))
    if lit:
        c.add(flame(52, 58, 12, 1))
    return c


def glowwort(bloom):
    c = Canvas(f"glowwort_{'bloom' if bloom else 'picked'}", 80, 80, ground=(40, 68),
               title=f"Glowwort bush, {'Bloom' if bloom else 'Picked'}")
    if bloom:
        c.add(circle(40, 38, 38, c.radial([(0, pal.GLOW_LIGHT, 0.95), (0.55, pal.GLOW_LIGHT, 0.45), (1, pal.GLOW, 0)])))
    c.add(shadow(40, 68, 24, 6))
    for x, y, a in ((26, 60, -30), (54, 60, 30), (40, 54, 0), (32, 50, -12), (48, 50, 14)):
        c.add(group(path("M0 0 C-6 -6 -5 -16 0 -20 C5 -16 6 -6 0 0 Z", fill=pal.LEAF, width=1.6),
                    transform=f"translate({x} {y + 8}) rotate({a})"))
    if bloom:
        for x, y in ((26, 30), (40, 22), (54, 30), (34, 40), (48, 40)):
            c.add(path(f"M{x} {y + 14} Q{x - 1} {y + 8} {x} {y + 4}", stroke=pal.LEAF_DARK, width=1.6),
                  path(f"M{x - 6} {y + 6} C{x - 7} {y - 3} {x + 7} {y - 3} {x + 6} {y + 6} Q{x} {y + 4} {x - 6} "
                       f"{y + 6} Z", fill=pal.GLOW_LIGHT, stroke=pal.LEAF_DARK, width=1.4),
                  circle(x, y + 5, 1.6, pal.GOLD))
    else:
        for x, y in ((30, 46), (40, 40), (50, 46)):
            c.add(path(f"M{x} {y + 16} L{x} {y + 4}", stroke=pal.LEAF_DARK, width=1.8))
    return c


def register_all():
    for upgraded in (False, True):
        register(kit("camp", f"camp_{'upgraded' if upgraded else 'idle'}"), lambda u=upgraded: camp(u), "kit",
                 "Camp (tent)", "Upgraded" if upgraded else "Idle")
    for name, fn in (("mud", mud), ("rubble", rubble), ("branches", branches), ("hay_bales", hay_debris)):
        register(kit("debris", name), lambda fn=fn: fn(False), "kit", "Debris / cleared", name.replace("_", " "))
        register(kit("debris", f"{name}_cleared"), lambda fn=fn: fn(True), "kit", "Debris / cleared", "cleared")
    register(kit("blockers", "fallen_tree"), lambda: fallen_tree(False), "kit", "Blockers", "fallen tree")
    register(kit("blockers", "fallen_tree_sawn"), lambda: fallen_tree(True), "kit", "Blockers", "Sawn")
    register(kit("blockers", "boulder"), lambda: boulder(False), "kit", "Blockers", "boulder")
    register(kit("blockers", "boulder_cleared"), lambda: boulder(True), "kit", "Blockers", "cleared")
    for stage in ("seed", "sprout", "thicket", "cleared"):
        register(kit("blockers", f"thicket_{stage}"), lambda s=stage: thicket(s), "kit", "Thicket",
                 stage.title())
    for level in ("full", "half", "empty"):
        register(kit("woodpile", f"woodpile_{level}"), lambda lv=level: woodpile(lv), "kit", "Woodpile", level.title())
    for kind in ("timber", "stone", "grain", "grain_gold", "coins", "apples", "crate"):
        register(kit("packs", "crate" if kind == "crate" else f"pack_{kind}"), lambda k=kind: pack(k), "kit",
                 "Packs and crate", kind.replace("_", " "))
    for kind in ("strongbox", "attic_chest"):
        for open_ in (False, True):
            register(kit("chests", f"{kind}_{'open' if open_ else 'closed'}"), lambda k=kind, o=open_: chest(k, o),
                     "kit", "Chests, lamps, glowwort", f"{kind.replace('_', ' ')} {'Open' if open_ else 'Closed'}")
    for lit in (False, True):
        register(kit("lamps", f"porch_lamp_{'lit' if lit else 'unlit'}"), lambda lit=lit: porch_lamp(lit), "kit",
                 "Chests, lamps, glowwort", "lamp Lit" if lit else "lamp Unlit")
    for bloom in (True, False):
        register(kit("glowwort", f"glowwort_{'bloom' if bloom else 'picked'}"), lambda b=bloom: glowwort(b), "kit",
                 "Chests, lamps, glowwort", "glowwort Bloom" if bloom else "glowwort Picked")
