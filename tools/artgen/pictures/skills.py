"""The Hero skill icons, one per SkillType member (named exactly as the member): a round badge in
the skill's colour with a light glyph of what it gives. Hp a heart (hit points back), AddHp a heart
with a plus (more hit points), AddDamage a bullet with rising chevrons, Gold a stack of coins,
Bullet a loaded magazine with a plus (spare magazines), Dodge a winged boot, Seckill a skull (a kill in
one shot).

Shown (1280 x 720 window): the skill cards at 144 px (1.5 times the native 96) and the owned-skill
icons at 38 px (0.4 times).
"""

import style
from style import Figure, circle, group, line, path, poly, rect
from pictures import picture
from pictures.rewards import coin

S = style
SHOWN = (("card 144", 144, 144), ("owned 38", 38, 38))
GLYPH = S.WHITE


def badge(colour, glyph, id):
    defs = S.radial(id, [(0, S.lighter(colour, 0.35)), (0.7, colour), (1, S.darker(colour, 0.2))], cx=0.4, cy=0.32, r=0.75)
    disc = (circle(32, 32, 28.5, fill="url(#%s)" % id, stroke=S.INK, stroke_width=S.OUTLINE) +
            circle(32, 32, 24.5, fill="none", stroke=S.darker(colour, 0.3), stroke_width=1.6) +
            path("M12,27 A21,21 0 0 1 27,11.5", fill="none", stroke=S.WHITE, stroke_width=2.4, stroke_opacity=0.5,
                 stroke_linecap="round"))
    shadow = group(glyph.silhouette(S.darker(colour, 0.55), 0.6), transform="translate(1,1.6)")
    return S.document(64, 64, disc + shadow + glyph.svg(), defs)


def heart(cx, cy, s):
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" %
            tuple(S.num(v) for v in (cx, cy + s * 0.95,
                                     cx - s * 0.5, cy + s * 0.55, cx - s * 1.05, cy + s * 0.15, cx - s, cy - s * 0.35,
                                     cx - s * 0.95, cy - s * 0.95, cx - s * 0.2, cy - s * 1.05, cx, cy - s * 0.5,
                                     cx + s * 0.2, cy - s * 1.05, cx + s * 0.95, cy - s * 0.95, cx + s, cy - s * 0.35,
                                     cx + s * 1.05, cy + s * 0.15, cx + s * 0.5, cy + s * 0.55, cx, cy + s * 0.95)))


def plus(cx, cy, s, t):
    return [(cx - t, cy - s), (cx + t, cy - s), (cx + t, cy - t), (cx + s, cy - t), (cx + s, cy + t), (cx + t, cy + t),
            (cx + t, cy + s), (cx - t, cy + s), (cx - t, cy + t), (cx - s, cy + t), (cx - s, cy - t), (cx - t, cy - t)]


@picture("Sprites/Skills/Hp", (96, 96), shown=SHOWN)
def hp():
    f = Figure(2).path(heart(32, 33, 15), GLYPH)
    f.detail(path("M22,27 Q22,22 27,22", fill="none", stroke=S.RED_LIGHT, stroke_width=2.6, stroke_linecap="round"))
    return badge(S.RED, f, "hp")


@picture("Sprites/Skills/AddHp", (96, 96), shown=SHOWN)
def add_hp():
    f = Figure(2).path(heart(29, 31, 13.5), GLYPH).poly(plus(43, 42, 8.5, 3), S.GREEN_LIGHT)
    f.detail(path("M20,26 Q20,21 25,21", fill="none", stroke=S.RED_LIGHT, stroke_width=2.4, stroke_linecap="round"))
    return badge("#B0204A", f, "addhp")


