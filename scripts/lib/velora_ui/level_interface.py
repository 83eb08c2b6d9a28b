# The level interface: one screen-overlay canvas (1920 x 1080 reference, matched by height, so the layout holds
# from 4:3 to 21:9) with the resource panel slot, worker icons, star bar, goals, markers, context menu, tooltip,
# pause menu, options, win window and backdrop, plus the small templates those pieces copy at run time. Every
# level scene holds one copy of ui/LevelInterface and adds its own resource counters (resource_panel()).
from . import widgets as w
from .widgets import (BOTTOM, CENTER, LEFT, MIDDLE_CENTER, MIDDLE_LEFT, MIDDLE_RIGHT, TOP, TOP_LEFT, TOP_RIGHT,
                      UPPER_CENTER, button, call, image, label, node, rect, sound, sprite, stretch)

INTERFACE = "ui/LevelInterface"
STAR_MARKER = "ui/StarMarker"
GOAL_LINE = "ui/GoalLine"
FLOATING_TEXT = "ui/FloatingText"
MENU_ITEM = "ui/ContextMenuItem"
CHECK_MARK = "ui/TaskCheckMark"
DOT_FREE = "ui/PathDotFree"
DOT_CROSS = "ui/PathDotCross"
DOT_BLOCKED = "ui/PathDotBlocked"
QUEST_QUESTION = "ui/QuestMarkQuestion"
QUEST_EXCLAIM = "ui/QuestMarkExclaim"

# Pool keys of the interface templates (CachablePrefab ids; the kit uses 3xxx, 4xxx and 9xxx).
PREFAB_IDS = {STAR_MARKER: 7101, GOAL_LINE: 7102, FLOATING_TEXT: 7103, MENU_ITEM: 7104, CHECK_MARK: 7105,
              DOT_FREE: 7106, DOT_CROSS: 7107, DOT_BLOCKED: 7108, QUEST_QUESTION: 7109, QUEST_EXCLAIM: 7110}

# Layout (canvas units). Everything keeps MARGIN from the screen edges; the right column holds the pause button
# and under it the star bar; the goals panel sits left of that column; the resource panel and the worker icons
# take the top-left corner; the bottom-left corner stays free for the bonus panel. Sizes follow the art's pieces
# (their native pixels at 1080p).
MARGIN = 16
PAUSE_SIZE = 88
COLUMN_W = PAUSE_SIZE
BAR_SIZE = (64, 470)        # ui_timer_frame; its channel keeps 16 units at the sides and 20 at the ends
BAR_CHANNEL = (16, 20)
SLOT_SIZE = (140, 62)       # ui_resource_slot (sliced): icon bed centred 31 units in, count from 64
SLOT_GAP = 6
PANEL_PAD = 10
WORKER_ICON = 46            # ui_worker_icon plate; the portrait fills 56/76 of it
WORKER_GAP = 14
WORKER_VIEWS = 6
GOALS_W = 380               # ui_goals_bg_one / _two, sliced
GOAL_LINE_H = 46
# The top row (resource counters and worker icons) must end left of the goals panel on a 4:3 screen (1440 wide).
TOP_ROW_LIMIT = 1440 - MARGIN - COLUMN_W - 12 - GOALS_W - 16
MENU_RADIUS = 120           # keeps seven 104-unit tokens apart
MENU_ITEM_SIZE = 104

# Overlay canvas orders: the level's resource panel under the interface (whose windows cover it).
PANEL_ORDER = 0
INTERFACE_ORDER = 10

# Panel resources, in panel order (the level resources a counter is shown for).
PANEL_RESOURCES = ["Timber", "Stone", "Provisions", "Coins", "Water", "LampOil", "Relic"]

WOOD_BORDER = (36, 36, 36, 36)
PARCHMENT_BORDER = (40, 40, 40, 40)
GOALS_BORDER = (48, 44, 48, 44)
FRAME_BORDER = (80, 80, 80, 80)
BUTTON_BORDER = (34, 30, 34, 30)
GOAL_LINE_BORDER = (56, 24, 20, 24)
SLOT_BORDER = (68, 22, 22, 22)
TIMER_BORDER = (28, 40, 28, 40)
PROGRESS_BORDER = (14, 14, 14, 14)


def has_resource(name):
    """Whether the kit has the resource asset `name` (panel resources of later chapters may not exist yet)."""
    return (w.CONTENT / "assets" / "kit" / "resources" / f"{name}.asset.json").exists()


def resource_ref(name):
    return w.asset(f"kit/resources/{name}")


