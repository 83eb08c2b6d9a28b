# The chapter I producers: berry patch, lumber yard, quarry, well, watermill, market stall and granary. Each has
# a Broken picture, 2–4 Working frames (moving parts: ripening berries, a saw, a hoisted block, a crank and
# bucket, a turning wheel, a fluttering awning) and an Upgrade picture.
import math

from . import palette as pal
from .kit import crate, sack
from .registry import kit, register
from .shapes import OUT, berries, grass_tuft, leaf_clump, log_side, plank, post, sparkle, stone_chunk, tiles, window
from .svg import Canvas, blob, circle, ellipse, group, line, num, path, poly_d, shadow


def fence(x0, x1, y, broken=False, step=26):
    out = []
    xs = list(range(int(x0), int(x1) + 1, step))
    rails = [(a, b) for a, b in zip(xs, xs[1:])]
    for i, (a, b) in enumerate(rails):
        if broken and i % 2 == 1:
            continue
        out += [line(a, y - 14, b, y - 14, stroke=OUT, width=5), line(a, y - 14, b, y - 14, stroke=pal.WOOD_LIGHT,
                                                                      width=2.6)]
    for i, x in enumerate(xs):
        tilt = f"rotate({(-18 if i % 3 == 1 else 12) if broken else 0} {x} {y})"
        out.append(group(post(x, y - 22, y, 5), transform=tilt))
    return out


# ------------------------------------------------------------------------------------------- berry patch


def berry_patch(state, frame=0):
    name = f"berry_patch_{state}" + (f"_{frame}" if state == "working" else "")
    c = Canvas(name, 230, 180, ground=(115, 136), title=f"Berry patch, {state.title()}" +
               (f" frame {frame} of 3" if frame else ""))
    draw_berry_patch(c, state, frame)
    c.body = [group(c.body, transform="translate(0 20)")]  # drawn 20 px high: room for the upgrade's arch
    return c


def draw_berry_patch(c, state, frame):
    c.add(shadow(115, 118, 104, 26))
    c.add(blob(115, 106, 96, 34, pal.MUD if state != "broken" else pal.DIRT_DARK, OUT, 2.2, count=12, jitter=0.06,
               seed=4))
    for k in range(3):
        c.add(path(f"M{40 + k * 6} {92 + k * 14} Q115 {86 + k * 14} {190 - k * 6} {92 + k * 14}", stroke=pal.MUD_DARK,
                   width=2))
    bushes = ((62, 86), (115, 80), (168, 86), (88, 112), (142, 112))
    if state == "broken":
        for i, (x, y) in enumerate(bushes[:4]):
            c.add(blob(x, y + 8, 20, 9, "#8f8a4a", OUT, 2, count=8, seed=i + 2),
                  path(f"M{x - 12} {y + 6} l8 -6 l6 5 l8 -7", stroke=pal.WOOD_DARK, width=2))
        c.add(grass_tuft(40, 118, 16, 3), grass_tuft(180, 112, 14, 4), grass_tuft(120, 126, 12, 5))
        c.add(fence(14, 216, 150, broken=True))
        return
    big = state == "upgrade"
    if big:
        c.add(post(70, 14, 84, 6), post(160, 14, 84, 6), path("M70 18 Q115 -6 160 18", stroke=OUT, width=7),
              path("M70 18 Q115 -6 160 18", stroke=pal.WOOD, width=4))
        c.add(leaf_clump(c, 82, 28, 16, seed=91, count=8), leaf_clump(c, 148, 28, 16, seed=92, count=8),
              leaf_clump(c, 115, 12, 14, seed=93, count=8), berries(115, 22, 34, 9, 5))
    ripeness = {1: (4, pal.LEAF_LIGHT), 2: (6, "#e07a7a"), 3: (8, pal.BERRY)}.get(frame, (9, pal.BERRY))
    for i, (x, y) in enumerate(bushes):
        sway = [0, 1.5, -1.5][(frame + i) % 3] if frame else 0
        r = 26 if big else 22
        c.add(group(leaf_clump(c, x, y, r, seed=20 + i) + berries(x, y - 4, r * 0.6, ripeness[0], 50 + i, ripeness[1]),
                    transform=f"translate({num(sway)} 0)"))
    c.add(fence(14, 216, 150))
    if big:
        c.add(path("M186 126 L214 126 L210 146 L190 146 Z", fill=pal.WOOD_LIGHT, width=2.2), berries(200, 122, 8, 5, 9))
        c.add(line(26, 140, 26, 70, stroke=OUT, width=5), line(26, 140, 26, 70, stroke=pal.WOOD, width=3),
              line(12, 86, 40, 86, stroke=OUT, width=4.6), line(12, 86, 40, 86, stroke=pal.CLOTH_BLUE, width=2.6),
              path("M18 90 L34 90 L32 112 L20 112 Z", fill=pal.CLOTH_BLUE, width=2),
              circle(26, 72, 8, pal.STRAW_LIGHT, OUT, 2), ellipse(26, 66, 13, 3.4, pal.STRAW, OUT, 1.8))


