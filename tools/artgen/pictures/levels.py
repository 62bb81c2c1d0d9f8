"""The loading screen's picture of each level scene (Resource.SceneSprites, named as the scene): the
place the player is about to fight in, drawn in that scene's own sky and material colours (the
materials are tools/levelgen's, the zombies' colours modelgen's; the scenes are layouts of
tools/uigen): its skyline or hills
behind, its cover on the ground, a path running away from the viewer and the dead walking up it.

Drawn at the size the loading screen shows it (1120 x 580 on its 1920 x 1080 canvas; 747 x 387 in
a 1280 x 720 window). Deterministic: one seed per scene.
"""

import os
import random
import sys

import style
from style import circle, group, line, path, poly, rect
from pictures import picture

S = style
sys.path.insert(0, os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "levelgen")))
from levelgen import LEVEL_MATERIALS  # noqa: E402
from modelgen import PALETTE as MODEL_COLOURS  # noqa: E402  (the zombies' skin and clothes)

W, H = 1120, 580
HORIZON = 330
VANISH = 560
OUT = 3.2      # outline width in picture units (about 2 px where the loading screen shows it)
SHOWN = (("loading 747x387", 747, 387),)
SKIES = {"Level_City": "#8FA6BF", "Level_Desert": "#E9D3A0", "Level_Forest": "#9CC3D9", "Level_Harbor": "#7F99AD",
         "Level_Snow": "#C9D6E3"}


def m(name):
    return LEVEL_MATERIALS[name]


def outlined(element_maker, fill, width=OUT):
    return element_maker(fill=fill, stroke=S.INK, stroke_width=width, stroke_linejoin="round")


def hazed(colour, sky, t):
    """A colour seen through t of the air between the viewer and the horizon (0 near, 1 far)."""
    return S.mix(colour, sky, t)


def sky_and_ground(id, sky, ground, far_ground=None):
    defs = (S.linear(id + "sky", [(0, S.darker(sky, 0.12)), (1, S.lighter(sky, 0.45))]) +
            S.linear(id + "ground", [(0, far_ground or S.mix(ground, sky, 0.35)), (1, S.darker(ground, 0.3))]))
    body = rect(0, 0, W, HORIZON + 2, fill="url(#%ssky)" % id) + rect(0, HORIZON, W, H - HORIZON, fill="url(#%sground)" % id)
    return defs, body


def road(colour, edge, half_near=260, half_far=14, marks=None):
    """A path from the bottom edge to the vanishing point."""
    body = poly([(VANISH - half_far, HORIZON), (VANISH + half_far, HORIZON), (VANISH + half_near, H), (VANISH - half_near, H)],
                fill=colour)
    body += line([(VANISH - half_far, HORIZON), (VANISH - half_near, H)], 4, edge, stroke_opacity=0.8)
    body += line([(VANISH + half_far, HORIZON), (VANISH + half_near, H)], 4, edge, stroke_opacity=0.8)
    if marks:
        y = HORIZON + 8
        while y < H:
            t = (y - HORIZON) / (H - HORIZON)
            length = 6 + 60 * t
            body += poly([(VANISH - 1 - 5 * t, y), (VANISH + 1 + 5 * t, y), (VANISH + 1 + 5 * t, y + length),
                          (VANISH - 1 - 5 * t, y + length)], fill=marks)
            y += length * 2.1
    return body


