# Level 4, "Sparks at Dusk": embers from the storm have set two haystacks alight and the fire creeps from stack
# to stack; mend the well, douse the fires and light the porch lamps before night.
from .common import Level, asset, kit_task, objects_count_trigger, state_trigger, task_trigger

# Local road points of the kit objects used here (from the kit catalogue), and of the haystacks: a dry stack
# has no workpoint of its own, but the burning stack and the ashes that replace it work from (0, -0.55).
CAMP = [(0, -0.5), (1.1, -0.45)]
LAMP = [(0.3, -0.35)]
GLOWWORT = [(0, -0.4)]
WOODPILE = [(0, -0.45)]
STACK = [(0, -0.55)]

MAIN_ROAD = [(-9.9, -1.55), (-7.2, -1.5), (-5.0, -1.1), (-2.6, -0.6), (0.6, -0.45), (3.6, -0.8), (6.4, -0.7),
             (9.9, -0.3)]
FARM_LANE = [(-2.6, -0.6), (-1.6, 1.2), (0.4, 2.25), (2.8, 2.35), (5.0, 2.2), (7.2, 2.75), (9.9, 3.1)]
PASTURE_LANE = [(3.6, -0.8), (3.4, -2.3), (1.6, -3.55), (-1.0, -3.75), (-3.6, -3.45)]


def build():
    level = Level(4, "Sparks at Dusk", seed=44, density=0.85)
    level.road(MAIN_ROAD)
    level.road(FARM_LANE)
    level.road(PASTURE_LANE)
    level.stream([(-9.9, 2.3), (-8.2, 3.0), (-6.9, 4.2), (-5.8, 5.6)])

    level.camp((-8.3, -1.0), road_points=CAMP)
    level.workers("kit/T_Worker_Hauler", 3)

    # The well and its rain barrel beside the lane out of the camp; a woodpile for rebuilding burnt stacks.
    level.place("kit/T_Well", "Well", (-4.6, -0.35), clear=1.0)
    level.place("chapter1/T_RainBarrel", "Rain barrel", (-3.4, 0.05), clear=0.6)
    level.place("kit/T_Woodpile", "Woodpile", (-6.2, -0.85), road_points=WOODPILE, clear=0.8)

    # The farmyard: two fires, five dry stacks. Stacks 1 and 2 stand in a row from the first fire and stack 4 next
    # to the second; stacks 3 and 5 are out of reach of the fire unless it spreads.
    level.place("chapter1/T_HayBurning", "Burning stack 1", (0.9, 2.85), clear=0.8)
    level.place("chapter1/T_Hay", "Haystack 1", (2.6, 2.95), road_points=STACK, clear=0.8)
    level.place("chapter1/T_Hay", "Haystack 2", (4.3, 2.8), road_points=STACK, clear=0.8)
    level.place("chapter1/T_Hay", "Haystack 3", (7.5, 3.4), road_points=STACK, clear=0.8)
    level.place("chapter1/T_HayBurning", "Burning stack 2", (1.9, -3.0), clear=0.8)
    level.place("chapter1/T_Hay", "Haystack 4", (0.2, -3.15), road_points=STACK, clear=0.8)
    level.place("chapter1/T_Hay", "Haystack 5", (-2.6, -3.0), road_points=STACK, clear=0.8)

    # Porch lamps along the road to the village, and two glowworts off the lanes.
    level.place("kit/T_PorchLamp", "Lamp 1", (-0.9, -0.15), road_points=LAMP, clear=0.5)
    level.place("kit/T_PorchLamp", "Lamp 2", (4.6, -0.42), road_points=LAMP, clear=0.5)
    level.place("kit/T_PorchLamp", "Lamp 3", (8.0, -0.05), road_points=LAMP, clear=0.5)
    level.place("kit/T_Glowwort", "Glowwort 1", (-0.8, 2.15), clear=0.5)
    level.place("kit/T_Glowwort", "Glowwort 2", (6.5, -0.3), clear=0.5)

    for piece, x, y, *rest in [
            ("tree_oak", -6.4, 1.7), ("tree_poplar", -2.9, 2.6), ("tree_oak", -0.2, 4.4), ("tree_blossom", 3.7, 4.6),
            ("tree_poplar", 6.0, 4.3), ("tree_oak", 9.0, 1.2), ("tree_oak", -7.0, -3.6), ("tree_blossom", 5.8, -3.2),
            ("tree_poplar", 8.6, -3.9), ("bush_round", -5.2, 2.2), ("bush_flowering", 2.3, 0.9),
            ("bush_low", 6.3, 1.0), ("fence_wattle", -0.6, 3.6), ("fence_wattle", 1.2, 3.75),
            ("fence_wattle", 3.0, 3.85), ("fence_rail", -1.6, -2.2), ("fence_rail", 0.2, -2.1),
            ("reeds", -8.6, 3.4), ("reeds", -6.4, 4.8), ("rock_2", -3.8, -2.4), ("bush_round", 9.1, -2.0)]:
        level.prop(piece, x, y, *rest)

    well_working = level.trigger("WellWorking", state_trigger(["Working"], target_tags=["Well"]))
    fires_out = level.trigger("FiresOut", objects_count_trigger(["Burning"], "<=", 0))
    level.goal(level.trigger("FireGoal", {"class": "MultiTrigger", "_eventType": "TriggerHandlerComplete",
                                          "_neededCount": 1, "_triggers": [fires_out, well_working]}))
    level.goal(level.trigger("LampsLit", state_trigger(["Lit"], target_tags=["Lamp"], count=3)))
    level.bonus_goal(level.trigger("QuickHands", task_trigger([asset("chapter1/tasks/Task_Douse")], count=6)),
                     "goal_l4_bonus")

    level.stock(Timber=20, Water=0)
    level.star_times(dev=35, three=55, two=80, one=120)
    level.restrict_bonuses(["Bonus_Steady", "Bonus_Bounty", "Bonus_Rewind"])
    # The camp is first enlarged in level 5; here its timber would starve the goals.
    level.restrict_tasks([kit_task("Task_UpgradeCamp")])
    return level

