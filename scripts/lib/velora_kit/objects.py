# The kit of level objects every level reuses: templates (camp, packs, debris, blockers, woodpile, glowwort,
# hut, bridges, producers, chests, lamp), their tasks, the shared and state-machine triggers, the slot bonuses,
# the object clips and controllers, and the KitPreview scene. Everything is generated; scripts/kit_objects writes
# it (or checks it with --check).
import json
import pathlib

from velora_ui.highlight import with_highlight

from . import jsonout

ROOT = pathlib.Path(__file__).resolve().parents[3]
CONTENT = ROOT / "content"
CATALOGUE = CONTENT / "art" / "kit" / "catalogue.json"
MARK = "(written by scripts/kit_objects)"

TEMPLATES = "kit"  # content/templates/kit/
TASKS = "kit/tasks"
TRIGGERS = "kit/triggers"
BONUSES = "kit/bonuses"
ANIM = "kit/anim/objects"
RESOURCES = "kit/resources"

WORKER_TEMPLATES = ["kit/T_Worker_Hauler", "kit/T_Worker_Mason", "kit/T_Worker_Heroine"]
WORKER_STATES = ["AtBase", "RunToTask", "Working", "RunToBase"]

# Workpoint radii: small enough that a worker stops close to the point, large enough to cross the road the level
# draws through (or within a few centimetres of) the point.
WORKPOINT_RADIUS = 0.3


# ------------------------------------------------------------------------------------------------ references

def asset(path):
    return {"asset": path}


def template_ref(path):
    return {"template": path}


def obj(ident, component=None):
    ref = {"object": ident}
    if component:
        ref["component"] = component
    return ref


def states_list(names):
    return {"_levelObjectStatesList": {"_levelObjectStateNames": list(names)}}


def resource(name):
    return asset(f"{RESOURCES}/{name}")


def sounds(pairs):
    """An AudioComponent: (states, clip name under audio/sfx, volume, loops) records; a looping sound stops when its
    state is left, a one-shot plays to its end. The clips are written by tools/audio_synth."""
    records = [dict(states_list(states), _stateType="Base", _audioDataList=[
        {"_sound": asset(f"audio/sfx/{clip}"), "_volume": volume, "_loop": loops, "_interruptable": loops}])
        for states, clip, volume, loops in pairs]
    return {"class": "AudioComponent", "_componentStates": records}


def sprite(path):
    """The sprite asset of an art piece: "kit/debris/mud" for content/art/kit/debris/mud.svg."""
    return asset(path)


# ------------------------------------------------------------------------------------------------ art geometry

_ART = None


def art_piece(sprite_path):
    """Size (w, h) in world units and pivot (fractions from the bottom-left) of an art piece, from the catalogue."""
    global _ART
    if _ART is None:
        data = json.loads(CATALOGUE.read_text(encoding="utf-8"))
        _ART = {p["file"]: p for p in data["pieces"]}
    piece = _ART[f"art/{sprite_path}.svg"]
    return tuple(piece["size"]), tuple(piece["pivot"])


def picture_box(sprite_path, shrink=(0.8, 0.8), lift=0.0):
    """A click box over the picture: offset from the ground point and size, both in world units."""
    (w, h), (px, py) = art_piece(sprite_path)
    cx = round(w * (0.5 - px), 3)
    cy = round(h * (0.5 - py) + lift, 3)
    return {"class": "BoxCollider2D", "_isTrigger": True, "_offset": [cx, cy],
            "_size": [round(w * shrink[0], 3), round(h * shrink[1], 3)]}


# ------------------------------------------------------------------------------------------------ tasks

class TaskDef:
    """A task asset: costs (resource name, count) — worker kinds among them count workers — and a description key
    task_<lowercase name without Task_>."""

    def __init__(self, name, costs, note):
        self.name = name
        self.costs = costs
        self.note = note

    @property
    def path(self):
        return f"{TASKS}/{self.name}"

    def ref(self):
        return asset(self.path)

    def body(self):
        return {"class": "Task", "name": self.name,
                "_taskDescription": "task_" + self.name[len("Task_"):].lower(),
                "_taskCostsNew": [{"_resource": resource(r), "_resourceCount": n} for r, n in self.costs],
                "_targetType": "TaskInitiator", "_targetPrefabId": 0, "_targetInstanceId": 0}


TASK_DEFS = {}


def task(name, costs, note):
    TASK_DEFS[name] = TaskDef(name, costs, note)
    return TASK_DEFS[name]


T_COLLECT_TIMBER = task("Task_CollectTimber", [("Hauler", 1)], "carry a bundle of timber home")
T_COLLECT_STONE = task("Task_CollectStone", [("Hauler", 1)], "carry a block of stone home")
T_COLLECT_COINS = task("Task_CollectCoins", [("Hauler", 1)], "carry a purse of coins home")
T_COLLECT_GRAIN = task("Task_CollectGrain", [("Hauler", 1)], "carry a sack of grain home")
T_COLLECT_CRATE = task("Task_CollectCrate", [("Hauler", 1)], "carry a crate of goods home")
T_CLEAR_MUD = task("Task_ClearMud", [("Hauler", 1)], "shovel a mud pile away")
T_CLEAR_RUBBLE = task("Task_ClearRubble", [("Hauler", 1)], "clear a rubble pile")
T_CLEAR_BRANCHES = task("Task_ClearBranches", [("Hauler", 1)], "clear a heap of branches")
T_GATHER_WOOD = task("Task_GatherWood", [("Hauler", 1)], "take logs from a woodpile")
T_SAW_ELM = task("Task_SawElm", [("Hauler", 2)], "saw a fallen tree off the road")
T_BREAK_BOULDER = task("Task_BreakBoulder", [("Hauler", 1)], "break a boulder off the road")
T_UPGRADE_CAMP = task("Task_UpgradeCamp", [("Timber", 15), ("Provisions", 10), ("Hauler", 1)],
                      "enlarge the camp; one more hauler joins")
T_PICK_GLOWWORT = task("Task_PickGlowwort", [("Hauler", 1)], "pick a glowwort (charm)")
T_REPAIR_HUT = task("Task_RepairHut", [("Timber", 10), ("Hauler", 1)], "repair a hut")
T_BUILD_HUT = task("Task_BuildHut", [("Timber", 12), ("Hauler", 1)], "build a hut on a plot")
T_UPGRADE_HUT = task("Task_UpgradeHut", [("Timber", 10), ("Stone", 5), ("Hauler", 1)], "upgrade a hut")
T_MEND_FOOTBRIDGE = task("Task_MendFootbridge", [("Timber", 10), ("Stone", 10), ("Mason", 1)], "mend a footbridge")
T_MEND_TOLLBRIDGE = task("Task_MendTollBridge", [("Timber", 15), ("Stone", 15), ("Mason", 1)], "mend the toll bridge")
T_REPAIR_PATCH = task("Task_RepairPatch", [("Timber", 8), ("Hauler", 1)], "restart a berry patch")
T_UPGRADE_PATCH = task("Task_UpgradePatch", [("Timber", 12), ("Provisions", 5), ("Hauler", 1)],
                       "upgrade a berry patch")
