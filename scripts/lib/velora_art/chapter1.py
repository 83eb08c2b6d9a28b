# Pieces only chapter I ("Meadowreach", levels 1–6) uses: haystacks, the crow flock, the old cart, mudflats,
# jetty plots, the sluice, tollhouse and toll gate, the alms box, Peg's wagon, the warehouse, a rain barrel and
# the level 1 keepsake.

from . import palette as pal
from .kit import crate, sack
from .registry import chapter1, register
from .shapes import OUT, berries, flame, grass_tuft, log_side, plank, post, smoke, sparkle, tiles, window
from .svg import Canvas, blob, circle, ellipse, group, line, num, path, poly_d, shadow, smooth_d

# ------------------------------------------------------------------------------------------- haystacks


def haystack(state, frame=0):
    name = f"haystack_{state}" + (f"_{frame}" if frame else "")
    c = Canvas(name, 130, 150, ground=(65, 124), title=f"Haystack, {state.title()}" +
               (f" frame {frame} of 3" if frame else ""))
    c.add(shadow(66, 126, 54, 13))
    dome = "M14 122 C10 90 22 58 46 44 C56 38 74 38 84 44 C108 58 120 90 116 122 Q65 134 14 122 Z"
    if state == "ashes":
        c.add(blob(65, 118, 50, 14, pal.ASH, OUT, 2.2, count=9, seed=3),
              blob(62, 112, 32, 9, "#4a443e", None, count=8, seed=4),
              path("M40 114 l4 -12 M70 110 l-2 -14 M88 116 l5 -10", stroke="#2e2a26", width=2.4))
        for x, y in ((50, 116), (76, 118), (62, 108)):
            c.add(circle(x, y, 2, pal.FIRE, fill_opacity="0.9"))
        return c
    colours = {"dry": (pal.STRAW_LIGHT, pal.STRAW, pal.STRAW_DARK), "fire": ("#d8b25a", "#a57a34", "#5e4424"),
               "soaked": ("#b9a66a", "#8f7f4c", "#6a5c38")}[state]
    fill = c.linear([(0, colours[0]), (0.6, colours[1]), (1, colours[2])])
    c.add(path(dome, fill=fill, width=2.6))
    for k, (y, w) in enumerate(((60, 28), (78, 44), (96, 50), (112, 52))):
        c.add(path(f"M{65 - w} {y} q{w} 8 {2 * w} 0", stroke=colours[2], width=1.6))
    c.add(path("M40 50 q-8 10 -10 20 M56 44 q-4 8 -4 16", stroke=pal.HIGHLIGHT, width=1.8, stroke_opacity="0.45"),
          path("M60 40 q4 -10 8 -12 M64 40 q-2 -8 2 -14", stroke=colours[2], width=1.6))
    if state == "fire":
        c.add(smoke(64, 24, 13, 0.8, seed=frame), smoke(84, 15, 8, 0.6, seed=frame + 3))
        c.add(flame(48, 70, 36, frame), flame(80, 72, 30, frame + 1), flame(64, 58, 44, frame + 2),
              flame(96, 100, 20, frame), flame(30, 104, 18, frame + 1))
    if state == "soaked":
        c.add(ellipse(66, 126, 52, 9, pal.WATER_MID, pal.WATER_DEEP, 1.4, fill_opacity="0.55"))
        for x, y in ((30, 100), (100, 96), (64, 112)):
            c.add(path(f"M{x} {y} q-3 6 0 8 q3 -2 0 -8 Z", fill=pal.WATER, stroke=pal.WATER_DEEP, width=1.2))
        c.add(path("M50 34 q-6 -8 0 -14 q6 -6 0 -12 M74 34 q6 -8 0 -14", stroke=pal.SMOKE, width=2.4,
                   stroke_opacity="0.7"))
    return c


# ------------------------------------------------------------------------------------------ crow flock