def prefab(path):
    return {"class": "CachablePrefab", "_prefabId": PREFAB_IDS[path], "_instanceId": 0}


def localized(key):
    return {"class": "LocalizedText", "_localizationKey": key}


# ------------------------------------------------------------------------------------------- resource panel

def scaler():
    return {"class": "CanvasScaler", "_uiScaleMode": 1, "_referenceResolution": [1920, 1080], "_screenMatchMode": 0,
            "_matchWidthOrHeight": 1}


def resource_panel(resources):
    """The level's resource panel, a scene object of its own beside the interface copy: a canvas under the
    interface's (so the windows cover it) with a wooden strip in the top-left corner holding one counter (icon +
    ResourceIndicator label) per resource the level uses, in PANEL_RESOURCES order, then the worker icons — on
    the same strip while it fits beside the goals on a 4:3 screen, else on a strip of their own below."""
    names = [r for r in PANEL_RESOURCES if r in resources and has_resource(r)]
    slots = []
    for i, name in enumerate(names):
        x = PANEL_PAD + i * (SLOT_SIZE[0] + SLOT_GAP)
        slots.append(node(f"{name} Counter", rect(LEFT, (x, 0), SLOT_SIZE, pivot=(0, 0.5)),
                          [image("ui_resource_slot", sliced=SLOT_BORDER)],
                          [node("Icon", rect(LEFT, (31, 0), (42, 42), pivot=(0.5, 0.5)),
                                [image(name, preserve=True)]),
                           node("Count", rect(LEFT, (64, 1), (SLOT_SIZE[0] - 74, 52), pivot=(0, 0.5)),
                                [label("0", 30, w.CREAM, MIDDLE_LEFT, bold=True, raycast=True),
                                 {"class": "ResourceIndicator", "_resource": resource_ref(name)}])]))
    counters_w = len(names) * SLOT_SIZE[0] + max(0, len(names) - 1) * SLOT_GAP
    icons_w = WORKER_VIEWS * (WORKER_ICON + 2) - 2
    height = SLOT_SIZE[1] + 2 * PANEL_PAD
    one_row = 2 * PANEL_PAD + counters_w + (WORKER_GAP if names else 0) + icons_w
    strips = []
    if MARGIN + one_row <= TOP_ROW_LIMIT:
        icons = worker_icons((PANEL_PAD + counters_w + (WORKER_GAP if names else 0), 0))
        strips.append(node("Panel", rect(TOP_LEFT, (MARGIN, -MARGIN), (one_row, height)),
                           [image("ui_panel_wood", sliced=WOOD_BORDER)], slots + [icons]))
    else:
        strips.append(node("Panel", rect(TOP_LEFT, (MARGIN, -MARGIN), (2 * PANEL_PAD + counters_w, height)),
                           [image("ui_panel_wood", sliced=WOOD_BORDER)], slots))
        icons = worker_icons((0, 0))
        icons["components"][0] = rect(TOP_LEFT, (MARGIN + PANEL_PAD, -MARGIN - height - 6), (icons_w, WORKER_ICON))
        strips.append(icons)
    return {"name": "Resource Panel",
            "components": [{"class": "Canvas", "_renderMode": 0, "_sortingLayerName": "UI",
                            "_sortingOrder": PANEL_ORDER}, scaler()],
            "children": [safe_area(strips)]}


def worker_icons(position):
    """Six worker icons at `position` (left middle) of their strip: icon i shows while at least i + 1 workers wait
    at the base."""
    step = WORKER_ICON + 2
    portrait = round(WORKER_ICON * 56 / 76)
    # Each view sits on a dim empty socket, so the row reads as six places of which the lit ones are free workers.
    sockets = [node(f"Socket {i + 1}", rect(LEFT, (i * step, 0), (WORKER_ICON, WORKER_ICON), pivot=(0, 0.5)),
                    [image("ui_worker_icon", color="#FFFFFF55", preserve=True)]) for i in range(WORKER_VIEWS)]
    views = [node(f"Worker {i + 1}", rect(LEFT, (i * step, 0), (WORKER_ICON, WORKER_ICON), pivot=(0, 0.5)),
                  [image("ui_worker_icon", preserve=True)],
                  [node("Portrait", rect(CENTER, (0, 1), (portrait, portrait)), [image("Hauler", preserve=True)])],
                  ident=f"workerView{i + 1}")
             for i in range(WORKER_VIEWS)]
    return node("Worker Icons", rect(LEFT, position, (WORKER_VIEWS * step - 2, WORKER_ICON), pivot=(0, 0.5)),
                [{"class": "AvailableWorkerController", "views": [w.obj(f"workerView{i + 1}")
                                                                   for i in range(WORKER_VIEWS)]}],
                sockets + views)


