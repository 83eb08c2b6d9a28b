# Level 3, "The Fallen Elm": a storm-felled elm lies across the road to the quarry and the footbridge. Saw it up
# with two haulers, mend the mason's cottage so a mason joins the crew, start the quarry and mend the bridge.
from .common import Level, kit_task, state_trigger, task_trigger


def build():
    level = Level(3, "The Fallen Elm", seed=37, density=0.85)

    # From the camp the road runs east, then climbs north across the elm to the quarry terrace and comes down to
    # the brook, which the footbridge crosses; beyond it the road leaves the map.
    level.road([(-8.2, -1.3), (-7.1, -1.25), (-5.2, -1.42), (-3.0, -1.5), (-1.6, -1.3), (-1.0, -0.6), (-0.9, 0.6),
                (-0.75, 1.9), (-0.1, 2.62), (1.5, 2.76), (3.6, 2.72), (4.9, 2.2), (5.1, 1.1), (5.8, 0.75),
                (7.4, 0.74), (9.9, 0.68)])
    # A side lane to the woodpile under the trees at the bottom.
    level.road([(-3.0, -1.5), (-2.6, -2.6), (-1.4, -3.35), (0.4, -3.55)])
    level.stream([(6.3, 5.7), (6.9, 3.2), (6.5, 0.7), (7.0, -2.2), (6.4, -5.7)])

    level.camp((-8.2, -0.8))
    level.workers("kit/T_Worker_Hauler", 3)
    level.place("chapter1/T_Scout", "Scout", (-7.6, -1.27), road_points=[], clear=0)

    level.place("kit/T_Debris_Rubble", "Rubble 1", (-6.0, -0.95))
    level.place("chapter1/T_MasonCottage", "Mason's cottage", (-4.0, -1.02), clear=1.4)
    level.place("kit/T_Woodpile", "Woodpile", (0.4, -3.1), state="Full", clear=1.2)
    level.place("kit/T_FallenTree", "Elm", (-0.9, 0.6), clear=1.3)
    level.place("kit/T_Debris_Rubble", "Rubble 2", (0.6, 3.15))
    level.place("kit/T_Quarry", "Quarry", (3.4, 3.3), state="Broken", clear=1.4)
    level.place("kit/T_Footbridge", "Footbridge", (6.6, 0.9), state="Broken", clear=1.5)
    # The place the scout watches: on the quarry road past the elm.
    level.scene_object({"name": "Quarry gate", "tag": "QuarryGate", "position": [2.1, 2.75],
                        "components": [{"class": "NavGraphPoint", "_radius": 0.3}]}, road_point=True)

    level.stock(Timber=15, Provisions=10, Stone=0)
    level.goal(level.trigger("BridgeMended", task_trigger([kit_task("Task_MendFootbridge")])))
    level.goal(level.trigger("QuarryWorking", state_trigger(["Working"], target_tags=["Quarry"])))
    level.star_times(dev=100, three=140, two=205, one=295)
    level.restrict_bonuses()
    # Enlarging the camp and improving the quarry come later in the chapter; here their timber would leave
    # too little for the footbridge.
    level.restrict_tasks([kit_task("Task_UpgradeCamp"), kit_task("Task_UpgradeQuarry")])

    for piece, x, y, *more in [
        ("tree_oak", -8.6, 3.2), ("tree_poplar", -6.9, 4.4), ("tree_oak", -4.8, 3.6, 0.95, True),
        ("tree_blossom", -2.9, 4.6), ("tree_poplar", 1.0, 4.9), ("tree_oak", 8.3, 4.3), ("tree_blossom", 8.6, 2.4, 0.9),
        ("tree_oak", -6.4, -3.9), ("tree_poplar", -4.6, -4.5), ("tree_oak", 2.4, -4.4, 1.0, True),
        ("tree_blossom", 4.4, -2.6), ("tree_poplar", 9.0, -3.6),
        ("bush_round", -2.5, 0.9), ("bush_low", 1.6, 0.8), ("bush_flowering", 3.2, -0.4), ("bush_round", -7.2, 1.6),
        ("rock_3", 1.0, 1.3), ("rock_1", 4.8, 3.9), ("rock_2", 2.5, 1.7), ("rock_1", -5.5, 1.4),
        ("reeds", 5.9, 3.3), ("reeds", 7.3, -0.6), ("reeds", 6.0, -1.9), ("reeds", 7.6, 2.0), ("reeds", 6.9, -4.1),
        ("fence_rail", -6.6, 0.9),
    ]:
        level.prop(piece, x, y, *more)
    return level