def crow(x, y, pose, flip=False, phase=0):
    """A crow: slate body, brown outline (never black), beak and eye; pose peck / stand / fly."""
    body = "#474b5a"
    wing = "#363947"
    parts = []
    if pose == "fly":
        flap = [-16, 6][phase % 2]
        parts += [path(f"M-2 -2 C-10 {flap - 6} -22 {flap - 4} -26 {flap} C-16 {flap + 2} -8 2 -2 2 Z", fill=wing,
                       width=1.6),
                  ellipse(0, 0, 10, 5.6, body, OUT, 1.6),
                  path(f"M2 -2 C10 {flap - 6} 22 {flap - 4} 26 {flap} C16 {flap + 2} 8 2 2 2 Z", fill=wing, width=1.6),
                  circle(10, -3, 4.6, body, OUT, 1.4), path("M14 -4 L20 -2.6 L14 -1 Z", fill=pal.STRAW_DARK, width=1),
                  circle(11.4, -4, 0.9, pal.HIGHLIGHT)]
    else:
        head_y = 4 if pose == "peck" else -8
        head_x = 12 if pose == "peck" else 9
        parts += [path("M-14 -2 L-22 -6 L-20 2 Z", fill=wing, width=1.4),
                  ellipse(0, 0, 13, 8, body, OUT, 1.6),
                  path("M-8 -4 Q2 -8 8 -2 Q0 4 -8 -4 Z", fill=wing, stroke=None),
                  line(-2, 7, -3, 13, stroke=pal.STRAW_DARK, width=1.6), line(3, 7, 4, 13, stroke=pal.STRAW_DARK,
                                                                            width=1.6),
                  circle(head_x, head_y, 5.4, body, OUT, 1.4),
                  path(f"M{head_x + 4} {head_y - 1.6} L{head_x + 11} {head_y + (3 if pose == 'peck' else 0)} "
                       f"L{head_x + 4} {head_y + 1.6} Z", fill=pal.STRAW_DARK, width=1),
                  circle(head_x + 1.6, head_y - 1.6, 1, pal.HIGHLIGHT)]
    t = f"translate({num(x)} {num(y)})" + (" scale(-1 1)" if flip else "")
    return group(parts, transform=t)


def crow_flock(state, frame=0):
    name = f"crow_flock_{state}" + (f"_{frame}" if frame else "")
    c = Canvas(name, 160, 110, ground=(80, 92), title=f"Crow flock, {state.title()}" +
               (f" frame {frame} of 2" if frame else ""))
    if state == "pecking":
        for i, (x, y, flip) in enumerate(((40, 80, False), (96, 86, True), (70, 66, False), (126, 70, True))):
            c.add(ellipse(x, y + 13, 12, 3, pal.SHADOW, fill_opacity="0.25"))
            c.add(crow(x, y, "peck" if (i + frame) % 2 else "stand", flip))
    else:
        for i, (x, y) in enumerate(((40, 60), (90, 34), (130, 56))):
            c.add(ellipse(x, 96, 10, 2.6, pal.SHADOW, fill_opacity="0.15"), crow(x, y, "fly", i % 2 == 1, i))
        for x, y, a in ((60, 84, 30), (110, 88, -20), (84, 70, 70)):
            c.add(group(path("M0 -5 Q3 0 0 5 Q-3 0 0 -5 Z", fill="#474b5a", width=1),
                        transform=f"translate({x} {y}) rotate({a})"))
    return c


# -------------------------------------------------------------------------------------------- old cart


def old_cart():
    c = Canvas("old_cart", 200, 140, ground=(100, 112), title="Old cart (salvage timber or food)")
    c.add(shadow(104, 114, 86, 16))
    c.add(circle(160, 110, 18, "none", OUT, 7), circle(160, 110, 18, "none", pal.WOOD, 4),
          line(148, 110, 172, 110, stroke=pal.WOOD_DARK, width=2.4), line(160, 98, 160, 122, stroke=pal.WOOD_DARK,
                                                                         width=2.4))
    box = [(30, 96), (150, 88), (150, 60), (30, 70)]
    c.add(group([path(poly_d(box), fill=pal.WOOD, width=2.6),
                 path(poly_d([(30, 70), (150, 60), (166, 50), (46, 60)]), fill=pal.WOOD_DARK, width=2.4),
                 line(32, 84, 148, 75, stroke=pal.WOOD_DARK, width=1.6)], transform="rotate(8 30 96)"))
    c.add(sack(c, 80, 78, "#d8b47a", "#9c7b45", "wheat"), log_side(c, 100, 70, 140, 62, 7, end_at=2),
          log_side(c, 104, 80, 146, 74, 7, end_at=2))
    c.add(group([circle(0, 0, 18, "none", OUT, 7), circle(0, 0, 18, "none", pal.WOOD, 4),
                 line(-12, 0, 12, 0, stroke=pal.WOOD_DARK, width=2.4)], transform="translate(40 120) scale(1 0.45)"))
    c.add(line(150, 80, 196, 100, stroke=OUT, width=6), line(150, 80, 196, 100, stroke=pal.WOOD, width=3.4),
          grass_tuft(24, 112, 14, 4), grass_tuft(176, 120, 12, 5))
    return c


# ------------------------------------------------------------------------------------ mudflats, jetties


