# Huts (Broken / Scaffold / Repaired / Upgrade), bridges (Broken / Fixed) and the five construction-progress
# frames of a building site. Huts are seen from above at an angle: front wall, a sliver of the right side,
# and the roof slope as the top face.
from . import palette as pal
from .registry import kit, register
from .shapes import OUT, door, grass_tuft, leaf_clump, plank, post, stone_chunk, tiles, window
from .svg import Canvas, blob, circle, ellipse, group, line, num, path, poly_d, shadow

# Hut geometry (canvas 240 × 230, ground point at the middle of the front wall's foot).
WALL = (44, 120, 196, 200)
ROOF = [(30, 128), (210, 128), (178, 56), (66, 56)]
HIP = [(210, 128), (228, 114), (178, 56)]
SIDE = [(196, 200), (214, 188), (214, 118), (196, 124)]


def hut_base(c, weathered=False):
    wall = c.linear([(0, pal.PLASTER), (1, pal.PLASTER_DARK)])
    x0, y0, x1, y1 = WALL
    out = [path(poly_d(SIDE), fill=pal.PLASTER_DARK, width=2.6),
           path(poly_d([(x0, y0), (x1, y0), (x1, y1), (x0, y1)]), fill=wall, width=2.6),
           path(poly_d([(x0 - 4, y1 - 8), (x1 + 4, y1 - 8), (x1 + 4, y1 + 4), (x0 - 4, y1 + 4)]), fill=pal.STONE,
                width=2.4),
           path(poly_d([(x1 + 4, y1 + 4), (218, 191), (218, 180), (x1 + 4, y1 - 8)]), fill=pal.STONE_DARK, width=2.2),
           path("M60 198 h14 M96 202 h18 M140 198 h20 M176 202 h12", stroke=pal.STONE_DARK, width=1.6)]
    for x in (x0 + 2, x1 - 2):
        out.append(line(x, y0 + 2, x, y1 - 8, stroke=pal.WOOD_DARK, width=5, linecap="butt"))
    out.append(line(x0, y0 + 4, x1, y0 + 4, stroke=pal.WOOD_DARK, width=5, linecap="butt"))
    if weathered:
        out += [path(poly_d([(x0, y0), (x1, y0), (x1, y1), (x0, y1)]), fill=pal.MUD, stroke=None, fill_opacity="0.22"),
                path("M70 170 l8 10 l-4 8 M170 132 l-6 12 l6 6", stroke=pal.OUTLINE_SOFT, width=1.6),
                path(poly_d([(150, 170), (176, 166), (180, 186), (152, 190)]), fill=pal.WOOD_LIGHT, width=1.6),
                path("M152 176 L178 172 M153 182 L179 178", stroke=pal.WOOD_DARK, width=1.2)]
    return out


def roof(c, holes=False, patched=False, colour=None):
    fill = c.linear([(0, pal.ROOF_LIGHT), (1, pal.ROOF)]) if colour is None else colour
    out = [path(poly_d(HIP), fill=pal.ROOF_DARK, width=2.6), path(poly_d(ROOF), fill=fill, width=2.6)]
    out += tiles(30, 210, 128, 56, 32, 6)
    out.append(path("M66 56 L178 56", stroke=pal.ROOF_DARK, width=4))
    if holes:
        hole = [(92, 76), (124, 70), (140, 88), (128, 108), (100, 110), (86, 94)]
        out += [path(poly_d(hole), fill="#3a2818", width=2.2),
                line(90, 84, 138, 80, stroke=pal.WOOD, width=3.4), line(88, 100, 132, 100, stroke=pal.WOOD, width=3.4)]
        if patched:
            out += plank(92, 92, 132, 88, 8) + plank(96, 104, 130, 102, 8)
    return out


def chimney(tilted=False):
    t = "rotate(14 158 70)" if tilted else None
    return group([path(poly_d([(150, 70), (150, 36), (168, 36), (168, 70)]), fill=pal.STONE, width=2.4),
                  path(poly_d([(147, 36), (171, 36), (171, 30), (147, 30)]), fill=pal.STONE_DARK, width=2.2),
                  path("M150 50 h18 M156 42 v8 M160 58 v10", stroke=pal.STONE_DARK, width=1.4)], transform=t)


