# Level 2, "Berries and Bundles": the families are coming back hungry; restart the berry patch and the lumber
# yard, chase the crows off the berries and salvage the old cart. Producers, packs and a choice of two tasks.
from .common import Level, kit_task, resource_trigger


def build():
    level = Level(2, "Berries and Bundles", seed=23, density=0.85)

    # The main road runs from the camp on the left past the lumber yard and off the right-hand edge; a lane climbs
    # to the berry patch on the hill, a track drops to the meadow at the bottom.
    level.road([(-8.1, -0.7), (-7.0, -0.66), (-4.5, -0.88), (-1.5, -0.72), (1.5, -0.98), (4.5, -1.2),
                (7.5, -1.12), (9.9, -0.95)])
    level.road([(-1.5, -0.72), (-1.25, 0.55), (-0.5, 1.6), (0.6, 1.95), (1.9, 2.0)])
    level.road([(-4.5, -0.88), (-4.75, -2.2), (-3.6, -3.22), (-1.0, -3.3)])

    level.camp((-8.1, -0.2))
    level.workers("kit/T_Worker_Hauler", 2)

    level.place("kit/T_BerryPatch", "Berry patch", (0.6, 2.55), state="Broken", clear=1.3)
    level.place("chapter1/T_CrowFlock", "Crows", (1.35, 2.4), clear=0)
    level.place("kit/T_LumberYard", "Lumber yard", (5.0, -0.65), state="Broken", clear=1.4)
    level.place("chapter1/T_OldCart", "Old cart", (-4.4, -0.38), clear=1.1)
    level.place("kit/T_Debris_Branches", "Branches 1", (2.0, -0.6))
    level.place("kit/T_Debris_Branches", "Branches 2", (-2.4, -2.85))

    level.stock(Timber=10, Provisions=5)
    level.goal(level.trigger("Provisions", resource_trigger("Provisions", ">=", 30)))
    level.goal(level.trigger("Timber", resource_trigger("Timber", ">=", 25)))
    level.star_times(dev=110, three=155, two=225, one=330)
    level.restrict_bonuses()
    # The patch's upgrade needs a seed-drill that comes later in the campaign.
    level.restrict_tasks([kit_task("Task_UpgradePatch"), kit_task("Task_UpgradeCamp")])

    for piece, x, y, *more in [
        ("tree_oak", -8.7, 3.6), ("tree_blossom", -6.6, 4.5), ("tree_poplar", -4.3, 3.9), ("tree_oak", -2.6, 4.7, 0.9),
        ("tree_blossom", 3.6, 4.4, 0.95, True), ("tree_oak", 6.2, 3.6), ("tree_poplar", 7.2, 4.6),
        ("tree_oak", -8.4, -4.2, 1.0, True), ("tree_poplar", 2.4, -4.6), ("tree_blossom", 5.6, -3.9),
        ("bush_flowering", -2.7, 1.5), ("bush_round", 2.8, 1.1), ("bush_low", -6.2, 1.3), ("bush_round", -6.6, -2.6),
        ("fence_wattle", -0.9, 3.3), ("fence_wattle", 0.5, 3.6), ("fence_wattle", 1.9, 3.45),
        ("fence_rail", 3.8, -2.4), ("fence_rail", 5.1, -2.45),
        ("tree_oak", 8.9, 1.6, 0.9, True), ("bush_low", 8.6, -2.4), ("tree_poplar", 9.1, -4.3),
        ("rock_1", -0.2, -1.9), ("rock_3", 0.4, -4.1), ("rock_2", -5.6, 2.6),
    ]:
        level.prop(piece, x, y, *more)
    return level
