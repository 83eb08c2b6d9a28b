# The three worker units (Hauler, Mason, Tamsin the heroine): their templates, rigs, animation clips and
# controllers, the worker state-machine triggers and the UnitsPreview scene, as {content path: (value, comment)}.
#
# The rig follows content/art/kit/catalogue.json (joints in world units, y up, relative to the parent part). One
# child per view ("Side", "Down", "Up") holds that view's parts; the clips show one view and move its parts. The
# draw order inside a unit is the hierarchy order (the Sorter numbers an object's renderers depth first), so
# parts that hang from the body but are drawn behind the legs sit under "BodyBack", a twin of "Body" that every
# clip moves with it.
import json
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[3]
CONTENT = ROOT / "content"
CATALOGUE = CONTENT / "art" / "kit" / "catalogue.json"

UNITS_ART = "kit/units"          # sprite assets of the rig parts (written by scripts/art_kit --sprites)
ANIM = "kit/anim/units"          # clips and controllers
TRIGGERS = "kit/triggers"
RESOURCES = "kit/resources"
TEMPLATES = "kit"
LAYER = "LevelObjects"

# Worker kind, file prefix of its rig pictures, title in the catalogue, template prefab id, own tool.
UNITS = [
    dict(kind="Hauler", art="hauler", title="Hauler", prefab=9101, tool="shovel"),
    dict(kind="Mason", art="mason", title="Mason", prefab=9102, tool="hammer"),
    dict(kind="Heroine", art="heroine", title="Tamsin", prefab=9103, tool="mallet"),
]

# The `Tool` animator parameter picks the work clip; every unit's controller defaults to its own tool.
TOOLS = ["hammer", "mallet", "axe", "shovel", "saw"]

RUN_SPEED = 2.2
# The work loop each unit's own tool plays.
TOOL_SOUNDS = {"hammer": "Sfx_Hammer", "mallet": "Sfx_Hammer", "axe": "Sfx_AxeChop", "shovel": "Sfx_Dig",
               "saw": "Sfx_Saw"}
MARK = "written by scripts/kit_units"

# ---- Triggers ----------------------------------------------------------------------------------------------

TRIGGER_ASSETS = {
    "Trig_Worker_TaskReceived": ("WorkerComponentTrigger", "TaskRecieved",
                                 "The owning worker was given a task."),
    "Trig_Worker_TaskComplete": ("WorkerComponentTrigger", "TaskComplete",
                                 "The owning worker's task was completed."),
    "Trig_Worker_TaskCancelled": ("WorkerComponentTrigger", "TaskCancelled",
                                  "The owning worker's task was cancelled."),
    "Trig_Worker_RunComplete": ("RunnerComponentTrigger", "CompleteRunning",
                                "The owning worker's runner reached the end of its run."),
}


def trigger_asset(name):
    cls, event, _ = TRIGGER_ASSETS[name]
    value = {"class": cls, "name": name, "_eventType": event, "_neededCount": 1, "_targetType": "TriggerOwner",
             "_targetTags": [], "_targetPrefabId": 0, "_targetInstanceId": 0}
    if cls == "WorkerComponentTrigger":
        value["_possibleTasks"] = []
    return value


def ref(path):
    return {"asset": path}


def trig(name):
    return ref(f"{TRIGGERS}/{name}")


# ---- The rig -----------------------------------------------------------------------------------------------

def load_joints():
    """(title, view, part) -> joint [x, y] in world units, from the art catalogue."""
    pieces = json.loads(CATALOGUE.read_text(encoding="utf-8"))["pieces"]
    joints = {}
    for piece in pieces:
        if piece.get("kind") != "part":
            continue
        joints[(piece.get("unit"), piece.get("view"), piece.get("part"))] = piece["joint"]
    return joints


class Node:
    """One object of a view: path below the unit root, picture stem (None for a joint without picture), the
    motion channel that moves it, its rest position (the joint) and rest scale."""

    def __init__(self, path, sprite, channel, joint, scale=(1, 1)):
        self.path, self.sprite, self.channel = path, sprite, channel
        self.joint = (float(joint[0]), float(joint[1]))
        self.scale = scale