# ------------------------------------------------------------------------------------------- lumber yard


def lumber_yard(state, frame=0):
    name = f"lumber_yard_{state}" + (f"_{frame}" if state == "working" else "")
    c = Canvas(name, 260, 200, ground=(130, 160), title=f"Lumber yard, {state.title()}" +
               (f" frame {frame} of 3" if frame else ""))
    c.add(shadow(132, 162, 118, 26))
    c.add(blob(130, 150, 110, 30, pal.DIRT, None, count=10, seed=6, fill_opacity="0.8"))
    roof_fill = c.linear([(0, pal.ROOF_LIGHT), (1, pal.ROOF)]) if state == "upgrade" else \
        c.linear([(0, pal.WOOD_LIGHT), (1, pal.WOOD)])
    if state == "broken":
        c.add(post(40, 70, 130, 7), group(post(150, 62, 124, 7), transform="rotate(-24 150 124)"),
              path(poly_d([(30, 76), (120, 96), (128, 118), (36, 96)]), fill=roof_fill, width=2.4),
              line(50, 86, 118, 104, stroke=pal.WOOD_DARK, width=1.4))
        c.add(log_side(c, 120, 150, 196, 138, 11, end_at=2), log_side(c, 60, 160, 110, 168, 9, end_at=1),
              group(post(0, -24, 0, 5), transform="translate(206 166) rotate(70)"),
              grass_tuft(30, 150, 16, 2), grass_tuft(230, 150, 14, 8))
        return c
    big = state == "upgrade"
    c.add(post(34, 70, 132, 7), post(124, 62, 124, 7), post(34 + 150, 62, 118, 7) if big else "")
    shed = [(24, 76), (134 if not big else 194, 64), (144 if not big else 204, 40), (34, 50)]
    c.add(path(poly_d(shed), fill=roof_fill, width=2.6),
          tiles(24, 134 if not big else 194, 76, 50, -10, 4, pal.WOOD_DARK if not big else pal.ROOF_DARK))
    # plank stack under the roof
    for k in range(4 if not big else 7):
        y = 124 - k * 7
        c.add(plank(40, y, 116, y - 4, 6, pal.WOOD_LIGHT if k % 2 else "#e3b47d"))
    if big:
        for k in range(4):
            y = 118 - k * 7
            c.add(plank(130, y, 180, y - 3, 6, pal.WOOD_LIGHT if k % 2 else "#e3b47d"))
        c.add(crate(c, 226, 166, 22))
    # sawbuck with a log and the saw
    c.add(line(150, 156, 170, 120, stroke=OUT, width=6), line(170, 156, 150, 120, stroke=OUT, width=6),
          line(214, 150, 232, 116, stroke=OUT, width=6), line(232, 150, 214, 116, stroke=OUT, width=6),
          line(150, 156, 170, 120, stroke=pal.WOOD, width=3.4), line(170, 156, 150, 120, stroke=pal.WOOD, width=3.4),
          line(214, 150, 232, 116, stroke=pal.WOOD, width=3.4), line(232, 150, 214, 116, stroke=pal.WOOD, width=3.4))
    c.add(log_side(c, 140, 124, 244, 112, 10, end_at=2))
    saw_x = {1: 186, 2: 196, 3: 206}.get(frame, 192)
    c.add(group([path("M-4 -34 L4 -34 L4 12 L-4 12 Z", fill=pal.STONE_LIGHT, width=1.6),
                 path("M-4 -30 L-6 -28 L-4 -26 L-6 -24 L-4 -22 L-6 -20 L-4 -18 L-6 -16 L-4 -14 L-6 -12 L-4 -10",
                      stroke=pal.STONE_DARK, width=1),
                 path("M-6 -46 L6 -46 L6 -34 L-6 -34 Z", fill=pal.WOOD_DARK, width=2)],
                transform=f"translate({saw_x} 112) rotate({[0, -8, 0, 8][frame % 4] if frame else 0})"))
    if frame:
        puff = [4, 7, 10][frame - 1]
        c.add(blob(196, 134, puff + 4, puff * 0.6 + 2, pal.STRAW_LIGHT, pal.STRAW_DARK, 1.4, count=7, seed=frame))
    c.add(ellipse(196, 150, 16, 4, pal.STRAW_LIGHT, None, fill_opacity="0.8"))
    return c


