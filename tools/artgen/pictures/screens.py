"""Pictures of the screens themselves: the settings switches, the battle screen's hit-warning frame,
its countdown disc and medal glow, the game's emblem (first screen and loading screen) and the
enemies' ground shadow."""

import style
from style import circle, group, path, rect
from pictures import picture, svg_file

S = style


def switch(on):
    """A toggle: a rounded track (green when on, grey when off) with the knob at its end."""
    track = S.GREEN if on else S.GREY_DARK
    defs = S.linear("track", [(0, S.darker(track, 0.2)), (0.5, track), (1, S.lighter(track, 0.12))])
    knob_x = 88 if on else 32
    body = (rect(3, 5, 114, 54, 27, fill="url(#track)", stroke=S.INK, stroke_width=3) +
            path("M20,14 L100,14", stroke=S.WHITE, stroke_width=3, stroke_opacity=0.25, stroke_linecap="round") +
            circle(knob_x + 1, 34, 22, fill=S.INK, fill_opacity=0.35) +
            circle(knob_x, 32, 22, fill=S.WHITE, stroke=S.INK, stroke_width=3) +
            circle(knob_x, 32, 15, fill="none", stroke=S.GREY_LIGHT, stroke_width=2))
    # A tick in the free half when on, a bar when off: the state reads without the colour too.
    if on:
        body += path("M24,33 L32,41 L46,23", fill="none", stroke=S.WHITE, stroke_width=5.5, stroke_linecap="round",
                     stroke_linejoin="round")
    else:
        body += rect(78, 29, 24, 6, 3, fill=S.GREY_LIGHT)
    return S.document(120, 64, body, defs, view=(0, 0, 120, 64))


@picture("Sprites/SettingOn", (120, 64), shown=(("settings 120x64", 120, 64),))
def setting_on():
    return switch(True)


@picture("Sprites/SettingOff", (120, 64), shown=(("settings 120x64", 120, 64),))
def setting_off():
    return switch(False)


# The hit warning: shown stretched over the whole battle screen and faded in and out by the game
# when an elite shoots; 9-sliced, so its glowing edges keep their width and its centre is clear.
WARNING_SIZE = 128
WARNING_BORDER = 56


@picture("Sprites/Battle/HitWarning", (WARNING_SIZE, WARNING_SIZE), border=(WARNING_BORDER,) * 4,
         shown=(("battle screen 1280x720", 1280, 720),))
def hit_warning():
    """A solid warm band at the very edge, a glow fading from it to nothing 48 px in, yellow
    brackets in the corners. The glow is nested bands of falling strength (a blur would fade
    against the picture's own edge)."""
    n = WARNING_SIZE
    warm = "#FF5A1F"
    body = ""
    for i in range(20):                       # the glow: 2 px bands from 12 to 52 px in
        inset = 12 + 2 * i + 1
        strength = 0.9 * (1 - i / 20.0) ** 1.7
        body += rect(inset, inset, n - 2 * inset, n - 2 * inset, fill="none", stroke=warm, stroke_width=2.2,
                     stroke_opacity=round(strength, 3))
    body += (rect(6, 6, n - 12, n - 12, fill="none", stroke=warm, stroke_width=12) +
             rect(1.5, 1.5, n - 3, n - 3, fill="none", stroke=S.YELLOW, stroke_width=3))
    # Corner brackets, so the frame reads as a warning and not as a tint.
    for sx, sy in ((0, 0), (1, 0), (0, 1), (1, 1)):
        x, y = (n - 20 if sx else 20), (n - 20 if sy else 20)
        dx, dy = (-1 if sx else 1), (-1 if sy else 1)
        body += path("M%d,%d L%d,%d L%d,%d" % (x, y + 24 * dy, x, y, x + 24 * dx, y), fill="none", stroke=S.YELLOW,
                     stroke_width=5, stroke_linecap="round", stroke_linejoin="round")
    return S.document(n, n, body, view=(0, 0, n, n))


@picture("Sprites/Battle/Disc", (64, 64), shown=(("elite marker 64", 64, 64),))
def disc():
    """The elite countdown's disc: plain white (the marker tints it and fills it radially)."""
    return S.document(64, 64, circle(32, 32, 31, fill=S.WHITE))


@picture("Sprites/Battle/Glow", (128, 128), shown=(("medal glow 70", 70, 70),))
def glow():
    """The head-shot medal's glow: white fading out from the middle (the screen tints it)."""
    defs = S.radial("glow", [(0, S.WHITE, 1), (0.35, S.WHITE, 0.75), (0.7, S.WHITE, 0.25), (1, S.WHITE, 0)])
    return S.document(128, 128, circle(64, 64, 64, fill="url(#glow)"), defs, view=(0, 0, 128, 128))


@picture("Sprites/Emblem", (96, 96), shown=(("first screen 64", 64, 64), ("loading 92", 92, 92)))
def emblem():
    return svg_file("emblem.svg")


@picture("Enemy/Shadow", (32, 32), shown=(("32", 32, 32),))
def shadow():
    """The blob under an enemy's feet: black, darkest in the middle, gone at the edge."""
    stops = [(t, "#000000", 0.63 * (1 - t) ** 1.5) for t in (0, 0.2, 0.4, 0.6, 0.8, 1)]
    return S.document(32, 32, circle(16, 16, 16, fill="url(#shadow)"), S.radial("shadow", stops), view=(0, 0, 32, 32))
