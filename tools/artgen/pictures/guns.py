"""The gun icons, one per GunType member (named exactly as the member): each gun's side view,
muzzle to the right, on a card of its grade's colour (grades from tools/datagen/guns.json).

The class reads from the shape: a pistol is short with a slide over its grip; a rifle has its
magazine in front of the grip (a bullpup behind it); a submachine gun is a short box with a
long straight magazine; a shotgun has a thick barrel over a tube magazine and no magazine under
its middle; a sniper rifle has a long thin barrel under a big scope; a machine gun stands on a
bipod with a box or drum of ammunition. Guns of one class differ in their furniture (wood, tan,
olive) and fittings (carry handle, rail, optic, stock).

Native size 128: the results screen's award shows a gun at 1.2 times its native size. Shown
(1280 x 720 window): the gun list's rows at 72 px, the try-out offer at 171 px, the award at 102 px.
"""

import json
import os

import style
from style import Figure, circle, group, line, poly, rect
from pictures import picture

S = style
HERE = os.path.dirname(os.path.abspath(__file__))
GUN_TABLE = os.path.normpath(os.path.join(HERE, "..", "..", "datagen", "guns.json"))
SIZE = 128
SHOWN = (("gun list 72", 72, 72), ("award 102", 102, 102), ("try-out 171", 171, 171))


def grades():
    with open(GUN_TABLE, encoding="utf-8") as f:
        return {row["gunType"]: row["grade"] for row in json.load(f)["guns"]}


def edge(x0, x1, y, colour=S.STEEL_LIGHT, opacity=0.55, width=1.0):
    """A highlight along the top edge of a part."""
    return line([(x0, y), (x1, y)], width=width, colour=colour, stroke_opacity=opacity)


def seam(points, colour=S.INK, width=S.DETAIL, opacity=0.8):
    return line(points, width=width, colour=colour, stroke_opacity=opacity)


def hole(x, y, w, h, r=0.8, colour=S.INK):
    return rect(x, y, w, h, r, fill=colour)


# ------------------------------------------------------------------------------------- the guns
# Each returns a Figure in 64 x 64 units; y grows downwards; the muzzle points to +x.

def ar15():
    f = Figure()
    body, dark = S.METAL, S.METAL_DARK
    f.poly([(5, 27), (16, 29), (16, 34), (8, 40), (5, 40)], dark)            # butt stock
    f.rect(16, 26, 21, 8, body, 1)                                           # receiver
    f.poly([(18.5, 33), (24, 33), (22, 44), (16.5, 44)], dark)               # pistol grip
    f.poly([(26, 33), (32.5, 33), (33.5, 46), (27.5, 46.5)], dark)           # magazine
    f.rect(37, 27, 13, 6, dark, 1.5)                                         # handguard
    f.rect(49, 28.8, 10.5, 2.6, body)                                        # barrel
    f.poly([(45.5, 27.5), (47.5, 27.5), (47.5, 22), (45.5, 22)], dark)       # front sight
    f.poly([(19, 26.5), (20.5, 21.5), (32, 21.5), (33.5, 26.5)], dark)       # carry handle
    f.detail(hole(22.5, 23.5, 8.5, 2.2))
    f.detail(seam([(24, 36.5), (26, 38.5)]))
    f.detail(edge(17, 36, 27)).detail(edge(38, 49, 28)).detail(edge(21, 31.5, 22.5))
    for x in (39.5, 42.5, 45.5):
        f.detail(hole(x, 29.2, 1.8, 1.8, 0.9))
    return f


def aug():
    f = Figure()
    body, dark = S.OLIVE, S.OLIVE_DARK
    f.path("M5,29 Q5,25 9,25 L44,25 L46,28 L46,33 L33,34 L30,37 L12,37 Q5,37 5,33 Z", body)  # one-piece body
    f.poly([(13, 36), (20, 36), (20.5, 46), (14, 46)], S.METAL_DARK)         # magazine behind the grip
    f.path("M25,35 L31,35 L30,45 L26,45 Z", body)                             # grip
    f.path("M23,36 Q23,44 28,45 L33,45 Q36,44 36,37", body)                  # the big trigger guard
    f.rect(22, 18.5, 17, 5.5, S.METAL_DARK, 2.5)                              # integrated scope
    f.rect(26, 23, 6, 3, S.METAL_DARK)
    f.rect(46, 28.6, 13.5, 2.8, S.METAL)                                      # barrel
    f.poly([(40, 33), (43.5, 33), (44.5, 42), (41.5, 42)], dark)              # folding foregrip
    f.detail(hole(26.5, 37.5, 6, 5.5, 2.5, colour=S.mix(S.TIER[2], S.WHITE, 0.2)))
    f.detail(circle(38.7, 21.2, 1.6, fill=S.DIAMOND_LIGHT))
    f.detail(edge(9, 44, 26)).detail(edge(23, 38, 19.5)).detail(seam([(12, 32), (44, 31)], opacity=0.4))
    return f