T_REPAIR_YARD = task("Task_RepairYard", [("Timber", 6), ("Hauler", 1)], "repair a lumber yard")
T_UPGRADE_YARD = task("Task_UpgradeYard", [("Timber", 15), ("Stone", 5), ("Hauler", 1)], "upgrade a lumber yard")
T_REPAIR_QUARRY = task("Task_RepairQuarry", [("Timber", 8), ("Hauler", 1)], "repair a quarry")
T_UPGRADE_QUARRY = task("Task_UpgradeQuarry", [("Timber", 15), ("Hauler", 1)], "upgrade a quarry")
T_OPEN_STRONGBOX = task("Task_OpenStrongbox", [("Hauler", 1)], "open a strongbox (contents unknown)")
T_OPEN_ATTIC_CHEST = task("Task_OpenAtticChest", [("Hauler", 1)], "open the attic chest (contents unknown)")
T_LIGHT_PORCH_LAMP = task("Task_LightPorchLamp", [("Hauler", 1)], "light a porch lamp")


# ------------------------------------------------------------------------------------------------ triggers

TRIG_TASK_COMPLETE = asset(f"{TRIGGERS}/Trig_Kit_TaskComplete")


def trigger_assets():
    """name -> (body, comment)."""
    return {
        "Trig_LevelComplete": ({"class": "LevelTrigger", "name": "Trig_LevelComplete", "_eventType": "LevelComplete"},
                               "The level is complete: the level end trigger of every level configuration."),
        "Trig_LevelStarted": ({"class": "LevelTrigger", "name": "Trig_LevelStarted", "_eventType": "LevelStarted"},
                              "The level clock has started."),
        "Trig_StartClicked": ({"class": "StartGameButtonTrigger", "name": "Trig_StartClicked",
                               "_eventType": "ClickToStart"},
                              "The player pressed the click-to-start window: the start trigger of a level."),
        "Trig_BriefingRead": ({"class": "ResourceValueTrigger", "name": "Trig_BriefingRead",
                               "_eventType": "ResourceValueChanged", "_neededCount": 1,
                               "_resource": resource("Briefing"),
                               "_resourceCount": {"_comparsionType": "MoreOrEqual", "_value": 1}},
                              "The player closed the level's briefing (its token Briefing reached 1): the start "
                              "trigger of every chapter I level."),
        "Trig_Kit_TaskComplete": ({"class": "TaskTrigger", "name": "Trig_Kit_TaskComplete",
                                   "_eventType": "TaskComplete", "_targetType": "TriggerOwner", "_targetTags": [],
                                   "_targetPrefabId": 0, "_targetInstanceId": 0, "_possibleTasks": []},
                                  "Any task on the owning object completed: moves kit objects to their next state "
                                  "(owner-bound: transitions only, never a level condition)."),
        "Trig_Kit_WorkComplete": ({"class": "WorkComponentTrigger", "name": "Trig_Kit_WorkComplete",
                                   "_eventType": "WorkComplete", "_targetType": "TriggerOwner", "_targetTags": [],
                                   "_targetPrefabId": 0, "_targetInstanceId": 0,
                                   "_workProgress": {"_comparsionType": "MoreOrEqual", "_value": 1}},
                                  "The work on the owning object reached 100 % (owner-bound: transitions only)."),
        "Trig_Kit_AnyObjectProduced": ({"class": "ObjectProducerTrigger", "name": "Trig_Kit_AnyObjectProduced",
                                        "_eventType": "Produced", "_targetType": "Any", "_targetTags": [],
                                        "_targetPrefabId": 0, "_targetInstanceId": 0},
                                       "Any object producer made its objects (usable by goals and tutorial steps)."),
        "Trig_Kit_AnyResourceProduced": ({"class": "ResourceValueProducerComponentTrigger",
                                          "name": "Trig_Kit_AnyResourceProduced", "_eventType": "Produced",
                                          "_targetType": "Any", "_targetTags": [], "_targetPrefabId": 0,
                                          "_targetInstanceId": 0},
                                         "Any resource producer added its resources to the stock (usable by goals "
                                         "and tutorial steps)."),
    }


def resource_assets():
    """name -> (body, comment) of the kit resources this generator writes (the others are authored by hand)."""
    return {
        "Briefing": ({"class": "Resource", "name": "Briefing", "_persistent": False},
                     "A token: the level's briefing adds one when the player closes it; never shown on the "
                     "resource panel or as a floating text."),
    }


# ------------------------------------------------------------------------------------------------ clips

class Anim:
    """Collects clip and controller assets: name -> (body, comment)."""

    def __init__(self):
        self.assets = {}

    def add(self, name, body, comment):
        body = dict(body)
        body["name"] = name
        self.assets[name] = (body, comment)
        return asset(f"{ANIM}/{name}")

    def frames_loop(self, name, sprites, fps, comment):
        """A looping sprite-frame clip on the animator's own object and a one-state controller playing it."""
        clip = self.add(f"clip_{name}", {"class": "AnimationClip", "_length": round(len(sprites) / fps, 4),
                                         "_loop": True, "_frameRate": fps,
                                         "_sprites": [{"_path": "", "_frames": [sprite(s) for s in sprites]}]},
                        comment)
        return self.controller(name, [{"_name": "Loop", "_clip": clip}], "Loop", comment)

    def controller(self, name, states, default, comment, floats=None):
        return self.add(f"ctrl_{name}", {"class": "AnimatorController", "_floats": floats or {}, "_ints": {},
                                         "_bools": {}, "_triggers": [],
                                         "_layers": [{"_name": "Base", "_defaultState": default, "_states": states,
                                                      "_anyStateTransitions": []}]}, comment)


ANIMS = Anim()


def animator(controller):
    return {"class": "Animator", "_controller": controller}


# ------------------------------------------------------------------------------------------------ template parts

def picture(ident, name, sprite_path, extra=None, layer="LevelObjects", order=0, position=None, active=False):
    """A state picture: inactive until its state's StatedGameObjects record switches it on."""
    child = {"name": name, "id": ident, "active": active,
             "components": [{"class": "SpriteRenderer", "_sprite": sprite(sprite_path),
                             "_sortingLayerName": layer, "_sortingOrder": order}] + list(extra or [])}
    if position:
        child["position"] = list(position)
    return child


def workpoint(ident, name, position, radius=WORKPOINT_RADIUS, occupable=True):
    comps = [{"class": "NavGraphPoint", "_radius": radius}]
    if occupable:
        comps.append({"class": "OccupableWorkpoint"})
    return {"name": name, "id": ident, "position": list(position), "components": comps}


def workpoints(positions, radius=WORKPOINT_RADIUS):
    """Children "Workpoint", "Workpoint 2", … and the matching `_workPoints` references."""
    children, refs = [], []
    for i, pos in enumerate(positions):
        ident = f"wp{i + 1}"
        children.append(workpoint(ident, "Workpoint" if i == 0 else f"Workpoint {i + 1}", pos, radius))
        refs.append(obj(ident, "NavGraphPoint"))
    return children, refs


def obstacle(position, radius):
    return {"name": "Obstacle", "id": "obstacle", "position": list(position),
            "components": [{"class": "NavGraphPoint", "_radius": radius, "_obstacle": True}]}


def state(name, tasks=(), to=None, trigger=TRIG_TASK_COMPLETE, animator_state=None, offset=None, replace=None):
    """A LevelObjectState; `to` is the next state's name ("" removes the object) reached when `trigger` completes."""
    st = {"_name": name}
    if animator_state:
        st["_animatorStateName"] = animator_state
    if tasks:
        st["_tasks"] = [t.ref() for t in tasks]
    if to is not None:
        outcome = {"_targetStateName": to}
        if replace:
            outcome["_targetLevelObject"] = template_ref(replace)
        if offset is not None:
            outcome["_transformOffset"] = list(offset)
        st["_stateTransitions"] = [{"_trigger": trigger, "_states": [outcome]}]
    return st