def hut(state):
    c = Canvas(f"hut_{state}", 240, 230, ground=(120, 204), title=f"Hut, {state.title()}")
    c.add(shadow(126, 204, 108, 20))
    broken = state in ("broken", "scaffold")
    c.add(chimney(tilted=broken), roof(c, holes=broken, patched=state == "scaffold"))
    c.add(hut_base(c, weathered=broken))
    lit = state == "upgrade"
    c.add(window(62, 140, 28, 26, lit=lit, broken=broken, shutters=not broken),
          window(156, 140, 26, 26, lit=lit, broken=broken, shutters=not broken))
    c.add(door(104, 146, 32, 46, broken=broken))
    if broken:
        for i, (x, y) in enumerate(((40, 214), (74, 218), (188, 214), (206, 206))):
            c.add(path(poly_d([(x, y), (x + 9, y - 3), (x + 11, y + 3), (x + 2, y + 5)]), fill=pal.ROOF, width=1.6))
        c.add(stone_chunk(c, 224, 206, 8, 3), stone_chunk(c, 24, 206, 7, 4),
              grass_tuft(52, 204, 14, 5, pal.GRASS_DARK, pal.GRASS), grass_tuft(182, 206, 12, 6, pal.GRASS_DARK,
                                                                              pal.GRASS))
    if state == "scaffold":
        for x in (34, 120, 206):
            c.add(post(x, 86, 212, 6, pal.WOOD_LIGHT))
        c.add(plank(28, 128, 212, 128, 7), plank(28, 170, 212, 170, 7),
              line(34, 170, 120, 128, stroke=OUT, width=5.4), line(34, 170, 120, 128, stroke=pal.WOOD_LIGHT, width=3),
              line(14, 214, 40, 96, stroke=OUT, width=5), line(24, 216, 50, 98, stroke=OUT, width=5),
              line(14, 214, 40, 96, stroke=pal.WOOD, width=2.6), line(24, 216, 50, 98, stroke=pal.WOOD, width=2.6))
        for k in range(1, 7):
            y = 214 - k * 17
            c.add(line(14 + k * 3.7, y, 24 + k * 3.7, y + 1, stroke=pal.WOOD_DARK, width=2.4))
        c.add(path("M160 214 L182 214 L180 198 L162 198 Z", fill=pal.STONE_DARK, width=2),
              ellipse(171, 198, 9, 3, pal.STONE_LIGHT, OUT, 1.4))
    if state == "upgrade":
        awning = [(94, 140), (146, 140), (154, 124), (86, 124)]
        c.add(post(98, 136, 200, 5), post(142, 136, 200, 5),
              path(poly_d(awning), fill=pal.ROOF, width=2.2), tiles(86, 154, 140, 124, 4, 3))
        for x in (60, 154):
            c.add(path(poly_d([(x, 166), (x + 32, 166), (x + 30, 174), (x + 2, 174)]), fill=pal.WOOD, width=2),
                  circle(x + 7, 164, 3.6, pal.FLOWER_PINK, OUT, 1.2), circle(x + 16, 163, 3.6, pal.FLOWER_YELLOW, OUT,
                                                                              1.2),
                  circle(x + 25, 164, 3.6, pal.FLOWER_PINK, OUT, 1.2))
        c.add(path(poly_d([(104, 74), (136, 74), (136, 98), (104, 98)]), fill=pal.PLASTER, width=2.2),
              path(poly_d([(100, 76), (120, 60), (140, 76)]), fill=pal.ROOF_DARK, width=2.2),
              window(112, 80, 16, 14, lit=True, shutters=False))
        c.add(line(120, 60, 120, 44, stroke=OUT, width=2), path("M120 46 l12 3 l-12 3 Z", fill=pal.GOLD, width=1.2))
        c.add(leaf_clump(c, 28, 192, 16, seed=31), leaf_clump(c, 214, 200, 14, seed=32))
    return c


# ------------------------------------------------------------------------------------------- bridges


