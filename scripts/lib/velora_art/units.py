# The three worker rigs (Hauler, Mason, Tamsin the heroine): one SVG per body part and view, joint at the
# sprite pivot, plus assembled preview poses. Unit space: feet at (0, 0), y down, 100 px per world unit.

from . import palette as pal
from .registry import kit, register
from .svg import Canvas, circle, ellipse, group, line, num, path, shadow

OUT = pal.OUTLINE
W = 1.7  # outline width of unit parts (units are small: ~80 px tall)

HAULER = dict(
    name="hauler", title="Hauler", hat="straw", hair=pal.HAIR_BROWN, beard=None,
    shirt=pal.CLOTH_OCHRE, shirt_dark=pal.CLOTH_OCHRE_DARK, sleeve="rolled",
    trousers=pal.CLOTH_BROWN, trousers_dark=pal.CLOTH_BROWN_DARK, boots=pal.WOOD_DEEP, apron=None,
    belt=pal.WOOD_DEEP, tool="shovel")
MASON = dict(
    name="mason", title="Mason", hat="cap", hair=pal.HAIR_GREY, beard="#8c6d52",
    shirt=pal.CLOTH_BLUE, shirt_dark=pal.CLOTH_BLUE_DARK, sleeve="long",
    trousers="#6f6457", trousers_dark="#524a40", boots=pal.WOOD_DEEP, apron=pal.APRON,
    belt=pal.WOOD_DEEP, tool="hammer")
HEROINE = dict(
    name="heroine", title="Tamsin", hat="bandana", hair=pal.HAIR_AUBURN, beard=None,
    shirt=pal.CLOTH_RED, shirt_dark=pal.CLOTH_RED_DARK, sleeve="cuffed",
    trousers=pal.CLOTH_OLIVE, trousers_dark=pal.CLOTH_OLIVE_DARK, boots=pal.WOOD_DEEP, apron=None,
    belt=pal.WOOD_DARK, tool="mallet")
CAST = [HAULER, MASON, HEROINE]

# Joints in the parent's space (px, y down). The body's joint is the hip.
HIP = (0, -26)
SIDE_NECK = (1, -25)
SIDE_SHOULDER = (1, -21)
SIDE_PACK = (-7, -13)
FRONT_NECK = (0, -25)
FRONT_SHOULDER = 10.5  # x of the shoulders, at y -21
FRONT_HIP = 4.5         # x of the hips
HAND = (0, 19)          # in arm space
HEAD_R = 12.5


def darker(c, cast):
    return {cast["shirt"]: cast["shirt_dark"], cast["trousers"]: cast["trousers_dark"]}.get(c, c)


# ---------------------------------------------------------------------------------------------- parts


def leg(cast, view, back=False):
    trousers = cast["trousers_dark"] if back else cast["trousers"]
    boot = "#4f3219" if back else cast["boots"]
    parts = [path("M-4.4 -2 L4.4 -2 L4.1 17.5 L-4.1 17.5 Z", fill=trousers, width=W)]
    if view == "side":
        parts.append(path("M-4.6 16 L3.6 16 C7.8 16.6 9.8 19.6 9.8 23 L9.8 24.6 Q9.8 26 8.4 26 L-4.4 26 "
                          "Q-5.6 26 -5.6 24.6 Z", fill=boot, width=W))
        parts.append(path("M-4.6 24 L9.6 24", stroke=pal.OUTLINE_SOFT, width=1.1))
    else:
        parts.append(path("M-5.2 16 L5.2 16 L5.6 23.6 Q5.6 26 3.4 26 L-3.4 26 Q-5.6 26 -5.6 23.6 Z",
                          fill=boot, width=W))
        if view == "down":
            parts.append(ellipse(0, 20, 2.6, 1.4, pal.HIGHLIGHT, fill_opacity="0.25"))
    return parts