def zombie(x, y, s, sky, haze, rng, facing=1):
    """A walker coming up the path: hunched, arms out in front, green-skinned as the game's
    zombies; (x, y) between its feet, s its height, haze how much air is between it and the eye."""
    k = s / 100.0
    sway = rng.uniform(-4, 4)
    clothes = hazed(MODEL_COLOURS[rng.choice(["ShirtTorn", "ShirtBlue", "ShirtRed"])], sky, haze)
    trousers, skin = hazed(MODEL_COLOURS["TrousersTorn"], sky, haze), hazed(MODEL_COLOURS["ZombieSkin"], sky, haze)
    def p(px, py):
        return (x + facing * px * k, y - py * k)
    outline = dict(stroke=S.INK, stroke_width=max(1.0, 2.4 * k), stroke_linejoin="round", stroke_opacity=1 - haze)
    legs = poly([p(-14, 0), p(-6, 0), p(0, 38), p(8, 0), p(16, 0), p(8, 48), p(-6, 48)], fill=trousers, **outline)
    arms = poly([p(0, 76), p(42, 68), p(44, 62), p(2, 66)], fill=skin, **outline) + \
        poly([p(4, 72), p(38, 60 + sway * 0.3), p(40, 54 + sway * 0.3), p(6, 62)], fill=skin, **outline)
    torso = poly([p(-12, 46), p(10, 46), p(16 + sway * 0.3, 78), p(-6 + sway * 0.3, 82)], fill=clothes, **outline)
    head = circle(*p(8 + sway * 0.4, 89), 11 * k, fill=skin, **outline)
    return legs + arms + torso + head


def walkers(rng, sky, count=5):
    out = []
    for i in range(count):
        t = rng.uniform(0.1, 0.75) if i else rng.uniform(0.55, 0.75)   # one of them near
        y = HORIZON + (H - HORIZON) * t * 0.6
        spread = (40 + 220 * t) * rng.uniform(-1, 1)
        out.append((y, zombie(VANISH + spread, y, 36 + 150 * t * 0.6, sky, 0.5 * (1 - t), rng,
                              facing=-1 if spread > 0 else 1)))
    return "".join(z for _, z in sorted(out))


# ------------------------------------------------------------------------------------ the scenes

def city():
    rng = random.Random(11)
    sky = SKIES["Level_City"]
    defs, body = sky_and_ground("city", sky, m("CityGround"))
    far = hazed(m("CityBuilding"), sky, 0.6)
    x = -20
    while x < W:                                                  # the far skyline
        w, h = rng.randint(50, 110), rng.randint(60, 170)
        body += rect(x, HORIZON - h, w, h + 2, fill=far)
        x += w + rng.randint(-10, 6)
    building = m("CityBuilding")
    for bx, bw, bh in ((20, 180, 250), (210, 120, 170), (800, 140, 200), (950, 190, 270)):
        body += outlined(lambda **s: rect(bx, HORIZON - bh, bw, bh + 4, **s), building)
        body += rect(bx + 4, HORIZON - bh + 4, 10, bh - 4, fill=S.lighter(building, 0.12))
        for wy in range(int(HORIZON - bh + 20), HORIZON - 30, 34):
            for wx in range(bx + 18, bx + bw - 24, 32):
                lit = rng.random() < 0.22
                body += rect(wx, wy, 16, 20, fill=S.YELLOW if lit else S.darker(building, 0.35), fill_opacity=0.9 if lit else 1)
    body += road(S.darker(m("CityGround"), 0.1), S.lighter(m("CityGround"), 0.25), 300, 16, marks=S.lighter(S.YELLOW, 0.3))
    body += rect(0, HORIZON, W, 6, fill=S.darker(m("CityGround"), 0.25))
    body += walkers(rng, sky)
    car = m("CityCar")                                            # a wreck across the left lane
    body += group(outlined(lambda **s: path("M40,470 L70,430 L120,420 L170,392 L290,392 L330,430 L370,440 L370,488 L40,488 Z", **s), car),
                  poly([(180, 400), (220, 400), (230, 428), (150, 428)], fill=S.mix(sky, S.WHITE, 0.3)),
                  poly([(232, 400), (282, 400), (305, 428), (242, 428)], fill=S.mix(sky, S.WHITE, 0.3)),
                  outlined(lambda **s: circle(110, 490, 30, **s), S.INK), outlined(lambda **s: circle(300, 490, 30, **s), S.INK),
                  circle(110, 490, 12, fill=S.GREY), circle(300, 490, 12, fill=S.GREY),
                  line([(70, 440), (360, 444)], 4, S.lighter(car, 0.3)))
    concrete = m("CityConcrete")                                  # barriers in front
    for bx in (640, 860):
        body += outlined(lambda **s: poly([(bx, 560), (bx + 20, 490), (bx + 180, 490), (bx + 200, 560)], **s), concrete)
        body += line([(bx + 24, 500), (bx + 176, 500)], 5, S.lighter(concrete, 0.3))
        body += rect(bx + 60, 520, 80, 14, fill=S.ORANGE) + rect(bx + 60, 520, 20, 14, fill=S.WHITE) + rect(bx + 100, 520, 20, 14, fill=S.WHITE)
    return defs, body


