# Rendering, encoding and checking the synthesised audio: every music track and sound effect is rendered from
# code, stored as Ogg Vorbis under content/audio/ with an AudioClip asset under content/assets/audio/, and listed
# in a manifest with the hash of the code that made it and of the samples it rendered.
import array
import hashlib
import io
import json
import math
import pathlib
import shutil
import subprocess
import sys
import tempfile
import wave

from . import dsp, music, sfx

PACKAGE = pathlib.Path(__file__).resolve().parent
ROOT = PACKAGE.parent.parent
CONTENT = ROOT / "content"
MANIFEST = CONTENT / "audio" / "synth_manifest.json"
MARK = "(written by tools/audio_synth/synth)"
QUALITY = {"music": 3, "sfx": 4}  # Vorbis quality of the encoder
PEAK_DB = {"music": -3.0, "sfx": -6.0, "ambient": -12.0}


class Sound:
    """One output: where it goes, how it is made and what it must look like."""

    def __init__(self, name, kind, make, loops, description):
        self.name, self.kind, self.make, self.loops, self.description = name, kind, make, loops, description

    @property
    def folder(self):
        return "music" if self.kind == "music" else "sfx"

    @property
    def file(self):
        return f"audio/{self.folder}/{self.name}.ogg"

    @property
    def asset_path(self):
        return CONTENT / "assets" / "audio" / self.folder / f"{self.name}.asset.json"

    @property
    def peak_db(self):
        return PEAK_DB[self.kind]

    def asset_text(self):
        value = {"class": "AudioClip", "name": self.name, "_file": self.file}
        return f"// {self.name}: {self.description} {MARK}\n" + json.dumps(value) + "\n"


def catalogue():
    out = [Sound(name, "music", make, True, text) for name, (make, text) in music.TRACKS.items()]
    for name, (make, loops, text) in sfx.SOUNDS.items():
        kind = "ambient" if name in ("Sfx_River", "Sfx_Meadow") else "sfx"
        out.append(Sound(name, kind, make, loops, text))
    return out


def source_hash():
    """The hash of the synthesiser's code: any change to it makes every output out of date."""
    digest = hashlib.sha256()
    for path in sorted(PACKAGE.glob("*.py")):
        digest.update(path.name.encode())
        digest.update(path.read_bytes())
    return digest.hexdigest()


def pcm16(samples):
    pcm = array.array("h", (max(-32767, min(32767, int(round(s * 32767)))) for s in samples))
    if sys.byteorder != "little":
        pcm.byteswap()
    return pcm.tobytes()


def render(sound):
    samples = dsp.normalise(sound.make(), sound.peak_db)
    if not sound.loops:
        samples = dsp.ramp_out(dsp.ramp_in(samples, 0.001), 0.01)
    return pcm16(samples)


def wav_bytes(pcm):
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(dsp.RATE)
        out.writeframes(pcm)
    return buffer.getvalue()


def sox():
    found = shutil.which("sox")
    if not found:
        sys.exit("error: sox is needed to encode and check the Ogg Vorbis files (Debian package sox)")
    return found


def encode(pcm, target, quality):
    target.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        wav = pathlib.Path(folder) / "in.wav"
        wav.write_bytes(wav_bytes(pcm))
        # -R: repeatable (no random stream serial), so the same samples give the same file.
        subprocess.run([sox(), "-R", "-q", str(wav), "-C", str(quality), str(target)], check=True)


def decode(path):
    """The samples of an encoded file as floats in [-1, 1] (mono, at the file's rate)."""
    raw = subprocess.run([sox(), "-q", str(path), "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-L", "-"],
                         check=True, capture_output=True).stdout
    pcm = array.array("h")
    pcm.frombytes(raw[: len(raw) // 2 * 2])
    if sys.byteorder != "little":
        pcm.byteswap()
    return [v / 32767 for v in pcm]


# ---- What a shipped file must look like ----


def db(value):
    return 20 * math.log10(value) if value > 0 else -math.inf


def analyse(samples):
    """Peak and RMS (dBFS), DC offset, the jump from the last sample to the first, and the 99.9th percentile of the
    sample-to-sample steps inside (what the loop point is compared with)."""
    n = len(samples)
    steps = sorted(abs(samples[i + 1] - samples[i]) for i in range(n - 1))
    return {
        "peak_db": db(dsp.peak(samples)),
        "rms_db": db(math.sqrt(math.fsum(s * s for s in samples) / n)) if n else -math.inf,
        "dc": math.fsum(samples) / n if n else 0.0,
        "seam": abs(samples[0] - samples[-1]) if n else 0.0,
        "step_p999": steps[int(len(steps) * 0.999)] if steps else 0.0,
        "edges": max(abs(samples[0]), abs(samples[-1])) if n else 0.0,
        "seconds": n / dsp.RATE,
    }


def problems_of(sound, samples):
    """What is wrong with one decoded file, as readable lines."""
    a = analyse(samples)
    out = []
    name = sound.name
    if a["peak_db"] > -1.0:
        out.append(f"{name}: peak {a['peak_db']:.1f} dBFS (clips or nearly: at most -1)")
    if a["peak_db"] < sound.peak_db - 2.0:
        out.append(f"{name}: peak {a['peak_db']:.1f} dBFS (wanted about {sound.peak_db})")
    if abs(a["dc"]) > 0.002:
        out.append(f"{name}: DC offset {a['dc']:.4f}")
    if sound.kind == "music":
        if not 60.0 <= a["seconds"] <= 90.0:
            out.append(f"{name}: {a['seconds']:.1f} s long (wanted 60 to 90)")
        if not -22.0 <= a["rms_db"] <= -12.0:
            out.append(f"{name}: loudness {a['rms_db']:.1f} dBFS RMS (wanted -22 to -12)")
    if sound.loops:
        # The join must be no larger a step than the signal itself takes (a click stands well above that).
        if a["seam"] > 1.5 * max(a["step_p999"], 0.01):
            out.append(f"{name}: the loop point jumps by {a['seam']:.3f} (inside: {a['step_p999']:.3f}) — a click")
    elif a["edges"] > 0.02:
        out.append(f"{name}: starts or ends away from silence ({a['edges']:.3f}) — a click")
    return out
