# The campaign map scene ("Map") and the difficulty window template (ui/DifficultyWindow), with the map's pictures
# (content/art/map, drawn by velora_art.map) and their sprite assets (content/assets/map). One screen-overlay canvas
# (1920 x 1080 reference matched by height, as the level interface): the map scrolls sideways in a scroll view,
# the level buttons stand on the map at their sites; over it the corner buttons, the scroll arrows and the windows.
import json
import pathlib

from velora_art import lint, raster
from velora_art import map as art
from velora_kit import jsonout

from . import level_interface as li
from . import widgets as w
from .widgets import (BOTTOM_LEFT, BOTTOM_RIGHT, CENTER, LEFT, MIDDLE_CENTER, RIGHT, TOP, TOP_LEFT, TOP_RIGHT,
                      call, image, label, node, rect, stretch)

ROOT = pathlib.Path(__file__).resolve().parents[3]
CONTENT = ROOT / "content"
WRITER = "scripts/map_scene"
DIFFICULTY = "ui/DifficultyWindow"
OPTIONS = "ui/OptionsWindow"
SCENE = "scenes/Map.scene.json"

LEVELS = 6                 # chapter I's levels; later chapters add their buttons with their regions
BONUS_LEVELS = 4
BONUS_STARS = 20           # stars in all that open the bonus drawer
# The level each bonus level's button waits for (later chapters'; the drawer's buttons stay locked until then).
BONUS_AFTER = ["Level 6", "Level 12", "Level 18", "Level 24"]
# The key item each bonus level needs, where the kit has it.
BONUS_KEYS = ["BogMap", "RaftCharter", None, None]
MARGIN = 16
ROUND = 96
BUTTON_SIZE = art.BUTTON

# Difficulty window: the keys its rows and description show.
DIFFICULTY_ROWS = [("Easy", "UI_difficulty_easy", "UI_difficulty_easy_description"),
                   ("Normal", "UI_difficulty_normal", "UI_difficulty_normal_description"),
                   ("Hard", "UI_difficulty_hard", "UI_difficulty_hard_description")]


def exists(rel):
    return (ROOT / rel).exists()


def map_sprite(name):
    return w.asset(f"map/{name}")


def localized(key):
    return li.localized(key)


def click_sound():
    """The click every button of the map makes (the audio manager's pool, the player's sound volume), where the
    class exists."""
    if not exists("game/audio/button_click_sound.h"):
        return None
    clip = w.clip("ui_click")
    return {"class": "ButtonClickSound", "_audioData": {"_sound": clip, "_volume": 0.6}} if clip else None


def cursor_button():
    return {"class": "CursorButton"}


def round_button(name, anchor, pos, picture, calls=(), extra=(), ident=None):
    """A round token button in a corner of the screen."""
    return node(name, rect(anchor, pos, (ROUND, ROUND)),
                [{"class": "UiImage", "_sprite": map_sprite(picture), "_raycastTarget": True, "_preserveAspect": True},
                 {"class": "Button", "_transition": 1,
                  "_colors": {"_highlightedColor": "#FFF3C8", "_pressedColor": "#D8C8A8",
                              "_disabledColor": "#8C8478C0"},
                  "_onClick": list(calls)}, cursor_button(), click_sound()] + list(extra), ident=ident)


# ------------------------------------------------------------------------------------------- difficulty window


def checkbox_toggle(name, y, caption_key, ident, on):
    """One row of the difficulty window: a check box (its check mark is the toggle's graphic) and the caption."""
    check = node("Check", rect(CENTER, (0, 0), (40, 40)), [image("ui_check_mark", preserve=True)], ident=f"{ident}Mark")
    box = node("Box", rect(LEFT, (30, 0), (56, 56), pivot=(0.5, 0.5)),
               [{"class": "UiImage", "_sprite": map_sprite("map_checkbox"), "_raycastTarget": False}], [check])
    caption = node("Caption", rect(LEFT, (74, 0), (300, 52), pivot=(0, 0.5)),
                   [label("", 34, w.INK, 3, bold=True, best_fit=(20, 34)), localized(caption_key)])
    return node(name, rect(TOP, (0, y), (420, 64), pivot=(0.5, 1)),
                [image("ui_white", color="#FFFFFF00", raycast=True),
                 {"class": "Toggle", "_isOn": on, "_graphic": w.obj(f"{ident}Mark", "UiImage"),
                  "_group": w.obj("difficultyGroup", "ToggleGroup"), "_transition": 1,
                  "_colors": {"_highlightedColor": "#FFF3C8", "_pressedColor": "#D8C8A8"}},
                 cursor_button(), click_sound()],
                [box, caption], ident=ident)


