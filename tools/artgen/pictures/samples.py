"""The render gallery's sample pictures (engine/render/gallery and the Gallery scene), written into
the build folder at build time, not into content/. The gallery's screenshot tests read their
colours and shapes, so those stay as the tests describe them: the swatch is a #E53B3B square with
a small picture sign in its middle, the frame a #2196F3 ring from 3 to 12 px in of a 64 px square (sliced
with 22 px borders), the coin and the disc plain #F2C200 discs with details only near the middle
and the rim."""

import style
from style import circle, path, poly, rect
from pictures import picture
from pictures.rewards import star

S = style


@picture("gallery_swatch", (128, 128), sample=True)
def swatch():
    body = (rect(9.6, 9.6, 108.8, 108.8, fill="#E53B3B") +
            # A landscape picture sign in the middle: a sun and two hills in a white frame.
            # (no taller than the old label was: the canvas-effects test samples the red above it).
            rect(44, 51, 40, 26, 3, fill="none", stroke=S.WHITE, stroke_width=3.5) +
            circle(54, 58.5, 3.5, fill=S.WHITE) + poly([(46, 75), (59, 63), (68, 71), (73, 67), (82, 75)], fill=S.WHITE))
    return S.document(128, 128, body, view=(0, 0, 128, 128))


@picture("gallery_frame", (64, 64), sample=True)
def frame():
    ring = path("M12.8,3.2 L51.2,3.2 Q60.8,3.2 60.8,12.8 L60.8,51.2 Q60.8,60.8 51.2,60.8 L12.8,60.8 Q3.2,60.8 3.2,51.2 "
                "L3.2,12.8 Q3.2,3.2 12.8,3.2 Z M12.2,12.2 L12.2,51.8 L51.8,51.8 L51.8,12.2 Z", fill="#2196F3",
                fill_rule="evenodd")
    return S.document(64, 64, ring)


@picture("icon_coin", (64, 64), sample=True)
def coin():
    body = (circle(32, 32, 28.8, fill="#F2C200") + circle(32, 32, 27.3, fill="none", stroke=S.GOLD_DARK, stroke_width=3) +
            poly(star(32, 32, 8, 3.5), fill=S.GOLD_LIGHT))
    return S.document(64, 64, body)


@picture("gallery_disc", (128, 128), sample=True)
def disc():
    return S.document(128, 128, circle(64, 64, 57.6, fill="#F2C200"), view=(0, 0, 128, 128))