def view_nodes(unit, joints):
    """Every view's nodes in hierarchy (= draw) order, back to front."""
    t, a = unit["title"], unit["art"]

    def j(view, part, unit_title=t):
        return joints[(unit_title, view, part)]

    hip = j("side", "body")
    side = [
        Node("Side", None, "view", (0, 0)),
        Node("Side/BodyBack", None, "body", hip),
        Node("Side/BodyBack/Pack", "pack_side", "pack", j("side", "pack", "all")),
        Node("Side/BodyBack/ArmBack", f"{a}_side_arm_back", "arm_back", j("side", "arm_back")),
        Node("Side/LegBack", f"{a}_side_leg_back", "leg_back", j("side", "leg_back")),
        Node("Side/LegFront", f"{a}_side_leg_front", "leg_front", j("side", "leg_front")),
        Node("Side/Body", f"{a}_side_body", "body", hip),
        Node("Side/Body/Head", f"{a}_side_head", "head", j("side", "head")),
        Node("Side/Body/ArmFront", None, "arm_front", j("side", "arm_front")),
    ]
    grip = joints[(None, None, "tool")]
    for tool in TOOLS:
        side.append(Node(f"Side/Body/ArmFront/{tool.capitalize()}", f"tool_{tool}", "tool", grip))
    side.append(Node("Side/Body/ArmFront/Arm", f"{a}_side_arm_front", "none", (0, 0)))

    def limbs(view, kind, parent):
        # One picture per limb kind: the right limb as drawn, the left one mirrored (scale x -1).
        x, y = j(view, kind)
        return [Node(f"{parent}/{kind.capitalize()}Left", f"{a}_{view}_{kind}", f"{kind}_left", (x, y), (-1, 1)),
                Node(f"{parent}/{kind.capitalize()}Right", f"{a}_{view}_{kind}", f"{kind}_right", (-x, y))]

    down = [Node("Down", None, "view", (0, 0)),
            Node("Down/BodyBack", None, "body", j("down", "body")),
            Node("Down/BodyBack/Pack", "pack_down", "pack", j("down", "pack", "all"))]
    down += limbs("down", "leg", "Down")
    down.append(Node("Down/Body", f"{a}_down_body", "body", j("down", "body")))
    down += limbs("down", "arm", "Down/Body")
    down.append(Node("Down/Body/Head", f"{a}_down_head", "head", j("down", "head")))

    up = [Node("Up", None, "view", (0, 0))]
    up += limbs("up", "leg", "Up")
    up.append(Node("Up/BodyBack", None, "body", j("up", "body")))
    up += limbs("up", "arm", "Up/BodyBack")
    up.append(Node("Up/Body", f"{a}_up_body", "body", j("up", "body")))
    up.append(Node("Up/Body/Head", f"{a}_up_head", "head", j("up", "head")))
    up.append(Node("Up/Body/Pack", "pack_up", "pack", j("up", "pack", "all")))
    return {"side": side, "down": down, "up": up}


def sprite_ref(stem):
    return ref(f"{UNITS_ART}/{stem}")


def renderer(stem):
    return {"class": "SpriteRenderer", "_sprite": sprite_ref(stem), "_sortingLayerName": LAYER}


def rig_children(unit, joints):
    """The unit's picture objects under its root: the ground shadow, then the three views (only the front view
    active: the clips switch views)."""
    nodes = view_nodes(unit, joints)
    children = [{"name": "Shadow", "components": [renderer("unit_shadow")]}]
    for view, listing in nodes.items():
        by_path = {}
        for node in listing:
            obj = {"name": node.path.rsplit("/", 1)[-1]}
            if node.joint != (0, 0):
                obj["position"] = [round(node.joint[0], 4), round(node.joint[1], 4)]
            if node.scale != (1, 1):
                obj["scale"] = list(node.scale)
            if node.sprite:
                obj["components"] = [renderer(node.sprite)]
            if node.channel in ("pack", "tool"):
                obj["active"] = False
            if node.path.count("/") == 0:
                obj["active"] = view == "down"  # the view of the default "idle"
                children.append(obj)
            else:
                by_path[node.path.rsplit("/", 1)[0]].setdefault("children", []).append(obj)
            by_path[node.path] = obj
    return children


def sprite_stems(joints):
    stems = {"unit_shadow"}
    for unit in UNITS:
        for listing in view_nodes(unit, joints).values():
            stems.update(node.sprite for node in listing if node.sprite)
    return sorted(stems)


# ---- Motion ------------------------------------------------------------------------------------------------
# A pose maps a channel to (rotation in SVG degrees, clockwise positive; dx, dy in px, y down; optional scale y).
# The engine's rotation is counter-clockwise positive, so tracks get the negative; offsets become world units.

HIP_PX = 26.0


def wave(t, period, phase=0.0):
    return math.sin(2 * math.pi * (t / period + phase))


def eased(frames):
    """A pose function through (time, pose) keyframes with a smooth (cosine) ease between them."""

    def at(t):
        for (t0, p0), (t1, p1) in zip(frames, frames[1:]):
            if t0 <= t <= t1:
                u = 0.0 if t1 == t0 else (t - t0) / (t1 - t0)
                u = 0.5 - 0.5 * math.cos(math.pi * u)
                out = {}
                for channel in set(p0) | set(p1):
                    a, b = p0.get(channel, (0, 0, 0)), p1.get(channel, (0, 0, 0))
                    a = tuple(a) + (1.0,) * (4 - len(a))
                    b = tuple(b) + (1.0,) * (4 - len(b))
                    out[channel] = tuple(x + (y - x) * u for x, y in zip(a, b))
                return out
        return dict(frames[-1][1])

    return at


def stride_drop(angle_deg):
    """How far the hips sink when a straight leg swings by `angle_deg`, so the standing foot stays down."""
    return HIP_PX * (1 - math.cos(math.radians(angle_deg)))