# ------------------------------------------------------------------------------------------- right column

def pause_button():
    """The round pause button in the top-right corner; it opens the pause menu."""
    return node("Pause Button", rect(TOP_RIGHT, (-MARGIN, -MARGIN), (PAUSE_SIZE, PAUSE_SIZE)),
                [image("ui_button_round_normal", raycast=True, preserve=True),
                 button([call("pauseMenu", "Show", "LevelMenu")], "ui_button_round_normal"),
                 {"class": "CursorButton"}],
                [node("Icon", rect(CENTER, (0, 2), (44, 44)), [image("ui_icon_pause", preserve=True)])])


def star_bar():
    """The star bar under the pause button: a vertical frame whose fill drains over the level time; the timer
    parents the star markers to the fill (bottom pivot, so a marker's local y is its fraction of the height).
    The five time labels are the timer's: it hides them when it starts."""
    bar_w, bar_h = BAR_SIZE
    side, end = BAR_CHANNEL
    channel = (bar_w - 2 * side, bar_h - 2 * end)
    top = MARGIN + PAUSE_SIZE + 14
    x = -MARGIN - (COLUMN_W - bar_w) / 2
    labels = [node(name, rect((0, 0.5), (-8, y), (120, 34), pivot=(1, 0.5)),
                   [label("", 24, w.CREAM, MIDDLE_RIGHT, bold=True),
                    {"class": "LevelTimeView", "timeType": kind}], ident=ident)
              for name, ident, kind, y in (("Three Star Time", "threeStarTime", "ThreeStar", 120),
                                           ("Two Star Time", "twoStarTime", "TwoStar", 40),
                                           ("One Star Time", "oneStarTime", "OneStar", -40),
                                           ("Developer Time", "devTime", "DevTime", -120))]
    current = node("Current Time", rect(BOTTOM, (0, -8), (150, 36), pivot=(0.5, 1)),
                   [label("", 26, w.CREAM, MIDDLE_CENTER, bold=True),
                    {"class": "LevelTimeView", "timeType": "Current"}], ident="currentTime")
    fill = node("Fill", rect((0.5, 0), (0, end), channel, pivot=(0.5, 0)),
                [w.filled("ui_timer_fill", "Vertical", 0, 1.0)], ident="timerFill")
    # The spark rides the fill's top edge; its track is flipped so that the timer's placement (bottom at the start,
    # top when time is over, measured from the track's centre) runs from the top of the bar down.
    track = node("Spark Track", rect((0.5, 0), (0, end + channel[1] / 2), channel, pivot=(0.5, 0.5)),
                 [], [node("Spark", rect(CENTER, (0, 0), (40, 40)), [image("ui_timer_spark", preserve=True)],
                           ident="timerSpark")])
    track["scale"] = [1, -1]
    return node("Star Bar", rect(TOP_RIGHT, (x, -top), (bar_w, bar_h)),
                [image("ui_timer_frame", sliced=TIMER_BORDER),
                 {"class": "LevelTimer", "_progressBar": w.obj("timerFill", "UiImage"),
                  "_particles": w.obj("timerSpark", "RectTransform"),
                  "_starPrefab": {"template": STAR_MARKER, "component": "CachablePrefab"},
                  "_timeIsUpSound": sound("ui_time_warning", 0.8), "_starOffSound": sound("ui_star_off", 0.9),
                  "currentTime": w.obj("currentTime", "Text"), "threeStarTime": w.obj("threeStarTime", "Text"),
                  "devTime": w.obj("devTime", "Text"), "twoStarTime": w.obj("twoStarTime", "Text"),
                  "oneStarTime": w.obj("oneStarTime", "Text")}],
                [fill, track] + labels + [current])


