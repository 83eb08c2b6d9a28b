# The level objects that levels 4-6 bring: the kit producers (well, watermill, granary, market stall) and the
# chapter I pieces (haystacks, mudflats and jetties, sluice, tollhouse and toll gate, alms box, Peg's wagon,
# warehouse, rain barrel), with their tasks, triggers, clips and sounds. Written by scripts/chapter1_pieces.
#
# Every template follows the kit convention: the root holds the LevelObject, the economy components, a trigger
# collider about the picture's footprint and the depth sorter; one child per state picture is switched by a
# StatedGameObjectsComponent record; workpoints are children "Workpoint", "Workpoint 2", ... with a NavGraphPoint
# and an OccupableWorkpoint. A template's position is its ground point (the pictures' pivot).
import array
import io
import math
import random
import sys
import wave

from velora_ui.highlight import with_highlight

from . import common
from .common import asset, compare, json_file, record, resource, template, value

ROOT = common.ROOT
CONTENT = common.CONTENT
WRITER = "scripts/chapter1_pieces"

# Prefab ids of the templates written here (pooled copies are grouped by id; other writers use other ranges).
PREFAB_BASE = 4100

# Folders (under assets/).
PRODUCER_TASKS = "kit/producers/tasks"
PRODUCER_TRIGGERS = "kit/producers/triggers"
PRODUCER_ANIM = "kit/anim/producers"
PIECE_TASKS = "chapter1/tasks"
PIECE_TRIGGERS = "chapter1/triggers"
PIECE_ANIM = "chapter1/anim"
PIECE_AUDIO = "chapter1/audio"

WORKPOINT_RADIUS = 0.3
SORTING_LAYER = "LevelObjects"


# ------------------------------------------------------------------------------------------- small records

def cost(name, count):
    """A TaskCost: `count` of resource or worker kind `name`."""
    return {"_resource": resource(name), "_resourceCount": count}


def state(name, tasks=(), transitions=()):
    """A LevelObject state with its orderable tasks and triggered transitions."""
    body = {"_name": name}
    if transitions:
        body["_stateTransitions"] = list(transitions)
    if tasks:
        body["_tasks"] = list(tasks)
    return body


def transition(trigger_ref, target_state, replacement=None):
    """A triggered transition: into `target_state`, or into that state of a copy of `replacement` (a template
    path) that takes the object's place; an empty target state removes the object."""
    outcome = {"_targetStateName": target_state}
    if replacement is not None:
        outcome = {"_targetLevelObject": template(replacement), **outcome}
    return {"_trigger": trigger_ref, "_states": [outcome]}


class Sprite:
    """A picture of the art kit: its sprite asset path, size (units) and pivot (fractions from the bottom left),
    read from content/art/kit/catalogue.json."""

    _catalogue = None

    def __init__(self, art_file):
        if Sprite._catalogue is None:
            data = common.read_json(CONTENT / "art" / "kit" / "catalogue.json")
            Sprite._catalogue = {p["file"]: p for p in data["pieces"]}
        piece = Sprite._catalogue.get(art_file)
        if piece is None:
            raise common.LevelError(f"{art_file} is not in the art catalogue")
        self.file = art_file
        self.asset = art_file[len("art/"):-len(".svg")]
        self.size = piece["size"]
        self.pivot = piece["pivot"]

    @property
    def ref(self):
        return asset(self.asset)

    def box(self, shrink=(0.8, 0.75)):
        """A box collider about the picture (slightly smaller than the canvas), relative to the ground point."""
        w, h = self.size
        px, py = self.pivot
        return {"class": "BoxCollider2D", "_isTrigger": True,
                "_offset": [round((0.5 - px) * w, 3), round((0.5 - py) * h, 3)],
                "_size": [round(w * shrink[0], 3), round(h * shrink[1], 3)]}


def producer_sprite(name):
    return Sprite(f"art/kit/producers/{name}.svg")


def piece_sprite(name):
    return Sprite(f"art/chapter1/{name}.svg")


def effect_sprite(name):
    return Sprite(f"art/kit/effects/{name}.svg")


def picture(name, sprite, ident, active, controller=None, color=None, position=None):
    """A child that shows one state's picture; `controller` (an asset reference) animates it."""
    renderer = {"class": "SpriteRenderer", "_sprite": sprite.ref, "_sortingLayerName": SORTING_LAYER}
    if color is not None:
        renderer["_color"] = color
    components = [renderer]
    if controller is not None:
        components.append({"class": "Animator", "_controller": controller})
    obj = {"name": name, "id": ident}
    if not active:
        obj["active"] = False
    if position is not None:
        obj["position"] = list(position)
    obj["components"] = components
    return obj


def workpoint(index, position, occupable=True, ident=None):
    """Workpoint child number `index` (1-based) at a local offset."""
    name = "Workpoint" if index == 1 else f"Workpoint {index}"
    components = [{"class": "NavGraphPoint", "_radius": WORKPOINT_RADIUS}]
    if occupable:
        components.append({"class": "OccupableWorkpoint"})
    return {"name": name, "id": ident or f"workpoint{index}", "position": list(position), "components": components}


def sorter():
    """The depth sorter of a level object: the scene's Sorter orders its renderers by its feet, together with
    every other level object and the workers."""
    return {"class": "SortablePart"}