def side_walk(period=0.36, legs=32.0, arms=28.0, lean=4.0, hop=1.0):
    """A quick trot: units run at 2.2 units per second, so the cadence is high and the stride wide to keep the
    feet from sliding much; the hips sink as a leg swings out, so the standing foot stays on the ground."""
    def at(t):
        s, c = wave(t, period), wave(t, period, 0.25)
        leg = legs * s
        return {
            "leg_front": (-leg, 0, -2.2 * max(0.0, c)),
            "leg_back": (leg, 0, -2.2 * max(0.0, -c)),
            "arm_front": (arms * s, 0, 0),
            "arm_back": (-arms * s, 0, 0),
            "body": (lean + 1.5 * abs(s), 0, 0),
            "head": (-1.5 - 1.5 * abs(s), 0, 0),
            "view": (0, 0, stride_drop(leg) - hop * (1 - abs(s))),
        }

    return at


def side_carry(period=0.42, legs=26.0):
    def at(t):
        s, c = wave(t, period), wave(t, period, 0.25)
        leg = legs * s
        return {
            "leg_front": (-leg, 0, -1.8 * max(0.0, c)),
            "leg_back": (leg, 0, -1.8 * max(0.0, -c)),
            "arm_front": (-40 + 5 * s, 0, 0),
            "arm_back": (-32 - 5 * s, 0, 0),
            "body": (9 + 2 * abs(s), 0, 0),
            "head": (-4 - 1.5 * abs(s), 0, 0),
            "pack": (3 * s, 0, -0.6 * abs(s)),
            "view": (0, 0, stride_drop(leg) + 0.6 * abs(s) - 0.8 * (1 - abs(s))),
        }

    return at


def front_walk(view, period=0.36, carry=False):
    """Walking towards the viewer (down) or away (up): the legs lift in turn, the arms swing out and back."""
    sign = 1 if view == "down" else -1

    def at(t):
        s, c = wave(t, period), wave(t, period, 0.25)
        lift_l, lift_r = max(0.0, s), max(0.0, -s)
        pose = {
            "leg_left": (0, 0, -3.2 * lift_l, 1 - 0.06 * lift_l),
            "leg_right": (0, 0, -3.2 * lift_r, 1 - 0.06 * lift_r),
            "body": (1.8 * s, 0, 0),
            "head": (-1.2 * s, 0, 0),
            "view": (0, 0, -1.3 * (1 - abs(s))),
        }
        if carry:
            pose["arm_left"] = (24 + 3 * c, 0, 0)
            pose["arm_right"] = (-24 + 3 * c, 0, 0)
            # Seen from the front the sack would hide behind the head: it rides over the right shoulder.
            pose["pack"] = (14, 8 * sign, -3 + 0.5 * abs(s)) if sign > 0 else (0, 0, 0.5 * abs(s))
        else:
            # The arm on the side of the raised leg swings back (foreshortened), the other forward.
            pose["arm_left"] = (5 + 5 * lift_r, 0, 0, 1 - 0.1 * (lift_r if sign > 0 else lift_l))
            pose["arm_right"] = (-5 - 5 * lift_l, 0, 0, 1 - 0.1 * (lift_l if sign > 0 else lift_r))
        return pose

    return at


def idle_calm(period=2.4):
    def at(t):
        b = 0.5 - 0.5 * math.cos(2 * math.pi * t / period)
        return {
            "body": (0.8 * wave(t, period, 0.1), 0, -0.5 * b, 1 + 0.025 * b),
            "head": (1.2 * wave(t, period, 0.3), 0, 0),
            "arm_left": (5 + 1.5 * b, 0, 0),
            "arm_right": (-5 - 1.5 * b, 0, 0),
        }

    return at


def idle_look(period=2.4):
    calm = idle_calm(period)
    turn = eased([(0.0, {"head": (0, 0, 0)}), (0.35, {"head": (0, 0, 0)}), (0.6, {"head": (-7, -2.0, 0)}),
                  (1.05, {"head": (-7, -2.0, 0)}), (1.35, {"head": (7, 2.0, 0)}), (1.85, {"head": (7, 2.0, 0)}),
                  (2.15, {"head": (0, 0, 0)}), (period, {"head": (0, 0, 0)})])

    def at(t):
        pose = calm(t)
        pose["head"] = turn(t)["head"][:3]
        return pose

    return at


def idle_scratch(period=2.2):
    calm = idle_calm(period)
    arm = eased([(0.0, {"arm_right": (-5, 0, 0), "head": (0, 0, 0)}),
                 (0.45, {"arm_right": (-165, 0, 0), "head": (5, 0, 0)}),
                 (0.6, {"arm_right": (-157, 0, 0), "head": (6, 0, 0)}),
                 (0.75, {"arm_right": (-167, 0, 0), "head": (6, 0, 0)}),
                 (0.9, {"arm_right": (-157, 0, 0), "head": (6, 0, 0)}),
                 (1.05, {"arm_right": (-167, 0, 0), "head": (6, 0, 0)}),
                 (1.2, {"arm_right": (-160, 0, 0), "head": (5, 0, 0)}),
                 (1.65, {"arm_right": (-5, 0, 0), "head": (0, 0, 0)}),
                 (period, {"arm_right": (-5, 0, 0), "head": (0, 0, 0)})])

    def at(t):
        pose = calm(t)
        moved = arm(t)
        pose["arm_right"] = moved["arm_right"][:3]
        pose["head"] = moved["head"][:3]
        return pose

    return at