def mudflats(drained):
    c = Canvas(f"mudflats_{'drained' if drained else 'wet'}", 320, 170, ground=(160, 96),
               title=f"Mudflats, {'Drained' if drained else 'Wet'}")
    outline = [(10, 96), (30, 52), (90, 30), (170, 26), (250, 34), (306, 64), (310, 112), (260, 144), (170, 152),
               (80, 146), (26, 130)]
    if drained:
        c.add(path(smooth_d(outline, tension=0.8), fill=pal.DIRT_LIGHT, stroke=pal.DIRT_DARK, width=2.2))
        for k in range(9):
            x = 50 + k * 26
            c.add(path(f"M{x} {60 + (k % 3) * 20} l10 12 l-6 10 l12 8", stroke=pal.DIRT_DARK, width=1.6))
        c.add(path("M20 110 C100 96 200 124 310 100", stroke=OUT, width=14),
              path("M20 110 C100 96 200 124 310 100", stroke=pal.WATER_MID, width=9),
              path("M30 106 C100 94 200 120 300 98", stroke=pal.WATER_LIGHT, width=2, stroke_opacity="0.8"))
        c.add(grass_tuft(60, 60, 14, 4), grass_tuft(240, 60, 12, 5), grass_tuft(150, 140, 12, 6))
        return c
    wet = c.linear([(0, "#8a6c4c"), (1, pal.MUD_WET)])
    c.add(path(smooth_d(outline, tension=0.8), fill=wet, width=2.4))
    for x, y, rx in ((90, 80, 34), (200, 70, 40), (150, 120, 30), (250, 112, 22)):
        c.add(ellipse(x, y, rx, rx * 0.3, pal.WATER_MID, pal.MUD_DARK, 1.6, fill_opacity="0.75"),
              ellipse(x - rx * 0.3, y - rx * 0.08, rx * 0.35, rx * 0.08, pal.HIGHLIGHT, fill_opacity="0.6"))
    for x in (40, 52, 284, 296, 170):
        c.add(path(f"M{x} {110 if x != 170 else 40} q-2 -20 4 -34", stroke=pal.LEAF_DARK, width=2.6),
              ellipse(x + 3, (110 if x != 170 else 40) - 28, 2.4, 6, pal.WOOD_DARK, OUT, 1))
    return c


def jetty(built):
    c = Canvas(f"jetty_{'built' if built else 'plot'}", 160, 150, ground=(80, 70),
               title=f"Jetty on the bank, {'Built' if built else 'Plot'}")
    if not built:
        c.add(blob(80, 70, 44, 14, pal.DIRT, None, count=8, seed=5, fill_opacity="0.8"))
        for x, y in ((50, 66), (110, 66), (56, 96), (104, 96)):
            c.add(post(x, y - 18, y, 5, pal.WOOD_LIGHT))
        c.add(path("M50 52 L110 52 L104 82 L56 82 Z", stroke=pal.CLOTH_CREAM, width=1.4),
              plank(30, 74, 70, 70, 6), plank(32, 82, 72, 78, 6))
        return c
    c.add(ellipse(80, 136, 50, 9, pal.WATER_DEEP, None, fill_opacity="0.4"))
    for x, y in ((50, 70), (110, 70), (52, 132), (108, 132)):
        c.add(post(x, y - 24, y + 6, 7, pal.WOOD_DARK))
    for k in range(9):
        y = 56 + k * 9
        c.add(path(poly_d([(46, y), (114, y), (114, y + 8), (46, y + 8)]), fill=pal.WOOD_LIGHT if k % 2 else "#c99560",
                   width=1.6))
    c.add(path("M46 56 L46 137 M114 56 L114 137", stroke=pal.WOOD_DEEP, width=3),
          circle(112, 112, 5, "none", pal.STRAW_DARK, 2))
    return c


# ---------------------------------------------------------------------------------------------- sluice


