#!/usr/bin/env python3
"""Pictures and sounds of Vortane.

Every picture is drawn from a vector source: an SVG made by a small generator in pictures/ (or
written by hand in svg/), in the palette and stroke style of style.py, drawn by librsvg's
rsvg-convert at its texture size and written as a PNG under content/Resources (with a sprite file
beside it when the texture has more pixels than its native size, or a 9-slice border). The clips
of the game's sound list (game_sounds.txt) are synthesised into content/Resources/Audio. Output is
deterministic: the same sources give byte-identical files, and unchanged files are not rewritten.

Usage:
  artgen.py                         write every picture and game sound that changed
  artgen.py --check                 what the CTest runs: exit 1 and the stale paths, writes nothing
  artgen.py --list                  every picture: name, native size, texture size
  artgen.py --only TEXT[,TEXT...]   only the pictures whose name contains one of the TEXTs
  artgen.py --contact-sheet OUT.png every picture at 48 px and at the sizes a 1280 x 720 window shows it
  artgen.py --samples DIR           the render gallery's sample pictures and sounds into DIR/sprites, DIR/sounds
  artgen.py --sounds FILE --out DIR [--sound-dir NAME] [--rate HZ] [--bits 8|16]
                                    the clips of any sound list (see synth.py)
"""

import argparse
import base64
import multiprocessing
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import pictures  # noqa: E402
import raster  # noqa: E402
import style  # noqa: E402
import synth  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")
RESOURCES = os.path.join(CONTENT, "Resources")
# The game's clips: list, folder under Resources, samples per second, bits per sample.
GAME_SOUNDS = (os.path.join(HERE, "game_sounds.txt"), "Audio", 11025, 8)
SAMPLE_SOUNDS = os.path.join(HERE, "sample_sounds.txt")


def warn(message):
    print("artgen: " + message, file=sys.stderr)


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


# ------------------------------------------------------------------------------------- pictures

def draw(picture):
    """The picture's image (texture pixels, straight RGBA); a failure names the picture."""
    width, height = picture.pixels
    try:
        return raster.clear_invisible(raster.rasterise(picture.build(), width, height))
    except (raster.RasterError, ValueError, KeyError) as error:
        raise raster.RasterError("%s: %s" % (picture.name, error))


_WORK = []


def _draw_png(index):
    return raster.encode_png(draw(_WORK[index]))


def _draw_image(index):
    return draw(_WORK[index])


def draw_all(selected, as_png=True):
    """The PNG bytes (or images) of the selected pictures, in order; four at a time."""
    _WORK[:] = selected
    work = _draw_png if as_png else _draw_image
    if len(selected) < 4:
        return [work(i) for i in range(len(selected))]
    # Biggest first, one at a time, so the large pictures do not queue behind each other.
    order = sorted(range(len(selected)), key=lambda i: -selected[i].pixels[0] * selected[i].pixels[1])
    with multiprocessing.get_context("fork").Pool(min(4, os.cpu_count() or 1)) as pool:
        done = pool.map(work, order, chunksize=1)
    results = [None] * len(selected)
    for i, result in zip(order, done):
        results[i] = result
    return results


def picture_files(selected, folder):
    """path -> bytes of the selected pictures' PNGs and sprite files under `folder`."""
    files = {}
    for picture, png in zip(selected, draw_all(selected)):
        base = os.path.join(folder, *picture.name.split("/"))
        files[base + ".png"] = png
        sprite = picture.sprite_document()
        if sprite:
            files[base + ".json"] = sprite.encode("utf-8")
    return files


def sound_files(list_path, folder, rate, bits):
    return {os.path.join(folder, entry["name"] + ".wav"): synth.clip_bytes(entry, rate, bits)
            for entry in synth.read_sound_list(list_path, warn)}


def chosen(picture, only):
    """Whether --only (comma-separated parts of names) picks the picture."""
    return only is None or any(part and part in picture.name for part in only.split(","))


def game_files(only=None):
    """path -> bytes of everything written into content/."""
    selected = [p for p in pictures.all_pictures() if not p.sample and chosen(p, only)]
    files = picture_files(selected, RESOURCES)
    if only is None:
        list_path, folder, rate, bits = GAME_SOUNDS
        files.update(sound_files(list_path, os.path.join(RESOURCES, folder), rate, bits))
    return files


def strays(files, content=CONTENT):
    """Pictures under `content` that no generator makes (left from an older tool, or by hand), and
    sprite files beside drawn pictures that the pictures no longer need."""
    found = []
    for folder, _, names in os.walk(content):
        for name in names:
            path = os.path.join(folder, name)
            if path in files:
                continue
            if name.endswith(".png") or (name.endswith(".json") and path[:-5] + ".png" in files):
                found.append(path)
    return sorted(found)