STANCE = {"leg_front": (-14, 0, 0), "leg_back": (14, 0, 0)}


def with_stance(frames, drop=None):
    out = []
    for time, pose in frames:
        merged = dict(STANCE)
        merged.update(pose)
        merged.setdefault("view", (0, 0, drop if drop is not None else stride_drop(14)))
        out.append((time, merged))
    return out


def work_swing(period=0.72):
    """Overhead strike (hammer, mallet, axe): a slow wind-up, a fast blow, a small recoil."""
    strike = {"arm_front": (-60, 0, 0), "arm_back": (-38, 0, 0), "body": (9, 0, 0), "head": (5, 0, 0),
              "view": (0, 0, stride_drop(14) + 1.2)}
    raised = {"arm_front": (-152, 0, 0), "arm_back": (-62, 0, 0), "body": (-5, 0, 0), "head": (-3, 0, 0)}
    return eased(with_stance([
        (0.0, strike),
        (0.08, {"arm_front": (-68, 0, 0), "arm_back": (-40, 0, 0), "body": (7, 0, 0), "head": (4, 0, 0),
                "view": (0, 0, stride_drop(14) + 0.8)}),
        (0.36, raised),
        (0.46, {"arm_front": (-158, 0, 0), "arm_back": (-64, 0, 0), "body": (-6, 0, 0), "head": (-3, 0, 0)}),
        (0.56, {"arm_front": (-54, 0, 0), "arm_back": (-36, 0, 0), "body": (10, 0, 0), "head": (6, 0, 0),
                "view": (0, 0, stride_drop(14) + 1.4)}),
        (period, strike),
    ]))


def work_dig(period=1.05):
    """Shovel: push the blade in, lever the load up and toss it, back down."""
    down = {"arm_front": (-28, 0, 0), "arm_back": (-50, 0, 0), "body": (14, 0, 0), "head": (6, 0, 0),
            "view": (0, 0, stride_drop(14) + 1.6)}
    return eased(with_stance([
        (0.0, down),
        (0.22, {"arm_front": (-22, 0, 0), "arm_back": (-44, 0, 0), "body": (17, 0, 0), "head": (7, 0, 0),
                "view": (0, 0, stride_drop(14) + 2.2)}),
        (0.55, {"arm_front": (-96, 0, 0), "arm_back": (-84, 0, 0), "body": (-4, 0, 0), "head": (-4, 0, 0)}),
        (0.68, {"arm_front": (-108, 0, 0), "arm_back": (-92, 0, 0), "body": (-6, 0, 0), "head": (-5, 0, 0)}),
        (period, down),
    ]))


def work_saw(period=0.56):
    """Saw: arms level, pushing and pulling, the body rocking with them."""

    def at(t):
        s = wave(t, period)
        pose = dict(STANCE)
        pose.update({"arm_front": (-78 + 12 * s, 1.2 * s, 0), "arm_back": (-70 + 10 * s, 0, 0),
                     "body": (11 + 3 * s, 0, 0), "head": (4 - 2 * s, 0, 0),
                     "view": (0, 0, stride_drop(14) + 1.0 + 0.4 * s)})
        return pose

    return at


def sample_times(period, per_cycle):
    return [round(period * i / per_cycle, 4) for i in range(per_cycle + 1)]


# ---- Clips -------------------------------------------------------------------------------------------------

CLIP_SPECS = {
    # name: (view, facing (-1 left, 1 right, None keep), pose function, length, samples, pack shown, tool shown)
    "Worker_Idle": ("down", 1, idle_calm(), 2.4, 16, False, None),
    "Worker_IdleLook": ("down", 1, idle_look(), 2.4, 48, False, None),
    "Worker_IdleScratch": ("down", 1, idle_scratch(), 2.2, 44, False, None),
    "Worker_WalkRight": ("side", 1, side_walk(), 0.36, 16, False, None),
    "Worker_WalkLeft": ("side", -1, side_walk(), 0.36, 16, False, None),
    "Worker_WalkUp": ("up", 1, front_walk("up"), 0.36, 16, False, None),
    "Worker_WalkDown": ("down", 1, front_walk("down"), 0.36, 16, False, None),
    "Worker_CarryRight": ("side", 1, side_carry(), 0.42, 16, True, None),
    "Worker_CarryLeft": ("side", -1, side_carry(), 0.42, 16, True, None),
    "Worker_CarryUp": ("up", 1, front_walk("up", 0.42, carry=True), 0.42, 16, True, None),
    "Worker_CarryDown": ("down", 1, front_walk("down", 0.42, carry=True), 0.42, 16, True, None),
    "Worker_WorkHammer": ("side", None, work_swing(), 0.72, 36, False, "hammer"),
    "Worker_WorkMallet": ("side", None, work_swing(), 0.72, 36, False, "mallet"),
    "Worker_WorkAxe": ("side", None, work_swing(0.8), 0.8, 40, False, "axe"),
    "Worker_WorkShovel": ("side", None, work_dig(), 1.05, 42, False, "shovel"),
    "Worker_WorkSaw": ("side", None, work_saw(), 0.56, 16, False, "saw"),
}