def difficulty_window():
    """The difficulty window: three check boxes in a group, the chosen one's description, OK (Apply) and Cancel."""
    rows = [checkbox_toggle(name, -120 - i * 74, key, f"toggle{name}", name == "Normal")
            for i, (name, key, _) in enumerate(DIFFICULTY_ROWS)]
    group = node("Choices", rect(TOP, (0, 0), (620, 360), pivot=(0.5, 1)),
                 [{"class": "ToggleGroup", "_allowSwitchOff": False}], rows, ident="difficultyGroup")
    description = node("Description", rect(TOP, (0, -356), (520, 150), pivot=(0.5, 1)),
                       [label("", 26, w.INK, MIDDLE_CENTER, best_fit=(16, 26))], ident="difficultyText")
    ok = li.wide_button("OK", -520, "UI_ok", [call("difficultyRoot", "Apply", "Difficulty")], width=250)
    cancel = li.wide_button("Cancel", -520, "UI_difficulty_cancel", [call("difficultyRoot", "Close", "Difficulty")], width=250)
    ok["components"][0] = rect(TOP, (-140, -520), (250, 76), pivot=(0.5, 1))
    cancel["components"][0] = rect(TOP, (140, -520), (250, 76), pivot=(0.5, 1))
    for button in (ok, cancel):
        if click_sound():
            button["components"].append(click_sound())
    window = li.shade("Difficulty Shade", "difficultyShade",
                      [li.frame((680, 640), "UI_difficulty_title", [group, description, ok, cancel])])
    difficulty = {"class": "Difficulty", "_window": w.obj("difficultyShade"),
                  "_easyTogggle": w.obj("toggleEasy", "Toggle"), "_normalTogggle": w.obj("toggleNormal", "Toggle"),
                  "_hardTogggle": w.obj("toggleHard", "Toggle"),
                  "_descriptionText": w.obj("difficultyText", "Text")}
    for (name, _, description_key) in DIFFICULTY_ROWS:
        difficulty[f"_{name.lower()}DescriptionKey"] = description_key
    return node("Difficulty Window", stretch(), [difficulty], [window], ident="difficultyRoot")


# ------------------------------------------------------------------------------------------- the map


def map_image():
    """The map's panels side by side (decorative; the content's own transparent image takes the drags)."""
    return [node(f"Panel {i + 1}", rect(LEFT, (i * art.PANEL_W, 0), (art.PANEL_W, art.MAP_H), pivot=(0, 0.5)),
                 [{"class": "UiImage", "_sprite": map_sprite(f"map_panel_{i + 1}"), "_raycastTarget": False}])
            for i in range(art.PANELS)]


def site_position(x, y):
    """A map pixel (y down) as a position from the middle of the map content (y up): buttons and the marker are
    anchored there, which is how MapFocus reads the marker's place."""
    return (x - art.MAP_W / 2, art.MAP_H / 2 - y)


def level_button(number, x, y):
    scene = f"Level {number}"
    after = "Level 1" if number == 1 else f"Level {number - 1}"
    fields = {"class": "LevelButton", "_levelScene": scene, "_activeAfterLevel": after, "_bonusLevelNum": 0}
    for stars in range(6):
        fields[f"_stars{stars}Sprite"] = map_sprite(f"map_level_stars{stars}")
    number_label = node("Number", rect(CENTER, (0, -9), (70, 56)),
                        [label(str(number), 40, w.INK, MIDDLE_CENTER, bold=True)])
    return node(scene, rect(CENTER, site_position(x, y), (BUTTON_SIZE, BUTTON_SIZE)),
                [{"class": "UiImage", "_sprite": map_sprite("map_level_open"), "_raycastTarget": True},
                 {"class": "Button", "_transition": 1,
                  "_colors": {"_highlightedColor": "#FFF6D0", "_pressedColor": "#E0CFA8",
                              "_disabledColor": "#7A7468D8"}},
                 fields, cursor_button(), click_sound()], [number_label], ident=f"level{number}")


