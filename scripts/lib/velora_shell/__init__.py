# The application shell's content: the start scene "Boot", the "Splash" scene, the empty "RenderScene", the
# preloader template with its pulse clip, the splash cards (SVG sources in content/art/shell, the PNG pictures and
# "config.csv" in content/Splash) and the sprite assets of the preloader's pieces. Python standard library only.
import json
import pathlib
import struct

from velora_art import lint, raster
from velora_art import shell as art
from velora_kit import jsonout
from velora_ui import widgets as w
from velora_ui.widgets import CENTER, image, node, rect, stretch

ROOT = pathlib.Path(__file__).resolve().parents[3]
CONTENT = ROOT / "content"
WRITER = "scripts/shell_scenes"
ART = "art/shell"
SPRITES = "shell"
ANIM = "shell/anim"
PRELOADER = "shell/Preloader"
# Above every other canvas: the overlay covers the scene change and the windows of the scene that goes.
PRELOADER_ORDER = 1000
BACKDROP = "#1E140C"


def sprite(name):
    return w.asset(f"{SPRITES}/{name}")


def scaler():
    return {"class": "CanvasScaler", "_uiScaleMode": 1, "_referenceResolution": [1920, 1080], "_screenMatchMode": 0,
            "_matchWidthOrHeight": 1}


def canvas(order):
    return {"class": "Canvas", "_renderMode": 0, "_sortingLayerName": "UI", "_sortingOrder": order}


def flat(colour, raycast=False):
    return {"class": "UiImage", "_color": colour, "_raycastTarget": raycast}


def camera(background):
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"class": "Camera", "_orthographicSize": 5.4, "_backgroundColor": background}]}


# ------------------------------------------------------------------------------------------- preloader

def pulse_assets():
    """The emblem's idle pulse (a slow swell and back, looping) and its one-state controller."""
    clip = {"class": "AnimationClip", "_length": 1.6, "_loop": True, "_frameRate": 30,
            "_transforms": [{"_path": "", "_scale": [{"_time": t, "_value": [s, s]}
                                                     for t, s in ((0, 1), (0.8, 1.08), (1.6, 1))]}],
            "_activations": []}
    controller = {"class": "AnimatorController", "_floats": {}, "_ints": {}, "_bools": {}, "_triggers": [],
                  "_layers": [{"_name": "Base", "_defaultState": "Pulse",
                               "_states": [{"_name": "Pulse", "_clip": w.asset(f"{ANIM}/emblem_pulse")}],
                               "_anyStateTransitions": []}]}
    return {f"{ANIM}/emblem_pulse": ("The preloader emblem's idle pulse.", clip),
            f"{ANIM}/Emblem": ("The preloader emblem's controller: \"Pulse\" loops.", controller)}


def preloader_template():
    """The preloader: a canvas above everything with the Preloader, and its overlay (hidden until a scene change
    starts): an opaque backdrop that takes the pointer (nothing below can be clicked while scenes change), the
    pulsing emblem and the bar, whose fill is the Preloader's `_progress`."""
    left, bottom, right, top = art.BAR_BORDER
    bar = node("Bar", rect(CENTER, (0, -120), (720, 56)),
               [{"class": "UiImage", "_sprite": sprite("shell_bar_frame"), "_type": "Sliced",
                 "_border": {"_left": left, "_bottom": bottom, "_right": right, "_top": top}, "_raycastTarget": False}],
               [node("Fill", rect((0, 0.5), (0, 2), (-28, 26), pivot=(0.5, 0.5), anchor_max=(1, 0.5)),
                     [{"class": "UiImage", "_sprite": sprite("shell_bar_fill"), "_type": "Filled",
                       "_fillMethod": "Horizontal", "_fillOrigin": 0, "_fillAmount": 0, "_raycastTarget": False}],
                     ident="fill")])
    emblem = node("Emblem", rect(CENTER, (0, 40), (160, 160)),
                  [{"class": "UiImage", "_sprite": sprite("shell_emblem"), "_raycastTarget": False},
                   {"class": "Animator", "_controller": w.asset(f"{ANIM}/Emblem")}])
    overlay = node("Overlay", stretch(), [flat(BACKDROP, raycast=True)], [emblem, bar], ident="overlay",
                   active=False)
    return {"name": "Preloader",
            "components": [canvas(PRELOADER_ORDER), scaler(),
                           {"class": "Preloader", "_progress": w.obj("fill", "UiImage"), "_overlay": w.obj("overlay")}],
            "children": [overlay]}


# ------------------------------------------------------------------------------------------- scenes

