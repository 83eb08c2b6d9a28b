# Tests of the level interface generator: what takes the pointer, the top row's fit on narrow screens, the
# highlight rule for kit templates, and the level scene's interface objects.
import pathlib
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts" / "lib"))

from velora_ui import highlight, level_interface as ui  # noqa: E402

GRAPHICS = ("UiImage", "Text")
# Components that make a graphic under them a legitimate pointer target.
POINTER_OWNERS = ("Button", "ResourceIndicator")


def walk(obj, active=True, path=""):
    """(object, whether it and every parent start active, path) for the object and every descendant."""
    here = active and obj.get("active", True)
    name = f"{path}/{obj.get('name', '?')}"
    yield obj, here, name
    for child in obj.get("children", []):
        yield from walk(child, here, name)


def classes(obj):
    return [c.get("class") for c in obj.get("components", [])]


def rect_of(obj):
    return next(c for c in obj["components"] if c["class"] == "RectTransform")


class PointerTargetsTest(unittest.TestCase):
    def test_only_buttons_counters_and_open_windows_take_the_pointer(self):
        # A decorative graphic that takes the pointer makes the level stop routing clicks to objects under it.
        roots = [ui.interface([], []), ui.resource_panel(["Timber", "Stone", "Provisions", "Coins"])]
        roots += list(ui.templates().values())
        for root in roots:
            for obj, active, path in walk(root):
                for c in obj.get("components", []):
                    if c.get("class") not in GRAPHICS or not c.get("_raycastTarget", True):
                        continue
                    owned = any(k in POINTER_OWNERS for k in classes(obj))
                    with self.subTest(path=path):
                        # Window shades and frames take the pointer, but only while their window is open.
                        self.assertTrue(owned or not active, f"{path} takes the pointer while the level plays")

    def test_graphics_say_whether_they_take_the_pointer(self):
        # The engine's default is on: a graphic written without the key would swallow clicks.
        for obj, _, path in walk(ui.interface([], [])):
            for c in obj.get("components", []):
                if c.get("class") in GRAPHICS:
                    with self.subTest(path=path):
                        self.assertIn("_raycastTarget", c)


class TopRowTest(unittest.TestCase):
    def test_the_top_row_ends_left_of_the_goals_on_a_4_by_3_screen(self):
        goals_left = 1440 - ui.MARGIN - ui.COLUMN_W - 12 - ui.GOALS_W
        for count in range(0, len(ui.PANEL_RESOURCES) + 1):
            names = ui.PANEL_RESOURCES[:count]
            panel = ui.resource_panel(names)
            area = panel["children"][0]
            for strip in area["children"]:
                r = rect_of(strip)
                self.assertEqual(r["_anchorMin"], [0, 1])
                right = r["_anchoredPosition"][0] + r["_sizeDelta"][0]
                with self.subTest(resources=count, strip=strip["name"]):
                    self.assertLessEqual(right, goals_left)

    def test_worker_icons_exist_once_whatever_the_row(self):
        for count in (1, 4, len(ui.PANEL_RESOURCES)):
            panel = ui.resource_panel(ui.PANEL_RESOURCES[:count])
            controllers = [o for o, _, _ in walk(panel) if "AvailableWorkerController" in classes(o)]
            with self.subTest(resources=count):
                self.assertEqual(len(controllers), 1)
                views = controllers[0]["components"][-1]["views"]
                ids = {o.get("id") for o, _, _ in walk(panel)}
                self.assertEqual(len(views), ui.WORKER_VIEWS)
                self.assertTrue(all(v["object"] in ids for v in views))

    def test_counters_follow_the_panel_order_and_skip_unknown_resources(self):
        panel = ui.resource_panel(["Coins", "Timber", "NoSuchThing"])
        counters = [c["_resource"]["asset"] for o, _, _ in walk(panel) for c in o["components"]
                    if c.get("class") == "ResourceIndicator"]
        self.assertEqual(counters, ["kit/resources/Timber", "kit/resources/Coins"])


class HighlightTest(unittest.TestCase):
    def root(self, states):
        return {"name": "X", "components": [{"class": "LevelObject", "_states": states}, {"class": "SortablePart"}]}

    def test_only_objects_offering_a_task_get_a_highlight_once(self):
        cases = [([{"_name": "Idle"}], False),
                 ([{"_name": "Idle", "_tasks": []}], False),
                 ([{"_name": "Idle"}, {"_name": "Broken", "_tasks": [{"asset": "kit/tasks/T"}]}], True)]
        for states, expected in cases:
            root = highlight.with_highlight(self.root(states))
            names = classes(root)
            with self.subTest(states=states):
                self.assertEqual(names.count("Highlight"), 1 if expected else 0)
                self.assertEqual(classes(highlight.with_highlight(root)), names)

    def test_a_root_without_level_object_is_left_alone(self):
        root = {"name": "Decal", "components": [{"class": "SpriteRenderer"}]}
        self.assertIs(highlight.with_highlight(root), root)


class LevelSceneObjectsTest(unittest.TestCase):
    def test_the_level_gets_one_interface_copy_and_no_empty_values(self):
        objects = ui.level_scene_objects(["Timber"])
        self.assertEqual([o.get("template") for o in objects].count(ui.INTERFACE), 1)

        def values(v):
            if isinstance(v, dict):
                for x in v.values():
                    yield from values(x)
            elif isinstance(v, list):
                for x in v:
                    yield from values(x)
            else:
                yield v
        self.assertNotIn(None, list(values(objects)))

    def test_the_resource_panel_draws_under_the_interface(self):
        # The interface's windows must cover the counters.
        panel = ui.resource_panel(["Timber"])
        order = next(c for c in panel["components"] if c["class"] == "Canvas")["_sortingOrder"]
        self.assertLess(order, ui.INTERFACE_ORDER)


if __name__ == "__main__":
    unittest.main()
