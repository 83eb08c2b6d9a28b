# Shared drawing pieces of the kit (logs, planks, stones, bushes, roofs, windows), so every object is built
# from the same strokes and keeps one look. Coordinates are SVG pixels (y down), 100 px per world unit.
import math
import random

from . import palette as pal
from .svg import blob, blob_points, circle, ellipse, group, line, num, path, poly_d, smooth_d

OUT = pal.OUTLINE


def stone_chunk(c, x, y, size, seed, tone=0):
    """A rough stone with a lit top face: seen from above at an angle."""
    rng = random.Random(seed)
    light = [pal.STONE_LIGHT, "#cfc6b4", "#e0d9ca"][tone % 3]
    body = [pal.STONE, "#a69d8b", "#b9b1a1"][tone % 3]
    pts = blob_points(x, y, size, size * 0.78, count=7, jitter=0.16, seed=seed)
    top = [(px, py - size * 0.08) for px, py in blob_points(x - size * 0.08, y - size * 0.28, size * 0.7,
                                                               size * 0.38, count=6, jitter=0.14, seed=seed + 7)]
    out = [path(smooth_d(pts, tension=0.6), fill=body, width=2.2),
           path(smooth_d(top, tension=0.6), fill=light, stroke=None),
           path(f"M{num(x + size * 0.1)} {num(y + size * 0.15)} q{num(size * 0.25)} {num(size * 0.1)} "
                f"{num(size * 0.35)} {num(size * 0.4)}", stroke=pal.STONE_DEEP, width=1.3)]
    if rng.random() < 0.5:
        out.append(path(f"M{num(x - size * 0.55)} {num(y)} q{num(size * 0.2)} {num(size * 0.25)} {num(size * 0.05)} "
                        f"{num(size * 0.5)}", stroke=pal.STONE_DEEP, width=1.1))
    return out


def log_side(c, x1, y1, x2, y2, r, bark=pal.WOOD, end_at=2, rings=True):
    """A log lying from (x1, y1) to (x2, y2) (radius r); end_at 1 or 2 shows that end's cut face."""
    out = [line(x1, y1, x2, y2, stroke=OUT, width=2 * r + 4.4),
           line(x1, y1, x2, y2, stroke=bark, width=2 * r),
           line(x1, y1 - r * 0.45, x2, y2 - r * 0.45, stroke=pal.WOOD_LIGHT, width=r * 0.35, stroke_opacity="0.55"),
           line(x1 + (x2 - x1) * 0.3, y1 + (y2 - y1) * 0.3 + r * 0.35, x1 + (x2 - x1) * 0.55,
                y1 + (y2 - y1) * 0.55 + r * 0.35, stroke=pal.WOOD_DARK, width=1.4)]
    if end_at:
        ex, ey = (x2, y2) if end_at == 2 else (x1, y1)
        ang = math.degrees(math.atan2(y2 - y1, x2 - x1))
        out.append(group([ellipse(0, 0, r * 0.55, r, "#ecc98c", OUT, 2.2)] +
                         ([ellipse(0, 0, r * 0.3, r * 0.55, "none", pal.WOOD_DARK, 1.2)] if rings else []),
                         transform=f"translate({num(ex)} {num(ey)}) rotate({num(ang)})"))
    return out


def log_end(c, x, y, r):
    return [circle(x, y, r, "#ecc98c", OUT, 2.2), circle(x, y, r * 0.55, "none", pal.WOOD_DARK, 1.2),
            circle(x, y, r * 0.15, pal.WOOD_DARK)]


def plank(x1, y1, x2, y2, width=7, fill=pal.WOOD_LIGHT):
    return [line(x1, y1, x2, y2, stroke=OUT, width=width + 4, linecap="butt"),
            line(x1, y1, x2, y2, stroke=fill, width=width, linecap="butt"),
            line(x1, y1 - width * 0.25, x2, y2 - width * 0.25, stroke=pal.HIGHLIGHT, width=1.2, stroke_opacity="0.4",
                 linecap="butt")]


def post(x, top, bottom, width=7, fill=pal.WOOD):
    return [path(f"M{num(x - width / 2)} {num(top + 1.5)} Q{num(x)} {num(top - 1.5)} {num(x + width / 2)} "
                 f"{num(top + 1.5)} L{num(x + width / 2)} {num(bottom)} L{num(x - width / 2)} {num(bottom)} Z",
                 fill=fill, width=2.2),
            line(x - width * 0.15, top + 3, x - width * 0.15, bottom - 2, stroke=pal.WOOD_LIGHT, width=1.2,
                 stroke_opacity="0.6")]


