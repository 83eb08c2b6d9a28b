# The chapter I ("Meadowreach") palette: spring meadows, straw, warm browns, sky-blue water, red-roof accents.
# docs/art.md lists the same values; keep both in step.

OUTLINE = "#4a3324"        # soft dark brown for every outline (never black)
OUTLINE_SOFT = "#6e4d34"   # inner lines, grain, seams
SHADOW = "#3a2a18"         # contact shadows (drawn at low opacity)
HIGHLIGHT = "#fff6dc"      # warm white for glints (drawn at low opacity)

GRASS_LIGHT = "#b5d36a"
GRASS = "#8fbf4f"
GRASS_MID = "#74a83f"
GRASS_DARK = "#557f2f"
GRASS_DEEP = "#3f6326"

LEAF_LIGHT = "#9ccc58"
LEAF = "#6aa23c"
LEAF_DARK = "#43752c"

STRAW_LIGHT = "#f2dc8c"
STRAW = "#dcb95c"
STRAW_DARK = "#b38f3c"

WOOD_LIGHT = "#d49c62"
WOOD = "#b07a45"
WOOD_DARK = "#85562e"
WOOD_DEEP = "#62401f"

STONE_LIGHT = "#d8d1c2"
STONE = "#b0a898"
STONE_DARK = "#857d6e"
STONE_DEEP = "#625b50"

DIRT_LIGHT = "#e2c594"
DIRT = "#cfa873"
DIRT_DARK = "#a98357"
MUD = "#8d6a45"
MUD_DARK = "#6b4e32"
MUD_WET = "#5d4a3a"

WATER_LIGHT = "#bfe8f4"
WATER = "#7cc6e6"
WATER_MID = "#58a9d6"
WATER_DEEP = "#3f86b8"

ROOF_LIGHT = "#e0694a"
ROOF = "#c24f36"
ROOF_DARK = "#8e3624"

PLASTER = "#f4e6c4"
PLASTER_DARK = "#dcc79c"

SKIN = "#f4cda4"
SKIN_DARK = "#d9a478"
HAIR_AUBURN = "#a5482a"
HAIR_BROWN = "#6b4528"
HAIR_GREY = "#b8b0a2"

CLOTH_OCHRE = "#d9a441"
CLOTH_OCHRE_DARK = "#a97a28"
CLOTH_BLUE = "#5b86b0"
CLOTH_BLUE_DARK = "#3f6690"
CLOTH_RED = "#c9483a"
CLOTH_RED_DARK = "#95302a"
CLOTH_OLIVE = "#7d7a3e"
CLOTH_OLIVE_DARK = "#5a5829"
CLOTH_BROWN = "#8a5d3b"
CLOTH_BROWN_DARK = "#644128"
CLOTH_CREAM = "#f1e4c4"
APRON = "#9c9284"
APRON_DARK = "#766d61"

GOLD_LIGHT = "#fbe27a"
GOLD = "#f0be3c"
GOLD_DARK = "#b9851f"

BERRY = "#c33a5e"
BERRY_DARK = "#852445"
BERRY_BLUE = "#5a5aa8"

FLOWER_CREAM = "#fbf1d0"
FLOWER_PINK = "#ee93ad"
FLOWER_YELLOW = "#f6d64a"
FLOWER_BLUE = "#8eaee8"

FIRE_LIGHT = "#ffe27a"
FIRE = "#f9a23a"
FIRE_DARK = "#e0582c"
SMOKE = "#cfc8bd"
SMOKE_DARK = "#9a9186"
ASH = "#6d655c"

GLOW = "#c7f08a"
GLOW_LIGHT = "#f4ffd0"

# Name → value, for docs/art.md and the contact sheet's palette strip.
ALL = {name: value for name, value in globals().items() if name.isupper() and isinstance(value, str)}