def desert():
    rng = random.Random(12)
    sky = SKIES["Level_Desert"]
    defs, body = sky_and_ground("desert", sky, m("DesertGround"))
    body += circle(860, 120, 60, fill=S.lighter(S.YELLOW, 0.55)) + circle(860, 120, 90, fill=S.WHITE, fill_opacity=0.25)
    far = hazed(m("DesertRock"), sky, 0.55)
    body += path("M0,%d Q120,240 260,300 Q340,250 420,%d L0,%d Z" % (HORIZON + 2, HORIZON + 2, HORIZON + 2), fill=far)
    body += path("M600,%d Q760,210 900,270 Q1000,230 1120,290 L1120,%d Z" % (HORIZON + 2, HORIZON + 2), fill=far)
    ruin = m("DesertRuin")                                        # a broken wall with an arch
    body += outlined(lambda **s: path("M640,%d L640,200 L680,180 L700,210 L760,190 L780,220 L840,205 L860,%d L820,%d "
                                      "L820,290 Q750,230 700,290 L700,%d Z" % (HORIZON, HORIZON, HORIZON, HORIZON), **s), ruin)
    body += line([(650, 240), (690, 240)], 3, S.darker(ruin, 0.25)) + line([(790, 250), (830, 250)], 3, S.darker(ruin, 0.25))
    body += outlined(lambda **s: path("M90,%d L90,230 L130,210 L160,240 L220,220 L230,%d Z" % (HORIZON, HORIZON), **s), ruin)
    body += road(S.lighter(m("DesertGround"), 0.15), S.darker(m("DesertGround"), 0.2), 240, 12)
    for dx, dy, s in ((420, 350, 14), (700, 372, 22), (300, 400, 30)):   # ripples of sand
        body += path("M%d,%d q%d,-%d %d,0" % (dx, dy, s * 2, s * 0.4, s * 4), fill="none", stroke=S.darker(m("DesertGround"), 0.15),
                     stroke_width=3, stroke_linecap="round")
    body += walkers(rng, sky)
    rock = m("DesertRock")
    for rx, ry, rs in ((960, 520, 90), (60, 540, 70)):
        body += outlined(lambda **s: path("M%d,%d L%d,%d L%d,%d L%d,%d L%d,%d Z" % (
            rx - rs, ry, rx - rs * 0.6, ry - rs * 0.8, rx + rs * 0.1, ry - rs, rx + rs * 0.8, ry - rs * 0.5, rx + rs, ry), **s), rock)
        body += line([(rx - rs * 0.5, ry - rs * 0.7), (rx + rs * 0.05, ry - rs * 0.9)], 5, S.lighter(rock, 0.3))
    bag = m("DesertSandbag")                                      # a sandbag wall in front
    for row, (y, n, x0) in enumerate(((548, 6, 560), (506, 5, 600))):
        for i in range(n):
            body += outlined(lambda **s: rect(x0 + i * 80, y, 84, 44, 18, **s), bag)
            body += line([(x0 + i * 80 + 14, y + 12), (x0 + i * 80 + 60, y + 10)], 3, S.lighter(bag, 0.3))
    return defs, body


