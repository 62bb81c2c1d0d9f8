"""Checks of tools/artgen: the PNG codec the committed bytes go through, that a picture draws the same
bytes every time, the sprite files it writes, and the leftovers the check must report."""

import os
import pathlib
import random
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "tools" / "artgen"))
import artgen  # noqa: E402
import pictures  # noqa: E402
import raster  # noqa: E402
import style  # noqa: E402


class PngTest(unittest.TestCase):
    def test_encoded_pixels_decode_unchanged(self):
        rng = random.Random(7)
        for width, height, opaque in ((1, 1, False), (7, 5, False), (9, 4, True), (33, 17, False)):
            with self.subTest(size=(width, height), opaque=opaque):
                pixels = bytearray(rng.randrange(256) for _ in range(width * height * 4))
                if opaque:
                    pixels[3::4] = b"\xff" * (width * height)
                png = raster.encode_png((width, height, pixels))
                self.assertEqual(raster.decode_png(png), (width, height, pixels))
                # An opaque picture is stored as RGB (colour type 2), any other as RGBA (6).
                self.assertEqual(png[25], 2 if opaque else 6)

    def test_rows_differ_byte_by_byte_modulo_256(self):
        rng = random.Random(3)
        a = bytes(rng.randrange(256) for _ in range(301))
        b = bytes(rng.randrange(256) for _ in range(301))
        self.assertEqual(raster._minus(a, b), bytes((x - y) & 0xFF for x, y in zip(a, b)))

    def test_invisible_pixels_lose_their_colour(self):
        image = (2, 1, bytearray([10, 20, 30, 0, 10, 20, 30, 1]))
        self.assertEqual(raster.clear_invisible(image)[2], bytearray([0, 0, 0, 0, 10, 20, 30, 1]))


@unittest.skipUnless(raster.rsvg_available(), "rsvg-convert is not installed")
class DrawingTest(unittest.TestCase):
    def test_a_picture_draws_the_same_bytes_every_time(self):
        chosen = [p for p in pictures.all_pictures() if p.name in ("Sprites/AK47", "Sprites/Battle/HitWarning")]
        self.assertEqual(len(chosen), 2)
        first = artgen.draw_all(chosen)
        self.assertEqual(first, artgen.draw_all(chosen))
        self.assertEqual(raster.decode_png(first[0])[:2], (128, 128))

    def test_a_bad_placeholder_in_a_hand_written_svg_names_the_file(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "broken.svg")
            with open(path, "w") as f:
                f.write('<svg fill="${NOT_A_COLOUR}"/>')
            saved, pictures.SVG_DIR = pictures.SVG_DIR, folder
            try:
                with self.assertRaisesRegex(ValueError, "broken.svg"):
                    pictures.svg_file("broken.svg")
            finally:
                pictures.SVG_DIR = saved


class SpriteFileTest(unittest.TestCase):
    def test_only_pictures_with_more_pixels_or_slices_get_a_sprite_file(self):
        build = lambda: ""
        cases = [
            (pictures.Picture("A", (64, 64), build), None),
            (pictures.Picture("B", (64, 64), build, scale=2), '{"pixelsPerUnit": 200}\n'),
            (pictures.Picture("C", (128, 128), build, border=(56, 56, 56, 56)), '{"border": [56, 56, 56, 56]}\n'),
            (pictures.Picture("D", (64, 32), build, scale=1.5, border=(8, 4, 8, 4)),
             '{"border": [12, 6, 12, 6], "pixelsPerUnit": 150}\n'),
        ]
        for picture, document in cases:
            with self.subTest(picture=picture.name):
                self.assertEqual(picture.sprite_document(), document)
        self.assertEqual(cases[3][0].pixels, (96, 48))


class StrayTest(unittest.TestCase):
    def test_pictures_and_sprite_files_no_source_makes_are_reported(self):
        with tempfile.TemporaryDirectory() as content:
            def touch(name):
                path = os.path.join(content, name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                open(path, "wb").close()
                return path
            drawn = touch("Resources/Sprites/Gold.png")
            sliced, sliced_file = touch("Resources/Sprites/Frame.png"), touch("Resources/Sprites/Frame.json")
            old_sprite_file = touch("Resources/Sprites/Gold.json")      # the picture lost its scale
            old_tile = touch("Resources/Sprites/Old.png")                 # by an older tool
            touch("Resources/Prefabs/Panel.json")                          # a template, not a sprite file
            files = {drawn: b"", sliced: b"", sliced_file: b""}
            self.assertEqual(artgen.strays(files, content), sorted([old_sprite_file, old_tile]))


class StyleTest(unittest.TestCase):
    def test_numbers_and_colours_are_written_compactly(self):
        self.assertEqual([style.num(v) for v in (2.0, 2.5, 1 / 3, -0.001)], ["2", "2.5", "0.33", "0"])
        self.assertEqual(style.mix("#000000", "#FFFFFF", 0.5), "#808080")
        self.assertEqual(style.rgb(style.TIER[2]), (95, 187, 50))  # the game's tier-2 green


if __name__ == "__main__":
    unittest.main()
