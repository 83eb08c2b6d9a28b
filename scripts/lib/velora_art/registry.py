# The list of every art piece the kit writes: where its SVG goes, how it is drawn, and how it is shown on a
# contact sheet. Piece modules register themselves when imported (velora_art.pieces()).
from dataclasses import dataclass, field
from typing import Callable


@dataclass
class Piece:
    path: str                    # under content/, e.g. "art/kit/huts/hut_broken.svg"
    make: Callable               # () -> svg.Canvas
    sheet: str                   # contact sheet the piece appears on
    row: str                     # row label on that sheet (pieces of one object share a row)
    label: str                   # caption under the picture (usually the state name)
    kind: str = "object"         # object | part | icon | ground | effect | background
    extra: dict = field(default_factory=dict)  # e.g. rig joint data, written to the catalogue

    @property
    def stem(self):
        return self.path.rsplit("/", 1)[-1][:-4]


PIECES: list = []


def register(path, make, sheet, row, label, kind="object", **extra):
    PIECES.append(Piece(path, make, sheet, row, label, kind, extra))


def kit(category, name):
    return f"art/kit/{category}/{name}.svg"


def chapter1(name):
    return f"art/chapter1/{name}.svg"
