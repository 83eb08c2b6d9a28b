# Small SVG writing helpers for the art kit: a canvas with gradients and a ground point, shape builders, smooth
# hand-drawn outlines. Output keeps to what the game's SVG rasteriser draws (see docs/art.md, "SVG subset").
import math
import random

from . import palette as pal


def num(value):
    """A coordinate written short: at most two decimals, no trailing zeros."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def attrs(**values):
    out = []
    for key, value in values.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = num(value)
        out.append(f'{name}="{value}"')
    return " ".join(out)


def path(d, fill="none", stroke=pal.OUTLINE, width=2.0, **more):
    join = more.pop("linejoin", "round")
    cap = more.pop("linecap", "round")
    if stroke is None:
        return f'<path d="{d}" {attrs(fill=fill, **more)}/>'
    a = attrs(fill=fill, stroke=stroke, stroke_width=float(width), stroke_linejoin=join, stroke_linecap=cap, **more)
    return f'<path d="{d}" {a}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=None, width=2.0, **more):
    a = attrs(cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), fill=fill, stroke=stroke,
              stroke_width=float(width) if stroke else None, **more)
    return f'<ellipse {a}/>'


def circle(cx, cy, r, fill, stroke=None, width=2.0, **more):
    a = attrs(cx=float(cx), cy=float(cy), r=float(r), fill=fill, stroke=stroke,
              stroke_width=float(width) if stroke else None, **more)
    return f'<circle {a}/>'


def rect(x, y, w, h, fill, stroke=None, width=2.0, rx=0, **more):
    a = attrs(x=float(x), y=float(y), width=float(w), height=float(h), rx=float(rx) if rx else None, fill=fill,
              stroke=stroke, stroke_width=float(width) if stroke else None,
              stroke_linejoin="round" if stroke else None, **more)
    return f'<rect {a}/>'


def line(x1, y1, x2, y2, stroke=pal.OUTLINE, width=2.0, **more):
    return path(f"M{num(x1)} {num(y1)} L{num(x2)} {num(y2)}", stroke=stroke, width=width, **more)


def group(children, transform=None, opacity=None):
    body = "".join(children) if isinstance(children, (list, tuple)) else children
    return f'<g {attrs(transform=transform, opacity=opacity)}>{body}</g>'


def shadow(cx, cy, rx, ry, strength=1.0):
    """The soft contact shadow every standing object has: two nested ellipses, darker in the middle."""
    return (ellipse(cx, cy, rx, ry, pal.SHADOW, fill_opacity=num(0.16 * strength)) +
            ellipse(cx, cy, rx * 0.72, ry * 0.7, pal.SHADOW, fill_opacity=num(0.14 * strength)))


def poly_d(points, closed=True):
    d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def smooth_d(points, closed=True, tension=1.0):
    """A path through `points` with Catmull-Rom curves, for soft, hand-drawn outlines."""
    n = len(points)
    if n < 3:
        return poly_d(points, closed)
    d = [f"M{num(points[0][0])} {num(points[0][1])}"]
    count = n if closed else n - 1
    for i in range(count):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[n - 1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d.append(f"C{num(c1[0])} {num(c1[1])} {num(c2[0])} {num(c2[1])} {num(p2[0])} {num(p2[1])}")
    return " ".join(d) + (" Z" if closed else "")


def blob_points(cx, cy, rx, ry, count=9, jitter=0.12, seed=1, start=0.0, squash_bottom=0.0):
    """Points round an ellipse, each pushed in or out a little (repeatably, by `seed`)."""
    rng = random.Random(seed)
    out = []
    for i in range(count):
        a = start + 2 * math.pi * i / count
        k = 1 + rng.uniform(-jitter, jitter)
        y = math.sin(a) * ry * k
        if y > 0 and squash_bottom:
            y *= 1 - squash_bottom
        out.append((cx + math.cos(a) * rx * k, cy + y))
    return out


def blob(cx, cy, rx, ry, fill, stroke=pal.OUTLINE, width=2.0, count=9, jitter=0.12, seed=1, squash_bottom=0.0,
         **more):
    return path(smooth_d(blob_points(cx, cy, rx, ry, count, jitter, seed, squash_bottom=squash_bottom)), fill=fill,
                stroke=stroke, width=width, **more)


class Canvas:
    """One picture: a size in pixels (100 per world unit), a ground point (the sprite pivot) and its markup.

    Gradient ids are prefixed with the picture's name, so pictures can be merged into one document (contact
    sheets, composed backgrounds) without their ids clashing."""

    def __init__(self, name, width, height, ground=None, title=""):
        self.name = name
        self.width = width
        self.height = height
        self.ground = ground if ground is not None else (width / 2, height)
        self.title = title
        self.defs = {}
        self.body = []
        self._count = 0

    def _id(self):
        self._count += 1
        return f"{self.name}_g{self._count}"

    def linear(self, stops, x1="0%", y1="0%", x2="0%", y2="100%"):
        """A linear gradient (vertical by default); stops are (offset 0..1, colour[, opacity])."""
        gid = self._id()
        self.defs[gid] = (f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">' +
                          _stops(stops) + "</linearGradient>")
        return f"url(#{gid})"

    def radial(self, stops, cx="50%", cy="50%", r="50%"):
        gid = self._id()
        self.defs[gid] = (f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">' + _stops(stops) +
                          "</radialGradient>")
        return f"url(#{gid})"

    def add(self, *parts):
        for part in parts:
            if isinstance(part, (list, tuple)):
                self.body.extend(part)
            else:
                self.body.append(part)
        return self

    def pivot(self):
        """The ground point as a sprite pivot: (0, 0) bottom-left, (1, 1) top-right."""
        return (round(self.ground[0] / self.width, 4), round(1 - self.ground[1] / self.height, 4))

    def fragment(self):
        """(defs, body) for merging into another document."""
        return dict(self.defs), "".join(self.body)

    def svg(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(self.width)}" height="{num(self.height)}" '
                f'viewBox="0 0 {num(self.width)} {num(self.height)}">\n')
        title = f"  <!-- {self.title} -->\n" if self.title else ""
        defs = ("  <defs>\n" + "".join(f"    {d}\n" for d in self.defs.values()) + "  </defs>\n") if self.defs else ""
        body = "".join(f"  {b}\n" for b in self.body)
        return head + title + defs + body + "</svg>\n"


def _stops(stops):
    out = []
    for stop in stops:
        offset, colour = stop[0], stop[1]
        opacity = f' stop-opacity="{num(stop[2])}"' if len(stop) > 2 else ""
        out.append(f'<stop offset="{num(offset * 100)}%" stop-color="{colour}"{opacity}/>')
    return "".join(out)
