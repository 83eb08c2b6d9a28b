# Building blocks of authored interface trees: objects with a RectTransform, images, labels, buttons and sounds,
# written in the object form of content/templates (canvas units are 1080p pixels of the 1920 x 1080 reference).
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[3]
CONTENT = ROOT / "content"

# Text anchors (engine TextAnchor values).
UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT = 0, 1, 2
MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT = 3, 4, 5
LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT = 6, 7, 8

# Anchor points of a parent rectangle.
TOP_LEFT, TOP, TOP_RIGHT = (0, 1), (0.5, 1), (1, 1)
LEFT, CENTER, RIGHT = (0, 0.5), (0.5, 0.5), (1, 0.5)
BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT = (0, 0), (0.5, 0), (1, 0)

# The interface's text colours: dark ink on parchment, light cream on wood.
INK = "#45240C"
CREAM = "#FFF3D6"
SHADOW = "#2A160880"


def asset(path):
    return {"asset": path}


def template(path):
    return {"template": path}


def obj(ident, component=None):
    ref = {"object": ident}
    if component:
        ref["component"] = component
    return ref


def drop_none(value):
    """The value without dictionary entries that are None (a field left at its default: a missing piece)."""
    if isinstance(value, dict):
        return {k: drop_none(v) for k, v in value.items() if v is not None}
    if isinstance(value, list):
        return [drop_none(v) for v in value]
    return value


def _pair(v):
    return [v[0], v[1]]