def fnf2000():
    f = Figure()
    body, light = S.METAL, S.GREY
    f.path("M5,27 Q6,23 11,23 L40,23 Q48,23 49,30 L49,34 L36,35 L34,38 L10,38 Q5,38 5,33 Z", body)
    f.poly([(11, 37), (19, 37), (19, 45), (12, 45)], S.METAL_DARK)            # magazine behind the grip
    f.path("M30,35 L35,35 L34,45 L29.5,45 Z", S.METAL_DARK)                   # grip
    f.path("M38,34 Q42,36 40,44 L36,44 Q37,38 36,35 Z", body)                # front of the trigger guard
    f.rect(20, 18, 13, 5.5, S.METAL_DARK, 1.5)                                # optic
    f.rect(49, 29.2, 9.5, 2.6, S.METAL_DARK)                                  # barrel
    f.detail(poly([(12, 26), (38, 26), (43, 31), (14, 31)], fill=light, fill_opacity=0.8))  # light side panel
    f.detail(circle(33, 20.8, 1.5, fill=S.RED_LIGHT))
    f.detail(edge(11, 40, 24)).detail(edge(21, 32, 19))
    return f


def ak47():
    f = Figure()
    wood, metal = S.WOOD, S.METAL
    f.poly([(4, 30), (17, 28), (17, 34), (6, 40), (4, 40)], wood)             # butt stock
    f.rect(17, 27, 17, 7, metal, 0.8)                                         # receiver
    f.poly([(18, 33), (23, 33), (21, 43), (16.5, 43)], wood)                  # grip
    f.path("M26,33 L32,33 Q34,40 38,45 L33,48 Q28,41 26,33 Z", S.METAL_DARK)  # curved magazine
    f.rect(34, 28, 12, 6, wood, 1.5)                                          # lower handguard
    f.rect(34, 25.5, 14, 2.8, metal)                                          # gas tube
    f.rect(46, 29, 13.5, 2.5, metal)                                          # barrel
    f.poly([(55, 29), (57, 29), (57, 24), (55.5, 24)], metal)                 # front sight post
    f.detail(seam([(37, 31), (44, 31)], colour=S.WOOD_DARK)).detail(seam([(8, 34), (15, 32)], colour=S.WOOD_DARK))
    f.detail(edge(18, 33, 28, opacity=0.45)).detail(edge(35, 45, 29, colour=S.WOOD_LIGHT, opacity=0.9))
    f.detail(edge(5, 16, 30, colour=S.WOOD_LIGHT, opacity=0.9))
    return f


def m9():
    f = Figure()
    steel, dark = S.STEEL, S.METAL_DARK
    f.path("M13,29 L46,29 L46,33 L31,33 Q30,35 29,36 L27,55 L13,55 L11,40 Q10,33 13,29 Z", dark)  # frame and grip
    f.path("M29,33 L40,33 Q41,41 34,41 L28,41 L28.5,38 L33,38 Q36,38 36,35 L29,35 Z", dark)       # trigger guard
    f.rect(10, 18, 42, 11.5, steel, 1.5)                                             # slide
    f.rect(47, 20.5, 8, 6.5, S.METAL)                                                # barrel out of the open slide
    f.rect(8, 20, 3, 4, dark)                                                        # hammer
    f.detail(hole(34, 18.2, 12, 3.8, 0.6, colour=S.METAL))                           # the open top
    f.detail(rect(14.5, 37, 10, 15, 2, fill=S.WOOD, stroke=S.INK, stroke_width=1))    # grip panel
    f.detail(seam([(16, 41), (23, 41)], colour=S.WOOD_DARK)).detail(seam([(16, 45), (23, 45)], colour=S.WOOD_DARK))
    for x in (13.5, 15.5, 17.5):
        f.detail(seam([(x, 21), (x, 27)], opacity=0.6))
    f.detail(edge(11, 51, 19.3, colour=S.WHITE, opacity=0.7))
    return f


