# Clips and controllers of the level interface (content/assets/ui/anim): the star marker's "Disappear", the goal
# line's "GoalComplete" check and the win window's "Show". Interface clips animate scale and activation only (a
# RectTransform owns its position; clip colours drive sprite renderers, not interface images).
FOLDER = "ui/anim"


def _scale(path, keys):
    return {"_path": path, "_scale": [{"_time": t, "_value": [s, s]} for t, s in keys]}


def _active(path, keys):
    return {"_path": path, "_keys": [{"_time": t, "_value": v} for t, v in keys]}


def clip(length, loop=False, transforms=(), activations=()):
    return {"class": "AnimationClip", "_length": length, "_loop": loop, "_frameRate": 30,
            "_transforms": list(transforms), "_activations": list(activations)}


def state(name, clip_name, transitions=()):
    s = {"_name": name, "_clip": {"asset": f"{FOLDER}/{clip_name}"}}
    if transitions:
        s["_transitions"] = list(transitions)
    return s


def when(to, parameter, mode):
    return {"_to": to, "_conditions": [{"_parameter": parameter, "_mode": mode, "_threshold": 0}]}


def controller(default, states, bools=None):
    return {"class": "AnimatorController", "_floats": {}, "_ints": {}, "_bools": dict(bools or {}), "_triggers": [],
            "_layers": [{"_name": "Base", "_defaultState": default, "_states": list(states),
                         "_anyStateTransitions": []}]}


def assets():
    """path under content/assets (without the suffix) -> (comment, body)."""
    out = {}

    def add(name, comment, body):
        out[f"{FOLDER}/{name}"] = (comment, body)

    add("star_lit", "Star marker at rest: the lit star over its socket.",
        clip(1, True, [_scale("Star", [(0, 1)])], [_active("Star", [(0, True)])]))
    add("star_disappear", "Star marker going out: the star swells, shrinks away and leaves the spent socket.",
        clip(0.5, False, [_scale("Star", [(0, 1), (0.12, 1.45), (0.45, 0.0)])],
             [_active("Star", [(0, True), (0.48, False)])]))
    add("StarMarker", "Star marker controller: \"Lit\" until the timer plays \"Disappear\".",
        controller("Lit", [state("Lit", "star_lit"), state("Disappear", "star_disappear")]))

    add("goal_open", "Goal line while its goal is open: no check mark.",
        clip(1, True, activations=[_active("Check", [(0, False)])]))
    add("goal_complete", "Goal line completing: the check mark pops in and settles.",
        clip(0.4, False, [_scale("Check", [(0, 0.0), (0.22, 1.35), (0.4, 1)])], [_active("Check", [(0, True)])]))
    add("GoalLine", "Goal line controller: bool \"GoalComplete\" checks and unchecks the line.",
        controller("Open", [state("Open", "goal_open", [when("Complete", "GoalComplete", "True")]),
                            state("Complete", "goal_complete", [when("Open", "GoalComplete", "False")])],
                   {"GoalComplete": False}))

    add("window_show", "Win window appearing: the frame overshoots a little and settles.",
        clip(0.45, False, [_scale("Frame", [(0, 0.85), (0.25, 1.06), (0.45, 1)])]))
    add("Window", "Win window controller: \"Show\" plays each time the window opens.",
        controller("Show", [state("Show", "window_show")]))
    return out