def sluice(state, frame=0):
    name = f"sluice_{state}" + (f"_{frame}" if frame else "")
    c = Canvas(name, 200, 170, ground=(100, 140), title=f"Sluice gate, {state.title()}" +
               (f" frame {frame} of 2" if frame else ""))
    c.add(path("M20 150 L60 96 L140 96 L180 150 Z", fill=pal.WATER_MID, stroke=pal.WATER_DEEP, width=2))
    c.add(path("M52 106 L148 106 L148 150 L52 150 Z", fill=pal.WATER, stroke=None, fill_opacity="0.6"))
    c.add(post(50, 40, 150, 12, pal.WOOD_DARK), post(150, 40, 150, 12, pal.WOOD_DARK),
          plank(44, 44, 156, 44, 9))
    gate = c.linear([(0, pal.WOOD_LIGHT), (1, pal.WOOD)])
    c.add(path(poly_d([(56, 64), (144, 64), (144, 132), (56, 132)]), fill=gate, width=2.4))
    for y in (80, 98, 116):
        c.add(line(58, y, 142, y, stroke=pal.WOOD_DARK, width=1.6))
    c.add(line(100, 44, 100, 64, stroke=OUT, width=4), circle(100, 36, 9, "none", OUT, 4),
          circle(100, 36, 9, "none", pal.STONE_DARK, 2))
    if state == "calm":
        c.add(path("M60 140 q20 -4 40 0 q20 4 40 0", stroke=pal.HIGHLIGHT, width=2, stroke_opacity="0.7"))
    else:
        shift = 6 if frame == 2 else 0
        c.add(path("M56 64 C70 58 130 58 144 64 C150 90 154 120 160 150 L40 150 C46 120 50 90 56 64 Z", fill=pal.WATER,
                   stroke=pal.WATER_DEEP, width=2, fill_opacity="0.8"))
        for k in range(5):
            x = 66 + k * 17
            c.add(path(f"M{x + shift % 12} 66 q-3 40 -6 80", stroke=pal.WATER_LIGHT, width=2.2, stroke_opacity="0.9"))
        for x, y in ((40, 146), (160, 146), (100, 154), (70, 156), (130, 152)):
            c.add(circle(x + shift, y - shift, 4, pal.WATER_LIGHT, pal.WATER_DEEP, 1.2))
        c.add(path("M30 130 l-8 -6 M170 130 l8 -6", stroke=pal.WATER_DEEP, width=2))
    return c


# ------------------------------------------------------------------------------------ tollhouse and gate


def tollhouse():
    c = Canvas("tollhouse", 190, 190, ground=(95, 166), title="Tollhouse")
    c.add(shadow(98, 168, 82, 16))
    wall = c.linear([(0, pal.STONE_LIGHT), (1, pal.STONE)])
    c.add(path(poly_d([(150, 166), (164, 156), (164, 96), (150, 102)]), fill=pal.STONE_DARK, width=2.4),
          path(poly_d([(36, 102), (150, 102), (150, 166), (36, 166)]), fill=wall, width=2.6))
    for y in (118, 134, 150):
        c.add(path(f"M38 {y} h110", stroke=pal.STONE_DARK, width=1.2))
    for x, y in ((60, 102), (100, 118), (76, 134), (120, 150), (54, 150), (130, 118)):
        c.add(line(x, y, x, y + 16, stroke=pal.STONE_DARK, width=1.2))
    c.add(path(poly_d([(150, 108), (172, 96), (136, 40)]), fill=pal.ROOF_DARK, width=2.6),
          path(poly_d([(22, 108), (166, 108), (136, 40), (52, 40)]),
               fill=c.linear([(0, pal.ROOF_LIGHT), (1, pal.ROOF)]), width=2.6), tiles(22, 166, 108, 40, 30, 5))
    c.add(path("M80 166 L80 132 Q93 120 106 132 L106 166 Z", fill=pal.WOOD_DARK, width=2.4),
          window(116, 120, 24, 22, lit=True, shutters=False),
          post(40, 110, 170, 5),
          path(poly_d([(22, 114), (58, 114), (58, 136), (22, 136)]), fill=pal.WOOD_LIGHT, width=2),
          circle(40, 125, 7, pal.GOLD, OUT, 1.6), circle(40, 125, 3.6, "none", pal.GOLD_DARK, 1.2))
    return c


def toll_gate(open_):
    # Drawn 80 px lower than its design coordinates, so the raised bar stays on the canvas.
    c = Canvas(f"toll_gate_{'open' if open_ else 'closed'}", 220, 230, ground=(40, 206),
               title=f"Toll gate barrier, {'Open' if open_ else 'Closed'}")
    c.add(shadow(42, 208, 22, 6), shadow(190, 208, 12, 4))
    c.add(post(40, 150, 208, 12, pal.WOOD_DARK), post(190, 176, 208, 7, pal.WOOD_DARK))
    angle = -62 if open_ else 0
    bar = [path("M0 -5 L170 -5 L170 5 L0 5 Z", fill=pal.CLOTH_CREAM, width=2.4)]
    for k in range(4):
        x = 14 + k * 42
        bar.append(path(poly_d([(x, -5), (x + 20, -5), (x + 20, 5), (x, 5)]), fill=pal.CLOTH_RED, stroke=None))
    bar += [path("M0 -5 L170 -5 L170 5 L0 5 Z", fill="none", width=2.4),
            path("M-20 -7 L0 -7 L0 7 L-20 7 Z", fill=pal.STONE_DARK, width=2)]
    c.add(group(bar, transform=f"translate(40 164) rotate({angle})"), circle(40, 164, 5, pal.STONE, OUT, 2))
    return c


