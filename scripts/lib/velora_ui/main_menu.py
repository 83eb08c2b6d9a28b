# The main menu scene ("Main") and the options window template (ui/OptionsWindow) that the menu, the map and every
# level's pause menu share. The look is the level interface's: wooden frames round parchment, wooden plank
# buttons, ink on parchment; the scene adds the meadow-village landscape and the hand-lettered title behind a
# 1920 x 1080 reference canvas matched by height (canvas units are 1080p pixels).
from . import level_interface as li
from . import widgets as w
from .widgets import (BOTTOM_RIGHT, CENTER, LEFT, MIDDLE_CENTER, MIDDLE_LEFT, MIDDLE_RIGHT, TOP, TOP_LEFT, button,
                      call, image, label, node, rect, sound, stretch)

SCENE = "Main"
OPTIONS = "ui/OptionsWindow"
DIFFICULTY = "ui/DifficultyWindow"
MENU_MUSIC = "audio/music/Mus_Menu"

MENU_ORDER = 10       # the menu's own canvas
OPTIONS_ORDER = 20    # the options window's canvas (over the menu and its windows)
PROFILE_ROWS = 5
NAME_LIMIT = 16       # characters of a player's name (the greeting and the rows stay on one line)

# The languages offered in the options, in the order of their buttons (those of the language icons asset).
LANGUAGES = ["English", "German", "French", "Spanish", "Russian", "Polish"]

INPUT_BORDER = (24, 24, 24, 24)
RIBBON_BORDER = (70, 0, 70, 0)  # keeps its native height of 96
TRACK_BORDER = (22, 0, 22, 0)
FILL_BORDER = (8, 0, 8, 0)


def localized(key):
    return {"class": "LocalizedText", "_localizationKey": key}


def click_sound():
    return {"class": "ButtonClickSound", "_audioData": sound("ui_click", 0.6)}


def plank(name, transform, key, calls, ident=None, size=30, extra=(), interactable=True):
    """A wooden plank button (the pause menu's look) with a localized caption, the game's active cursor over it
    and the click sound."""
    width = transform["_sizeDelta"][0]
    height = transform["_sizeDelta"][1]
    return node(name, transform,
                [image("ui_button_wide_normal", raycast=True, sliced=li.BUTTON_BORDER),
                 button(calls, "ui_button_wide_normal", interactable), {"class": "CursorButton"}, click_sound()]
                + list(extra),
                [node("Caption", rect(CENTER, (0, 3), (width - 60, height - 16)),
                      [label("", size, w.INK, MIDDLE_CENTER, bold=True, best_fit=(16, size)), localized(key)])],
                ident=ident)


def caption(name, transform, key, size=28, align=MIDDLE_LEFT, color=w.INK, bold=True):
    return node(name, transform, [label("", size, color, align, bold=bold, best_fit=(16, size)), localized(key)])


def window_frame(size, title_key, children, ident=None):
    return li.frame(size, title_key, children, ident=ident)


def shade(name, ident, children):
    return li.shade(name, ident, children)


# ------------------------------------------------------------------------------------------- controls

def checkbox(name, transform, ident, on_change, key):
    """A toggle: a wooden box whose check mark shows while on, with its localized label to the right."""
    check = f"{ident}Check"
    box = node("Box", rect(LEFT, (0, 0), (60, 60), pivot=(0, 0.5)), [image("menu_checkbox", raycast=True,
                                                                           preserve=True)],
               [node("Check", rect(CENTER, (2, 1), (46, 46)), [image("ui_check_mark", preserve=True)], ident=check)],
               ident=f"{ident}Box")
    return node(name, transform,
                [{"class": "Toggle", "_isOn": False, "_transition": 0, "_targetGraphic": w.obj(f"{ident}Box",
                                                                                                "UiImage"),
                  "_graphic": w.obj(check, "UiImage"), "_onValueChanged": on_change},
                 {"class": "CursorButton"}, click_sound()],
                [box, caption("Label", rect(LEFT, (76, 0), (transform["_sizeDelta"][0] - 76, 44), pivot=(0, 0.5)),
                              key)],
                ident=ident)


