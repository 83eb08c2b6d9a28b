# Writing music as text: melodies ("E5:1 G5:.5 r:.5 | ..."), chord symbols ("F", "Dm", "G7", "Bb:2 C:2"), and a Song
# that places notes of named layers on a bar grid and renders them into one seamless loop.
import random

from . import dsp
from .dsp import count
from .instruments import INSTRUMENTS, frequency, midi

PITCH_CLASSES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITIES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11), "m7": (0, 3, 7, 10),
             "sus4": (0, 5, 7), "sus2": (0, 2, 7), "add9": (0, 4, 7, 14)}


def chord_tones(symbol):
    """(root pitch class, intervals) of a chord symbol such as "F", "Dm", "Bb", "F#m7", "Gsus4"."""
    root = PITCH_CLASSES[symbol[0]]
    rest = symbol[1:]
    while rest[:1] in ("#", "b"):
        root += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    if rest not in QUALITIES:
        raise ValueError(f"unknown chord quality in {symbol!r}")
    return root % 12, QUALITIES[rest]


def voiced(symbol, low, high):
    """The chord's tones (MIDI numbers) that fall in [low, high), lowest first."""
    root, intervals = chord_tones(symbol)
    classes = {(root + i) % 12 for i in intervals}
    return [m for m in range(low, high) if m % 12 in classes]


def root_in(symbol, low):
    """The chord's root as the lowest MIDI number at or above `low`."""
    root, _ = chord_tones(symbol)
    return low + (root - low) % 12


def parse_bars(text, beats_per_bar, whole_bar_default=False):
    """Bars of "name:beats" tokens separated by "|" → [(bar index, beat, name or None for a rest, beats)]. A token
    without a length lasts a beat, or the whole bar when `whole_bar_default` is set and it stands alone."""
    out = []
    for bar, chunk in enumerate(text.split("|")):
        beat = 0.0
        tokens = chunk.split()
        for token in tokens:
            name, _, length = token.partition(":")
            alone = whole_bar_default and len(tokens) == 1
            length = float(length) if length else (beats_per_bar if alone else 1.0)
            out.append((bar, beat, None if name == "r" else name, length))
            beat += length
        if abs(beat - beats_per_bar) > 1e-9:
            raise ValueError(f"bar {bar + 1} of {text[:40]!r}... holds {beat} beats, not {beats_per_bar}")
    return out