def work_record(states, seconds, rewards, rule="WorkStartsWithOneWorker", workers=None):
    """A WorkComponent record. `rewards`: one list of (resource, count) per worker that arrives."""
    rec = states_list(states)
    rewards = [] if all(not reward for reward in rewards) else rewards
    rec.update({"_stateType": rule, "_workTime": seconds,
                "_resourceValuesForWorkers": [{"_resourceValues": [{"_resource": resource(r), "_count": n}
                                                                   for r, n in reward]} for reward in rewards]})
    if workers is not None:
        rec["_workersCount"] = workers
    return rec


def stated_objects(pairs):
    """StatedGameObjectsComponent with one record per (state names, picture ids)."""
    return {"class": "StatedGameObjectsComponent",
            "_componentStates": [dict(states_list(states), _stateType="Idle",
                                      _gameObjects=[obj(i) for i in ids]) for states, ids in pairs]}


class Template:
    """One kit template: its JSON root, the catalogue line level authors read, and where its work happens."""

    def __init__(self, name, root, summary, work_states):
        self.name = name
        self.root = root
        self.summary = summary
        self.work_states = work_states  # states with work, for the work-speed bonus

    @property
    def path(self):
        return f"{TEMPLATES}/{self.name}"


def level_object(tags, initial, states):
    return {"class": "LevelObject", "_tagCollection": list(tags), "_currentStateName": initial,
            "_states": states}


PREFAB_IDS = {}


def prefab(name):
    if name not in PREFAB_IDS:
        PREFAB_IDS[name] = 9201 + len(PREFAB_IDS)
    return {"class": "CachablePrefab", "_prefabId": PREFAB_IDS[name], "_instanceId": 0}


def root_object(name, display, components, children, tag=None):
    root = {"name": display}
    if tag:
        root["tag"] = tag
    root["components"] = components + [{"class": "SortablePart"}, prefab(name)]
    root["children"] = children
    return root


# ------------------------------------------------------------------------------------------------ templates

def camp():
    wp_children, wp_refs = workpoints([(1.1, -0.45)])
    comps = [
        level_object(["Base"], "Idle", [state("Idle", [T_UPGRADE_CAMP], "Upgraded"), state("Upgraded")]),
        {"class": "NavGraphPoint", "_center": [0, -0.5], "_radius": 0.6},
        {"class": "UnitsBaseComponent", "_componentStates": [dict(states_list(["Idle", "Upgraded"]),
                                                                  _stateType="Idle")]},
        {"class": "WorkComponent", "_workPoints": wp_refs,
         "_componentStates": [work_record(["Idle"], 8, [[]])]},
        # The upgrade brings one more hauler: made once, at the camp itself (the nearest "Main Base"), on its
        # way home.
        {"class": "ObjectProducerComponent", "_componentStates": [
            dict(states_list(["Upgraded"]), _stateType="OneTimeProducing", _time=1, _nearestPointTag="Main Base",
                 _objects=[{"_producedObject": template_ref("kit/T_Worker_Hauler"),
                            "_levelObjectStateName": "RunToBase"}])]},
        stated_objects([(["Idle"], ["idle", "smoke"]), (["Upgraded"], ["upgraded", "smoke_upgraded"])]),
        sounds([(["Upgraded"], "Sfx_CampUpgrade", 0.6, False)]),
        picture_box("kit/camp/camp_idle", shrink=(0.75, 0.7)),
    ]
    smoke = ANIMS.frames_loop("campfire_smoke", [f"kit/effects/smoke_puff_{i}" for i in (1, 2, 3, 4)], 2.5,
                              "Smoke rising from the camp's fire.")
    # The campfire sits left of the tent (further right in the upgraded camp); its smoke rises from the flame.
    children = [picture("idle", "Tent", "kit/camp/camp_idle"),
                picture("upgraded", "Tent upgraded", "kit/camp/camp_upgraded"),
                dict(picture("smoke", "Smoke", "kit/effects/smoke_puff_1", [animator(smoke)], position=(-0.7, 0.02)),
                     scale=[0.6, 0.6]),
                dict(picture("smoke_upgraded", "Smoke upgraded", "kit/effects/smoke_puff_1", [animator(smoke)],
                             position=(-0.11, 0.06)), scale=[0.7, 0.7])] + wp_children
    return Template("T_Camp", root_object("T_Camp", "Camp", comps, children, tag="Main Base"),
                    "base (engine tag \"Main Base\"), base point `_center` (0, -0.5) r 0.6; Workpoint (1.1, -0.45)",
                    ["Idle"])


PACKS = [
    # template, display, tag kind, sprite, task, reward
    ("T_Pack_Timber", "Pack Timber", "Timber", "kit/packs/pack_timber", T_COLLECT_TIMBER, [("Timber", 5)]),
    ("T_Pack_Stone", "Pack Stone", "Stone", "kit/packs/pack_stone", T_COLLECT_STONE, [("Stone", 5)]),
    ("T_Pack_Coins", "Pack Coins", "Coins", "kit/packs/pack_coins", T_COLLECT_COINS, [("Coins", 10)]),
    ("T_Pack_Grain", "Pack Grain", "Grain", "kit/packs/pack_grain", T_COLLECT_GRAIN, [("Provisions", 5)]),
    ("T_Crate", "Crate", "Crate", "kit/packs/crate", T_COLLECT_CRATE, [("Provisions", 6), ("Timber", 4)]),
]


def pack(name, display, kind, sprite_path, collect, reward):
    wp_children, wp_refs = workpoints([(0, 0)], radius=0.45)
    bob = ANIMS.assets.get("ctrl_pack_bob")
    if bob is None:
        clip = ANIMS.add("clip_pack_bob", {
            "class": "AnimationClip", "_length": 1.4, "_loop": True,
            "_transforms": [{"_path": "", "_position": [{"_time": 0, "_value": [0, 0]},
                                                        {"_time": 0.7, "_value": [0, 0.06]},
                                                        {"_time": 1.4, "_value": [0, 0]}]}]},
            "A pack waiting for pick-up bobs gently on its spot.")
        ANIMS.controller("pack_bob", [{"_name": "Bob", "_clip": clip}], "Bob",
                         "A pack waiting for pick-up bobs gently on its spot.")
    comps = [
        level_object(["Pack", kind], "Ready", [state("Ready", [collect], "")]),
        {"class": "WorkComponent", "_workPoints": wp_refs,
         "_componentStates": [work_record(["Ready"], 1.5, [reward])]},
        {"class": "TweenComponent", "_componentStates": [dict(states_list(["Ready"]), _stateType="Base",
                                                              _scriptableTween=asset(f"{ANIM}/tween_pack_pop"))]},
        stated_objects([(["Ready"], ["ready"])]),
        sounds([(["Ready"], "Sfx_PackProduced", 0.4, False)]),
        {"class": "CircleCollider2D", "_isTrigger": True, "_radius": 0.36, "_offset": [0, 0.22]},
    ]
    children = [picture("ready", display, sprite_path, [animator(asset(f"{ANIM}/ctrl_pack_bob"))])] + wp_children
    return Template(name, root_object(name, display, comps, children, tag="ResourcePack"),
                    "Workpoint (0, 0) r 0.45", ["Ready"])