def prune(keys, tolerance):
    """Drops keys that lie on the straight line between their neighbours (the engine interpolates linearly);
    a track that never changes keeps one key."""
    if all(value == keys[0][1] for _, value in keys):
        return keys[:1]
    kept = [keys[0]]
    for i in range(1, len(keys) - 1):
        (t0, v0), (t1, v1), (t2, v2) = kept[-1], keys[i], keys[i + 1]
        u = (t1 - t0) / (t2 - t0)
        if any(abs(a + (c - a) * u - b) > tolerance for a, b, c in zip(v0, v1, v2)):
            kept.append(keys[i])
    kept.append(keys[-1])
    return kept


def channel_values(pose, channel):
    """(rotation, dx, dy, scale y) of a channel in a pose; rest values for a channel the pose leaves out."""
    values = tuple(pose.get(channel, (0, 0, 0)))
    return values + (1.0,) * (4 - len(values))


def active_key(path, value):
    return {"_path": path, "_keys": [{"_time": 0, "_value": value}]}


def clip_asset(name, joints):
    view, facing, pose, length, samples, pack, tool = CLIP_SPECS[name]
    nodes = view_nodes(UNITS[0], joints)[view]
    times = sample_times(length, samples)
    poses = [pose(t) for t in times]
    transforms = []
    if facing is not None:
        transforms.append({"_path": "", "_scale": [{"_time": 0, "_value": [facing, 1]}]})
    for node in nodes:
        if node.channel in ("none", "tool"):
            continue
        pos, rot, scl = [], [], []
        for t, p in zip(times, poses):
            r, dx, dy, sy = channel_values(p, node.channel)
            pos.append((t, (round(node.joint[0] + dx / 100.0, 4), round(node.joint[1] - dy / 100.0, 4))))
            rot.append((t, (round(-r, 2) + 0.0,)))
            scl.append((t, (float(node.scale[0]), round(node.scale[1] * sy, 4))))
        track = {"_path": node.path}
        track["_position"] = [{"_time": t, "_value": list(v)} for t, v in prune(pos, 0.0006)]
        track["_rotation"] = [{"_time": t, "_value": v[0]} for t, v in prune(rot, 0.15)]
        track["_scale"] = [{"_time": t, "_value": list(v)} for t, v in prune(scl, 0.002)]
        transforms.append(track)
    # Every clip sets every switchable part, so whatever played before leaves nothing showing.
    activations = [active_key(v, v.lower() == view) for v in ("Side", "Down", "Up")]
    activations += [active_key(path, pack and path.lower().startswith(view))
                    for path in ("Side/BodyBack/Pack", "Down/BodyBack/Pack", "Up/Body/Pack")]
    activations += [active_key(f"Side/Body/ArmFront/{t.capitalize()}", t == tool) for t in TOOLS]
    return {"class": "AnimationClip", "name": name, "_length": length, "_loop": True,
            "_transforms": transforms, "_activations": activations}


def clip(name):
    return ref(f"{ANIM}/{name}")


# The side view serves every heading up to 67.5 degrees from the horizontal, the back and front views only
# steep ones: diagonal roads drawn as dense polylines would otherwise flip the unit between views.
DIRECTIONS = [(0, "Right"), (45, "Right"), (90, "Up"), (135, "Left"), (180, "Left"), (225, "Left"), (270, "Down"),
              (315, "Right")]


def directional(name, prefix, speed_parameter, transitions):
    return {"_name": name, "_clip": clip(f"{prefix}Right"), "_speedParameter": speed_parameter,
            "_directionXParameter": "VelX", "_directionYParameter": "VelY",
            "_directions": [{"_angle": angle, "_clip": clip(f"{prefix}{side}")} for angle, side in DIRECTIONS],
            "_transitions": transitions}


def back_to_idle():
    return [{"_to": "idle", "_hasExitTime": True, "_exitTime": 1, "_conditions": []}]


