# The Velora art kit: palette, SVG helpers and every piece of the chapter I kit (see docs/art.md).
import importlib

from . import registry

# Piece modules, in contact-sheet order; each has register_all().
MODULES = ["icons", "units", "kit", "buildings", "producers", "chapter1", "ground", "effects", "backgrounds", "ui",
           "menu"]


def pieces():
    """Every registered piece (modules are imported, and register, once)."""
    if not registry.PIECES:
        for name in MODULES:
            importlib.import_module(f"{__name__}.{name}").register_all()
    return registry.PIECES
