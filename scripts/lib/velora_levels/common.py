# The level builder shared by every level script: roads (world polylines) become both the level's road graph and
# the roads drawn on its background, template instances are placed with their workpoints on the roads, and the
# scene, the level configuration, level-only assets and the background are written as content files.
#
# Coordinates are world units with y up and the camera at (0, 0); the screen shows 19.2 x 10.8 units.
import json
import math
import pathlib
import re
import struct
import sys

ROOT = pathlib.Path(__file__).resolve().parents[3]
CONTENT = ROOT / "content"
sys.path.insert(0, str(ROOT / "scripts" / "lib"))

import velora_art  # noqa: E402
from velora_art import backgrounds  # noqa: E402
from velora_ui import level_interface  # noqa: E402

SCREEN_W, SCREEN_H = 19.2, 10.8
HALF_W, HALF_H = SCREEN_W / 2, SCREEN_H / 2
WRITER = "scripts/levels"

# How close (units) a road's end must be to a vertex of the roads drawn before it to join that vertex, and to
# an edge to join the edge at that point.
JOIN_DISTANCE = 0.35
# A workpoint nearer to a road vertex than ON_ROAD takes that vertex; one nearer to a road than BEND bends the road
# through it; farther ones get a short spur (a drawn footpath).
ON_ROAD = 0.06
BEND = 0.3
# Dense road vertices: about this many units apart along each drawn curve.
ROAD_STEP = 0.5
# The farthest a workpoint may be from every road before the build fails (the object is misplaced).
MAX_SPUR = 1.6


class LevelError(Exception):
    """A level that cannot be built as described (a misplaced object, a missing template, a bad road)."""


# ------------------------------------------------------------------------------------------- references

def asset(path):
    """A reference to the asset content/assets/<path>.asset.json."""
    return {"asset": path}


def template(path):
    """A reference to the template content/templates/<path>.template.json."""
    return {"template": path}


def resource(name):
    """A reference to a kit resource or worker kind by its asset name (`Timber`, `Hauler`)."""
    return asset(f"kit/resources/{name}")


def kit_task(name):
    """A reference to a kit task (`Task_ClearMud`)."""
    return asset(f"kit/tasks/{name}")


def kit_trigger(name):
    """A reference to a shared kit trigger (`Trig_LevelComplete`)."""
    return asset(f"kit/triggers/{name}")


def kit_bonus(name):
    """A reference to a kit bonus (`Bonus_Quick`)."""
    return asset(f"kit/bonuses/{name}")


ALL_SLOT_BONUSES = ["Bonus_Quick", "Bonus_Steady", "Bonus_Bounty", "Bonus_Rewind"]

COMPARISONS = {"==": "Equal", ">": "More", ">=": "MoreOrEqual", "<": "Less", "<=": "LessOrEqual", "!=": "NotEqual"}


def compare(op, value):
    """A ValueComparer record: compare(">=", 30)."""
    return {"_comparsionType": COMPARISONS[op], "_value": value}


# ------------------------------------------------------------------------------------------- trigger bodies
# Each returns the fields of a trigger asset (without "name"); Level.trigger() writes it as a level asset.

def objects_count_trigger(tags, op, count, event="Disabled"):
    """Completes on an Enabled/Disabled event once the number of enabled objects carrying all `tags` fits."""
    return {"class": "LevelObjectsCountTrigger", "_eventType": event, "_neededCount": 1,
            "_tagCollection": list(tags), "_levelObjectCount": compare(op, count)}


def task_trigger(tasks, event="TaskComplete", count=1, target_tags=None):
    """Counts task events (TaskQueued, TaskComplete, ...) of the listed task references; `target_tags` limits
    them to targets sharing a tag."""
    body = {"class": "TaskTrigger", "_eventType": event, "_neededCount": count}
    if target_tags:
        body.update({"_targetType": "LevelObjectWithTags", "_targetTags": list(target_tags)})
    body["_possibleTasks"] = list(tasks)
    return body


def resource_trigger(name, op, value):
    """Completes while the stock of resource `name` fits the comparison (checked at once and on every change)."""
    return {"class": "ResourceValueTrigger", "_eventType": "ResourceValueChanged", "_neededCount": 1,
            "_resource": resource(name), "_resourceCount": compare(op, value)}


