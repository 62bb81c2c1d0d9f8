#!/usr/bin/env python3
"""Placeholder art and sound for Vortane.

Makes a flat icon (a coloured shape with a short label) for every sprite name in a sprite list, and
a synthesised WAV clip for every sound in a sound list. Standard library only, and deterministic:
the same lists give byte-identical files, so the build can run it every time and only changed files
are rewritten.

Sprite list, one sprite a line ('#' starts a comment):
    name [shape=circle|square|rounded|diamond|triangle|ring|frame] [color=#RRGGBB] [label=TEXT] [size=PIXELS]
Missing options are derived from the name (shape and colour from a hash, label from its initials).

Sound list, one sound a line:
    name kind seconds
kind is one of gunshot, shotgun, click, coin, beep, explosion, reload, growl, hit; the clip is exactly
`seconds` long (rounded to whole samples), since game timing is taken from clip lengths.

Usage: artgen.py [--sprites FILE] [--sounds FILE] --out DIR [--sprite-dir NAME] [--sound-dir NAME]
                 [--rate HZ] [--bits 8|16]
Writes DIR/<sprite-dir>/<name>.png and DIR/<sound-dir>/<name>.wav ("sprites" and "sounds" by default), mono
at --rate samples per second (22050 by default) and --bits per sample (16 by default). Bad lines
are reported and skipped.
"""

import argparse
import math
import os
import random
import struct
import sys
import wave
import zlib

SAMPLE_RATE = 22050

# 5x7 capitals, digits and a few signs; each row is 5 bits, most significant bit on the left.
FONT = {
    "A": [0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11], "B": [0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E],
    "C": [0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E], "D": [0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E],
    "E": [0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F], "F": [0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10],
    "G": [0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F], "H": [0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11],
    "I": [0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E], "J": [0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C],
    "K": [0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11], "L": [0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F],
    "M": [0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11], "N": [0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11],
    "O": [0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E], "P": [0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10],
    "Q": [0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D], "R": [0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11],
    "S": [0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E], "T": [0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04],
    "U": [0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E], "V": [0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04],
    "W": [0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A], "X": [0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11],
    "Y": [0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04], "Z": [0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F],
    "0": [0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E], "1": [0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E],
    "2": [0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F], "3": [0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E],
    "4": [0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02], "5": [0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E],
    "6": [0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E], "7": [0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08],
    "8": [0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E], "9": [0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C],
    "$": [0x04, 0x0F, 0x14, 0x0E, 0x05, 0x1E, 0x04], "+": [0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00],
    "-": [0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00], "!": [0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04],
    "?": [0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04], "x": [0x00, 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11],
    " ": [0x00] * 7,
}

SHAPES = ["circle", "square", "rounded", "diamond", "triangle", "ring"]
ALL_SHAPES = SHAPES + ["frame"]
PALETTE = [
    (0xE5, 0x3B, 0x3B), (0xF2, 0x9E, 0x1F), (0xF2, 0xC2, 0x00), (0x4C, 0xAF, 0x50), (0x26, 0xA6, 0x9A),
    (0x21, 0x96, 0xF3), (0x3F, 0x51, 0xB5), (0x9C, 0x27, 0xB0), (0xE9, 0x1E, 0x63), (0x79, 0x55, 0x48),
    (0x60, 0x7D, 0x8B), (0x8B, 0xC3, 0x4A),
]
SOUND_KINDS = ["gunshot", "shotgun", "click", "coin", "beep", "explosion", "reload", "growl", "hit"]


def warn(message):
    print("artgen: " + message, file=sys.stderr)


def stable_hash(text):
    return zlib.crc32(text.encode("utf-8")) & 0xFFFFFFFF


def write_if_changed(path, data):
    """Rewrites the file only when its bytes change, so builds that depend on it stay up to date."""
    try:
        with open(path, "rb") as existing:
            if existing.read() == data:
                return False
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + ".tmp"
    with open(temporary, "wb") as out:
        out.write(data)
    os.replace(temporary, path)
    return True


# ---------------------------------------------------------------------------------------------- PNG

