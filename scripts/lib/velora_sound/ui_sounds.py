# The level interface's sounds: soft wooden clicks and thuds, paper swooshes, a ticking woodblock, small
# chimes, a plucked fanfare and fireworks. Each function returns float samples at synth.RATE, peak −6 dBFS.
import random

from . import synth as s
from .synth import Track, note


def click():
    """A short wooden tick: a bright bar partial dropping in pitch over a click of filtered noise."""
    t = Track(0.09)
    t.add(0, s.tone(0.06, 1900, 1450, attack=0.0008, decay=0.012, harmonics=((1, 1.0), (2.1, 0.3)), glide=0.01))
    t.add(0, s.shaped(s.bandpass(s.noise(0.02, 11), 3200, 1.2), 0.0004, 0.003), 0.8)
    t.add(0.001, s.tone(0.06, 620, 540, attack=0.001, decay=0.018, glide=0.02), 0.35)
    return t.render(seconds=0.09)


def hover():
    """A soft, rising 'tup': a rounded sine with a touch of breath."""
    t = Track(0.12)
    t.add(0, s.tone(0.11, 1050, 1320, attack=0.008, decay=0.035, harmonics=((1, 1.0), (2, 0.12)), glide=0.03))
    t.add(0, s.shaped(s.lowpass(s.noise(0.05, 12), 2500), 0.004, 0.01), 0.15)
    return t.render(seconds=0.12)


def ring_open():
    """The context menu opening: a quick paper swish and two soft rising bar notes."""
    t = Track(0.42)
    swish = s.noise(0.2, 13)
    swish = s.bandpass(swish, lambda i: 900 + 4200 * i / s.count(0.2), 0.9)
    t.add(0, s.swell(swish, 0.07, 0.12), 0.35)
    t.add(0.05, s.marimba(0.3, note("E5"), 0.12), 0.8)
    t.add(0.13, s.marimba(0.29, note("B5"), 0.12), 0.7)
    return t.render(seconds=0.42)


def refusal():
    """A refused order: a soft, low 'bonk' whose pitch sags, with a muffled knock under it."""
    t = Track(0.32)
    t.add(0, s.tone(0.3, 260, 175, attack=0.004, decay=0.09, harmonics=((1, 1.0), (2, 0.25), (3, 0.08)),
                    glide=0.06))
    t.add(0, s.shaped(s.lowpass(s.noise(0.05, 14), 500), 0.001, 0.012), 0.6)
    return t.render(seconds=0.32)


def no_resource():
    """Missing resources: a dull wooden thud — a low body, a hollow knock and a puff of low noise."""
    t = Track(0.36)
    t.add(0, s.tone(0.34, 120, 92, attack=0.002, decay=0.085, harmonics=((1, 1.0), (2, 0.2)), glide=0.05))
    t.add(0, s.partials(0.2, 330, [(1.0, 0.5, 0.03), (2.3, 0.2, 0.015)]), 0.8)
    t.add(0, s.shaped(s.lowpass(s.noise(0.08, 15), 420), 0.001, 0.02), 1.1)
    return t.render(seconds=0.36)


def star_off():
    """A star lost from the bar: two soft falling glassy notes and a fading shimmer."""
    t = Track(0.9)
    t.add(0, s.bell(0.5, note("G5"), 0.22), 0.8)
    t.add(0.16, s.bell(0.7, note("D5"), 0.3), 0.9)
    t.add(0.16, s.tone(0.6, note("D5") * 0.5, attack=0.02, decay=0.25), 0.25)
    shimmer = s.highpass(s.noise(0.5, 16), 5000)
    t.add(0.05, s.swell(shimmer, 0.05, 0.4), 0.06)
    return t.render(seconds=0.9)


def time_warning():
    """Time is running out: one second of tick-tock on a woodblock, four strokes."""
    t = Track(1.0)
    for k in range(4):
        freq = 980 if k % 2 == 0 else 820
        t.add(k * 0.25, s.woodblock(0.2, freq, 17 + k), 1.0 if k % 2 == 0 else 0.85)
    return t.render(seconds=1.0)


def goal_complete():
    """A goal reached: a small two-note chime (fifth up) with a soft octave below."""
    t = Track(1.0)
    t.add(0, s.bell(0.7, note("C6"), 0.35), 0.75)
    t.add(0.11, s.bell(0.89, note("G6"), 0.4), 0.7)
    t.add(0.11, s.tone(0.8, note("G5"), attack=0.01, decay=0.3), 0.2)
    return t.render(seconds=1.0)