# -------------------------------------------------------------------------------------------- alms box


def alms_box(fill):
    final = fill == "final"
    c = Canvas(f"alms_box_{fill}", 90, 120, ground=(45, 104),
               title="Alms box, " + ("Final: opened, coins spill" if final else f"fill {fill} of 3"))
    c.add(shadow(46, 106, 24, 6))
    c.add(post(45, 70, 106, 8))
    box = c.linear([(0, pal.WOOD_LIGHT), (1, pal.WOOD)])
    c.add(path(poly_d([(60, 76), (70, 68), (70, 38), (60, 46)]), fill=pal.WOOD_DARK, width=2.2),
          path(poly_d([(22, 46), (60, 46), (60, 76), (22, 76)]), fill=box, width=2.4))
    if final:
        c.add(circle(44, 34, 28, c.radial([(0, pal.GOLD_LIGHT, 0.85), (1, pal.GOLD_LIGHT, 0)])),
              path(poly_d([(22, 46), (60, 46), (70, 38), (32, 38)]), fill="#3a2818", width=2.2),
              path(poly_d([(22, 46), (32, 38), (26, 12), (16, 20)]), fill=pal.WOOD_LIGHT, width=2.2))
        for x, y in ((36, 34), (48, 28), (58, 36), (42, 22)):
            c.add(ellipse(x, y, 6, 2.6, pal.GOLD, OUT, 1.4))
        c.add(sparkle(66, 18, 5), sparkle(24, 8, 4))
        return c
    c.add(path(poly_d([(22, 46), (60, 46), (70, 38), (32, 38)]), fill=pal.WOOD_LIGHT, width=2.2),
          line(38, 42, 54, 42, stroke=OUT, width=2.6))
    level = int(fill)
    # the coin gauge on the front: a window showing how full the box is
    c.add(path(poly_d([(30, 52), (52, 52), (52, 72), (30, 72)]), fill="#5a4030", width=1.8))
    for k in range(level * 2):
        c.add(ellipse(41, 69 - k * 3, 8.6, 2.2, pal.GOLD, pal.GOLD_DARK, 1))
    c.add(circle(41, 60 - 0, 0, pal.GOLD))
    return c


# -------------------------------------------------------------------------------------------- Peg's wagon


def pegs_wagon():
    c = Canvas("pegs_wagon", 250, 190, ground=(120, 164), title="Peg's wagon (travelling trader)")
    c.add(shadow(122, 166, 104, 18))
    body = c.linear([(0, pal.CLOTH_BLUE), (1, pal.CLOTH_BLUE_DARK)])
    c.add(path(poly_d([(30, 150), (200, 150), (200, 108), (30, 108)]), fill=body, width=2.6),
          path(poly_d([(200, 150), (216, 140), (216, 98), (200, 108)]), fill=pal.CLOTH_BLUE_DARK, width=2.4))
    for x in (70, 115, 160):
        c.add(line(x, 110, x, 148, stroke=pal.GOLD, width=1.6))
    canopy = c.linear([(0, "#f3ead0"), (1, "#d8c79c")])
    c.add(path("M28 110 C28 50 70 30 116 30 C160 30 202 50 202 110 Z", fill=canopy, width=2.6),
          path("M202 110 C202 50 176 28 140 24 C184 26 218 48 218 100 Z", fill="#c9b78a", width=2.2))
    for x in (60, 96, 132, 168):
        c.add(path(f"M{x} 108 C{x - 4} 70 {x + 4} 46 {x + 10} 36", stroke=pal.CLOTH_RED, width=6,
                   stroke_opacity="0.85"))
    c.add(path("M80 108 L80 76 Q116 60 152 76 L152 108 Z", fill="#5a4030", width=2.2))
    c.add(berries(98, 104, 10, 4, 8), path("M124 104 C120 92 140 90 142 102 Z", fill="#d9a35a", width=1.8))
    for x, col in ((92, pal.CLOTH_RED), (112, pal.GOLD), (132, pal.LEAF)):
        c.add(line(x, 76, x, 86, stroke=OUT, width=1.2), circle(x, 90, 4.6, col, OUT, 1.4))
    for x in (60, 176):
        c.add(circle(x, 152, 20, "none", OUT, 7), circle(x, 152, 20, "none", pal.WOOD, 4),
              line(x - 14, 152, x + 14, 152, stroke=pal.WOOD_DARK, width=2.2), line(x, 138, x, 166,
                                                                                     stroke=pal.WOOD_DARK, width=2.2),
              circle(x, 152, 4, pal.WOOD_DARK, OUT, 1.4))
    c.add(line(200, 140, 238, 156, stroke=OUT, width=6), line(200, 140, 238, 156, stroke=pal.WOOD, width=3.4),
          path(poly_d([(36, 96), (66, 96), (66, 110), (36, 110)]), fill=pal.WOOD_LIGHT, width=2),
          circle(51, 103, 4, pal.GOLD, OUT, 1.2))
    return c


