# Checks that an SVG keeps to the subset the game's rasteriser draws the same way as rsvg-convert: no <use>,
# <text>, filters, clip paths, masks, patterns, embedded pictures, style sheets or nested <svg>, and
# gradient geometry in percentages (bare fractions are misread in-game: the gradient collapses to one colour).
import re
import xml.etree.ElementTree as ET

FORBIDDEN = {"use", "text", "tspan", "filter", "clipPath", "mask", "pattern", "image", "style", "symbol",
             "foreignObject", "switch", "marker"}
GRADIENT_GEOMETRY = {"linearGradient": ("x1", "y1", "x2", "y2"), "radialGradient": ("cx", "cy", "r", "fx", "fy")}
NUMBER = re.compile(r"^-?[0-9.]+$")


def local(tag):
    return tag.rsplit("}", 1)[-1]


def check(text):
    """Problems of one SVG document, as readable lines (empty when it is fine)."""
    try:
        root = ET.fromstring(text)
    except ET.ParseError as error:
        return [f"not well-formed XML: {error}"]
    problems = []
    if local(root.tag) != "svg":
        problems.append("the root element is not <svg>")
    for attr in ("width", "height", "viewBox"):
        if attr not in root.attrib:
            problems.append(f"the root <svg> has no {attr}")
    for element in root.iter():
        tag = local(element.tag)
        if element is not root and tag == "svg":
            problems.append("nested <svg>")
        if tag in FORBIDDEN:
            problems.append(f"<{tag}> is not drawn in-game")
        if tag in GRADIENT_GEOMETRY and element.get("gradientUnits") != "userSpaceOnUse":
            for attr in GRADIENT_GEOMETRY[tag]:
                value = element.get(attr)
                if value is not None and NUMBER.match(value) and float(value) != 0:
                    problems.append(f"<{tag} id={element.get('id')}> {attr}=\"{value}\": write it as a percentage")
        href = element.get("href") or element.get("{http://www.w3.org/1999/xlink}href")
        if href is not None and not href.startswith("#"):
            problems.append(f"<{tag}> refers to another file ({href})")
    return problems