def arm(cast, view, back=False):
    shirt = cast["shirt_dark"] if back else cast["shirt"]
    skin = pal.SKIN_DARK if back else pal.SKIN
    sleeve_end = {"rolled": 10, "long": 15, "cuffed": 14}[cast["sleeve"]]
    parts = [
        # Outline first (a wider stroke), then the fills, so the arm reads as one soft shape.
        line(0, 1, 0, sleeve_end, stroke=OUT, width=7.4 + 2 * W * 0.6),
        line(0, sleeve_end, 0, 16, stroke=OUT, width=5.6 + 2 * W * 0.6),
        circle(0, HAND[1], 3.7, skin, OUT, W),
        line(0, sleeve_end - 1, 0, 16, stroke=skin, width=5.6),
        line(0, 1, 0, sleeve_end, stroke=shirt, width=7.4),
    ]
    if cast["sleeve"] == "rolled":
        parts.append(line(-3.4, sleeve_end, 3.4, sleeve_end, stroke=cast["shirt_dark"], width=2.2, linecap="round"))
    elif cast["sleeve"] == "cuffed":
        parts.append(line(-3.4, sleeve_end, 3.4, sleeve_end, stroke=pal.CLOTH_CREAM, width=2.4))
    if not back:
        parts.append(line(-1.6, 2, -1.6, sleeve_end - 2, stroke=pal.HIGHLIGHT, width=1.2, stroke_opacity="0.35"))
    return parts


def body(cast, view, c):
    shirt = c.linear([(0, cast["shirt"]), (1, cast["shirt_dark"])], x1="30%", y1="0%", x2="80%", y2="100%")
    parts = []
    if view == "side":
        outline = "M-7.6 3 C-8.8 -8 -9 -17 -6.4 -23 Q0 -27.4 6.8 -23 C9.4 -17 9.4 -8 8.2 3 Z"
        parts.append(path(outline, fill=shirt, width=W))
        parts.append(path("M-8 -1 L8.4 -1 L8.6 4 Q0 5.6 -8 4 Z", fill=cast["trousers"], width=W))
        if cast["apron"]:
            parts.append(path("M1 -17 Q6 -18 8.6 -16 L10.2 5 Q6 7 1.6 5.6 Z", fill=cast["apron"], width=W))
            parts.append(path("M1.5 -17 L-2 -23", stroke=pal.APRON_DARK, width=1.6))
        parts.append(line(-7.8, -1.4, 8.4, -1.4, stroke=cast["belt"], width=2.4, linecap="butt"))
        if cast["name"] == "heroine":
            parts.append(path("M-2 -24 Q3 -21 7 -23.4", stroke=pal.CLOTH_CREAM, width=2.6))
            parts.append(rect_buckle(6.6, -1.4))
        else:
            parts.append(path("M0 -25 Q4 -22 7 -23", stroke=cast["shirt_dark"], width=1.4))
        parts.append(path("M-5.6 -19 C-6.8 -12 -6.6 -6 -5.8 -3", stroke=pal.HIGHLIGHT, width=1.3,
                          stroke_opacity="0.3"))
    else:
        outline = "M-10 3 C-11.2 -8 -11.4 -18 -8.4 -23.4 Q0 -27.6 8.4 -23.4 C11.4 -18 11.2 -8 10 3 Z"
        parts.append(path(outline, fill=shirt, width=W))
        parts.append(path("M-10.2 -1 L10.2 -1 L10.2 4 Q0 5.8 -10.2 4 Z", fill=cast["trousers"], width=W))
        if view == "down":
            if cast["apron"]:
                parts.append(path("M-6.6 -16 L6.6 -16 L7.6 5.4 Q0 7.4 -7.6 5.4 Z", fill=cast["apron"], width=W))
                parts.append(path("M-6 -16 L-8 -24 M6 -16 L8 -24", stroke=pal.APRON_DARK, width=1.6))
                parts.append(path("M-4 -6 L4 -6 L4 -1 L-4 -1 Z", fill="none", stroke=pal.APRON_DARK, width=1.2))
            elif cast["name"] == "heroine":
                parts.append(path("M-3.4 -25 L0 -14 L3.4 -25 Z", fill=pal.CLOTH_CREAM, width=1.3))
                parts.append(path("M0 -14 L0 -2", stroke=cast["shirt_dark"], width=1.4))
            else:
                parts.append(path("M-3.6 -24.6 L0 -20 L3.6 -24.6", stroke=cast["shirt_dark"], width=1.5))
                parts.append(circle(0, -15, 0.9, cast["shirt_dark"]))
                parts.append(circle(0, -9, 0.9, cast["shirt_dark"]))
        else:
            parts.append(path("M0 -25 L0 -3", stroke=cast["shirt_dark"], width=1.2, stroke_opacity="0.7"))
            if cast["apron"]:
                parts.append(path("M-8 -23 L8 -8 M8 -23 L-8 -8", stroke=pal.APRON_DARK, width=1.4))
        parts.append(line(-10, -1.4, 10, -1.4, stroke=cast["belt"], width=2.4, linecap="butt"))
        if view == "down" and cast["name"] == "heroine":
            parts.append(rect_buckle(0, -1.4))
        parts.append(path("M-7.4 -20 C-8.6 -13 -8.4 -7 -7.6 -3", stroke=pal.HIGHLIGHT, width=1.4,
                          stroke_opacity="0.3"))
    return parts


