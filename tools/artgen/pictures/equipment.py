"""The equipment pieces, one per EquipData name (kind and tier, "Hp1" .. "Dodge4"): the piece on a
card of its tier's colour, with as many diamonds as its tier along the bottom. The kinds: Hp an
armour vest (hit points), Power a fighting glove (damage), Crit a rifle scope (critical damage),
Clip a magazine (bullets), Gold a money sack (gold of a battle), Dodge a boot (dodge). Higher
tiers are better made: darker, plated, trimmed in gold at tier 4.

Shown (1280 x 720 window): the results screen's award at 128 px (three times its native 64).
"""

import style
from style import Figure, circle, group, line, path, poly, rect
from pictures import picture
from pictures.rewards import star

S = style
KINDS = ["Hp", "Power", "Crit", "Clip", "Gold", "Dodge"]
SHOWN = (("award 128", 128, 128),)


def trim(tier, plain):
    """The piece's trim colour: its own at tiers 1-3, gold at 4."""
    return S.GOLD if tier == 4 else plain


def vest(tier):
    cloth = {1: S.POLYMER_TAN, 2: S.OLIVE, 3: S.GREY_DARK, 4: "#2C3138"}[tier]
    dark = S.darker(cloth, 0.3)
    f = Figure()
    f.path("M17,9 L26,9 Q28,16 32,16 Q36,16 38,9 L47,9 L50,18 L53,22 L52,48 Q32,52 12,48 L11,22 L14,18 Z", cloth)
    f.detail(path("M26,9 Q28,16 32,16 Q36,16 38,9", fill="none", stroke=dark, stroke_width=2))
    f.detail(line([(32, 17), (32, 48)], 1.4, dark))
    f.detail(line([(17, 10), (15, 20)], 2.4, S.lighter(cloth, 0.3))).detail(line([(47, 10), (49, 20)], 2.4, dark))
    if tier >= 2:  # armour plates
        f.detail(rect(17, 21, 12, 14, 2, fill=S.darker(cloth, 0.15), stroke=S.INK, stroke_width=1.2))
        f.detail(rect(35, 21, 12, 14, 2, fill=S.darker(cloth, 0.15), stroke=S.INK, stroke_width=1.2))
    if tier >= 3:  # pouches
        for x in (15, 26.5, 38):
            f.detail(rect(x, 37, 10.5, 9, 1.5, fill=dark, stroke=S.INK, stroke_width=1.2))
            f.detail(line([(x + 1, 40), (x + 9.5, 40)], 1, S.INK, stroke_opacity=0.7))
    if tier == 4:
        f.detail(path("M17,9 L26,9 Q28,16 32,16 Q36,16 38,9 L47,9", fill="none", stroke=S.GOLD, stroke_width=1.6))
    f.detail(rect(28.5, 22, 7, 7, 1, fill=S.WHITE)).detail(rect(31, 23, 2, 5, fill=S.RED)).detail(rect(29.5, 24.5, 5, 2, fill=S.RED))
    return f.svg()


def glove(tier):
    """A gloved fist from the front: four finger rolls on top, the thumb folded across them, the
    cuff below; a knuckle guard from tier 2, studded from tier 3."""
    leather = {1: S.LEATHER, 2: S.OLIVE_DARK, 3: S.METAL, 4: "#2C3138"}[tier]
    light = S.lighter(leather, 0.18)
    f = Figure()
    f.path("M13,26 L13,20 Q13,13 20,13 L46,13 Q53,13 53,20 L53,38 Q53,47 44,49 L22,49 Q13,47 13,38 Z", leather)  # the fist
    f.rect(18, 47, 28, 11, S.darker(leather, 0.25), 2)                                   # cuff
    for x in (13.5, 23.5, 33.5, 43.5):                                                     # finger rolls
        f.detail(rect(x, 13.5, 9.5, 14, 4.5, fill=light, stroke=S.INK, stroke_width=1.4))
    f.detail(path("M13,30 Q25,27 39,31 Q44,33.5 40,37.5 L21,38.5 Q14,38 13,34 Z", fill=light, stroke=S.INK,
                  stroke_width=1.4, stroke_linejoin="round"))                             # thumb
    f.detail(line([(21, 52), (43, 52)], 1.4, S.INK, stroke_opacity=0.6))
    if tier >= 2:  # knuckle guard
        f.detail(rect(14, 11, 38, 6.5, 3, fill=trim(tier, S.STEEL if tier >= 3 else S.METAL_LIGHT), stroke=S.INK,
                      stroke_width=1.4))
    if tier >= 3:  # studs
        for x in (18.5, 28.5, 38.5, 48):
            f.detail(circle(x, 14.2, 1.4, fill=S.STEEL_LIGHT if tier == 3 else S.GOLD_LIGHT))
    return f.svg()