DEBRIS = [
    ("T_Debris_Mud", "Mud", "kit/debris/mud", "kit/debris/mud_cleared", T_CLEAR_MUD, [("Timber", 2)]),
    ("T_Debris_Rubble", "Rubble", "kit/debris/rubble", "kit/debris/rubble_cleared", T_CLEAR_RUBBLE, [("Stone", 2)]),
    ("T_Debris_Branches", "Branches", "kit/debris/branches", "kit/debris/branches_cleared", T_CLEAR_BRANCHES,
     [("Timber", 2)]),
]


def debris(name, display, pile, _cleared, clear, reward):
    cleared_name = name.replace("T_Debris_", "T_Cleared_")
    wp_children, wp_refs = workpoints([(-0.85, -0.4), (0.85, -0.4)])
    comps = [
        level_object(["Debris"], "Pile", [state("Pile", [clear], "Cleared", replace=f"{TEMPLATES}/{cleared_name}")]),
        # Blocks the road under the pile only where a level switches it on.
        {"class": "NavGraphPoint", "enabled": False, "_center": [0, -0.4], "_radius": 0.4, "_obstacle": True},
        {"class": "WorkComponent", "_workPoints": wp_refs, "_componentStates": [work_record(["Pile"], 3, [reward])]},
        stated_objects([(["Pile"], ["pile"])]),
        picture_box(pile, shrink=(0.8, 0.7)),
    ]
    children = [picture("pile", display, pile)] + wp_children
    return Template(name, root_object(name, display, comps, children),
                    "road 0.4 below: Workpoint (-0.85, -0.4), Workpoint 2 (0.85, -0.4); root obstacle off", ["Pile"])


def cleared(name, display, cleared_sprite):
    """The ground a cleared pile leaves: a flat patch under everything, with a puff of dust once."""
    dust = ANIMS.assets.get("ctrl_dust_once")
    if dust is None:
        clip = ANIMS.add("clip_dust_once", {
            "class": "AnimationClip", "_length": 0.75, "_loop": False, "_frameRate": 4,
            "_sprites": [{"_path": "", "_frames": [sprite(f"kit/effects/dust_{i}") for i in (1, 2, 3)]}],
            "_activations": [{"_path": "", "_keys": [{"_time": 0, "_value": True},
                                                     {"_time": 0.75, "_value": False}]}]},
            "A puff of dust where a pile was cleared; it shows once and hides.")
        ANIMS.controller("dust_once", [{"_name": "Puff", "_clip": clip}], "Puff",
                         "A puff of dust where a pile was cleared; it shows once and hides.")
    comps = [level_object(["Cleared"], "Cleared", [state("Cleared")]),
             sounds([(["Cleared"], "Sfx_DebrisPoof", 0.6, False)])]
    children = [picture("ground", display, cleared_sprite, layer="Background", order=5, active=True),
                picture("dust", "Dust", "kit/effects/dust_1", [animator(asset(f"{ANIM}/ctrl_dust_once"))],
                        active=True)]
    return Template(name, root_object(name, display, comps, children), "no workpoints (not clickable)", [])


def fallen_tree():
    # The road crosses the trunk slanting 0.3 east per unit north (a near-vertical road loses its crossings to
    # float rounding in the road graph's line equation).
    wp_children, wp_refs = workpoints([(-0.26, -0.86), (-0.39, -1.3), (0.26, 0.86), (0.39, 1.3)], radius=0.25)
    comps = [
        # The sawn picture shows the halves rolled aside around the same ground point, so the object stays put.
        level_object(["Elm"], "Blocking", [state("Blocking", [T_SAW_ELM], "Sawn", offset=(0, 0, 0)),
                                           state("Sawn")]),
        {"class": "WorkComponent", "_workPoints": wp_refs, "_componentStates": [
            work_record(["Blocking"], 10, [[("Timber", 5)], [("Timber", 5)]], rule="WorkStartsWithAllWorkers")]},
        stated_objects([(["Blocking"], ["fallen", "obstacle"]), (["Sawn"], ["sawn"])]),
        picture_box("kit/blockers/fallen_tree", shrink=(0.85, 0.75)),
    ]
    children = [picture("fallen", "Fallen tree", "kit/blockers/fallen_tree"),
                picture("sawn", "Sawn logs", "kit/blockers/fallen_tree_sawn"),
                dict(obstacle((0, 0), 0.4), active=False)] + wp_children
    return Template("T_FallenTree", root_object("T_FallenTree", "Fallen tree", comps, children),
                    "road slanting south-north through (0,0), 0.3 east per unit north; Obstacle (0,0) r 0.4; "
                    "workpoints (-0.26,-0.86) (-0.39,-1.3) (0.26,0.86) (0.39,1.3)", ["Blocking"])


def boulder():
    wp_children, wp_refs = workpoints([(-0.24, -0.8), (0.25, 0.82)], radius=0.25)  # road slanting as the tree's
    comps = [
        level_object(["Boulder"], "Blocking", [state("Blocking", [T_BREAK_BOULDER], "Cleared"), state("Cleared")]),
        {"class": "WorkComponent", "_workPoints": wp_refs,
         "_componentStates": [work_record(["Blocking"], 8, [[("Stone", 5)]])]},
        stated_objects([(["Blocking"], ["boulder", "obstacle"]), (["Cleared"], ["cleared"])]),
        sounds([(["Cleared"], "Sfx_DebrisPoof", 0.6, False)]),
        picture_box("kit/blockers/boulder", shrink=(0.8, 0.8)),
    ]
    children = [picture("boulder", "Boulder", "kit/blockers/boulder"),
                picture("cleared", "Boulder cleared", "kit/blockers/boulder_cleared"),
                dict(obstacle((0, 0), 0.4), active=False)] + wp_children
    return Template("T_Boulder", root_object("T_Boulder", "Boulder", comps, children),
                    "road slanting south-north through (0,0), 0.3 east per unit north; Obstacle (0,0) r 0.4; "
                    "workpoints (-0.24,-0.8) (0.25,0.82)",
                    ["Blocking"])


def woodpile():
    wp_children, wp_refs = workpoints([(0, -0.45)])
    comps = [
        level_object(["Woodpile"], "Full", [state("Full", [T_GATHER_WOOD], "Half"),
                                            state("Half", [T_GATHER_WOOD], "Empty"), state("Empty")]),
        {"class": "WorkComponent", "_workPoints": wp_refs,
         # One record per state: a record that stays current across Full -> Half would never take the second task.
         "_componentStates": [work_record(["Full"], 3, [[("Timber", 5)]]),
                              work_record(["Half"], 3, [[("Timber", 5)]])]},
        stated_objects([(["Full"], ["full"]), (["Half"], ["half"]), (["Empty"], ["empty"])]),
        picture_box("kit/woodpile/woodpile_full", shrink=(0.8, 0.75)),
    ]
    children = [picture("full", "Woodpile full", "kit/woodpile/woodpile_full"),
                picture("half", "Woodpile half", "kit/woodpile/woodpile_half"),
                picture("empty", "Woodpile empty", "kit/woodpile/woodpile_empty")] + wp_children
    return Template("T_Woodpile", root_object("T_Woodpile", "Woodpile", comps, children), "Workpoint (0, -0.45)",
                    ["Full", "Half"])


