"""The menu hub's pictures: the stage map's node states (the path line lit and unlit, the cleared
tick, the lock), the chapter digits 0 to 9, the current node's ring in the normal and the True
mode's colours, the highlight ring under a picked node, the level-kind markers (gold, drone), the
guide hand, and the chapter cards of the strip (the five level scenes, cropped to a card).

The names are the ones the hub loads: "Sprite/E", "Sprite/F", "Sprite/Yes", "Sprite/Lock" and
"Sprite/0" .. "Sprite/9" by name, the rest through the resource holder (layouts/boot.py).
"""

import style
from style import circle, group, path, rect
from pictures import picture
from pictures import levels

S = style
NODE_SHOWN = (("stage node 48", 48, 48),)


@picture("Sprite/E", (150, 10), shown=(("path line 100x7", 100, 7),))
def line_unlit():
    """The path towards a locked node: grey dashes."""
    body = "".join(rect(4 + i * 24, 2, 14, 6, 3, fill=S.GREY_DARK) for i in range(6))
    return S.document(150, 10, body, view=(0, 0, 150, 10))


@picture("Sprite/F", (150, 10), shown=(("path line 100x7", 100, 7),))
def line_lit():
    """The path up to the current node: a solid gold band."""
    return S.document(150, 10, rect(1, 2, 148, 6, 3, fill=S.ACCENT, stroke=S.INK, stroke_width=1),
                      view=(0, 0, 150, 10))


@picture("Sprite/Yes", (64, 64), shown=NODE_SHOWN)
def cleared():
    """A cleared level: a green disc with a white tick."""
    f = S.Figure()
    f.circle(32, 32, 27, S.GREEN)
    f.detail(path("M19,33 L28,42 L45,23", fill="none", stroke=S.WHITE, stroke_width=6, stroke_linecap="round",
                  stroke_linejoin="round"))
    return S.document(64, 64, f.svg())


@picture("Sprite/Lock", (64, 64), shown=NODE_SHOWN)
def locked():
    """A locked level (and a closed mode): a padlock on a dark disc."""
    f = S.Figure()
    f.circle(32, 32, 28, S.GREY_DARK)
    f.path("M23,30 L23,23 Q23,13 32,13 Q41,13 41,23 L41,30 L37,30 L37,23 Q37,17 32,17 Q27,17 27,23 L27,30 Z", S.STEEL)
    f.rect(18, 29, 28, 21, S.ACCENT, 4)
    f.detail(circle(32, 38, 3, fill=S.INK) + rect(31, 39, 2, 6, fill=S.INK))
    return S.document(64, 64, f.svg())


# Seven-segment digits: which of the segments a..g each digit lights.
SEGMENTS = {"0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd", "6": "afgedc",
            "7": "abc", "8": "abcdefg", "9": "abcdfg"}


def digit_body(d):
    """A gold seven-segment digit: a "1" in a 36 x 64 box, every other digit in a 72 x 64 box (the
    hub gives a "1" half the width of the others)."""
    t = 8  # stroke of a segment
    x0, x1 = (18, 18) if d == "1" else (12, 60)
    y0, ym, y1 = 6, 32, 58
    seg = {"a": (x0, y0, x1, y0), "g": (x0, ym, x1, ym), "d": (x0, y1, x1, y1), "f": (x0, y0, x0, ym),
           "b": (x1, y0, x1, ym), "e": (x0, ym, x0, y1), "c": (x1, ym, x1, y1)}
    body = ""
    for colour, width in ((S.INK, t + 3), (S.ACCENT, t)):
        for s in SEGMENTS[d]:
            ax, ay, bx, by = seg[s]
            body += path("M%d,%d L%d,%d" % (ax, ay, bx, by), stroke=colour, stroke_width=width, stroke_linecap="round")
    return body