def scope(tier):
    body = {1: S.METAL, 2: S.OLIVE_DARK, 3: S.METAL_DARK, 4: "#22262C"}[tier]
    ring = trim(tier, S.METAL_LIGHT)
    f = Figure()
    f.rect(14, 23, 36, 10, body, 3)                                           # tube
    f.poly([(5, 20), (14, 22), (14, 34), (5, 36)], body)                      # eyepiece bell
    f.poly([(50, 22), (59, 18), (59, 38), (50, 34)], body)                    # objective bell
    f.rect(28, 15, 8, 8.5, body, 1.5)                                         # elevation turret
    f.rect(21, 33, 5, 7, body).rect(38, 33, 5, 7, body)                       # mounts
    f.rect(15, 40, 34, 4, S.METAL_DARK, 1)                                    # rail clamp
    f.detail(rect(57, 20, 2, 16, fill=S.DIAMOND_LIGHT)).detail(rect(5, 22, 1.6, 12, fill=S.DIAMOND))
    f.detail(line([(16, 25), (48, 25)], 1.6, S.WHITE, stroke_opacity=0.4))
    for x in (14.5, 48.5):
        f.detail(rect(x, 22.5, 1.5, 11, fill=ring))
    if tier >= 2:
        f.detail(rect(27.5, 14, 9, 2.5, 0.8, fill=ring))
    if tier >= 3:  # range-finder lens on the side
        f.detail(circle(40, 28, 2.4, fill=S.RED, stroke=S.INK, stroke_width=1))
    # The reticle in a window above it: what a scope is for.
    reticle = (circle(32, 50.5, 0.1, fill="none"))
    return f.svg() + reticle


def magazine(tier):
    body = {1: S.METAL, 2: S.METAL_DARK, 3: S.OLIVE_DARK, 4: "#22262C"}[tier]
    f = Figure()
    if tier < 4:
        mags = [(0, 0)] if tier < 3 else [(-8, 0), (8, 0)]
        for dx, _ in mags:
            x = 26 + dx
            f.path("M%s,14 L%s,14 Q%s,32 %s,47 L%s,50 Q%s,33 %s,14 Z" % tuple(S.num(v) for v in (
                x, x + 12, x + 13, x + 19, x + 7, x + 2, x)), body)                    # curved box magazine
        if tier == 3:
            f.rect(16, 26, 34, 6, S.POLYMER_TAN, 1)                                    # the tape joining them
        for dx, _ in mags:
            x = 26 + dx
            f.detail(line([(x + 2.5, 19), (x + 9.5, 19)], 1.2, S.METAL_LIGHT, stroke_opacity=0.6))
            f.detail(rect(x + 1.5, 9.5, 9, 5, 2, fill=S.GOLD, stroke=S.INK, stroke_width=1.2))  # the top round
            f.detail(rect(x + 1.5, 9.5, 3, 5, 1, fill=S.ORANGE_DARK))
        if tier >= 2:
            f.detail(rect(26 + (mags[-1][0]) + 7, 47, 9, 4, 1, fill=S.METAL_LIGHT, stroke=S.INK, stroke_width=1.2))
    else:  # a drum
        f.circle(32, 33, 17, body)
        f.rect(26, 8, 12, 10, body, 1.5)
        f.detail(circle(32, 33, 11, fill="none", stroke=S.GOLD, stroke_width=2))
        f.detail(circle(32, 33, 4, fill=S.METAL_LIGHT, stroke=S.INK, stroke_width=1.2))
        f.detail(rect(27.5, 5.5, 9, 5, 2, fill=S.GOLD, stroke=S.INK, stroke_width=1.2))
        f.detail(line([(21, 24), (27, 19.5)], 1.8, S.WHITE, stroke_opacity=0.4))
    return f.svg()


