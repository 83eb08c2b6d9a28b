# Signal building blocks at a fixed sample rate, written with C-speed iterators (itertools, map, operator) so that
# whole tracks render in seconds: oscillators with decays, envelopes, filters, a block-wise reverb and mixing.
# Every function is deterministic; noise comes from random.Random with a fixed seed.
import itertools
import math
import operator
import random

RATE = 22050
TAU = 2 * math.pi
_add, _mul = operator.add, operator.mul
_repeat, _accumulate = itertools.repeat, itertools.accumulate


def count(seconds):
    return max(0, int(round(seconds * RATE)))


def silence(n):
    return [0.0] * n


def sine(freq, n, phase=0.0):
    """n samples of a sine at `freq` Hz (0 above the Nyquist limit)."""
    if freq <= 0 or freq >= RATE / 2:
        return silence(n)
    w = TAU * freq / RATE
    return list(map(math.sin, _accumulate(_repeat(w, n - 1), initial=phase)))[:n] if n > 0 else []


def decay(n, seconds):
    """Exponential decay from 1 with time constant `seconds`."""
    if n <= 0:
        return []
    r = math.exp(-1.0 / (seconds * RATE))
    return list(_accumulate(_repeat(r, n - 1), _mul, initial=1.0))


def scale(samples, gain):
    return list(map(_mul, samples, _repeat(gain, len(samples))))


def multiply(a, b):
    return list(map(_mul, a, b))


def add(a, b):
    """Sum of two signals; the result is as long as the longer."""
    if len(a) < len(b):
        a, b = b, a
    out = list(a)
    out[: len(b)] = map(_add, out[: len(b)], b)
    return out


def mix_into(base, other, at=0, gain=1.0):
    """Adds `other` × gain into `base` from sample `at`, growing `base` when needed; returns `base`."""
    if at < 0:
        other, at = other[-at:], 0
    end = at + len(other)
    if end > len(base):
        base.extend(silence(end - len(base)))
    if gain != 1.0:
        other = map(_mul, other, _repeat(gain, len(other)))
    base[at:end] = map(_add, base[at:end], other)
    return base


def ramp_in(samples, seconds):
    """A raised-cosine fade-in over the first `seconds`."""
    n = min(len(samples), count(seconds))
    for i in range(n):
        samples[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n)
    return samples


def ramp_out(samples, seconds):
    """A raised-cosine fade-out over the last `seconds`, ending at silence."""
    n = min(len(samples), count(seconds))
    start = len(samples) - n
    for k in range(n):
        samples[start + k] *= 0.5 + 0.5 * math.cos(math.pi * (k + 1) / n)
    return samples


def hold_release(n, hold, release):
    """An envelope at 1 for `hold` samples, then a raised-cosine fall over `release` samples, then 0."""
    hold = min(hold, n)
    env = [1.0] * hold
    rel = min(release, n - hold)
    env += [0.5 + 0.5 * math.cos(math.pi * (k + 1) / rel) for k in range(rel)] if rel > 0 else []
    return env + silence(n - len(env))


def noise(n, seed):
    rng = random.Random(seed)
    u = rng.random
    return [2.0 * u() - 1.0 for _ in range(n)]


def lowpass(samples, cutoff):
    """One-pole low-pass at `cutoff` Hz."""
    a = 1 - math.exp(-TAU * cutoff / RATE)
    b = 1 - a
    out = [0.0] * len(samples)
    y = 0.0
    for i, x in enumerate(samples):
        y = b * y + a * x
        out[i] = y
    return out


def highpass(samples, cutoff):
    return list(map(operator.sub, samples, lowpass(samples, cutoff)))


def bandpass(samples, centre, q=1.0):
    """A resonant band-pass (biquad, constant peak gain) at a fixed `centre` in Hz."""
    w = TAU * min(centre, RATE * 0.45) / RATE
    alpha = math.sin(w) / (2 * q)
    a0 = 1 + alpha
    b0, b2 = alpha / a0, -alpha / a0
    a1, a2 = -2 * math.cos(w) / a0, (1 - alpha) / a0
    out = [0.0] * len(samples)
    x1 = x2 = y1 = y2 = 0.0
    for i, x in enumerate(samples):
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def comb(samples, delay, feedback):
    """y[n] = x[n] + g·y[n−D], computed a block of D samples at a time (each block only needs the last)."""
    y = list(samples)
    for start in range(delay, len(y), delay):
        end = min(start + delay, len(y))
        y[start:end] = map(_add, y[start:end], map(_mul, y[start - delay : end - delay], _repeat(feedback, delay)))
    return y


def allpass(samples, delay, g):
    """Schroeder all-pass y[n] = −g·x[n] + x[n−D] + g·y[n−D], block-wise like comb."""
    y = scale(samples, -g)
    for start in range(delay, len(y), delay):
        end = min(start + delay, len(y))
        fed = map(_add, samples[start - delay : end - delay], map(_mul, y[start - delay : end - delay], _repeat(g, delay)))
        y[start:end] = map(_add, y[start:end], fed)
    return y


def reverb(samples, size=1.0, damping=3500.0):
    """A small room: four parallel combs and two all-passes (Schroeder) over a darkened copy; the wet signal."""
    dark = lowpass(samples, damping)
    wet = silence(len(samples))
    for ms, g in ((29.7, 0.80), (37.1, 0.78), (41.1, 0.76), (43.7, 0.74)):
        wet = add(wet, comb(dark, count(ms * size / 1000.0), g))
    wet = allpass(wet, count(5.0 / 1000.0), 0.7)
    wet = allpass(wet, count(1.7 / 1000.0), 0.7)
    return scale(wet, 0.25)


def peak(samples):
    return max(map(abs, samples), default=0.0)


def normalise(samples, peak_db):
    top = peak(samples)
    return scale(samples, 10 ** (peak_db / 20) / top) if top > 0 else list(samples)


def remove_dc(samples):
    mean = math.fsum(samples) / len(samples) if samples else 0.0
    return list(map(operator.sub, samples, _repeat(mean, len(samples))))
