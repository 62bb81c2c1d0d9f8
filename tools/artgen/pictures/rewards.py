"""Rewards: the gold coin and the diamond (the reward card's ColdDiaSprites, and the gold counters),
the reward box of the results screen's first-time award (native 96: the award shows it at 1.5
times that), and the battle screen's kill medals
(gold for a head shot, silver for any other kill)."""

import style
from style import Figure, circle, group, line, path, poly, rect
from pictures import picture

S = style


def star(cx, cy, outer, inner, points=5, turn=-90):
    import math
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def coin(cx, cy, r, face=S.GOLD, rim=S.GOLD_DARK, light=S.GOLD_LIGHT, emblem=True):
    """A coin seen from the front: rim, face, an embossed star, a shine at the top left."""
    parts = [circle(cx, cy, r, fill=rim, stroke=S.INK, stroke_width=S.OUTLINE),
             circle(cx, cy, r * 0.78, fill=face),
             path("M%s,%s A%s,%s 0 0 1 %s,%s" % (S.num(cx - r * 0.6), S.num(cy + r * 0.2), S.num(r * 0.62), S.num(r * 0.62),
                                                 S.num(cx + r * 0.2), S.num(cy - r * 0.6)),
                  fill="none", stroke=light, stroke_width=r * 0.12, stroke_linecap="round")]
    if emblem:
        parts.append(poly(star(cx + r * 0.03, cy + r * 0.05, r * 0.46, r * 0.2), fill=rim))
        parts.append(poly(star(cx, cy, r * 0.46, r * 0.2), fill=light))
    return "".join(parts)


@picture("Sprites/Gold", (64, 64), shown=(("battle counter 32", 32, 32), ("results 43", 43, 43), ("64", 64, 64)))
def gold():
    return S.document(64, 64, coin(32, 32, 27.5))


@picture("Sprites/Diamond", (64, 64), shown=(("64", 64, 64),))
def diamond():
    """A cut gem: table on top, crown facets, a pointed pavilion."""
    top, girdle, tip = 14, 26, 55
    outline = [(18, top), (46, top), (58, girdle), (32, tip), (6, girdle)]
    body = poly(outline, fill=S.DIAMOND, stroke=S.INK, stroke_width=S.OUTLINE, stroke_linejoin="round")
    facets = "".join([
        poly([(18, top), (46, top), (40, girdle), (24, girdle)], fill=S.DIAMOND_LIGHT),            # table
        poly([(6, girdle), (18, top), (24, girdle)], fill=S.lighter(S.DIAMOND, 0.35)),              # crown left
        poly([(46, top), (58, girdle), (40, girdle)], fill=S.DIAMOND),                              # crown right
        poly([(6, girdle), (24, girdle), (32, tip)], fill=S.lighter(S.DIAMOND, 0.15)),              # pavilion
        poly([(24, girdle), (40, girdle), (32, tip)], fill=S.DIAMOND),
        poly([(40, girdle), (58, girdle), (32, tip)], fill=S.DIAMOND_DARK),
    ])
    seams = line([(6, girdle), (58, girdle)], 1.0, S.DIAMOND_DARK) + \
        line([(24, girdle), (32, tip), (40, girdle)], 1.0, S.DIAMOND_DARK, stroke_opacity=0.6)
    sparkle = poly(star(47, 10, 6, 1.4, 4, -90), fill=S.WHITE) + \
        poly([(21, 16), (27, 16), (24, 23)], fill=S.WHITE, fill_opacity=0.8)
    rim = poly(outline, fill="none", stroke=S.INK, stroke_width=S.OUTLINE, stroke_linejoin="round")
    return S.document(64, 64, body + facets + seams + rim + sparkle)