def goals_panel():
    """The goals panel left of the right column: the level's name over its goal lines, on a parchment background
    for one goal or for two and more (the container picks one). The lines are the panel's own laid-out children,
    so the panel grows to fit them; name and backgrounds stay out of the layout."""
    width = GOALS_W
    right = -MARGIN - COLUMN_W - 12
    lines_top, bottom = 58, 34
    free = {"class": "LayoutElement", "_ignoreLayout": True}
    header = node("Level Name", rect(TOP, (0, -26), (width - 96, 30), pivot=(0.5, 1)),
                  [free, {"class": "LevelNumberText", "_prefix": w.obj("levelPrefix", "Text"),
                          "_number": w.obj("levelNumber", "Text")}],
                  [node("Prefix", rect(CENTER, (-4, 0), (200, 30), pivot=(1, 0.5)),
                        [label("", 24, w.INK, MIDDLE_RIGHT, bold=True)], ident="levelPrefix"),
                   node("Number", rect(CENTER, (4, 0), (120, 30), pivot=(0, 0.5)),
                        [label("", 24, w.INK, MIDDLE_LEFT, bold=True)], ident="levelNumber")])
    one = node("One Goal Background", stretch(), [free, image("ui_goals_bg_one", sliced=GOALS_BORDER)],
               ident="goalsOne")
    two = node("Goals Background", stretch(), [free, image("ui_goals_bg_two", sliced=GOALS_BORDER)],
               ident="goalsTwo", active=False)
    return node("Goals", rect(TOP_RIGHT, (right, -MARGIN), (width, lines_top + GOAL_LINE_H + bottom)),
                [{"class": "VerticalLayoutGroup", "_padding": {"_left": 36, "_right": 36, "_top": lines_top,
                                                               "_bottom": bottom},
                  "_spacing": 4, "_childAlignment": UPPER_CENTER, "_childControlWidth": True,
                  "_childControlHeight": False, "_childForceExpandWidth": True, "_childForceExpandHeight": False},
                 {"class": "ContentSizeFitter", "_verticalFit": 2},
                 {"class": "LevelGoalsContainer", "_levelGoal": w.template(GOAL_LINE), "_container": w.obj("goals"),
                  "_oneGoalsImage": w.obj("goalsOne"), "_twoGoalsImage": w.obj("goalsTwo")}],
                [one, two, header], ident="goals")


# ------------------------------------------------------------------------------------------- markers over the level

def markers():
    """The layer of world-anchored markers, under every panel: the work progress bar, the blocked-path dots, the
    check marks of queued tasks and the two kinds of quest marks. Nothing here takes the pointer."""
    progress = node("Work Progress", rect(CENTER, (0, 0), (128, 28)),
                    [image("ui_progress_frame", sliced=PROGRESS_BORDER),
                     {"class": "WorkProgressDrawer", "_bar": w.obj("progressFill", "UiImage")}],
                    [node("Fill", rect(CENTER, (0, 1), (112, 14)), [w.filled("ui_progress_fill", "Horizontal", 0, 0.0)],
                          ident="progressFill")])
    return node("Markers", stretch(), [], [
        node("Blocked Path", stretch(), [{"class": "BlockedPathDrawer", "_blockedIcon": w.template(DOT_BLOCKED),
                                          "_crossIcon": w.template(DOT_CROSS), "_freeIcon": w.template(DOT_FREE)}]),
        node("Task Marks", stretch(), [{"class": "TaskMarkDrawer", "_checkIcon": w.template(CHECK_MARK)}]),
        node("Quest Marks ?", stretch(), [{"class": "QuestMarkDrawer", "questIcon": w.template(QUEST_QUESTION),
                                           "_isQuestionMark": True}]),
        node("Quest Marks !", stretch(), [{"class": "QuestMarkDrawer", "questIcon": w.template(QUEST_EXCLAIM),
                                           "_isQuestionMark": False}]),
        progress])


# ------------------------------------------------------------------------------------------- context menu, tooltip

def menu_button_records(families):
    """ContextMenuButton records from the art kit's task families ({"buttons": [{"tasks", "normal", "hover",
    "pressed"}, ...]}: asset paths); tasks whose assets do not exist are left out."""
    records = []
    for family in families.get("buttons", []):
        tasks = [w.asset(t) for t in family["tasks"] if (w.CONTENT / "assets" / f"{t}.asset.json").exists()]
        if not tasks:
            continue
        record = {"tasks": tasks}
        for key in ("hover", "normal", "pressed"):
            path = family[key]
            if (w.CONTENT / "assets" / f"{path}.asset.json").exists():
                record[key] = w.asset(path)
            else:
                w.MISSING.add(path)
        records.append(record)
    return records


