# The chapter I pieces only levels 1-3 use (templates/chapter1/T_OldCart, T_CrowFlock, T_MasonCottage, T_Scout),
# their level-only assets (tasks, owner-bound triggers, the crows' bonus) and the sprite assets of their pictures.
# Written by scripts/levels together with the levels.
from velora_ui.highlight import with_highlight

from .common import asset, compare, json_file, record, states_list, task_body, template, value, WRITER

L2, L3 = "levels/level_2", "levels/level_3"


def _go(target):
    """A transition outcome: the state `target` ("" removes the object)."""
    return [{"_targetStateName": target}]


def _picture(name, oid, sprite, active=True, color=None):
    renderer = {"class": "SpriteRenderer", "_sprite": asset(sprite), "_sortingLayerName": "LevelObjects"}
    if color:
        renderer["_color"] = color
    child = {"name": name, "id": oid}
    if not active:
        child["active"] = False
    child["components"] = [renderer]
    return child


def _workpoint(oid, position, radius=0.3, name="Workpoint"):
    return {"name": name, "id": oid, "position": list(position),
            "components": [{"class": "NavGraphPoint", "_radius": radius}, {"class": "OccupableWorkpoint"}]}


def _owner(body):
    body["_targetType"] = "TriggerOwner"
    return body


def assets():
    """Level-only assets of these pieces: path under assets/ (no suffix) -> (comment, body)."""
    out = {}

    def add(path, comment, body):
        out[path] = (comment, body)

    # Level 2: the old cart offers two salvage jobs; the crows slow the berry patch until they are chased off.
    add(f"{L2}/Task_SalvageTimber", "Old cart: break it up for timber (+8 Timber)",
        task_body("task_salvagetimber", [("Hauler", 1)]))
    add(f"{L2}/Task_SalvageFood", "Old cart: unload the food sacks (+6 Provisions)",
        task_body("task_salvagefood", [("Hauler", 1)]))
    add(f"{L2}/Task_ShooCrows", "Crow flock: shoo the crows off the berry patch",
        task_body("task_shoocrows", [("Hauler", 1)]))
    for purpose, task in (("CartTimber", "Task_SalvageTimber"), ("CartFood", "Task_SalvageFood")):
        add(f"{L2}/Trig_L2_{purpose}", f"Old cart (owner): {task} done",
            _owner({"class": "TaskTrigger", "_eventType": "TaskComplete", "_neededCount": 1,
                    "_possibleTasks": [asset(f"{L2}/{task}")]}))
    add(f"{L2}/Trig_L2_CartEmptied", "Old cart (owner): its one-time salvage has been added to the stock",
        _owner({"class": "ResourceValueProducerComponentTrigger", "_eventType": "Produced", "_neededCount": 1}))
    add(f"{L2}/Trig_L2_CrowsHit", "Crow flock (owner): clicked down to no health",
        _owner({"class": "HealthComponentTrigger", "_eventType": "HealthChanged", "_neededCount": 1,
                "_healthValue": compare("<=", 0)}))
    add(f"{L2}/Bonus_CrowPeck", "Crows pecking at the berry patch: it grows at half speed while they stay",
        {"class": "ResourceValueProducerSpeedBonus", "_type": "Endless", "_duration": 0, "_costs": [],
         "_affectedLevelObjects": [{"_targetGameObject": template("kit/T_BerryPatch"),
                                    "_levelObjectStatesList": states_list("Working", "Upgrade")}],
         "_speedModifier": 0.5})
    # Level 3: the mason's cottage and the scout that notices when the quarry road is open.
    add(f"{L3}/Task_RepairCottage", "Mason's cottage: mend it and the mason moves in (10 Timber)",
        task_body("task_repaircottage", [("Timber", 10), ("Hauler", 1)]))
    add(f"{L3}/Trig_L3_ScoutReached", "Scout (owner): a \"QuarryGate\" point can be reached past every blocker",
        _owner({"class": "NavGraphAgentTrigger", "_eventType": "BlockersUpdated", "_neededCount": 1,
                "_targetPointTag": "QuarryGate"}))
    return out