def scar():
    f = Figure()
    tan, dark = S.POLYMER_TAN, S.METAL_DARK
    f.path("M5,26 L16,27 L16,34 L9,36 L9,40 L5,40 Z", tan)                  # folding stock with cheek rest
    f.rect(16, 25.5, 24, 8.5, tan, 1)                                        # upper receiver
    f.poly([(18.5, 33), (24, 33), (22, 44), (16.5, 44)], dark)               # grip
    f.poly([(26, 33), (32, 33), (32.5, 46), (26.5, 46)], dark)               # straight magazine
    f.rect(40, 26.5, 10, 7, tan, 1.5)                                        # handguard
    f.rect(50, 28.8, 6, 2.6, S.METAL)                                        # barrel
    f.rect(55.5, 28, 4, 4.2, dark, 0.6)                                      # flash hider
    f.rect(17, 23, 32, 2.6, dark)                                            # top rail
    f.poly([(25, 23), (27, 18.5), (34, 18.5), (35, 23)], dark)               # red-dot sight
    f.detail(circle(30.5, 20.6, 1.2, fill=S.RED))
    for x in range(18, 48, 3):
        f.detail(hole(x, 23.4, 1.2, 1.2, 0.2, colour=S.METAL_LIGHT))
    f.detail(edge(17, 39, 27, colour=S.WHITE, opacity=0.5)).detail(edge(41, 49, 28, colour=S.WHITE, opacity=0.5))
    return f


def m10():
    f = Figure()
    dark, body = S.METAL_DARK, S.METAL
    f.rect(15, 22, 24, 10.5, body, 1)                                        # box receiver
    f.poly([(18, 32), (25.5, 32), (25.5, 46), (18, 46)], dark)               # grip
    f.rect(18.8, 45, 6, 9.5, S.METAL_LIGHT, 0.6)                             # the long magazine out of the grip
    f.path("M26,32.5 Q26,39 31,39 L33,32.5 Z", dark)                         # trigger guard
    f.rect(39, 23.5, 20.5, 7.5, dark, 3.5)                                   # suppressor
    f.poly([(5, 25.5), (15, 25.5), (15, 28.5), (8, 28.5), (8, 33), (5, 33)], body)  # folded wire stock
    f.detail(hole(28, 24.5, 7, 2, 0.5, colour=S.METAL_DARK))                 # cocking slot
    f.detail(seam([(19.5, 48.5), (23.5, 48.5)], colour=S.METAL, opacity=0.7)).detail(seam([(19.5, 51.5), (23.5, 51.5)], colour=S.METAL, opacity=0.7))
    f.detail(edge(16, 38, 23)).detail(edge(41, 58, 24.7, opacity=0.4))
    return f


def mg34():
    f = Figure()
    dark, body = S.METAL_DARK, S.METAL
    f.poly([(4, 29), (15, 27.5), (15, 34), (7, 39), (4, 39)], dark)          # stock
    f.rect(15, 26, 18, 8, body, 1)                                           # receiver
    f.poly([(19, 33), (24, 33), (22.5, 42), (18, 42)], dark)                 # grip
    f.circle(29.5, 39.5, 6.3, body)                                          # drum magazine
    f.rect(33, 26.5, 20, 6, body, 2.5)                                       # perforated barrel jacket
    f.poly([(53, 27.5), (59.5, 28.5), (59.5, 31.5), (53, 32)], dark)         # muzzle cone
    f.poly([(43, 32), (45, 32), (40, 48), (38, 48)], dark)                   # bipod legs
    f.poly([(45, 32), (47, 32), (50, 48), (48, 48)], dark)
    f.poly([(30, 26), (32, 21.5), (34, 21.5), (34, 26)], dark)               # rear sight
    for x in (35.5, 39.5, 43.5, 47.5):
        f.detail(hole(x, 28.3, 2.4, 2.4, 1.2))
    f.detail(circle(29.5, 39.5, 2.5, fill=S.METAL_DARK)).detail(edge(16, 32, 27)).detail(edge(34, 52, 27.5))
    return f


