# The level scenes, one per scene name of the level table: ground, cover and sky for the path the
# player walks (start at z 0, a firing point every 10 m along +Z, up to four waves), lit by a sun.
# The level's path and waves come from the level bundles; these scenes are the place around them.
# Their ground is the plane y = 0 over x -16..16, z -10..70 (the level generator keeps every enemy
# route inside it). Cover stands beside the path and low in front of the firing points, below
# the eye line, so it never hides an enemy from the player. Deterministic: one seed per scene.
import random

from uigen import *

# name -> sky, ground, cover pieces (material, shape, size) and the sun's colour
THEMES = {
    "Level_City": ("#8FA6BF", "CityGround", [("CityConcrete", "box", (3, 0.9, 0.6)), ("CityCar", "box", (1.8, 1.3, 4)),
                                                 ("CityBuilding", "box", (6, 9, 6))], "#FFF1DC"),
    "Level_Forest": ("#9CC3D9", "ForestGround", [("ForestRock", "sphere", (1.6, 1.0, 1.4)), ("ForestTrunk", "cylinder", (0.6, 2.5, 0.6)),
                                                     ("ForestCrown", "sphere", (3.2, 3.2, 3.2))], "#FFF6E0"),
    "Level_Desert": ("#E9D3A0", "DesertGround", [("DesertSandbag", "box", (3, 0.8, 0.8)), ("DesertRock", "sphere", (2.2, 1.4, 2.0)),
                                                     ("DesertRuin", "box", (5, 4, 2))], "#FFE8C0"),
    "Level_Harbor": ("#7F99AD", "HarborGround", [("HarborBarrier", "box", (3, 0.9, 0.6)), ("HarborContainerRed", "box", (2.5, 2.6, 6)),
                                                     ("HarborContainerBlue", "box", (2.5, 2.6, 6))], "#F2F4FF"),
    "Level_Snow": ("#C9D6E3", "SnowGround", [("SnowRock", "sphere", (1.8, 1.0, 1.6)), ("SnowPine", "cylinder", (0.5, 3, 0.5)),
                                                 ("SnowPineTop", "sphere", (2.4, 3.4, 2.4))], "#FFFFFF"),
}
WAVES = 4
SPACING = 10


def piece(name, material, kind, size, x, z, turn=0):
    return node(name, mesh(kind, f"Levels/Materials/{material}"), position=(x, size[1] / 2, z), rotation=(0, turn, 0),
                scale=size)


def label(value, size, color="#FFFFFF", align="center", **fields):
    return text(value, size=size, color=color, align=align, raycast=False, **fields)


def corner(anchor, pos, size):
    """A rect of `size` whose pivot is its own anchor corner, `pos` in from that corner."""
    return rect(anchor, pos=pos, size=size, pivot=anchor)


def overlay(name, color, id, sprite=None, type=None):
    """A full-screen tint (or a picture stretched over the screen) that never takes the pointer;
    invisible until the screen fades it in."""
    return node(name, rect("stretch", size=(0, 0)), image(color, sprite, type, raycast=False), id=id)


def cross(name, color, length, width, id, scale=0):
    """An X of two bars (the hit and kill markers); the screen tints both."""
    return node(name, rect("center", size=(length, width)), image(color, raycast=False),
                node("Bar", rect("center", size=(width, length)), image(color, raycast=False)),
                id=id, rotation=(0, 0, 45), scale=scale)


def button(name, anchor, pos, size, color, caption, font, id, *parts):
    return node(name, corner(anchor, pos, size), image(color), *parts,
                node("Label", rect("stretch", size=(0, 0)), label(caption, font)), id=id)


def bar(name, size, back, fill, id, trail=None, trail_id=None):
    """A horizontal bar: a dark back, an optional trailing bar and the fill on top."""
    return node(name, rect("center", size=size), image(back, raycast=False),
                node("Trail", rect("stretch", size=(-4, -4)), image(trail, raycast=False, fill=1, fill_method="horizontal"),
                     id=trail_id) if trail else None,
                node("Fill", rect("stretch", size=(-4, -4)), image(fill, raycast=False, fill=1, fill_method="horizontal"),
                     id=id))