def footbridge(fixed):
    c = Canvas(f"footbridge_{'fixed' if fixed else 'broken'}", 300, 160, ground=(150, 104),
               title=f"Footbridge over a stream, {'Fixed' if fixed else 'Broken'}")
    c.add(ellipse(150, 116, 120, 16, pal.WATER_DEEP, None, fill_opacity="0.45"))

    def deck_y(x):
        t = (x - 30) / 240
        return 98 - 24 * (1 - (2 * t - 1) ** 2)
    gap = (124, 182) if not fixed else None
    # back railing, deck, front railing
    xs = list(range(30, 271, 30))
    for x in xs:
        if gap and gap[0] < x < gap[1]:
            continue
        c.add(post(x + 8, deck_y(x) - 44, deck_y(x) - 18, 5))
    for a, b in zip(xs, xs[1:]):
        if gap and (gap[0] < a < gap[1] or gap[0] < b < gap[1]):
            continue
        c.add(line(a + 8, deck_y(a) - 40, b + 8, deck_y(b) - 40, stroke=OUT, width=5.4),
              line(a + 8, deck_y(a) - 40, b + 8, deck_y(b) - 40, stroke=pal.WOOD, width=3))
    for x in range(30, 270, 10):
        if gap and gap[0] <= x < gap[1]:
            continue
        y1, y2 = deck_y(x), deck_y(x + 10)
        c.add(path(poly_d([(x, y1 - 20), (x + 10, y2 - 20), (x + 10, y2), (x, y1)]),
                   fill=pal.WOOD_LIGHT if (x // 10) % 2 else "#c99560", width=1.6))
    edge = [x for x in range(30, 271, 6) if not (gap and gap[0] <= x <= gap[1])]
    c.add(path(" ".join(f"{'M' if i == 0 or x - edge[i - 1] > 6 else 'L'}{num(x)} {num(deck_y(x) + 0.5)}"
                        for i, x in enumerate(edge)), stroke=pal.WOOD_DEEP, width=3.4))
    for x in xs:
        if gap and gap[0] < x < gap[1]:
            continue
        c.add(post(x, deck_y(x) - 24, deck_y(x) + 6, 6))
    for a, b in zip(xs, xs[1:]):
        if gap and (gap[0] < a < gap[1] or gap[0] < b < gap[1]):
            continue
        c.add(line(a, deck_y(a) - 20, b, deck_y(b) - 20, stroke=OUT, width=6),
              line(a, deck_y(a) - 20, b, deck_y(b) - 20, stroke=pal.WOOD_LIGHT, width=3.4))
    c.add(post(30, 92, 122, 8, pal.WOOD_DARK), post(270, 92, 122, 8, pal.WOOD_DARK))
    if not fixed:
        c.add(group(plank(-14, 0, 14, 0, 8), transform="translate(136 86) rotate(38)"),
              group(plank(-14, 0, 14, 0, 8), transform="translate(160 132) rotate(-12)"),
              path("M182 58 q-6 16 2 30", stroke=pal.STRAW_DARK, width=2),
              group(post(0, -26, 0, 5), transform=f"translate(188 {num(deck_y(180) - 14)}) rotate(24)"))
    return c


def toll_bridge(fixed):
    c = Canvas(f"toll_bridge_{'fixed' if fixed else 'broken'}", 340, 190, ground=(170, 130),
               title=f"Toll bridge (stone), {'Fixed' if fixed else 'Broken'}")
    c.add(ellipse(170, 150, 140, 20, pal.WATER_DEEP, None, fill_opacity="0.45"))
    stone = c.linear([(0, pal.STONE_LIGHT), (1, pal.STONE_DARK)])
    gap = None if fixed else (140, 214)
    top = [(20, 78), (320, 78), (320, 104), (20, 104)]
    if gap:
        c.add(path(poly_d([(20, 78), (gap[0], 78), (gap[0] - 8, 104), (20, 104)]), fill=pal.DIRT, width=2.4),
              path(poly_d([(gap[1], 78), (320, 78), (320, 104), (gap[1] + 6, 104)]), fill=pal.DIRT, width=2.4))
    else:
        c.add(path(poly_d(top), fill=pal.DIRT, width=2.4), path("M40 92 h260", stroke=pal.DIRT_DARK, width=1.6,
                                                               stroke_opacity="0.7"))
    for x0, x1 in (((20, gap[0]), (gap[1], 320)) if gap else ((20, 320),)):
        c.add(path(poly_d([(x0, 66), (x1, 66), (x1, 78), (x0, 78)]), fill=pal.STONE, width=2.2))
    face = ("M20 104 L320 104 L320 150 L262 150 C256 118 214 110 204 110 L136 110 C126 110 84 118 78 150 L20 150 Z")
    c.add(path(face, fill=stone, width=2.6))
    c.add(path("M84 150 C90 122 126 116 136 116 L204 116 C214 116 250 122 256 150 Z", fill="#2f4c5e", width=2.2,
               fill_opacity="0.85"))
    for y in (118, 134):
        c.add(path(f"M22 {y} h56 M262 {y} h56", stroke=pal.STONE_DARK, width=1.4))
    for x in (40, 60, 280, 300):
        c.add(line(x, 104, x, 150, stroke=pal.STONE_DARK, width=1.2))
    for x0, x1 in (((20, gap[0]), (gap[1], 320)) if gap else ((20, 320),)):
        c.add(path(poly_d([(x0, 104), (x1, 104), (x1, 116), (x0, 116)]), fill=pal.STONE_LIGHT, width=2.2))
        for x in range(x0 + 18, x1 - 5, 22):
            c.add(line(x, 104, x, 116, stroke=pal.STONE_DARK, width=1.2))
    if gap:
        c.add(path(poly_d([(gap[0] - 6, 104), (gap[1] + 6, 104), (gap[1] - 4, 126), (gap[0] + 6, 126)]),
                   fill="#2f4c5e", width=2.2))
        for i, (x, y, s) in enumerate(((150, 150, 12), (176, 158, 14), (204, 148, 10), (126, 160, 9))):
            c.add(stone_chunk(c, x, y, s, 40 + i, i))
        c.add(group(plank(-18, 0, 18, 0, 7), transform="translate(214 94) rotate(28)"))
    else:
        c.add(post(22, 40, 72, 7), post(318, 40, 72, 7),
              circle(22, 40, 5, pal.GOLD_LIGHT, OUT, 1.6), circle(318, 40, 5, pal.GOLD_LIGHT, OUT, 1.6))
    return c


# ----------------------------------------------------------------------------------- construction site


def site(step):
    c = Canvas(f"site_progress_{step}", 240, 230, ground=(120, 204), title=f"Building site, progress frame {step} of 5")
    c.add(shadow(124, 206, 104, 18))
    x0, y0, x1, y1 = WALL
    c.add(blob(120, 200, 96, 14, pal.DIRT, None, count=10, seed=2, fill_opacity="0.7"))
    if step == 1:
        for x, y in ((44, 204), (196, 204), (214, 188), (62, 186)):
            c.add(post(x, y - 16, y, 4, pal.WOOD_LIGHT))
        c.add(path("M44 192 L196 192 L214 176 L62 174 Z", stroke=pal.CLOTH_CREAM, width=1.2))
    if step >= 2:
        c.add(path(poly_d([(x0 - 4, y1 - 8), (x1 + 4, y1 - 8), (x1 + 4, y1 + 4), (x0 - 4, y1 + 4)]), fill=pal.STONE,
                   width=2.4),
              path(poly_d([(x1 + 4, y1 + 4), (218, 191), (218, 180), (x1 + 4, y1 - 8)]), fill=pal.STONE_DARK,
                   width=2.2))
    if step == 5:
        wall = c.linear([(0, pal.PLASTER), (1, pal.PLASTER_DARK)])
        c.add(path(poly_d(SIDE), fill=pal.PLASTER_DARK, width=2.4),
              path(poly_d([(x0, 140), (x1, 140), (x1, y1 - 8), (x0, y1 - 8)]), fill=wall, width=2.4),
              path(poly_d([(104, 146), (136, 146), (136, 192), (104, 192)]), fill="#5a4030", width=2))
    if step >= 3:
        for x in (x0 + 2, 84, 104, 136, 156, x1 - 2):
            c.add(post(x, y0, y1 - 8, 6, pal.WOOD_LIGHT))
        c.add(plank(x0 - 2, y0 + 2, x1 + 2, y0 + 2, 7), post(214, y0 - 4, 188, 5, pal.WOOD_LIGHT))
    if step >= 4:
        for x in (60, 120, 180):
            c.add(line(x - 34, 126, x, 60, stroke=OUT, width=6), line(x, 60, x + 34, 126, stroke=OUT, width=6),
                  line(x - 34, 126, x, 60, stroke=pal.WOOD_LIGHT, width=3.4),
                  line(x, 60, x + 34, 126, stroke=pal.WOOD_LIGHT, width=3.4))
        c.add(plank(60, 60, 180, 60, 6))
    if step == 5:
        half = [(30, 128), (210, 128), (194, 92), (46, 92)]
        c.add(path(poly_d(half), fill=c.linear([(0, pal.ROOF_LIGHT), (1, pal.ROOF)]), width=2.4),
              tiles(30, 210, 128, 92, 16, 3))
    # timber and stone waiting at the side of the site
    c.add(plank(150, 214, 214, 210, 6), plank(152, 206, 212, 202, 6))
    if step <= 3:
        c.add(stone_chunk(c, 30, 210, 10, 7), stone_chunk(c, 48, 214, 8, 8, 1))
    return c


def register_all():
    for state in ("broken", "scaffold", "repaired", "upgrade"):
        register(kit("huts", f"hut_{state}"), lambda s=state: hut(s), "buildings", "Hut (ferry hut, cottage)",
                 state.title())
    for fixed in (False, True):
        register(kit("bridges", f"footbridge_{'fixed' if fixed else 'broken'}"), lambda f=fixed: footbridge(f),
                 "buildings", "Bridges", f"footbridge {'Fixed' if fixed else 'Broken'}")
    for fixed in (False, True):
        register(kit("bridges", f"toll_bridge_{'fixed' if fixed else 'broken'}"), lambda f=fixed: toll_bridge(f),
                 "buildings", "Bridges", f"toll bridge {'Fixed' if fixed else 'Broken'}")
    for step in range(1, 6):
        register(kit("sites", f"site_progress_{step}"), lambda s=step: site(s), "buildings", "Building site progress",
                 f"frame {step}", frames=5)