class Song:
    """Notes on a grid of bars; each layer has a gain and a reverb send. Rendering wraps everything that rings past
    the end back onto the start, and the reverb runs over two copies of the loop so that its tail crosses the loop
    point too: the result repeats without a seam."""

    def __init__(self, bpm, bars, beats_per_bar=4, seed=1):
        self.beat = 60.0 / bpm
        self.bars = bars
        self.beats_per_bar = beats_per_bar
        self.layers = {}
        self.rng = random.Random(seed)
        self.progression = []

    @property
    def seconds(self):
        return self.bars * self.beats_per_bar * self.beat

    def layer(self, name, instrument, gain, send):
        self.layers[name] = {"instrument": INSTRUMENTS[instrument], "gain": gain, "send": send, "notes": []}

    def play(self, layer, bar, beat, pitch, beats, velocity=1.0):
        """One note: `pitch` a note name, a MIDI number or a frequency-less 0 for percussion."""
        if isinstance(pitch, str):
            pitch = midi(pitch)
        jitter = self.rng.uniform(-0.004, 0.004)
        vel = velocity * self.rng.uniform(0.94, 1.0)
        at = (bar * self.beats_per_bar + beat) * self.beat + jitter
        self.layers[layer]["notes"].append((max(0.0, at), pitch, beats * self.beat, vel))

    def melody(self, layer, first_bar, text, velocity=1.0, transpose=0):
        for bar, beat, name, beats in parse_bars(text, self.beats_per_bar):
            if name is not None:
                accent = 1.0 if beat == int(beat) else 0.88
                self.play(layer, first_bar + bar, beat, midi(name) + transpose, beats, velocity * accent)

    def chords(self, first_bar, text):
        """Sets the progression from `first_bar` on: one symbol per bar, or "Sym:beats" pieces that fill a bar."""
        for bar, beat, name, beats in parse_bars(text, self.beats_per_bar, True):
            self.progression.append((first_bar + bar, beat, name, beats))

    def chord_at(self, bar, beat):
        found = None
        for b, start, name, beats in self.progression:
            if (b, start) <= (bar, beat):
                found = (b, start, name, beats)
        return found[2] if found else None

    def chord_spans(self, bars):
        """(bar, beat, symbol, beats) of the progression within `bars`."""
        return [span for span in self.progression if span[0] in bars]

    def render(self, peak_db=-3.0):
        n = count(self.seconds)
        dry = dsp.silence(n)
        send = dsp.silence(n)
        for layer in self.layers.values():
            buf = dsp.silence(n + count(4.0))
            make = layer["instrument"]
            for at, pitch, held, vel in layer["notes"]:
                freq = frequency(pitch) if pitch else 0.0
                dsp.mix_into(buf, list(make(round(freq, 4), round(held, 4))), count(at), vel)
            dsp.mix_into(buf, buf[n:], 0)  # what rings past the end sounds at the start of the next pass
            del buf[n:]
            dry = dsp.add(dry, dsp.scale(buf, layer["gain"]))
            if layer["send"] > 0:
                send = dsp.add(send, dsp.scale(buf, layer["gain"] * layer["send"]))
        wet = dsp.reverb(send + send, size=1.3)[n:]
        out = dsp.remove_dc(dsp.add(dry, wet))
        return dsp.normalise(out, peak_db)


# ---- Accompaniment figures over the progression ----


def arpeggio(song, layer, bars, low, high, pattern, step, velocity=1.0, held=None):
    """Chord tones in [low, high) by index `pattern` (wrapping), one every `step` beats, over `bars`."""
    for bar in bars:
        beat = 0.0
        k = 0
        while beat < song.beats_per_bar - 1e-9:
            symbol = song.chord_at(bar, beat)
            if symbol:
                tones = voiced(symbol, low, high)
                tone = tones[pattern[k % len(pattern)] % len(tones)]
                accent = 1.0 if beat == int(beat) else 0.82
                song.play(layer, bar, beat, tone, held or step, velocity * accent)
            beat += step
            k += 1


def sustained(song, layer, bars, low, high, velocity=1.0):
    """Every chord of `bars` held as long as it lasts, voiced in [low, high)."""
    for bar, beat, symbol, beats in song.chord_spans(bars):
        for tone in voiced(symbol, low, high):
            song.play(layer, bar, beat, tone, beats, velocity)


def pulse(song, layer, bars, hits, pitch=0):
    """A rhythm: `hits` is [(beat, velocity)] repeated every bar of `bars`."""
    for bar in bars:
        for beat, vel in hits:
            song.play(layer, bar, beat, pitch, 0.25, vel)


def bassline(song, layer, bars, figure, low=38, velocity=1.0):
    """A bass figure per chord: `figure` is [(beat offset in the chord, degree, beats)] where degree 0 is the root,
    1 the third, 2 the fifth, 3 the octave and "next" the note a semitone below the next chord's root."""
    spans = song.chord_spans(bars)
    for index, (bar, beat, symbol, beats) in enumerate(spans):
        root = root_in(symbol, low)
        _, intervals = chord_tones(symbol)
        following = spans[(index + 1) % len(spans)][2] if spans else symbol
        for offset, degree, length in figure:
            if offset >= beats - 1e-9:
                continue
            if degree == "next":
                tone = root_in(following, low + 1) - 1
            else:
                tone = root + (12 if degree == 3 else intervals[degree] if degree < len(intervals) else 0)
            song.play(layer, bar, beat + offset, tone, min(length, beats - offset), velocity)
