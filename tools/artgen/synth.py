"""The sound synthesiser: a WAV clip for every sound of a sound list, from a handful of kinds.

Sound list, one sound a line ('#' starts a comment, also ' #' to the end of a line):
    name kind seconds
kind is one of gunshot, shotgun, click, coin, beep, explosion, reload, growl, hit; the clip is exactly
`seconds` long (rounded to whole samples), since game timing is taken from clip lengths. Each clip's
noise is seeded by its name, so the same list gives byte-identical files.
"""

import io
import math
import random
import struct
import wave
import zlib

SAMPLE_RATE = 22050
SOUND_KINDS = ["gunshot", "shotgun", "click", "coin", "beep", "explosion", "reload", "growl", "hit"]


def stable_hash(text):
    return zlib.crc32(text.encode("utf-8")) & 0xFFFFFFFF


def envelope(t, attack, decay):
    return min(1.0, t / attack) * math.exp(-t / decay) if attack > 0 else math.exp(-t / decay)


def synthesise(kind, count, rng, rate=SAMPLE_RATE):
    """count samples in [-1, 1] for the kind; the last few fade to silence so clips never click."""
    out = []
    low = 0.0
    for i in range(count):
        t = i / rate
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
    fade = min(count, int(0.005 * rate))
    for k in range(fade):
        out[count - 1 - k] *= k / fade
    return out


def wav_bytes(samples, bits=16, rate=SAMPLE_RATE):
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(bits // 8)
        w.setframerate(rate)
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


def read_sound_list(path, warn):
    """The entries of a sound list; bad lines are reported through warn(text) and skipped."""
    entries = []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = "" if raw.lstrip().startswith("#") else raw.split(" #", 1)[0].strip()
            if not line:
                continue
            try:
                entries.append(parse_sound_line(line))
            except ValueError as error:
                warn("%s:%d: %s; line skipped" % (path, number, error))
    return entries


def clip_bytes(entry, rate=SAMPLE_RATE, bits=16):
    """The WAV file of one sound-list entry."""
    count = max(1, round(entry["seconds"] * rate))
    rng = random.Random(stable_hash(entry["name"]))
    return wav_bytes(synthesise(entry["kind"], count, rng, rate), bits, rate)