def context_menu(buttons):
    """The ring of task buttons the context menu opens above an object; the exit button in its middle shows
    while a ring of two or more tasks is open."""
    exit_button = node("Exit", rect(CENTER, (0, 0), (72, 72)),
                       [image("ui_menu_exit_normal", raycast=True, preserve=True),
                        button([call("contextMenu", "Clear")], "ui_menu_exit_normal"),
                        {"class": "CursorButton"}], ident="menuExit", active=False)
    ring = node("Buttons", rect(CENTER, (0, 0), (0, 0)),
                [{"class": "CircleLayoutGroup", "distanceFromCenter": MENU_RADIUS}], ident="menuButtons")
    extent = 2 * MENU_RADIUS + MENU_ITEM_SIZE
    return node("Context Menu", rect(CENTER, (0, 0), (extent, extent)),
                [{"class": "ContextMenu", "offsets": [100, 100, 100, 100], "contextMenuButtons": buttons,
                  "_baseTag": "Main Base", "TaskUnavailableSound": sound("ui_refusal", 0.9),
                  "_contextMenuItemPrefab": w.template(MENU_ITEM), "_buttonsContainer": w.obj("menuButtons",
                                                                                              "RectTransform"),
                  "exitButton": w.obj("menuExit")},
                 {"class": "NoResoureSound", "_noResourceSound": sound("ui_no_resource", 0.9)}],
                [ring, exit_button], ident="contextMenu")


def tooltip(chest_tasks):
    """The tooltip: a parchment note sized to its text (the panel hides itself when the level starts)."""
    return node("Tooltip", rect(CENTER, (0, 0), (360, 80), pivot=(0.5, 0)),
                [image("ui_panel_parchment", sliced=PARCHMENT_BORDER),
                 {"class": "VerticalLayoutGroup", "_padding": {"_left": 30, "_right": 30, "_top": 24, "_bottom": 26},
                  "_childAlignment": MIDDLE_CENTER, "_childControlWidth": True, "_childControlHeight": True,
                  "_childForceExpandWidth": False, "_childForceExpandHeight": False},
                 {"class": "ContentSizeFitter", "_horizontalFit": 2, "_verticalFit": 2},
                 {"class": "Tooltip", "_chestTasks": chest_tasks}],
                [node("Label", rect(CENTER, (0, 0), (300, 40)), [label("", 26, w.INK, MIDDLE_CENTER, wrap=False)])])


# ------------------------------------------------------------------------------------------- windows

def shade(name, ident, children, alpha="99"):
    """A full-screen dimmer that takes the pointer (so the level behind a window gets no clicks) holding a
    window frame; `_window` of a Window, shown and hidden by it."""
    return node(name, stretch(), [image("ui_white", color=f"#140A04{alpha}", raycast=True)], children,
                ident=ident, active=False)


def frame(size, title_key, children, background="ui_window_frame", ident=None):
    """A modal window frame centred on the screen with a title and `children`."""
    sliced = None if background == "ui_win_bg" else FRAME_BORDER
    title_y = -21 if background == "ui_win_bg" else -42
    # The win window's title sits on its red ribbon: light letters there, ink on the plain frames.
    ink = w.CREAM if background == "ui_win_bg" else w.INK
    title = node("Title", rect(TOP, (0, title_y), (size[0] - 200, 60), pivot=(0.5, 1)),
                 [label("", 40, ink, MIDDLE_CENTER, bold=True, best_fit=(24, 40)), localized(title_key)])
    return node("Frame", rect(CENTER, (0, 0), size), [image(background, sliced=sliced, raycast=True)],
                [title] + children, ident=ident)


def wide_button(name, y, key, calls, ident=None, width=340):
    """A wide menu button with a localized caption."""
    return node(name, rect(TOP, (0, y), (width, 76), pivot=(0.5, 1)),
                [image("ui_button_wide_normal", raycast=True, sliced=BUTTON_BORDER),
                 button(calls, "ui_button_wide_normal"), {"class": "CursorButton"}],
                [node("Caption", rect(CENTER, (0, 3), (width - 60, 60)),
                      [label("", 30, w.INK, MIDDLE_CENTER, bold=True, best_fit=(18, 30)), localized(key)])],
                ident=ident)


def pause_menu():
    """The pause menu (LevelMenu) with resume, options, restart, skip, map and main-menu buttons."""
    rows = [("Resume", "UI_resume", "Close"), ("Options", "UI_options", "Options"),
            ("Restart", "UI_restart", "Restart"), ("Skip Level", "UI_skip_level", "NextLevel"),
            ("Map", "UI_to_map", "ToMap"), ("Main Menu", "UI_to_main_menu", "ToMainMenu")]
    buttons = [wide_button(name, -118 - i * 92, key, [call("pauseMenu", method, "LevelMenu")])
               for i, (name, key, method) in enumerate(rows)]
    window = shade("Pause Window", "pauseWindow", [frame((520, 720), "UI_pause", buttons)])
    return node("Pause Menu", stretch(), [{"class": "LevelMenu", "_window": w.obj("pauseWindow"),
                                           "_optionsWindow": w.obj("optionsMenu", "Options")}],
                [window], ident="pauseMenu")


