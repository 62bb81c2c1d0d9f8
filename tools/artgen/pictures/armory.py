"""The armory's pictures: the helmet and the armor of the armor tab, and the critical-chance talent
(the other talents show the Hero skill badges of the same bonus: Hp, Bullet for the clip,
AddDamage, Gold and Dodge). Helmet and armor are drawn as a figure in steel and olive with a
shine from the top left; the critical talent is a red badge with a crosshair.

Shown (1280 x 720 window): helmet and armor at 128 px (the native 160 scaled by the 1920 x 1080
reference), the talent icons at 64 px.
"""

import style
from style import Figure, circle, line, path
from pictures import picture
from pictures.skills import badge

S = style


@picture("Sprites/Armory/Helmet", (160, 160), shown=(("armor page 128", 128, 128),))
def helmet():
    f = Figure(2)
    f.path("M10,40 Q10,12 32,11 Q54,12 54,40 L54,44 L46,44 L44,38 L20,38 L18,44 L10,44 Z", S.OLIVE)   # shell
    f.path("M18,38 L46,38 L44,46 L20,46 Z", S.CLOTH_DARK)                                          # brim band
    f.rect(8, 42, 12, 6, S.OLIVE_DARK, 2).rect(44, 42, 12, 6, S.OLIVE_DARK, 2)                     # ear guards
    f.detail(path("M17,28 Q19,17 31,15", fill="none", stroke=S.OLIVE_LIGHT, stroke_width=3, stroke_linecap="round"))
    f.detail(line([(24, 30), (40, 30)], 1.6, S.OLIVE_DARK))
    return S.document(64, 64, f.svg())


@picture("Sprites/Armory/Armor", (160, 160), shown=(("armor page 128", 128, 128),))
def armor():
    f = Figure(2)
    f.path("M20,10 L26,10 Q32,16 38,10 L44,10 L52,18 L50,54 L14,54 L12,18 Z", S.CLOTH)            # vest
    f.rect(18, 26, 12, 10, S.CLOTH_DARK, 2).rect(34, 26, 12, 10, S.CLOTH_DARK, 2)                  # pouches
    f.rect(18, 40, 28, 8, S.STEEL, 2)                                                               # plate
    f.detail(line([(22, 30), (26, 30)], 1.5, S.CLOTH)).detail(line([(38, 30), (42, 30)], 1.5, S.CLOTH))
    f.detail(path("M16,20 Q18,14 23,12", fill="none", stroke=S.OLIVE_LIGHT, stroke_width=2.4, stroke_linecap="round"))
    return S.document(64, 64, f.svg())


@picture("Sprites/Armory/Crit", (96, 96), shown=(("talent row 64", 64, 64),))
def crit():
    f = Figure(2)
    f.path("M32,14 A18,18 0 1 1 31.99,14 Z M32,19 A13,13 0 1 0 32.01,19 Z", S.WHITE)            # the ring
    for x0, y0, x1, y1 in ((32, 8, 32, 22), (32, 42, 32, 56), (8, 32, 22, 32), (42, 32, 56, 32)):
        f.rect(min(x0, x1) - 2, min(y0, y1) - 2, abs(x1 - x0) + 4, abs(y1 - y0) + 4, S.WHITE, 1)  # cross hairs
    f.detail(circle(32, 32, 3.5, fill=S.RED_DARK))
    return badge(S.RED, f, "crit")