for _d in "0123456789":
    _w = 36 if _d == "1" else 72
    def _digit(d=_d, w=_w):
        return S.document(w * 2, 128, digit_body(d), view=(0, 0, w, 64))
    picture("Sprite/" + _d, (_w, 64), scale=2, shown=(("chapter digit 43", _w * 2 // 3, 43),))(_digit)


def ring_parts(colour):
    """The current node's ring: a dim disc behind, a pulsing circle, a turning dashed ring and a
    target mark in the middle, in the mode's colour."""
    return {
        "SeleBg": circle(32, 32, 30, fill=colour, fill_opacity=0.25),
        "SeleScale": circle(32, 32, 24, fill="none", stroke=colour, stroke_width=3),
        "SeleRotate": "".join(
            path("M%s" % arc, fill="none", stroke=colour, stroke_width=4, stroke_linecap="round")
            for arc in ("32,3 A29,29 0 0 1 61,32", "32,61 A29,29 0 0 1 3,32")),
        "SeleTarget": circle(32, 32, 9, fill=colour, stroke=S.INK, stroke_width=2) + circle(32, 32, 3, fill=S.WHITE),
    }


for _mode, _colour in (("", S.ACCENT), ("True", S.RED)):
    for _part, _body in ring_parts(_colour).items():
        def _ring(body=_body):
            return S.document(64, 64, body)
        picture("Sprites/Map/%s%s" % (_part, _mode), (64, 64), scale=2, shown=(("node ring 87", 87, 87),))(_ring)


@picture("Sprites/Map/SeleRing", (64, 64), scale=2, shown=(("picked node 100", 100, 100),))
def picked_ring():
    """The highlight of the picked node: a soft white ring."""
    return S.document(64, 64, circle(32, 32, 27, fill="none", stroke=S.WHITE, stroke_width=5, stroke_opacity=0.9))


@picture("Sprites/Map/Wavegold", (64, 64), shown=(("level marker 29", 29, 29),))
def marker_gold():
    """A gold level (kills pay gold): a coin."""
    f = S.Figure()
    f.circle(32, 32, 24, S.GOLD)
    f.detail(circle(32, 32, 15, fill="none", stroke=S.GOLD_DARK, stroke_width=3))
    return S.document(64, 64, f.svg())


@picture("Sprites/Map/WaveUAV", (64, 64), shown=(("level marker 29", 29, 29),))
def marker_drone():
    """A drone level: a quadcopter seen from above."""
    f = S.Figure()
    for x, y in ((16, 16), (48, 16), (16, 48), (48, 48)):
        f.circle(x, y, 10, S.STEEL)
    f.rect(24, 24, 16, 16, S.METAL, 3)
    f.detail(path("M16,16 L48,48 M48,16 L16,48", stroke=S.METAL_DARK, stroke_width=4) + circle(32, 32, 3, fill=S.RED))
    return S.document(64, 64, f.svg())


@picture("Sprites/Map/Hand", (64, 64), shown=(("guide hand 30", 30, 30),))
def guide_hand():
    """The guide's pointing hand (pointing to the upper left)."""
    f = S.Figure()
    f.path("M14,10 L22,6 L40,30 L46,26 Q54,26 56,34 L58,50 Q56,60 46,60 L34,60 Q28,58 24,52 L16,40 Q14,34 20,34"
           " L28,40 Z", S.SKIN)
    f.detail(path("M34,40 L44,40 M36,48 L48,48", stroke=S.darker(S.SKIN, 0.3), stroke_width=2))
    return S.document(64, 64, f.svg())


# The chapter cards: the five level scenes, cropped to the card's shape (600 x 210).
CARD_W, CARD_H = 600, 210
CROP_H = levels.W * CARD_H / CARD_W
for _i, _scene in enumerate(levels.SCENES):
    def _card(draw=levels.SCENES[_scene]):
        defs, body = draw()
        top = levels.HORIZON - CROP_H * 0.6
        frame = rect(0, top, levels.W, CROP_H, fill="none", stroke=S.INK, stroke_width=10)
        return S.document(CARD_W, CARD_H, body + frame, defs, view=(0, top, levels.W, CROP_H))
    picture("Sprites/Chapters/XQ_Scene_00%d" % _i, (CARD_W, CARD_H), shown=(("chapter card 400x140", 400, 140),))(_card)


@picture("Sprites/Map/Current", (64, 64), shown=NODE_SHOWN)
def current_level():
    """The current level's node: a gold disc with a play mark (the ring turns round it)."""
    f = S.Figure()
    f.circle(32, 32, 26, S.ACCENT)
    f.detail(path("M26,20 L44,32 L26,44 Z", fill=S.INK))
    return S.document(64, 64, f.svg())


@picture("Sprites/Stamina", (64, 64), shown=(("header icon 37", 37, 37),))
def stamina():
    """Stamina in the header: a lightning bolt."""
    f = S.Figure()
    f.path("M36,4 L14,36 L30,36 L24,60 L50,24 L34,24 Z", S.YELLOW)
    return S.document(64, 64, f.svg())
