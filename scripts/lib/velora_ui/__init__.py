# The level interface generator: writes the interface templates (content/templates/ui) and their clips
# (content/assets/ui/anim), or with check=True reports the files that differ from what it would write.
import pathlib

from velora_kit import jsonout

from . import anim, highlight, level_interface, widgets

ROOT = pathlib.Path(__file__).resolve().parents[3]
CONTENT = ROOT / "content"
WRITER = "scripts/level_ui"
FAMILIES = CONTENT / "art" / "ui" / "task_families.json"


def menu_buttons():
    """The context menu's sprite sets (ContextMenuButton records), one per task family of
    content/art/ui/task_families.json, each listing the task assets of that family."""
    import json
    if not FAMILIES.exists():
        widgets.MISSING.add("art/ui/task_families.json")
        return []
    families = json.loads(FAMILIES.read_text(encoding="utf-8"))
    return level_interface.menu_button_records(families)


def chest_tasks():
    """The tasks whose yield the tooltip shows as "???": opening chests (contents unknown until opened)."""
    tasks = CONTENT / "assets" / "kit" / "tasks"
    names = [f.name[: -len(".asset.json")] for f in sorted(tasks.glob("Task_Open*.asset.json"))]
    return [widgets.asset(f"kit/tasks/{name}") for name in names]


def files():
    """path under content/ -> (comment, JSON value) of every file the generator writes."""
    out = {}
    for path, root in level_interface.templates().items():
        out[f"templates/{path}.template.json"] = (f"Interface template {path} (written by {WRITER}).", root)
    out[f"templates/{level_interface.INTERFACE}.template.json"] = (
        f"The level interface every level scene copies (written by {WRITER}).",
        level_interface.interface(menu_buttons(), chest_tasks()))
    for path, (comment, body) in list(anim.assets().items()) + list(highlight.material_asset().items()):
        out[f"assets/{path}.asset.json"] = (f"{comment} (written by {WRITER})", body)
    return out


def main(argv):
    check = "--check" in argv
    if any(a != "--check" for a in argv):
        print("usage: scripts/level_ui [--check]")
        return 2
    writer = jsonout.JsonWriter(check=check)
    for rel, (comment, value) in files().items():
        writer.write_json(CONTENT / rel, widgets.drop_none(value), comment)
    for path in writer.written:
        print("wrote", pathlib.Path(path).relative_to(ROOT))
    for path in writer.stale:
        print(f"error: {pathlib.Path(path).relative_to(ROOT)} differs from what {WRITER} writes (run {WRITER})")
    missing = sorted(widgets.MISSING)
    if missing:
        print("error: the interface needs pieces that do not exist: " + ", ".join(missing))
    return 1 if writer.stale or missing else 0