def forest():
    rng = random.Random(13)
    sky = SKIES["Level_Forest"]
    defs, body = sky_and_ground("forest", sky, m("ForestGround"))
    far = hazed(m("ForestCrown"), sky, 0.55)
    body += path("M0,%d L0,250 Q160,190 320,240 Q480,170 640,230 Q820,180 1000,220 L1120,230 L1120,%d Z" % (HORIZON + 2, HORIZON + 2), fill=far)
    x = -30
    while x < W:                                                  # a far tree line
        s = rng.randint(40, 80)
        body += poly([(x, HORIZON), (x + s / 2, HORIZON - s * 1.6), (x + s, HORIZON)], fill=hazed(m("ForestCrown"), sky, 0.35))
        x += s * 0.7
    body += road(S.mix(m("ForestGround"), "#8A6A44", 0.55), S.darker(m("ForestGround"), 0.25), 220, 10)
    body += walkers(rng, sky, 4)
    trunk, crown = m("ForestTrunk"), m("ForestCrown")
    for tx, ty, ts in ((120, 560, 1.3), (300, 440, 0.8), (840, 450, 0.85), (1010, 570, 1.4), (700, 380, 0.45), (420, 375, 0.4)):
        body += outlined(lambda **s: rect(tx - 14 * ts, ty - 150 * ts, 28 * ts, 150 * ts, **s), trunk)
        for cx, cy, r in ((0, -190, 80), (-50, -150, 60), (50, -150, 64)):
            body += outlined(lambda **s: circle(tx + cx * ts, ty + cy * ts, r * ts, **s), crown)
        body += circle(tx - 30 * ts, ty - 215 * ts, 26 * ts, fill=S.lighter(crown, 0.2))
    rock = m("ForestRock")
    for rx, ry, rs in ((560, 545, 70), (760, 520, 40)):
        body += outlined(lambda **s: path("M%d,%d Q%d,%d %d,%d Q%d,%d %d,%d Z" % (
            rx - rs, ry, rx - rs, ry - rs, rx, ry - rs * 0.9, rx + rs, ry - rs * 0.8, rx + rs, ry), **s), rock)
        body += path("M%d,%d q%d,-%d %d,-%d" % (rx - rs * 0.6, ry - rs * 0.5, rs * 0.2, rs * 0.3, rs * 0.5, rs * 0.35),
                     fill="none", stroke=S.lighter(rock, 0.3), stroke_width=5, stroke_linecap="round")
    for gx in range(0, W, 23):                                     # grass tufts at the bottom
        h = rng.randint(10, 24)
        body += line([(gx, H), (gx + 4, H - h)], 3, S.lighter(m("ForestGround"), 0.2))
    return defs, body


def harbor():
    rng = random.Random(14)
    sky = SKIES["Level_Harbor"]
    defs, body = sky_and_ground("harbor", sky, m("HarborGround"))
    body += rect(0, HORIZON - 24, W, 26, fill=S.mix("#2E5E8A", sky, 0.45))          # the sea at the horizon
    for wx in range(20, W, 90):
        body += line([(wx, HORIZON - 12), (wx + 30, HORIZON - 12)], 3, S.lighter(sky, 0.4), stroke_opacity=0.7)
    crane = hazed(S.ORANGE_DARK, sky, 0.4)                                            # a gantry crane
    body += group(rect(760, 80, 14, HORIZON - 80, fill=crane), rect(880, 80, 14, HORIZON - 80, fill=crane),
                  rect(700, 80, 320, 16, fill=crane), rect(980, 96, 10, 80, fill=crane),
                  line([(767, 96), (887, 200)], 5, crane), line([(887, 96), (767, 200)], 5, crane))
    red, blue = m("HarborContainerRed"), m("HarborContainerBlue")
    stacks = [(30, 3, [red, blue, red]), (240, 2, [blue, red]), (860, 2, [red, blue]), (990, 3, [blue, red, blue])]
    for sx, n, colours in stacks:
        for i in range(n):
            y = HORIZON + 40 - (i + 1) * 70
            c = colours[i]
            body += outlined(lambda **s: rect(sx, y, 200, 70, **s), c)
            for rx in range(sx + 12, sx + 196, 16):
                body += line([(rx, y + 6), (rx, y + 64)], 3, S.darker(c, 0.25))
            body += rect(sx + 4, y + 4, 192, 6, fill=S.lighter(c, 0.2))
    body += road(S.lighter(m("HarborGround"), 0.12), S.YELLOW, 260, 14)
    body += walkers(rng, sky)
    barrier = m("HarborBarrier")
    for bx in (180, 760):
        body += outlined(lambda **s: rect(bx, 500, 200, 56, 6, **s), barrier)
        for k in range(5):
            body += poly([(bx + 10 + k * 40, 556), (bx + 30 + k * 40, 500), (bx + 46 + k * 40, 500), (bx + 26 + k * 40, 556)],
                         fill=S.INK, fill_opacity=0.85)
    for bx, by in ((120, 548), (1000, 552)):                     # bollards
        body += outlined(lambda **s: rect(bx, by - 40, 36, 44, 8, **s), S.darker(m("HarborGround"), 0.4))
    return defs, body