def xm8():
    f = Figure()
    body, dark = "#B9BFA0", S.METAL_DARK
    f.path("M6,29 Q6,25 10,25 L16,26 L17,34 L9,39 Q6,39 6,36 Z", body)      # stock
    f.path("M16,27 Q16,24 19,24 L46,24 Q50,24 50,28 L50,32 L45,34 L16,34 Z", body)  # smooth receiver
    f.path("M21,24 Q21,17 27,17 L35,17 Q39,17 39,24 Z", body)               # carry-handle optic
    f.poly([(19, 33), (24, 33), (22.5, 43), (17.5, 43)], dark)               # grip
    f.poly([(27, 33), (33, 33), (34, 45), (28, 45)], dark)                   # magazine
    f.rect(50, 28.4, 9.5, 2.6, dark)                                         # barrel
    f.detail(circle(36.5, 20.5, 1.6, fill=S.DIAMOND_LIGHT)).detail(hole(24, 19.5, 8, 2.5, 1.2, colour=S.METAL))
    f.detail(seam([(18, 30), (46, 30)], opacity=0.35)).detail(edge(19, 47, 25.3, colour=S.WHITE, opacity=0.6))
    return f


def g36():
    f = Figure()
    body, dark = "#33383F", S.METAL_DARK
    f.path("M4,26 L16,27 L16,35 L5,40 Z", body)                              # skeleton stock
    f.rect(16, 26, 21, 8, body, 1)                                           # receiver
    f.poly([(18.5, 33), (24, 33), (22, 44), (16.5, 44)], dark)               # grip
    f.path("M26,33 L32,33 Q33,40 35,45 L30,46.5 Q27.5,40 26,33 Z", "#4E5A66")  # smoke magazine
    f.rect(37, 27, 13, 6.5, body, 1.5)                                       # ventilated handguard
    f.rect(50, 29, 9.5, 2.5, S.METAL)                                        # barrel
    f.path("M18,26 L18,18 L36,18 L36,26 L33,26 L33,22 L21,22 L21,26 Z", dark)  # tall carry handle
    f.rect(22, 16, 10, 3, dark, 1.5)                                         # the optic in it
    f.detail(poly([(7.5, 29.5), (13.5, 30), (13.5, 33), (8, 35.5)], fill=S.mix(S.TIER[2], S.WHITE, 0.15)))
    for x in (39, 42, 45):
        f.detail(hole(x, 29, 2, 3, 0.8))
    f.detail(edge(17, 36, 27)).detail(edge(19, 35, 19))
    return f


def g362():
    f = Figure()
    body, dark = "#3A3F46", S.METAL_DARK
    f.path("M6,26 L17,27 L17,35 L7,40 Z", body)                              # skeleton stock
    f.rect(17, 26, 20, 8, body, 1)                                           # receiver
    f.poly([(19.5, 33), (25, 33), (23, 44), (17.5, 44)], dark)               # grip
    f.path("M27,33 L33,33 Q34,40 36,45 L31,46.5 Q28.5,40 27,33 Z", "#4E5A66")  # smoke magazine
    f.rect(37, 27, 10, 6.5, body, 1.5)                                       # short handguard
    f.poly([(40, 33), (43, 33), (43, 42), (40, 42)], dark)                   # vertical foregrip
    f.rect(47, 29, 8, 2.5, S.METAL)                                          # short barrel
    f.rect(54.5, 28.2, 5, 4, dark, 0.6)                                      # flash hider
    f.rect(18, 23.5, 22, 2.6, dark)                                          # rail
    f.rect(22, 16.5, 11, 7.5, dark, 1)                                       # holographic sight
    f.detail(rect(24, 18.5, 7, 4, 0.5, fill=S.DIAMOND, fill_opacity=0.8)).detail(circle(27.5, 20.5, 0.9, fill=S.RED))
    f.detail(poly([(9.5, 29.5), (14.5, 30), (14.5, 33), (10, 35.5)], fill=S.mix(S.TIER[4], S.WHITE, 0.15)))
    f.detail(edge(18, 36, 27)).detail(edge(38, 46, 28))
    return f


