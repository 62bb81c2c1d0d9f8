"""SVG to PNG for the picture generator: librsvg's rsvg-convert draws the picture, then the PNG it
writes is decoded and encoded again here, so the committed bytes depend only on the pixels (not on
the libpng or zlib build rsvg-convert links, nor on the ancillary chunks it adds).

An image here is (width, height, pixels): pixels is one bytearray of straight (not premultiplied)
RGBA, top row first, 4 bytes a pixel.
"""

import shutil
import struct
import subprocess
import zlib

RSVG = "rsvg-convert"


class RasterError(Exception):
    pass


def rsvg_available():
    return shutil.which(RSVG) is not None


def rasterise(svg_text, width, height):
    """The SVG drawn at width x height pixels (its viewBox scaled to fit) as an image."""
    try:
        run = subprocess.run([RSVG, "--format", "png", "--width", str(width), "--height", str(height)],
                             input=svg_text.encode("utf-8"), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             check=False)
    except FileNotFoundError:
        raise RasterError("%s is not installed (Debian package librsvg2-bin; scripts/setup installs it)" % RSVG)
    if run.returncode != 0:
        raise RasterError("%s failed: %s" % (RSVG, run.stderr.decode("utf-8", "replace").strip()))
    image = decode_png(run.stdout)
    if image[0] != width or image[1] != height:
        raise RasterError("%s drew %dx%d, asked for %dx%d" % (RSVG, image[0], image[1], width, height))
    return image


# ---------------------------------------------------------------------------------------------- PNG

def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode_png(data):
    """8-bit RGBA or RGB, non-interlaced PNG bytes -> image (RGB gains an opaque alpha)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise RasterError("not a PNG")
    pos, idat, header = 8, [], None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise RasterError("PNG without a header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise RasterError("PNG kind not handled (depth %d, colour type %d, interlace %d)" % (depth, colour, interlace))
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    out = bytearray(stride * height)
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + previous[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                if i >= channels:
                    line[i] = (line[i] + _paeth(line[i - channels], previous[i], previous[i - channels])) & 0xFF
                else:
                    line[i] = (line[i] + previous[i]) & 0xFF
        elif kind != 0:
            raise RasterError("PNG row filter %d unknown" % kind)
        out[y * stride:(y + 1) * stride] = line
        previous = line
    if channels == 3:
        rgba = bytearray(width * height * 4)
        rgba[0::4], rgba[1::4], rgba[2::4] = out[0::3], out[1::3], out[2::3]
        rgba[3::4] = b"\xff" * (width * height)
        out = rgba
    return width, height, out


# Byte-wise a - b (mod 256) of two equal-length byte strings at C speed: each byte widened to a
# 16-bit lane, 256 added to every lane so no lane borrows from the next, the low bytes kept.
def _minus(a, b):
    n = len(a)
    wide_a, wide_b = bytearray(2 * n), bytearray(2 * n)
    wide_a[1::2], wide_b[1::2] = a, b
    guard = int.from_bytes(b"\x01\x00" * n, "big")
    return (int.from_bytes(wide_a, "big") + guard - int.from_bytes(wide_b, "big")).to_bytes(2 * n, "big")[1::2]


# How far a filtered byte is from zero (the smaller of v and 256 - v, capped at 255 to fit a byte).
_COST = bytes(min(v, 256 - v, 255) for v in range(256))


def encode_png(image):
    """An image -> PNG bytes (RGB when every pixel is opaque, else RGBA): IHDR, one IDAT, IEND.
    Each row takes the filter (none, sub or up) whose output is nearest zero in sum, the usual
    heuristic; zlib at level 9."""
    width, height, pixels = image
    opaque = pixels[3::4] == b"\xff" * (width * height)
    channels = 3 if opaque else 4
    if opaque:
        packed = bytearray(width * height * 3)
        packed[0::3], packed[1::3], packed[2::3] = pixels[0::4], pixels[1::4], pixels[2::4]
    else:
        packed = pixels
    stride = width * channels
    rows = []
    previous = bytes(stride)
    for y in range(height):
        line = bytes(packed[y * stride:(y + 1) * stride])
        sub = _minus(line, bytes(channels) + line[:-channels])
        up = _minus(line, previous)
        options = [(b"\x00", line), (b"\x01", sub), (b"\x02", up)]
        kind, body = min(options, key=lambda option: sum(option[1].translate(_COST)))
        rows.append(kind + body)
        previous = line

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if channels == 4 else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) +
            chunk(b"IEND", b""))


def clear_invisible(image):
    """Fully transparent pixels get RGB 0, whatever the rasteriser left there."""
    width, height, pixels = image
    for i in range(3, len(pixels), 4):
        if pixels[i] == 0:
            pixels[i - 3:i] = b"\x00\x00\x00"
    return image