def elite_marker(name, id, text_id, color):
    """A countdown over an attacking elite: a dark disc, its radial fill and the seconds left."""
    return node(name, rect("center", size=(64, 64)), image("#000000A0", sprite="Sprites/Battle/Disc", raycast=False),
                comp("CdTime", cdText=ref(text_id)),
                node("Image", rect("stretch", size=(-8, -8)), image(color, sprite="Sprites/Battle/Disc", raycast=False, fill=1,
                                                                    fill_method="radial360")),
                node("Text", rect("stretch", size=(0, 0)), label("", 24), id=text_id),
                id=id, scale=0)


# Keys of a desktop window, shown only when the window has a keyboard.
KEY_LEGEND = "Right drag: aim    Space: fire    R: reload\nQ / wheel: swap gun    Tab: gun list    Esc: settings"


def battle_screen():
    """The battle screen over the level, laid out for 1280 x 720 and scaled with the window: hit
    points top left, the enemy counter and the objective top centre, settings and the kill feed top
    right, the ammunition and the fire, reload and gun-list buttons bottom right, the key legend
    bottom left. A drag anywhere off the buttons aims; markers over enemies are placed by the
    screen."""
    return node(
        "Canvas", rect(), canvas(referenceResolution=[1280, 720], matchWidthOrHeight=0.5),
        comp("UICon", btn_Huandan=ref("reload"), btn_SwappedGuns=ref("swap"), medalShow=ref("medals"),
             _GoldWaveTran=ref("goldCounter"), HardShootArea=ref("hardArea"), HardGuide=ref("hardGuide"),
             setting=ref("settings"), _ShotButton=ref("fire"), sightBeadImage=ref("aim"),
             _SightHitNpc_image=ref("hitMarker"), _SightKillNpc_image=ref("killMarker"), deadImage=ref("dead"),
             headGoldShow_Image=ref("medalGlow"), _enemyCountSlider=ref("enemyFill"), hitSpnie=ref("warning"),
             shanguang=ref("flashBang"), image_Sniper=ref("scope"), playerHitImage=ref("hitOverlay"),
             _HpzTip_image=ref("lowHealth"), gridPanel=ref("killFeed"), HpSlider=ref("enemyHpFill"),
             GrayHpSlider=ref("enemyHpTrail"), playerHpSlider=ref("hpFill"), playerHpSlider2=ref("hpTrail"),
             HpCanvasGroup=ref("enemyHp"), pointoIamge=ref("pointer"), rect=ref("canvas"), ShootRect=ref("hardArea"),
             _headcount_text=ref("headCount"), _enemyCountText=ref("enemyCount"), enemy_text=ref("enemyLabel"),
             text_MoveText=ref("hpNumber"), HpText=ref("hpText"), tex_BulletCount=ref("ammo"),
             _waveHit_Text=ref("bannerText"), _GoldWaveText=ref("goldText"), SpinCdTime=ref("eliteGun"),
             HuoJianTime=ref("eliteRocket"), _waveHit_Tran=ref("banner"), _wavehitImage=ref("banner"),
             _headcounttext_con=ref("headCountCon"), hpshowPre=ref("enemyNumber"), WordPool=ref("hpNumbers"),
             _CutGunPanrl=ref("cutGunPanel"), HitEffects=ref("hitEffects"), _TipBg=ref("tips")),
        comp("BattleDesktopControls", aimPad=ref("aimPad"), fireButton=ref("fire"), legend=ref("legend")),
        # The Hero run's panels (skill pick, revive, displays), placed on the canvas in Hero runs.
        comp("HeroScreen", panels="Prefabs/HeroPanels", normalStatus=ref("health")),
        # Under everything: the aim pad takes every drag that starts off the buttons.
        node("AimPad", rect("stretch", size=(0, 0)), image("#FFFFFF00"), comp("UITouchMove", Speed=0.2), id="aimPad"),
        node("HardShootArea", rect("stretch", size=(0, 0)), image("#FFFFFF00", raycast=False), id="hardArea", active=False),
        overlay("HitOverlay", "#C0000000", "hitOverlay"),
        overlay("LowHealth", "#FF000000", "lowHealth"),
        # The elite's shot warning: a glowing frame round the screen's edges, clear in the middle
        # so the fight stays in view while it flashes.
        overlay("Warning", "#FFFFFF00", "warning", sprite="Sprites/Battle/HitWarning", type="sliced"),
        # Over enemies: their hit-point bar, the elite countdowns and the floating numbers.
        node("EnemyHp", rect("center", size=(120, 14)), comp("CanvasGroup", alpha=0),
             node("Back", rect("stretch", size=(0, 0)), image("#000000B0", raycast=False)),
             node("Trail", rect("stretch", size=(-4, -4)), image("#E0E0E0", raycast=False, fill=1, fill_method="horizontal"),
                  id="enemyHpTrail"),
             node("Fill", rect("stretch", size=(-4, -4)), image("#E53935", raycast=False, fill=1, fill_method="horizontal"),
                  id="enemyHpFill"), id="enemyHp"),
        elite_marker("EliteGun", "eliteGun", "eliteGunText", "#E53935"),
        elite_marker("EliteRocket", "eliteRocket", "eliteRocketText", "#FF9800"),
        node("EnemyNumber", rect("center", size=(160, 44)), label("", 34), comp("TextMove", _Gold=ref("coin")),
             node("Coin", rect("left", pos=(-14, 0), size=(32, 32), pivot="right"), image(sprite="Sprites/Gold", raycast=False),
                  comp("CanvasGroup", alpha=0), id="coin"),
             id="enemyNumber", active=False),
        node("EnemyPointer", rect("center", size=(52, 22)), image("#FF980000", raycast=False), id="pointer"),
        # The aim marker at the centre with its hit and kill markers.
        node("AimMarker", rect("center", size=(10, 10)), image("#FFFFFF", raycast=False), id="aim"),
        cross("HitMarker", "#FFFFFF", 34, 4, "hitMarker"),
        cross("KillMarker", "#FF1744", 56, 7, "killMarker"),
        node("Medals", rect("center", pos=(0, 130), size=(220, 80)),
             node("Glow", rect("center", size=(70, 70)), image("#FFE08200", sprite="Sprites/Battle/Glow", raycast=False),
                  id="medalGlow"),
             node("Gold Medal", rect("center", size=(64, 64)), image("#FFFFFF00", sprite="Sprites/Popups/MedalGold", raycast=False),
                  scale=0),
             node("Silver Medal", rect("center", size=(64, 64)), image("#FFFFFF00", sprite="Sprites/Popups/MedalSilver",
                                                                         raycast=False), scale=0),
             # The head-shot burst: a ring of sparks thrown out from the gold medal.
             node("HitEffects", rect("center", size=(10, 10)),
                  particles(loop=False, playOnAwake=False, durationSeconds=0.2, burstCount=40, startLifetimeSeconds=0.5,
                            startSpeed=300, startSize=12, coneAngleDegrees=180, startColor="#FFD54F", maxParticles=40),
                  id="hitEffects"),
             node("HeadCount", rect("center", pos=(78, 0), size=(80, 40)), None,
                  node("Text", rect("stretch", size=(0, 0)), label("", 30, "#FFD54F", "left"), id="headCount"),
                  id="headCountCon", scale=(1.44, 0, 1.44)),
             id="medals"),
        # Top left: hit points, their floating changes, and a Gold level's gold.
        node("Health", corner("top-left", (20, -20), (330, 56)), image("#00000090", raycast=False),
             node("Label", rect("left", pos=(12, 0), size=(50, 40), pivot="left"), label("HP", 26, "#FF8A80", "left")),
             node("Bar", rect("left", pos=(60, 0), size=(180, 22), pivot="left"), image("#3A0000", raycast=False),
                  node("Trail", rect("stretch", size=(-4, -4)), image("#FFFFFF", raycast=False, fill=1, fill_method="horizontal"),
                       id="hpTrail"),
                  node("Fill", rect("stretch", size=(-4, -4)), image("#E53935", raycast=False, fill=1, fill_method="horizontal"),
                       id="hpFill")),
             node("Value", rect("right", pos=(-10, 0), size=(80, 40), pivot="right"), label("100", 28, align="right"),
                  id="hpText"),
             node("Numbers", rect("bottom-right", pos=(-40, -30), size=(10, 10)), id="hpNumbers"),
             node("Number", rect("center", size=(120, 40)), label("", 28), id="hpNumber", active=False),
             id="health"),
        node("GoldCounter", corner("top-left", (20, -86), (160, 44)), image("#00000090", raycast=False),
             node("Coin", rect("left", pos=(8, 0), size=(32, 32), pivot="left"), image(sprite="Sprites/Gold", raycast=False)),
             node("Value", rect("right", pos=(-10, 0), size=(100, 40), pivot="right"), label("0", 28, "#FFD54F", "right"),
                  id="goldText"),
             id="goldCounter", active=False),
        # Top centre: enemies left of the level, and the objective of a defuse or heal level.
        node("Enemies", corner("top", (0, -16), (260, 62)), image("#00000090", raycast=False),
             node("Label", rect("top-left", pos=(12, -4), size=(110, 32), pivot="top-left"),
                  label(None, 22, "#FFCC80", "left", id="ENEMY"), id="enemyLabel"),
             node("Count", rect("top-right", pos=(-12, -2), size=(130, 34), pivot="top-right"), label("0/0", 28, align="right"),
                  id="enemyCount"),
             node("Bar", rect("bottom", pos=(0, 8), size=(236, 10), pivot="bottom"), image("#402010", raycast=False),
                  node("Fill", rect("stretch", size=(0, 0)), image("#FF9800", raycast=False, fill=1, fill_method="horizontal"),
                       id="enemyFill"))),
        node("WaveDes", rect(anchor_min=(0.5, 1), anchor_max=(0.5, 1), pivot=(0.5, 1), pos=(0, -86), size=(300, 40)),
             comp("SpecificWaveMananger")),
        # Top right: settings, and the kill feed under it, four lines tall, clear of the ammunition (the
        # newest line at the bottom; older ones beyond four are cut off at the top).
        button("Settings", "top-right", (-20, -20), (120, 48), "#37474FD0", "SETTINGS", 20, "settings"),
        node("KillFeed", corner("top-right", (-20, -84), (300, 148)), comp("RectMask"),
             comp("GridPanel", gridPrefabs=ref("killLine"), gridParent=ref("killLines")),
             node("Lines", rect("stretch", size=(0, 0)),
                  layout_group("vertical", spacing=4, align="lower-right", childForceExpandWidth=False,
                               childForceExpandHeight=False),
                  id="killLines"),
             node("KillLine", rect("top-right", size=(300, 34), pivot="top-right"), image("#000000A0", raycast=False),
                  comp("CanvasGroup", alpha=1), layout_element(preferredHeight=34, preferredWidth=300),
                  comp("GridCon", playerText=ref("killPlayer"), EnemyText=ref("killEnemy"), headShotImage=ref("killHead")),
                  node("Player", rect("left", pos=(10, 0), size=(70, 30), pivot="left"), label("You", 20, "#80D8FF", "left"),
                       id="killPlayer"),
                  node("Mark", rect("left", pos=(82, 0), size=(40, 30), pivot="left"), label("killed", 16, "#BDBDBD", "left")),
                  node("Enemy", rect("left", pos=(130, 0), size=(130, 30), pivot="left"), label("", 20, "#FFFFFF", "left"),
                       id="killEnemy"),
                  node("HeadShot", rect("right", pos=(-8, 0), size=(30, 26), pivot="right"), image("#FF1744", raycast=False),
                       node("Text", rect("stretch", size=(0, 0)), label("HS", 14)), id="killHead"),
                  id="killLine", active=False), id="killFeed"),
        # Bottom right, one column clear of the gun model: the ammunition over the gun-list, reload and
        # fire buttons.
        node("Ammo", corner("bottom-right", (-40, 384), (200, 64)), image("#00000090", raycast=False),
             node("Value", rect("stretch", size=(-20, 0)), label("--/--", 44, align="right"), id="ammo")),
        button("Swap", "bottom-right", (-40, 312), (160, 56), "#546E7AC0", "GUNS", 22, "swap"),
        button("Reload", "bottom-right", (-40, 216), (160, 80), "#1E88E5C0", "RELOAD", 24, "reload"),
        button("FireButton", "bottom-right", (-40, 40), (160, 160), "#C0392BC0", "FIRE", 30, "fire", comp("ShootButton")),
        # Bottom left: the keys of a desktop window.
        node("KeyLegend", corner("bottom-left", (20, 20), (560, 64)), image("#00000090", raycast=False),
             node("Text", rect("stretch", size=(-20, -8)), label(KEY_LEGEND, 19, "#E0E0E0", "left")),
             id="legend", active=False),
        # The tip area (the hard-mode shoot guide), lowered in a Hero run: still clear of the key legend.
        node("TipBg", rect("stretch", size=(0, 0)),
             node("HardGuide", rect("center", pos=(0, -110), size=(520, 44)), image("#00000090", raycast=False),
                  node("Text", rect("stretch", size=(0, 0)), label("Hold and drag to aim, let go to fire", 24)),
                  id="hardGuide", active=False),
             id="tips"),
        # The level-mode banner waits off the right edge until the screen slides it in.
        node("Banner", rect("center", pos=(900, 160), size=(420, 96)), image("#000000C0", raycast=False),
             node("Text", rect("stretch", size=(-20, -10)), label("", 26), id="bannerText"), id="banner"),
        # The sniper scope: a cross over the whole screen between two dark sides.
        node("Scope", rect("stretch-middle", size=(0, 2)), image("#00000000", raycast=False),
             node("Vertical", rect("stretch-center", size=(2, 0)), image("#00000000", raycast=False)),
             node("Left", rect("stretch-left", size=(280, 0), pivot="left"), image("#00000000", raycast=False)),
             node("Right", rect("stretch-right", size=(280, 0), pivot="right"), image("#00000000", raycast=False)),
             id="scope"),
        overlay("FlashBang", "#FFFFFF00", "flashBang"),
        overlay("Dead", "#00000000", "dead"),
        # The gun switch list (tools/uigen/layouts/panels.py), hidden until the swap button shows it.
        embed("Resources/Prefabs/CutGunPanel.json", id="cutGunPanel", active=False),
        id="canvas", tag="Canvas")  # the panel manager opens panels (settings) under it