def slider(name, transform, ident, on_change):
    """A volume slider 0..1: a wooden rail, a gold fill along it and a round knob."""
    fill_area = node("Fill Area", rect((0, 0), (0, 0), (-24, -22), pivot=(0.5, 0.5), anchor_max=(1, 1)), [],
                     [node("Fill", rect((0, 0), (0, 0), (0, 0), pivot=(0, 0.5), anchor_max=(0, 1)),
                           [image("menu_slider_fill", sliced=FILL_BORDER)], ident=f"{ident}Fill")])
    handle_area = node("Handle Area", rect((0, 0), (0, 0), (-36, 0), pivot=(0.5, 0.5), anchor_max=(1, 1)), [],
                       [node("Handle", rect((0, 0), (0, 0), (52, 18), pivot=(0.5, 0.5), anchor_max=(0, 1)),
                             [image("menu_slider_knob", raycast=True, preserve=True)], ident=f"{ident}Handle")])
    return node(name, transform,
                [image("menu_slider_track", raycast=True, sliced=TRACK_BORDER),
                 {"class": "Slider", "_transition": 0, "_fillRect": w.obj(f"{ident}Fill", "RectTransform"),
                  "_handleRect": w.obj(f"{ident}Handle", "RectTransform"), "_minValue": 0, "_maxValue": 1,
                  "_value": 0.5, "_onValueChanged": on_change},
                 {"class": "CursorButton"}],
                [fill_area, handle_area], ident=ident)


# ------------------------------------------------------------------------------------------- the options window