def kar98k():
    f = Figure()
    wood, metal = S.WOOD, S.METAL
    f.path("M3,29 L12,29.5 Q18,31 24,30 L48,29.5 L48,33.5 L27,34 Q24,39 20,38 L16,35 L3,39 Z", wood)  # full stock
    f.rect(20, 26.5, 26, 3.5, metal)                                         # receiver
    f.rect(44, 28.2, 16, 2.2, metal)                                         # long thin barrel
    f.path("M29,29 L31,29 L30,36 Q30,38 28,38 Q26,38 26.5,36 Z", metal)      # bent-down bolt handle
    f.rect(18, 18, 22, 5.2, S.METAL_DARK, 2)                                 # scope
    f.poly([(14, 16.5), (19, 18.5), (19, 22.6), (14, 24.5)], S.METAL_DARK)   # eyepiece bell
    f.poly([(39, 18.5), (44, 16), (44, 25), (39, 22.6)], S.METAL_DARK)       # objective bell
    f.rect(23, 22.5, 3, 4.5, S.METAL_DARK).rect(33, 22.5, 3, 4.5, S.METAL_DARK)  # scope mounts
    f.detail(edge(5, 46, 30.3, colour=S.WOOD_LIGHT, opacity=0.9)).detail(edge(19, 38, 19.2))
    f.detail(seam([(5, 35.5), (16, 33)], colour=S.WOOD_DARK))
    f.detail(rect(43, 17.5, 1, 6, fill=S.DIAMOND_LIGHT, fill_opacity=0.8))
    return f


def xdm():
    f = Figure()
    slide, frame = S.METAL_DARK, S.POLYMER_TAN_DARK
    f.path("M13,29.5 L49,29.5 L49,35 L32,35 Q31,36 30,37 L28.5,55 L14,55 L11.5,41 Q11,34 13,29.5 Z", frame)  # polymer frame and grip
    f.path("M30,35 L41,35 L41,42 L29,42 L29.5,39 L37.5,39 L37.5,37 L30,37 Z", frame)                      # square trigger guard
    f.rect(10, 17.5, 43, 12.5, slide, 1.5)                                                                # closed slide
    f.rect(13, 15.5, 3, 2.5, slide).rect(48, 15.5, 2.5, 2.5, slide)                                       # sights
    for x in (40, 42.5, 45, 47.5):
        f.detail(seam([(x, 20.5), (x, 27)], colour=S.METAL_LIGHT, opacity=0.7))
    for y in (42, 45, 48, 51):
        f.detail(seam([(15.5, y), (26.5, y)], colour=S.POLYMER_TAN, opacity=0.9))
    f.detail(seam([(41.5, 32), (48, 32)], colour=S.POLYMER_TAN, opacity=0.9))                             # accessory rail
    f.detail(edge(11, 52, 18.8, opacity=0.6))
    return f


def m4a1():
    f = Figure()
    body, dark = S.METAL, S.METAL_DARK
    f.rect(9, 28.5, 8, 3, body)                                              # buffer tube
    f.poly([(4, 26.5), (10, 27.5), (10, 36), (6, 40), (4, 40)], dark)        # telescoping stock
    f.rect(17, 26, 19, 8, body, 1)                                           # receiver
    f.poly([(19.5, 33), (25, 33), (23, 44), (17.5, 44)], dark)               # grip
    f.poly([(27, 33), (33.5, 33), (34.5, 46), (28.5, 46.5)], dark)           # magazine
    f.rect(36, 26.5, 15, 7, dark, 1)                                         # quad-rail handguard
    f.rect(51, 29, 8.5, 2.4, body)                                           # barrel
    f.rect(17, 23.5, 33, 2.7, dark)                                          # top rail
    f.poly([(22, 23.5), (23, 18), (31, 18), (32, 23.5)], dark)               # red-dot sight
    f.detail(circle(27, 20.7, 1.3, fill=S.RED))
    for x in range(37, 50, 3):
        f.detail(hole(x, 28.5, 1.6, 3, 0.5, colour=S.METAL))
    f.detail(edge(18, 35, 27)).detail(edge(5, 9, 28, opacity=0.4))
    return f


def ump9():
    f = Figure()
    body, dark = "#2F343B", S.METAL_DARK
    f.path("M4,26 L14,27 L14,29.5 L7,29.5 L7,35 L14,34 L14,36.5 L4,38.5 Z", dark)  # skeletal folding stock
    f.path("M14,24 L47,24 L47,33 L29,33 L28,40 L22,40 L20,33 L14,33 Z", body)      # boxy body with thumbhole grip
    f.rect(20, 39, 8.5, 6, body, 1)                                          # grip bottom
    f.poly([(31, 33), (36, 33), (36.5, 49), (31.5, 49)], dark)               # long straight magazine
    f.rect(47, 27, 12.5, 3.5, S.METAL)                                       # barrel
    f.rect(16, 21.5, 29, 2.6, dark)                                          # rail
    f.detail(hole(22.5, 33.5, 4, 4.5, 1.5, colour=S.mix(S.TIER[2], S.WHITE, 0.2)))
    f.detail(seam([(15, 29), (46, 29)], colour=S.METAL_LIGHT, opacity=0.4)).detail(edge(15, 46, 25))
    return f


