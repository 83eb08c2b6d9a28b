# Level 5, "The Millrace": bring the watermill back and make the leaky granary sound enough for a winter's store;
# build the jetties on the muddy bank, and keep an eye on the sluice upstream.
from .common import Level, asset, kit_task, resource_trigger, state_trigger, task_trigger

CAMP = [(0, -0.5), (1.1, -0.45)]
GLOWWORT = [(0, -0.4)]
WOODPILE = [(0, -0.45)]
YARD = [(-0.5, -0.55), (0.75, -0.55)]
RUBBLE = [(-0.85, -0.4), (0.85, -0.4)]
CHEST = [(0, -0.4)]

STREAM = [(-9.9, 4.3), (-6.0, 4.15), (-2.0, 4.05), (0.6, 3.7), (2.5, 2.9), (3.85, 1.4), (4.3, -0.6), (5.4, -2.8),
          (6.6, -5.6)]
MAIN_ROAD = [(-9.9, -1.6), (-7.0, -1.45), (-4.0, -0.95), (-1.0, -0.6), (1.0, -0.3), (2.15, -0.25)]
BANK_LANE = [(-1.0, -0.6), (-1.7, 1.0), (-3.0, 2.3), (-5.6, 2.45), (-7.6, 2.6), (-9.2, 2.8)]
SLUICE_PATH = [(-3.0, 2.3), (-1.2, 2.55), (0.6, 2.95)]
SOUTH_LANE = [(-4.0, -0.95), (-3.6, -2.4), (-1.0, -3.35), (1.6, -3.4), (3.6, -3.1)]
MEADOW_LANE = [(-3.6, -2.4), (-6.0, -3.0), (-8.6, -3.1)]


def build():
    level = Level(5, "The Millrace", seed=55, density=0.85)
    level.stream(STREAM)
    for points in (MAIN_ROAD, BANK_LANE, SLUICE_PATH, SOUTH_LANE, MEADOW_LANE):
        level.road(points)

    level.camp((-8.3, -1.0), road_points=CAMP)
    level.workers("kit/T_Worker_Hauler", 2)
    level.workers("kit/T_Worker_Mason", 1, first=3)

    # The mill stands on the race with its wheel in the water; the granary beside the lane to it.
    level.place("kit/T_Watermill", "Watermill", (2.55, 0.5), clear=1.5)
    level.place("kit/T_Granary", "Granary", (0.0, 0.35), clear=1.1)
    level.place("chapter1/T_Sluice", "Sluice", (0.6, 3.55), clear=0.9)

    # The muddy bank upstream: three jetty plots, two of them in the mud until a ditch drains it.
    level.place("chapter1/T_Jetty", "Jetty 1", (-7.6, 3.35), clear=0.7)
    level.place("chapter1/T_Mudflats", "Mudflats", (-5.6, 3.3), clear=1.4)
    level.place("chapter1/T_Jetty", "Jetty 2", (-3.6, 3.1), clear=0.7)
    level.place("chapter1/T_Jetty", "Jetty 3", (-1.6, 3.3), clear=0.7)

    # Timber and stone for the repairs: a woodpile, the lumber yard (still working: the flood missed it), rubble and
    # branches by the lanes; and a strongbox.
    level.place("kit/T_Woodpile", "Woodpile", (-5.4, -0.72), road_points=WOODPILE, clear=0.8)
    level.place("kit/T_LumberYard", "Lumber yard", (-1.6, -2.55), state="Working", road_points=YARD, clear=1.3)
    level.place("kit/T_Debris_Rubble", "Rubble 1", (-3.0, -0.42), road_points=RUBBLE, clear=0.6)
    level.place("kit/T_Debris_Rubble", "Rubble 2", (1.3, -2.97), road_points=RUBBLE, clear=0.6)
    level.place("kit/T_Debris_Branches", "Branches", (-7.1, -2.66), road_points=RUBBLE, clear=0.6)
    level.place("kit/T_Strongbox", "Strongbox", (3.3, -2.75), road_points=CHEST, clear=0.6)

    for i, (x, y) in enumerate([(-7.0, -1.05), (-2.35, 2.05), (-5.6, -2.5), (-8.7, -2.7)], start=1):
        level.place("kit/T_Glowwort", f"Glowwort {i}", (x, y), road_points=GLOWWORT, clear=0.5)

    for piece, x, y, *rest in [
            ("reeds", -8.8, 3.7), ("reeds", -6.8, 3.6), ("reeds", -2.7, 3.6), ("reeds", 2.3, 3.6),
            ("reeds", 4.6, 1.4), ("reeds", 4.9, -1.6), ("bush_round", -5.7, 1.15), ("tree_poplar", -9.0, 0.8),
            ("tree_oak", 6.9, 2.2), ("tree_blossom", 8.4, -0.2), ("tree_poplar", 8.6, 3.8), ("tree_oak", 7.6, -3.9),
            ("bush_low", -4.6, -4.6), ("bush_round", -0.6, -4.6), ("bush_flowering", 5.9, -1.2),
            ("bush_low", 2.5, -1.6), ("fence_rail", -1.1, 1.6), ("rock_1", 3.8, 3.8), ("rock_3", -6.6, -4.3)]:
        level.prop(piece, x, y, *rest)

    level.goal(level.trigger("Provisions", resource_trigger("Provisions", ">=", 150)))
    level.goal(level.trigger("MillUpgraded", task_trigger([asset("kit/producers/tasks/Task_UpgradeMill")])))
    level.goal(level.trigger("JettiesBuilt", state_trigger(["Built"], target_tags=["Jetty"], count=3)))

    level.stock(Timber=20, Stone=10, Provisions=10)
    level.star_times(dev=200, three=275, two=400, one=580)
    level.restrict_bonuses(["Bonus_Bounty", "Bonus_Rewind"])
    # The stone here is for the mill; the yard's upgrade (which also takes stone) waits for a later level.
    level.restrict_tasks([kit_task("Task_UpgradeYard")])
    return level