def rect_buckle(x, y):
    return path(f"M{num(x - 1.6)} {num(y - 1.6)} h3.2 v3.2 h-3.2 Z", fill=pal.GOLD, stroke=pal.GOLD_DARK, width=0.9)


def head(cast, view, c, scale=1.0):
    """Head with its hair or hat; joint (neck) at (0, 0)."""
    skin = c.radial([(0, "#fbe1c2"), (1, pal.SKIN)], cx="40%", cy="35%", r="65%")
    cx = 1 if view == "side" else 0
    cy = -12.5
    parts = [path("M-3 -4 L3 -4 L3 1 L-3 1 Z", fill=pal.SKIN_DARK, stroke=None)]
    back_hair = []
    front_hair = []
    hat = cast["hat"]
    hair = cast["hair"]
    if view == "side":
        if hat == "bandana":  # the ponytail hangs behind the head
            back_hair.append(path("M-8 -18 C-17 -17 -19 -9 -16 -1 C-14 -5 -12 -9 -10 -11 Z", fill=hair, width=W))
            back_hair.append(path("M-9 -17 L-11.5 -13", stroke=pal.CLOTH_RED, width=3))
        parts += back_hair
        parts.append(circle(cx, cy, HEAD_R, skin, OUT, W))
        parts.append(path("M-3.6 -15 Q-0.4 -15.4 -0.6 -11.6 Q-0.8 -8.6 -3.4 -8.8", fill=pal.SKIN_DARK,
                          stroke=pal.OUTLINE_SOFT, width=1.1))
        parts.append(ellipse(8.4, -13.4, 1.3, 1.9, OUT))
        parts.append(circle(7.4, -8.4, 2.4, pal.FLOWER_PINK, fill_opacity="0.45"))
        parts.append(path("M13 -12.4 Q16 -10.6 13.2 -8.6", fill=pal.SKIN, width=1.3))
        parts.append(path("M9.2 -5.6 Q10.8 -5 12 -6.2", stroke=OUT, width=1.2))
        if cast["beard"]:
            parts.append(path("M-0.5 -9 Q0 0 8 0.2 Q13 -0.4 13.4 -5 Q11 -3.2 8 -4.8 Q5 -6 3.4 -9 Z",
                              fill=cast["beard"], width=1.4))
            parts.append(path("M9 -6.6 Q11.5 -7 13 -6", stroke=cast["beard"], width=2.2))
        if hat == "straw":
            front_hair.append(path("M-10.6 -14 Q-11 -20 -6 -23 L-2 -16 Q-6 -13 -10.6 -14 Z", fill=hair, width=1.3))
            front_hair += straw_hat(cx, -20.5, 17.5, side=True)
        elif hat == "cap":
            front_hair.append(path("M-10.8 -12 Q-11 -17 -8 -19 L-4 -14 Z", fill=hair, width=1.3))
            front_hair += flat_cap(cx, -19.5, side=True)
        else:
            front_hair.append(path("M-11.2 -9 C-13 -22 -2 -28 7 -25 C11 -24 13.6 -20 13.6 -17 C9 -19 5 -18 2 -17 "
                                   "C-1 -16 -3 -13 -3 -10 Q-6 -11 -11.2 -9 Z", fill=hair, width=W))
            front_hair.append(path("M-8.2 -21.6 C-2 -26.8 7 -26.4 12.6 -20.6 L11.8 -18 C6 -22.6 -2 -23 -7.6 -18.8 Z",
                                   fill=pal.CLOTH_RED, width=1.3))
    else:
        front = view == "down"
        if hat == "bandana" and front:
            back_hair.append(path("M-12 -16 C-15 -8 -14 -2 -11 1 L-8 -6 Z M12 -16 C15 -8 14 -2 11 1 L8 -6 Z",
                                  fill=hair, width=1.4))
        parts += back_hair
        parts.append(ellipse(-12.2, -12, 2.3, 3.2, pal.SKIN_DARK, OUT, 1.2))
        parts.append(ellipse(12.2, -12, 2.3, 3.2, pal.SKIN_DARK, OUT, 1.2))
        parts.append(circle(cx, cy, HEAD_R, skin if front else pal.SKIN, OUT, W))
        if front:
            parts.append(ellipse(-4.4, -12.6, 1.3, 1.9, OUT))
            parts.append(ellipse(4.4, -12.6, 1.3, 1.9, OUT))
            parts.append(circle(-7.2, -8.2, 2.4, pal.FLOWER_PINK, fill_opacity="0.45"))
            parts.append(circle(7.2, -8.2, 2.4, pal.FLOWER_PINK, fill_opacity="0.45"))
            parts.append(path("M-0.8 -10.6 Q0 -9 1 -10", stroke=pal.SKIN_DARK, width=1.3))
            parts.append(path("M-2.8 -6.4 Q0 -4.4 2.8 -6.4", stroke=OUT, width=1.3))
            if cast["beard"]:
                parts.append(path("M-10.8 -11 Q-11 0 0 0.6 Q11 0 10.8 -11 Q8 -5 3.4 -5.6 Q0 -7 -3.4 -5.6 "
                                  "Q-8 -5 -10.8 -11 Z", fill=cast["beard"], width=1.4))
                parts.append(path("M-4 -6.8 Q-1.6 -7.6 0 -6.6 Q1.6 -7.6 4 -6.8", stroke=cast["beard"], width=2.2))
        if hat == "straw":
            if not front:
                front_hair.append(path("M-10.6 -10 Q-12 -20 0 -22 Q12 -20 10.6 -10 Q0 -6 -10.6 -10 Z",
                                       fill=hair, width=1.3))
            else:
                front_hair.append(path("M-10 -15 Q-6 -19 -2 -16 L-9 -12 Z", fill=hair, width=1.2))
            front_hair += straw_hat(0, -20.5, 18.5, side=False)
        elif hat == "cap":
            if not front:
                front_hair.append(path("M-10.6 -9 Q-12 -18 0 -19 Q12 -18 10.6 -9 Q0 -5 -10.6 -9 Z", fill=hair,
                                       width=1.3))
            front_hair += flat_cap(0, -19.5, side=False, front=front)
        else:
            if front:
                front_hair.append(path("M-12.4 -11 C-14 -24 -4 -28 0 -27.4 C4 -28 14 -24 12.4 -11 C10 -15 7 -18 "
                                       "3 -18.6 C2 -16.6 -1 -16 -4 -17.6 C-7 -17 -10 -15 -12.4 -11 Z", fill=hair,
                                       width=W))
            else:
                front_hair.append(path("M-12.6 -9 C-14 -24 -4 -28 0 -27.4 C4 -28 14 -24 12.6 -9 C8 -6 -8 -6 -12.6 "
                                       "-9 Z", fill=hair, width=W))
                front_hair.append(path("M-2.6 -9 C-4 -2 -3 3 0 6 C3 3 4 -2 2.6 -9 Z", fill=hair, width=1.4))
                front_hair.append(path("M-3 -9 L3 -9", stroke=pal.CLOTH_RED, width=3))
            front_hair.append(path("M-11.6 -19.6 C-5 -27.2 5 -27.2 11.6 -19.6 L10.6 -17.4 C5 -22.6 -5 -22.6 -10.6 "
                                   "-17.4 Z", fill=pal.CLOTH_RED, width=1.3))
    parts += front_hair
    return parts


