# Resource and worker icons: 64 px designs with bold shapes and thick outlines so that they still read at
# 24 px inside rich text. Sprite names equal the resource asset names (Timber, Stone, ...).
from . import palette as pal
from . import units
from .registry import kit, register
from .svg import Canvas, circle, ellipse, group, line, path, shadow

OUT = pal.OUTLINE
W = 2.6


def canvas(name, title):
    return Canvas(name, 64, 64, ground=(32, 32), title=title)


def log(c, cx, cy, r=10, depth=(10, -7)):
    """A log seen end-on, its body going back and up to the right."""
    bx, by = cx + depth[0], cy + depth[1]
    end = c.radial([(0, "#f3d9a4"), (0.75, "#e2b878"), (1, "#c99655")], cx="45%", cy="45%", r="55%")
    return [
        line(cx, cy, bx, by, stroke=OUT, width=2 * r + W * 2),
        line(cx, cy, bx, by, stroke=pal.WOOD, width=2 * r),
        line(cx + 2, cy - r + 2.4, bx + 2, by - r + 2.4, stroke=pal.WOOD_LIGHT, width=2.2, stroke_opacity="0.8"),
    ], [
        circle(cx, cy, r, end, OUT, W),
        circle(cx, cy, r * 0.55, "none", pal.WOOD_DARK, 1.3),
        circle(cx, cy, r * 0.18, pal.WOOD_DARK),
    ]


def timber():
    c = canvas("timber", "Timber icon: three stacked logs")
    c.add(shadow(31, 56, 25, 5))
    bodies, ends = [], []
    for cx, cy in ((15, 45), (35, 45), (25, 28)):
        b, e = log(c, cx, cy)
        bodies += b
        ends += e
    c.add(bodies[:6], bodies[6:], ends)
    return c


def stone():
    c = canvas("stone", "Stone icon: two cut stones, top faces lit")
    c.add(shadow(32, 55, 26, 5))
    top = c.linear([(0, "#ebe5d8"), (1, pal.STONE_LIGHT)])
    front = c.linear([(0, pal.STONE), (1, pal.STONE_DARK)])
    # back block
    c.add(path("M10 22 L30 16 L48 21 L48 40 L28 46 L10 41 Z", fill=front, width=W),
          path("M10 22 L30 16 L48 21 L28 27 Z", fill=top, width=W),
          path("M28 27 L28 46", stroke=OUT, width=W),
          path("M28 27 L48 21 L48 40 L28 46 Z", fill=pal.STONE_DARK, stroke=None, fill_opacity="0.35"))
    # front block
    c.add(path("M22 38 L38 34 L54 38 L54 52 L38 57 L22 52 Z", fill=front, width=W),
          path("M22 38 L38 34 L54 38 L38 42 Z", fill=top, width=W),
          path("M38 42 L38 57", stroke=OUT, width=W),
          path("M38 42 L54 38 L54 52 L38 57 Z", fill=pal.STONE_DARK, stroke=None, fill_opacity="0.35"),
          path("M15 30 L20 33 L19 37", stroke=pal.STONE_DEEP, width=1.4),
          path("M27 21 L35 20", stroke=pal.HIGHLIGHT, width=1.6, stroke_opacity="0.7"))
    return c


def provisions():
    c = canvas("provisions", "Provisions icon: a basket of berries and bread")
    c.add(shadow(32, 56, 24, 5))
    weave = c.linear([(0, pal.WOOD_LIGHT), (1, pal.WOOD_DARK)])
    c.add(path("M14 22 Q32 10 50 22", stroke=OUT, width=5.4), path("M14 22 Q32 10 50 22", stroke=pal.WOOD, width=2.8))
    c.add(ellipse(32, 32, 22, 7, pal.WOOD_DEEP, OUT, W))
    c.add(path("M18 28 C20 18 34 14 40 22 C44 20 49 24 47 30 Z", fill="#d9a35a", width=W),
          path("M24 25 Q27 21 30 24 M33 22 Q36 19 39 22", stroke=pal.WOOD_DARK, width=1.3))
    for x, y, r in ((19, 30, 5.2), (27, 31, 5.6), (36, 31, 5.4), (44, 30, 5)):
        c.add(circle(x, y, r, pal.BERRY, OUT, 2), circle(x - 1.6, y - 1.8, 1.5, pal.HIGHLIGHT, fill_opacity="0.8"))
    c.add(path("M27 26 Q31 19 37 21 Q33 26 27 26 Z", fill=pal.LEAF, width=1.6))
    c.add(path("M10 32 Q11 52 20 55 L44 55 Q53 52 54 32 Q32 40 10 32 Z", fill=weave, width=W),
          path("M12 40 Q32 47 52 40 M14 47 Q32 53 50 47", stroke=pal.WOOD_DEEP, width=1.5),
          path("M20 36 L22 54 M32 38 L32 55 M44 36 L42 54", stroke=pal.WOOD_DEEP, width=1.3))
    return c