def bonus_level_button(number, x):
    scene = f"Level bonus {number}"
    key = BONUS_KEYS[number - 1]
    key_ref = w.asset(f"kit/resources/{key}") if key and exists(f"content/assets/kit/resources/{key}.asset.json") \
        else None
    bonus = {"class": "BonusLevelButton", "_levelScene": scene, "_metaResource": key_ref}
    for stars in range(5):
        bonus[f"_stars{stars}Sprite"] = map_sprite(f"map_bonus_stars{stars}")
    gate = {"class": "LevelButton", "_levelScene": scene, "_activeAfterLevel": BONUS_AFTER[number - 1],
            "_bonusLevelNum": number}
    for stars in range(6):
        gate[f"_stars{stars}Sprite"] = map_sprite(f"map_bonus_stars{min(stars, 4)}")
    number_label = node("Number", rect(CENTER, (0, -9), (70, 56)),
                        [label(f"B{number}", 34, w.INK, MIDDLE_CENTER, bold=True)])
    return node(scene, rect(TOP, (x, -150), (BUTTON_SIZE, BUTTON_SIZE), pivot=(0.5, 1)),
                [{"class": "UiImage", "_sprite": map_sprite("map_bonus_open"), "_raycastTarget": True},
                 {"class": "Button", "_transition": 1,
                  "_colors": {"_highlightedColor": "#F0FFF8", "_pressedColor": "#C8E0D8",
                              "_disabledColor": "#7A7468D8"}},
                 # the key check first: the gate's tooltip (locked text) is then the one that stays
                 w.drop_none(bonus), gate, cursor_button(), click_sound()], [number_label],
                ident=f"bonus{number}")


def bonus_window():
    """The bonus levels' drawer, a window over the map with the four bonus buttons and a close button."""
    buttons = [bonus_level_button(i + 1, (i - 1.5) * 190) for i in range(BONUS_LEVELS)]
    close = li.wide_button("Close", -360, "UI_ok", [call("bonusWindow", "Close", "Window")], width=260)
    if click_sound():
        close["components"].append(click_sound())
    shade = li.shade("Bonus Shade", "bonusShade", [li.frame((900, 480), "UI_bonus_levels_title", buttons + [close])])
    return node("Bonus Levels", stretch(), [{"class": "Window", "_window": w.obj("bonusShade")}], [shade],
                ident="bonusWindow")


def tutorial_window():
    """The map's one-time hint (MapTutorial shows it once the level it waits for is complete)."""
    close = li.wide_button("Close", -250, "UI_ok", [call("map", "Close", "MapTutorial")], width=260)
    text = node("Text", rect(TOP, (0, -110), (560, 130), pivot=(0.5, 1)),
                [label("", 28, w.INK, MIDDLE_CENTER, best_fit=(16, 28)), localized("UI_map_tutorial")])
    shade = li.shade("Tutorial Shade", "tutorialShade", [li.frame((680, 380), "UI_map_tutorial_title", [text, close])])
    return node("Map Tutorial", stretch(), [{"class": "Window", "_window": w.obj("tutorialShade")}], [shade],
                ident="tutorialWindow")


def region_labels():
    """The regions' names on the map, on parchment banners (the locked ones under their padlocks)."""
    out = []
    for i, (key, x) in enumerate(art.REGIONS):
        nxt = art.REGIONS[i + 1][1] if i + 1 < len(art.REGIONS) else art.MAP_W
        cx = 1080 if i == 0 else (x + nxt) / 2
        y = -470 if i == 0 else -150
        banner = node(f"{key} Name", rect(LEFT, (cx, y), (420, 70), pivot=(0.5, 0.5)),
                      [image("ui_panel_parchment", sliced=li.PARCHMENT_BORDER, color="#FFFFFFE8")],
                      [node("Label", stretch(8), [label("", 34, w.INK, MIDDLE_CENTER, bold=True, best_fit=(18, 34)),
                                                  localized(f"map_region_{key}")])])
        out.append(banner)
        if i:
            out.append(node(f"{key} Later", rect(LEFT, (cx, -250), (420, 44), pivot=(0.5, 0.5)),
                            [label("", 26, w.CREAM, MIDDLE_CENTER, bold=True, best_fit=(16, 26)),
                             localized("map_region_locked")]))
    return out


