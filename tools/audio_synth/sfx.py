# The sound effects of the first chapter: work loops, one-shots of the world and ambient loops, built from noise
# bursts, struck bodies and small tunes. Each function returns float samples (peak set by the generator).
import math

from . import dsp
from .dsp import RATE, count
from .instruments import bell, marimba, note, pizzicato, woodblock


def _burst(seconds, seed, centre, q, attack, decay_s):
    """Band-passed noise with a quick attack and an exponential fall."""
    n = count(seconds)
    out = dsp.bandpass(dsp.noise(n, seed), centre, q)
    return dsp.ramp_out(dsp.ramp_in(dsp.multiply(out, dsp.decay(n, decay_s)), attack), min(0.02, seconds / 4))


def _thud(seconds, freq, decay_s, seed):
    """A struck wooden body: a low partial pair and a short knock of low noise."""
    n = count(seconds)
    body = dsp.add(dsp.multiply(dsp.sine(freq, n), dsp.decay(n, decay_s)),
                   dsp.scale(dsp.multiply(dsp.sine(freq * 2.3, n), dsp.decay(n, decay_s * 0.4)), 0.4))
    knock = dsp.multiply(dsp.lowpass(dsp.noise(n, seed), 900), dsp.decay(n, 0.012))
    return dsp.ramp_out(dsp.ramp_in(dsp.add(body, dsp.scale(knock, 0.8)), 0.001), 0.02)


def _circular_bed(seconds, make, fade=0.5):
    """A continuous bed (noise through filters) that loops: `make(n)` renders n samples; the half-second past the
    end is cross-faded (equal power) into the start, so the last sample runs on into the first."""
    n, m = count(seconds), count(fade)
    bed = make(n + m)
    out = bed[:n]
    for i in range(m):
        g = 0.5 * math.pi * i / m
        out[i] = bed[i] * math.sin(g) + bed[n + i] * math.cos(g)
    return out


def _loop(seconds, hits):
    """A seamless loop of `seconds`: (time, samples, gain) hits, whatever rings past the end wraps to the start."""
    n = count(seconds)
    buf = dsp.silence(n)
    for at, samples, gain in hits:
        dsp.mix_into(buf, list(samples), count(at), gain)
    tail = buf[n:]
    del buf[n:]
    while tail:
        dsp.mix_into(buf, tail[:n], 0)
        tail = tail[n:]
    return dsp.remove_dc(buf)


def _one_shot(seconds, hits):
    buf = dsp.silence(count(seconds))
    for at, samples, gain in hits:
        dsp.mix_into(buf, list(samples), count(at), gain)
    del buf[count(seconds):]
    return dsp.ramp_out(dsp.remove_dc(buf), 0.03)


# ---- Work loops ----


def saw():
    """Sawing: two strokes a second, each a rasping band of noise whose pitch follows the stroke."""
    hits = []
    for k, (centre, seed) in enumerate(((2300, 1), (1900, 2), (2300, 3), (1900, 4))):
        n = count(0.42)
        stroke = dsp.bandpass(dsp.noise(n, seed), centre, 3.0)
        teeth = [0.55 + 0.45 * math.sin(2 * math.pi * 38 * i / RATE) for i in range(n)]
        swell = [math.sin(math.pi * i / n) ** 0.7 for i in range(n)]
        hits.append((k * 0.5, dsp.multiply(dsp.multiply(stroke, teeth), swell), 1.0))
    return _loop(2.0, hits)


def axe_chop():
    """Chopping wood: a sharp bite and a hollow knock, every 0.8 s."""
    chop = dsp.add(_burst(0.05, 21, 2600, 1.2, 0.0005, 0.008), _thud(0.35, 190, 0.06, 22))
    return _loop(1.6, [(0.0, chop, 1.0), (0.8, chop, 0.9)])


def hammer():
    """Hammering: a bright struck nail and the plank under it, three blows and a pause."""
    blow = dsp.add(_thud(0.3, 240, 0.05, 31), dsp.scale(_burst(0.12, 32, 4200, 6.0, 0.0005, 0.03), 0.7))
    return _loop(1.6, [(0.0, blow, 1.0), (0.35, blow, 0.85), (0.7, blow, 0.95)])


def dig():
    """Digging: the spade going into earth (a dull crunch), then the soil thrown off (a soft hiss)."""
    crunch = dsp.add(_burst(0.18, 41, 700, 0.8, 0.004, 0.05), dsp.scale(_thud(0.2, 110, 0.05, 42), 0.6))
    toss = _burst(0.3, 43, 2500, 0.6, 0.05, 0.1)
    return _loop(1.4, [(0.0, crunch, 1.0), (0.55, toss, 0.4)])


def sweep():
    """Sweeping: broad strokes of soft noise, back and forth."""
    hits = []
    for k in range(3):
        n = count(0.45)
        stroke = dsp.highpass(dsp.bandpass(dsp.noise(n, 50 + k), 4200 - 600 * (k % 2), 0.7), 800)
        swell = [math.sin(math.pi * i / n) ** 1.5 for i in range(n)]
        hits.append((k * 0.5, dsp.multiply(stroke, swell), 1.0))
    return _loop(1.5, hits)


