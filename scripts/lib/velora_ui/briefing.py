# The windows that open a level: the briefing (the level's title, its goals with their pictures, the developer's
# time and an OK button that starts the level) and the click-to-start window (shown only in levels whose
# configuration has a ShowClickToStartTrigger). Both are parts of the level interface template.
from . import level_interface as li
from . import widgets as w
from .widgets import (CENTER, LEFT, MIDDLE_CENTER, MIDDLE_LEFT, TOP, UPPER_CENTER, call, image, label, node, rect)

BRIEFING_RESOURCE = "Briefing"

GOAL_LINES = 4              # the most win conditions a level has
FRAME_SIZE = (820, 640)
SCROLL_W = 700
SCROLL_PAD = (36, 36, 40, 36)   # left, right, top, bottom: inside the scroll's rolls
GOAL_H = 52
GOAL_GAP = 8
# The goals scroll is centred in the band between the caption and the developer's time, so that one goal and
# four goals both sit in the middle of the window.
BAND_TOP, BAND_BOTTOM = 150, 440
DEV_TIME_Y = -458
DEV_TIME_W = 470            # the badge, then the label: room for the longest language's label and mm:ss
OK_Y = -530


def goal_line(i):
    """Goal line i: the ribbon of the goals panel, the goal's picture in its round bed (a star until the condition
    brings its own) and the goal's text. Hidden until the briefing shows a condition on it."""
    n = i + 1
    return node(f"Goal {n}", rect(TOP, (0, 0), (SCROLL_W - SCROLL_PAD[0] - SCROLL_PAD[1], GOAL_H), pivot=(0.5, 1)),
                [image("ui_goal_line", sliced=li.GOAL_LINE_BORDER),
                 {"class": "LayoutElement", "_preferredHeight": GOAL_H, "_minHeight": GOAL_H},
                 {"class": "BriefingGoal", "image": w.obj(f"briefingGoalIcon{n}", "UiImage"),
                  "text": w.obj(f"briefingGoalText{n}", "Text")}],
                [node("Icon", rect(LEFT, (27, 1), (32, 32), pivot=(0.5, 0.5)),
                      [image("ui_star_marker", preserve=True)], ident=f"briefingGoalIcon{n}"),
                 node("Description", rect((0, 0), (18, 0), (-76, -6), pivot=(0.5, 0.5), anchor_max=(1, 1)),
                      [label("", 26, w.INK, MIDDLE_LEFT, best_fit=(15, 26))], ident=f"briefingGoalText{n}")],
                ident=f"briefingGoal{n}", active=False)


def goals_scroll():
    """The parchment scroll holding the goal lines; it fits its height to the lines shown."""
    left, right, top, bottom = SCROLL_PAD
    centre = -(BAND_TOP + BAND_BOTTOM) / 2
    free = {"class": "LayoutElement", "_ignoreLayout": True}
    background = node("Scroll", w.stretch(), [free, image("ui_goals_bg_two", sliced=li.GOALS_BORDER)])
    return node("Goals", rect(TOP, (0, centre), (SCROLL_W, top + GOAL_H + bottom), pivot=(0.5, 0.5)),
                [{"class": "VerticalLayoutGroup", "_padding": {"_left": left, "_right": right, "_top": top,
                                                               "_bottom": bottom},
                  "_spacing": GOAL_GAP, "_childAlignment": UPPER_CENTER, "_childControlWidth": True,
                  "_childControlHeight": False, "_childForceExpandWidth": True, "_childForceExpandHeight": False},
                 {"class": "ContentSizeFitter", "_verticalFit": 2}],
                [background] + [goal_line(i) for i in range(GOAL_LINES)])


def dev_time_line():
    """The developer's time under the goals: the record badge and "Developers' time mm:ss"."""
    return node("Developer Time", rect(TOP, (0, DEV_TIME_Y), (DEV_TIME_W, 56), pivot=(0.5, 1)),
                [{"class": "BriefingDevTime", "text": w.obj("briefingDevText", "Text")}],
                [node("Badge", rect(LEFT, (0, 0), (44, 50), pivot=(0, 0.5)), [image("ui_record_badge",
                                                                                    preserve=True)]),
                 node("Text", rect((0, 0), (32, 0), (-64, 0), pivot=(0.5, 0.5), anchor_max=(1, 1)),
                      [label("", 30, w.INK, MIDDLE_LEFT, best_fit=(18, 30))], ident="briefingDevText")],
                ident="briefingDevTime", active=False)


def briefing_window():
    """The briefing (Briefing): a window frame with the level's title (written by the briefing, so no localized
    text of its own), the caption "Goals", the goals scroll, the developer's time and the OK button."""
    title = node("Title", rect(TOP, (0, -42), (FRAME_SIZE[0] - 200, 60), pivot=(0.5, 1)),
                 [label("", 44, w.INK, MIDDLE_CENTER, bold=True, best_fit=(26, 44))], ident="briefingTitle")
    caption = node("Caption", rect(TOP, (0, -104), (FRAME_SIZE[0] - 240, 40), pivot=(0.5, 1)),
                   [label("", 28, w.INK, MIDDLE_CENTER, best_fit=(18, 28)), li.localized("UI_briefing_goals")])
    ok = li.wide_button("OK", OK_Y, "UI_ok", [call("briefing", "Close", "Briefing")], width=300)
    body = node("Frame", rect(CENTER, (0, 0), FRAME_SIZE),
                [image("ui_window_frame", sliced=li.FRAME_BORDER, raycast=True)],
                [title, caption, goals_scroll(), dev_time_line(), ok])
    window = li.shade("Briefing Window", "briefingWindow", [body])
    return node("Briefing", w.stretch(),
                [{"class": "Briefing", "_window": w.obj("briefingWindow"), "title": w.obj("briefingTitle", "Text"),
                  "goals": [w.obj(f"briefingGoal{i + 1}", "BriefingGoal") for i in range(GOAL_LINES)],
                  "briefingDevTime": w.obj("briefingDevTime", "BriefingDevTime"),
                  "briefingResource": li.resource_ref(BRIEFING_RESOURCE)}],
                [window], ident="briefing")


def start_window():
    """The click-to-start window (StartButton): "Ready?" and one button that starts the level."""
    start = li.wide_button("Start", -150, "UI_click_to_start", [call("startButton", "Click", "StartButton")],
                           width=360)
    window = li.shade("Start Window", "startWindow", [li.frame((620, 280), "UI_ready", [start])])
    return node("Click To Start", w.stretch(), [{"class": "StartButton", "_window": w.obj("startWindow")}],
                [window], ident="startButton")