def level(name, sky, ground, cover, sun, seed):
    rng = random.Random(seed)
    low, mid, tall = cover
    parts = []
    for k in range(1, WAVES + 1):  # a low barrier in front of each firing point
        parts.append(piece(f"Barrier{k}", low[0], low[1], low[2], rng.uniform(-2.5, 2.5), SPACING * k + 3.5))
    for i in range(10):  # mid-sized cover beside the path
        side = -1 if i % 2 == 0 else 1
        parts.append(piece(f"Cover{i}", mid[0], mid[1], mid[2], side * rng.uniform(7.5, 11), rng.uniform(0, 62), rng.uniform(-20, 20)))
    for i in range(8):  # a tall edge on both sides
        side = -1 if i % 2 == 0 else 1
        parts.append(piece(f"Edge{i}", tall[0], tall[1], tall[2], side * rng.uniform(12.5, 14.5), 4 + i * 8.5))
    if name in ("Level_Forest", "Level_Snow"):  # tree tops on the trunks
        parts += [node(f"Top{i}", mesh("sphere", f"Levels/Materials/{tall[0]}"),
                       position=(p.position[0], mid[2][1] + 1.2, p.position[2]), scale=tall[2])
                  for i, p in enumerate(x for x in parts if x.name.startswith("Cover"))]
        parts = [p for p in parts if not p.name.startswith("Edge")]
    return [
        # The sky behind everything: it draws no layer, the player rig's camera draws the level.
        node("Sky", camera("solid-color", sky, fov=60, near=0.1, far=120, depth=-1, cullingMask=0)),
        node("Sun", light("directional", sun, 1), rotation=(50, 30, 0)),
        node("Ground", mesh("plane", f"Levels/Materials/{ground}"), position=(0, 0, 30), scale=(3.2, 1, 8)),
        node("Cover", *parts),
        # The level's path (with the player rig) and its waves, from the level bundles.
        node("StartLoad", comp("StartLoad")),
        battle_screen(),
    ]


for _i, (_name, _theme) in enumerate(sorted(THEMES.items())):
    def _build(name=_name, theme=_theme, seed=_i + 1):
        return level(name, *theme, seed)
    scene(f"Scenes/{_name}.json")(_build)