def straw_hat(cx, y, rx, side):
    crown_x = cx - 1 if side else cx
    return [
        ellipse(cx + (1 if side else 0), y, rx, 4.6, pal.STRAW, OUT, W),
        path(f"M{num(crown_x - 9)} {num(y)} C{num(crown_x - 9.6)} {num(y - 12)} {num(crown_x + 9.6)} {num(y - 12)} "
             f"{num(crown_x + 9)} {num(y)} Q{num(crown_x)} {num(y + 2)} {num(crown_x - 9)} {num(y)} Z",
             fill=pal.STRAW_LIGHT, width=W),
        path(f"M{num(crown_x - 9)} {num(y - 2)} Q{num(crown_x)} {num(y + 0.4)} {num(crown_x + 9)} {num(y - 2)}",
             stroke=pal.CLOTH_RED, width=2.6, linecap="butt"),
        path(f"M{num(cx - rx + 4)} {num(y + 1.4)} Q{num(cx)} {num(y + 3.6)} {num(cx + rx - 3)} {num(y + 1.4)}",
             stroke=pal.STRAW_DARK, width=1.1),
    ]


def flat_cap(cx, y, side, front=True):
    if side:
        return [
            path(f"M{num(cx - 11)} {num(y + 2)} C{num(cx - 12)} {num(y - 9)} {num(cx + 10)} {num(y - 10)} "
                 f"{num(cx + 12)} {num(y + 1)} Z", fill=pal.CLOTH_BLUE, width=W),
            path(f"M{num(cx + 6)} {num(y + 1)} Q{num(cx + 15)} {num(y - 1)} {num(cx + 18)} {num(y + 2.6)} "
                 f"Q{num(cx + 12)} {num(y + 4)} {num(cx + 6)} {num(y + 2.6)} Z", fill=pal.CLOTH_BLUE_DARK, width=1.4),
            path(f"M{num(cx - 8)} {num(y - 4)} Q{num(cx)} {num(y - 8)} {num(cx + 7)} {num(y - 5)}",
                 stroke=pal.HIGHLIGHT, width=1.2, stroke_opacity="0.35"),
        ]
    parts = [path(f"M{num(cx - 12.6)} {num(y + 3)} C{num(cx - 13)} {num(y - 9)} {num(cx + 13)} {num(y - 9)} "
                  f"{num(cx + 12.6)} {num(y + 3)} Q{num(cx)} {num(y + 5)} {num(cx - 12.6)} {num(y + 3)} Z",
                  fill=pal.CLOTH_BLUE, width=W)]
    if front:
        parts.append(ellipse(cx, y + 3.4, 9.6, 2.6, pal.CLOTH_BLUE_DARK, OUT, 1.4))
    parts.append(circle(cx, y - 5.4, 1.4, pal.CLOTH_BLUE_DARK, OUT, 1))
    return parts