def rect(anchor=CENTER, pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    """A RectTransform anchored at `anchor` (a point of the parent, or the corner of a stretch from `anchor` to
    `anchor_max`), placed at `pos` from it, of `size` (the size delta when stretched); the pivot defaults to the
    anchor point, so a top-right element at pos (-16, -16) keeps 16 units from both edges."""
    amax = anchor_max if anchor_max is not None else anchor
    if pivot is None:
        pivot = anchor if anchor_max is None else (0.5, 0.5)
    return {"class": "RectTransform", "_anchorMin": _pair(anchor), "_anchorMax": _pair(amax),
            "_pivot": _pair(pivot), "_anchoredPosition": _pair(pos), "_sizeDelta": _pair(size)}


def stretch(inset=0):
    """A RectTransform filling its parent, `inset` units in from every edge."""
    return rect((0, 0), (0, 0), (-2 * inset, -2 * inset), pivot=(0.5, 0.5), anchor_max=(1, 1))


def node(name, transform, components=(), children=(), ident=None, active=True):
    """An interface object: its RectTransform first, then `components`, then `children`."""
    o = {"name": name}
    if ident:
        o["id"] = ident
    if not active:
        o["active"] = False
    o["components"] = [transform] + [c for c in components if c]
    if children:
        o["children"] = [c for c in children if c]
    return o


# ------------------------------------------------------------------------------------------- sprites

_SPRITES = None
MISSING = set()


def _sprite_index():
    """Sprite asset paths (under content/assets) by sprite name, for the interface pieces and the kit icons."""
    global _SPRITES
    if _SPRITES is None:
        _SPRITES = {}
        for folder in ("ui", "kit/icons"):
            base = CONTENT / "assets" / folder
            for file in sorted(base.rglob("*.asset.json")) if base.exists() else []:
                rel = file.relative_to(CONTENT / "assets").as_posix()[: -len(".asset.json")]
                text = file.read_text(encoding="utf-8")
                if '"Sprite"' not in text:
                    continue
                name = _json_name(text) or file.name[: -len(".asset.json")]
                _SPRITES.setdefault(name, rel)
                _SPRITES.setdefault(file.name[: -len(".asset.json")], rel)
    return _SPRITES


def _json_name(text):
    key = '"name":'
    i = text.find(key)
    if i < 0:
        return None
    j = text.index('"', i + len(key)) + 1
    return text[j:text.index('"', j)]


def sprite(name):
    """A reference to the sprite asset named `name` (an interface piece or a kit icon); None (and the name noted
    in MISSING) when no such asset exists."""
    path = _sprite_index().get(name)
    if path is None:
        MISSING.add(name)
        return None
    return asset(path)


def has_sprite(name):
    return name in _sprite_index()


# ------------------------------------------------------------------------------------------- graphics

def image(piece=None, color=None, raycast=False, sliced=None, preserve=False, **fields):
    """A UiImage of the sprite `piece` (sliced with its 9-slice border when `sliced` = (l, b, r, t)); without a
    piece a flat colour. Decorative by default: `raycast` True only for what takes the pointer."""
    c = {"class": "UiImage"}
    if piece:
        ref = sprite(piece)
        if ref:
            c["_sprite"] = ref
    if color:
        c["_color"] = color
    c["_raycastTarget"] = raycast
    if sliced:
        left, bottom, right, top = sliced
        c["_type"] = "Sliced"
        c["_border"] = {"_left": left, "_bottom": bottom, "_right": right, "_top": top}
    if preserve:
        c["_preserveAspect"] = True
    c.update(fields)
    return c


def filled(piece, method="Vertical", origin=0, amount=1.0, color=None):
    """A filled UiImage (the bars)."""
    c = image(piece, color)
    c.update({"_type": "Filled", "_fillMethod": method, "_fillOrigin": origin, "_fillAmount": amount})
    return c


def label(text="", size=28, color=INK, align=MIDDLE_CENTER, bold=False, wrap=True, raycast=False, best_fit=None):
    """A Text component; decorative (no raycast) unless `raycast` (labels that answer the pointer)."""
    c = {"class": "Text", "_text": f"<b>{text}</b>" if bold and text else text, "_fontSize": size, "_color": color,
         "_alignment": align, "_raycastTarget": raycast}
    if not wrap:
        c["_wrap"] = False
    if best_fit:
        c["_bestFit"] = True
        c["_minSize"], c["_maxSize"] = best_fit
    return c


def sprite_state(normal):
    """The sprite-swap states of a button family `<normal>` whose pieces are `<base>_hover`, `<base>_pressed`
    (and `<base>_disabled` where it exists); `normal` is `<base>_normal` or `<base>`."""
    base = normal[: -len("_normal")] if normal.endswith("_normal") else normal
    state = {}
    for key, suffix in (("_highlightedSprite", "_hover"), ("_pressedSprite", "_pressed"),
                        ("_selectedSprite", "_hover"), ("_disabledSprite", "_disabled")):
        if has_sprite(base + suffix):
            state[key] = sprite(base + suffix)
    return state


def button(on_click=(), normal=None, interactable=True):
    """A Button with sprite-swap states from the `normal` piece's family, calling `on_click` (UiCall records)."""
    c = {"class": "Button"}
    if normal:
        c["_transition"] = 2  # sprite swap
        c["_spriteState"] = sprite_state(normal)
    if not interactable:
        c["_interactable"] = False
    c["_onClick"] = list(on_click)
    return c


def call(target_id, method, component=None, **argument):
    """A UiCall record: `method` by name on the object `target_id` of the same file."""
    c = {"_target": obj(target_id, component), "_method": method}
    c.update(argument)
    return c


# ------------------------------------------------------------------------------------------- sounds

SOUNDS = "ui/audio"  # the interface's clip assets (content/assets/ui/audio, written with the sounds)


def clip(name):
    """A reference to the interface clip asset ui/audio/<name>, or None (noted in MISSING) when it is absent."""
    if not (CONTENT / "assets" / SOUNDS / f"{name}.asset.json").exists():
        MISSING.add(f"assets/{SOUNDS}/{name}")
        return None
    return asset(f"{SOUNDS}/{name}")


def sound(name, volume=1.0, loop=False, interruptable=True):
    """An inline AudioData record playing the clip `name`; None when the clip does not exist."""
    ref = clip(name)
    if ref is None:
        return None
    return {"_sound": ref, "_volume": volume, "_loop": loop, "_interruptable": interruptable}