def pour():
    """Pouring: a bubbling stream, little pitched bubbles over a soft rushing band."""
    rush = _circular_bed(2.0, lambda n: dsp.scale(dsp.bandpass(dsp.noise(n, 61), 1200, 0.7), 0.5))
    hits = [(0.0, rush, 1.0)]
    rng = dsp.random.Random(62)
    for k in range(26):
        at = k * 2.0 / 26 + rng.uniform(0, 0.03)
        f = rng.uniform(500, 1100)
        m = count(0.06)
        chirp = [math.sin(2 * math.pi * f * (1 + 6 * i / m) * i / RATE) * math.exp(-i / (0.015 * RATE))
                 for i in range(m)]
        hits.append((at, dsp.ramp_in(chirp, 0.002), rng.uniform(0.2, 0.4)))
    return _loop(2.0, hits)


# ---- World one-shots ----


def debris_poof():
    """Debris cleared: a soft puff of air and dust settling, with a rising sparkle."""
    puff = _burst(0.5, 71, 900, 0.6, 0.01, 0.12)
    sparkle = [(0.08 + 0.05 * k, bell(note(n), 0.2), 0.18) for k, n in enumerate(("E6", "G6", "C7"))]
    return _one_shot(0.8, [(0.0, puff, 1.0)] + sparkle)


def building_complete():
    """A building done: a bright plucked C-major arpeggio and a bell on top."""
    notes = [(0.0, "C5"), (0.09, "E5"), (0.18, "G5"), (0.27, "C6")]
    hits = [(at, pizzicato(note(n), 0.4), 0.8) for at, n in notes]
    hits.append((0.36, bell(note("G6"), 0.6), 0.6))
    return _one_shot(1.6, hits)


def pack_produced():
    """A pack made: two quick rising marimba notes."""
    return _one_shot(0.6, [(0.0, marimba(note("G5"), 0.2), 1.0), (0.08, marimba(note("D6"), 0.2), 0.9)])


def pack_picked_up():
    """A pack picked up: a soft thump of cloth and a short rising blip."""
    thump = _thud(0.2, 160, 0.04, 81)
    blip = [(0.04, marimba(note("A5"), 0.1), 0.5)]
    return _one_shot(0.45, [(0.0, thump, 0.7)] + blip)


def backpack_unload():
    """A backpack emptied at the base: a rustle, then a few small things tumbling onto a heap."""
    rustle = _burst(0.25, 91, 3000, 0.7, 0.02, 0.07)
    drops = [(0.14 + 0.07 * k, _thud(0.15, 300 + 70 * k, 0.03, 92 + k), 0.5 - 0.08 * k) for k in range(4)]
    return _one_shot(0.7, [(0.0, rustle, 0.6)] + drops)


def camp_upgraded():
    """The camp upgraded: a little fanfare of plucked fourths and fifths, bells ringing over it."""
    hits = [(0.0, pizzicato(note("G4"), 0.3), 0.7), (0.0, pizzicato(note("C5"), 0.3), 0.7),
            (0.18, pizzicato(note("A4"), 0.3), 0.7), (0.18, pizzicato(note("D5"), 0.3), 0.7),
            (0.36, pizzicato(note("C5"), 0.3), 0.8), (0.36, pizzicato(note("G5"), 0.3), 0.8),
            (0.36, bell(note("C6"), 0.8), 0.5), (0.5, bell(note("E6"), 0.8), 0.4), (0.64, bell(note("G6"), 0.8), 0.4)]
    return _one_shot(2.0, hits)


def worker_hup():
    """A worker's "hup!": a short voiced syllable — a buzzy tone through two vowel formants, pitch falling."""
    n = count(0.22)
    f0 = [210 - 50 * i / n for i in range(n)]
    phase = list(dsp._accumulate(2 * math.pi * f / RATE for f in f0))
    buzz = [sum(math.sin(k * p) / k for k in range(1, 12)) for p in phase]
    voice = dsp.add(dsp.bandpass(buzz, 640, 4.0), dsp.scale(dsp.bandpass(buzz, 1150, 5.0), 0.6))
    env = [min(1.0, i / (0.015 * RATE)) * math.exp(-max(0, i - 0.05 * RATE) / (0.05 * RATE)) for i in range(n)]
    breath = dsp.multiply(dsp.bandpass(dsp.noise(n, 101), 1800, 1.0), dsp.decay(n, 0.02))
    return _one_shot(0.25, [(0.0, dsp.multiply(voice, env), 1.0), (0.0, breath, 0.25)])


def bridge_planks():
    """Bridge planks laid: a run of hollow wooden knocks."""
    hits = [(0.12 * k, _thud(0.25, 170 + 15 * (k % 3), 0.05, 111 + k), 1.0 - 0.1 * k) for k in range(5)]
    return _one_shot(1.0, hits)


