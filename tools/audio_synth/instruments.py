# Gentle instruments for the music, each a function (frequency, seconds held, velocity) → samples that ring out
# after the held time: plucked harp, soft pad, flute, bells, marimba, upright bass, and soft percussion.
# Renders are cached by their arguments, so repeated notes cost one render.
import functools
import math

from . import dsp
from .dsp import RATE, count


def note(name):
    """Frequency of a note name such as "C5", "F#4", "Bb3" (A4 = 440 Hz)."""
    return 440.0 * 2 ** ((midi(name) - 69) / 12)


def midi(name):
    steps = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}[name[0]]
    rest = name[1:]
    while rest[:1] in ("#", "b"):
        steps += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return steps + 12 * (int(rest) + 1)


def frequency(midi_number):
    return 440.0 * 2 ** ((midi_number - 69) / 12)


def _partials(freq, n, parts, attack):
    """Sum of (multiple, amplitude, decay seconds) partials of `freq` with a short raised-cosine attack."""
    out = dsp.silence(n)
    for mult, amp, dec in parts:
        f = freq * mult
        if f >= RATE * 0.45 or amp == 0:
            continue
        out = dsp.add(out, dsp.multiply(dsp.sine(f, n), dsp.scale(dsp.decay(n, dec), amp)))
    return dsp.ramp_in(out, attack)


@functools.lru_cache(maxsize=None)
def harp(freq, held, velocity=1.0):
    """A plucked string: harmonics weighted by the pluck point, upper ones shorter; damped after `held` + 0.4 s."""
    ring = min(held + 1.2, 3.0)
    n = count(ring)
    parts = []
    for k in range(1, 9):
        amp = abs(math.sin(math.pi * k * 0.18)) / k ** 1.25
        parts.append((k * (1 + 0.0004 * k * k), amp, 1.4 / (1 + 0.6 * (k - 1))))
    out = _partials(freq, n, parts, 0.003)
    out = dsp.multiply(out, dsp.hold_release(n, count(held + 0.4), count(0.6)))
    return tuple(dsp.scale(out, 0.5 * velocity))


@functools.lru_cache(maxsize=None)
def pizzicato(freq, held, velocity=1.0):
    """A short plucked note (a light guitar or pizzicato string)."""
    n = count(0.5)
    parts = [(k, abs(math.sin(math.pi * k * 0.3)) / k ** 1.1, 0.28 / (1 + 0.5 * (k - 1))) for k in range(1, 7)]
    out = _partials(freq, n, parts, 0.002)
    return tuple(dsp.ramp_out(dsp.scale(out, 0.5 * velocity), 0.05))


@functools.lru_cache(maxsize=None)
def pad(freq, held, velocity=1.0):
    """A soft string pad: three slightly detuned voices of a mellow saw (few harmonics), slow attack and release."""
    attack, release = min(0.35, held * 0.4), 0.8
    n = count(held + release)
    out = dsp.silence(n)
    for detune, phase in ((0.997, 0.0), (1.0, 1.3), (1.0035, 2.6)):
        for k, amp in ((1, 1.0), (2, 0.35), (3, 0.16), (4, 0.07)):
            out = dsp.add(out, dsp.scale(dsp.sine(freq * detune * k, n, phase * k), amp / 3))
    env = dsp.hold_release(n, count(held), count(release))
    out = dsp.ramp_in(dsp.multiply(out, env), attack)
    return tuple(dsp.scale(out, 0.22 * velocity))


@functools.lru_cache(maxsize=None)
def flute(freq, held, velocity=1.0):
    """A flute-like lead: a near-sine with a weak second and third harmonic, a breathy onset and a vibrato that
    comes in after the attack."""
    release = 0.12
    n = count(held + release)
    vib = dsp.sine(5.2, n)
    depth = [0.0045 * min(1.0, max(0.0, (i / RATE - 0.18) / 0.3)) for i in range(n)]
    w = 2 * math.pi * freq / RATE
    steps = [w * (1 + d * v) for d, v in zip(depth, vib)]
    phase = list(dsp._accumulate(steps))
    out = [math.sin(p) + 0.12 * math.sin(2 * p) + 0.05 * math.sin(3 * p) for p in phase]
    breath = dsp.bandpass(dsp.noise(n, int(freq)), freq * 2, 2.0)
    breath = dsp.multiply(breath, dsp.decay(n, 0.08))
    out = dsp.add(out, dsp.scale(breath, 0.25))
    env = dsp.hold_release(n, count(held), count(release))
    out = dsp.ramp_in(dsp.multiply(out, env), 0.05)
    return tuple(dsp.scale(out, 0.32 * velocity))