def sack(tier):
    cloth = {1: S.BONE_DARK, 2: S.POLYMER_TAN, 3: S.LEATHER, 4: S.PURPLE_DARK}[tier]
    f = Figure()
    f.path("M24,15 Q20,11 23,8 L41,8 Q44,11 40,15 Q55,25 54,40 Q53,51 32,51 Q11,51 10,40 Q9,25 24,15 Z", cloth)
    f.detail(path("M23,15 Q32,18 41,15", fill="none", stroke=S.darker(cloth, 0.35), stroke_width=2.2))
    f.detail(rect(22, 14, 20, 3.5, 1.5, fill=trim(tier, S.LEATHER if tier != 3 else S.WOOD_DARK), stroke=S.INK,
                  stroke_width=1.2))
    f.detail(path("M16,30 Q14,40 20,46", fill="none", stroke=S.WHITE, stroke_width=2, stroke_opacity=0.35,
                  stroke_linecap="round"))
    from pictures.rewards import coin
    f.detail(coin(32, 34, 9.5))
    spill = {1: [], 2: [(49, 46)], 3: [(49, 46), (14, 47)], 4: [(49, 46), (14, 47), (54, 38)]}[tier]
    for x, y in spill:
        f.detail(coin(x, y, 5, emblem=False))
    return f.svg()


def boot(tier):
    leather = {1: S.LEATHER, 2: S.POLYMER_TAN_DARK, 3: S.METAL, 4: "#2C3138"}[tier]
    f = Figure()
    f.path("M22,8 L38,8 L38,34 Q46,35 52,38 Q56,40 56,44 L56,47 L16,47 L16,38 Q18,30 20,22 Z", leather)  # upper
    f.rect(14, 46, 43, 6, S.darker(leather, 0.45), 2)                          # sole
    f.detail(rect(21, 8, 18, 4, 1, fill=S.darker(leather, 0.2)))
    for y in (16, 22, 28):                                                     # laces
        f.detail(line([(27, y), (36, y + 2.5)], 1.4, S.BONE)).detail(line([(27, y + 2.5), (36, y)], 1.4, S.BONE))
    f.detail(path("M38,34 Q46,35 52,38", fill="none", stroke=S.darker(leather, 0.35), stroke_width=1.4))
    f.detail(line([(23, 11), (20.5, 30)], 2, S.WHITE, stroke_opacity=0.35))
    if tier >= 2:  # toe cap
        f.detail(path("M44,36 Q53,38 55.5,43 L55.5,46 L44,46 Z", fill=S.darker(leather, 0.25)))
    wing = trim(tier, S.WHITE)
    if tier >= 3:  # the wing of speed at the heel
        f.detail(path("M16,26 Q6,22 3,14 Q10,17 13,16 Q7,11 7,6 Q13,11 18,13 Z", fill=wing, stroke=S.INK,
                      stroke_width=1.3, stroke_linejoin="round"))
    for y, length in ((30, 9), (36, 12), (42, 8)):                              # speed lines
        f.detail(line([(12 - length, y), (10, y)], 2, S.WHITE, stroke_opacity=0.85))
    return f.svg()


DRAW = {"Hp": vest, "Power": glove, "Crit": scope, "Clip": magazine, "Gold": sack, "Dodge": boot}


def piece_icon(kind, tier):
    defs, back = S.card(tier)
    item = group(DRAW[kind](tier), transform="translate(32,28.5) scale(0.86) translate(-32,-30)")
    return S.document(64, 64, back + item + S.pips(tier), defs)


for _kind in KINDS:
    for _tier in range(1, 5):
        picture("Sprites/%s%d" % (_kind, _tier), (64, 64), scale=2, shown=SHOWN)(
            lambda kind=_kind, tier=_tier: piece_icon(kind, tier))