def glowwort():
    wp_children, wp_refs = workpoints([(0, -0.4)])
    sparkle = ANIMS.frames_loop("glowwort_sparkle", [f"kit/effects/sparkle_{i}" for i in (1, 2, 3, 2)], 5,
                                "A sparkle above a glowwort in bloom.")
    comps = [
        level_object(["Glowwort"], "Bloom", [state("Bloom", [T_PICK_GLOWWORT], "Picked"), state("Picked")]),
        {"class": "WorkComponent", "_workPoints": wp_refs,
         "_componentStates": [work_record(["Bloom"], 2, [[("OnLevelCharm", 3)]])]},
        stated_objects([(["Bloom"], ["bloom", "sparkle"]), (["Picked"], ["picked"])]),
        picture_box("kit/glowwort/glowwort_bloom", shrink=(0.9, 0.9)),
    ]
    children = [picture("bloom", "Glowwort bloom", "kit/glowwort/glowwort_bloom"),
                dict(picture("sparkle", "Sparkle", "kit/effects/sparkle_1", [animator(sparkle)], position=(0.16, 0.5)),
                     scale=[0.65, 0.65]),
                picture("picked", "Glowwort picked", "kit/glowwort/glowwort_picked")] + wp_children
    return Template("T_Glowwort", root_object("T_Glowwort", "Glowwort", comps, children), "Workpoint (0, -0.4)",
                    ["Bloom"])


def hut():
    wp_children, wp_refs = workpoints([(0, -0.45)])
    # One animator on the root shows work progress: while a broken hut is mended its picture turns into the
    # scaffolded one as soon as the work starts; on a plot the construction frames follow the progress.
    mend = ANIMS.add("clip_hut_mend", {
        "class": "AnimationClip", "_length": 1, "_loop": False,
        "_sprites": [{"_path": "Hut broken", "_keys": [{"_time": 0, "_value": sprite("kit/huts/hut_broken")},
                                                       {"_time": 0.01, "_value": sprite("kit/huts/hut_scaffold")}]}]},
        "A broken hut under repair: the scaffolded picture from the first moment of work.")
    build = ANIMS.add("clip_hut_build", {
        "class": "AnimationClip", "_length": 1, "_loop": False, "_frameRate": 5,
        "_sprites": [{"_path": "Hut site", "_frames": [sprite(f"kit/sites/site_progress_{i}") for i in range(1, 6)]}]},
        "A hut going up on its plot: one construction frame per fifth of the work.")
    progress = [{"class": "AnimationForProcess", "_animatorProgressParameter": "Progress"}]
    ctrl = ANIMS.controller("hut", [{"_name": "Still"},
                                    {"_name": "Mend", "_clip": mend, "_behaviours": progress},
                                    {"_name": "Build", "_clip": build, "_behaviours": progress}], "Still",
                            "The hut's progress pictures (states Still, Mend, Build; float Progress).",
                            floats={"Progress": 0})
    comps = [
        level_object(["Hut"], "Broken", [state("Broken", [T_REPAIR_HUT], "Repaired", animator_state="Mend"),
                                         state("Site", [T_BUILD_HUT], "Repaired", animator_state="Build"),
                                         state("Repaired", [T_UPGRADE_HUT], "Upgrade", animator_state="Still"),
                                         state("Upgrade", animator_state="Still")]),
        animator(ctrl),
        {"class": "WorkComponent", "_animatorProgressParameter": "Progress", "_workPoints": wp_refs,
         "_componentStates": [work_record(["Broken"], 6, [[]]), work_record(["Site"], 8, [[]]),
                              work_record(["Repaired"], 8, [[]])]},
        stated_objects([(["Broken"], ["broken"]), (["Site"], ["site"]), (["Repaired"], ["repaired"]),
                        (["Upgrade"], ["upgrade"])]),
        sounds([(["Repaired", "Upgrade"], "Sfx_BuildingComplete", 0.6, False)]),
        picture_box("kit/huts/hut_repaired", shrink=(0.75, 0.8)),
    ]
    children = [picture("broken", "Hut broken", "kit/huts/hut_broken"),
                picture("site", "Hut site", "kit/sites/site_progress_1"),
                picture("repaired", "Hut repaired", "kit/huts/hut_repaired"),
                picture("upgrade", "Hut upgrade", "kit/huts/hut_upgrade")] + wp_children
    return Template("T_Hut", root_object("T_Hut", "Hut", comps, children), "Workpoint (0, -0.45)",
                    ["Broken", "Site", "Repaired"])


def bridge(name, display, tags, art, mend, seconds, half_span):
    wp_children, wp_refs = workpoints([(-half_span, -0.15), (half_span, -0.15)])
    comps = [
        level_object(tags, "Broken", [state("Broken", [mend], "Fixed"), state("Fixed")]),
        {"class": "WorkComponent", "_workPoints": wp_refs,
         "_componentStates": [work_record(["Broken"], seconds, [[]])]},
        stated_objects([(["Broken"], ["broken", "obstacle"]), (["Fixed"], ["fixed"])]),
        sounds([(["Fixed"], "Sfx_BridgePlanks", 0.6, False)]),
        picture_box(f"kit/bridges/{art}_fixed", shrink=(0.8, 0.7), lift=-0.3),
    ]
    # The pictures hang 0.3 below the object's position: the road crosses the deck 0.15 below the position, so
    # units on the bridge are nearer than the bridge and draw over it.
    children = [picture("broken", f"{display} broken", f"kit/bridges/{art}_broken", position=(0, -0.3)),
                picture("fixed", f"{display} fixed", f"kit/bridges/{art}_fixed", position=(0, -0.3)),
                dict(obstacle((0, -0.15), 0.4), active=False)] + wp_children
    return Template(name, root_object(name, display, comps, children),
                    f"pictures at (0,-0.3); road left-right at y -0.15; Obstacle (0,-0.15) r 0.4 while Broken; "
                    f"workpoints "
                    f"(-{half_span}, -0.15) ({half_span}, -0.15)", ["Broken"])


def berry_patch():
    wp_children, wp_refs = workpoints([(0, -0.6)])
    working = ANIMS.frames_loop("berry_patch_working",
                                [f"kit/producers/berry_patch_working_{i}" for i in (1, 2, 3, 2)], 3,
                                "A working berry patch: the bushes ripen and sway.")
    provisions = resource("Provisions")
    comps = [
        level_object(["Patch"], "Broken", [state("Broken", [T_REPAIR_PATCH], "Working"),
                                           state("Working", [T_UPGRADE_PATCH], "Upgrade"), state("Upgrade")]),
        {"class": "WorkComponent", "_workPoints": wp_refs,
         "_componentStates": [work_record(["Broken"], 5, [[]]), work_record(["Working"], 8, [[]])]},
        {"class": "ResourceValueProducerComponent", "_componentStates": [
            dict(states_list(["Working"]), _stateType="ContinuousProducingWithoutWaitGathering", _time=6,
                 _resourceValues=[{"_resource": provisions, "_count": 2}]),
            dict(states_list(["Upgrade"]), _stateType="ContinuousProducingWithoutWaitGathering", _time=5,
                 _resourceValues=[{"_resource": provisions, "_count": 3}])]},
        stated_objects([(["Broken"], ["broken"]), (["Working"], ["working"]), (["Upgrade"], ["upgrade"])]),
        picture_box("kit/producers/berry_patch_working_1", shrink=(0.85, 0.7)),
    ]
    children = [picture("broken", "Patch broken", "kit/producers/berry_patch_broken"),
                picture("working", "Patch working", "kit/producers/berry_patch_working_1", [animator(working)]),
                picture("upgrade", "Patch upgrade", "kit/producers/berry_patch_upgrade")] + wp_children
    return Template("T_BerryPatch", root_object("T_BerryPatch", "Berry patch", comps, children),
                    "Workpoint (0, -0.6)", ["Broken", "Working"])