# -------------------------------------------------------------------------------- contact sheet

def resample(image, width, height):
    """The image drawn at width x height the way the game's renderer samples a texture (bilinear at
    pixel centres, no mipmaps), straight alpha."""
    sw, sh, src = image
    out = bytearray(width * height * 4)
    for y in range(height):
        fy = min(max((y + 0.5) * sh / height - 0.5, 0.0), sh - 1.0)
        y0 = int(fy)
        y1 = min(y0 + 1, sh - 1)
        ty = fy - y0
        for x in range(width):
            fx = min(max((x + 0.5) * sw / width - 0.5, 0.0), sw - 1.0)
            x0 = int(fx)
            x1 = min(x0 + 1, sw - 1)
            tx = fx - x0
            i00, i01 = (y0 * sw + x0) * 4, (y0 * sw + x1) * 4
            i10, i11 = (y1 * sw + x0) * 4, (y1 * sw + x1) * 4
            o = (y * width + x) * 4
            for c in range(4):
                top = src[i00 + c] + (src[i01 + c] - src[i00 + c]) * tx
                bottom = src[i10 + c] + (src[i11 + c] - src[i10 + c]) * tx
                out[o + c] = int(top + (bottom - top) * ty + 0.5)
    return width, height, out


def resample_sliced(image, width, height, border, unit):
    """A 9-sliced picture drawn at width x height: its border (left, bottom, right, top, texture
    pixels) kept at `unit` screen pixels per texture pixel, the middle stretched."""
    sw, sh, src = image
    left, bottom, right, top = border
    xs_src = [0, left, sw - right, sw]
    ys_src = [0, top, sh - bottom, sh]
    # As the renderer does: borders shrink together when the picture is smaller than both.
    kx = min(1.0, width / ((left + right) * unit)) if left + right else 1.0
    ky = min(1.0, height / ((top + bottom) * unit)) if top + bottom else 1.0
    xs_dst = [0, round(left * unit * kx), width - round(right * unit * kx), width]
    ys_dst = [0, round(top * unit * ky), height - round(bottom * unit * ky), height]
    out = bytearray(width * height * 4)
    for j in range(3):
        for i in range(3):
            cw, ch = xs_dst[i + 1] - xs_dst[i], ys_dst[j + 1] - ys_dst[j]
            pw, ph = xs_src[i + 1] - xs_src[i], ys_src[j + 1] - ys_src[j]
            if cw <= 0 or ch <= 0 or pw <= 0 or ph <= 0:
                continue
            piece = bytearray()
            for y in range(ys_src[j], ys_src[j + 1]):
                piece += src[(y * sw + xs_src[i]) * 4:(y * sw + xs_src[i + 1]) * 4]
            _, _, drawn = resample((pw, ph, piece), cw, ch)
            for y in range(ch):
                row = (ys_dst[j] + y) * width
                out[(row + xs_dst[i]) * 4:(row + xs_dst[i] + cw) * 4] = drawn[y * cw * 4:(y + 1) * cw * 4]
    return width, height, out


def contact_sheet(path, only=None):
    """Every picture at 48 px (its longer side) and at each size it is shown, labelled, on the UI's
    panel colour; written as one PNG (for looking at, not committed)."""
    selected = [p for p in pictures.all_pictures() if chosen(p, only)]
    images = draw_all(selected, as_png=False)
    font = "WenQuanYi Micro Hei"
    columns_width = 1900
    x, y, row_height = 16, 16, 0
    parts = []
    for picture, image in zip(selected, images):
        w, h = picture.size
        sizes = [("48", 48, max(1, round(48 * h / w))) if w >= h else ("48", max(1, round(48 * w / h)), 48)]
        sizes += list(picture.shown)
        cell = []
        cx = 0
        cell_height = 0
        for label, sw, sh in sizes:
            sw, sh = min(sw, 1280), min(sh, 720)
            if picture.border:
                texture = [round(b * picture.scale) for b in picture.border]
                drawn = resample_sliced(image, sw, sh, texture, 1.0 / picture.scale)
            else:
                drawn = resample(image, sw, sh)
            png = raster.encode_png(drawn)
            data = base64.b64encode(png).decode("ascii")
            cell.append('<image x="%d" y="%d" width="%d" height="%d" href="data:image/png;base64,%s"/>'
                        % (cx, 0, sw, sh, data))
            cell.append('<text x="%d" y="%d" font-family="%s" font-size="12" fill="#A8B4C0">%s</text>'
                        % (cx, sh + 14, font, label))
            cx += max(sw, 7 * len(label)) + 10
            cell_height = max(cell_height, sh + 18)
        cell.append('<text x="0" y="%d" font-family="%s" font-size="14" fill="#FFFFFF">%s</text>'
                    % (cell_height + 14, font, picture.name))
        cell_width = max(cx, 8 * len(picture.name) + 8)
        cell_height += 22
        if x + cell_width > columns_width:
            x, y = 16, y + row_height + 16
            row_height = 0
        parts.append('<g transform="translate(%d,%d)">%s</g>' % (x, y, "".join(cell)))
        x += cell_width + 24
        row_height = max(row_height, cell_height)
    height = y + row_height + 16
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">'
           '<rect width="100%%" height="100%%" fill="%s"/>%s</svg>') % (columns_width + 16, height, style.PANEL,
                                                                      "".join(parts))
    run = subprocess.run([raster.RSVG, "--format", "png", "-o", path], input=svg.encode("utf-8"), check=False)
    return run.returncode