def old_cart():
    return {
        "name": "T_OldCart",
        "components": [
            {"class": "LevelObject", "_tagCollection": ["Cart"], "_currentStateName": "Loaded", "_states": [
                {"_name": "Loaded", "_stateTransitions": [
                    {"_trigger": asset(f"{L2}/Trig_L2_CartTimber"), "_states": _go("Timber")},
                    {"_trigger": asset(f"{L2}/Trig_L2_CartFood"), "_states": _go("Food")}],
                 "_tasks": [asset(f"{L2}/Task_SalvageTimber"), asset(f"{L2}/Task_SalvageFood")]},
                {"_name": "Timber", "_stateTransitions": [
                    {"_trigger": asset(f"{L2}/Trig_L2_CartEmptied"), "_states": _go("")}]},
                {"_name": "Food", "_stateTransitions": [
                    {"_trigger": asset(f"{L2}/Trig_L2_CartEmptied"), "_states": _go("")}]}]},
            {"class": "WorkComponent", "_componentStates": [
                record(["Loaded"], "WorkStartsWithOneWorker", _workTime=3)],
             "_workPoints": [{"object": "wp1", "component": "NavGraphPoint"}]},
            {"class": "ResourceValueProducerComponent", "_componentStates": [
                record(["Timber"], "OneTimeProducing", _time=0.3,
                        _resourceValues=[value("Timber", 8)]),
                record(["Food"], "OneTimeProducing", _time=0.3,
                        _resourceValues=[value("Provisions", 6)])]},
            {"class": "StatedGameObjectsComponent", "_componentStates": [
                record(["Loaded"], "Idle", _gameObjects=[{"object": "cart"}]),
                record(["Timber", "Food"], "Idle", _gameObjects=[{"object": "dust"}])]},
            {"class": "BoxCollider2D", "_isTrigger": True, "_offset": [0, 0.4], "_size": [1.8, 1.0]},
            {"class": "SortablePart"},
            {"class": "CachablePrefab", "_prefabId": 3101},
        ],
        "children": [
            _picture("Cart", "cart", "chapter1/old_cart"),
            _picture("Dust", "dust", "kit/effects/dust_1", active=False),
            _workpoint("wp1", [0, -0.5]),
        ],
    }


def crow_flock():
    return {
        "name": "T_CrowFlock",
        "components": [
            {"class": "LevelObject", "_tagCollection": ["Crows"], "_currentStateName": "Pecking", "_states": [
                {"_name": "Pecking", "_stateTransitions": [
                    {"_trigger": asset(f"{L2}/Trig_L2_CrowsHit"), "_states": _go("Flee")},
                    {"_trigger": asset("kit/triggers/Trig_Kit_WorkComplete"), "_states": _go("Flee")}],
                 "_tasks": [asset(f"{L2}/Task_ShooCrows")]},
                {"_name": "Flee", "_stateTransitions": [
                    {"_trigger": asset("kit/triggers/Trig_Kit_WorkComplete"), "_states": _go("")}]}]},
            {"class": "HealthComponent", "_componentStates": [
                record(["Pecking"], "DamagedByClick", _maximumHealth=3, _clickDamage=1)]},
            {"class": "BonusActivatorComponent", "_componentStates": [
                record(["Pecking"], "DeactivateWithComponent", _bonuses=[asset(f"{L2}/Bonus_CrowPeck")])]},
            # Shooing takes a worker two seconds; once they flee the flock lingers a moment in the air, then goes.
            {"class": "WorkComponent", "_componentStates": [
                record(["Pecking"], "WorkStartsWithOneWorker", _workTime=2),
                record(["Flee"], "WorkStartsWithoutWorkers", _workTime=1.2)],
             "_workPoints": [{"object": "wp1", "component": "NavGraphPoint"}]},
            {"class": "StatedGameObjectsComponent", "_componentStates": [
                record(["Pecking"], "Idle", _gameObjects=[{"object": "pecking"}]),
                record(["Flee"], "Idle", _gameObjects=[{"object": "flee"}])]},
            {"class": "CircleCollider2D", "_isTrigger": True, "_offset": [0, 0.35], "_radius": 0.6},
            {"class": "SortablePart"},
            {"class": "CachablePrefab", "_prefabId": 3102},
        ],
        "children": [
            _picture("Pecking", "pecking", "chapter1/crow_flock_pecking_1"),
            _picture("Flee", "flee", "chapter1/crow_flock_flee", active=False),
            _workpoint("wp1", [-0.45, -0.6]),
        ],
    }