def controller_asset(unit):
    """States the level object plays by name: "idle" (at the base), "walk" (turns into "carry" while the
    backpack holds something), "work" (the tool chosen by `Tool`)."""
    tool_clip = {t: f"Worker_Work{t.capitalize()}" for t in TOOLS}
    idle_variants = [("idle calm", "Worker_Idle"), ("idle look", "Worker_IdleLook"),
                     ("idle scratch", "Worker_IdleScratch")]
    states = [{
        "_name": "idle", "_clip": clip("Worker_Idle"),
        "_behaviours": [{"class": "RandomTransitionBehaviour", "_animatorRandomParameter": "IdleVariant",
                         "_randomTransitionsCount": len(idle_variants)}],
        "_transitions": [{"_to": name, "_hasExitTime": True, "_exitTime": 1,
                          "_conditions": [{"_parameter": "IdleVariant", "_mode": "Equals", "_threshold": i}]}
                         for i, (name, _) in enumerate(idle_variants)]}]
    states += [{"_name": name, "_clip": clip(c), "_transitions": back_to_idle()} for name, c in idle_variants]
    states.append(directional("walk", "Worker_Walk", "SpeedBonus",
                              [{"_to": "carry", "_conditions": [
                                  {"_parameter": "Backpack", "_mode": "Greater", "_threshold": 0.5}]}]))
    states.append(directional("carry", "Worker_Carry", "SpeedBonus",
                              [{"_to": "walk", "_conditions": [
                                  {"_parameter": "Backpack", "_mode": "Less", "_threshold": 0.5}]}]))
    states.append({"_name": "work", "_clip": clip(tool_clip[unit["tool"]]), "_speedParameter": "WorkSpeedBonus",
                   "_transitions": [{"_to": f"work {t}", "_conditions": [
                       {"_parameter": "Tool", "_mode": "Equals", "_threshold": i}]} for i, t in enumerate(TOOLS)]})
    for i, t in enumerate(TOOLS):
        states.append({"_name": f"work {t}", "_clip": clip(tool_clip[t]), "_speedParameter": "WorkSpeedBonus",
                       "_transitions": [{"_to": "work", "_conditions": [
                           {"_parameter": "Tool", "_mode": "NotEquals", "_threshold": i}]}]})
    return {"class": "AnimatorController", "name": f"Ctrl_Worker_{unit['kind']}",
            "_floats": {"VelX": 0, "VelY": 0, "Backpack": 0, "SpeedBonus": 1, "WorkSpeedBonus": 1},
            "_ints": {"IdleVariant": 0, "Tool": TOOLS.index(unit["tool"])}, "_bools": {}, "_triggers": [],
            "_layers": [{"_name": "Base", "_defaultState": "idle", "_states": states, "_anyStateTransitions": []}]}


def pose_controller_asset(name, clip_name):
    """A one-state controller that plays one clip for ever (preview figures)."""
    return {"class": "AnimatorController", "name": name, "_floats": {}, "_ints": {}, "_bools": {}, "_triggers": [],
            "_layers": [{"_name": "Base", "_defaultState": "pose",
                         "_states": [{"_name": "pose", "_clip": clip(clip_name)}], "_anyStateTransitions": []}]}


# ---- Templates ---------------------------------------------------------------------------------------------

STATES = ["AtBase", "RunToTask", "Working", "RunToBase"]


def level_object(unit):
    def go(trigger, target):
        return {"_trigger": trig(trigger), "_states": [{"_targetStateName": target}]}

    return {"class": "LevelObject", "_tagCollection": ["Worker", unit["kind"]], "_currentStateName": "AtBase",
            "_states": [
                {"_name": "AtBase", "_animatorStateName": "idle", "_randomizeAnimatorStartTime": True,
                 "_stateTransitions": [go("Trig_Worker_TaskReceived", "RunToTask")]},
                # A task can end while the unit is still on its way (work that completes on arrival, or a
                # target that goes away): both endings send it home, so it never waits in "Working" without one.
                {"_name": "RunToTask", "_animatorStateName": "walk",
                 "_stateTransitions": [go("Trig_Worker_RunComplete", "Working"),
                                       go("Trig_Worker_TaskCancelled", "RunToBase"),
                                       go("Trig_Worker_TaskComplete", "RunToBase")]},
                {"_name": "Working", "_animatorStateName": "work",
                 "_stateTransitions": [go("Trig_Worker_TaskComplete", "RunToBase"),
                                       go("Trig_Worker_TaskCancelled", "RunToBase")]},
                {"_name": "RunToBase", "_animatorStateName": "walk",
                 "_stateTransitions": [go("Trig_Worker_RunComplete", "AtBase"),
                                       go("Trig_Worker_TaskReceived", "RunToTask")]},
            ]}


def states_list(names):
    return {"_levelObjectStateNames": list(names)}


def template(unit, joints):
    kind = ref(f"{RESOURCES}/{unit['kind']}")
    return {
        "name": f"Worker {unit['kind']}",
        "components": [
            level_object(unit),
            {"class": "CachablePrefab", "_prefabId": unit["prefab"], "_instanceId": 0},
            {"class": "NavGraphAgent", "_speed": RUN_SPEED},
            # One record for every state: the unit stays in the pool and counted while it changes state, and
            # its runner listener keeps its place ahead of the state triggers (arrival is announced before the
            # unit leaves "RunToTask").
            {"class": "WorkerComponent", "_animatorSpeedBonusParameter": "WorkSpeedBonus",
             "_componentStates": [{"_levelObjectStatesList": states_list(STATES), "_stateType": "Active",
                                   "_resource": kind}]},
            {"class": "RunnerComponent", "_animatorBackpackParameter": "Backpack",
             "_animatorVelocityXParameter": "VelX", "_animatorVelocityYParameter": "VelY",
             "_animatorSpeedBonusParameter": "SpeedBonus", "_speedParameters": [{"_speed": RUN_SPEED}],
             "_componentStates": [
                 {"_levelObjectStatesList": states_list(["AtBase", "Working"]), "_stateType": "Idle"},
                 {"_levelObjectStatesList": states_list(["RunToTask"]), "_stateType": "Task"},
                 {"_levelObjectStatesList": states_list(["RunToBase"]), "_stateType": "TaggedWaypoint",
                  "_targetWaypointTag": "Main Base", "_clearBackpackOnArrival": True}]},
            {"class": "SortablePart"},
            {"class": "Animator", "_controller": ref(f"{ANIM}/Ctrl_Worker_{unit['kind']}")},
            # A "hup!" when sent off, and the own tool's loop while working (tools/audio_synth writes the clips).
            {"class": "AudioComponent", "_componentStates": [
                {"_levelObjectStatesList": states_list(["RunToTask"]), "_stateType": "Base", "_audioDataList": [
                    {"_sound": ref("audio/sfx/Sfx_WorkerHup"), "_volume": 0.35, "_loop": False,
                     "_interruptable": False}]},
                {"_levelObjectStatesList": states_list(["Working"]), "_stateType": "Base", "_audioDataList": [
                    {"_sound": ref(f"audio/sfx/{TOOL_SOUNDS[unit['tool']]}"), "_volume": 0.4, "_loop": True,
                     "_interruptable": True}]}]},
        ],
        "children": rig_children(unit, joints),
    }


