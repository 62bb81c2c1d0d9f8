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
        # The battle screen: drag on the left to aim, hold the red button to fire; the objective
        # of a defuse or heal level (idle on the others).
        node("Canvas", rect(), canvas(referenceResolution=[1280, 720], matchWidthOrHeight=0.5), comp("UICon"),
             node("AimPad", rect(anchor_min=(0, 0), anchor_max=(0.75, 1), size=(0, 0)), image("#FFFFFF00"),
                  comp("UITouchMove", Speed=0.2)),
             node("AimMarker", rect(size=(10, 10)), image("#FFFFFFE0", raycast=False)),
             node("FireButton", rect(anchor_min=(1, 0), anchor_max=(1, 0), pivot=(1, 0), pos=(-40, 40), size=(160, 160)),
                  image("#C0392BC0"), comp("ShootButton")),
             node("WaveDes", rect(anchor_min=(0.5, 1), anchor_max=(0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(300, 40)),
                  comp("SpecificWaveMananger")),
             # The gun switch list (tools/uigen/layouts/panels.py), hidden until the swap button shows it.
             embed("Resources/Prefabs/CutGunPanel.json", id="cutGunPanel", active=False),
             tag="Canvas"),  # the panel manager opens panels (settings, the battle's pop-ups) under it
    ]


for _i, (_name, _theme) in enumerate(sorted(THEMES.items())):
    def _build(name=_name, theme=_theme, seed=_i + 1):
        return level(name, *theme, seed)
    scene(f"Scenes/{_name}.json")(_build)