@picture("Sprites/Box", (96, 96), shown=(("award 96", 96, 96),))
def box():
    """The reward box: a wooden chest with gold bands and lock, lid shut, a glint over it."""
    f = Figure()
    f.rect(8, 30, 48, 26, S.WOOD, 2)                                          # body
    f.path("M8,31 L8,24 Q8,13 32,13 Q56,13 56,24 L56,31 Z", S.WOOD_LIGHT)     # rounded lid
    f.detail(rect(8, 29.5, 48, 4, fill=S.GOLD_DARK))                           # lid edge band
    for x in (14, 45):                                                         # gold bands over lid and body
        f.detail(rect(x, 14.5, 5, 41.5, fill=S.GOLD))
        f.detail(rect(x + 3.5, 14.5, 1.5, 41.5, fill=S.GOLD_DARK))
    f.detail(line([(9, 43), (55, 43)], 1.2, S.WOOD_DARK))                      # plank seam
    f.detail(line([(10, 22), (54, 22)], 1.0, S.WOOD, stroke_opacity=0.8))
    f.detail(rect(26.5, 26, 11, 13, 2, fill=S.GOLD, stroke=S.INK, stroke_width=1.5))  # lock
    f.detail(circle(32, 31.5, 2, fill=S.INK)).detail(rect(31.2, 32, 1.6, 4, fill=S.INK))
    f.detail(line([(12, 17), (24, 14.5)], 2.2, S.WHITE, stroke_opacity=0.5))
    glint = poly(star(53, 12, 7, 1.5, 4, -90), fill=S.WHITE, stroke=S.INK, stroke_width=0.8)
    return S.document(96, 96, f.svg() + glint)


def medal(face, rim, light, ribbon, ribbon_dark, emblem):
    """A round medal on a V of ribbon."""
    left = poly([(19, 3), (30, 3), (38, 30), (27, 30)], fill=ribbon, stroke=S.INK, stroke_width=S.OUTLINE,
                stroke_linejoin="round")
    right = poly([(34, 3), (45, 3), (37, 30), (26, 30)], fill=ribbon_dark, stroke=S.INK, stroke_width=S.OUTLINE,
                 stroke_linejoin="round")
    stripe = line([(24.5, 4), (32, 28)], 2.2, S.WHITE, stroke_opacity=0.7)
    disc = circle(32, 40, 20, fill=rim, stroke=S.INK, stroke_width=S.OUTLINE) + circle(32, 40, 15.5, fill=face)
    shine = path("M19.5,38 A13,13 0 0 1 30,27.3", fill="none", stroke=light, stroke_width=2.4, stroke_linecap="round")
    return S.document(64, 64, left + right + stripe + disc + shine + emblem)


def crosshair(cx, cy, r, colour):
    w = 2.6
    return (circle(cx, cy, r, fill="none", stroke=colour, stroke_width=w) +
            line([(cx, cy - r - 3.5), (cx, cy - r + 4)], w, colour) + line([(cx, cy + r - 4), (cx, cy + r + 3.5)], w, colour) +
            line([(cx - r - 3.5, cy), (cx - r + 4, cy)], w, colour) + line([(cx + r - 4, cy), (cx + r + 3.5, cy)], w, colour))


def skull(cx, cy, s, colour, eyes):
    """A small skull (head shot), s its half width."""
    head = path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s L%s,%s L%s,%s Z" % tuple(S.num(v) for v in (
        cx - s, cy + s * 0.3, cx - s, cy - s * 1.05, cx, cy - s * 1.05, cx + s, cy - s * 1.05, cx + s, cy + s * 0.3,
        cx + s * 0.55, cy + s * 0.95, cx - s * 0.55, cy + s * 0.95)), fill=colour)
    return (head + circle(cx - s * 0.42, cy - s * 0.12, s * 0.3, fill=eyes) + circle(cx + s * 0.42, cy - s * 0.12, s * 0.3, fill=eyes) +
            poly([(cx, cy + s * 0.2), (cx - s * 0.16, cy + s * 0.5), (cx + s * 0.16, cy + s * 0.5)], fill=eyes))


@picture("Sprites/Popups/MedalGold", (96, 96), shown=(("battle 64", 64, 64),))
def medal_gold():
    head = skull(32, 41, 7.5, S.INK, S.INK)
    emblem = group(head, transform="translate(0.6,0.8)", opacity=0.35) + skull(32, 41, 7.5, S.BONE, S.INK) + \
        crosshair(32, 40, 11, S.RED)
    return medal(S.GOLD, S.GOLD_DARK, S.GOLD_LIGHT, S.RED, S.RED_DARK, emblem)


@picture("Sprites/Popups/MedalSilver", (96, 96), shown=(("battle 64", 64, 64),))
def medal_silver():
    emblem = crosshair(32, 40, 8, S.SILVER_DARK) + circle(32, 40, 2.5, fill=S.SILVER_DARK)
    return medal(S.SILVER, S.SILVER_DARK, S.SILVER_LIGHT, S.BLUE, S.BLUE_DARK, emblem)