# ---- The preview scene -------------------------------------------------------------------------------------

PREVIEW_POSES = [("idle", None), ("walk right", "Ctrl_Preview_WalkRight"),
                 ("walk left", "Ctrl_Preview_WalkLeft"), ("walk up", "Ctrl_Preview_WalkUp"),
                 ("walk down", "Ctrl_Preview_WalkDown"), ("carry right", "Ctrl_Preview_CarryRight"),
                 ("carry left", "Ctrl_Preview_CarryLeft"), ("carry up", "Ctrl_Preview_CarryUp"),
                 ("carry down", "Ctrl_Preview_CarryDown"), ("work", None)]  # None: chosen per unit
PREVIEW_CLIPS = {
    "Ctrl_Preview_WalkRight": "Worker_WalkRight", "Ctrl_Preview_WalkLeft": "Worker_WalkLeft",
    "Ctrl_Preview_WalkUp": "Worker_WalkUp", "Ctrl_Preview_WalkDown": "Worker_WalkDown",
    "Ctrl_Preview_CarryRight": "Worker_CarryRight", "Ctrl_Preview_CarryLeft": "Worker_CarryLeft",
    "Ctrl_Preview_CarryUp": "Worker_CarryUp", "Ctrl_Preview_CarryDown": "Worker_CarryDown",
}
PREVIEW_CLIPS.update({f"Ctrl_Preview_Work{t.capitalize()}": f"Worker_Work{t.capitalize()}" for t in TOOLS})


def figure(name, unit, joints, controller, position):
    """A standing rig without the worker's behaviour, playing one controller."""
    return {"name": name, "position": [round(position[0], 3), round(position[1], 3)],
            "components": [{"class": "SortablePart"},
                           {"class": "Animator", "_controller": ref(f"{ANIM}/{controller}")}],
            "children": rig_children(unit, joints)}


def box(name, position, size, color, rotation=0.0, layer="Background", order=0):
    obj = {"name": name, "position": [round(position[0], 3), round(position[1], 3)],
           "components": [{"class": "DebugShape", "_shape": 0, "_size": [round(size[0], 3), round(size[1], 3)],
                           "_color": color, "_sortingLayerName": layer, "_sortingOrder": order}]}
    if rotation:
        obj["rotation"] = round(rotation, 2)
    return obj


def road_shapes(vertices, edges):
    shapes = []
    for n, (a, b) in enumerate(edges):
        (x0, y0), (x1, y1) = vertices[a], vertices[b]
        length = math.hypot(x1 - x0, y1 - y0)
        angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
        centre = ((x0 + x1) / 2, (y0 + y1) / 2)
        shapes.append(box(f"Road verge {n + 1}", centre, (length + 0.86, 0.86), "#a98357", angle, order=0))
        shapes.append(box(f"Road {n + 1}", centre, (length + 0.64, 0.64), "#e2c594", angle, order=1))
    return shapes