def options_window():
    """The options window of the pause menu: the tree of the shared options template (ui/OptionsWindow, written by
    scripts/main_menu) inside this canvas, as a template cannot hold a copy of another; without the language row,
    whose switch would reload the level."""
    from . import main_menu  # builds on this module's pieces
    return main_menu.options_window(prefix="opt", root_id="optionsMenu", languages=False)


def win_menu():
    """The win window: title, three stars, the player's and the developer's times, the record badge, fireworks
    and the Map button."""
    stars = []
    for i, (x, y, size) in enumerate(((-170, -112, 130), (0, -96, 150), (170, -112, 130))):
        stars.append(node(f"Star {i + 1} Slot", rect(TOP, (x, y), (size, size), pivot=(0.5, 1)),
                          [image("ui_star_big_empty", preserve=True)],
                          [node("Star", stretch(), [image("ui_star_big", preserve=True)], ident=f"winStar{i + 1}")]))
    times = []
    for i, (name, key, kind, ident) in enumerate((("Your Time", "UI_your_time", "Current", "winTime"),
                                                  ("Developer Time", "UI_dev_time", "DevTime", "winDevTime"))):
        y = -290 - i * 54
        times.append(node(name, rect(TOP, (-10, y), (330, 48), pivot=(1, 1)),
                          [label("", 32, w.INK, MIDDLE_RIGHT, best_fit=(20, 32)), localized(key)]))
        times.append(node(f"{name} Value", rect(TOP, (10, y), (180, 48), pivot=(0, 1)),
                          [label("", 32, w.INK, MIDDLE_LEFT, bold=True), {"class": "LevelTimeView", "timeType": kind}],
                          ident=ident))
    badge = node("Record", rect(TOP_RIGHT, (-70, -262), (130, 145)),
                 [image("ui_record_badge", preserve=True)],
                 [node("Caption", rect(BOTTOM, (0, -2), (220, 34), pivot=(0.5, 1)),
                       [label("", 24, w.INK, MIDDLE_CENTER, bold=True), localized("UI_record")])],
                 ident="winRecord", active=False)
    to_map = wide_button("Map", -452, "UI_to_map", [call("winMenu", "GoToTheMap", "WinMenu")], width=340)
    # The firework leaves the canvas for the level when the window first opens, keeping its world position: just
    # above the window's title ribbon.
    fireworks = node("Fireworks", rect(TOP, (0, 80), (10, 10)),
                     [{"class": "Fireworks", "_fireworksSound": sound("ui_fireworks", 0.8)}],
                     [fireworks_emitter()])
    body = frame((900, 648), "UI_win_title", stars + times + [badge, to_map, fireworks], "ui_win_bg", "winFrame")
    body["components"].append({"class": "DeveloperRecordObserver"})
    window = shade("Win Window", "winWindow", [body], alpha="55")
    window["components"].append(animator("ui/anim/Window"))
    return node("Win Menu", stretch(),
                [{"class": "WinMenu", "_window": w.obj("winWindow"), "_star1": w.obj("winStar1"),
                  "_star2": w.obj("winStar2"), "_star3": w.obj("winStar3"),
                  "_windowImage": w.obj("winFrame", "UiImage"), "_hardModeWindowSprite": sprite("ui_win_bg_hard"),
                  "_brokeRecordGameObject": w.obj("winRecord"), "_uTime": w.obj("winTime", "Text"),
                  "_devTime": w.obj("winDevTime", "Text"), "_winSound": sound("ui_win", 0.9)}],
                [window], ident="winMenu")


def fireworks_emitter():
    """The firework: bursts of warm sparks above the win window (a particle emitter; the Fireworks moves it into
    the level when it is created and switches it on when the level is won)."""
    return {"name": "Firework",
            "components": [{"class": "ParticleEmitter", "_playOnAwake": True, "_loop": True, "_duration": 1.2,
                            "_rateOverTime": 0, "_bursts": [{"_time": 0, "_count": 40}, {"_time": 0.6, "_count": 30}],
                            "_startLifetime": 1.1, "_startSpeed": 3.2, "_direction": [0, 1], "_spreadAngle": 360,
                            "_startSize": 0.22, "_endSize": 0.05, "_startColor": "#FFE08A", "_endColor": "#FF7A3A00",
                            "_gravity": [0, -2.5], "_maxParticles": 300, "_sprite": sprite("ui_firework_spark"),
                            "_worldSpace": True, "_sortingLayerName": "UI"}]}