def mason_cottage():
    grey = "#E6E1D8"  # the cottage is a stone-mason's: the hut kit in a cooler, greyer light
    return {
        "name": "T_MasonCottage",
        "components": [
            {"class": "LevelObject", "_tagCollection": ["Cottage"], "_currentStateName": "Broken", "_states": [
                {"_name": "Broken", "_stateTransitions": [
                    {"_trigger": asset("kit/triggers/Trig_Kit_WorkComplete"), "_states": _go("Repaired")}],
                 "_tasks": [asset(f"{L3}/Task_RepairCottage")]},
                {"_name": "Repaired"}]},
            {"class": "WorkComponent", "_componentStates": [
                record(["Broken"], "WorkStartsWithOneWorker", _workTime=6)],
             "_workPoints": [{"object": "wp1", "component": "NavGraphPoint"}]},
            # Once mended, the mason comes out of the door and walks to the camp.
            {"class": "ObjectProducerComponent", "_componentStates": [
                record(["Repaired"], "OneTimeProducing", _time=1, _nearestPointTag="PackOut",
                        _basePointTag="Main Base",
                        _objects=[{"_producedObject": template("kit/T_Worker_Mason"),
                                   "_levelObjectStateName": "RunToBase"}])]},
            {"class": "StatedGameObjectsComponent", "_componentStates": [
                record(["Broken"], "Idle", _gameObjects=[{"object": "broken"}]),
                record(["Repaired"], "Idle", _gameObjects=[{"object": "repaired"}])]},
            {"class": "BoxCollider2D", "_isTrigger": True, "_offset": [0, 0.9], "_size": [1.9, 1.9]},
            {"class": "SortablePart"},
            {"class": "CachablePrefab", "_prefabId": 3103},
        ],
        "children": [
            _picture("Broken", "broken", "kit/huts/hut_broken", color=grey),
            _picture("Repaired", "repaired", "kit/huts/hut_repaired", active=False, color=grey),
            _workpoint("wp1", [0, -0.45]),
            {"name": "Door", "tag": "PackOut", "position": [0.6, -0.45],
             "components": [{"class": "NavGraphPoint", "_radius": 0.3}]},
        ],
    }


def scout():
    return {
        "name": "T_Scout",
        "components": [
            {"class": "LevelObject", "_tagCollection": ["Scout"], "_currentStateName": "Waiting", "_states": [
                {"_name": "Waiting", "_stateTransitions": [
                    {"_trigger": asset(f"{L3}/Trig_L3_ScoutReached"), "_states": _go("Reached")}]},
                {"_name": "Reached"}]},
            {"class": "NavGraphAgent", "_speed": 0},
            {"class": "CachablePrefab", "_prefabId": 3104},
        ],
    }


TEMPLATES = {
    "T_OldCart": (old_cart, "Old cart (tag Cart): Loaded -> Task_SalvageTimber (+8 Timber) or Task_SalvageFood "
                            "(+6 Provisions) -> removed; workpoint (0, -0.5)"),
    "T_CrowFlock": (crow_flock, "Crow flock (tag Crows): Pecking (3 clicks, or Task_ShooCrows) -> Flee -> removed; "
                                "slows the berry patch while pecking; workpoint (-0.45, -0.6)"),
    "T_MasonCottage": (mason_cottage, "Mason's cottage (tag Cottage): Broken -> Task_RepairCottage -> Repaired, "
                                      "then a Mason walks to the camp; workpoint (0, -0.45), door (0.6, -0.45)"),
    "T_Scout": (scout, "Hidden scout (tag Scout): Waiting -> Reached once a \"QuarryGate\" point is reachable; "
                       "stand it on a road"),
}

SPRITES = ["chapter1/old_cart", "chapter1/crow_flock_pecking_1", "chapter1/crow_flock_flee"]


def files():
    """Every file of these pieces: path under content/ -> text."""
    out = {}
    for name, (make, comment) in TEMPLATES.items():
        out[f"templates/chapter1/{name}.template.json"] = json_file(f"{comment} (written by {WRITER})",
                                                                    with_highlight(make()))
    for path, (comment, body) in assets().items():
        out[f"assets/{path}.asset.json"] = json_file(f"{comment} (written by {WRITER})", body)
    return out