def preview_scene(joints):
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"class": "Camera", "_orthographicSize": 3.6, "_backgroundColor": "#8fbf4f"}]},
    ]
    # Rows of standing figures: every unit in every pose, then the Hauler with each tool.
    x0, dx = -5.9, 0.78
    for row, unit in enumerate(UNITS):
        y = 2.6 - row * 1.05
        for col, (label, controller) in enumerate(PREVIEW_POSES):
            if label == "idle":
                controller = f"Ctrl_Worker_{unit['kind']}"  # the unit's own idle state machine
            elif label == "work":
                controller = f"Ctrl_Preview_Work{unit['tool'].capitalize()}"
            objects.append(figure(f"{unit['kind']} {label}", unit, joints, controller, (x0 + col * dx, y)))
    for col, tool in enumerate(TOOLS):
        objects.append(figure(f"Hauler work {tool}", UNITS[0], joints, f"Ctrl_Preview_Work{tool.capitalize()}",
                              (x0 + col * dx, 2.6 - 3 * 1.05)))
    # A crossroads with the base in the middle; four workers start at the ends in "RunToBase" and walk home
    # (right, left, down and up), then idle on the base.
    base = (3.4, -1.75)
    vertices = [[base[0] - 5.6, base[1]], [base[0], base[1]], [base[0] + 2.7, base[1]],
                [base[0], base[1] + 4.9], [base[0], base[1] - 1.7]]
    edges = [(0, 1), (1, 2), (1, 3), (1, 4)]
    related = {0: [1, 2, 3], 1: [0, 2, 3], 2: [0, 1, 3], 3: [0, 1, 2]}
    objects += road_shapes(vertices, edges)
    objects.append({"name": "Roads", "components": [{"class": "NavGraph", "_vertices": vertices, "_edges": [
        {"_vertex1": a, "_vertex2": b,
         "_length": round(math.hypot(vertices[b][0] - vertices[a][0], vertices[b][1] - vertices[a][1]), 4),
         "_relatedEdges": related[n]} for n, (a, b) in enumerate(edges)]}]})
    objects.append({"name": "Base", "tag": "Main Base", "position": list(base), "components": [
        {"class": "LevelObject", "_tagCollection": ["Base"], "_currentStateName": "Idle",
         "_states": [{"_name": "Idle"}]},
        {"class": "NavGraphPoint", "_radius": 0.6},
        {"class": "UnitsBaseComponent", "_componentStates": [
            {"_levelObjectStatesList": states_list(["Idle"]), "_stateType": "Idle"}]},
        {"class": "DebugShape", "_shape": 1, "_size": [1.2, 1.2], "_color": "#cfa87399",
         "_sortingLayerName": "Background", "_sortingOrder": 2}]})
    walkers = [("Worker Hauler walking", "Hauler", vertices[0]), ("Worker Mason walking", "Mason", vertices[2]),
               ("Worker Heroine walking", "Heroine", vertices[3]), ("Worker Hauler walking up", "Hauler", vertices[4])]
    for name, kind, at in walkers:
        objects.append({"template": f"{TEMPLATES}/T_Worker_{kind}", "name": name, "position": list(at),
                        "components": [{"class": "LevelObject", "_currentStateName": "RunToBase"}]})
    return {"objects": objects}


# ---- Everything --------------------------------------------------------------------------------------------

def outputs():
    """{path under content/: (value, one-line comment)} for every file this generator owns."""
    joints = load_joints()
    files = {}
    for name, (_, _, text) in TRIGGER_ASSETS.items():
        files[f"assets/{TRIGGERS}/{name}.asset.json"] = (trigger_asset(name), f"{text} ({MARK})")
    for name in CLIP_SPECS:
        files[f"assets/{ANIM}/{name}.asset.json"] = (clip_asset(name, joints),
                                                      f"Worker clip {name} ({MARK}).")
    for unit in UNITS:
        files[f"assets/{ANIM}/Ctrl_Worker_{unit['kind']}.asset.json"] = (
            controller_asset(unit), f"Animator controller of the {unit['title']} worker ({MARK}).")
        files[f"templates/{TEMPLATES}/T_Worker_{unit['kind']}.template.json"] = (
            template(unit, joints),
            f"The {unit['title']} worker unit, kind {unit['kind']}: AtBase -> RunToTask -> Working -> RunToBase "
            f"({MARK}).")
    for name, clip_name in PREVIEW_CLIPS.items():
        files[f"assets/{ANIM}/{name}.asset.json"] = (
            pose_controller_asset(name, clip_name), f"Preview controller playing {clip_name} ({MARK}).")
    files["scenes/previews/UnitsPreview.scene.json"] = (
        preview_scene(joints), f"The worker units in every pose, and four walking home ({MARK}).")
    return files, sprite_stems(joints)


def rig_paths(obj, prefix=""):
    """Every object path below a template root ("" for the root itself), as clip tracks address them."""
    paths = {prefix}
    for child in obj.get("children", []):
        paths |= rig_paths(child, f"{prefix}/{child['name']}" if prefix else child["name"])
    return paths


def problems(files):
    """Mistakes the content loader cannot see: a clip track whose path names no object of a worker rig (it would
    animate nothing, silently), a controller state playing a clip this generator does not write."""
    found = []
    clips = {path: value for path, (value, _) in files.items() if value.get("class") == "AnimationClip"}
    rigs = {path: rig_paths(value) for path, (value, _) in files.items() if path.startswith("templates/")}
    for clip_path, value in clips.items():
        tracks = value.get("_transforms", []) + value.get("_activations", [])
        for rig_path, paths in rigs.items():
            for track in tracks:
                if track["_path"] not in paths:
                    found.append(f"{clip_path}: track {track['_path']!r} names no object of {rig_path}")
    for path, (value, _) in files.items():
        if value.get("class") != "AnimatorController":
            continue
        for layer in value["_layers"]:
            for state in layer["_states"]:
                used = [state["_clip"]] + [d["_clip"] for d in state.get("_directions", [])]
                for reference in used:
                    if f"assets/{reference['asset']}.asset.json" not in clips:
                        found.append(f"{path}: state {state['_name']!r} plays {reference['asset']}, "
                                     "which is not written")
    return found