def leaf_clump(c, x, y, r, seed, tone=pal.LEAF, dark=pal.LEAF_DARK, light=pal.LEAF_LIGHT, outline=True, count=10):
    """A soft leafy mass (bush or tree crown): a lumpy outline, a darker lower half and lit lumps on top."""
    fill = c.linear([(0, light), (0.55, tone), (1, dark)])
    out = [blob(x, y, r, r * 0.82, fill, OUT if outline else None, 2.4, count=count, jitter=0.1, seed=seed)]
    rng = random.Random(seed)
    for i in range(3):
        lx = x + rng.uniform(-0.45, 0.45) * r
        ly = y - r * rng.uniform(0.15, 0.5)
        out.append(blob(lx, ly, r * 0.32, r * 0.22, light, None, count=6, jitter=0.15, seed=seed + i,
                        fill_opacity="0.7"))
    for i in range(3):
        lx = x + rng.uniform(-0.6, 0.6) * r
        ly = y + r * rng.uniform(0.05, 0.45)
        out.append(path(f"M{num(lx - 4)} {num(ly)} q4 3 8 0", stroke=dark, width=1.5))
    return out


def berries(x, y, spread, count, seed, colour=pal.BERRY):
    rng = random.Random(seed)
    out = []
    for _ in range(count):
        bx = x + rng.uniform(-spread, spread)
        by = y + rng.uniform(-spread * 0.55, spread * 0.55)
        out += [circle(bx, by, 3.2, colour, OUT, 1.3), circle(bx - 1, by - 1.1, 0.9, pal.HIGHLIGHT, fill_opacity="0.8")]
    return out


def window(x, y, w, h, lit=False, broken=False, shutters=True):
    glass = pal.GOLD_LIGHT if lit else pal.WATER_MID
    out = [path(poly_d([(x, y), (x + w, y), (x + w, y + h), (x, y + h)]), fill=pal.WOOD_DARK, width=2.2),
           path(poly_d([(x + 2.5, y + 2.5), (x + w - 2.5, y + 2.5), (x + w - 2.5, y + h - 2.5),
                        (x + 2.5, y + h - 2.5)]),
                fill="#3a3a48" if broken else glass, stroke=None)]
    if not broken:
        out += [line(x + w / 2, y + 2, x + w / 2, y + h - 2, stroke=pal.WOOD_DARK, width=2),
                line(x + 2, y + h / 2, x + w - 2, y + h / 2, stroke=pal.WOOD_DARK, width=2),
                line(x + 4, y + h - 5, x + w / 2 - 3, y + 5, stroke=pal.HIGHLIGHT, width=1.6, stroke_opacity="0.5")]
        if shutters:
            out += [path(poly_d([(x - 7, y), (x, y), (x, y + h), (x - 7, y + h)]), fill=pal.CLOTH_BLUE, width=2),
                    path(poly_d([(x + w, y), (x + w + 7, y), (x + w + 7, y + h), (x + w, y + h)]), fill=pal.CLOTH_BLUE,
                         width=2)]
    else:
        out += [path(f"M{num(x + 3)} {num(y + 3)} L{num(x + w * 0.6)} {num(y + h * 0.5)} L{num(x + w * 0.3)} "
                     f"{num(y + h - 3)}", stroke=pal.STONE_LIGHT, width=1.2),
                path(poly_d([(x + w, y + 2), (x + w + 8, y + 6), (x + w + 6, y + h + 4), (x + w - 1, y + h)]),
                     fill=pal.CLOTH_BLUE_DARK, width=2)]
    return out


def door(x, y, w, h, broken=False):
    out = [path(f"M{num(x)} {num(y + h)} L{num(x)} {num(y + w / 2)} Q{num(x + w / 2)} {num(y - w * 0.1)} "
                f"{num(x + w)} {num(y + w / 2)} L{num(x + w)} {num(y + h)} Z", fill=pal.WOOD_DARK if not broken else
                "#3b2a1e", width=2.4)]
    if broken:
        out += plank(x + 2, y + h * 0.3, x + w + 6, y + h * 0.55, 5, pal.WOOD)
        out += plank(x - 2, y + h * 0.7, x + w - 4, y + h * 0.62, 5, pal.WOOD_DARK)
    else:
        out += [line(x + w / 3, y + w * 0.35, x + w / 3, y + h - 2, stroke=pal.WOOD_DEEP, width=1.4),
                line(x + 2 * w / 3, y + w * 0.35, x + 2 * w / 3, y + h - 2, stroke=pal.WOOD_DEEP, width=1.4),
                circle(x + w * 0.78, y + h * 0.6, 1.8, pal.GOLD)]
    return out