def black_rect():
    """The scene cover (BlackRect). It starts clear: the window that opens first (the briefing, later) fades it;
    until then it must neither hide the level nor take the pointer."""
    return node("Black Rect", stretch(), [image("ui_white", color="#00000000"),
                                          {"class": "BlackRect", "_image": w.obj("blackRect", "UiImage")}],
                [node("Cover", stretch(), [image("ui_white", color="#00000000")])], ident="blackRect")


def animator(controller):
    return {"class": "Animator", "_controller": w.asset(controller)}


# ------------------------------------------------------------------------------------------- run-time templates

def world_canvas(size, scale):
    """The components of a template root that carries its own world-space canvas of `size` canvas units drawn
    at `scale` world units per canvas unit (0.01: one canvas unit is one 1080p pixel)."""
    return [rect(CENTER, (0, 0), size),
            {"class": "Canvas", "_renderMode": 2, "_sortingLayerName": "UI", "_sortingOrder": 5}], [scale, scale]


def star_marker():
    """One star on the star bar (the timer sets its pivot to the bar's centre line): the lit star, and under it
    the spent socket that stays when the star goes out ("Disappear")."""
    return {"name": "Star Marker",
            "components": [rect(CENTER, (0, 0), (52, 52)), prefab(STAR_MARKER), animator("ui/anim/StarMarker")],
            "children": [node("Off", rect(LEFT, (0, 0), (46, 46), pivot=(0.5, 0.5)),
                              [image("ui_star_marker_off", preserve=True)]),
                         node("Star", rect(LEFT, (0, 0), (52, 52), pivot=(0.5, 0.5)),
                              [image("ui_star_marker", preserve=True)])]}


def goal_line():
    """One goal line: a ribbon with the goal's text, and a check mark popping into its round bed when the goal
    completes."""
    return {"name": "Goal Line",
            "components": [rect(TOP, (0, 0), (GOALS_W - 72, GOAL_LINE_H), pivot=(0.5, 1)),
                           image("ui_goal_line", sliced=GOAL_LINE_BORDER),
                           {"class": "LayoutElement", "_preferredHeight": GOAL_LINE_H, "_minHeight": GOAL_LINE_H},
                           prefab(GOAL_LINE),
                           {"class": "LevelGoalUI", "_completeSound": sound("ui_goal_complete", 0.8)},
                           animator("ui/anim/GoalLine")],
            "children": [node("Description", rect((0, 0), (18, 0), (-76, -6), pivot=(0.5, 0.5), anchor_max=(1, 1)),
                              [label("", 20, w.INK, MIDDLE_LEFT, best_fit=(13, 20))]),
                         node("Check", rect(LEFT, (27, 1), (30, 30), pivot=(0.5, 0.5)),
                              [image("ui_check_mark", preserve=True)], active=False)]}


def floating_text():
    """One floating resource text with its own world-space canvas (the drawer scales it from 0.02 to 0.01)."""
    components, scale = world_canvas((260, 60), 0.02)
    return {"name": "Floating Text", "scale": scale,
            "components": components + [prefab(FLOATING_TEXT),
                                        {"class": "ResourceValueDrawerItem", "_text": w.obj("floatLabel", "Text"),
                                         "MoveDelta": 0.8}],
            "children": [node("Label", stretch(), [label("", 32, w.INK, MIDDLE_CENTER, bold=True, wrap=False)],
                              ident="floatLabel")]}


def menu_item():
    """One round task button of the context menu (its sprites come from the task's family)."""
    return {"name": "Context Menu Item",
            "components": [rect(CENTER, (0, 0), (MENU_ITEM_SIZE, MENU_ITEM_SIZE)),
                           image("ui_menu_generic_normal", raycast=True, preserve=True),
                           button([], "ui_menu_generic_normal"), prefab(MENU_ITEM),
                           {"class": "ContextMenuItem", "_text": w.obj("itemLabel", "Text"),
                            "_button": w.obj("itemRoot", "Button")},
                           {"class": "CursorButton"}],
            "id": "itemRoot",
            "children": [node("Label", rect(BOTTOM, (0, -4), (160, 30), pivot=(0.5, 1)),
                              [label("", 22, w.CREAM, MIDDLE_CENTER, bold=True)], ident="itemLabel")]}