def win():
    """The level won: a short fanfare on plucked strings — a rising arpeggio, a lift and a strummed chord."""
    t = Track(3.0)
    run = [(0.0, "G4"), (0.12, "C5"), (0.24, "E5"), (0.36, "G5"), (0.6, "E5"), (0.72, "G5")]
    for k, (at, name) in enumerate(run):
        t.add(at, s.pluck(0.6, note(name), decay=0.35, brightness=0.6, seed=20 + k), 0.8)
    chord = ["C3", "G3", "C4", "E4", "G4", "C5", "E5"]
    for k, name in enumerate(chord):
        t.add(0.96 + k * 0.018, s.pluck(2.0, note(name), decay=0.9, brightness=0.5, seed=30 + k),
              0.32 if k else 0.5)
    t.add(0.96, s.pluck(2.0, note("C6"), decay=0.8, brightness=0.65, seed=40), 0.8)
    t.add(1.5, s.pluck(1.4, note("G5"), decay=0.6, brightness=0.55, seed=41), 0.35)
    t.add(1.74, s.pluck(1.2, note("C6"), decay=0.6, brightness=0.55, seed=42), 0.4)
    return t.render(seconds=3.0)


def fireworks():
    """Fireworks: a few soft thumps, each followed by a spray of crackles that thins out."""
    rng = random.Random(50)
    t = Track(3.0)
    for k, at in enumerate((0.05, 0.55, 0.95, 1.6, 2.05)):
        t.add(at, s.tone(0.25, 95, 60, attack=0.002, decay=0.06, glide=0.04), 0.9)
        t.add(at, s.shaped(s.lowpass(s.noise(0.12, 60 + k), 900), 0.001, 0.025), 1.0)
        sparks = rng.randint(18, 30)
        for j in range(sparks):
            when = at + 0.08 + rng.expovariate(1 / 0.22)
            if when > 2.9:
                continue
            crack = s.shaped(s.bandpass(s.noise(0.012, 100 + 40 * k + j), rng.uniform(2500, 6000), 2.0), 0.0003,
                             0.0018)
            t.add(when, crack, rng.uniform(0.25, 0.7) * max(0.15, 1 - (when - at) / 0.9))
    return t.render(seconds=3.0)


def window_open():
    """A window opens: a parchment unrolling — a rising swish — and a soft wooden tap as it settles."""
    t = Track(0.34)
    n = s.count(0.26)
    swish = s.bandpass(s.noise(0.26, 70), lambda i: 700 + 2600 * i / n, 0.8)
    t.add(0, s.swell(swish, 0.14, 0.12), 0.5)
    t.add(0.2, s.marimba(0.14, note("A4"), 0.05), 0.6)
    t.add(0.2, s.shaped(s.lowpass(s.noise(0.03, 71), 1200), 0.0008, 0.006), 0.4)
    return t.render(seconds=0.34)


def window_close():
    """A window closes: a falling swish and a low tap."""
    t = Track(0.3)
    n = s.count(0.2)
    swish = s.bandpass(s.noise(0.2, 72), lambda i: 3000 - 2300 * i / n, 0.8)
    t.add(0, s.swell(swish, 0.06, 0.14), 0.5)
    t.add(0.15, s.marimba(0.14, note("E4"), 0.045), 0.6)
    t.add(0.15, s.shaped(s.lowpass(s.noise(0.03, 73), 900), 0.0008, 0.006), 0.4)
    return t.render(seconds=0.3)


# File stem -> (drawing function, description for the clip asset's comment line).
SOUNDS = {
    "ui_click": (click, "button click"),
    "ui_hover": (hover, "pointer over a button"),
    "ui_ring_open": (ring_open, "the context menu opens"),
    "ui_refusal": (refusal, "an order is refused (soft low bonk)"),
    "ui_no_resource": (no_resource, "not enough resources (dull wooden thud)"),
    "ui_star_off": (star_off, "a star is lost from the star bar"),
    "ui_time_warning": (time_warning, "time is running out (ticking woodblock)"),
    "ui_goal_complete": (goal_complete, "a goal is reached (small chime)"),
    "ui_win": (win, "the level is won (plucked fanfare)"),
    "ui_fireworks": (fireworks, "fireworks over the win window"),
    "ui_window_open": (window_open, "a window opens"),
    "ui_window_close": (window_close, "a window closes"),
}