def tiles(x0, x1, y_eave, y_ridge, inset, rows, colour=pal.ROOF_DARK):
    """Tile rows across a roof slope (a trapezoid from the eave up to the ridge, `inset` narrower per side)."""
    out = []
    for i in range(1, rows):
        t = i / rows
        y = y_eave + (y_ridge - y_eave) * t
        xa = x0 + inset * t
        xb = x1 - inset * t
        out.append(path(f"M{num(xa + 2)} {num(y)} Q{num((xa + xb) / 2)} {num(y + 2.4)} {num(xb - 2)} {num(y)}",
                        stroke=colour, width=1.5))
    return out


def grass_tuft(x, y, size, seed, colour=pal.GRASS_DARK, light=pal.GRASS_LIGHT):
    rng = random.Random(seed)
    out = []
    for i in range(5):
        a = -math.pi / 2 + rng.uniform(-0.7, 0.7)
        length = size * rng.uniform(0.6, 1.0)
        bx = x + (i - 2) * size * 0.18
        tx, ty = bx + math.cos(a) * length, y + math.sin(a) * length
        out.append(path(f"M{num(bx - 1.6)} {num(y)} Q{num((bx + tx) / 2)} {num((y + ty) / 2)} {num(tx)} {num(ty)} "
                        f"Q{num((bx + tx) / 2 + 1.5)} {num((y + ty) / 2 + 1)} {num(bx + 1.6)} {num(y)} Z",
                        fill=colour if i % 2 else light, stroke=None))
    return out


def flame(x, y, h, phase=0):
    """A flame tongue from (x, y) up to height h; phase 0..2 bends it (frames of a flicker)."""
    lean = [0, 5, -4][phase % 3] * h / 30
    return [path(f"M{num(x - h * 0.32)} {num(y)} C{num(x - h * 0.4)} {num(y - h * 0.5)} {num(x + lean - 3)} "
                 f"{num(y - h * 0.65)} {num(x + lean)} {num(y - h)} C{num(x + lean + 4)} {num(y - h * 0.6)} "
                 f"{num(x + h * 0.42)} {num(y - h * 0.45)} {num(x + h * 0.32)} {num(y)} Z", fill=pal.FIRE,
                 stroke=pal.FIRE_DARK, width=2),
            path(f"M{num(x - h * 0.16)} {num(y)} C{num(x - h * 0.2)} {num(y - h * 0.3)} {num(x + lean * 0.6)} "
                 f"{num(y - h * 0.4)} {num(x + lean * 0.6)} {num(y - h * 0.62)} C{num(x + lean * 0.6 + 3)} "
                 f"{num(y - h * 0.35)} {num(x + h * 0.22)} {num(y - h * 0.25)} {num(x + h * 0.16)} {num(y)} Z",
                 fill=pal.FIRE_LIGHT, stroke=None)]


def smoke(x, y, r, opacity=0.85, seed=3):
    return [blob(x, y, r, r * 0.85, pal.SMOKE, pal.SMOKE_DARK, 1.8, count=8, jitter=0.14, seed=seed,
                 fill_opacity=num(opacity), stroke_opacity=num(opacity)),
            blob(x - r * 0.25, y - r * 0.3, r * 0.45, r * 0.3, pal.HIGHLIGHT, None, count=6, seed=seed + 1,
                 fill_opacity=num(opacity * 0.5))]


def sparkle(x, y, r, colour=pal.GOLD_LIGHT):
    return [path(f"M{num(x)} {num(y - r)} Q{num(x + r * 0.15)} {num(y - r * 0.15)} {num(x + r)} {num(y)} "
                 f"Q{num(x + r * 0.15)} {num(y + r * 0.15)} {num(x)} {num(y + r)} Q{num(x - r * 0.15)} "
                 f"{num(y + r * 0.15)} {num(x - r)} {num(y)} Q{num(x - r * 0.15)} {num(y - r * 0.15)} {num(x)} "
                 f"{num(y - r)} Z", fill=colour, stroke=pal.GOLD_DARK, width=1.2)]