def coins():
    c = canvas("coins", "Coins icon: a stack of gold coins and one on edge")
    c.add(shadow(32, 56, 25, 5))
    face = c.linear([(0, pal.GOLD_LIGHT), (1, pal.GOLD)])
    for i, y in enumerate((50, 43, 36, 29)):
        c.add(path(f"M8 {y - 4} L8 {y} Q24 {y + 8} 40 {y} L40 {y - 4}", fill=pal.GOLD_DARK, width=W))
        c.add(ellipse(24, y - 4, 16, 6, face, OUT, W))
    c.add(ellipse(24, 25, 10, 3.6, "none", pal.GOLD_DARK, 1.4))
    upright = c.radial([(0, pal.GOLD_LIGHT), (1, pal.GOLD)], cx="40%", cy="35%", r="60%")
    c.add(ellipse(46, 40, 11.5, 14, pal.GOLD_DARK, OUT, W), ellipse(44, 40, 11, 14, upright, OUT, W),
          ellipse(44, 40, 6.6, 8.6, "none", pal.GOLD_DARK, 1.6),
          path("M44 34 L44 46 M41 37 Q44 35 47 37", stroke=pal.GOLD_DARK, width=1.6),
          path("M37 33 Q39 29 43 28", stroke=pal.HIGHLIGHT, width=1.8, stroke_opacity="0.9"))
    return c


def water():
    c = canvas("water", "Water icon: a drop over a ripple")
    c.add(ellipse(32, 55, 20, 5, pal.WATER_DEEP, OUT, 1.8, fill_opacity="0.55"),
          ellipse(32, 55, 11, 2.6, "none", pal.WATER_LIGHT, 1.4))
    drop = c.radial([(0, pal.WATER_LIGHT), (0.6, pal.WATER), (1, pal.WATER_DEEP)], cx="40%", cy="60%", r="60%")
    c.add(path("M32 5 C25 17 14 28 14 38 C14 48 22 53 32 53 C42 53 50 48 50 38 C50 28 39 17 32 5 Z", fill=drop,
               width=W),
          path("M22 37 C22 31 25 26 28 22", stroke=pal.HIGHLIGHT, width=3.4, stroke_opacity="0.85"),
          circle(23, 43, 2, pal.HIGHLIGHT, fill_opacity="0.7"))
    return c


def on_level_charm():
    c = canvas("on_level_charm", "Charm icon: a glowing glowwort blossom")
    glow = c.radial([(0, pal.GLOW_LIGHT, 0.95), (0.5, pal.GLOW, 0.5), (1, pal.GLOW, 0)])
    c.add(circle(32, 30, 30, glow))
    petal = c.radial([(0, pal.GLOW_LIGHT), (1, pal.GLOW)], cx="50%", cy="70%", r="70%")
    for angle in range(0, 360, 72):
        c.add(group(path("M0 0 C-9 -6 -8 -20 0 -23 C8 -20 9 -6 0 0 Z", fill=petal, width=2.2),
                    transform=f"translate(32 31) rotate({angle})"))
    c.add(circle(32, 31, 6, pal.GOLD_LIGHT, OUT, 2.2), circle(30, 29, 1.8, pal.HIGHLIGHT))
    return c


def worker(cast):
    c = canvas(cast["name"], f"{cast['title']} worker icon: head and shoulders")
    shirt = c.linear([(0, cast["shirt"]), (1, cast["shirt_dark"])])
    c.add(path("M8 64 C8 50 16 44 32 44 C48 44 56 50 56 64 Z", fill=shirt, width=W))
    if cast["apron"]:
        c.add(path("M22 64 L23 50 L41 50 L42 64 Z", fill=cast["apron"], width=2.2))
    if cast["name"] == "heroine":
        c.add(path("M26 44 L32 56 L38 44 Z", fill=pal.CLOTH_CREAM, width=2))
    head = units.head(cast, "down", c)
    c.add(group(head, transform="translate(32 48.5) scale(1.42)"))
    return c


def register_all():
    for make in (timber, stone, provisions, coins, water, on_level_charm):
        name = make.__name__
        register(kit("icons", name), make, "icons", "Resources", name.replace("_", " ").title(), kind="icon")
    for cast in units.CAST:
        register(kit("icons", cast["name"]), lambda cast=cast: worker(cast), "icons", "Workers",
                 {"heroine": "Heroine (Tamsin)"}.get(cast["name"], cast["title"]), kind="icon", bleed=True)