def pack(view):
    burlap = "#c9a56a"
    burlap_dark = "#9c7b45"
    if view == "side":  # joint: where the sack rests on the back; the sack hangs behind (-x)
        return [
            path("M0 -9 C-6 -12 -13 -11 -15 -4 C-17 4 -13 10 -6 10 C-2 10 0 8 0 6 Z", fill=burlap, width=W),
            path("M-4 -10.4 Q-7 -15 -4 -16 Q-1 -15 -2.4 -10.2", fill=burlap_dark, width=1.3),
            path("M-12 -3 Q-9 -1 -11 3 M-8 4 Q-6 6 -8 8", stroke=burlap_dark, width=1.1),
            path("M0 -8 L2 -8 M0 6 L2 6", stroke=pal.WOOD_DEEP, width=2),
        ]
    if view == "down":  # only the top of the sack shows above the shoulders
        return [
            path("M-9 2 C-10 -6 -5 -9 0 -9 C5 -9 10 -6 9 2 Z", fill=burlap_dark, width=W),
            path("M-2 -9 Q0 -14 2 -9", fill=burlap_dark, width=1.2),
        ]
    return [
        path("M-10 -8 C-12 0 -11 8 -8 11 Q0 14 8 11 C11 8 12 0 10 -8 Q0 -12 -10 -8 Z", fill=burlap, width=W),
        path("M-2.6 -10 Q0 -16 2.6 -10", fill=burlap_dark, width=1.3),
        path("M-6 -2 Q-3 0 -5 4 M4 2 Q6 4 4 7", stroke=burlap_dark, width=1.1),
        path("M-9 -6 L-10.4 -12 M9 -6 L10.4 -12", stroke=pal.WOOD_DEEP, width=2),
    ]


