# A small synthesiser for interface sounds (Python standard library only): tones with envelopes and pitch
# glides, plucked strings, struck bars and bells, filtered noise, a mixing track and a 16-bit WAV writer.
# Every function is deterministic: noise comes from random.Random with a fixed seed.
import array
import io
import math
import random
import sys
import wave

RATE = 44100
TAU = 2 * math.pi


def count(seconds):
    return max(0, int(round(seconds * RATE)))


def note(name):
    """Frequency of a note name such as "C5", "F#4", "Bb3" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}[name[0]]
    rest = name[1:]
    if rest[:1] == "#":
        steps, rest = steps + 1, rest[1:]
    elif rest[:1] == "b":
        steps, rest = steps - 1, rest[1:]
    return 440.0 * 2 ** ((steps + 12 * (int(rest) - 4)) / 12)


def envelope(i, attack, decay):
    """A struck envelope: a short raised-cosine attack, then exponential decay (`decay` = time constant)."""
    t = i / RATE
    if t < attack:
        return 0.5 - 0.5 * math.cos(math.pi * t / attack)
    return math.exp(-(t - attack) / decay)


def fade_tail(samples, seconds=0.02):
    """Fades the last `seconds` to silence so a cut-off tail never clicks."""
    n = min(len(samples), count(seconds))
    for k in range(n):
        samples[len(samples) - n + k] *= 0.5 + 0.5 * math.cos(math.pi * (k + 1) / n)
    return samples


def tone(seconds, freq, freq_end=None, attack=0.004, decay=0.1, harmonics=((1, 1.0),), glide=0.05):
    """A sine-based tone: partials (multiple, amplitude) over a pitch that glides exponentially from `freq`
    to `freq_end` with time constant `glide`; higher partials decay faster (by their multiple)."""
    n = count(seconds)
    out = [0.0] * n
    phase = [0.0] * len(harmonics)
    end = freq if freq_end is None else freq_end
    for i in range(n):
        t = i / RATE
        f = end + (freq - end) * math.exp(-t / glide) if glide > 0 else freq
        env = envelope(i, attack, decay)
        s = 0.0
        for k, (mult, amp) in enumerate(harmonics):
            phase[k] += TAU * f * mult / RATE
            s += amp * math.sin(phase[k]) * (env ** (0.6 + 0.4 * mult) if mult > 1 else env)
        out[i] = s
    return fade_tail(out)


def partials(seconds, freq, parts, attack=0.002):
    """A struck body from inharmonic partials: (ratio, amplitude, decay seconds) each."""
    n = count(seconds)
    out = [0.0] * n
    for ratio, amp, decay in parts:
        w = TAU * freq * ratio / RATE
        if freq * ratio >= RATE / 2:
            continue
        for i in range(n):
            out[i] += amp * math.sin(w * i) * envelope(i, attack, decay)
    return fade_tail(out)


def marimba(seconds, freq, decay=0.25):
    """A soft wooden bar: fundamental, the bar's fourth partial and a faint tenth, the upper ones short."""
    return partials(seconds, freq, [(1.0, 1.0, decay), (3.93, 0.22, decay * 0.25), (9.2, 0.05, decay * 0.1)])


def woodblock(seconds, freq, seed):
    """A hollow woodblock tick: two close bright partials that die fast, plus a click of noise."""
    body = partials(seconds, freq, [(1.0, 1.0, 0.035), (1.48, 0.55, 0.025), (2.6, 0.25, 0.012)], attack=0.0008)
    click = bandpass(noise(seconds, seed), freq * 2.2, 1.4)
    for i in range(len(click)):
        click[i] *= envelope(i, 0.0005, 0.004) * 0.5
    return mix_into(body, click)


def bell(seconds, freq, decay=0.6):
    """A small glassy bell: the minor-third-and-fifth partial set of a hand bell, upper partials shorter."""
    return partials(seconds, freq, [(1.0, 1.0, decay), (2.0, 0.45, decay * 0.6), (2.76, 0.35, decay * 0.45),
                                    (4.07, 0.18, decay * 0.3), (5.4, 0.1, decay * 0.2)], attack=0.0015)