@picture("Sprites/Skills/AddDamage", (96, 96), shown=SHOWN)
def add_damage():
    f = Figure(2)
    f.path("M22,24 Q22,12 27,8 Q32,12 32,24 Z", S.GOLD_LIGHT)                 # the bullet's head
    f.rect(21.5, 24, 11, 22, GLYPH, 1)                                         # its case
    f.rect(20.5, 46, 13, 4, GLYPH, 1)                                          # rim
    for y in (38, 28, 18):                                                     # rising chevrons
        f.poly([(36, y + 6), (44, y - 1), (52, y + 6), (52, y + 11), (44, y + 4), (36, y + 11)], GLYPH)
    f.detail(line([(24.5, 27), (24.5, 43)], 1.8, S.ORANGE_LIGHT))
    return badge(S.ORANGE, f, "adddamage")


@picture("Sprites/Skills/Gold", (96, 96), shown=SHOWN)
def gold():
    f = Figure(2)
    for i, y in enumerate((46, 41, 36, 31)):                                  # a stack of coins seen from the side
        f.rect(14, y, 24, 6, S.GOLD if i % 2 == 0 else S.GOLD_LIGHT, 3)
    f.detail(coin(41, 28, 13))
    return badge("#8D5A12", f, "gold")


@picture("Sprites/Skills/Bullet", (96, 96), shown=SHOWN + (("hero status 30", 30, 30),))
def bullet():
    """A curved magazine with a round lying on its lips, and a plus."""
    f = Figure(2)
    f.path("M15,22 L30,22 Q32,36 37,48 L24,52 Q19,38 15,22 Z", GLYPH)          # curved magazine
    f.rect(14, 14, 12, 7, S.GOLD, 1)                                           # the top round's case
    f.path("M26,14 L30,14 Q36,14 38,17.5 Q36,21 30,21 L26,21 Z", S.ORANGE_LIGHT)  # and its bullet
    f.poly(plus(46, 30, 9, 3.2), S.GREEN_LIGHT)
    for y in (29, 36, 43):
        f.detail(line([(19 + (y - 29) * 0.3, y), (30.5 + (y - 29) * 0.45, y)], 1.8, S.BLUE_DARK, stroke_opacity=0.55))
    f.detail(line([(16.5, 16), (23, 16)], 1.4, S.GOLD_LIGHT))
    return badge(S.BLUE_DARK, f, "bullet")


@picture("Sprites/Skills/Dodge", (96, 96), shown=SHOWN)
def dodge():
    f = Figure(2)
    f.path("M24,14 L36,14 L36,34 Q44,35 49,38 Q52,40 52,44 L52,47 L20,47 L20,38 Q22,30 23,22 Z", GLYPH)
    f.rect(18, 46, 35, 5, S.TEAL_LIGHT, 2)
    f.path("M21,25 Q11,22 8,14 Q15,17 18,16 Q12,11 12,6 Q18,11 23,14 Z", S.TEAL_LIGHT)   # the wing
    f.detail(line([(28, 20), (34, 22)], 1.5, S.TEAL)).detail(line([(28, 26), (34, 28)], 1.5, S.TEAL))
    return badge(S.TEAL, f, "dodge")


@picture("Sprites/Skills/Seckill", (96, 96), shown=SHOWN)
def seckill():
    f = Figure(2)
    f.path("M16,30 Q16,12 32,12 Q48,12 48,30 Q48,37 43,40 L42,47 L22,47 L21,40 Q16,37 16,30 Z", GLYPH)
    f.detail(path("M20,28 Q21,22 28,23 Q30,27 28,32 Q22,34 20,28 Z", fill=S.PURPLE_DARK))
    f.detail(path("M44,28 Q43,22 36,23 Q34,27 36,32 Q42,34 44,28 Z", fill=S.PURPLE_DARK))
    f.detail(poly([(32, 33), (29, 38), (35, 38)], fill=S.PURPLE_DARK))
    for x in (27, 32, 37):
        f.detail(line([(x, 42), (x, 47)], 1.6, S.PURPLE_DARK))
    return badge(S.PURPLE, f, "seckill")