def options_window(prefix="opt", root_id=None, languages=True):
    """The options window's root: an object that stays active with the Options component (and, above it in
    drawing order, the tutorial and reset confirmations). `prefix` keeps its ids apart from those of the file
    it is written into; `root_id` names the root (default: prefix + "Options"). Without `languages` the language
    row is left out: a language switch reloads the running scene, which on a level would throw the play away."""
    def i(name):
        return f"{prefix}{name}"

    options = root_id or i("Options")

    def to(method, **argument):
        return call(options, method, "Options", **argument)

    event = {"_argument": 6}  # UiCall EventValue: the slider's new value
    left, right = 90, 540
    col_w = 380
    children = [
        caption("Sound Label", rect(TOP_LEFT, (left, -128), (col_w, 40)), "options_sound"),
        slider("Sound", rect(TOP_LEFT, (left, -176), (col_w, 34)), i("Sound"), [to("OnSoundChange", **event)]),
        caption("Music Label", rect(TOP_LEFT, (left, -232), (col_w, 40)), "options_music"),
        slider("Music", rect(TOP_LEFT, (left, -280), (col_w, 34)), i("Music"), [to("OnMusicChange", **event)]),
        checkbox("Full Screen", rect(TOP_LEFT, (left, -350), (col_w, 60)), i("Fullscreen"),
                 [to("OnFullscreenChange")], "options_fullscreen"),
        checkbox("Hints", rect(TOP_LEFT, (left, -424), (col_w, 60)), i("Tutorial"), [to("OnTutorialChange")],
                 "options_hints"),
        checkbox("Game Cursor", rect(TOP_LEFT, (left, -498), (col_w, 60)), i("Cursor"), [to("OnCursorChange")],
                 "options_cursor"),
        plank("Reset Progress", rect(TOP_LEFT, (right + 10, -350), (360, 76)), "options_reset",
              [call(i("ResetConfirm"), "Show", "Window")], size=28),
        plank("Discard", rect(TOP, (-180, -592), (300, 80)), "options_discard", [to("Discard")]),
        plank("OK", rect(TOP, (180, -592), (300, 80)), "UI_ok", [to("CloseWithEnabledTutor")]),
    ]
    if languages:
        children.append(caption("Language Label", rect(TOP_LEFT, (right, -128), (col_w, 40)), "options_language"))
    for index, language in enumerate(LANGUAGES if languages else []):
        x = right + (index % 3) * 128
        y = -178 - (index // 3) * 58
        children.append(node(f"{language} Button", rect(TOP_LEFT, (x, y), (120, 42)),
                             [image(None, raycast=True, preserve=True),
                              button([], None), {"class": "LanguegeSwitcherButton", "_language": language,
                                                 "languegeIcons": w.asset("localization/languege_icons")},
                              {"class": "CursorButton"}, click_sound()]))
    body = window_frame((1000, 720), "UI_options", children)
    tutorial = confirmation(i("TutorialConfirm"), "Tutorial Confirmation", "options_tutorial_title",
                            "options_tutorial_confirm",
                            [plank("OK", rect(TOP, (0, -262), (300, 80)), "UI_ok",
                                   [call(i("TutorialConfirm"), "Close", "Window"), to("Close")])])
    reset = confirmation(i("ResetConfirm"), "Reset Confirmation", "options_reset_title", "options_reset_confirm",
                         [plank("Keep", rect(TOP, (-160, -262), (280, 80)), "menu_cancel",
                                [call(i("ResetConfirm"), "Close", "Window")]),
                          plank("Erase", rect(TOP, (160, -262), (280, 80)), "options_reset_yes",
                                [to("ResetProfileProgress"), call(i("ResetConfirm"), "Close", "Window")])])
    return node("Options", stretch(),
                [{"class": "Options", "_window": w.obj(i("Window")),
                  "_soundSlider": w.obj(i("Sound"), "Slider"), "_musicSlider": w.obj(i("Music"), "Slider"),
                  "_fullscreenToggle": w.obj(i("Fullscreen"), "Toggle"),
                  "_tutorialToggle": w.obj(i("Tutorial"), "Toggle"), "_cursorToggle": w.obj(i("Cursor"), "Toggle"),
                  "_tutorConfirmationsWindow": w.obj(i("TutorialConfirm"), "Window")}],
                [shade("Options Window", i("Window"), [body]), tutorial, reset], ident=options)


def confirmation(ident, name, title_key, text_key, buttons):
    """A small window over the options: a title, a line of text and its buttons."""
    text = node("Text", rect(TOP, (0, -112), (560, 130), pivot=(0.5, 1)),
                [label("", 28, w.INK, MIDDLE_CENTER, best_fit=(18, 28)), localized(text_key)])
    body = window_frame((640, 400), title_key, [text] + buttons)
    return node(name, stretch(), [{"class": "Window", "_window": w.obj(f"{ident}Window")}],
                [shade(f"{name} Window", f"{ident}Window", [body])], ident=ident)


def options_template():
    """ui/OptionsWindow: the options window with a screen-overlay canvas of its own (the menu and the map copy it;
    a level's interface holds the same tree inside its own canvas)."""
    root = options_window("opt")
    root["name"] = "Options Window"
    root["components"] = [{"class": "Canvas", "_renderMode": 0, "_sortingLayerName": "UI",
                           "_sortingOrder": OPTIONS_ORDER}, li.scaler()] + root["components"][1:]
    return root


# ------------------------------------------------------------------------------------------- the main menu

def greeting():
    """The greeting on its ribbon under the title: "Hello, <name>!" and the change-player link; a click opens the
    profile list."""
    return node("Greeting", rect(TOP_LEFT, (122, -294), (700, 96)),
                [image("menu_ribbon", raycast=True, sliced=RIBBON_BORDER),
                 button([call("profiles", "Show", "Profiles")]), {"class": "CursorButton"}, click_sound()],
                [node("Text", rect(CENTER, (0, 4), (560, 56)),
                      [label("", 30, w.INK, MIDDLE_CENTER, bold=True, best_fit=(16, 30)),
                       {"class": "PlayerName", "_helloTextKey": "menu_hello",
                        "_changePlayerTextKey": "menu_change_player"}])])


def menu_panel():
    """The column of the menu's buttons on a wooden-framed parchment board."""
    buttons = [
        plank("Play", rect(TOP, (0, -86), (390, 96)), "menu_play", [], size=38,
              extra=[{"class": "SceneSwitchingButton", "nextScene": "Map"}]),
        plank("Players", rect(TOP, (0, -204), (350, 80)), "menu_profiles", [call("profiles", "Show", "Profiles")]),
        plank("Options", rect(TOP, (0, -298), (350, 80)), "UI_options", [call("options", "Show", "Options")]),
        plank("Quit", rect(TOP, (0, -392), (350, 80)), "menu_quit", [call("menuRoot", "Quit", "MainMenu")],
              ident="quitButton", extra=[{"class": "EscapeButton", "_button": w.obj("quitButton", "Button")}]),
    ]
    return node("Menu Panel", rect(TOP_LEFT, (222, -400), (500, 530)),
                [image("ui_window_frame", sliced=li.FRAME_BORDER)], buttons)


def profiles_window():
    rows = []
    for index in range(PROFILE_ROWS):
        ident = f"profileRow{index + 1}"
        rows.append(node(f"Player {index + 1}", rect(TOP, (0, -118 - index * 74), (500, 64), pivot=(0.5, 1)),
                         [image("ui_goal_line", raycast=True, sliced=li.GOAL_LINE_BORDER),
                          {"class": "Toggle", "_isOn": False, "_transition": 0,
                           "_graphic": w.obj(f"{ident}Check", "UiImage"), "_group": w.obj("profileGroup",
                                                                                           "ToggleGroup")},
                          {"class": "CursorButton"}, click_sound()],
                         [node("Check", rect(TOP_LEFT, (27, -24), (34, 34), pivot=(0.5, 0.5)),
                               [image("ui_check_mark", preserve=True)], ident=f"{ident}Check"),
                          node("Name", rect((0, 0), (22, 0), (-90, -8), pivot=(0.5, 0.5), anchor_max=(1, 1)),
                               [dict(label("", 28, w.INK, MIDDLE_LEFT, bold=True, wrap=False), _richText=False)])],
                         ident=ident))
    buttons = [
        plank("Add", rect(TOP, (-130, -500), (240, 76)), "menu_add_player",
              [call("profiles", "Close", "Profiles"), call("newPlayer", "Show", "NewPlayerWindow")], ident="addPlayer"),
        plank("Delete", rect(TOP, (130, -500), (240, 76)), "menu_delete_player",
              [call("profiles", "DeleteSelectedPlayer", "Profiles")], ident="deletePlayer"),
        plank("Options", rect(TOP, (-130, -590), (240, 76)), "UI_options", [call("options", "Show", "Options")]),
        plank("OK", rect(TOP, (130, -590), (240, 76)), "UI_ok", [call("profiles", "ChangeSelectedPlayer", "Profiles")]),
    ]
    body = window_frame((660, 760), "menu_profiles_title", rows + buttons)
    body["components"].append({"class": "ToggleGroup", "_allowSwitchOff": True})
    body["id"] = "profileGroup"
    return node("Profiles", stretch(),
                [{"class": "Profiles", "_window": w.obj("profilesWindow"),
                  "_playerStrings": [w.obj(f"profileRow{i + 1}") for i in range(PROFILE_ROWS)],
                  "_addPlayer": w.obj("addPlayer", "Button"), "_deletePlayer": w.obj("deletePlayer", "Button"),
                  "_toggleGroup": w.obj("profileGroup", "ToggleGroup")}],
                [shade("Profiles Window", "profilesWindow", [body])], ident="profiles")


def new_player_window(has_difficulty):
    field = node("Name Field", rect(TOP, (0, -176), (480, 76), pivot=(0.5, 1)),
                 [image("menu_input", raycast=True, sliced=INPUT_BORDER),
                  {"class": "InputField", "_textComponent": w.obj("nameText", "Text"),
                   "_placeholder": w.obj("namePlaceholder", "Text"), "_characterLimit": NAME_LIMIT,
                   "_caretColor": w.INK, "_selectionColor": "#F0BE3C80",
                   "_onValueChanged": [call("newPlayer", "OnInputChange", "NewPlayerWindow")]},
                  {"class": "CursorButton"}],
                 [node("Placeholder", rect((0, 0), (0, 0), (-48, -16), pivot=(0.5, 0.5), anchor_max=(1, 1)),
                       [label("", 30, "#45240C66", MIDDLE_LEFT, wrap=False)], ident="namePlaceholder"),
                  node("Text", rect((0, 0), (0, 0), (-48, -16), pivot=(0.5, 0.5), anchor_max=(1, 1)),
                       [dict(label("", 32, w.INK, MIDDLE_LEFT, bold=True, wrap=False), _richText=False)],
                       ident="nameText")])
    prompt = caption("Prompt", rect(TOP, (0, -112), (520, 48), pivot=(0.5, 1)), "menu_new_player_prompt", 30,
                     MIDDLE_CENTER)
    buttons = [
        plank("Cancel", rect(TOP, (-140, -300), (250, 80)), "menu_cancel",
              [call("newPlayer", "Close", "NewPlayerWindow")], ident="cancelPlayer"),
        plank("OK", rect(TOP, (140, -300), (250, 80)), "UI_ok", [call("newPlayer", "CreatePlayer", "NewPlayerWindow")],
              ident="okPlayer"),
    ]
    body = window_frame((640, 470), "menu_new_player_title", [prompt, field] + buttons)
    component = {"class": "NewPlayerWindow", "_window": w.obj("newPlayerWindow"),
                 "_inputField": w.obj("nameField", "InputField"), "_cancelButton": w.obj("cancelPlayer", "Button"),
                 "_okButton": w.obj("okPlayer", "Button")}
    field["id"] = "nameField"
    if has_difficulty:
        component["_difficultWIndow"] = w.obj("difficulty", "Difficulty")
    return node("New Player", stretch(), [component], [shade("New Player Window", "newPlayerWindow", [body])],
                ident="newPlayer")


def profile_error_window():
    text = node("Text", rect(TOP, (0, -112), (580, 150), pivot=(0.5, 1)),
                [label("", 28, w.INK, MIDDLE_CENTER, best_fit=(18, 28))], ident="profileErrorText")
    ok = plank("OK", rect(TOP, (0, -300), (300, 80)), "UI_ok", [call("profileError", "Close", "ProfileErrorWindow")])
    body = window_frame((700, 440), "menu_profile_error_title", [text, ok])
    return node("Profile Error", stretch(),
                [{"class": "ProfileErrorWindow", "_window": w.obj("profileErrorWindow"),
                  "_text": w.obj("profileErrorText", "Text"), "_textKey": "menu_profile_error"}],
                [shade("Profile Error Window", "profileErrorWindow", [body])], ident="profileError")


def menu_canvas(has_difficulty):
    background = node("Landscape", stretch(),
                      # mode 4 (EnvelopeParent): the picture covers the screen, cut at the sides on narrow ones
                      [{"class": "AspectRatioFitter", "_aspectMode": 4, "_aspectRatio": 16 / 9},
                       image("menu_background")])
    title = node("Title", rect(TOP_LEFT, (40, -18), (864, 264)), [image("menu_title", preserve=True)])
    # The studio's page of games: hidden while no address is authored (this build has none).
    games = plank("More Games", rect((0, 0), (40, 24), (300, 72), pivot=(0, 0)), "menu_our_games",
                  [call("ourGames", "Click", "OurGamesButton")], ident="ourGames",
                  extra=[{"class": "OurGamesButton", "androidUrl": "", "iOSUrl": ""}])
    version = node("Version", rect(BOTTOM_RIGHT, (-24, 16), (360, 32)),
                   [label("", 22, w.CREAM, MIDDLE_RIGHT, wrap=False)], ident="versionLabel")
    return {"name": "Main Menu", "id": "menuRoot",
            "components": [{"class": "Canvas", "_renderMode": 0, "_sortingLayerName": "UI",
                            "_sortingOrder": MENU_ORDER}, li.scaler(),
                           {"class": "MainMenu", "_version": w.obj("versionLabel", "Text")}],
            "children": [background, title, greeting(), menu_panel(), games, version, profiles_window(),
                         new_player_window(has_difficulty), profile_error_window()]
            # the difficulty window the new player chooses in, a copy of the map's template
            + ([{"template": DIFFICULTY, "id": "difficulty", "name": "Difficulty"}] if has_difficulty else [])
            + [li.black_rect()]}


def template_exists(path):
    return (w.CONTENT / "templates" / f"{path}.template.json").exists()


def asset_exists(path):
    return (w.CONTENT / "assets" / f"{path}.asset.json").exists()


def scene():
    """The "Main" scene: its camera, the menu canvas (with the difficulty window, a copy of its template), the
    options window (a copy of its template, over the menu), the cursor manager and the menu's music."""
    has_difficulty = template_exists(DIFFICULTY)
    objects = [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                "components": [{"class": "Camera", "_orthographicSize": 5.4, "_backgroundColor": "#8FCBE6"}]},
               menu_canvas(has_difficulty),
               {"template": OPTIONS, "id": "options", "name": "Options"}]
    objects.append({"name": "Cursor Manager", "components": [{"class": "CursorManager",
                                                              "_normalCursor": w.sprite("cursor_normal"),
                                                              "_activeCursor": w.sprite("cursor_active")}]})
    if asset_exists(MENU_MUSIC):
        objects.append({"name": "Scene Music", "components": [{"class": "SceneMusic",
                                                               "_musicClip": w.asset(MENU_MUSIC), "_musicVolume": 0.7,
                                                               "_musicSwitchType": "Fade"}]})
    return {"objects": [w.drop_none(o) for o in objects]}


# ------------------------------------------------------------------------------------------- the generator

WRITER = "scripts/main_menu"


def files():
    """path under content/ -> (comment, JSON value) of every file the generator writes."""
    return {
        f"templates/{OPTIONS}.template.json": (
            f"The options window the menu, the map and the levels' pause menus use (written by {WRITER}).",
            options_template()),
        f"scenes/{SCENE}.scene.json": (f"The main menu (written by {WRITER}).", scene()),
    }


def main(argv):
    import pathlib

    from velora_kit import jsonout

    check = "--check" in argv
    if any(a != "--check" for a in argv):
        print(f"usage: {WRITER} [--check]")
        return 2
    writer = jsonout.JsonWriter(check=check)
    for rel, (comment, value) in files().items():
        writer.write_json(w.CONTENT / rel, w.drop_none(value), comment)
    root = w.ROOT
    for path in writer.written:
        print("wrote", pathlib.Path(path).relative_to(root))
    for path in writer.stale:
        print(f"error: {pathlib.Path(path).relative_to(root)} differs from what {WRITER} writes (run {WRITER})")
    missing = sorted(w.MISSING)
    if missing:
        print("error: the main menu needs pieces that do not exist: " + ", ".join(missing))
    return 1 if writer.stale or missing else 0