def awm():
    f = Figure()
    body, dark = S.OLIVE, S.OLIVE_DARK
    f.path("M3,25 L10,25 Q12,30 17,29 L44,28 L44,33.5 L27,34 L22,43 L15,43 L16,36 L3,41 Z", body)  # thumbhole stock
    f.path("M3,25 L10,25 L10,22.5 L3,22.5 Z", dark)                                  # cheek piece
    f.rect(17, 26, 26, 3.5, S.METAL_DARK)                                            # action
    f.rect(42, 27.8, 15, 2.4, S.METAL_DARK)                                          # long barrel
    f.rect(56, 26.5, 4.5, 5, S.METAL_DARK, 0.6)                                      # muzzle brake
    f.rect(18, 15.5, 24, 6.5, S.METAL_DARK, 2.5)                                     # big scope
    f.poly([(13, 14), (19, 16), (19, 22), (13, 23.5)], S.METAL_DARK)                 # eyepiece
    f.poly([(41, 16), (47, 13), (47, 24.5), (41, 22)], S.METAL_DARK)                 # objective
    f.rect(23, 21.5, 3, 5, S.METAL_DARK).rect(34, 21.5, 3, 5, S.METAL_DARK)
    f.rect(29, 33, 6, 4.5, S.METAL_DARK, 0.8)                                        # small box magazine
    f.detail(hole(11, 31.5, 5.5, 5.5, 2.2, colour=S.mix(S.TIER[3], S.WHITE, 0.2)))  # the thumbhole
    f.detail(rect(46, 14.5, 1, 9, fill=S.DIAMOND_LIGHT, fill_opacity=0.8)).detail(edge(19, 41, 16.8))
    f.detail(edge(18, 43, 29.8, colour=S.OLIVE_LIGHT, opacity=0.9)).detail(seam([(38, 33), (44, 33)], colour=S.OLIVE_DARK))
    return f


def m249():
    f = Figure()
    dark, body = S.METAL_DARK, S.METAL
    f.path("M4,27 L15,28 L15,34 L5,39 Z", dark)                              # skeletal stock
    f.rect(15, 26, 21, 8, body, 1)                                           # receiver
    f.rect(16, 22.5, 18, 4, dark, 1)                                         # feed cover
    f.poly([(18.5, 33), (23, 33), (21.5, 43), (17, 43)], dark)               # grip
    f.rect(24.5, 34, 11, 11, S.OLIVE, 1.5)                                   # ammunition box
    f.rect(36, 26.5, 12, 7, dark, 1)                                         # heat shield
    f.rect(48, 28.5, 11.5, 3, body)                                          # heavy barrel
    f.path("M38,26.5 L39,21 L45,21 L46,26.5 L44,26.5 L43.5,23.5 L40.5,23.5 L40,26.5 Z", dark)  # carry handle
    f.poly([(49, 31), (51, 31), (47, 47), (45, 47)], dark)                   # bipod
    f.poly([(51, 31), (53, 31), (57, 47), (55, 47)], dark)
    f.detail(seam([(26, 38), (34, 38)], colour=S.OLIVE_DARK)).detail(seam([(30, 34.5), (30, 44.5)], colour=S.OLIVE_DARK))
    f.detail(edge(16, 35, 27)).detail(edge(17, 33, 23.3)).detail(edge(25.5, 34.5, 35, colour=S.OLIVE_LIGHT, opacity=0.9))
    return f