# ------------------------------------------------------------------------------------------------ quarry


def quarry(state, frame=0):
    name = f"quarry_{state}" + (f"_{frame}" if state == "working" else "")
    c = Canvas(name, 260, 210, ground=(130, 168), title=f"Quarry, {state.title()}" +
               (f" frame {frame} of 3" if frame else ""))
    c.add(shadow(132, 170, 118, 24))
    face = c.linear([(0, pal.STONE_LIGHT), (1, pal.STONE_DARK)])
    c.add(path("M10 160 L18 70 L60 40 L120 30 L190 36 L240 60 L252 160 Z", fill=face, width=2.8),
          path("M18 70 L60 40 L120 30 L190 36 L240 60 L200 64 L140 56 L80 62 Z", fill=pal.GRASS_MID, width=2.2),
          path("M30 100 L90 96 L96 130 L40 134 Z M120 90 L180 88 L186 124 L124 126 Z", fill=pal.STONE,
               stroke=pal.STONE_DEEP, width=1.8),
          path("M26 150 L236 150 M24 84 q50 -8 100 0 q60 6 110 -4", stroke=pal.STONE_DARK, width=1.6))
    c.add(blob(130, 160, 112, 18, pal.DIRT_LIGHT, None, count=10, seed=3, fill_opacity="0.85"))
    if state == "broken":
        for i, (x, y, s) in enumerate(((70, 150, 18), (104, 160, 14), (150, 148, 20), (190, 160, 14), (124, 138, 12))):
            c.add(stone_chunk(c, x, y, s, 30 + i, i))
        c.add(group([line(0, 0, 0, -90, stroke=OUT, width=7), line(0, 0, 0, -90, stroke=pal.WOOD, width=4)],
                    transform="translate(206 170) rotate(-62)"),
              line(214, 168, 226, 120, stroke=OUT, width=7), line(214, 168, 226, 120, stroke=pal.WOOD, width=4),
              path("M226 122 q-10 20 -4 36", stroke=pal.STRAW_DARK, width=2))
        return c
    big = state == "upgrade"
    # hoist: two legs and a beam, a drum with rope
    c.add(line(176, 170, 204, 50, stroke=OUT, width=8), line(236, 170, 204, 50, stroke=OUT, width=8),
          line(176, 170, 204, 50, stroke=pal.WOOD if not big else pal.WOOD_DARK, width=4.6),
          line(236, 170, 204, 50, stroke=pal.WOOD if not big else pal.WOOD_DARK, width=4.6),
          line(204, 54, 150, 48, stroke=OUT, width=8), line(204, 54, 150, 48, stroke=pal.WOOD_LIGHT, width=4.6))
    lift = {1: 0, 2: 18, 3: 36}.get(frame, 10)
    by = 150 - lift
    c.add(line(152, 50, 152, by - 22, stroke=pal.STRAW_DARK, width=2),
          path(poly_d([(136, by), (168, by), (168, by - 20), (136, by - 20)]), fill=pal.STONE, width=2.2),
          path(poly_d([(136, by - 20), (168, by - 20), (174, by - 26), (142, by - 26)]), fill=pal.STONE_LIGHT, width=2),
          path(poly_d([(168, by), (174, by - 6), (174, by - 26), (168, by - 20)]), fill=pal.STONE_DARK, width=2))
    c.add(circle(220, 140, 12, pal.WOOD, OUT, 2.4), line(212, 132, 228, 148, stroke=pal.WOOD_DARK, width=2.4),
          line(212, 148, 228, 132, stroke=pal.WOOD_DARK, width=2.4))
    for i, (x, y) in enumerate(((40, 160), (74, 164))):
        c.add(path(poly_d([(x, y), (x + 28, y), (x + 28, y - 16), (x, y - 16)]), fill=pal.STONE, width=2),
              path(poly_d([(x, y - 16), (x + 28, y - 16), (x + 33, y - 21), (x + 5, y - 21)]), fill=pal.STONE_LIGHT,
                   width=2))
    if frame == 3:
        c.add(sparkle(100, 108, 6), sparkle(112, 100, 4))
    if big:
        c.add(line(10, 186, 130, 176, stroke=pal.STONE_DEEP, width=3), line(14, 196, 134, 186, stroke=pal.STONE_DEEP,
                                                                              width=3))
        c.add(path("M40 186 L96 182 L94 164 L42 168 Z", fill=pal.WOOD, width=2.2),
              circle(50, 188, 6, pal.WOOD_DARK, OUT, 2), circle(86, 185, 6, pal.WOOD_DARK, OUT, 2),
              stone_chunk(c, 60, 164, 9, 4), stone_chunk(c, 78, 162, 8, 5, 1))
        c.add(path("M196 50 L212 50 L204 36 Z", fill=pal.ROOF, width=2), line(204, 36, 204, 22, stroke=OUT, width=2),
              path("M204 24 l12 3 l-12 3 Z", fill=pal.CLOTH_RED, width=1.2))
    return c