# ------------------------------------------------------------------------------------------- warehouse


def warehouse(state):
    c = Canvas(f"warehouse_{state}", 270, 240, ground=(130, 212), title=f"Warehouse, {state.title()}")
    c.add(shadow(136, 214, 118, 20))
    x0, y0, x1, y1 = 36, 112, 214, 204
    if state == "frame":
        c.add(path(poly_d([(x0 - 4, y1 - 6), (x1 + 4, y1 - 6), (x1 + 4, y1 + 6), (x0 - 4, y1 + 6)]), fill=pal.STONE,
                   width=2.4))
        for x in (x0 + 3, 80, 124, 168, x1 - 3):
            c.add(post(x, y0, y1 - 6, 7, pal.WOOD_LIGHT))
        c.add(plank(x0 - 2, y0 + 2, x1 + 2, y0 + 2, 8), post(234, y0 - 10, 194, 6, pal.WOOD_LIGHT))
        for x in (70, 125, 180):
            c.add(line(x - 44, 118, x, 50, stroke=OUT, width=6.4), line(x, 50, x + 44, 118, stroke=OUT, width=6.4),
                  line(x - 44, 118, x, 50, stroke=pal.WOOD_LIGHT, width=3.6), line(x, 50, x + 44, 118,
                                                                                 stroke=pal.WOOD_LIGHT, width=3.6))
        c.add(plank(70, 50, 180, 50, 7), plank(150, 226, 226, 222, 6), plank(152, 218, 224, 214, 6))
        return c
    wall = c.linear([(0, pal.WOOD_LIGHT), (1, pal.WOOD)])
    c.add(path(poly_d([(x1, y1), (234, 192), (234, 100), (x1, 112)]), fill=pal.WOOD_DARK, width=2.4),
          path(poly_d([(x0, y0), (x1, y0), (x1, y1), (x0, y1)]), fill=wall, width=2.6))
    for x in range(50, x1, 16):
        c.add(line(x, y0 + 2, x, y1 - 2, stroke=pal.WOOD_DARK, width=1.3))
    c.add(path(poly_d([(x1, 118), (240, 102), (186, 34)]), fill=pal.ROOF_DARK, width=2.6),
          path(poly_d([(20, 118), (236, 118), (186, 34), (70, 34)]), fill=c.linear([(0, pal.ROOF_LIGHT),
                                                                                   (1, pal.ROOF)]), width=2.6),
          tiles(20, 236, 118, 34, 50, 6))
    c.add(path(poly_d([(x0 - 4, y1 - 6), (x1 + 4, y1 - 6), (x1 + 4, y1 + 6), (x0 - 4, y1 + 6)]), fill=pal.STONE,
               width=2.4))
    if state == "built":
        c.add(path(poly_d([(92, 204), (92, 138), (158, 138), (158, 204)]), fill=pal.WOOD_DARK, width=2.6),
              line(125, 138, 125, 204, stroke=OUT, width=2), line(94, 140, 123, 202, stroke=pal.WOOD_DEEP, width=2.4),
              line(156, 140, 127, 202, stroke=pal.WOOD_DEEP, width=2.4))
    else:
        c.add(path(poly_d([(92, 204), (92, 138), (158, 138), (158, 204)]), fill="#3a2818", width=2.6),
              path(poly_d([(92, 204), (92, 138), (72, 146), (72, 208)]), fill=pal.WOOD_DARK, width=2.2),
              path(poly_d([(158, 204), (158, 138), (178, 146), (178, 208)]), fill=pal.WOOD_DARK, width=2.2),
              crate(c, 112, 200, 22), crate(c, 138, 200, 20), sack(c, 125, 182, "#d8b47a", "#9c7b45", "wheat"),
              crate(c, 40, 228, 24), crate(c, 64, 226, 20), crate(c, 50, 204, 18),
              sack(c, 210, 230, "#d8b47a", "#9c7b45", "wheat"))
    c.add(path(poly_d([(104, 124), (146, 124), (146, 134), (104, 134)]), fill=pal.WOOD_LIGHT, width=1.8))
    return c