def boot_scene():
    """The start scene: the application-lifetime objects (preloader, screen-size manager, cursor manager) and a
    camera that clears the window while the display mode is applied."""
    return {"objects": [
        camera(BACKDROP),
        {"template": PRELOADER, "name": "Preloader"},
        {"name": "Screensize Manager", "components": [{"class": "ScreensizeManager"}]},
        {"name": "Cursor Manager", "components": [{"class": "CursorManager", "_normalCursor": w.asset("ui/cursor_normal"),
                                                   "_activeCursor": w.asset("ui/cursor_active")}]}]}


def splash_scene():
    """The splash scene: black, the splash manager over the whole screen with the logo that shows each card, and a
    full-screen click area in front that skips the current card."""
    manager = node("Splash Manager", stretch(), [{"class": "SplashManager", "_logo": w.obj("logo", "UiImage")}],
                   [node("Logo", rect(CENTER, (0, 0), (960, 540)),
                         [{"class": "UiImage", "_color": "#FFFFFF00", "_raycastTarget": False}], ident="logo")],
                   ident="splash")
    click = node("Click Area", stretch(),
                 [flat("#00000000", raycast=True),
                  {"class": "Button", "_transition": 0, "_onClick": [w.call("splash", "ClickSplash", "SplashManager")]}])
    return {"objects": [
        camera("#000000"),
        {"name": "Splash Canvas", "components": [canvas(0), scaler()],
         "children": [node("Backdrop", stretch(), [flat("#000000")]), manager, click]}]}


def render_scene():
    """The render scene, loaded next to levels whose units draw into textures; chapter I has none of them."""
    return {"objects": [{"name": "Render Cameras"}]}


# ------------------------------------------------------------------------------------------- writing

def sprite_asset(name, canvas_):
    return {"class": "Sprite", "name": name, "_file": f"{ART}/{name}.svg", "_pivot": list(canvas_.pivot()),
            "_pixelsPerUnit": 100}


def config_text():
    lines = ["# Splash pictures in display order: file;seconds;True|False (True: stretched over the screen)",
             f"# written by {WRITER}"]
    lines += [f"{name}.png;{seconds};{'True' if stretch else 'False'}"
              for name, _draw, stretch, seconds in art.SPLASH_CARDS]
    return "\n".join(lines) + "\n"


def png_size(path):
    """(width, height) of a PNG file, or None when it is missing or not a PNG."""
    if not path.exists():
        return None
    head = path.read_bytes()[:24]
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def main(argv):
    check = "--check" in argv
    if any(a != "--check" for a in argv):
        print(f"usage: {WRITER} [--check]")
        return 2
    writer = jsonout.JsonWriter(check=check)
    problems = []
    pictures = []
    for name, draw, _stretch, _seconds in art.SPLASH_CARDS:
        c = draw()
        pictures.append((c, CONTENT / "Splash" / f"{name}.png"))
    for name, draw in art.PRELOADER_PIECES.items():
        c = draw()
        pictures.append((c, None))
        writer.write_json(CONTENT / "assets" / SPRITES / f"{name}.asset.json", sprite_asset(name, c),
                          f"Sprite of {ART}/{name}.svg ({WRITER})")
    for c, png in pictures:
        svg = c.svg()
        problems += [f"{c.name}: {p}" for p in lint.check(svg)]
        svg_path = CONTENT / ART / f"{c.name}.svg"
        changed = writer.write_text(svg_path, svg)
        if png is None:
            continue
        if png_size(png) != (c.width, c.height) or (changed and not check):
            if check:
                writer.stale.append(png)
            else:
                png.parent.mkdir(parents=True, exist_ok=True)
                png.write_bytes(raster.rasterise(svg, c.width, c.height))
                writer.written.append(png)
    writer.write_text(CONTENT / "Splash" / "config.csv", config_text())
    for path, (comment, body) in pulse_assets().items():
        writer.write_json(CONTENT / "assets" / f"{path}.asset.json", body, f"{comment} ({WRITER})")
    writer.write_json(CONTENT / "templates" / f"{PRELOADER}.template.json", w.drop_none(preloader_template()),
                      f"The preloader overlay of every scene change (written by {WRITER}).")
    for name, scene, comment in (("Boot", boot_scene(), "The start scene: display mode, lock, application objects"),
                                 ("Splash", splash_scene(), "The splash cards before the main menu"),
                                 ("RenderScene", render_scene(), "Cameras that draw units into textures")):
        writer.write_json(CONTENT / "scenes" / f"{name}.scene.json", w.drop_none(scene),
                          f"{comment} (written by {WRITER}).")
    for path in writer.written:
        print("wrote", pathlib.Path(path).relative_to(ROOT))
    for path in writer.stale:
        print(f"error: {pathlib.Path(path).relative_to(ROOT)} differs from what {WRITER} writes (run {WRITER})")
    for problem in problems:
        print(f"error: {problem}")
    return 1 if writer.stale or problems else 0