# --------------------------------------------------------------------------------------------- main

def main(argv):
    parser = argparse.ArgumentParser(description="Draws the game's pictures and synthesises its sounds.")
    parser.add_argument("--check", action="store_true", help="compare with content/; exit 1 when stale")
    parser.add_argument("--list", action="store_true", help="list the pictures")
    parser.add_argument("--only", help="only pictures whose name contains one of these comma-separated texts")
    parser.add_argument("--contact-sheet", metavar="OUT", help="write a contact sheet PNG")
    parser.add_argument("--samples", metavar="DIR", help="write the render gallery's samples into DIR")
    parser.add_argument("--sounds", help="a sound list to synthesise (with --out)")
    parser.add_argument("--out", help="output folder of --sounds")
    parser.add_argument("--sound-dir", default="sounds", help="subfolder of --out for the sounds")
    parser.add_argument("--rate", type=int, default=synth.SAMPLE_RATE, help="sound samples per second")
    parser.add_argument("--bits", type=int, choices=(8, 16), default=16, help="bits per sound sample")
    args = parser.parse_args(argv)

    if args.list:
        for p in pictures.all_pictures():
            if chosen(p, args.only):
                print("%-34s %4dx%-4d texture %dx%d%s" % (p.name, p.size[0], p.size[1], p.pixels[0], p.pixels[1],
                                                           "  (gallery sample)" if p.sample else ""))
        return 0
    if args.sounds:
        if not args.out:
            parser.error("--sounds needs --out")
        files = sound_files(args.sounds, os.path.join(args.out, args.sound_dir), args.rate, args.bits)
        written = sum(write_if_changed(path, data) for path, data in files.items())
        print("artgen: %d file(s) written to %s" % (written, args.out))
        return 0
    if not raster.rsvg_available():
        warn("%s is not installed (Debian package librsvg2-bin; scripts/setup installs it)" % raster.RSVG)
        return 2
    try:
        if args.contact_sheet:
            return contact_sheet(args.contact_sheet, args.only)
        if args.samples:
            selected = [p for p in pictures.all_pictures() if p.sample]
            files = picture_files(selected, os.path.join(args.samples, "sprites"))
            files.update(sound_files(SAMPLE_SOUNDS, os.path.join(args.samples, "sounds"), synth.SAMPLE_RATE, 16))
            written = sum(write_if_changed(path, data) for path, data in files.items())
            print("artgen: %d file(s) written to %s" % (written, args.samples))
            return 0
        files = game_files(args.only)
    except raster.RasterError as error:
        warn(str(error))
        return 2
    if args.check:
        stale = []
        for path, data in sorted(files.items()):
            try:
                with open(path, "rb") as f:
                    if f.read() == data:
                        continue
            except OSError:
                pass
            stale.append(path)
        for path in stale:
            print("artgen: out of date (run tools/artgen/artgen.py): %s" % os.path.relpath(path, ROOT), file=sys.stderr)
        extra = strays(files) if args.only is None else []
        for path in extra:
            print("artgen: no generator makes %s (draw it in tools/artgen or remove it)" % os.path.relpath(path, ROOT),
                  file=sys.stderr)
        return 1 if stale or extra else 0
    written = [path for path, data in sorted(files.items()) if write_if_changed(path, data)]
    for path in written:
        print("artgen: wrote %s" % os.path.relpath(path, ROOT))
    for path in (strays(files) if args.only is None else []):
        if path.endswith(".json"):  # a sprite file the picture beside it no longer needs
            os.remove(path)
            print("artgen: removed %s" % os.path.relpath(path, ROOT))
        else:
            warn("no generator makes %s (draw it in tools/artgen or remove it)" % os.path.relpath(path, ROOT))
    print("artgen: %d file(s) written" % len(written))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