# ------------------------------------------------------------------------------------ small extra pieces


def rain_barrel():
    c = Canvas("rain_barrel", 80, 100, ground=(40, 88), title="Rain barrel")
    c.add(shadow(41, 89, 26, 6))
    staves = c.linear([(0, pal.WOOD_LIGHT), (1, pal.WOOD_DARK)], x1="0%", y1="0%", x2="100%", y2="0%")
    c.add(path("M16 34 C12 54 12 70 18 88 Q40 94 62 88 C68 70 68 54 64 34 Z", fill=staves, width=2.4),
          ellipse(40, 34, 24, 7, pal.WOOD_DARK, OUT, 2.4), ellipse(40, 35, 19, 5, pal.WATER, None),
          path("M14 48 Q40 56 66 48 M14 76 Q40 84 66 76", stroke=pal.STONE_DARK, width=3),
          path("M30 40 l0 46 M50 40 l0 46", stroke=pal.WOOD_DEEP, width=1.2, stroke_opacity="0.6"))
    return c


def keepsake_toy_duck():
    c = Canvas("keepsake_toy_duck", 56, 44, ground=(25, 38), title="Keepsake: a toy duck under the reeds (level 1)")
    c.add(shadow(25, 38, 16, 4))
    c.add(path("M6 28 C6 18 18 16 26 20 C30 10 44 10 44 22 C44 30 38 34 30 34 L14 34 C8 34 6 32 6 28 Z",
               fill=pal.FLOWER_YELLOW, width=2),
          path("M44 20 L50 22 L44 25 Z", fill=pal.FIRE, width=1.2), circle(38, 18, 1.4, OUT),
          path("M14 26 q6 4 12 0", stroke=pal.GOLD_DARK, width=1.4),
          circle(14, 38, 3, pal.WOOD, OUT, 1.2), circle(32, 38, 3, pal.WOOD, OUT, 1.2))
    return c


def keepsake(kind):
    """Small hidden keepsakes (one per level), each readable at a glance in the grass."""
    titles = {"wooden_horse": "a carved wooden horse (level 2)", "brass_compass": "a brass compass (level 3)",
              "thimble": "a painted thimble (level 4)", "mitten": "a lost red mitten (level 5)",
              "music_box": "a tiny music box (level 6)"}
    c = Canvas(f"keepsake_{kind}", 50, 44, ground=(25, 38), title=f"Keepsake: {titles[kind]}")
    c.add(shadow(25, 38, 16, 4))
    if kind == "wooden_horse":
        c.add(path("M10 30 L12 18 Q20 14 30 16 L36 8 Q42 6 44 12 L40 16 L38 30", fill=pal.WOOD_LIGHT, width=2),
              path("M12 30 L12 38 M20 30 L20 38 M30 30 L30 38 M37 30 L37 38", stroke=OUT, width=3),
              path("M10 30 L40 30", stroke=OUT, width=2), circle(40, 11, 1.2, OUT),
              path("M34 9 q-4 6 -2 10", stroke=pal.CLOTH_RED, width=2.4),
              path("M10 20 q-6 4 -4 10", stroke=pal.WOOD_DARK, width=2.4))
    elif kind == "brass_compass":
        c.add(ellipse(25, 26, 16, 12, pal.GOLD, OUT, 2), ellipse(25, 25, 12, 8.6, pal.CLOTH_CREAM, pal.GOLD_DARK, 1.4),
              path("M25 18 L28 25 L25 32 L22 25 Z", fill=pal.CLOTH_RED, width=1), circle(25, 25, 1.4, OUT),
              circle(25, 12, 3, "none", pal.GOLD_DARK, 1.8))
    elif kind == "thimble":
        c.add(path("M14 36 L16 16 Q25 8 34 16 L36 36 Q25 40 14 36 Z", fill=pal.STONE_LIGHT, width=2),
              path("M15 28 Q25 32 35 28", stroke=pal.CLOTH_BLUE, width=3),
              circle(22, 18, 1, pal.STONE_DARK), circle(27, 17, 1, pal.STONE_DARK), circle(25, 22, 1, pal.STONE_DARK))
    elif kind == "mitten":
        c.add(path("M16 36 L14 18 Q14 8 24 8 Q32 8 33 16 L36 14 Q42 14 40 22 L34 30 L34 36 Z", fill=pal.CLOTH_RED,
                   width=2),
              path("M15 32 L34 32", stroke=pal.CLOTH_CREAM, width=3),
              path("M20 14 l4 4 l4 -4", stroke=pal.CLOTH_RED_DARK, width=1.4))
    else:
        c.add(path(poly_d([(10, 36), (38, 36), (38, 22), (10, 22)]), fill=pal.WOOD, width=2),
              path(poly_d([(10, 22), (38, 22), (44, 16), (16, 16)]), fill=pal.WOOD_LIGHT, width=2),
              path(poly_d([(38, 36), (44, 30), (44, 16), (38, 22)]), fill=pal.WOOD_DARK, width=2),
              line(44, 24, 48, 24, stroke=pal.GOLD_DARK, width=2.4), circle(24, 29, 3, pal.GOLD, OUT, 1.2),
              path("M20 10 q2 -4 4 0 M30 8 q2 -4 4 0", stroke=pal.OUTLINE_SOFT, width=1.2))
    return c