def map_view():
    """The scroll view over the map: its content is the map (panels, region names, marker, level buttons)."""
    buttons = [level_button(i + 1, x, y) for i, (x, y, _) in enumerate(art.SITES)]
    marker = node("Selection Marker", rect(CENTER, site_position(*art.SITES[0][:2]), (180, 180)),
                  [{"class": "UiImage", "_sprite": map_sprite("map_marker"), "_raycastTarget": False}],
                  ident="marker")
    content = node("Map Content", rect(LEFT, (0, 0), (art.MAP_W, art.MAP_H), pivot=(0, 0.5)),
                   [image("ui_white", color="#FFFFFF00", raycast=True)],
                   map_image() + region_labels() + [marker] + buttons, ident="mapContent")
    viewport = node("Viewport", stretch(), [], [content], ident="viewport")
    return node("Map View", stretch(),
                [{"class": "ScrollRect", "_content": w.obj("mapContent", "RectTransform"),
                  "_viewport": w.obj("viewport", "RectTransform"), "_horizontal": True, "_vertical": False,
                  "_movementType": 2, "_inertia": True, "_scrollSensitivity": 40},
                 {"class": "MapFocus", "selector": w.obj("marker", "RectTransform"),
                  "mapImage": w.obj("mapContent", "RectTransform"), "scrollRect": w.obj("mapView", "ScrollRect")}],
                [viewport], ident="mapView")


def scroll_arrow(direction):
    anchor = LEFT if direction == "left" else RIGHT
    x = MARGIN if direction == "left" else -MARGIN
    step = -1 if direction == "left" else 1
    return node(f"Scroll {direction.title()}", rect(anchor, (x, 0), (96, 120)),
                [{"class": "UiImage", "_sprite": map_sprite(f"map_arrow_{direction}"), "_raycastTarget": True},
                 {"class": "MapScrollerButton", "_mapScrollRect": w.obj("mapView", "ScrollRect"),
                  "_scrollDirection": [step * 0.6, 0]}, cursor_button()])


def corner_buttons():
    """Main menu (top left), options and difficulty (top right), the bonus drawer (bottom right)."""
    out = []
    home_extra = []
    if exists("framework/core/scene_switching_button.h"):
        home_extra.append({"class": "SceneSwitchingButton", "nextScene": "Main"})
    out.append(round_button("Main Menu Button", TOP_LEFT, (MARGIN, -MARGIN), "map_button_home", extra=home_extra))
    if exists(f"content/templates/{OPTIONS}.template.json"):
        out.append(round_button("Options Button", TOP_RIGHT, (-MARGIN, -MARGIN), "map_button_gear",
                                [call("optionsWindow", "Show", "Window")]))
    out.append(round_button("Difficulty Button", TOP_RIGHT, (-MARGIN - ROUND - 12, -MARGIN), "map_button_scales",
                            extra=[{"class": "OpenWindowChangeDifficult",
                                    "windowChangeDifficult": w.obj("difficultyWindow")}]))
    out.append(round_button("Bonus Levels Button", BOTTOM_RIGHT, (-MARGIN, MARGIN), "map_button_chest",
                            [call("bonusWindow", "Show", "Window")],
                            [{"class": "StarsCheck", "_starsToActivate": BONUS_STARS}, {"class": "BonusMapButton"}]))
    return out


def scene_music():
    if not (exists("game/audio/custom_scene_music.h") and exists("content/assets/audio/music/Mus_Map.asset.json")):
        return None
    return {"name": "Scene Music", "components": [{"class": "CustomSceneMusic",
                                                   "_musicClip": w.asset("audio/music/Mus_Map"),
                                                   "_musicVolume": 0.7, "_musicSwitchType": "Fade"}]}