def m1216():
    f = Figure()
    tan, dark = S.POLYMER_TAN, S.METAL_DARK
    f.rect(10, 28, 6, 3, dark)                                               # buffer tube
    f.poly([(4, 26.5), (11, 27.5), (11, 36), (6, 40), (4, 40)], tan)         # stock
    f.rect(16, 24, 16, 11, dark, 1)                                          # receiver
    f.poly([(18.5, 34), (24, 34), (22, 45), (16.5, 45)], tan)                # grip
    f.rect(30, 22.5, 30, 4.4, dark)                                          # thick barrel over the magazine
    f.rect(30, 26.5, 21, 11, tan, 2)                                         # the rotating tubes' housing
    f.rect(17, 20, 29, 2.6, dark)                                            # rail
    for x in (34, 38.5, 43, 47.5):
        f.detail(seam([(x, 28), (x, 36)], colour=S.POLYMER_TAN_DARK, width=1.6))
    f.detail(circle(51.5, 32, 2.2, fill=S.METAL_DARK))                       # a tube's mouth
    f.detail(edge(31, 50, 27.6, colour=S.WHITE, opacity=0.5)).detail(edge(17, 31, 25)).detail(edge(31, 59, 23.4))
    return f


def m870():
    f = Figure()
    wood, steel, dark = S.WOOD, S.METAL, S.METAL_DARK
    f.poly([(4, 30), (17, 27.5), (18, 33), (7, 41), (4, 41)], wood)          # stock
    f.rect(17, 25, 15, 9, steel, 1)                                          # receiver
    f.path("M22,34 Q22,39 27,39 L29,34 Z", dark)                             # trigger guard
    f.rect(32, 25, 28, 3.4, steel)                                           # barrel
    f.rect(32, 28.6, 22, 3.2, dark)                                          # tube magazine
    f.rect(36, 27.5, 13, 6.5, wood, 2)                                       # pump
    f.detail(circle(59, 24.6, 0.9, fill=S.STEEL_LIGHT))
    for x in (38.5, 41, 43.5, 46):
        f.detail(seam([(x, 28.5), (x, 33)], colour=S.WOOD_DARK))
    f.detail(edge(18, 31, 26)).detail(edge(33, 59, 25.9)).detail(edge(5, 16, 30.5, colour=S.WOOD_LIGHT, opacity=0.9))
    return f


def m3s90():
    f = Figure()
    dark, body = S.METAL_DARK, S.METAL
    f.poly([(4, 29), (14, 29), (15, 34), (6, 39), (4, 39)], dark)            # synthetic stock
    f.poly([(14, 33), (19, 33), (18, 44), (13, 44)], dark)                   # pistol grip
    f.rect(15, 25, 17, 9, body, 1)                                           # receiver
    f.path("M22,34 Q22,39 27,39 L29,34 Z", dark)                             # trigger guard
    f.rect(32, 25, 28, 3.4, body)                                            # barrel
    f.rect(32, 28.6, 21, 3.2, dark)                                          # tube magazine
    f.rect(35, 27.5, 12, 6.5, dark, 1.5)                                     # forend
    f.path("M17,25 L18,21 L21,21 L22,25 Z", dark)                            # ghost-ring sight
    f.detail(circle(19.5, 22.5, 0.9, fill=S.STEEL_LIGHT))
    for x in (37.5, 40, 42.5, 45):
        f.detail(seam([(x, 28.5), (x, 33)], colour=S.METAL_LIGHT, opacity=0.6))
    f.detail(edge(16, 31, 26)).detail(edge(33, 59, 25.9))
    return f


GUNS = {
    "AR_15": ar15, "AUG": aug, "FNF2000": fnf2000, "AK47": ak47, "M9": m9, "SCAR": scar, "M10": m10,
    "MG34": mg34, "XM8": xm8, "G36": g36, "G362": g362, "Kar98K": kar98k, "XDM": xdm, "M4A1": m4a1,
    "UMP9": ump9, "AWM": awm, "M249": m249, "M1216": m1216, "M870": m870, "M3S90": m3s90,
}


def gun_icon(draw, grade):
    """The gun over a shadow of itself, shrunk a little about the card's centre so no part
    touches the border."""
    defs, back = style.card(grade)
    gun = draw()
    shadow = group(gun.silhouette(style.darker(style.TIER[grade], 0.45), 0.35), transform="translate(1.2,1.8)")
    body = group(shadow, gun.svg(), transform="translate(32,33) scale(0.94,1.04) translate(-32,-32)")
    return style.document(SIZE, SIZE, back + body, defs)


def _register():
    table = grades()
    for name, draw in GUNS.items():
        grade = table.get(name)
        if grade not in style.TIER:
            raise ValueError("gun %s has no grade 1-4 in %s" % (name, GUN_TABLE))
        picture("Sprites/" + name, (SIZE, SIZE), shown=SHOWN)(
            lambda draw=draw, grade=grade: gun_icon(draw, grade))


_register()