def state_trigger(states, target_tags=None, count=1, event="StateChanged", on_exit=False):
    """Counts selected level objects (all, or those sharing one of `target_tags`) entering one of `states`."""
    body = {"class": "LevelObjectStateTrigger", "_eventType": event, "_neededCount": count}
    if target_tags:
        body.update({"_targetType": "LevelObjectWithTags", "_targetTags": list(target_tags)})
    body["_targetLevelObjectState"] = {"_levelObjectStateNames": list(states)}
    if on_exit:
        body["_onExitFromThatStates"] = True
    return body


def level_trigger(event):
    """A LevelTrigger of one level event (LevelStarted, LevelComplete, LevelTimeOver, ...)."""
    return {"class": "LevelTrigger", "_eventType": event, "_neededCount": 1}


def states_list(*names):
    """A LevelObjectStatesList of the named states."""
    return {"_levelObjectStateNames": list(names)}


def record(states, state_type, **fields):
    """A component record for the listed level-object states."""
    return {"_levelObjectStatesList": states_list(*states), "_stateType": state_type, **fields}


def value(name, count):
    """A ResourceValue: `count` of resource `name`."""
    return {"_resource": resource(name), "_count": count}


def task_body(description, costs=(), **fields):
    """Fields of a Task asset: its description key and costs [(resource name, count), ...] (worker kinds
    included: ("Hauler", 2) asks for two haulers)."""
    body = {"class": "Task", "_taskDescription": description,
            "_taskCostsNew": [{"_resource": resource(r), "_resourceCount": c} for r, c in costs]}
    body.update(fields)
    return body


# ------------------------------------------------------------------------------------------- numbers and JSON

def f32(value):
    """The nearest 32-bit float (as a Python float)."""
    return struct.unpack("<f", struct.pack("<f", value))[0]


def f32_text(value):
    """The shortest fixed-point text that reads back as the same 32-bit float."""
    target = f32(value)
    for decimals in range(0, 16):
        text = f"{target:.{decimals}f}"
        if f32(float(text)) == target:
            return text
    return repr(target)


def coordinate(value):
    """A world coordinate, rounded to a thousandth."""
    v = round(value, 3)
    return 0.0 if v == 0 else v