def gate_open():
    """A gate opening: a wooden creak (a slow, rough glide) and the bolt's knock."""
    n = count(0.8)
    f = [180 + 120 * i / n + 20 * math.sin(2 * math.pi * 7 * i / RATE) for i in range(n)]
    phase = list(dsp._accumulate(2 * math.pi * x / RATE for x in f))
    rough = [0.6 + 0.4 * math.sin(2 * math.pi * 31 * i / RATE) for i in range(n)]
    creak = [sum(math.sin(k * p) / k for k in (1, 2, 3, 5)) * r for p, r in zip(phase, rough)]
    creak = dsp.ramp_out(dsp.ramp_in(dsp.bandpass(creak, 900, 1.5), 0.05), 0.15)
    return _one_shot(1.1, [(0.0, creak, 1.0), (0.8, _thud(0.25, 140, 0.05, 121), 0.9)])


def bell_ring():
    """A bell rung: three strokes of a mid bell."""
    return _one_shot(2.4, [(0.0, bell(note("A5"), 1.0), 1.0), (0.45, bell(note("A5"), 1.0), 0.85),
                           (0.9, bell(note("A5"), 1.0), 0.8)])


# ---- Ambient loops ----


def river():
    """Flowing water: a broad rushing band with slow swells, and small glugs."""
    n = count(6.0)
    rush = _circular_bed(6.0, lambda m: dsp.lowpass(dsp.bandpass(dsp.noise(m, 131), 900, 0.5), 2500))
    swell = [0.75 + 0.25 * math.sin(2 * math.pi * i / n) * math.sin(2 * math.pi * 3 * i / n) for i in range(n)]
    hits = [(0.0, dsp.multiply(rush, swell), 1.0)]
    rng = dsp.random.Random(132)
    for _ in range(30):
        m = count(0.05)
        f = rng.uniform(300, 700)
        glug = [math.sin(2 * math.pi * f * (1 + 3 * i / m) * i / RATE) * math.exp(-i / (0.012 * RATE)) for i in range(m)]
        hits.append((rng.uniform(0, 6.0), dsp.ramp_in(glug, 0.002), rng.uniform(0.1, 0.25)))
    return _loop(6.0, hits)


def meadow_birds():
    """A meadow: a soft bed of air and leaves, with birds chirping now and then."""
    bed = _circular_bed(8.0, lambda n: dsp.scale(dsp.lowpass(dsp.highpass(dsp.noise(n, 141), 300), 1800), 0.25))
    hits = [(0.0, bed, 1.0)]
    rng = dsp.random.Random(142)
    for call in range(7):
        at = call * 8.0 / 7 + rng.uniform(0, 0.4)
        base = rng.uniform(2600, 3800)
        for chirp in range(rng.randint(2, 4)):
            m = count(0.09)
            up = rng.uniform(0.3, 0.7)
            sweep_f = [base * (1 + up * math.sin(math.pi * i / m)) for i in range(m)]
            phase = list(dsp._accumulate(2 * math.pi * f / RATE for f in sweep_f))
            env = [math.sin(math.pi * i / m) ** 2 for i in range(m)]
            hits.append((at + chirp * 0.12, dsp.multiply(list(map(math.sin, phase)), env), rng.uniform(0.5, 0.9)))
    return _loop(8.0, hits)


# name → (make, loops, description)
SOUNDS = {
    "Sfx_Saw": (saw, True, "sawing, two strokes a second"),
    "Sfx_AxeChop": (axe_chop, True, "an axe chopping wood every 0.8 s"),
    "Sfx_Hammer": (hammer, True, "three hammer blows and a pause"),
    "Sfx_Dig": (dig, True, "a spade into earth and the soil thrown off"),
    "Sfx_Sweep": (sweep, True, "broom strokes back and forth"),
    "Sfx_Pour": (pour, True, "a bubbling pour"),
    "Sfx_DebrisPoof": (debris_poof, False, "a puff of dust and a rising sparkle (debris cleared)"),
    "Sfx_BuildingComplete": (building_complete, False, "a plucked C-major arpeggio and a bell (building done)"),
    "Sfx_PackProduced": (pack_produced, False, "two rising marimba notes (a pack made)"),
    "Sfx_PackPickup": (pack_picked_up, False, "a cloth thump and a blip (a pack picked up)"),
    "Sfx_BackpackUnload": (backpack_unload, False, "a rustle and things tumbling onto a heap"),
    "Sfx_CampUpgrade": (camp_upgraded, False, "a plucked fanfare with bells (camp upgraded)"),
    "Sfx_WorkerHup": (worker_hup, False, "a worker's short \"hup!\""),
    "Sfx_BridgePlanks": (bridge_planks, False, "a run of hollow plank knocks"),
    "Sfx_GateOpen": (gate_open, False, "a wooden creak and a bolt's knock"),
    "Sfx_BellRing": (bell_ring, False, "three strokes of a mid bell"),
    "Sfx_River": (river, True, "flowing water with small glugs (6 s loop)"),
    "Sfx_Meadow": (meadow_birds, True, "air, leaves and birds now and then (8 s loop)"),
}
