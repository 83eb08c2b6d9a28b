# Level 6, "Market Road": reopen the road market and mend the toll bridge so the traders come back; pay the toll
# at the gate beyond it, where Peg's wagon waits, and hold sixty coins at the end.
from .common import Level, kit_task, resource_trigger, state_trigger, task_trigger

CAMP = [(0, -0.5), (1.1, -0.45)]
GLOWWORT = [(0, -0.4)]
WOODPILE = [(0, -0.45)]
PATCH = [(0, -0.6)]
YARD = [(-0.5, -0.55), (0.75, -0.55)]
CHEST = [(0, -0.4)]
BRIDGE = [(-1.65, -0.15), (1.65, -0.15)]
# The alms box's coin packs appear on the road in front of it.
ALMS_BOX = [(0, -0.5), (-0.95, -0.5), (0.95, -0.5), (0, -0.75)]

STREAM = [(1.9, 5.6), (2.4, 2.6), (2.7, -0.2), (2.4, -3.0), (2.9, -5.6)]
MAIN_ROAD = [(-9.9, -1.3), (-7.0, -1.1), (-4.0, -0.55), (-1.0, -0.25), (1.05, -0.15), (2.7, -0.15), (4.35, -0.15),
             (5.6, -0.1), (7.0, 0.1), (9.9, 0.3)]
SOUTH_LANE = [(-4.0, -0.55), (-3.8, -2.4), (-2.9, -3.35), (0.0, -3.4), (1.8, -3.45)]
MILL_LANE = [(-3.8, -2.4), (-5.5, -3.2), (-8.2, -3.3)]
NORTH_LANE = [(-1.0, -0.25), (-1.5, 1.6), (-3.5, 2.6), (-6.5, 2.8)]
EAST_LANES = [[(7.0, 0.1), (7.6, -1.6), (8.8, -2.4)], [(7.0, 0.1), (6.4, 2.4), (8.7, 3.35)]]


def build():
    level = Level(6, "Market Road", seed=66, density=0.85)
    level.stream(STREAM)
    for points in [MAIN_ROAD, SOUTH_LANE, MILL_LANE, NORTH_LANE] + EAST_LANES:
        level.road(points)

    level.camp((-8.3, -0.6), road_points=CAMP)
    level.workers("kit/T_Worker_Hauler", 3)
    level.workers("kit/T_Worker_Mason", 1, first=4)

    # The market on the west bank, the toll bridge over the river, the gate and Peg's wagon beyond.
    level.place("kit/T_MarketStall", "Stall 1", (-4.6, 0.12), clear=1.1)
    level.place("kit/T_MarketStall", "Stall 2", (-2.0, 0.4), clear=1.1)
    level.place("chapter1/T_Tollhouse", "Tollhouse", (0.1, 0.75), clear=1.0)
    level.place("kit/T_TollBridge", "Toll bridge", (2.7, 0.0), road_points=BRIDGE, clear=0)
    level.place("chapter1/T_TollGate", "Toll gate", (5.25, -0.2), clear=0.9)
    level.place("chapter1/T_PegsWagon", "Peg's wagon", (7.6, 0.8), clear=1.2)
    level.place("kit/T_AtticChest", "Attic chest", (8.8, -2.0), road_points=CHEST, clear=0.6)

    # Supplies on the west bank: the berry patch up the north lane, the lumber yard (working: timber never runs
    # out for good) and a woodpile; the warehouse and the alms box on the south lane.
    level.place("kit/T_BerryPatch", "Berry patch", (-5.0, 3.2), road_points=PATCH, clear=1.0)
    level.place("kit/T_LumberYard", "Lumber yard", (-6.5, -2.65), state="Working", road_points=YARD, clear=1.3)
    level.place("kit/T_Woodpile", "Woodpile", (-8.6, -2.85), road_points=WOODPILE, clear=0.8)
    level.place("chapter1/T_Warehouse", "Warehouse", (-1.4, -2.75), clear=1.4)
    level.place("chapter1/T_AlmsBox", "Alms box", (1.0, -2.92), road_points=ALMS_BOX, clear=0.6)

    for i, (x, y) in enumerate([(-2.3, 2.4), (-7.0, 3.15), (-4.6, -2.4), (7.7, -1.25), (6.4, 2.8), (8.7, 3.75)],
                               start=1):
        level.place("kit/T_Glowwort", f"Glowwort {i}", (x, y), road_points=GLOWWORT, clear=0.5)

    for piece, x, y, *rest in [
            ("reeds", 1.6, 3.4), ("reeds", 3.3, 1.6), ("reeds", 1.9, -1.6), ("reeds", 3.1, -4.2),
            ("tree_oak", -8.6, 1.6), ("tree_poplar", -3.2, 4.3), ("tree_blossom", -0.4, 3.9), ("tree_oak", 4.3, 4.3),
            ("tree_poplar", 9.1, 1.6), ("tree_oak", 5.2, -3.3), ("tree_blossom", 7.4, -4.2), ("bush_round", -5.4, -4.6),
            ("bush_round", -8.2, 3.8), ("bush_flowering", 4.9, 1.7), ("bush_low", -0.3, -1.4),
            ("fence_rail", -5.6, 1.5), ("fence_rail", -3.9, 1.6), ("rock_2", 6.0, -1.8), ("rock_1", -7.2, 4.6)]:
        level.prop(piece, x, y, *rest)

    level.goal(level.trigger("HoldCoins", resource_trigger("Coins", ">=", 60)),
               cancel=level.trigger("CoinsShort", resource_trigger("Coins", "<", 60)))
    level.goal(level.trigger("StallsWorking", state_trigger(["Working"], target_tags=["Stall"], count=2)))
    level.goal(level.trigger("BridgeMended", task_trigger([kit_task("Task_MendTollBridge")])))

    level.stock(Timber=25, Stone=15, Provisions=20, Coins=0)
    level.star_times(dev=80, three=115, two=170, one=245)
    level.restrict_bonuses(["Bonus_Rewind"])
    return level