def pack_producer(name, display, tags, art, repair, upgrade, pack_template, frames, fps):
    wp_children, wp_refs = workpoints([(-0.5, -0.55)])
    working = ANIMS.frames_loop(f"{art}_working", [f"kit/producers/{art}_working_{i}" for i in frames], fps,
                                f"A working {display.lower()}.")
    produced = [{"_producedObject": template_ref(pack_template), "_levelObjectStateName": "Ready"}]
    comps = [
        level_object(tags, "Broken", [state("Broken", [repair], "Working"), state("Working", [upgrade], "Upgrade"),
                                      state("Upgrade")]),
        {"class": "WorkComponent", "_workPoints": wp_refs,
         "_componentStates": [work_record(["Broken"], 6, [[]]), work_record(["Working"], 8, [[]])]},
        # A pack waits at the output point for pick-up; the next one starts when it has been carried off.
        {"class": "ObjectProducerComponent", "_componentStates": [
            dict(states_list(["Working"]), _stateType="ContinuousProducingWithWaitGathering", _time=8,
                 _nearestPointTag="PackOut", _basePointTag="Main Base", _objects=produced),
            dict(states_list(["Upgrade"]), _stateType="ContinuousProducingWithWaitGathering", _time=6,
                 _nearestPointTag="PackOut", _basePointTag="Main Base", _objects=produced)]},
        stated_objects([(["Broken"], ["broken"]), (["Working"], ["working"]), (["Upgrade"], ["upgrade"])]),
        picture_box(f"kit/producers/{art}_working_1", shrink=(0.8, 0.75)),
    ]
    children = [picture("broken", f"{display} broken", f"kit/producers/{art}_broken"),
                picture("working", f"{display} working", f"kit/producers/{art}_working_1", [animator(working)]),
                picture("upgrade", f"{display} upgrade", f"kit/producers/{art}_upgrade")] + wp_children + [
        {"name": "PackOut", "id": "packout", "tag": "PackOut", "position": [0.75, -0.55],
         "components": [{"class": "NavGraphPoint", "_radius": 0.5}]}]
    return Template(name, root_object(name, display, comps, children),
                    "Workpoint (-0.5, -0.55); PackOut (0.75, -0.55) r 0.5", ["Broken", "Working"])


def chest(name, display, tags, art, open_task, reward):
    wp_children, wp_refs = workpoints([(0, -0.4)])
    comps = [
        level_object(tags, "Closed", [state("Closed", [open_task], "Open"), state("Open")]),
        {"class": "WorkComponent", "_workPoints": wp_refs,
         "_componentStates": [work_record(["Closed"], 2, [reward])]},
        stated_objects([(["Closed"], ["closed"]), (["Open"], ["open"])]),
        picture_box(f"kit/chests/{art}_closed", shrink=(0.85, 0.8)),
    ]
    children = [picture("closed", f"{display} closed", f"kit/chests/{art}_closed"),
                picture("open", f"{display} open", f"kit/chests/{art}_open")] + wp_children
    return Template(name, root_object(name, display, comps, children), "Workpoint (0, -0.4)", ["Closed"])


def porch_lamp():
    wp_children, wp_refs = workpoints([(0.3, -0.35)])
    flicker = ANIMS.add("clip_porch_lamp_flicker", {
        "class": "AnimationClip", "_length": 1.2, "_loop": True,
        "_colors": [{"_path": "", "_keys": [{"_time": 0, "_value": "#FFFFFF"}, {"_time": 0.25, "_value": "#F1E9DA"},
                                            {"_time": 0.45, "_value": "#FFFFFF"}, {"_time": 0.8, "_value": "#F6F0E4"},
                                            {"_time": 1.2, "_value": "#FFFFFF"}]}]},
        "A lit porch lamp flickers softly.")
    ctrl = ANIMS.controller("porch_lamp_lit", [{"_name": "Flicker", "_clip": flicker}], "Flicker",
                            "A lit porch lamp flickers softly.")
    comps = [
        level_object(["Lamp"], "Unlit", [state("Unlit", [T_LIGHT_PORCH_LAMP], "Lit"), state("Lit")]),
        {"class": "WorkComponent", "_workPoints": wp_refs, "_componentStates": [work_record(["Unlit"], 2, [[]])]},
        stated_objects([(["Unlit"], ["unlit"]), (["Lit"], ["lit"])]),
        picture_box("kit/lamps/porch_lamp_unlit", shrink=(0.7, 0.85)),
    ]
    children = [picture("unlit", "Lamp unlit", "kit/lamps/porch_lamp_unlit"),
                picture("lit", "Lamp lit", "kit/lamps/porch_lamp_lit", [animator(ctrl)])] + wp_children
    return Template("T_PorchLamp", root_object("T_PorchLamp", "Porch lamp", comps, children),
                    "Workpoint (0.3, -0.35)", ["Unlit"])


def templates():
    out = [camp()]
    out += [pack(*p) for p in PACKS]
    for d in DEBRIS:
        out.append(debris(*d))
    for name, display, _pile, cleared_sprite, _task, _reward in DEBRIS:
        out.append(cleared(name.replace("T_Debris_", "T_Cleared_"), f"{display} cleared", cleared_sprite))
    out += [fallen_tree(), boulder(), woodpile(), glowwort(), hut(),
            bridge("T_Footbridge", "Footbridge", ["Bridge"], "footbridge", T_MEND_FOOTBRIDGE, 8, 1.45),
            bridge("T_TollBridge", "Toll bridge", ["TollBridge"], "toll_bridge", T_MEND_TOLLBRIDGE, 10, 1.65),
            berry_patch(),
            pack_producer("T_LumberYard", "Lumber yard", ["LumberYard"], "lumber_yard", T_REPAIR_YARD, T_UPGRADE_YARD,
                          "kit/T_Pack_Timber", (1, 2, 3, 2), 6),
            pack_producer("T_Quarry", "Quarry", ["Quarry"], "quarry", T_REPAIR_QUARRY, T_UPGRADE_QUARRY,
                          "kit/T_Pack_Stone", (1, 2, 3, 2), 3),
            chest("T_Strongbox", "Strongbox", ["Chest"], "strongbox", T_OPEN_STRONGBOX, [("Coins", 10)]),
            chest("T_AtticChest", "Attic chest", ["AtticChest"], "attic_chest", T_OPEN_ATTIC_CHEST,
                  [("BogMap", 1), ("Coins", 5)]),
            porch_lamp()]
    return out


# ------------------------------------------------------------------------------------------------ bonuses