def stated_objects(pairs):
    """A StatedGameObjectsComponent switching child ids on per state: [(state, [ids...]), ...]."""
    return {"class": "StatedGameObjectsComponent", "_componentStates": [
        record([s], "Idle", _gameObjects=[{"object": i} for i in ids]) for s, ids in pairs]}


def work(records, workpoints=("workpoint1",)):
    """A WorkComponent with its workpoints (child ids) listed explicitly, so that no other NavGraphPoint below the
    object (a barrier) is ever taken for one."""
    return {"class": "WorkComponent", "_componentStates": list(records),
            "_workPoints": [{"object": i, "component": "NavGraphPoint"} for i in workpoints]}


def work_record(states, seconds, rule="WorkStartsWithAllWorkers", rewards=None, workers=None):
    """A work record: `seconds` of work; `rewards` is one list of (resource, count) per arriving worker."""
    fields = {"_workTime": seconds}
    if rewards:
        fields["_resourceValuesForWorkers"] = [{"_resourceValues": [value(r, c) for r, c in each]}
                                               for each in rewards]
    if workers is not None:
        fields["_workersCount"] = workers
    return record(states, rule, **fields)


def resource_producer(records, progress_parameter=None):
    body = {"class": "ResourceValueProducerComponent"}
    if progress_parameter:
        body["_animatorProgressParameter"] = progress_parameter
    body["_componentStates"] = list(records)
    return body


def produce_record(states, seconds, values, rule="ContinuousProducingWithoutWaitGathering"):
    return record(states, rule, _time=seconds, _resourceValues=[value(r, c) for r, c in values])


# ------------------------------------------------------------------------------------------- the writer