def canvas():
    children = [map_view(), scroll_arrow("left"), scroll_arrow("right")]
    children += [li.safe_area(corner_buttons())]
    children.append(bonus_window())
    children.append({"template": DIFFICULTY, "id": "difficultyWindow", "name": "Difficulty Window"})
    if exists(f"content/templates/{OPTIONS}.template.json"):
        children.append({"template": OPTIONS, "id": "optionsWindow", "name": "Options Window"})
    children.append(tutorial_window())
    children.append(li.tooltip([]))
    children.append(li.black_rect())
    return {"name": "Map Canvas",
            "components": [{"class": "Canvas", "_renderMode": 0, "_sortingLayerName": "UI", "_sortingOrder": 0},
                           li.scaler()],
            "children": children}


def scene():
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"class": "Camera", "_orthographicSize": 5.4, "_backgroundColor": "#2B2014"}]},
        canvas(),
        {"name": "Map", "id": "map",
         "components": [{"class": "Map", "_levelButtons": [w.obj(f"level{i + 1}", "LevelButton")
                                                           for i in range(LEVELS)] +
                         [w.obj(f"bonus{i + 1}", "LevelButton") for i in range(BONUS_LEVELS)],
                         "_selectedLevelImage": w.obj("marker", "UiImage")},
                        {"class": "MapTutorial", "_tutorialWindow": w.obj("tutorialWindow")}], },
        {"name": "Cursor Manager", "components": [{"class": "CursorManager", "_normalCursor": w.sprite("cursor_normal"),
                                                   "_activeCursor": w.sprite("cursor_active")}]},
    ]
    music = scene_music()
    if music:
        objects.append(music)
    return {"objects": objects}


# ------------------------------------------------------------------------------------------- files


def sprite_asset(name, canvas):
    return {"class": "Sprite", "name": name, "_file": f"art/map/{name}.svg", "_pivot": list(canvas.pivot()),
            "_pixelsPerUnit": 100}


def art_files():
    """path under content/ -> (SVG text, canvas) of every map picture."""
    out = {}
    for canvas in art.panels():
        out[f"art/map/{canvas.name}.svg"] = canvas
    for name, canvas in art.pieces().items():
        out[f"art/map/{name}.svg"] = canvas
    return out


def main(argv):
    check = "--check" in argv
    if any(a != "--check" for a in argv):
        print(f"usage: {WRITER} [--check]")
        return 2
    writer = jsonout.JsonWriter(check=check)
    problems = []
    for rel, canvas in art_files().items():
        text = canvas.svg()
        problems += [f"{rel}: {p}" for p in lint.check(text)]
        # The rasteriser has been seen to answer differently for the same picture now and then; a picture that
        # really is cut off touches the edge every time it is drawn.
        if "panel" not in rel and all(raster.touches_edge(text, int(canvas.width), int(canvas.height))
                                      for _ in range(3)):
            problems.append(f"{rel}: drawn up to the edge of its canvas, so probably cut off")
        writer.write_text(CONTENT / rel, text)
        name = rel.rsplit("/", 1)[1][:-4]
        sprite = f"// Sprite of {rel} (written by {WRITER}).\n" + json.dumps(sprite_asset(name, canvas), indent=2) + "\n"
        writer.write_text(CONTENT / "assets" / "map" / f"{name}.asset.json", sprite)
    writer.write_json(CONTENT / "templates" / f"{DIFFICULTY}.template.json", w.drop_none(difficulty_window()),
                      f"The difficulty window, used on the map and in the main menu (written by {WRITER}).")
    writer.write_json(CONTENT / SCENE, w.drop_none(scene()), f"The campaign map (written by {WRITER}).")
    for path in writer.written:
        print("wrote", pathlib.Path(path).relative_to(ROOT))
    for path in writer.stale:
        print(f"error: {pathlib.Path(path).relative_to(ROOT)} differs from what {WRITER} writes (run {WRITER})")
    for problem in problems:
        print("error:", problem)
    missing = sorted(w.MISSING)
    if missing:
        print("error: the map needs pieces that do not exist: " + ", ".join(missing))
    return 1 if writer.stale or missing or problems else 0