def bonus_assets(kit):
    """name -> (body, comment). The speed bonuses name their objects by example templates, one per tag set."""
    runner = [{"_targetGameObject": template_ref(t),
               "_levelObjectStatesList": {"_levelObjectStateNames": WORKER_STATES}} for t in WORKER_TEMPLATES]
    seen, work = set(), []
    for t in kit:
        tags = tuple(t.root["components"][0]["_tagCollection"])
        if not t.work_states or tags in seen:
            continue
        seen.add(tags)
        work.append({"_targetGameObject": template_ref(t.path),
                     "_levelObjectStatesList": {"_levelObjectStateNames": t.work_states}})
    return {
        "Bonus_Quick": ({"class": "RunnerSpeedBonus", "name": "Bonus_Quick", "_type": "Continuous", "_duration": 20,
                         "_costs": [], "_speedModifier": 1.6, "_affectedLevelObjects": runner},
                        "Slot bonus Quick: every worker runs 1.6 times as fast for 20 s."),
        "Bonus_Steady": ({"class": "WorkSpeedBonus", "name": "Bonus_Steady", "_type": "Continuous", "_duration": 20,
                          "_costs": [], "_speedModifier": 1.6, "_affectedLevelObjects": work},
                         "Slot bonus Steady: work on every kit object goes 1.6 times as fast for 20 s."),
        "Bonus_Bounty": ({"class": "WorkResourcesBonus", "name": "Bonus_Bounty", "_type": "Continuous",
                          "_duration": 20, "_costs": [], "_resourceCountModifier": 1.0, "_affectedLevelObjects": []},
                         "Slot bonus Bounty: a marker for 20 s; the level interface doubles deliveries while it "
                         "runs."),
        "Bonus_Rewind": ({"class": "LevelTimeBonus", "name": "Bonus_Rewind", "_type": "Continuous", "_duration": 1,
                          "_costs": [], "_bonusTime": 20},
                         "Slot bonus Rewind: turns the level clock back 20 s."),
    }


def tween_assets():
    return {"tween_pack_pop": ({"class": "ScalePunchTween", "name": "tween_pack_pop", "_punchScale": 1.18,
                                "_duration": 0.35, "_interval": 0, "_loops": 1, "_delay": 0, "_realTime": False},
                               "A pack pops up once when it appears.")}


# ------------------------------------------------------------------------------------------------ preview scene

PREVIEW_W, PREVIEW_H = 2560, 1080  # background pixels (100 per unit): a 25.6 x 10.8 view on a 64:27 screen
PREVIEW_HALF_W = PREVIEW_W / 200


def preview_layout():
    """(template, state, position) of every instance, the roads (world polylines) and the streams."""
    rows = [
        (3.3, 2.8, [("T_Camp", ["Idle", "Upgraded"], 2.7), ("T_Pack_Timber", ["Ready"], 0.9),
                    ("T_Pack_Stone", ["Ready"], 0.9), ("T_Pack_Coins", ["Ready"], 0.9),
                    ("T_Pack_Grain", ["Ready"], 0.9), ("T_Crate", ["Ready"], 1.0),
                    ("T_Glowwort", ["Bloom", "Picked"], 1.0), ("T_PorchLamp", ["Unlit", "Lit"], 1.0),
                    ("T_Strongbox", ["Closed", "Open"], 1.15), ("T_AtticChest", ["Closed", "Open"], 1.15),
                    ("T_Woodpile", ["Full", "Half", "Empty"], 1.9)]),
        (0.4, 0.0, [("T_Debris_Mud", ["Pile"], 1.6), ("T_Cleared_Mud", ["Cleared"], 1.6),
                    ("T_Debris_Rubble", ["Pile"], 1.6), ("T_Cleared_Rubble", ["Cleared"], 1.6),
                    ("T_Debris_Branches", ["Pile"], 1.6), ("T_Cleared_Branches", ["Cleared"], 1.6),
                    ("T_Hut", ["Broken", "Site", "Repaired", "Upgrade"], 2.6)]),
        (-2.1, -2.65, [("T_BerryPatch", ["Broken", "Working", "Upgrade"], 2.5),
                       ("T_LumberYard", ["Broken", "Working", "Upgrade"], 2.75),
                       ("T_Quarry", ["Broken", "Working", "Upgrade"], 2.75)]),
        (-4.55, -4.7, [("T_FallenTree", ["Blocking", "Sawn"], 3.3), ("T_Boulder", ["Blocking", "Cleared"], 1.9),
                       ("T_Footbridge", ["Broken", "Fixed"], 3.1), ("T_TollBridge", ["Broken", "Fixed"], 3.5)]),
    ]
    placed, roads, streams, spurs = [], [], [], []
    edge = PREVIEW_HALF_W - 0.6
    for y, road_y, items in rows:
        total = sum(step * len(states) for _, states, step in items)
        x = -total / 2
        for name, states, step in items:
            for st in states:
                cx = round(x + step / 2, 3)
                if name in ("T_FallenTree", "T_Boulder"):
                    # Blockers stand on a south-north lane between the last two rows.
                    placed.append((name, st, (cx, -3.75)))
                    spurs.append([(cx + 0.3 * 1.75, -2.0), (cx - 0.3 * 1.55, -5.3)])  # slanting as the blockers want
                elif name.startswith("T_Pack") or name == "T_Crate":
                    placed.append((name, st, (cx, road_y + 0.2)))  # packs lie at the road's edge
                else:
                    placed.append((name, st, (cx, y)))
                if name in ("T_Footbridge", "T_TollBridge"):
                    streams.append([(cx + 0.05, y + 1.6), (cx, y - 0.45), (cx - 0.05, y - 1.2)])
                x += step
        roads.append([(-edge, road_y), (edge, road_y)])
    links = []
    for i in range(len(rows) - 1):
        x = edge if i % 2 == 0 else -edge
        bulge = 0.3 if x > 0 else -0.3
        links.append([(x, rows[i][1]), (x + bulge, (rows[i][1] + rows[i + 1][1]) / 2), (x, rows[i + 1][1])])
    return placed, roads + links + spurs, streams


def preview_graph(roads, stops):
    """NavGraph vertices and edges for polylines: every segment is cut where it crosses another and at every
    stop (a workpoint or base point) lying on it, so units can turn at crossings and stop at their points."""
    segments = [(a, b) for road in roads for a, b in zip(road, road[1:])]
    cuts = [[a, b] for a, b in segments]
    for i, (a, b) in enumerate(segments):
        for j in range(i + 1, len(segments)):
            p = _crossing(a, b, *segments[j])
            if p is not None:
                cuts[i].append(p)
                cuts[j].append(p)
        for p in stops:
            if _distance_to_segment(p, a, b) < 0.06:
                cuts[i].append(_project(p, a, b))
    vertices, edges = [], []

    def vid(p):
        for k, v in enumerate(vertices):
            if abs(v[0] - p[0]) < 0.02 and abs(v[1] - p[1]) < 0.02:
                return k
        vertices.append((round(p[0], 4), round(p[1], 4)))
        return len(vertices) - 1

    for (a, b), points in zip(segments, cuts):
        points = sorted(points, key=lambda p: (p[0] - a[0]) ** 2 + (p[1] - a[1]) ** 2)
        ids = []
        for p in points:
            k = vid(p)
            if not ids or ids[-1] != k:
                ids.append(k)
        edges += [(i, j) for i, j in zip(ids, ids[1:]) if (i, j) not in edges and (j, i) not in edges]
    out = []
    for i, j in edges:
        (x1, y1), (x2, y2) = vertices[i], vertices[j]
        out.append({"_vertex1": i, "_vertex2": j, "_length": round(((x2 - x1) ** 2 + (y2 - y1) ** 2) ** 0.5, 4),
                    "_relatedEdges": []})
    for k, e in enumerate(out):
        e["_relatedEdges"] = [m for m, f in enumerate(out) if m != k and
                              {f["_vertex1"], f["_vertex2"]} & {e["_vertex1"], e["_vertex2"]}]
    return [list(v) for v in vertices], out