def _number_text(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        if value == int(value) and abs(value) < 1e15:
            return str(int(value))
        return repr(value)
    return None


class Raw(float):
    """A float written with a fixed text (edge lengths: the shortest text of their 32-bit value)."""

    def __new__(cls, value, text):
        obj = super().__new__(cls, value)
        obj.text = text
        return obj


def dumps(value, indent=0, width=110):
    """JSON with lists and small objects kept on one line when they fit in `width` columns."""
    flat = _flat(value)
    if flat is not None and len(flat) + indent <= width:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [f"{pad}{json.dumps(k)}: {dumps(v, indent + 2, width)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    if isinstance(value, (list, tuple)):
        # Lists of short scalars or short lists wrap several to a line.
        parts = [dumps(v, indent + 2, width) for v in value]
        if all("\n" not in p and len(p) <= 24 for p in parts):
            lines, line = [], ""
            for p in parts:
                if line and len(pad) + len(line) + len(p) + 2 > width:
                    lines.append(line.rstrip())
                    line = ""
                line += p + ", "
            lines.append(line[:-2])
            return "[\n" + ",\n".join(pad + ln.rstrip(",") for ln in lines) + "\n" + " " * indent + "]"
        return "[\n" + ",\n".join(pad + p for p in parts) + "\n" + " " * indent + "]"
    return _flat(value)


def _flat(value):
    if isinstance(value, Raw):
        return value.text
    text = _number_text(value)
    if text is not None:
        return text
    if value is None:
        return "null"
    if isinstance(value, str):
        return json.dumps(value, ensure_ascii=False)
    if isinstance(value, dict):
        parts = []
        for k, v in value.items():
            f = _flat(v)
            if f is None:
                return None
            parts.append(f"{json.dumps(k, ensure_ascii=False)}: {f}")
        return "{" + ", ".join(parts) + "}"
    if isinstance(value, (list, tuple)):
        parts = [_flat(v) for v in value]
        if any(p is None for p in parts):
            return None
        return "[" + ", ".join(parts) + "]"
    raise TypeError(f"cannot write {value!r}")


def json_file(comment, value):
    """A content JSON file: one comment line saying what it is, then the value."""
    return f"// {comment}\n{dumps(value)}\n"


def read_json(path):
    """Reads a content JSON file (with // and /* */ comments)."""
    text = pathlib.Path(path).read_text(encoding="utf-8")
    out, i, n, in_string = [], 0, len(text), False
    while i < n:
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\":
                out.append(text[i + 1])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        elif text.startswith("/*", i):
            i = text.index("*/", i) + 2
            continue
        else:
            out.append(c)
        i += 1
    return json.loads("".join(out))


# ------------------------------------------------------------------------------------------- templates

def template_root(path):
    """The root object of content/templates/<path>.template.json, or None when it does not exist (yet)."""
    file = CONTENT / "templates" / f"{path}.template.json"
    return read_json(file) if file.exists() else None


def _component(obj, cls):
    for c in obj.get("components", []):
        if c.get("class") == cls:
            return c
    return None


def template_tags(path):
    """The LevelObject tags of a template's root ([] when it has none or does not exist)."""
    root = template_root(path)
    lo = _component(root, "LevelObject") if root else None
    return list(lo.get("_tagCollection", [])) if lo else []


def template_road_points(path):
    """Local offsets (x, y) where a template's units stand on the road: the centres of its non-blocking
    NavGraphPoints (the root's own, e.g. the camp's, and its workpoints) and its "PackOut" output points."""
    root = template_root(path)
    if root is None:
        return None
    points = []
    own = _component(root, "NavGraphPoint")
    if own and not own.get("_obstacle", False):
        cx, cy = (own.get("_center") or [0, 0])[:2]
        points.append((cx, cy))
    for child in root.get("children", []):
        pos = (child.get("position") or [0, 0])[:2]
        nav = _component(child, "NavGraphPoint")
        if nav and not nav.get("_obstacle", False):
            cx, cy = (nav.get("_center") or [0, 0])[:2]
            points.append((pos[0] + cx, pos[1] + cy))
        elif child.get("name", "").startswith("PackOut"):
            points.append(tuple(pos))
    return points


def template_obstacles(path):
    """(x, y, radius) of a template's blocking NavGraphPoints, in local units."""
    root = template_root(path)
    out = []
    for child in (root or {}).get("children", []):
        nav = _component(child, "NavGraphPoint")
        if nav and nav.get("_obstacle", False):
            pos = (child.get("position") or [0, 0])[:2]
            cx, cy = (nav.get("_center") or [0, 0])[:2]
            out.append((pos[0] + cx, pos[1] + cy, nav.get("_radius", 0)))
    return out


# ------------------------------------------------------------------------------------------- road graph

def catmull_rom(points, step=ROAD_STEP):
    """Points along the smooth curve through `points`, about `step` units apart (the curve the background
    draws a road along; straight for two points)."""
    px = backgrounds.from_world(points)
    dense = [tuple(p) for p in _densify(px, step * 100)]
    return [(x / 100 - HALF_W, HALF_H - y / 100) for x, y in dense]


def _densify(points, step):
    from velora_art.ground import densify
    return densify(points, step)


class RoadGraph:
    """Vertices and undirected edges, built road by road; baked into the NavGraph arrays at the end."""

    def __init__(self):
        self.vertices = []
        self.edges = []
        self.chains = []  # vertex indices of each drawn road and spur, in order
        self.pinned = set()  # vertices at road points (workpoints): never moved by tidy()

    def vertex(self, p):
        self.vertices.append((float(p[0]), float(p[1])))
        return len(self.vertices) - 1

    def nearest_vertex(self, p, count=None):
        """(index, distance) of the vertex nearest to p among the first `count` (all by default)."""
        best, index = float("inf"), None
        for i, v in enumerate(self.vertices[:count]):
            d = math.dist(v, p)
            if d < best:
                best, index = d, i
        return index, best

    def nearest_edge(self, p, count=None):
        """(edge index, t along it, distance, foot point) of the edge nearest to p among the first `count`."""
        best = (None, 0.0, float("inf"), None)
        for i, (a, b) in enumerate(self.edges[:count]):
            (ax, ay), (bx, by) = self.vertices[a], self.vertices[b]
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / ((dx * dx + dy * dy) or 1)))
            foot = (ax + t * dx, ay + t * dy)
            d = math.dist(foot, p)
            if d < best[2]:
                best = (i, t, d, foot)
        return best

    def split(self, edge, point):
        """Puts a new vertex at `point` on `edge` (which keeps its index for the first half)."""
        a, b = self.edges[edge]
        v = self.vertex(point)
        self.edges[edge] = (a, v)
        self.edges.append((v, b))
        return v

    def attach(self, p, vertices, edges, join=JOIN_DISTANCE):
        """The vertex at p among the first `vertices` vertices and `edges` edges (the roads drawn before): an
        existing vertex within `join`, else a vertex splitting an edge within `join`, else None."""
        v, d = self.nearest_vertex(p, vertices)
        if v is not None and d <= join:
            return v
        e, t, d, foot = self.nearest_edge(p, edges)
        if e is not None and d <= join:
            a, b = self.edges[e]
            if math.dist(self.vertices[a], foot) < 0.05:
                return a
            if math.dist(self.vertices[b], foot) < 0.05:
                return b
            return self.split(e, foot)
        return None

    def add_polyline(self, points):
        """Adds a road through `points` (already dense); each end joins the graph where it touches it."""
        first = self.attach(points[0], len(self.vertices), len(self.edges))
        # The graph before this road (with a split made for its first end): what its last end may join.
        vertices, edges = len(self.vertices), len(self.edges)
        chain = [first if first is not None else self.vertex(points[0])]
        for p in points[1:-1]:
            chain.append(self.vertex(p))
        last = self.attach(points[-1], vertices, edges)
        chain.append(last if last is not None else self.vertex(points[-1]))
        for a, b in zip(chain, chain[1:]):
            if a != b:
                self.edges.append((a, b))
        self.chains.append(chain)

    def road_point(self, p):
        """Makes sure a vertex lies at p (a workpoint or a base point). A point within BEND of a road bends the
        road through it (a vertex near the foot moves onto p, or the nearest edge is split at p); a point up to
        MAX_SPUR away gets a spur. Returns the spur ([foot, p], world) or None."""
        v, d = self.nearest_vertex(p)
        if d <= ON_ROAD:
            self.vertices[v] = (float(p[0]), float(p[1]))
            self.pinned.add(v)
            return None
        e, t, d, foot = self.nearest_edge(p)
        if e is None or d > MAX_SPUR:
            raise LevelError(f"the point ({p[0]:.2f}, {p[1]:.2f}) is {d:.2f} units from every road")
        a, b = self.edges[e]
        if d <= BEND:
            if math.dist(self.vertices[a], foot) < 0.15 and a not in self.pinned:
                v = a
                self.vertices[a] = (float(p[0]), float(p[1]))
            elif math.dist(self.vertices[b], foot) < 0.15 and b not in self.pinned:
                v = b
                self.vertices[b] = (float(p[0]), float(p[1]))
            else:
                v = self.split(e, p)
            self.pinned.add(v)
            return None
        if math.dist(self.vertices[a], foot) < 0.12:
            base = a
        elif math.dist(self.vertices[b], foot) < 0.12:
            base = b
        else:
            base = self.split(e, foot)
        end = self.vertex(p)
        self.pinned.add(end)
        self.edges.append((base, end))
        self.chains.append([base, end])
        return [self.vertices[base], p]

    def tidy(self):
        """Rounds vertices, merges vertices at one place, drops degenerate edges and moves vertices off exactly
        vertical edges (a vertical road is never cut by a blocker)."""
        self.vertices = [(coordinate(x), coordinate(y)) for x, y in self.vertices]
        index, remap, merged = {}, {}, []
        for i, v in enumerate(self.vertices):
            if v not in index:
                index[v] = len(merged)
                merged.append(v)
            remap[i] = index[v]
        self.vertices = merged
        self.pinned = {remap[v] for v in self.pinned}
        seen, edges = set(), []
        for a, b in self.edges:
            a, b = remap[a], remap[b]
            key = (min(a, b), max(a, b))
            if a == b or key in seen:
                continue
            seen.add(key)
            edges.append((a, b))
        self.edges = edges
        chains = []
        for chain in self.chains:
            out = []
            for v in chain:
                if not out or out[-1] != remap[v]:
                    out.append(remap[v])
            if len(out) > 1:
                chains.append(out)
        self.chains = chains
        for _ in range(10):
            moved = False
            for a, b in self.edges:
                if self.vertices[a][0] == self.vertices[b][0]:
                    v = a if b in self.pinned and a not in self.pinned else b
                    x, y = self.vertices[v]
                    self.vertices[v] = (coordinate(x + 0.002), y)
                    moved = True
            if not moved:
                break

    def baked(self):
        """The NavGraph component's fields: vertices, and edges with lengths (32-bit floats of the straight
        distance) and related edges (every other edge sharing a vertex, in index order)."""
        edges = []
        for i, (a, b) in enumerate(self.edges):
            (ax, ay), (bx, by) = self.vertices[a], self.vertices[b]
            length = f32(math.hypot(bx - ax, by - ay))
            related = [j for j, (c, d) in enumerate(self.edges) if j != i and {a, b} & {c, d}]
            edges.append({"_vertex1": a, "_vertex2": b, "_length": Raw(length, f32_text(length)),
                          "_relatedEdges": related})
        return {"_vertices": [[x, y] for x, y in self.vertices], "_edges": edges}


