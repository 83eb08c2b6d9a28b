# Rasterises SVG text to PNG bytes: with the game's own loader (SDL2_image, through ctypes) when it is
# installed, so contact sheets show what players see, else with rsvg-convert.
import ctypes
import ctypes.util
import shutil
import struct
import subprocess
import zlib

_ABGR8888 = 0x16762004  # SDL_PIXELFORMAT_ABGR8888: bytes R, G, B, A in memory


class _Surface(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_uint32), ("format", ctypes.c_void_p), ("w", ctypes.c_int), ("h", ctypes.c_int),
                ("pitch", ctypes.c_int), ("pixels", ctypes.c_void_p)]


class _Sdl:
    def __init__(self):
        self.sdl = ctypes.CDLL(ctypes.util.find_library("SDL2-2.0") or "libSDL2-2.0.so.0")
        self.img = ctypes.CDLL(ctypes.util.find_library("SDL2_image-2.0") or "libSDL2_image-2.0.so.0")
        self.sdl.SDL_RWFromConstMem.restype = ctypes.c_void_p
        self.sdl.SDL_RWFromConstMem.argtypes = [ctypes.c_char_p, ctypes.c_int]
        self.img.IMG_LoadSizedSVG_RW.restype = ctypes.c_void_p
        self.img.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.sdl.SDL_ConvertSurfaceFormat.restype = ctypes.c_void_p
        self.sdl.SDL_ConvertSurfaceFormat.argtypes = [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_uint32]
        self.sdl.SDL_FreeSurface.argtypes = [ctypes.c_void_p]

    def render(self, data, width, height):
        rw = self.sdl.SDL_RWFromConstMem(data, len(data))
        surface = self.img.IMG_LoadSizedSVG_RW(rw, width, height)
        if not surface:
            raise RuntimeError("SDL2_image could not read the SVG")
        converted = self.sdl.SDL_ConvertSurfaceFormat(surface, _ABGR8888, 0)
        self.sdl.SDL_FreeSurface(surface)
        s = _Surface.from_address(converted)
        pixels = ctypes.string_at(s.pixels, s.pitch * s.h)
        w, h, pitch = s.w, s.h, s.pitch
        self.sdl.SDL_FreeSurface(converted)
        return png(w, h, b"".join(pixels[y * pitch:y * pitch + w * 4] for y in range(h)))


_sdl = None


def engine_available():
    global _sdl
    if _sdl is None:
        try:
            _sdl = _Sdl()
        except OSError:
            _sdl = False
    return bool(_sdl)


def png(width, height, rgba):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\0" + rgba[y * width * 4:(y + 1) * width * 4] for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def rasterise(svg_text, width, height, engine=True):
    """PNG bytes of `svg_text` drawn at width × height pixels."""
    data = svg_text.encode("utf-8")
    if engine and engine_available():
        return _sdl.render(data, width, height)
    if shutil.which("rsvg-convert") is None:
        raise SystemExit("neither SDL2_image nor rsvg-convert is available")
    return subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height)], input=data, check=True,
                          capture_output=True).stdout


def touches_edge(svg_text, width, height, alpha=128):
    """Whether the picture, drawn with the game's loader at its own size, has visible pixels on its outermost
    rows or columns, i.e. is probably cut off by its canvas. None when SDL2_image is not available."""
    if not engine_available():
        return None
    data = svg_text.encode("utf-8")
    rw = _sdl.sdl.SDL_RWFromConstMem(data, len(data))
    surface = _sdl.img.IMG_LoadSizedSVG_RW(rw, width, height)
    if not surface:
        return None
    converted = _sdl.sdl.SDL_ConvertSurfaceFormat(surface, _ABGR8888, 0)
    _sdl.sdl.SDL_FreeSurface(surface)
    s = _Surface.from_address(converted)
    pixels = ctypes.string_at(s.pixels, s.pitch * s.h)
    w, h, pitch = s.w, s.h, s.pitch
    _sdl.sdl.SDL_FreeSurface(converted)
    rows = (0, h - 1)
    edge = [pixels[y * pitch + x * 4 + 3] for y in rows for x in range(w)]
    edge += [pixels[y * pitch + x * 4 + 3] for y in range(h) for x in (0, w - 1)]
    return max(edge) > alpha
