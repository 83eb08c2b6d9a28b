# Tests of the audio synthesiser (tools/audio_synth): the block-wise filters against their per-sample definitions,
# the score notation, seamless loops, and the checks that keep clicks, DC, clipping and bad levels out of the files.
import math
import pathlib
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))

from audio_synth import build, dsp, score, sfx  # noqa: E402


def naive_comb(x, delay, g):
    y = []
    for n, v in enumerate(x):
        y.append(v + (g * y[n - delay] if n >= delay else 0.0))
    return y


def naive_allpass(x, delay, g):
    y = []
    for n, v in enumerate(x):
        y.append(-g * v + (x[n - delay] + g * y[n - delay] if n >= delay else 0.0))
    return y


class FilterTest(unittest.TestCase):
    def test_block_wise_comb_and_allpass_match_their_per_sample_definitions(self):
        x = dsp.noise(1000, 3)
        for delay in (1, 7, 64, 999, 1500):  # shorter than, equal to and longer than the blocks
            with self.subTest(delay=delay):
                for got, want in ((dsp.comb(x, delay, 0.7), naive_comb(x, delay, 0.7)),
                                  (dsp.allpass(x, delay, 0.6), naive_allpass(x, delay, 0.6))):
                    self.assertEqual(len(got), len(want))
                    self.assertLess(max(abs(a - b) for a, b in zip(got, want)), 1e-9)

    def test_sine_has_its_frequency_and_nothing_above_nyquist(self):
        n = dsp.RATE
        wave = dsp.sine(441.0, n)
        crossings = sum(1 for i in range(1, n) if wave[i - 1] < 0 <= wave[i])
        self.assertIn(crossings, (440, 441, 442))
        self.assertEqual(dsp.peak(dsp.sine(dsp.RATE, 100)), 0.0)


class ScoreTest(unittest.TestCase):
    def test_chord_symbols_give_their_tones(self):
        cases = [("C", {0, 4, 7}), ("Dm", {2, 5, 9}), ("Bb", {10, 2, 5}), ("F#m7", {6, 9, 1, 4}), ("C7", {0, 4, 7, 10}),
                 ("Gsus4", {7, 0, 2})]
        for symbol, classes in cases:
            with self.subTest(symbol=symbol):
                tones = score.voiced(symbol, 48, 72)
                self.assertEqual({t % 12 for t in tones}, classes)
                self.assertTrue(all(48 <= t < 72 for t in tones))
        with self.assertRaises(ValueError):
            score.chord_tones("Cdim9")

    def test_a_bar_that_does_not_add_up_is_refused(self):
        self.assertEqual(len(score.parse_bars("C5:1 D5:1 E5:2 | r:4", 4)), 4)
        with self.assertRaises(ValueError) as caught:
            score.parse_bars("C5:1 D5:1 | E5:4", 4)
        self.assertIn("bar 1", str(caught.exception))
        self.assertEqual(score.parse_bars("F | Bb:2 C:2", 4, True)[0], (0, 0.0, "F", 4))


def tiny_song():
    """Two bars whose last chord rings on past the end."""
    song = score.Song(bpm=120, bars=2, seed=5)
    song.layer("pad", "pad", 1.0, 0.5)
    song.layer("harp", "harp", 1.0, 0.5)
    song.chords(0, "C | G")
    score.sustained(song, "pad", range(2), 55, 69)
    song.play("harp", 1, 3, "G5", 1.0)
    return song


class LoopTest(unittest.TestCase):
    def test_a_song_wraps_what_rings_past_its_end_onto_its_start(self):
        song = tiny_song()
        out = song.render()
        self.assertEqual(len(out), dsp.count(song.seconds))
        self.assertGreater(abs(out[0]) + abs(out[1]) + abs(out[2]), 1e-3, "the tail sounds at the start")
        a = build.analyse(out)
        self.assertLessEqual(a["seam"], a["step_p999"], "the loop point is no jump")
        self.assertAlmostEqual(a["peak_db"], -3.0, places=3)

    def test_continuous_beds_run_on_across_the_loop_point(self):
        for name in ("Sfx_River", "Sfx_Meadow", "Sfx_Pour"):
            with self.subTest(name=name):
                out = dsp.normalise(sfx.SOUNDS[name][0](), -12)
                a = build.analyse(out)
                self.assertLessEqual(a["seam"], max(a["step_p999"], 0.01))


class CheckTest(unittest.TestCase):
    """The file checks find the faults they exist for, and pass clean sound."""

    def sound(self, kind="sfx", loops=False):
        return build.Sound("Test", kind, None, loops, "a test")

    def test_each_fault_is_reported(self):
        n = dsp.count(1.0)
        clean = dsp.ramp_out(dsp.ramp_in(dsp.normalise(dsp.sine(440, n), -6), 0.01), 0.01)
        loop = dsp.normalise(dsp.sine(441, n), -6)  # 441 whole periods a second: a perfect loop
        # Seventy seconds of a tone that swells twice: loud at its peak, quiet on average, and looping.
        m = 70 * dsp.RATE
        swells = [(0.5 - 0.5 * math.cos(4 * math.pi * i / m)) ** 4 for i in range(m)]
        music = dsp.normalise(dsp.multiply(dsp.sine(441, m), swells), -3)
        cases = [
            ("clean one-shot", self.sound(), clean, None),
            ("clean loop", self.sound(loops=True), loop, None),
            ("clipping", self.sound(), [max(-1.0, min(1.0, 2 * v)) for v in clean], "clips"),
            ("too quiet", self.sound(), dsp.scale(clean, 0.1), "wanted about"),
            ("DC offset", self.sound(), [v + 0.01 for v in clean], "DC offset"),
            ("cut loop", self.sound(loops=True), dsp.normalise(dsp.sine(440.0 * 1.013, n), -6), "a click"),
            ("hard start", self.sound(), dsp.normalise(dsp.sine(440, n, math.pi / 2), -6), "a click"),
            ("short music", self.sound("music", True), loop, "s long"),
            ("loud music", self.sound("music", True), [0.6 if (i // 50) % 2 else -0.6 for i in range(70 * dsp.RATE)],
             "loudness"),
            ("fine music", self.sound("music", True), music, None),
        ]
        for label, sound, samples, expected in cases:
            with self.subTest(label):
                found = " / ".join(build.problems_of(sound, samples))
                if expected is None:
                    self.assertEqual(found, "")
                else:
                    self.assertIn(expected, found)


if __name__ == "__main__":
    unittest.main()