# -------------------------------------------------------------------------------------------------- well


def well(state, frame=0):
    name = f"well_{state}" + (f"_{frame}" if state == "working" else "")
    c = Canvas(name, 160, 180, ground=(75, 150), title=f"Well, {state.title()}" +
               (f" frame {frame} of 3" if frame else ""))
    c.add(shadow(78, 152, 56, 14))
    stone = c.linear([(0, pal.STONE_LIGHT), (1, pal.STONE_DARK)], x1="0%", y1="0%", x2="100%", y2="0%")
    big = state == "upgrade"
    if state != "broken":
        c.add(post(32, 40, 120, 7), post(118, 40, 120, 7))
    else:
        c.add(post(32, 56, 120, 7), group(post(118, 70, 120, 7), transform="rotate(22 118 120)"))
    c.add(path("M28 112 L28 142 Q75 160 122 142 L122 112 Z", fill=stone, width=2.6),
          ellipse(75, 112, 47, 13, pal.STONE_LIGHT, OUT, 2.6),
          ellipse(75, 113, 36, 8.6, pal.WATER_DEEP if state != "broken" else "#3a3028", OUT, 1.8))
    for x, y in ((40, 128), (62, 134), (88, 134), (108, 128), (50, 142), (98, 142)):
        c.add(path(f"M{x - 9} {y} h18", stroke=pal.STONE_DARK, width=1.4))
    if state == "broken":
        c.add(stone_chunk(c, 126, 154, 9, 3), stone_chunk(c, 20, 158, 7, 4, 1),
              path(poly_d([(10, 166), (80, 150), (96, 162), (26, 178)]), fill=pal.WOOD, width=2.4),
              line(30, 168, 86, 156, stroke=pal.WOOD_DARK, width=1.4),
              path("M40 110 L58 118 L52 126", stroke=OUT, width=2.4))
        return c
    if frame or not big:
        c.add(ellipse(70, 111, 12, 2.6, pal.WATER_LIGHT, None, fill_opacity="0.7"))
    roof_fill = c.linear([(0, pal.ROOF_LIGHT), (1, pal.ROOF)]) if big else pal.WOOD
    c.add(path(poly_d([(18, 46), (132, 46), (112, 18), (38, 18)]), fill=roof_fill, width=2.6),
          tiles(18, 132, 46, 18, 20, 3, pal.ROOF_DARK if big else pal.WOOD_DARK))
    c.add(line(28, 60, 122, 60, stroke=OUT, width=8), line(28, 60, 122, 60, stroke=pal.WOOD_DARK, width=5))
    angle = {1: 0, 2: 120, 3: 240}.get(frame, 0)
    hx = 132 + 10 * math.cos(math.radians(angle))
    hy = 60 + 10 * math.sin(math.radians(angle))
    c.add(line(122, 60, hx, hy, stroke=OUT, width=4), line(122, 60, hx, hy, stroke=pal.STONE_DARK, width=2),
          line(hx, hy, hx + 6, hy, stroke=OUT, width=5))
    drop = {1: 30, 2: 18, 3: 6}.get(frame, 24)
    c.add(line(75, 60, 75, 60 + drop + 4, stroke=pal.STRAW_DARK, width=2),
          path(f"M66 {64 + drop} L84 {64 + drop} L82 {80 + drop} L68 {80 + drop} Z", fill=pal.WOOD_LIGHT, width=2),
          ellipse(75, 64 + drop, 9, 2.6, pal.WATER if frame != 1 else pal.WOOD_DARK, OUT, 1.4))
    if big:
        c.add(path("M96 150 L140 150 L138 164 L98 164 Z", fill=pal.STONE, width=2.2),
              ellipse(118, 150, 22, 4, pal.WATER, OUT, 1.6), leaf_clump(c, 20, 150, 12, seed=44),
              circle(14, 144, 3, pal.FLOWER_PINK, OUT, 1), circle(24, 140, 3, pal.FLOWER_YELLOW, OUT, 1))
    return c