def pluck(seconds, freq, decay=0.9, brightness=0.55, position=0.22, seed=1):
    """A plucked string: harmonics shaped by the pluck position, the upper ones fading sooner, and a short
    noise transient for the finger."""
    n = count(seconds)
    out = [0.0] * n
    k = 1
    while k <= 14 and freq * k < RATE / 2.2:
        amp = abs(math.sin(math.pi * k * position)) / k ** (1.6 - brightness)
        d = decay / (1 + 0.45 * (k - 1))
        w = TAU * freq * k / RATE
        detune = 1 + 0.0006 * k * k  # a little string stiffness
        for i in range(n):
            out[i] += amp * math.sin(w * detune * i) * envelope(i, 0.0015, d)
        k += 1
    finger = lowpass(noise(min(seconds, 0.03), seed), freq * 3)
    for i in range(len(finger)):
        out[i] += finger[i] * envelope(i, 0.0005, 0.005) * 0.3
    return fade_tail(out)


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(count(seconds))]


def lowpass(samples, cutoff):
    """One-pole low-pass; `cutoff` in Hz, or a function of the sample index giving it."""
    out = [0.0] * len(samples)
    y = 0.0
    for i, x in enumerate(samples):
        fc = cutoff(i) if callable(cutoff) else cutoff
        a = 1 - math.exp(-TAU * fc / RATE)
        y += a * (x - y)
        out[i] = y
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - y for x, y in zip(samples, low)]


def bandpass(samples, centre, q=1.0):
    """A resonant band-pass (biquad, constant peak gain); `centre` in Hz or a function of the sample index."""
    out = [0.0] * len(samples)
    x1 = x2 = y1 = y2 = 0.0
    for i, x in enumerate(samples):
        fc = centre(i) if callable(centre) else centre
        w = TAU * min(fc, RATE * 0.45) / RATE
        alpha = math.sin(w) / (2 * q)
        a0 = 1 + alpha
        b0, b2 = alpha / a0, -alpha / a0
        a1, a2 = -2 * math.cos(w) / a0, (1 - alpha) / a0
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def shaped(samples, attack, decay):
    return [s * envelope(i, attack, decay) for i, s in enumerate(samples)]


def swell(samples, seconds_up, seconds_down):
    """A rise and fall (raised cosines) over the samples: for swooshes."""
    up, down = count(seconds_up), count(seconds_down)
    out = list(samples)
    for i in range(len(out)):
        if i < up:
            g = 0.5 - 0.5 * math.cos(math.pi * i / up)
        elif i < up + down:
            g = 0.5 + 0.5 * math.cos(math.pi * (i - up) / down)
        else:
            g = 0.0
        out[i] *= g
    return out


def mix_into(base, other, at=0, gain=1.0):
    """Adds `other` into `base` from sample `at` (growing `base` when needed); returns `base`."""
    end = at + len(other)
    if end > len(base):
        base.extend([0.0] * (end - len(base)))
    for i, s in enumerate(other):
        base[at + i] += s * gain
    return base


class Track:
    """A mono mix: sounds placed at times, then normalised to a peak level."""

    def __init__(self, seconds=0.0):
        self.samples = [0.0] * count(seconds)

    def add(self, at_seconds, samples, gain=1.0):
        mix_into(self.samples, samples, count(at_seconds), gain)
        return self

    def render(self, peak_db=-6.0, seconds=None):
        out = list(self.samples)
        if seconds is not None:
            n = count(seconds)
            out = (out + [0.0] * n)[:n]
        top = max((abs(s) for s in out), default=0.0)
        if top > 0:
            g = 10 ** (peak_db / 20) / top
            out = [s * g for s in out]
        return fade_tail(out, 0.01)


def wav_bytes(samples):
    """16-bit mono PCM WAV at RATE from float samples in [-1, 1]."""
    pcm = array.array("h", (max(-32767, min(32767, int(round(s * 32767)))) for s in samples))
    if sys.byteorder != "little":
        pcm.byteswap()  # WAV samples are little-endian
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm.tobytes())
    return buffer.getvalue()


def read_wav(data):
    """(rate, channels, sample width, samples as ints) of WAV bytes."""
    with wave.open(io.BytesIO(data), "rb") as src:
        frames = src.readframes(src.getnframes())
        pcm = array.array("h")
        pcm.frombytes(frames)
        if sys.byteorder != "little":
            pcm.byteswap()
        return src.getframerate(), src.getnchannels(), src.getsampwidth(), list(pcm)
