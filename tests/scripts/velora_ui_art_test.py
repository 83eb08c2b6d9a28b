# Tests of the level interface's art and sound code: nine-sliced pictures stretch cleanly, every Task asset gets
# exactly one context-menu token, content JSON comments are read like the game reads them, note pitches, and
# the sound check's tolerance.
import importlib.machinery
import importlib.util
import json
import pathlib
import sys
import tempfile
import unittest
import zlib

sys.dont_write_bytecode = True
ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts" / "lib"))

import velora_art  # noqa: E402
from velora_art import raster, ui  # noqa: E402
from velora_sound import synth  # noqa: E402


def load_script(name):
    loader = importlib.machinery.SourceFileLoader(name.replace("-", "_"), str(ROOT / "scripts" / name))
    spec = importlib.util.spec_from_loader(loader.name, loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def rgba_rows(png_bytes):
    """Rows of (r, g, b, a) of a PNG written by raster.png (8-bit RGBA, filter 0 on every row)."""
    pos, width, height, data = 8, 0, 0, b""
    while pos < len(png_bytes):
        length = int.from_bytes(png_bytes[pos:pos + 4], "big")
        kind = png_bytes[pos + 4:pos + 8]
        body = png_bytes[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = int.from_bytes(body[:4], "big"), int.from_bytes(body[4:8], "big")
        elif kind == b"IDAT":
            data += body
        pos += 12 + length
    raw = zlib.decompress(data)
    stride = width * 4 + 1
    rows = []
    for y in range(height):
        line = raw[y * stride:(y + 1) * stride]
        assert line[0] == 0, "expected unfiltered rows"
        rows.append([tuple(line[1 + 4 * x:5 + 4 * x]) for x in range(width)])
    return rows


def premultiplied(p):
    return tuple(round(c * p[3] / 255) for c in p[:3]) + (p[3],)


def jump(a, b):
    a, b = premultiplied(a), premultiplied(b)
    return max(abs(x - y) for x, y in zip(a, b))


class NineSliceTest(unittest.TestCase):
    """A sliced picture's edge strips are stretched along their length and its centre both ways: anything drawn
    there that is not uniform along the stretch (a nail, a dash, a bookmark) smears. Smooth gradients are fine,
    so neighbouring pixels are compared, not whole rows."""

    TOLERANCE = 14  # per channel, premultiplied; antialiased details jump by far more

    def sliced(self):
        out = [p for p in velora_art.pieces() if p.path.startswith("art/ui/") and p.extra.get("border")]
        self.assertTrue(out, "no sliced interface pieces registered")
        return out

    def test_borders_leave_a_centre(self):
        for piece in self.sliced():
            canvas = piece.make()
            left, bottom, right, top = piece.extra["border"]
            with self.subTest(piece.stem):
                self.assertLess(left + right, canvas.width)
                self.assertLess(top + bottom, canvas.height)
                self.assertTrue(left + right > 0 or top + bottom > 0)

    def test_stretched_parts_are_uniform_along_the_stretch(self):
        if not raster.engine_available():
            self.skipTest("SDL2_image is not available")
        for piece in self.sliced():
            canvas = piece.make()
            w, h = int(canvas.width), int(canvas.height)
            rows = rgba_rows(raster.rasterise(canvas.svg(), w, h))
            left, bottom, right, top = piece.extra["border"]
            x0, x1, y0, y1 = left, w - right, top, h - bottom
            worst = (0, None)
            # a three-sliced piece (0 on both ends of an axis) keeps its native size along that axis
            if left == right == 0:
                x0 = x1 = 0
            if top == bottom == 0:
                y0 = y1 = 0
            # top and bottom strips and the centre stretch horizontally: compare along x
            for y in range(h):
                for x in range(x0, x1 - 1):
                    d = jump(rows[y][x], rows[y][x + 1])
                    if d > worst[0]:
                        worst = (d, f"({x}, {y}) to ({x + 1}, {y})")
            # left and right strips and the centre stretch vertically: compare along y
            for x in range(w):
                for y in range(y0, y1 - 1):
                    d = jump(rows[y][x], rows[y + 1][x])
                    if d > worst[0]:
                        worst = (d, f"({x}, {y}) to ({x}, {y + 1})")
            with self.subTest(piece.stem):
                self.assertLessEqual(worst[0], self.TOLERANCE,
                                     f"{piece.stem}: a detail in a stretched part, {worst[1]} (border {left}, "
                                     f"{bottom}, {right}, {top})")


class TaskFamiliesTest(unittest.TestCase):
    def write(self, folder, relative, text):
        target = folder / "assets" / relative
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text, encoding="utf-8")

    def test_every_task_asset_gets_one_token_and_others_none(self):
        with tempfile.TemporaryDirectory() as scratch:
            content = pathlib.Path(scratch)
            self.write(content, "kit/tasks/Task_ClearMud.asset.json",
                       '// a comment line\n{"class": "Task", "_taskDescription": "a // not a comment"}\n')
            self.write(content, "levels/level_9/Task_RepairBarn.asset.json",
                       '/* block */ {"class": "Task" /* inline */}')
            self.write(content, "levels/level_9/Task_Whistle.asset.json", '{"class": "Task"}')
            self.write(content, "kit/tasks/Task_PayToll.asset.json", '{"class": "Task"}')
            self.write(content, "kit/resources/Timber.asset.json", '{"class": "Resource"}')
            value = json.loads(ui.task_families_text(content))
        tasks = {family["family"]: family["tasks"] for family in value["buttons"]}
        self.assertEqual(set(tasks), set(ui.FAMILIES))
        listed = [t for family in tasks.values() for t in family]
        self.assertEqual(sorted(listed), ["kit/tasks/Task_ClearMud", "kit/tasks/Task_PayToll",
                                          "levels/level_9/Task_RepairBarn", "levels/level_9/Task_Whistle"])
        self.assertEqual(tasks["clear"], ["kit/tasks/Task_ClearMud"])          # by its name's prefix
        self.assertEqual(tasks["repair"], ["levels/level_9/Task_RepairBarn"])  # a level's own task, same rule
        self.assertEqual(tasks["cross"], ["kit/tasks/Task_PayToll"])           # a named exception
        self.assertEqual(tasks["generic"], ["levels/level_9/Task_Whistle"])    # no rule: the generic token
        for family in value["buttons"]:
            for state in ui.BUTTON_STATES:
                self.assertEqual(family[state], f"ui/ui_menu_{family['family']}_{state}")

    def test_unreadable_asset_stops_the_table(self):
        with tempfile.TemporaryDirectory() as scratch:
            content = pathlib.Path(scratch)
            self.write(content, "kit/tasks/Task_Half.asset.json", '{"class": "Task", ')
            with self.assertRaises(SystemExit):
                ui.task_families_text(content)

    def test_checked_in_table_covers_the_real_content(self):
        value = json.loads((ROOT / "content" / "art" / "ui" / "task_families.json").read_text(encoding="utf-8"))
        listed = [t for family in value["buttons"] for t in family["tasks"]]
        self.assertEqual(len(listed), len(set(listed)), "a task is in two families")
        self.assertEqual(sorted(listed), ui.task_assets(ROOT / "content"))
        sprites = {family[state] for family in value["buttons"] for state in ui.BUTTON_STATES}
        sprites |= set(value["exit"].values())
        for sprite in sorted(sprites):
            with self.subTest(sprite):
                self.assertTrue((ROOT / "content" / "assets" / f"{sprite}.asset.json").exists())


class CommentsTest(unittest.TestCase):
    def test_comments_outside_strings_only(self):
        cases = [
            ('{"a": "x//y"} // tail', {"a": "x//y"}),
            ('/* head */ {"a": 1 /* inside */}', {"a": 1}),
            ('// one\n// two\n{"b": "q\\"//"}', {"b": 'q"//'}),
            ('{"u": "a/*b*/"}', {"u": "a/*b*/"}),
        ]
        for text, expected in cases:
            with self.subTest(text):
                self.assertEqual(json.loads(ui.without_comments(text)), expected)


class SoundTest(unittest.TestCase):
    def test_note_names(self):
        cases = [("A4", 440.0), ("A5", 880.0), ("C4", 261.626), ("C6", 1046.502), ("F#4", 369.994),
                 ("Bb3", 233.082), ("G5", 783.991)]
        for name, freq in cases:
            with self.subTest(name):
                self.assertAlmostEqual(synth.note(name), freq, places=2)

    def test_check_tolerates_only_last_bit_differences(self):
        sounds = load_script("ui_sounds")
        base = [k / 32767 for k in (0, 8191, -16383, 4095, 0)]
        one_step = [(k + 1) / 32767 for k in (0, 8191, -16383, 4095, 0)]
        two_steps = [(k + 2) / 32767 for k in (0, 8191, -16383, 4095, 0)]
        cases = [(base, True), (one_step, True), (two_steps, False), (base + [0.0], False)]
        for other, same in cases:
            with self.subTest(other=other):
                self.assertEqual(sounds.same_sound(synth.wav_bytes(base), synth.wav_bytes(other)), same)

    def test_problems_of_reports_level_and_clicks(self):
        sounds = load_script("ui_sounds")
        quiet = [0.0, 0.1, -0.1, 0.0]
        clicky = [0.5, 0.2, -0.5, 0.4]
        good = [0.0, 0.5, -0.5012, 0.0]
        self.assertTrue(any("peak" in p for p in sounds.problems_of("q", synth.wav_bytes(quiet))))
        self.assertTrue(any("click" in p for p in sounds.problems_of("c", synth.wav_bytes(clicky))))
        self.assertEqual(sounds.problems_of("g", synth.wav_bytes(good)), [])


if __name__ == "__main__":
    unittest.main()