def tool(kind):
    """A tool held at its grip (0, 0); it hangs along +y like the arm that holds it."""
    handle = [line(0, -3, 0, 22, stroke=OUT, width=4.2), line(0, -3, 0, 22, stroke=pal.WOOD, width=2.4)]
    if kind == "hammer":
        return handle + [path("M-7 21 L7 21 L7 28 L-7 28 Z", fill=pal.STONE_DARK, width=W),
                         path("M-6 22.6 L6 22.6", stroke=pal.STONE_LIGHT, width=1.2)]
    if kind == "mallet":
        return handle + [path("M-6.4 20 L6.4 20 Q8 20 8 22 L8 27 Q8 29 6.4 29 L-6.4 29 Q-8 29 -8 27 L-8 22 "
                              "Q-8 20 -6.4 20 Z", fill=pal.WOOD_LIGHT, width=W),
                         path("M-5 21.6 L5 21.6", stroke=pal.HIGHLIGHT, width=1.2, stroke_opacity="0.5")]
    if kind == "axe":
        return handle + [path("M0 16 L8 13 Q11 18 8 25 L0 22 Z", fill=pal.STONE, width=W),
                         path("M7.6 14 Q10 18 7.6 24", stroke=pal.STONE_LIGHT, width=1.2)]
    if kind == "shovel":
        return [line(0, -3, 0, 24, stroke=OUT, width=4.2), line(0, -3, 0, 24, stroke=pal.WOOD, width=2.4),
                path("M-5 23 L5 23 L5 31 Q0 37 -5 31 Z", fill=pal.STONE, width=W),
                path("M-3 25 L-3 30", stroke=pal.STONE_LIGHT, width=1.2)]
    if kind == "broom":
        return [line(0, -3, 0, 22, stroke=OUT, width=4.2), line(0, -3, 0, 22, stroke=pal.WOOD, width=2.4),
                path("M-2.4 20 L2.4 20 L7 33 L-7 33 Z", fill=pal.STRAW, width=W),
                path("M-1 23 L-3 32 M1 23 L3 32 M0 22 L0 32", stroke=pal.STRAW_DARK, width=1)]
    if kind == "bucket":  # hangs from its bail below the hand
        return [path("M-6 6 Q0 -3 6 6", stroke=OUT, width=1.6),
                path("M-7 6 L7 6 L5.6 17 L-5.6 17 Z", fill=pal.WOOD_LIGHT, width=W),
                ellipse(0, 6, 7, 2.2, pal.WATER, OUT, 1.3),
                path("M-6.6 10 L6.6 10 M-6 14 L6 14", stroke=pal.WOOD_DARK, width=1.4)]
    if kind == "saw":
        return [line(0, -3, 0, 6, stroke=OUT, width=4.6), line(0, -3, 0, 6, stroke=pal.WOOD, width=2.8),
                path("M-2 5 L3 5 L3 30 L-2 27 Z", fill=pal.STONE_LIGHT, width=1.4),
                path("M-2 9 L-3.4 10 L-2 11 L-3.4 12 L-2 13 L-3.4 14 L-2 15 L-3.4 16 L-2 17 L-3.4 18 L-2 19 "
                     "L-3.4 20 L-2 21 L-3.4 22 L-2 23", stroke=pal.STONE_DARK, width=1)]
    raise ValueError(kind)


TOOLS = ["hammer", "mallet", "axe", "shovel", "broom", "bucket", "saw"]
TOOL_FOR_TASKS = {"hammer": "repair, build, masonry", "mallet": "repair (Tamsin)", "axe": "chop",
                  "shovel": "dig, clear", "broom": "sweep", "bucket": "douse", "saw": "saw blockers"}


def unit_shadow():
    return shadow(0, 0, 13, 4)


# ------------------------------------------------------------------------------------------ the rigs

# Every part: (name, bounds x0 y0 x1 y1 around its joint, parent, joint in parent space, sort offset).
SIDE_PARTS = [
    ("pack", (-18, -18, 3, 12), "body", SIDE_PACK, -3),
    ("arm_back", (-6, -5, 6, 25), "body", SIDE_SHOULDER, -2),
    ("leg_back", (-7, -4, 12, 28), "root", HIP, -1),
    ("leg_front", (-7, -4, 12, 28), "root", HIP, 0),
    ("body", (-11, -29, 12, 8), "root", HIP, 1),
    ("head", (-19, -33, 21, 3), "body", SIDE_NECK, 2),
    ("arm_front", (-6, -5, 6, 25), "body", SIDE_SHOULDER, 3),
]
FRONT_PARTS = {
    "down": [
        ("pack", (-12, -16, 12, 4), "body", (0, -22), -3),
        ("leg_left", (-7, -4, 7, 28), "root", (-FRONT_HIP, HIP[1]), -2),
        ("leg_right", (-7, -4, 7, 28), "root", (FRONT_HIP, HIP[1]), -2),
        ("body", (-13, -29, 13, 8), "root", HIP, -1),
        ("arm_left", (-6, -5, 6, 25), "body", (-FRONT_SHOULDER, -21), 0),
        ("arm_right", (-6, -5, 6, 25), "body", (FRONT_SHOULDER, -21), 0),
        ("head", (-21, -33, 21, 4), "body", FRONT_NECK, 1),
    ],
    "up": [
        ("leg_left", (-7, -4, 7, 28), "root", (-FRONT_HIP, HIP[1]), -3),
        ("leg_right", (-7, -4, 7, 28), "root", (FRONT_HIP, HIP[1]), -3),
        ("arm_left", (-6, -5, 6, 25), "body", (-FRONT_SHOULDER, -21), -2),
        ("arm_right", (-6, -5, 6, 25), "body", (FRONT_SHOULDER, -21), -2),
        ("body", (-13, -29, 13, 8), "root", HIP, -1),
        ("head", (-21, -33, 21, 8), "body", FRONT_NECK, 0),
        ("pack", (-13, -18, 13, 15), "body", (0, -14), 1),
    ],
}