# --------------------------------------------------------------------------------------------- watermill


def wheel(cx, cy, r, angle, broken=False):
    out = [circle(cx, cy, r, "none", OUT, 9), circle(cx, cy, r, "none", pal.WOOD, 5.4)]
    for k in range(8):
        if broken and k in (1, 2, 5):
            continue
        a = math.radians(angle + k * 45)
        ex, ey = cx + math.cos(a) * r, cy + math.sin(a) * r
        px, py = cx + math.cos(a) * (r + 9), cy + math.sin(a) * (r + 9)
        out += [line(cx, cy, ex, ey, stroke=OUT, width=5), line(cx, cy, ex, ey, stroke=pal.WOOD_LIGHT, width=2.6),
                line(ex, ey, px, py, stroke=OUT, width=9), line(ex, ey, px, py, stroke=pal.WOOD_LIGHT, width=5.4)]
    out.append(circle(cx, cy, 6, pal.WOOD_DARK, OUT, 2))
    return out


def watermill(state, frame=0):
    name = f"watermill_{state}" + (f"_{frame}" if state == "working" else "")
    c = Canvas(name, 300, 240, ground=(130, 206), title=f"Watermill, {state.title()}" +
               (f" frame {frame} of 4" if frame else ""))
    c.add(shadow(140, 208, 128, 22))
    c.add(blob(244, 200, 44, 15, pal.WATER_MID, pal.WATER_DEEP, 2, count=9, jitter=0.08, seed=5),
          ellipse(244, 198, 30, 8, pal.WATER, None, fill_opacity="0.8"))
    broken = state == "broken"
    big = state == "upgrade"
    wall = c.linear([(0, pal.PLASTER), (1, pal.PLASTER_DARK)])
    c.add(path(poly_d([(200, 200), (214, 190), (214, 96), (200, 104)]), fill=pal.PLASTER_DARK, width=2.4),
          path(poly_d([(40, 104), (200, 104), (200, 200), (40, 200)]), fill=wall, width=2.6),
          path(poly_d([(36, 192), (204, 192), (204, 206), (36, 206)]), fill=pal.STONE, width=2.4))
    for x in (42, 120, 198):
        c.add(line(x, 104, x, 192, stroke=pal.WOOD_DARK, width=5, linecap="butt"))
    c.add(line(40, 148, 200, 148, stroke=pal.WOOD_DARK, width=4, linecap="butt"))
    roof_fill = c.linear([(0, pal.ROOF_LIGHT), (1, pal.ROOF)])
    c.add(path(poly_d([(200, 110), (222, 96), (176, 34)]), fill=pal.ROOF_DARK, width=2.6),
          path(poly_d([(24, 110), (216, 110), (176, 34), (64, 34)]), fill=roof_fill, width=2.6),
          tiles(24, 216, 110, 34, 40, 6))
    if broken:
        c.add(path(poly_d([(80, 56), (120, 48), (136, 70), (110, 90), (84, 84)]), fill="#3a2818", width=2.2),
              line(82, 66, 132, 62, stroke=pal.WOOD, width=3.4),
              path(poly_d([(40, 104), (200, 104), (200, 200), (40, 200)]), fill=pal.MUD, stroke=None,
                   fill_opacity="0.22"))
    c.add(path("M60 200 L60 162 Q76 148 92 162 L92 200 Z", fill=pal.WOOD_DARK, width=2.4),
          path(poly_d([(140, 120), (176, 120), (176, 140), (140, 140)]),
               fill=pal.WATER_MID if not broken else "#3a3a48", width=2.4),
          line(158, 120, 158, 140, stroke=pal.WOOD_DARK, width=2))
    angle = {1: 0, 2: 11.25, 3: 22.5, 4: 33.75}.get(frame, 8)
    c.add(line(206, 150, 240, 150, stroke=OUT, width=8), line(206, 150, 240, 150, stroke=pal.WOOD_DARK, width=5))
    c.add(wheel(240, 150, 40, angle, broken=broken))
    if frame:
        for k in range(3):
            x = 214 + k * 22 + (frame % 2) * 8
            c.add(circle(x, 192 - (k + frame) % 3 * 6, 3.2, pal.WATER_LIGHT, pal.WATER_DEEP, 1.2))
        c.add(path(f"M206 {190 + frame % 2 * 2} q16 -6 32 0 q16 6 32 0", stroke=pal.HIGHLIGHT, width=2,
                   stroke_opacity="0.8"))
    if big:
        # a dormer in the roof, a flower box, a sign and flour sacks by the door
        c.add(path(poly_d([(100, 58), (136, 58), (136, 86), (100, 86)]), fill=pal.PLASTER, width=2.2),
              path(poly_d([(96, 60), (118, 42), (140, 60)]), fill=pal.ROOF_DARK, width=2.2),
              window(110, 64, 16, 16, lit=True, shutters=False))
        c.add(path(poly_d([(140, 142), (176, 142), (174, 150), (142, 150)]), fill=pal.WOOD, width=2),
              circle(148, 140, 3.4, pal.FLOWER_PINK, OUT, 1.1), circle(158, 139, 3.4, pal.FLOWER_YELLOW, OUT, 1.1),
              circle(168, 140, 3.4, pal.FLOWER_PINK, OUT, 1.1))
        for x in (30, 56):
            c.add(sack(c, x, 214, "#d8b47a", "#9c7b45", "wheat"))
        c.add(path(poly_d([(96, 158), (146, 158), (146, 176), (96, 176)]), fill=pal.WOOD_LIGHT, width=2),
              circle(121, 167, 6, pal.GOLD, OUT, 1.6), line(176, 34, 176, 14, stroke=OUT, width=2),
              path("M176 16 l14 3 l-14 3 Z", fill=pal.CLOTH_RED, width=1.2))
    return c