# ------------------------------------------------------------------------------------------- the level

class Placed:
    """One template instance of a level: its scene entry and where its units stand."""

    def __init__(self, name, template_path, position, clear):
        self.name = name
        self.template = template_path
        self.position = position
        self.clear = clear
        self.entry = {}
        self.road_points = []


class Level:
    """A level under construction. Typical use:

        level = Level(1, "Mud on the Doorstep")
        level.road([(-9.8, -1), (-4, -0.6), (2, -1.4)])
        level.camp((-8.6, -0.4))
        level.workers("kit/T_Worker_Hauler", 2)
        level.place("kit/T_Debris_Mud", "Mud 1", (-3, -1.2))
        level.stock(Timber=0, Provisions=10)
        level.goal(level.trigger("ClearLane", objects_count_trigger(["Debris"], "<=", 0)))
        level.star_times(dev=70, three=90, two=130, one=180)
        files = level.build()   # path under content/ -> text
    """

    def __init__(self, number, title, seed=None, density=0.8):
        self.number = number
        self.title = title
        self.seed = seed if seed is not None else number
        self.density = density
        self.roads = []         # world polylines as given
        self.streams = []       # world polylines
        self.props = []         # (piece, x, y, scale, flip) world
        self.clear_spots = []   # (x, y, radius) world
        self.objects = []       # Placed, in scene order
        self.extra_objects = []  # plain scene objects appended after the level objects
        self.extra_road_points = []  # world points that get road vertices (plain scene objects' NavGraphPoints)
        self.assets = {}        # path under assets/ (without suffix) -> (comment, body)
        self.config = {"class": "VeloraLevelConfig", "name": f"Level {number}", "_onLevelResources": [],
                       "_restrictedTasks": [], "_levelPrefixKey": "UI_level_prefix", "_levelNum": str(number),
                       "_developerTime": 0, "_threeStarsTime": 0, "_twoStarsTime": 0, "_oneStarTime": 0,
                       "_winConditions": [], "_bonusTaskTrigger": [], "_restrictedBonuses": [],
                       "_levelStartTrigger": kit_trigger("Trig_BriefingRead"),
                       "_levelEndTrigger": kit_trigger("Trig_LevelComplete")}
        self.camp_name = None
        self.warnings = []
        self.panel_resources = None  # the resource panel's counters; None: the stock's resources

    # ---- names and folders
    @property
    def folder(self):
        """The level's asset folder under assets/ (`levels/level_1`)."""
        return f"levels/level_{self.number}"

    @property
    def scene_name(self):
        return f"Level {self.number}"

    # ---- ground
    def road(self, points, join=True):
        """A road through world points (y up), drawn as a smooth curve; the road graph follows the same curve.
        Its ends join earlier roads they touch (within JOIN_DISTANCE of a vertex or an edge)."""
        self.roads.append(list(points))

    def stream(self, points):
        """A stream through world points (drawn only; roads cross it on bridges or fords)."""
        self.streams.append(list(points))

    def prop(self, piece, x, y, scale=1.0, flip=False):
        """A background prop (a piece of the art kit drawn into the background: trees, bushes, reeds, fences,
        rocks) with its ground point at world (x, y)."""
        self.props.append((piece, x, y, scale, flip))

    def keep_clear(self, x, y, radius):
        """A world spot the background's scatter keeps free (objects get one automatically)."""
        self.clear_spots.append((x, y, radius))

    # ---- objects
    def place(self, template_path, name, position, state=None, tags=None, add_tags=(), components=(),
              road_points=None, clear=1.0, scale=None, **root):
        """A template instance (`kit/T_Debris_Mud`) named `name` (unique in the level) with its ground point at
        world `position`. `state` overrides LevelObject._currentStateName; `tags` replaces and `add_tags` extends
        the template's LevelObject tags; `components` are further root component overrides or additions
        ({"class": ..., field: value}); `road_points` replaces the template's local road points (workpoints,
        base point, output points) that get road vertices; `clear` is the radius the background scatter keeps
        free; other keywords (tag, active, rotation) go onto the root."""
        if any(o.name == name for o in self.objects):
            raise LevelError(f"two objects are named {name!r}")
        p = Placed(name, template_path, (float(position[0]), float(position[1])), clear)
        entry = {"template": template_path, "name": name, "position": [coordinate(position[0]),
                                                                        coordinate(position[1])]}
        if scale is not None:
            entry["scale"] = list(scale)
        entry.update(root)
        overrides = []
        lo = {}
        if state is not None:
            lo["_currentStateName"] = state
        if tags is not None or add_tags:
            base = list(tags) if tags is not None else template_tags(template_path)
            lo["_tagCollection"] = base + [t for t in add_tags if t not in base]
        extra = []
        for c in components:
            if c.get("class") == "LevelObject":
                lo.update({k: v for k, v in c.items() if k != "class"})
            else:
                extra.append(c)
        if lo:
            overrides.append({"class": "LevelObject", **lo})
        overrides += extra
        if overrides:
            entry["components"] = overrides
        p.entry = entry
        local = road_points if road_points is not None else template_road_points(template_path)
        if local is None:
            raise LevelError(f"{name}: the template {template_path} does not exist")
        sx, sy = (scale or (1, 1))[:2]
        p.road_points = [(p.position[0] + x * sx, p.position[1] + y * sy) for x, y in local]
        self.objects.append(p)
        return p

    def camp(self, position, template_path="kit/T_Camp", name="Camp", **kw):
        """The base: a T_Camp instance (engine tag "Main Base") at a road end."""
        self.camp_name = name
        return self.place(template_path, name, position, clear=kw.pop("clear", 1.4), **kw)

    def workers(self, template_path, count, first=1, near=None, state="AtBase"):
        """`count` worker units ("Worker <n>", numbered from `first`) standing at the camp in state "AtBase"."""
        camp = next((o for o in self.objects if o.name == self.camp_name), None)
        if near is None:
            if camp is None:
                raise LevelError("place the camp before the workers")
            near = camp.road_points[0] if camp.road_points else camp.position
        placed = []
        for i in range(count):
            n = first + i
            offset = ((i % 3) - 1) * 0.22
            placed.append(self.place(template_path, f"Worker {n}", (near[0] + offset, near[1] - 0.05 * (i // 3)),
                                     state=state, road_points=[], clear=0))
        return placed

    def scene_object(self, obj, road_point=False):
        """A plain scene object (the object form) added after the level objects; with `road_point` its position
        gets a road vertex (a NavGraphPoint marker such as a tagged place units must reach)."""
        self.extra_objects.append(obj)
        if road_point:
            self.extra_road_points.append(tuple(obj["position"][:2]))
        return obj

    # ---- level assets
    def add_asset(self, name, body, comment):
        """A level-only asset content/assets/levels/level_<N>/<name>.asset.json (its name is the file name);
        returns its reference."""
        path = f"{self.folder}/{name}"
        self.assets[path] = (comment, dict(body))
        return asset(path)

    def trigger(self, purpose, body, comment=None):
        """A level trigger asset `Trig_L<N>_<purpose>` with the given fields (see the *_trigger helpers);
        returns its reference."""
        name = f"Trig_L{self.number}_{purpose}"
        return self.add_asset(name, body, comment or f"Level {self.number} trigger: {purpose}.")

    def task(self, name, body, comment=None):
        """A level-only task asset (`Task_SalvageTimber`, body from task_body()); returns its reference."""
        if not name.startswith("Task_"):
            raise LevelError(f"task names start with Task_: {name}")
        return self.add_asset(name, body, comment or f"Level {self.number} task {name}.")

    # ---- configuration
    def stock(self, **counts):
        """The starting stock: stock(Timber=10, Provisions=5) (kit resources by asset name)."""
        for name, count in counts.items():
            self.config["_onLevelResources"].append({"_resource": resource(name), "_count": count})

    def goal(self, trigger_ref, description=None, cancel=None):
        """A win condition (LevelGoal) completed by the trigger; its text key defaults to goal_l<N>_<n>."""
        n = len(self.config["_winConditions"]) + 1
        goal = {"class": "LevelGoal", "_trigger": trigger_ref}
        if cancel is not None:
            goal["_cancelTrigger"] = cancel
        goal["_goalDescription"] = description or f"goal_l{self.number}_{n}"
        self.config["_winConditions"].append(goal)

    def bonus_goal(self, trigger_ref, description):
        """A bonus goal (the configuration's `_bonusTaskTrigger` list)."""
        self.config["_bonusTaskTrigger"].append({"class": "LevelGoal", "_trigger": trigger_ref,
                                                 "_goalDescription": description})

    def star_times(self, dev, three, two, one):
        """Developer and star times in seconds of level time."""
        self.config.update({"_developerTime": dev, "_threeStarsTime": three, "_twoStarsTime": two,
                            "_oneStarTime": one})

    def restrict_bonuses(self, names=ALL_SLOT_BONUSES):
        """Bonuses the level's bonus buttons do not offer (kit bonus names)."""
        self.config["_restrictedBonuses"] = [kit_bonus(n) for n in names]

    def restrict_tasks(self, refs):
        """Tasks refused on this level (the configuration's `_restrictedTasks`)."""
        self.config["_restrictedTasks"] = list(refs)

    # ---- building
    def graph(self):
        """The road graph: every road densified along its drawn curve, joined where roads meet, with a vertex
        at every object's road points. Returns (graph, spurs) where spurs are the short world paths added to
        reach points off the roads."""
        g = RoadGraph()
        for points in self.roads:
            g.add_polyline(catmull_rom(points))
        spurs = []
        for obj in self.objects:
            for p in obj.road_points:
                try:
                    spur = g.road_point(p)
                except LevelError as error:
                    raise LevelError(f"Level {self.number}, {obj.name}: {error}") from None
                if spur:
                    spurs.append(spur)
        for p in self.extra_road_points:
            spur = g.road_point(p)
            if spur:
                spurs.append(spur)
        g.tidy()
        return g, spurs

    def check_layout(self):
        """Warnings for objects whose ground points sit off screen or too close to one another."""
        warnings = []
        solid = [o for o in self.objects if o.clear > 0]
        for o in solid:
            x, y = o.position
            if abs(x) > HALF_W - 0.3 or abs(y) > HALF_H - 0.3:
                warnings.append(f"{o.name} at ({x}, {y}) is at or beyond the screen edge")
        for i, a in enumerate(solid):
            for b in solid[i + 1:]:
                d = math.dist(a.position, b.position)
                if d < 0.6 * (a.clear + b.clear):
                    warnings.append(f"{a.name} and {b.name} are {d:.2f} units apart")
        return warnings

    def background_svg(self, graph):
        """The composed background (roads, streams, props, scatter kept off the objects)."""
        velora_art.pieces()  # registers the kit's pieces, which the composer copies in
        def px(points):
            return [tuple(p) for p in backgrounds.from_world(points)]
        roads = [px([graph.vertices[v] for v in chain]) for chain in graph.chains]
        streams = [px(points) for points in self.streams]
        props = []
        for piece, x, y, scale, flip in self.props:
            (X, Y), = px([(x, y)])
            props.append((piece, X, Y, scale, flip))
        clear = []
        for o in self.objects:
            if o.clear > 0:
                (X, Y), = px([o.position])
                clear.append((X, Y, o.clear * 100))
        for x, y, r in self.clear_spots:
            (X, Y), = px([(x, y)])
            clear.append((X, Y, r * 100))
        canvas = backgrounds.compose(f"level_{self.number}_background", roads, streams, props, clear,
                                     seed=self.seed, density=self.density,
                                     title=f"Level {self.number} background ({WRITER})")
        return canvas.svg()

    def scene(self, graph):
        """The scene's objects: camera, level, tasks, roads, background, camera centre, then the objects."""
        bg_sprite = asset(f"{self.folder}/background")
        objects = [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"class": "Camera", "_orthographicSize": 5.4, "_backgroundColor": "#8FBF4F"}]},
            {"name": "Level", "components": [{"class": "VeloraLevel",
                                              "_levelConfig": asset(f"{self.folder}/config")}]},
            {"name": "Tasks", "components": [{"class": "TaskManager"}]},
            {"name": "Roads", "components": [{"class": "NavGraph", **graph.baked()}]},
            {"name": "Background", "components": [
                {"class": "SpriteRenderer", "_sprite": bg_sprite, "_sortingLayerName": "Background",
                 "_sortingOrder": 0},
                {"class": "Background"}]},
            {"name": "Camera Center", "components": [{"class": "LevelCameraCenter"}]},
        ]
        objects += [o.entry for o in self.objects]
        objects += self.extra_objects
        self.add_interface(objects)
        return {"objects": objects}

    # ---- the level interface
    def add_interface(self, objects):
        """The level interface (velora_ui): camera components on "Main Camera", then the interface copy, the
        resource panel (the stock's resources unless `panel_resources` names them) and the cursor manager at the
        end of the scene."""
        objects[0]["components"] += level_interface.camera_components()
        resources = self.panel_resources
        if resources is None:
            resources = [r["_resource"]["asset"].rsplit("/", 1)[-1] for r in self.config["_onLevelResources"]]
        objects += level_interface.level_scene_objects(resources)
        objects.append(scene_music_object(LEVEL_MUSIC))

    def build(self):
        """Every file of the level: path relative to content/ -> text."""
        graph, spurs = self.graph()
        self.warnings = self.check_layout()
        n = self.number
        source = f"scripts/lib/velora_levels/level_{n}.py"
        files = {}
        files[f"scenes/levels/Level {n}.scene.json"] = json_file(
            f"Level {n}, \"{self.title}\" (written by {WRITER} from {source}).", self.scene(graph))
        files[f"assets/{self.folder}/config.asset.json"] = json_file(
            f"Level {n} configuration: stock, goals, star times (written by {WRITER}).", self.config)
        for path, (comment, body) in sorted(self.assets.items()):
            files[f"assets/{path}.asset.json"] = json_file(f"{comment} (written by {WRITER})", body)
        files[f"art/levels/level_{n}_background.svg"] = self.background_svg(graph)
        files[f"assets/{self.folder}/background.asset.json"] = json_file(
            f"Sprite of art/levels/level_{n}_background.svg (written by {WRITER}).",
            {"class": "Sprite", "name": f"level_{n}_background", "_file": f"art/levels/level_{n}_background.svg",
             "_pivot": [0.5, 0.5], "_pixelsPerUnit": 100})
        return files