class Pieces:
    """Collects every file this generator writes: path under content/ -> text (or bytes)."""

    def __init__(self):
        self.files = {}
        self.next_prefab = PREFAB_BASE

    def add_asset(self, path, body, comment):
        """An asset content/assets/<path>.asset.json; returns its reference."""
        self.files[f"assets/{path}.asset.json"] = json_file(f"{comment} (written by {WRITER})", body)
        return asset(path)

    def task(self, folder, name, description, costs, **fields):
        body = {"class": "Task", "name": name, "_taskDescription": description,
                "_taskCostsNew": [cost(r, c) for r, c in costs]}
        body.update(fields)
        return self.add_asset(f"{folder}/{name}", body, f"Task {name}")

    def trigger(self, folder, name, body, comment):
        return self.add_asset(f"{folder}/{name}", {"name": name, **body}, comment)

    def clip(self, folder, name, sprites, fps, loop=True):
        """A sprite-frame clip on the animator's own object."""
        body = {"class": "AnimationClip", "name": name, "_length": round(len(sprites) / fps, 4), "_loop": loop,
                "_frameRate": fps, "_sprites": [{"_path": "", "_frames": [s.ref for s in sprites]}]}
        return self.add_asset(f"{folder}/{name}", body, f"Clip {name}: {len(sprites)} frames at {fps} per second")

    def loop_controller(self, folder, name, clip_ref):
        """A controller that plays one looping clip for as long as its object is active."""
        body = {"class": "AnimatorController", "name": name, "_layers": [
            {"_name": "Base", "_defaultState": "Loop", "_states": [{"_name": "Loop", "_clip": clip_ref}]}]}
        return self.add_asset(f"{folder}/{name}", body, f"Controller {name}: one looping state")

    def looping(self, folder, name, sprites, fps):
        """A clip and its one-state controller; returns the controller's reference."""
        return self.loop_controller(folder, f"{name}_Controller", self.clip(folder, name, sprites, fps))

    def template(self, path, root, comment):
        """A template content/templates/<path>.template.json; the root gets its CachablePrefab id."""
        root = with_highlight(dict(root))
        root["components"] = list(root.get("components", [])) + [
            {"class": "CachablePrefab", "_prefabId": self.next_prefab}]
        self.next_prefab += 1
        self.files[f"templates/{path}.template.json"] = json_file(f"{comment} (written by {WRITER})", root)
        return template(path)

    def wav(self, path, samples, rate):
        """A 16-bit mono PCM WAV file under content/ from float samples in [-1, 1]."""
        pcm = array.array("h", (max(-32767, min(32767, int(round(s * 32767)))) for s in samples))
        if sys.byteorder != "little":
            pcm.byteswap()  # WAV samples are little-endian
        buffer = io.BytesIO()
        with wave.open(buffer, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(rate)
            out.writeframes(pcm.tobytes())
        self.files[path] = buffer.getvalue()


# ------------------------------------------------------------------------------------------- sounds

RATE = 22050


def fire_crackle():
    """1.6 s of soft fire: filtered noise with random pops, seamless when looped (it fades in and out of the
    same low hiss)."""
    rng = random.Random(41)
    n = int(RATE * 1.6)
    out = []
    low = 0.0
    pops = []
    t = 0
    while t < n:
        t += int(RATE * rng.uniform(0.03, 0.16))
        pops.append((t, rng.uniform(0.25, 0.7), rng.uniform(0.002, 0.006)))
    for i in range(n):
        white = rng.uniform(-1, 1)
        low += (white - low) * 0.08
        sample = low * 0.35
        for start, amp, dur in pops:
            d = (i - start) / RATE
            if 0 <= d < dur * 6:
                sample += amp * math.exp(-d / dur) * rng.uniform(-1, 1)
        out.append(max(-1.0, min(1.0, sample * 0.6)))
    return out


def flood_bell():
    """1.4 s of a struck bell: a few inharmonic partials decaying at different rates."""
    n = int(RATE * 1.4)
    partials = [(523.0, 1.0, 1.1), (1046.0, 0.5, 0.7), (1361.0, 0.35, 0.5), (1750.0, 0.2, 0.35), (262.0, 0.3, 1.3)]
    out = []
    for i in range(n):
        t = i / RATE
        attack = min(1.0, t / 0.004)
        s = sum(a * math.exp(-t / d) * math.sin(2 * math.pi * f * t) for f, a, d in partials)
        out.append(0.28 * attack * s)
    return out


# ------------------------------------------------------------------------------------------- kit producers

def write_producers(p, trig):
    """T_Well, T_Watermill, T_Granary, T_MarketStall (templates/kit)."""
    task_complete = trig["task_complete"]

    # Well: Broken -> (repair) -> Working, which draws water and caps the Water stock at 255 for good.
    repair_well = p.task(PRODUCER_TASKS, "Task_RepairWell", "task_repairwell", [("Timber", 10), ("Hauler", 1)])
    frames = [producer_sprite(f"well_working_{i}") for i in (1, 2, 3)]
    well_anim = p.looping(PRODUCER_ANIM, "Well_Working", frames, 6)
    broken = producer_sprite("well_broken")
    p.template("kit/T_Well", {
        "name": "T_Well",
        "components": [
            {"class": "LevelObject", "_tagCollection": ["Well", "Producer"], "_currentStateName": "Broken",
             "_states": [state("Broken", [repair_well], [transition(task_complete, "Working")]),
                         state("Working")]},
            work([work_record(["Broken"], 5)]),
            resource_producer([produce_record(["Working"], 4, [("Water", 2)])]),
            {"class": "LevelResourceLimitModifierComponent", "_componentStates": [
                record(["Working"], "Permanent", _resourceLimitsModifiers=[value("Water", -2147483392)])]},
            stated_objects([("Broken", ["broken"]), ("Working", ["working"])]),
            broken.box(), sorter()],
        "children": [
            picture("Broken", broken, "broken", True),
            picture("Working", frames[0], "working", False, well_anim),
            workpoint(1, [0.0, -0.7])]},
        "Well: Broken -> Task_RepairWell -> Working (Water +2 every 4 s; Water capped at 255); workpoint (0, -0.7)")

    # Watermill: Broken -> (repair, a mason) -> Working (+3 Provisions / 5 s, the wheel turns with the
    # production progress) -> (upgrade, a mason) -> Upgrade (+5 / 5 s).
    repair_mill = p.task(PRODUCER_TASKS, "Task_RepairMill", "task_repairmill",
                         [("Timber", 10), ("Stone", 5), ("Mason", 1)])
    upgrade_mill = p.task(PRODUCER_TASKS, "Task_UpgradeMill", "task_upgrademill",
                          [("Timber", 15), ("Stone", 6), ("Mason", 1)])
    wheel = [producer_sprite(f"watermill_working_{i}") for i in (1, 2, 3, 4)]
    # Three turns of the four wheel frames per production cycle; the progress picks the frame.
    wheel_clip = p.clip(PRODUCER_ANIM, "Watermill_Wheel", wheel * 3, 12, loop=False)
    wheel_controller = p.add_asset(f"{PRODUCER_ANIM}/Watermill_Wheel_Controller", {
        "class": "AnimatorController", "name": "Watermill_Wheel_Controller", "_floats": {"Progress": 0},
        "_layers": [{"_name": "Base", "_defaultState": "Turn", "_states": [
            {"_name": "Turn", "_clip": wheel_clip,
             "_behaviours": [{"class": "AnimationForProcess", "_animatorProgressParameter": "Progress"}]}]}]},
        "Controller Watermill_Wheel_Controller: the wheel frame follows the production progress")
    mill_broken = producer_sprite("watermill_broken")
    p.template("kit/T_Watermill", {
        "name": "T_Watermill",
        "components": [
            {"class": "LevelObject", "_tagCollection": ["Mill", "Producer"], "_currentStateName": "Broken",
             "_states": [state("Broken", [repair_mill], [transition(task_complete, "Working")]),
                         state("Working", [upgrade_mill], [transition(task_complete, "Upgrade")]),
                         state("Upgrade")]},
            work([work_record(["Broken"], 6), work_record(["Working"], 8)]),
            resource_producer([produce_record(["Working"], 5, [("Provisions", 3)]),
                               produce_record(["Upgrade"], 5, [("Provisions", 5)])], progress_parameter="Progress"),
            stated_objects([("Broken", ["broken"]), ("Working", ["working"]), ("Upgrade", ["upgrade"])]),
            mill_broken.box(), sorter()],
        "children": [
            # The wheel's animator comes first: the producer writes its progress into the first animator.
            picture("Working", wheel[0], "working", False, wheel_controller),
            picture("Broken", mill_broken, "broken", True),
            picture("Upgrade", producer_sprite("watermill_upgrade"), "upgrade", False),
            workpoint(1, [-0.4, -0.75])]},
        "Watermill: Broken -> Task_RepairMill -> Working (+3 Provisions / 5 s) -> Task_UpgradeMill -> Upgrade "
        "(+5 / 5 s); workpoint (-0.4, -0.75)")

    # Granary: while Leaky the Provisions stock holds at most 127; patched ("Sound") it holds any amount.
    patch = p.task(PRODUCER_TASKS, "Task_PatchGranary", "task_patchgranary", [("Timber", 10), ("Hauler", 1)])
    leaky = producer_sprite("granary_leaky")
    p.template("kit/T_Granary", {
        "name": "T_Granary",
        "components": [
            {"class": "LevelObject", "_tagCollection": ["Granary"], "_currentStateName": "Leaky",
             "_states": [state("Leaky", [patch], [transition(task_complete, "Sound")]), state("Sound")]},
            work([work_record(["Leaky"], 5)]),
            {"class": "LevelResourceLimitModifierComponent", "_componentStates": [
                record(["Leaky"], "OnlyWhenActive", _resourceLimitsModifiers=[value("Provisions", -2147483520)])]},
            stated_objects([("Leaky", ["leaky"]), ("Sound", ["sound"])]),
            leaky.box(), sorter()],
        "children": [
            picture("Leaky", leaky, "leaky", True),
            picture("Sound", producer_sprite("granary_sound"), "sound", False),
            workpoint(1, [0.0, -0.7])]},
        "Granary: Leaky (Provisions capped at 127) -> Task_PatchGranary -> Sound; workpoint (0, -0.7)")

    # Market stall: Plot -> (frame; the awning follows with the same crew) -> Frame -> (awning) -> Working
    # (+2 Coins / 6 s).
    awning = p.task(PRODUCER_TASKS, "Task_RaiseAwning", "task_raiseawning",
                    [("Timber", 4), ("Provisions", 5), ("Hauler", 1)])
    frame = p.task(PRODUCER_TASKS, "Task_BuildFrame", "task_buildframe", [("Timber", 8), ("Hauler", 1)],
                   _nextTask=awning)
    goods = [producer_sprite(f"market_stall_working_{i}") for i in (1, 2)]
    stall_anim = p.looping(PRODUCER_ANIM, "MarketStall_Working", goods, 2)
    plot = producer_sprite("market_stall_plot")
    p.template("kit/T_MarketStall", {
        "name": "T_MarketStall",
        "components": [
            {"class": "LevelObject", "_tagCollection": ["Stall", "Producer"], "_currentStateName": "Plot",
             "_states": [state("Plot", [frame], [transition(task_complete, "Frame")]),
                         state("Frame", [awning], [transition(task_complete, "Working")]),
                         state("Working")]},
            work([work_record(["Plot"], 4), work_record(["Frame"], 4)]),
            resource_producer([produce_record(["Working"], 6, [("Coins", 2)])]),
            stated_objects([("Plot", ["plot"]), ("Frame", ["frame"]), ("Working", ["working"])]),
            producer_sprite("market_stall_working_1").box(), sorter()],
        "children": [
            picture("Plot", plot, "plot", True),
            picture("Frame", producer_sprite("market_stall_frame"), "frame", False),
            picture("Working", goods[0], "working", False, stall_anim),
            workpoint(1, [0.0, -0.65])]},
        "Market stall: Plot -> Task_BuildFrame (then Task_RaiseAwning) -> Frame -> Working (+2 Coins / 6 s); "
        "workpoint (0, -0.65)")


# ------------------------------------------------------------------------------------------- chapter I pieces

def write_haystacks(p, trig):
    """T_Hay, T_HayBurning, T_HaySoaked, T_HayAshes: a fire that spreads from stack to stack."""
    task_complete = trig["task_complete"]
    health_gone = trig["health_gone"]
    douse = p.task(PIECE_TASKS, "Task_Douse", "task_douse", [("Water", 2), ("Hauler", 1)])
    rebuild = p.task(PIECE_TASKS, "Task_RebuildStack", "task_rebuildstack", [("Timber", 15), ("Hauler", 1)])
    crackle = p.add_asset(f"{PIECE_AUDIO}/Sfx_FireCrackle",
                          {"class": "AudioClip", "name": "Sfx_FireCrackle", "_file": "audio/chapter1/fire_crackle.wav"},
                          "Sound Sfx_FireCrackle: a burning haystack, looped")
    p.wav("audio/chapter1/fire_crackle.wav", fire_crackle(), RATE)

    dry = piece_sprite("haystack_dry")
    # A dry stack catches fire when the fires nearby have taken its 30 health (3 ticks of a burning stack).
    p.template("chapter1/T_Hay", {
        "name": "T_Hay",
        "components": [
            {"class": "LevelObject", "_tagCollection": ["Hay"], "_currentStateName": "Dry",
             "_states": [state("Dry", transitions=[transition(health_gone, "Fire", "chapter1/T_HayBurning")])]},
            {"class": "HealthComponent", "_componentStates": [
                record(["Dry"], "BaseHealth", _maximumHealth=30)]},
            dry.box(), sorter()],
        "children": [picture("Dry", dry, "dry", True)]},
        "Dry haystack: Dry; at 0 health it is replaced by T_HayBurning (Fire); no workpoint")

    flames = [piece_sprite(f"haystack_fire_{i}") for i in (1, 2, 3)]
    fire_anim = p.looping(PIECE_ANIM, "Haystack_Fire", flames, 8)
    smoke = [effect_sprite(f"smoke_puff_{i}") for i in (1, 2, 3, 4)]
    smoke_anim = p.looping(PIECE_ANIM, "Haystack_Smoke", smoke, 5)
    # The fire hurts every stack within 2.5 units, itself included: 150 health burns out in 45 s (15 ticks).
    p.template("chapter1/T_HayBurning", {
        "name": "T_HayBurning",
        "components": [
            {"class": "LevelObject", "_tagCollection": ["Hay", "Burning"], "_currentStateName": "Fire",
             "_states": [state("Fire", [douse], [transition(task_complete, "Soaked", "chapter1/T_HaySoaked"),
                                                 transition(health_gone, "Ashes", "chapter1/T_HayAshes")])]},
            work([work_record(["Fire"], 3)]),
            {"class": "HealthComponent", "_componentStates": [
                record(["Fire"], "BaseHealth", _maximumHealth=150)]},
            {"class": "HealthAreaComponent", "_componentStates": [
                record(["Fire"], "AllObjectsInArea", _affectedObjectsTags=["Hay"],
                       _areas=[{"_areaCenter": [0, 0], "_areaRadius": 2.5}], _healthModifier=-10, _timeInterval=3)]},
            {"class": "AudioComponent", "_componentStates": [
                record(["Fire"], "Base", _audioDataList=[
                    {"_sound": crackle, "_volume": 0.5, "_loop": True, "_interruptable": True}])]},
            stated_objects([("Fire", ["flames", "smoke"])]),
            dry.box(), sorter()],
        "children": [
            picture("Fire", flames[0], "flames", True, fire_anim),
            picture("Smoke", smoke[0], "smoke", True, smoke_anim, color=[1, 1, 1, 0.8], position=[0.15, 1.05]),
            workpoint(1, [0.0, -0.55])]},
        "Burning haystack: Fire (hurts stacks within 2.5 units by 10 every 3 s, itself too) -> Task_Douse -> "
        "T_HaySoaked, or burnt out -> T_HayAshes; workpoint (0, -0.55)")

    soaked = piece_sprite("haystack_soaked")
    p.template("chapter1/T_HaySoaked", {
        "name": "T_HaySoaked",
        "components": [
            {"class": "LevelObject", "_tagCollection": ["Haystack", "Soaked"], "_currentStateName": "Soaked",
             "_states": [state("Soaked")]},
            soaked.box(), sorter()],
        "children": [picture("Soaked", soaked, "soaked", True)]},
        "Soaked haystack: Soaked (saved; fire no longer takes it); no workpoint")

    ashes = piece_sprite("haystack_ashes")
    p.template("chapter1/T_HayAshes", {
        "name": "T_HayAshes",
        "components": [
            {"class": "LevelObject", "_tagCollection": ["Haystack", "Ashes"], "_currentStateName": "Ashes",
             "_states": [state("Ashes", [rebuild], [transition(task_complete, "Dry", "chapter1/T_Hay")])]},
            work([work_record(["Ashes"], 5)]),
            ashes.box((0.9, 1.0)), sorter()],
        "children": [picture("Ashes", ashes, "ashes", True), workpoint(1, [0.0, -0.55])]},
        "Burnt-out haystack: Ashes -> Task_RebuildStack -> T_Hay (Dry); workpoint (0, -0.55)")


def write_rain_barrel(p, trig):
    tip = p.task(PIECE_TASKS, "Task_TipBarrel", "task_tipbarrel", [("Hauler", 1)])
    barrel = piece_sprite("rain_barrel")
    p.template("chapter1/T_RainBarrel", {
        "name": "T_RainBarrel",
        "components": [
            {"class": "LevelObject", "_tagCollection": ["Barrel"], "_currentStateName": "Full",
             "_states": [state("Full", [tip], [transition(trig["task_complete"], "Empty")]), state("Empty")]},
            work([work_record(["Full"], 1.5, rewards=[[("Water", 4)]])]),
            stated_objects([("Full", ["full"]), ("Empty", ["empty"])]),
            barrel.box((1.0, 0.9)), sorter()],
        "children": [
            picture("Full", barrel, "full", True),
            # The emptied barrel: the same barrel, drier and paler.
            picture("Empty", barrel, "empty", False, color=[0.78, 0.72, 0.66, 1]),
            workpoint(1, [0.0, -0.5])]},
        "Rain barrel: Full -> Task_TipBarrel (+4 Water to the worker's backpack) -> Empty; workpoint (0, -0.5)")


def write_mudflats_and_jetties(p, trig):
    dig = p.task(PIECE_TASKS, "Task_DigDitch", "task_digditch", [("Hauler", 1)])
    build = p.task(PIECE_TASKS, "Task_BuildJetty", "task_buildjetty", [("Timber", 5), ("Hauler", 1)])
    wet = piece_sprite("mudflats_wet")
    # While Wet, tasks on the "Bank" objects within 3.2 units cost 3 more Timber.
    p.template("chapter1/T_Mudflats", {
        "name": "T_Mudflats",
        "components": [
            {"class": "LevelObject", "_tagCollection": ["Mud", "Mudflats"], "_currentStateName": "Wet",
             "_states": [state("Wet", [dig], [transition(trig["task_complete"], "Drained")]), state("Drained")]},
            work([work_record(["Wet"], 6)]),
            {"class": "TaskCostModifierAreaComponent", "_componentStates": [
                record(["Wet"], "AllObjectsInArea", _affectedObjectsTags=["Bank"],
                       _areas=[{"_areaCenter": [0, 0], "_areaRadius": 3.2}],
                       _additionalCosts=[cost("Timber", 3)])]},
            stated_objects([("Wet", ["wet"]), ("Drained", ["drained"])]),
            wet.box((0.85, 0.7)), sorter()],
        "children": [
            picture("Wet", wet, "wet", True),
            picture("Drained", piece_sprite("mudflats_drained"), "drained", False),
            workpoint(1, [0.0, -0.85])]},
        "Mudflats: Wet (tasks of Bank objects within 3.2 units cost +3 Timber) -> Task_DigDitch -> Drained; "
        "workpoint (0, -0.85)")

    plot = piece_sprite("jetty_plot")
    p.template("chapter1/T_Jetty", {
        "name": "T_Jetty",
        "components": [
            {"class": "LevelObject", "_tagCollection": ["Bank", "Jetty"], "_currentStateName": "Plot",
             "_states": [state("Plot", [build], [transition(trig["task_complete"], "Built")]), state("Built")]},
            work([work_record(["Plot"], 4)]),
            {"class": "TaskCostModifierComponent", "_componentStates": [record(["Plot"], "Base")]},
            stated_objects([("Plot", ["plot"]), ("Built", ["built"])]),
            piece_sprite("jetty_built").box((0.8, 0.8)), sorter()],
        "children": [
            picture("Plot", plot, "plot", True),
            picture("Built", piece_sprite("jetty_built"), "built", False),
            workpoint(1, [0.0, -0.75])]},
        "Jetty plot (tag Bank): Plot -> Task_BuildJetty -> Built; workpoint (0, -0.75)")


def write_sluice(p, trig):
    close = p.task(PIECE_TASKS, "Task_CloseSluice", "task_closesluice", [("Hauler", 1)])
    bell = p.add_asset(f"{PIECE_AUDIO}/Sfx_FloodBell",
                       {"class": "AudioClip", "name": "Sfx_FloodBell", "_file": "audio/chapter1/flood_bell.wav"},
                       "Sound Sfx_FloodBell: the sluice keeper's bell")
    p.wav("audio/chapter1/flood_bell.wav", flood_bell(), RATE)
    spill = [piece_sprite(f"sluice_overflow_{i}") for i in (1, 2)]
    spill_anim = p.looping(PIECE_ANIM, "Sluice_Overflow", spill, 5)
    calm = piece_sprite("sluice_calm")
    # Calm for 150 s, then the water tops the gate: the keeper's bell rings, and while it overflows the flood spoils
    # 2 Provisions every 3 s until a worker winds the gate shut; then the wait starts again.
    p.template("chapter1/T_Sluice", {
        "name": "T_Sluice",
        "components": [
            {"class": "LevelObject", "_tagCollection": ["Sluice"], "_currentStateName": "Calm",
             "_states": [state("Calm"),
                         state("Overflow", [close], [transition(trig["task_complete"], "Calm")])]},
            work([work_record(["Overflow"], 3)]),
            resource_producer([produce_record(["Overflow"], 3, [("Provisions", -2)])]),
            {"class": "DelayComponent", "stateDelays": [{"State": "Calm", "Delay": 150}, {"State": "Overflow"}]},
            {"class": "ActionOnState", "targetState": "Overflow", "delay": 0,
             "_event": [{"_target": {"object": "bell", "component": "AudioSource"}, "_method": "Play"}]},
            stated_objects([("Calm", ["calm"]), ("Overflow", ["overflow"])]),
            calm.box(), sorter()],
        "children": [
            picture("Calm", calm, "calm", True),
            picture("Overflow", spill[0], "overflow", False, spill_anim),
            {"name": "Bell", "id": "bell", "position": [0, 1.2],
             "components": [{"class": "AudioSource", "_clip": bell, "_volume": 0.7, "_spatial": True}]},
            workpoint(1, [0.0, -0.6])]},
        "Sluice: Calm (150 s) -> Overflow (the bell rings; -2 Provisions every 3 s) -> Task_CloseSluice -> Calm; "
        "workpoint (0, -0.6)")


def write_toll(p, trig):
    """T_Tollhouse and T_TollGate: the toll is ordered at the house and paid at the gate, which then opens."""
    pay = p.task(PIECE_TASKS, "Task_PayToll", "task_paytoll", [("Coins", 10), ("Hauler", 1)],
                 _targetType="LevelObjectWithTags", _targetTags=["TollGate"])
    gate_open = p.trigger(PIECE_TRIGGERS, "Trig_Ch1_TollGateOpen",
                          common.state_trigger(["Open"], target_tags=["TollGate"]),
                          "A toll gate opened (the tollhouse's toll is paid)")
    house = piece_sprite("tollhouse")
    p.template("chapter1/T_Tollhouse", {
        "name": "T_Tollhouse",
        "components": [
            {"class": "LevelObject", "_tagCollection": ["Tollhouse"], "_currentStateName": "Waiting",
             "_states": [state("Waiting", [pay], [transition(gate_open, "Paid")]), state("Paid")]},
            # No work of its own (the toll is worked at the gate); the workpoint at the door tells the order
            # path that the house can be reached from the road.
            work([]),
            stated_objects([("Waiting", ["house"]), ("Paid", ["house"])]),
            house.box(), sorter()],
        "children": [picture("Tollhouse", house, "house", True), workpoint(1, [0.0, -0.55])]},
        "Tollhouse: Waiting -> Task_PayToll (worked at the TollGate) -> Paid when the gate opens; workpoint (0, -0.55)")

    closed = piece_sprite("toll_gate_closed")
    # The barrier blocks the road while the gate is closed; the workpoint is on the near (west) side.
    p.template("chapter1/T_TollGate", {
        "name": "T_TollGate",
        "components": [
            {"class": "LevelObject", "_tagCollection": ["TollGate"], "_currentStateName": "Closed",
             "_states": [state("Closed", transitions=[transition(trig["task_complete"], "Open")]), state("Open")]},
            work([work_record(["Closed"], 2)], workpoints=["gate_workpoint"]),
            stated_objects([("Closed", ["closed", "barrier"]), ("Open", ["open"])]),
            closed.box((0.9, 0.5)), sorter()],
        "children": [
            picture("Closed", closed, "closed", True),
            picture("Open", piece_sprite("toll_gate_open"), "open", False),
            {"name": "Barrier", "id": "barrier", "position": [0.55, 0.1],
             "components": [{"class": "NavGraphPoint", "_radius": 0.5, "_obstacle": True}]},
            workpoint(1, [-0.75, 0.1], ident="gate_workpoint")]},
        "Toll gate: Closed (its barrier at (0.55, 0.1) r 0.5 cuts the road) -> paid toll -> Open; "
        "workpoint (-0.75, 0.1) on the road west of the barrier")


def write_alms_box(p, trig):
    fill = p.task(PIECE_TASKS, "Task_FillBox", "task_fillbox", [("Coins", 5), ("Hauler", 1)])
    boxes = [piece_sprite(f"alms_box_{i}") for i in (1, 2, 3)]
    final = piece_sprite("alms_box_final")
    names = ["Empty", "Third", "TwoThirds", "Final"]
    states = [state(names[i], [fill], [transition(trig["task_complete"], names[i + 1])]) for i in range(3)]
    states.append(state("Final"))
    spawn_offsets = [[-0.95, -0.5], [0.95, -0.5], [0.0, -0.75]]
    p.template("chapter1/T_AlmsBox", {
        "name": "T_AlmsBox",
        "components": [
            {"class": "LevelObject", "_tagCollection": ["AlmsBox"], "_currentStateName": "Empty", "_states": states},
            # One work record per state: a record that spans two states stays active across the change, and the
            # next order would never be worked.
            work([work_record([n], 2) for n in names[:3]]),
            {"class": "MoneyBox", "spawnablePrefabs": [
                {"Prefab": template("kit/T_Pack_Coins"), "SpawnPoint": {"object": f"spawn{i + 1}"}, "State": "Ready"}
                for i in range(3)]},
            stated_objects([(names[i], [f"box{i + 1}"]) for i in range(3)] + [("Final", ["final"])]),
            final.box((1.0, 0.85)), sorter()],
        "children": [picture(names[i], boxes[i], f"box{i + 1}", i == 0) for i in range(3)] + [
            picture("Final", final, "final", False),
            workpoint(1, [0.0, -0.5])] + [
            {"name": f"Spawn {i + 1}", "id": f"spawn{i + 1}", "position": off} for i, off in enumerate(spawn_offsets)]},
        "Alms box: Empty -> Third -> TwoThirds -> Final by Task_FillBox (5 Coins each); on Final three T_Pack_Coins "
        "appear on the road at (-0.95, -0.5), (0.95, -0.5), (0, -0.75); workpoint (0, -0.5)")


def write_wagon(p, trig):
    trade = p.task(PIECE_TASKS, "Task_Trade", "task_trade", [("Provisions", 20), ("Hauler", 1)])
    wagon = piece_sprite("pegs_wagon")
    # Peg arrives when the level's own trigger (a per-instance override of the "Away" transition) fires; she
    # brings 20 Coins and buys 20 Provisions for 15 Coins once.
    p.template("chapter1/T_PegsWagon", {
        "name": "T_PegsWagon",
        "components": [
            {"class": "LevelObject", "_tagCollection": ["Wagon"], "_currentStateName": "Away",
             "_states": [state("Away", transitions=[transition(trig["toll_bridge_mended"], "Arrived")]),
                         state("Arrived", [trade], [transition(trig["task_complete"], "Traded")]),
                         state("Traded")]},
            work([work_record(["Arrived"], 3, rewards=[[("Coins", 15)]])]),
            resource_producer([produce_record(["Arrived"], 0.5, [("Coins", 20)], rule="OneTimeProducing")]),
            stated_objects([("Arrived", ["wagon"]), ("Traded", ["wagon"])]),
            wagon.box(), sorter()],
        "children": [picture("Wagon", wagon, "wagon", False), workpoint(1, [-0.2, -0.65])]},
        "Peg's wagon: Away (hidden) -> the toll bridge mended -> Arrived (+20 Coins) -> Task_Trade (20 Provisions "
        "for 15 Coins) -> Traded; workpoint (-0.2, -0.65)")


def write_warehouse(p, trig):
    stock = p.task(PIECE_TASKS, "Task_StockShelves", "task_stockshelves", [("Provisions", 10), ("Hauler", 1)])
    beam = p.task(PIECE_TASKS, "Task_RaiseBeam", "task_raisebeam", [("Timber", 10), ("Hauler", 3)])
    frame = piece_sprite("warehouse_frame")
    # Three haulers raise the beam; the work starts once two are there. Built, the warehouse orders its own
    # stocking at once (it pays out 10 Coins of storage fees when stocked).
    p.template("chapter1/T_Warehouse", {
        "name": "T_Warehouse",
        "components": [
            {"class": "LevelObject", "id": "warehouse_object", "_tagCollection": ["Warehouse"],
             "_currentStateName": "Frame",
             "_states": [state("Frame", [beam], [transition(trig["task_complete"], "Built")]),
                         state("Built", [stock], [transition(trig["task_complete"], "Stocked")]),
                         state("Stocked")]},
            work([work_record(["Frame"], 8, rule="WorkStartsWithSpecificWorkersCount", workers=2),
                  work_record(["Built"], 4)], workpoints=("workpoint1", "workpoint2", "workpoint3")),
            resource_producer([produce_record(["Stocked"], 1, [("Coins", 10)], rule="OneTimeProducing")]),
            {"class": "AssignTask", "targetState": "Built", "task": stock,
             "taskInitiator": {"object": "warehouse_object"}},
            stated_objects([("Frame", ["frame"]), ("Built", ["built"]), ("Stocked", ["stocked"])]),
            piece_sprite("warehouse_built").box(), sorter()],
        "children": [
            picture("Frame", frame, "frame", True),
            picture("Built", piece_sprite("warehouse_built"), "built", False),
            picture("Stocked", piece_sprite("warehouse_stocked"), "stocked", False),
            workpoint(1, [-0.6, -0.65]), workpoint(2, [0.0, -0.65]), workpoint(3, [0.6, -0.65])]},
        "Warehouse: Frame -> Task_RaiseBeam (3 Haulers, starts with 2) -> Built -> Task_StockShelves (ordered by "
        "itself) -> Stocked (+10 Coins); workpoints (-0.6, -0.65), (0, -0.65), (0.6, -0.65)")


# ------------------------------------------------------------------------------------------- everything

def shared_triggers(p):
    """The state-machine triggers these pieces use (the kit's where it has one)."""
    task_complete = common.kit_trigger("Trig_Kit_TaskComplete")
    health_gone = p.trigger(PIECE_TRIGGERS, "Trig_Ch1_HealthGone",
                            {"class": "HealthComponentTrigger", "_eventType": "HealthChanged", "_neededCount": 1,
                             "_targetType": "TriggerOwner", "_healthValue": compare("<=", 0)},
                            "The trigger's own object has no health left")
    bridge = p.trigger(PIECE_TRIGGERS, "Trig_Ch1_TollBridgeMended",
                       common.task_trigger([common.kit_task("Task_MendTollBridge")]),
                       "The toll bridge was mended (on any object)")
    return {"task_complete": task_complete, "health_gone": health_gone, "toll_bridge_mended": bridge}


def all_files():
    """Every file of the pieces: path under content/ -> text or bytes."""
    p = Pieces()
    trig = shared_triggers(p)
    write_producers(p, trig)
    write_haystacks(p, trig)
    write_rain_barrel(p, trig)
    write_mudflats_and_jetties(p, trig)
    write_sluice(p, trig)
    write_toll(p, trig)
    write_alms_box(p, trig)
    write_wagon(p, trig)
    write_warehouse(p, trig)
    return p.files


def main(argv):
    """`scripts/chapter1_pieces [--check]`: writes the pieces (or compares them with the checked-in files)."""
    check = "--check" in argv
    if any(a != "--check" for a in argv):
        print("usage: scripts/chapter1_pieces [--check]", file=sys.stderr)
        return 2
    status = 0
    for rel, data in all_files().items():
        target = CONTENT / rel
        binary = isinstance(data, bytes)
        current = None
        if target.exists():
            current = target.read_bytes() if binary else target.read_text(encoding="utf-8")
        if current == data:
            continue
        if check:
            print(f"out of date: content/{rel} (run {WRITER})", file=sys.stderr)
            status = 1
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        if binary:
            target.write_bytes(data)
        else:
            target.write_text(data, encoding="utf-8")
        print(f"wrote content/{rel}")
    return status