# ------------------------------------------------------------------------------------------ market stall


def market_stall(state, frame=0):
    name = f"market_stall_{state}" + (f"_{frame}" if state == "working" else "")
    c = Canvas(name, 220, 180, ground=(105, 150), title=f"Market stall, {state.title()}" +
               (f" frame {frame} of 2" if frame else ""))
    c.add(shadow(108, 152, 92, 18))
    if state == "plot":
        c.add(blob(105, 146, 80, 16, pal.DIRT, None, count=9, seed=4, fill_opacity="0.8"),
              plank(40, 150, 110, 146, 6), plank(44, 142, 112, 138, 6),
              post(150, 126, 150, 5, pal.WOOD_LIGHT), path("M150 128 l18 4 l-18 6 Z", fill=pal.CLOTH_CREAM, width=1.4))
        return c
    c.add(post(30, 46, 150, 7), post(180, 46, 150, 7), post(54, 30, 126, 6), post(198, 30, 124, 6))
    c.add(plank(26, 48, 184, 48, 6), plank(52, 32, 200, 30, 5))
    if state == "frame":
        c.add(plank(36, 118, 176, 118, 6))
        return c
    if state in ("awning", "working", "upgrade"):
        stripes = 7 if state != "upgrade" else 9
        x0, x1 = (20, 194) if state != "upgrade" else (12, 196)
        c.add(path(poly_d([(x0, 52), (x1, 52), (x1 + 10, 24), (x0 + 26, 24)]), fill=pal.CLOTH_CREAM, width=2.4))
        w = (x1 - x0) / stripes
        for k in range(0, stripes, 2):
            xa = x0 + k * w
            c.add(path(poly_d([(xa, 52), (xa + w, 52), (xa + w + 26 - (26 - 10) * (k + 1) / stripes, 24),
                               (xa + 26 - (26 - 10) * k / stripes, 24)]), fill=pal.CLOTH_RED, width=1.6))
        flutter = [0, 3][frame % 2] if frame else 0
        scallop = " ".join(f"q{num(w / 2)} {num(10 + flutter)} {num(w)} 0" for _ in range(stripes))
        c.add(path(f"M{x0} 52 {scallop}", fill=pal.CLOTH_RED_DARK, width=2.2))
    counter = c.linear([(0, pal.WOOD_LIGHT), (1, pal.WOOD)])
    c.add(path(poly_d([(34, 150), (176, 150), (176, 110), (34, 110)]), fill=counter, width=2.6),
          path(poly_d([(34, 110), (176, 110), (190, 98), (48, 98)]), fill="#e3b47d", width=2.4))
    for x in (60, 96, 132):
        c.add(line(x, 112, x, 148, stroke=pal.WOOD_DARK, width=1.4))
    if state in ("working", "upgrade"):
        c.add(berries(70, 96, 10, 5, 3), berries(82, 92, 8, 3, 4, "#9cc046"))
        c.add(path("M104 100 C100 86 126 84 128 98 Z", fill="#d9a35a", width=2),
              path(poly_d([(140, 100), (164, 100), (162, 86), (142, 86)]), fill=pal.CLOTH_BLUE, width=2),
              ellipse(152, 86, 10, 3, pal.CLOTH_BLUE_DARK, OUT, 1.4))
        c.add(ellipse(176, 98, 6, 2.6, pal.GOLD, OUT, 1.4), ellipse(174, 95, 6, 2.6, pal.GOLD_LIGHT, OUT, 1.4))
        if frame == 2 or state == "upgrade":
            c.add(sparkle(182, 86, 6))
    if state == "upgrade":
        c.add(line(6, 40, 30, 46, stroke=OUT, width=1.4), line(180, 46, 210, 40, stroke=OUT, width=1.4))
        for i, x in enumerate((9, 19, 184, 196)):
            c.add(path(f"M{x} {41 + (i % 2)} l8 1 l-4 8 Z", fill=[pal.GOLD, pal.CLOTH_BLUE][i % 2], width=1))
        c.add(path(poly_d([(80, 6), (130, 6), (130, 22), (80, 22)]), fill=pal.WOOD, width=2),
              circle(105, 14, 5, pal.GOLD, OUT, 1.6), crate(c, 190, 170, 20))
    return c