# ------------------------------------------------------------------------------------------- music

# Every chapter I level plays the meadow theme (tools/audio_synth writes it); the switch fades from the map's track.
LEVEL_MUSIC = "audio/music/Mus_Meadow"


def scene_music_object(clip, volume=0.7):
    """The scene's music object: a SceneMusic that asks the audio manager for `clip` when the scene starts."""
    return {"name": "Scene Music", "components": [
        {"class": "SceneMusic", "_musicClip": {"asset": clip}, "_musicVolume": volume, "_musicSwitchType": "Fade"}]}


# ------------------------------------------------------------------------------------------- the command

def level_modules():
    """Level numbers that have a module velora_levels.level_<N>, ascending."""
    here = pathlib.Path(__file__).parent
    return sorted(int(m.group(1)) for f in here.glob("level_*.py") if (m := re.fullmatch(r"level_(\d+)\.py", f.name)))


def build_level(number):
    """Runs velora_levels.level_<N>.build() and returns its Level."""
    import importlib
    module = importlib.import_module(f"velora_levels.level_{number}")
    return module.build()


def main(argv):
    """`scripts/levels [--check] [N ...]`: writes (or, with --check, compares) the files of the given levels (all
    by default). Exit status 0 when everything is written / up to date, 1 otherwise."""
    check = "--check" in argv
    wanted = [a for a in argv if a != "--check"]
    if any(not a.isdigit() for a in wanted):
        print("usage: scripts/levels [--check] [N ...]", file=sys.stderr)
        return 2
    numbers = [int(a) for a in wanted] or level_modules()
    status = 0
    from . import pieces_l1_3
    status |= _write_or_check(pieces_l1_3.files(), check, "")
    for number in numbers:
        try:
            level = build_level(number)
            files = level.build()
        except LevelError as error:
            print(f"Level {number}: {error}", file=sys.stderr)
            status = 1
            continue
        for w in level.warnings:
            print(f"Level {number}: warning: {w}", file=sys.stderr)
        status |= _write_or_check(files, check, f" {number}")
    return status


def _write_or_check(files, check, which):
    """Writes the files that differ from `files` (path under content/ -> text), or with `check` reports them.
    Returns 1 when a file is out of date under `check`, else 0."""
    status = 0
    for rel, text in files.items():
        target = CONTENT / rel
        current = target.read_text(encoding="utf-8") if target.exists() else None
        if current == text:
            continue
        if check:
            print(f"out of date: content/{rel} (run {WRITER}{which})", file=sys.stderr)
            status = 1
        else:
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_text(text, encoding="utf-8")
            print(f"wrote content/{rel}")
    return status