def part_drawing(cast, view, part, c):
    if part == "pack":
        return pack(view)
    if part == "body":
        return body(cast, view, c)
    if part == "head":
        return head(cast, view, c)
    if part.startswith("leg"):
        return leg(cast, view, back=part == "leg_back")
    if part.startswith("arm"):
        return arm(cast, view, back=part == "arm_back")
    raise ValueError(part)


def parts_of(view):
    return SIDE_PARTS if view == "side" else FRONT_PARTS[view]


def part_canvas(name, bounds, drawing_fn, title):
    x0, y0, x1, y1 = bounds
    c = Canvas(name, x1 - x0, y1 - y0, ground=(-x0, -y0), title=title)
    c.add(group(drawing_fn(c), transform=f"translate({num(-x0)} {num(-y0)})"))
    return c


# Poses: rotation (degrees, clockwise on screen as in SVG; the engine's z rotation is the negative) and
# offsets (px) per part; "root" moves the whole figure, "pack" shows the carried sack, "tool" names a tool
# held in the front hand.
POSES = {
    "side": {
        "idle": {"arm_front": (-4, 0, 0), "arm_back": (5, 0, 0)},
        "walk": {"root": (0, 0, 1.6), "leg_front": (-26, 0, 0), "leg_back": (24, 0, 0), "arm_front": (24, 0, 0),
                 "arm_back": (-24, 0, 0), "body": (-3, 0, 0)},
        "carry": {"+pack": True, "root": (0, 0, 1.2), "leg_front": (22, 0, 0), "leg_back": (-20, 0, 0),
                  "arm_front": (-38, 0, 0), "arm_back": (-30, 0, 0), "body": (-7, 0, 0), "head": (4, 0, 0)},
        "work": {"+tool": True, "leg_front": (-14, 0, 0), "leg_back": (14, 0, 0), "root": (0, 0, 0.8),
                 "arm_front": (-150, 0, 0), "arm_back": (-60, 0, 0), "body": (-4, 0, 0)},
        "work_strike": {"+tool": True, "leg_front": (-14, 0, 0), "leg_back": (14, 0, 0), "root": (0, 0, 0.8),
                        "arm_front": (-62, 0, 0), "arm_back": (-40, 0, 0), "body": (8, 0, 0), "head": (6, 0, 0)},
    },
    "down": {
        "idle": {"arm_left": (6, 0, 0), "arm_right": (-6, 0, 0)},
        "walk": {"leg_left": (0, 0, -3), "arm_left": (14, 0, 0), "arm_right": (4, 0, 0), "root": (0, 0, -1)},
        "carry": {"+pack": True, "leg_right": (0, 0, -3), "arm_left": (26, 0, 0), "arm_right": (-26, 0, 0)},
    },
    "up": {
        "walk": {"leg_right": (0, 0, -3), "arm_left": (-10, 0, 0), "arm_right": (-4, 0, 0), "root": (0, 0, -1)},
        "carry": {"+pack": True, "leg_left": (0, 0, -3), "arm_left": (22, 0, 0), "arm_right": (-22, 0, 0)},
    },
}