# ---------------------------------------------------------------------------------------------- granary


def granary(sound):
    state = "sound" if sound else "leaky"
    c = Canvas(f"granary_{state}", 210, 220, ground=(105, 190), title=f"Granary, {'Sound' if sound else 'Leaky'}")
    c.add(shadow(108, 192, 90, 18))
    for x in (48, 104, 160):
        c.add(path(f"M{x - 8} 192 L{x + 8} 192 L{x + 5} 170 L{x - 5} 170 Z", fill=pal.STONE, width=2.2),
              ellipse(x, 170, 13, 4, pal.STONE_LIGHT, OUT, 2))
    wall = c.linear([(0, pal.WOOD_LIGHT), (1, pal.WOOD)])
    c.add(path(poly_d([(170, 166), (186, 156), (186, 92), (170, 100)]), fill=pal.WOOD_DARK, width=2.4),
          path(poly_d([(36, 100), (170, 100), (170, 166), (36, 166)]), fill=wall, width=2.6))
    for x in range(52, 170, 18):
        c.add(line(x, 102, x, 164, stroke=pal.WOOD_DARK, width=1.4))
    thatch = c.linear([(0, pal.STRAW_LIGHT), (1, pal.STRAW_DARK)])
    c.add(path(poly_d([(170, 108), (194, 94), (152, 30)]), fill=pal.STRAW_DARK, width=2.6),
          path(poly_d([(20, 108), (190, 108), (152, 30), (58, 30)]), fill=thatch, width=2.6))
    for k in range(1, 5):
        y = 108 - k * 16
        c.add(path(f"M{24 + k * 8} {y} q{(166 - k * 16) / 2} 6 {166 - k * 16} 0", stroke=pal.STRAW_DARK, width=1.6))
    c.add(path(poly_d([(88, 166), (88, 122), (118, 122), (118, 166)]), fill=pal.WOOD_DARK, width=2.4),
          plank(76, 190, 96, 166, 5))
    if not sound:
        c.add(path(poly_d([(70, 48), (104, 44), (112, 70), (84, 78)]), fill="#3a2818", width=2.2),
              line(74, 58, 108, 56, stroke=pal.STRAW_DARK, width=3),
              path("M140 140 l8 10 l-5 8", stroke=OUT, width=2.4))
        for x, y in ((92, 120), (98, 140), (94, 160)):
            c.add(path(f"M{x} {y} q-3 6 0 8 q3 -2 0 -8 Z", fill=pal.WATER, stroke=pal.WATER_DEEP, width=1.2))
        c.add(ellipse(96, 198, 22, 5, pal.WATER_MID, pal.WATER_DEEP, 1.4, fill_opacity="0.8"),
              blob(152, 184, 14, 5, pal.STRAW, OUT, 1.4, count=7, seed=2),
              path("M146 156 q4 12 6 24", stroke=pal.STRAW, width=3))
    else:
        c.add(plank(72, 60, 112, 54, 8, pal.STRAW_LIGHT), sack(c, 186, 206, "#d8b47a", "#9c7b45", "wheat"),
              sack(c, 26, 206, "#d8b47a", "#9c7b45", "wheat"))
    return c