KEEPSAKES = ["wooden_horse", "brass_compass", "thimble", "mitten", "music_box"]


def register_all():
    register(chapter1("haystack_dry"), lambda: haystack("dry"), "chapter1", "Haystack", "Dry")
    for f in (1, 2, 3):
        register(chapter1(f"haystack_fire_{f}"), lambda f=f: haystack("fire", f), "chapter1", "Haystack",
                 f"Fire {f}/3", frames=3)
    register(chapter1("haystack_soaked"), lambda: haystack("soaked"), "chapter1", "Haystack", "Soaked")
    register(chapter1("haystack_ashes"), lambda: haystack("ashes"), "chapter1", "Haystack", "Ashes")
    for f in (1, 2):
        register(chapter1(f"crow_flock_pecking_{f}"), lambda f=f: crow_flock("pecking", f), "chapter1",
                 "Crow flock, old cart", f"Pecking {f}/2", frames=2)
    register(chapter1("crow_flock_flee"), lambda: crow_flock("flee"), "chapter1", "Crow flock, old cart", "Flee")
    register(chapter1("old_cart"), old_cart, "chapter1", "Crow flock, old cart", "old cart")
    register(chapter1("mudflats_wet"), lambda: mudflats(False), "chapter1", "Mudflats and jetty", "mudflats Wet")
    register(chapter1("mudflats_drained"), lambda: mudflats(True), "chapter1", "Mudflats and jetty", "Drained")
    register(chapter1("jetty_plot"), lambda: jetty(False), "chapter1", "Mudflats and jetty", "jetty Plot")
    register(chapter1("jetty_built"), lambda: jetty(True), "chapter1", "Mudflats and jetty", "jetty Built")
    register(chapter1("sluice_calm"), lambda: sluice("calm"), "chapter1", "Sluice, tollhouse, gate", "sluice Calm")
    for f in (1, 2):
        register(chapter1(f"sluice_overflow_{f}"), lambda f=f: sluice("overflow", f), "chapter1",
                 "Sluice, tollhouse, gate", f"Overflow {f}/2", frames=2)
    register(chapter1("tollhouse"), tollhouse, "chapter1", "Sluice, tollhouse, gate", "tollhouse")
    register(chapter1("toll_gate_closed"), lambda: toll_gate(False), "chapter1", "Sluice, tollhouse, gate",
             "gate Closed")
    register(chapter1("toll_gate_open"), lambda: toll_gate(True), "chapter1", "Sluice, tollhouse, gate", "gate Open")
    for fill in ("1", "2", "3", "final"):
        register(chapter1(f"alms_box_{fill}"), lambda fill=fill: alms_box(fill), "chapter1", "Alms box, wagon, barrel",
                 "Final" if fill == "final" else f"alms {fill}/3")
    register(chapter1("pegs_wagon"), pegs_wagon, "chapter1", "Alms box, wagon, barrel", "Peg's wagon")
    register(chapter1("rain_barrel"), rain_barrel, "chapter1", "Alms box, wagon, barrel", "rain barrel")
    register(chapter1("keepsake_toy_duck"), keepsake_toy_duck, "chapter1", "Keepsakes (levels 1-6)", "toy duck")
    for kind in KEEPSAKES:
        register(chapter1(f"keepsake_{kind}"), lambda k=kind: keepsake(k), "chapter1", "Keepsakes (levels 1-6)",
                 kind.replace("_", " "))
    for state in ("frame", "built", "stocked"):
        register(chapter1(f"warehouse_{state}"), lambda s=state: warehouse(s), "chapter1", "Warehouse", state.title())
