# Effect frames used in chapter I: a smoke puff (chimneys, fires), a sparkle (keepsakes, rewards, upgrades), a
# dust cloud (clearing debris, sawing, hammering) and a small fire (burning haystacks). Frames play in order.
import math
import random

from . import palette as pal
from .registry import kit, register
from .shapes import flame, smoke, sparkle
from .svg import Canvas, blob, circle, num


def smoke_puff(frame):
    c = Canvas(f"smoke_puff_{frame}", 80, 90, ground=(40, 80), title=f"Smoke puff, frame {frame} of 4")
    # rises, grows and fades
    r = [10, 15, 19, 22][frame - 1]
    y = [70, 56, 42, 28][frame - 1]
    alpha = [0.9, 0.8, 0.6, 0.35][frame - 1]
    c.add(smoke(40 + (frame - 1) * 2, y, r, alpha, seed=frame))
    if frame > 1:
        c.add(smoke(30 - frame, y + r * 0.7, r * 0.5, alpha * 0.8, seed=frame + 10))
    return c


def sparkle_frame(frame):
    c = Canvas(f"sparkle_{frame}", 64, 64, ground=(32, 32), title=f"Sparkle, frame {frame} of 3")
    glow = c.radial([(0, pal.GOLD_LIGHT, 0.8), (1, pal.GOLD_LIGHT, 0)])
    size = [0.55, 1.0, 0.7][frame - 1]
    c.add(circle(32, 32, 26 * size, glow), sparkle(32, 32, 20 * size, pal.HIGHLIGHT))
    for i, (x, y, s) in enumerate(((14, 16, 6), (50, 14, 5), (52, 48, 7), (12, 50, 4))):
        if (i + frame) % 3:
            c.add(sparkle(x, y, s * (0.6 + 0.2 * frame), pal.GOLD_LIGHT))
    return c


def dust(frame):
    c = Canvas(f"dust_{frame}", 150, 80, ground=(75, 68), title=f"Dust cloud, frame {frame} of 3")
    rng = random.Random(2)
    spread = [0.6, 1.0, 1.3][frame - 1]
    alpha = [0.85, 0.65, 0.35][frame - 1]
    for i in range(5):
        a = math.pi * (i / 4)
        x = 75 - math.cos(a) * 32 * spread
        y = 60 - math.sin(a) * 18 * spread + rng.uniform(-3, 3)
        c.add(blob(x, y, 15 * spread, 11 * spread, pal.DIRT_LIGHT, pal.DIRT_DARK, 1.4, count=7, seed=i + frame,
                   fill_opacity=num(alpha), stroke_opacity=num(alpha)))
    for i in range(4):
        x, y = 36 + i * 26, 50 - frame * 6 - (i % 2) * 8
        c.add(circle(x, y, 2, pal.DIRT_DARK, fill_opacity=num(alpha)))
    return c


def fire(frame):
    c = Canvas(f"fire_{frame}", 60, 80, ground=(30, 72), title=f"Fire, frame {frame} of 3")
    c.add(circle(30, 48, 28, c.radial([(0, pal.FIRE_LIGHT, 0.55), (1, pal.FIRE, 0)])))
    c.add(flame(22, 72, 34, frame - 1), flame(38, 72, 44, frame), flame(30, 72, 26, frame + 1))
    return c


def register_all():
    for f in range(1, 5):
        register(kit("effects", f"smoke_puff_{f}"), lambda f=f: smoke_puff(f), "effects", "Smoke puff", f"{f}/4",
                 kind="effect", frames=4)
    for f in range(1, 4):
        register(kit("effects", f"sparkle_{f}"), lambda f=f: sparkle_frame(f), "effects", "Sparkle", f"{f}/3",
                 kind="effect", frames=3)
    for f in range(1, 4):
        register(kit("effects", f"dust_{f}"), lambda f=f: dust(f), "effects", "Dust", f"{f}/3", kind="effect", frames=3)
    for f in range(1, 4):
        register(kit("effects", f"fire_{f}"), lambda f=f: fire(f), "effects", "Fire", f"{f}/3", kind="effect", frames=3)