def _crossing(a, b, c, d):
    (ax, ay), (bx, by), (cx, cy), (dx, dy) = a, b, c, d
    den = (bx - ax) * (dy - cy) - (by - ay) * (dx - cx)
    if abs(den) < 1e-12:
        return None
    t = ((cx - ax) * (dy - cy) - (cy - ay) * (dx - cx)) / den
    u = ((cx - ax) * (by - ay) - (cy - ay) * (bx - ax)) / den
    if -1e-9 <= t <= 1 + 1e-9 and -1e-9 <= u <= 1 + 1e-9:
        return (ax + t * (bx - ax), ay + t * (by - ay))
    return None


def _project(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    length2 = (bx - ax) ** 2 + (by - ay) ** 2
    t = max(0.0, min(1.0, ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / length2))
    return (ax + t * (bx - ax), ay + t * (by - ay))


def _distance_to_segment(p, a, b):
    q = _project(p, a, b)
    return ((p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2) ** 0.5


def road_stops(kit, placed):
    """World positions of every workpoint and base point of the placed instances."""
    by_name = {t.name: t for t in kit}
    stops = []
    for name, _st, (x, y) in placed:
        root = by_name[name].root
        for comp in root["components"]:
            if comp["class"] == "NavGraphPoint" and not comp.get("_obstacle"):
                cx, cy = comp.get("_center", [0, 0])
                stops.append((x + cx, y + cy))
        for child in root.get("children", []):
            if child["name"].startswith("Workpoint") or child["name"] == "PackOut":
                px, py = child["position"][:2]
                stops.append((x + px, y + py))
    return stops


def preview_background(roads, streams, placed):
    import velora_art
    from velora_art import backgrounds
    velora_art.pieces()  # registers the pieces the composer copies in
    centre = (0.0, 0.0)
    px_roads = [backgrounds.from_world(r, PREVIEW_W, PREVIEW_H, 100, centre) for r in roads]
    px_streams = [backgrounds.from_world(s, PREVIEW_W, PREVIEW_H, 100, centre) for s in streams]
    keep = [(PREVIEW_W / 2 + x * 100, PREVIEW_H / 2 - (y + 0.4) * 100, 90) for _, _, (x, y) in placed]
    canvas = backgrounds.compose("kit_preview_background", px_roads, px_streams, keep_clear=keep,
                                 width=PREVIEW_W, height=PREVIEW_H, seed=11, density=0.5,
                                 title="Kit preview background")
    return canvas.svg()


def preview_config():
    stock = [("Timber", 100), ("Stone", 40), ("Provisions", 40), ("Coins", 20), ("OnLevelCharm", 0)]
    return {"class": "VeloraLevelConfig", "name": "KitPreview",
            "_onLevelResources": [{"_resource": resource(r), "_count": n, "_resourceLimit": 999} for r, n in stock],
            "_levelEndTrigger": asset(f"{TRIGGERS}/Trig_LevelComplete"), "_levelNum": "preview",
            "_levelPrefixKey": "level", "_developerTime": 60, "_threeStarsTime": 90, "_twoStarsTime": 120,
            "_oneStarTime": 180, "_winConditions": []}


def preview_scene(kit):
    placed, roads, streams = preview_layout()
    vertices, edges = preview_graph(roads, road_stops(kit, placed))
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"class": "Camera", "_orthographicSize": 5.4, "_backgroundColor": "#8FBF4F"}]},
        {"name": "Level", "components": [{"class": "VeloraLevel",
                                          "_levelConfig": asset("kit/preview/KitPreview")}]},
        {"name": "Tasks", "components": [{"class": "TaskManager"}]},
        {"name": "Roads", "components": [{"class": "NavGraph", "_vertices": vertices, "_edges": edges}]},
        {"name": "Background", "components": [
            {"class": "SpriteRenderer", "_sprite": asset("kit/preview/kit_preview_background"),
             "_sortingLayerName": "Background", "_sortingOrder": 0},
            {"class": "Background"}]},
        {"name": "Camera Center", "components": [{"class": "LevelCameraCenter"}]},
    ]
    for name, st, (x, y) in placed:
        inst = {"template": f"{TEMPLATES}/{name}", "name": f"{name[2:]} {st}", "position": [x, y]}
        if name == "T_Camp" and st == "Idle":
            inst["name"] = "Camp"
        else:
            inst["components"] = [{"class": "LevelObject", "_currentStateName": st}]
            if name == "T_Camp":
                inst["tag"] = "Untagged"  # one base: the idle camp
        objects.append(inst)
    camp = next(p for p in placed if p[0] == "T_Camp")[2]
    for i, (unit, dx) in enumerate((("Hauler", -0.2), ("Hauler", 0.2), ("Mason", 0.55))):
        objects.append({"template": f"kit/T_Worker_{unit}", "name": f"Worker {i + 1}",
                        "position": [round(camp[0] + dx, 3), round(camp[1] - 0.5, 3)]})
    return {"objects": objects}, preview_background(roads, streams, placed)


# ------------------------------------------------------------------------------------------------ writing

def write_all(writer):
    """Writes (or checks) every file of the kit through a jsonout.JsonWriter."""
    kit = templates()
    for t in kit:
        writer.write_json(CONTENT / "templates" / f"{t.path}.template.json", with_highlight(t.root),
                          f"{t.root['name']} (kit template {t.name}): {t.summary} {MARK}")
    for d in TASK_DEFS.values():
        writer.write_json(CONTENT / "assets" / f"{d.path}.asset.json", d.body(), f"{d.name}: {d.note} {MARK}")
    for name, (body, comment) in trigger_assets().items():
        writer.write_json(CONTENT / "assets" / TRIGGERS / f"{name}.asset.json", body, f"{comment} {MARK}")
    for name, (body, comment) in resource_assets().items():
        writer.write_json(CONTENT / "assets" / RESOURCES / f"{name}.asset.json", body, f"{comment} {MARK}")
    for name, (body, comment) in bonus_assets(kit).items():
        writer.write_json(CONTENT / "assets" / BONUSES / f"{name}.asset.json", body, f"{comment} {MARK}")
    for name, (body, comment) in list(ANIMS.assets.items()) + list(tween_assets().items()):
        writer.write_json(CONTENT / "assets" / ANIM / f"{name}.asset.json", body, f"{comment} {MARK}")
    scene, background = preview_scene(kit)
    writer.write_json(CONTENT / "scenes" / "previews" / "KitPreview.scene.json", scene,
                      f"Every kit object in each of its states beside a road, with the camp and two haulers {MARK}")
    writer.write_json(CONTENT / "assets" / "kit" / "preview" / "KitPreview.asset.json", preview_config(),
                      f"The configuration of the kit preview scene {MARK}")
    writer.write_text(CONTENT / "art" / "previews" / "kit_preview_background.svg", background)
    writer.write_json(CONTENT / "assets" / "kit" / "preview" / "kit_preview_background.asset.json",
                      {"class": "Sprite", "name": "kit_preview_background",
                       "_file": "art/previews/kit_preview_background.svg", "_pivot": [0.5, 0.5],
                       "_pixelsPerUnit": 100}, f"The kit preview's background picture {MARK}")
    return kit