def register_all():
    specs = [("berry_patch", berry_patch, "Berry patch", 3), ("lumber_yard", lumber_yard, "Lumber yard", 3),
             ("quarry", quarry, "Quarry", 3), ("well", well, "Well", 3), ("watermill", watermill, "Watermill", 4)]
    for key, fn, title, frames in specs:
        register(kit("producers", f"{key}_broken"), lambda fn=fn: fn("broken"), "producers", title, "Broken")
        for f in range(1, frames + 1):
            register(kit("producers", f"{key}_working_{f}"), lambda fn=fn, f=f: fn("working", f), "producers", title,
                     f"Working {f}/{frames}", frames=frames)
        register(kit("producers", f"{key}_upgrade"), lambda fn=fn: fn("upgrade"), "producers", title, "Upgrade")
    register(kit("producers", "market_stall_plot"), lambda: market_stall("plot"), "producers", "Market stall", "plot")
    register(kit("producers", "market_stall_frame"), lambda: market_stall("frame"), "producers", "Market stall",
             "Frame")
    register(kit("producers", "market_stall_awning"), lambda: market_stall("awning"), "producers", "Market stall",
             "Awning")
    for f in (1, 2):
        register(kit("producers", f"market_stall_working_{f}"), lambda f=f: market_stall("working", f), "producers",
                 "Market stall", f"Working {f}/2", frames=2)
    register(kit("producers", "market_stall_upgrade"), lambda: market_stall("upgrade"), "producers", "Market stall",
             "Upgrade")
    register(kit("producers", "granary_leaky"), lambda: granary(False), "producers", "Granary", "Leaky")
    register(kit("producers", "granary_sound"), lambda: granary(True), "producers", "Granary", "Sound")