@functools.lru_cache(maxsize=None)
def bell(freq, held, velocity=1.0):
    """A small celesta-like bell: a hand bell's partial set, upper partials shorter."""
    n = count(2.4)
    parts = [(1.0, 1.0, 0.9), (2.0, 0.35, 0.5), (3.0, 0.12, 0.3), (4.07, 0.1, 0.2), (5.4, 0.05, 0.12)]
    out = _partials(freq, n, parts, 0.002)
    return tuple(dsp.ramp_out(dsp.scale(out, 0.3 * velocity), 0.3))


@functools.lru_cache(maxsize=None)
def marimba(freq, held, velocity=1.0):
    """A soft wooden bar: the fundamental, the bar's fourth partial and a faint tenth."""
    n = count(0.9)
    out = _partials(freq, n, [(1.0, 1.0, 0.3), (3.93, 0.2, 0.06), (9.2, 0.04, 0.02)], 0.002)
    return tuple(dsp.ramp_out(dsp.scale(out, 0.45 * velocity), 0.1))


@functools.lru_cache(maxsize=None)
def bass(freq, held, velocity=1.0):
    """A round upright bass: fundamental and two soft harmonics, a thumb thump, damped after the held time."""
    n = count(held + 0.25)
    out = _partials(freq, n, [(1, 1.0, 1.6), (2, 0.35, 0.6), (3, 0.12, 0.3)], 0.006)
    out = dsp.multiply(out, dsp.hold_release(n, count(held), count(0.25)))
    return tuple(dsp.scale(out, 0.55 * velocity))


# ---- Percussion (pitch argument unused; one render each) ----


@functools.lru_cache(maxsize=None)
def kick(_freq=0.0, _held=0.0, velocity=1.0):
    """A soft, round kick: a sine falling from 110 to 50 Hz."""
    n = count(0.35)
    f = [50 + 60 * math.exp(-i / (0.03 * RATE)) for i in range(n)]
    phase = list(dsp._accumulate(2 * math.pi * x / RATE for x in f))
    out = dsp.multiply(list(map(math.sin, phase)), dsp.decay(n, 0.12))
    return tuple(dsp.ramp_out(dsp.ramp_in(dsp.scale(out, 0.7 * velocity), 0.002), 0.05))


@functools.lru_cache(maxsize=None)
def shaker(_freq=0.0, _held=0.0, velocity=1.0):
    """A soft shaker: high band of noise, a quick swell and fall."""
    n = count(0.09)
    out = dsp.bandpass(dsp.noise(n, 7), 6500, 1.5)
    env = [math.sin(math.pi * min(1.0, i / (0.012 * RATE)) / 2) * math.exp(-max(0, i - 0.012 * RATE) / (0.025 * RATE))
           for i in range(n)]
    return tuple(dsp.ramp_out(dsp.scale(dsp.multiply(out, env), 0.35 * velocity), 0.01))


@functools.lru_cache(maxsize=None)
def woodblock(freq=900.0, _held=0.0, velocity=1.0):
    """A hollow woodblock tick."""
    n = count(0.15)
    body = _partials(freq, n, [(1.0, 1.0, 0.03), (1.48, 0.5, 0.02), (2.6, 0.2, 0.01)], 0.0008)
    return tuple(dsp.ramp_out(dsp.scale(body, 0.35 * velocity), 0.02))


@functools.lru_cache(maxsize=None)
def brush(_freq=0.0, _held=0.0, velocity=1.0):
    """A brushed snare: mid-high noise with a soft body."""
    n = count(0.22)
    out = dsp.bandpass(dsp.noise(n, 5), 3000, 0.8)
    out = dsp.multiply(out, dsp.decay(n, 0.06))
    body = _partials(190, n, [(1.0, 0.4, 0.04)], 0.001)
    return tuple(dsp.ramp_out(dsp.ramp_in(dsp.scale(dsp.add(out, body), 0.4 * velocity), 0.003), 0.03))


INSTRUMENTS = {
    "harp": harp, "pizz": pizzicato, "pad": pad, "flute": flute, "bell": bell, "marimba": marimba, "bass": bass,
    "kick": kick, "shaker": shaker, "wood": woodblock, "brush": brush,
}