def check_mark():
    """The check mark over an object whose task waits in the queue, an element of the interface canvas like the
    trail dots (a canvas of its own would be drawn as a separate screen-sized overlay). The drawer tints it white
    (reachable) or grey (affordable, not reachable); the authored pale red is the third look (neither)."""
    return {"name": "Task Check Mark",
            "components": [rect(CENTER, (0, 0), (40, 40)), prefab(CHECK_MARK),
                           image("ui_check_mark", color="#F2A08A", preserve=True)]}


def dot(path, name, piece, size):
    """One dot of the blocked-path trail (an overlay element placed at the road point's screen position)."""
    return {"name": name, "components": [rect(CENTER, (0, 0), (size, size)), prefab(path),
                                         image(piece, preserve=True)]}


def quest_mark(path, name, piece):
    return {"name": name, "components": [rect(BOTTOM, (0, 0), (56, 72), pivot=(0.5, 0)), image(piece, preserve=True)]}


def templates():
    """Every run-time template of the interface: path -> root object."""
    return {STAR_MARKER: star_marker(), GOAL_LINE: goal_line(), FLOATING_TEXT: floating_text(),
            MENU_ITEM: menu_item(), CHECK_MARK: check_mark(),
            DOT_FREE: dot(DOT_FREE, "Path Dot", "ui_dot_free", 20),
            DOT_CROSS: dot(DOT_CROSS, "Path Cross", "ui_dot_cross", 34),
            DOT_BLOCKED: dot(DOT_BLOCKED, "Path Dot Blocked", "ui_dot_blocked", 20),
            QUEST_QUESTION: quest_mark(QUEST_QUESTION, "Quest Mark ?", "ui_quest_question"),
            QUEST_EXCLAIM: quest_mark(QUEST_EXCLAIM, "Quest Mark !", "ui_quest_exclaim")}


# ------------------------------------------------------------------------------------------- the interface

def safe_area(children):
    """The screen's 16:9 middle for the corner panels: on wider screens (pillar-boxed by the camera's Aspect) the
    panels stay over the level, on narrower ones the area is the whole screen (FixCanvasAspect drives the fitter)."""
    return node("Safe Area", stretch(), [{"class": "AspectRatioFitter", "_aspectMode": 2, "_aspectRatio": 16 / 9},
                                         {"class": "FixCanvasAspect"}], children)


def interface(menu_buttons, chest_tasks):
    """The level interface template: canvas, scaler, and its parts in drawing order (markers under the panels,
    the context menu and tooltip over them, the windows and the cover on top). Markers, floating texts, menu and
    tooltip span the whole screen, as they follow level points; the corner panels keep to the safe area."""
    from . import briefing  # the windows that open a level build on this module's pieces
    floating = [resource_ref(r) for r in PANEL_RESOURCES + ["OnLevelCharm"] if has_resource(r)]
    return {"name": "Level Interface",
            "components": [
                {"class": "Canvas", "_renderMode": 0, "_sortingLayerName": "UI", "_sortingOrder": INTERFACE_ORDER},
                scaler()],
            "children": [
                markers(),
                node("Floating Texts", stretch(), [{"class": "ResourceValueDrawer", "_flightDuration": 1.4,
                                                    "_secondsBetweenResources": 0.25, "_whiteList": floating,
                                                    "_resourceValueDrawerItemPrefab": w.template(FLOATING_TEXT)}]),
                safe_area([goals_panel(), star_bar(), pause_button()]),
                context_menu(menu_buttons),
                tooltip(chest_tasks),
                pause_menu(),
                options_window(),
                win_menu(),
                briefing.briefing_window(),
                briefing.start_window(),
                black_rect()]}


# ------------------------------------------------------------------------------------------- a level's copy

def camera_components():
    """Components the level camera carries besides its Camera: pan and zoom within the starting view, touch
    drag and pinch, and pillar-boxing of screens wider than 16:9."""
    return [{"class": "MovableCamera"}, {"class": "TouchInput"}, {"class": "Aspect"}]


def level_scene_objects(resources):
    return [w.drop_none(o) for o in _level_scene_objects(resources)]


def _level_scene_objects(resources):
    """The scene objects every level adds after its level objects: the interface copy, the level's resource
    panel (counters for `resources`, asset names) and the cursor manager. (The pointer events need no object:
    the engine's event system is made with the first canvas.)"""
    return [{"template": INTERFACE, "name": "Level Interface"},
            resource_panel(resources),
            {"name": "Cursor Manager", "components": [{"class": "CursorManager",
                                                       "_normalCursor": sprite("cursor_normal"),
                                                       "_activeCursor": sprite("cursor_active")}]}]