def png_bytes(width, height, rgba_rows):
    """rgba_rows: list of bytearrays, top row first, 4 bytes a pixel."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def parse_color(text):
    text = text.lstrip("#")
    if len(text) != 6:
        raise ValueError("colour must be #RRGGBB")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def inside(shape, x, y):
    """x, y in [-1, 1], y up. True when the point is in the shape."""
    if shape == "circle":
        return x * x + y * y <= 0.9 * 0.9
    if shape == "square":
        return abs(x) <= 0.85 and abs(y) <= 0.85
    if shape == "rounded" or shape == "frame":
        r, e = 0.3, 0.9
        dx, dy = max(abs(x) - (e - r), 0.0), max(abs(y) - (e - r), 0.0)
        outer = abs(x) <= e and abs(y) <= e and dx * dx + dy * dy <= r * r
        if shape == "rounded":
            return outer
        return outer and not (abs(x) <= 0.62 and abs(y) <= 0.62)
    if shape == "diamond":
        return abs(x) + abs(y) <= 0.92
    if shape == "triangle":
        return -0.8 <= y <= 0.85 and abs(x) <= (0.85 - y) * 0.55
    if shape == "ring":
        d = x * x + y * y
        return 0.5 * 0.5 <= d <= 0.9 * 0.9
    return abs(x) <= 0.85 and abs(y) <= 0.85


def label_mask(label, size):
    """Pixels (x, y from the top) covered by the label, centred in a size x size icon."""
    label = "".join(ch if ch in FONT else ("?" if ch.upper() not in FONT else ch.upper()) for ch in label)[:4]
    if not label:
        return set()
    columns = len(label) * 6 - 1
    scale = max(1, min(int(size * 0.6) // columns, int(size * 0.45) // 7))
    left = (size - columns * scale) // 2
    top = (size - 7 * scale) // 2
    covered = set()
    for index, ch in enumerate(label):
        rows = FONT[ch]
        for row in range(7):
            for col in range(5):
                if rows[row] & (0x10 >> col):
                    for sy in range(scale):
                        for sx in range(scale):
                            covered.add((left + (index * 6 + col) * scale + sx, top + row * scale + sy))
    return covered


def icon(shape, color, label, size):
    samples = 4  # per axis, for smooth edges
    luminance = 0.2126 * color[0] + 0.7152 * color[1] + 0.0722 * color[2]
    ink = (20, 20, 20) if luminance > 150 else (255, 255, 255)
    text = label_mask(label, size) if shape != "frame" else set()
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            if (px, py) in text:
                row += bytes((*ink, 255))
                continue
            hits = 0
            for sy in range(samples):
                for sx in range(samples):
                    x = ((px + (sx + 0.5) / samples) / size) * 2.0 - 1.0
                    y = 1.0 - ((py + (sy + 0.5) / samples) / size) * 2.0
                    hits += inside(shape, x, y)
            alpha = round(255 * hits / (samples * samples))
            row += bytes((*color, alpha)) if alpha else bytes(4)
        rows.append(row)
    return png_bytes(size, size, rows)


def default_label(name):
    words = [w for w in name.replace("-", "_").split("_") if w]
    if not words:
        return "?"
    if len(words) == 1:
        return words[0][:3].upper()
    return "".join(w[0] for w in words[-3:]).upper()


def parse_sprite_line(line):
    parts = line.split()
    entry = {"name": parts[0]}
    for option in parts[1:]:
        if "=" not in option:
            raise ValueError("option '%s' is not key=value" % option)
        key, value = option.split("=", 1)
        if key == "shape":
            if value not in ALL_SHAPES:
                raise ValueError("unknown shape '%s'" % value)
            entry["shape"] = value
        elif key == "color":
            entry["color"] = parse_color(value)
        elif key == "label":
            entry["label"] = value
        elif key == "size":
            entry["size"] = int(value)
            if not 8 <= entry["size"] <= 512:
                raise ValueError("size must be 8..512")
        else:
            raise ValueError("unknown option '%s'" % key)
    h = stable_hash(entry["name"])
    entry.setdefault("shape", SHAPES[h % len(SHAPES)])
    entry.setdefault("color", PALETTE[(h // len(SHAPES)) % len(PALETTE)])
    entry.setdefault("label", default_label(entry["name"]))
    entry.setdefault("size", 64)
    return entry


# ---------------------------------------------------------------------------------------------- WAV

def envelope(t, attack, decay):
    return min(1.0, t / attack) * math.exp(-t / decay) if attack > 0 else math.exp(-t / decay)


def synthesise(kind, count, rng):
    """count samples in [-1, 1] for the kind; the last few fade to silence so clips never click."""
    out = []
    low = 0.0
    for i in range(count):
        t = i / SAMPLE_RATE
        if kind in ("gunshot", "shotgun"):
            noise = rng.uniform(-1, 1)
            low += (noise - low) * (0.08 if kind == "shotgun" else 0.2)  # one-pole low-pass
            thump = math.sin(2 * math.pi * (110 - 60 * min(t * 8, 1)) * t)
            decay = 0.09 if kind == "shotgun" else 0.05
            v = (0.6 * noise + 0.8 * low) * envelope(t, 0.001, decay) + 0.5 * thump * envelope(t, 0.001, 0.04)
        elif kind == "click":
            v = math.sin(2 * math.pi * 1800 * t) * envelope(t, 0.0005, 0.008)
        elif kind == "coin":
            freq = 987.77 if t < 0.08 else 1318.51  # B5 then E6
            start = 0.0 if t < 0.08 else 0.08
            v = 0.7 * math.sin(2 * math.pi * freq * t) * envelope(t - start, 0.002, 0.15)
        elif kind == "beep":
            v = 0.5 * (1 if math.sin(2 * math.pi * 880 * t) >= 0 else -1) * envelope(t, 0.002, 0.2)
        elif kind == "explosion":
            noise = rng.uniform(-1, 1)
            low += (noise - low) * 0.03
            v = 2.5 * low * envelope(t, 0.005, 0.35)
        elif kind == "reload":
            phase = t % 0.18
            v = math.sin(2 * math.pi * 2400 * phase) * envelope(phase, 0.0005, 0.01) + 0.3 * rng.uniform(-1, 1) * envelope(phase, 0.0005, 0.004)
        elif kind == "growl":
            freq = 85 + 12 * math.sin(2 * math.pi * 6 * t)
            saw = 2 * ((freq * t) % 1.0) - 1
            noise = rng.uniform(-1, 1)
            low += (noise - low) * 0.1
            v = (0.5 * saw + 0.4 * low) * min(1.0, t / 0.05)
        elif kind == "hit":
            noise = rng.uniform(-1, 1)
            v = (0.5 * noise + 0.6 * math.sin(2 * math.pi * 180 * t)) * envelope(t, 0.001, 0.03)
        else:
            v = 0.5 * math.sin(2 * math.pi * 440 * t)
        out.append(v)
    fade = min(count, int(0.005 * SAMPLE_RATE))
    for k in range(fade):
        out[count - 1 - k] *= k / fade
    return out


def wav_bytes(samples, bits=16):
    import io
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(bits // 8)
        w.setframerate(SAMPLE_RATE)
        if bits == 8:  # 8-bit WAV samples are unsigned, silence at 128
            w.writeframes(bytes(128 + int(max(-1.0, min(1.0, s)) * 125) for s in samples))
        else:
            w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))
    return buffer.getvalue()


def parse_sound_line(line):
    parts = line.split()
    if len(parts) != 3:
        raise ValueError("expected: name kind seconds")
    name, kind, seconds = parts[0], parts[1], float(parts[2])
    if kind not in SOUND_KINDS:
        raise ValueError("unknown kind '%s' (known: %s)" % (kind, ", ".join(SOUND_KINDS)))
    if not 0.0 < seconds <= 30.0:
        raise ValueError("seconds must be in (0, 30]")
    return {"name": name, "kind": kind, "seconds": seconds}


# --------------------------------------------------------------------------------------------- main

def read_list(path, parse):
    entries = []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            # A comment is a line starting with '#', or ' #' to the end (colours use '#' too).
            line = "" if raw.lstrip().startswith("#") else raw.split(" #", 1)[0].strip()
            if not line:
                continue
            try:
                entries.append(parse(line))
            except ValueError as error:
                warn("%s:%d: %s; line skipped" % (path, number, error))
    return entries


def main(argv):
    global SAMPLE_RATE
    parser = argparse.ArgumentParser(description="Generates placeholder icons and sounds.")
    parser.add_argument("--sprites", help="sprite list file")
    parser.add_argument("--sounds", help="sound list file")
    parser.add_argument("--out", required=True, help="output folder")
    parser.add_argument("--sprite-dir", default="sprites", help="subfolder of --out for the sprites")
    parser.add_argument("--sound-dir", default="sounds", help="subfolder of --out for the sounds")
    parser.add_argument("--rate", type=int, default=SAMPLE_RATE, help="sound samples per second")
    parser.add_argument("--bits", type=int, choices=(8, 16), default=16, help="bits per sound sample")
    args = parser.parse_args(argv)
    SAMPLE_RATE = args.rate
    written = 0
    if args.sprites:
        for entry in read_list(args.sprites, parse_sprite_line):
            data = icon(entry["shape"], entry["color"], entry["label"], entry["size"])
            written += write_if_changed(os.path.join(args.out, args.sprite_dir, entry["name"] + ".png"), data)
    if args.sounds:
        for entry in read_list(args.sounds, parse_sound_line):
            count = max(1, round(entry["seconds"] * SAMPLE_RATE))
            rng = random.Random(stable_hash(entry["name"]))
            data = wav_bytes(synthesise(entry["kind"], count, rng), args.bits)
            written += write_if_changed(os.path.join(args.out, args.sound_dir, entry["name"] + ".wav"), data)
    print("artgen: %d file(s) written to %s" % (written, args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
