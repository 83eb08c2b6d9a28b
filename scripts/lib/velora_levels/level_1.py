# Level 1, "Mud on the Doorstep": the flood left the lane to the ferry choked with mud; clear it, gather timber at
# the woodpile and mend the ferry hut. Two haulers; the worker cycle, single orders and two goals.
from .common import Level, kit_task, objects_count_trigger, task_trigger


def build():
    level = Level(1, "Mud on the Doorstep", seed=11, density=0.85)

    # The river runs down the right-hand side; the lane leaves the camp on the left and ends at the ferry landing.
    level.stream([(7.9, 5.7), (7.4, 3.0), (8.0, 0.4), (7.3, -2.6), (7.9, -5.7)])
    level.road([(-8.1, 0.75), (-7.0, 0.78), (-5.3, 0.45), (-3.0, -0.3), (0.3, -0.55), (3.3, -0.02), (6.9, -0.12)])
    # A track down to the woodpile in the copse at the bottom left.
    level.road([(-3.0, -0.3), (-3.2, -1.5), (-4.0, -2.35), (-5.6, -2.65), (-7.0, -2.6)])

    level.camp((-8.1, 1.25))
    level.workers("kit/T_Worker_Hauler", 2)

    # Four mud piles: one lying across the lane (it blocks the way to the ferry), three beside the lane and track.
    level.place("kit/T_Debris_Mud", "Mud 1", (0.3, -0.15), components=[{"class": "NavGraphPoint", "enabled": True}])
    level.place("kit/T_Debris_Mud", "Mud 2", (-5.9, 0.95))
    level.place("kit/T_Debris_Mud", "Mud 3", (2.9, 0.35))
    level.place("kit/T_Debris_Mud", "Mud 4", (-4.9, -2.1))
    level.place("kit/T_Woodpile", "Woodpile", (-7.0, -2.15), state="Full", clear=1.2)
    level.place("kit/T_Hut", "Ferry hut", (5.3, 0.4), state="Broken", add_tags=["FerryHut"], clear=1.4)

    level.stock(Timber=0, Provisions=10)
    level.goal(level.trigger("LaneCleared", objects_count_trigger(["Debris"], "<=", 0)))
    level.goal(level.trigger("HutMended", task_trigger([kit_task("Task_RepairHut")])))
    level.star_times(dev=40, three=60, two=90, one=130)
    level.restrict_bonuses()
    # The camp is first enlarged in level 5; here its timber would starve the goals.
    level.restrict_tasks([kit_task("Task_UpgradeCamp")])

    # Scenery: a copse round the woodpile, trees along the top, reeds on the banks, a fence by the camp.
    for piece, x, y, *more in [
        ("tree_oak", -8.6, -3.0), ("tree_poplar", -1.7, -4.5), ("tree_oak", -3.4, -4.6, 0.9, True),
        ("tree_blossom", -6.9, 4.2), ("tree_oak", -3.6, 4.6, 1.0, True), ("tree_poplar", -1.3, 3.7),
        ("tree_blossom", 2.6, 4.5, 0.9), ("tree_oak", 5.6, 4.3), ("tree_poplar", 9.1, -3.8),
        ("bush_round", -1.0, 1.7), ("bush_flowering", 2.0, 2.1), ("bush_low", 0.8, -3.3), ("bush_round", 4.6, -3.6),
        ("reeds", 6.9, 2.5), ("reeds", 7.0, 1.6), ("reeds", 6.8, -1.5), ("reeds", 6.6, -3.3), ("reeds", 8.8, 1.0),
        ("fence_rail", -6.4, 2.4), ("fence_rail", -5.2, 2.55), ("fence_wattle", 3.6, 2.3),
        ("rock_1", 1.8, -2.4), ("rock_3", -0.6, -4.3), ("rock_2", 8.9, 3.9), ("jetty_built", 7.25, -0.2),
    ]:
        level.prop(piece, x, y, *more)
    return level