def assemble(cast, view, pose_name, c):
    """The figure in a pose, as markup in unit space (feet at 0, 0)."""
    pose = POSES[view][pose_name]
    parts = parts_of(view)
    drawn = []
    for name, bounds, parent, joint, order in sorted(parts, key=lambda p: p[4]):
        if name == "pack" and not pose.get("+pack"):
            continue
        rot, dx, dy = pose.get(name, (0, 0, 0))
        markup = part_drawing(cast, view, name, c)
        if name == "arm_front" and pose.get("+tool"):
            markup = markup[:2] + [group(tool(cast["tool"]), transform=f"translate(0 {HAND[1]})")] + markup[2:]
        if name == "arm_left" and view == "down":
            markup = [group(markup, transform="scale(-1 1)")]
        if name == "leg_left":
            markup = [group(markup, transform="scale(-1 1)")]
        if name == "arm_left" and view == "up":
            markup = [group(markup, transform="scale(-1 1)")]
        local = f"translate({num(joint[0] + dx)} {num(joint[1] + dy)}) rotate({num(rot)})"
        if parent == "body":
            brot, bdx, bdy = pose.get("body", (0, 0, 0))
            local = f"translate({num(HIP[0] + bdx)} {num(HIP[1] + bdy)}) rotate({num(brot)}) " + local
        drawn.append(group(markup, transform=local))
    rx, ry = pose.get("root", (0, 0, 0))[1:]
    return unit_shadow() + group(drawn, transform=f"translate({num(rx)} {num(ry)})")


def preview_canvas(cast, view, pose_name):
    name = f"{cast['name']}_{view}_{pose_name}"
    c = Canvas(name, 110, 110, ground=(55, 100), title=f"{cast['title']}, {view} view, {pose_name} (assembled)")
    c.add(group(assemble(cast, view, pose_name, c), transform="translate(55 100)"))
    return c


def world(v):
    return round(v / 100.0, 4)


def register_all():
    for cast in CAST:
        unit = cast["name"]
        for view in ("side", "down", "up"):
            for name, bounds, parent, joint, order in parts_of(view):
                base = "leg" if name in ("leg_left", "leg_right") else "arm" if name in ("arm_left", "arm_right") \
                    else name
                if name in ("leg_right", "arm_right"):
                    continue  # the left limb is the right one mirrored (scale x -1)
                if name == "pack":
                    continue  # one sack for every unit, registered below
                file_name = f"{unit}_{view}_{base}"
                mirrored = [n for n in (name.replace("left", "right"),) if n != name]
                register(kit("units", file_name),
                         (lambda cast=cast, view=view, name=name, bounds=bounds, file_name=file_name:
                          part_canvas(file_name, bounds, lambda c: part_drawing(cast, view, name, c),
                                      f"{cast['title']} rig, {view} view: {name} (pivot = its joint)")),
                         "units", f"{cast['title']} rig: {view}", base, kind="part", unit=cast["title"], view=view,
                         part=base, parent=parent, joint=[world(joint[0]), world(-joint[1])], order=order,
                         mirror_for=mirrored)
        for view, poses in POSES.items():
            for pose_name in poses:
                register(kit("units", f"{unit}_{view}_{pose_name}_preview"),
                         lambda cast=cast, view=view, pose_name=pose_name: preview_canvas(cast, view, pose_name),
                         "units_poses", f"{cast['title']} poses", f"{view} {pose_name}", kind="preview")
    for view in ("side", "down", "up"):
        name, bounds, parent, joint, order = next(p for p in parts_of(view) if p[0] == "pack")
        register(kit("units", f"pack_{view}"),
                 (lambda view=view, bounds=bounds: part_canvas(f"pack_{view}", bounds, lambda c: pack(view),
                                                               f"Carried sack, {view} view (pivot = where it rests)")),
                 "units", "Tools, carried sack and shadow", f"sack {view}", kind="part", unit="all", view=view,
                 part="pack", parent=parent, joint=[world(joint[0]), world(-joint[1])], order=order)
    for kind in TOOLS:
        register(kit("units", f"tool_{kind}"),
                 lambda kind=kind: part_canvas(f"tool_{kind}", (-10, -6, 13, 39), lambda c: tool(kind),
                                               f"Tool: {kind}, grip at the pivot; hangs along -y in world space"),
                 "units", "Tools, carried sack and shadow", kind, kind="part", part="tool", parent="arm_front",
                 joint=[0, world(-HAND[1])], uses=TOOL_FOR_TASKS[kind])
    register(kit("units", "unit_shadow"),
             lambda: part_canvas("unit_shadow", (-15, -6, 15, 6), lambda c: [unit_shadow()], "Unit contact shadow"),
             "units", "Tools, carried sack and shadow", "shadow", kind="part", part="shadow", parent="root",
             joint=[0, 0], order=-10)
