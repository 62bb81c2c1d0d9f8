"""The battle pop-ups' pictures: the level briefing's objective icons (a time bomb to defuse, a
first-aid kit to heal with), the try-out offer's muzzle fire by gun grade (a bigger, hotter burst
each grade) and the revive offer's countdown ring (white: the panel tints it)."""

import math

import style
from style import Figure, circle, group, line, path, poly, rect
from pictures import picture
from pictures.rewards import star

S = style


@picture("Sprites/Popups/Defuse", (128, 128), shown=(("briefing 128", 128, 128),))
def defuse():
    """Three red sticks strapped together under a timer, wires from the timer into them."""
    f = Figure()
    for x in (12, 25, 38):
        f.rect(x, 22, 14, 34, S.RED, 3)
    f.rect(10, 30, 44, 5, S.METAL_DARK, 1).rect(10, 45, 44, 5, S.METAL_DARK, 1)   # straps
    f.rect(19, 9, 26, 16, S.METAL, 2.5)                                            # timer
    for x in (12, 25, 38):
        f.detail(line([(x + 3, 24), (x + 3, 54)], 2, S.RED_LIGHT, stroke_opacity=0.7))
    f.detail(rect(22, 12, 20, 10, 1.5, fill="#1B2B1F"))
    f.detail(rect(24, 14, 4, 6, fill="#FF5A4A")).detail(rect(30, 14, 4, 6, fill="#FF5A4A"))
    f.detail(circle(32, 17, 0.9, fill="#FF5A4A")).detail(rect(36, 14, 4, 6, fill="#FF5A4A"))
    f.detail(path("M45,14 Q56,14 54,28", fill="none", stroke=S.YELLOW, stroke_width=1.8, stroke_linecap="round"))
    f.detail(path("M45,19 Q51,22 48,31", fill="none", stroke=S.BLUE_LIGHT, stroke_width=1.8, stroke_linecap="round"))
    f.detail(path("M19,14 Q9,15 10,27", fill="none", stroke=S.GREEN_LIGHT, stroke_width=1.8, stroke_linecap="round"))
    return S.document(128, 128, f.svg())


@picture("Sprites/Popups/Heal", (128, 128), shown=(("briefing 128", 128, 128),))
def heal():
    """A white first-aid case with a red cross and a handle."""
    f = Figure()
    f.path("M23,17 L23,11 Q23,8 26,8 L38,8 Q41,8 41,11 L41,17 L37,17 L37,12 L27,12 L27,17 Z", S.METAL)  # handle
    f.rect(6, 16, 52, 40, S.WHITE, 6)
    f.detail(rect(6, 47, 52, 9, 0, fill=S.GREY_LIGHT, fill_opacity=0.8))
    f.detail(rect(6, 16, 52, 40, 6, fill="none", stroke=S.INK, stroke_width=S.OUTLINE))
    from pictures.skills import plus
    f.detail(poly(plus(32, 33, 13, 5), fill=S.RED, stroke=S.INK, stroke_width=1.6, stroke_linejoin="round"))
    f.detail(line([(11, 21), (22, 21)], 2.4, S.GREY_LIGHT))
    return S.document(128, 128, f.svg())


def burst(id, points, outer, inner, colours, spikes_turn=0):
    """A muzzle burst: a jagged star in three layers, hottest at the core."""
    defs = S.radial(id, [(0, S.FLAME_CORE), (0.45, colours[0]), (1, colours[1])])
    shapes = [poly(star(32, 32, outer, inner, points, spikes_turn), fill="url(#%s)" % id, stroke=S.INK,
                   stroke_width=S.OUTLINE, stroke_linejoin="round"),
              poly(star(32, 32, outer * 0.62, inner * 0.7, points, spikes_turn + 180.0 / points), fill=colours[0]),
              circle(32, 32, inner * 0.55, fill=S.FLAME_CORE)]
    return defs, "".join(shapes)


FIRES = {
    1: (6, 20, 11, (S.FLAME_HOT, S.ORANGE)),
    2: (7, 23, 12, (S.FLAME_HOT, S.ORANGE_DARK)),
    3: (8, 26, 13, (S.ORANGE, S.RED)),
    4: (9, 29, 14, (S.PURPLE_LIGHT, "#D81B60")),
}

for _grade, (_points, _outer, _inner, _colours) in FIRES.items():
    def _fire(grade=_grade, points=_points, outer=_outer, inner=_inner, colours=_colours):
        defs, body = burst("fire%d" % grade, points, outer, inner, colours, -90)
        sparks = "".join(circle(32 + (outer + 3) * math.cos(math.radians(a)), 32 + (outer + 3) * math.sin(math.radians(a)),
                                1.6, fill=colours[0], stroke=S.INK, stroke_width=0.8)
                         for a in range(0, 360, 360 // (grade + 1))[1:grade + 1])
        return S.document(96, 96, body + sparks, defs)
    picture("Sprites/Popups/Fire%d" % _grade, (96, 96), shown=(("try-out 64", 64, 64),))(_fire)


@picture("Sprites/Popups/Ring", (256, 256), shown=(("revive 260", 260, 260),))
def ring():
    """The countdown ring: a plain white band (the panel tints it and fills it radially)."""
    return S.document(256, 256, circle(128, 128, 104, fill="none", stroke=S.WHITE, stroke_width=28), view=(0, 0, 256, 256))