def snow():
    rng = random.Random(15)
    sky = SKIES["Level_Snow"]
    ground = m("SnowGround")
    defs, body = sky_and_ground("snow", sky, ground, far_ground=S.mix(ground, sky, 0.3))
    for mx, peak, h in ((160, 300, 220), (560, 660, 260), (960, 880, 200)):            # mountains
        body += poly([(mx - 320, HORIZON), (peak, HORIZON - h), (mx + 340, HORIZON)], fill=hazed(m("SnowRock"), sky, 0.45))
        body += poly([(peak - 60, HORIZON - h + 50), (peak, HORIZON - h), (peak + 62, HORIZON - h + 48), (peak + 20, HORIZON - h + 40),
                      (peak - 10, HORIZON - h + 58)], fill=S.WHITE)
    body += road(S.darker(ground, 0.08), S.darker(ground, 0.2), 230, 10)
    body += walkers(rng, sky, 4)
    pine, top = m("SnowPine"), m("SnowPineTop")
    for px, py, ps in ((110, 560, 1.3), (290, 430, 0.75), (860, 440, 0.8), (1020, 565, 1.35), (720, 370, 0.4), (400, 368, 0.38)):
        body += outlined(lambda **s: rect(px - 10 * ps, py - 40 * ps, 20 * ps, 40 * ps, **s), pine)
        for k, (w, y0) in enumerate(((110, -40), (90, -110), (64, -170))):
            pts = [(px - w * ps, py + y0 * ps), (px, py + (y0 - 110) * ps), (px + w * ps, py + y0 * ps)]
            body += outlined(lambda **s: poly(pts, **s), top)
            body += poly([(px - w * ps * 0.6, py + (y0 - 44) * ps), (px, py + (y0 - 110) * ps), (px + w * ps * 0.4, py + (y0 - 50) * ps)],
                         fill=S.WHITE)
    rock = m("SnowRock")
    for rx, ry, rs in ((560, 550, 64), (790, 530, 40)):
        body += outlined(lambda **s: path("M%d,%d L%d,%d L%d,%d L%d,%d Z" % (rx - rs, ry, rx - rs * 0.4, ry - rs * 0.9, rx + rs * 0.5, ry - rs * 0.8,
                                                                          rx + rs, ry), **s), rock)
        body += poly([(rx - rs * 0.55, ry - rs * 0.75), (rx - rs * 0.4, ry - rs * 0.9), (rx + rs * 0.5, ry - rs * 0.8), (rx + rs * 0.3, ry - rs * 0.6)],
                     fill=S.WHITE)
    for _ in range(70):                                              # falling snow
        body += circle(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(2, 5), fill=S.WHITE, fill_opacity=0.85)
    return defs, body


SCENES = {"Level_City": city, "Level_Desert": desert, "Level_Forest": forest, "Level_Harbor": harbor, "Level_Snow": snow}

for _name, _draw in SCENES.items():
    def _picture(draw=_draw):
        defs, body = draw()
        vignette = S.radial("vignette", [(0.6, S.INK, 0), (1, S.INK, 0.45)], r=0.75)
        frame = rect(0, 0, W, H, fill="url(#vignette)")
        return S.document(W, H, body + frame, defs + vignette, view=(0, 0, W, H))
    picture("Levels/Pictures/" + _name, (W, H), shown=SHOWN)(_picture)
