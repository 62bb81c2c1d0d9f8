#!/usr/bin/env python3
"""Level generator for Vortane: writes the two level bundles from the data asset's level rows.

For every level 0 to 135 it writes "Player" + n into playerprefab/playerprefab.ab (the path: a
start point and one wave point per wave, 10 m apart along +Z) and "Wave" + n into
waveprefab/waveprefab.ab (the wave manager's root with "Wave1".."WaveN", each holding its enemies
and their waypoints). Waves sit at their firing point, so an enemy's route is laid out in the space
of the point the player fights it from: it starts 12-18 m ahead and walks to 6-10 m ahead, inside
a 70 degree cone in front of the player, on the ground (y = 0). Enemy counts grow with the level;
roles come from the level's row at run time, so the templates are plain zombies.

An escort level (a row with SceneType 1: a heal or defuse objective) is fought from one place:
every wave point stands at the first firing point, and the path holds the escort figures
("Escort", the PlayerAuxiliary with a medic, a wounded man and a bomb defuser) just ahead of it,
in front of the low barrier, where the enemies aim. The figures are primitives animated by
Levels/Escort/Animators/Figure (triggers "jiuzhi", "tangzhe", "chaibao").

The enemy is a primitive zombie on the skeleton the enemy code looks up (Bip001 ... Bone001 with
the rifle "AK47/BulletPos/MuzzleFlashEffect"), a capsule body collider on layer 8 and a sphere
"Head" tagged "Head" with a ColliderBasic.

Deterministic: one seed per level (base seed 1729 + level). Standard library only.
Usage: levelgen.py [--check]   (--check: exit 1 when a committed bundle differs from the output)
"""

import argparse
import json
import os
import random
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "artgen"))
import enemies  # noqa: E402  the enemy's body, clips, attachments and outfits
DATA = os.path.join(ROOT, "content", "Resources", "AssetsBundle", "Data.json")
BUNDLES = os.path.join(ROOT, "content", "StreamingAssets", "AssetBundles")
ENEMY = os.path.join(ROOT, "content", "Resources", "Enemy")  # the enemy's clips and attachments
LEVELS = 136
SEED = 1729
WAVE_SPACING = 10.0  # metres between firing points
ENEMY_LAYER = 8
WALK, RUN, JUMP, SQUAT = 0, 1, 2, 4
BOX, SPHERE, CAPSULE, CYLINDER = 0, 1, 2, 3
MAT = "Models/Materials/"


# The scene-document helpers are the enemy generator's, so both write objects alike.
r3, obj, mesh, part = enemies.r3, enemies.obj, enemies.mesh, enemies.part


def zombie(name, position, waypoint_ids, skin, shirt):
    """One enemy (tools/artgen/enemies.py): root between the feet, facing the player."""
    return enemies.zombie(name, position, waypoint_ids, skin, shirt)


def enemy_count(level, wave, rng):
    return 1 + min(2, level // 50) + rng.randint(0, 1)


def wave_count(level):
    return 2 + min(2, level // 45)


def waypoint(wid, position, movetype, eluderange=2.0):
    return obj("Point", position, id=wid, components=[{"type": "NpcTranfrom", "fields": {
        "movePosData": {"movetype": movetype, "elude": 0, "IsAttack": False, "eluderange": eluderange}}}])


def escort_levels():
    """Level -> objective kind (0 defuse, 1 heal) of the rows with SceneType 1."""
    with open(DATA, encoding="utf-8") as f:
        rows = json.load(f)["sceneDatas"]
    return {row["Scene"]: row["Type"] for row in rows if row.get("SceneType") == 1 and row["Scene"] < LEVELS}


FIGURE_CONTROLLER = "Levels/Escort/Animators/Figure"


def look(shape, colour):
    """A mesh in one of the level materials (the escort figures' colours)."""
    return {"type": "MeshRenderer", "fields": {"shape": shape, "material": "Levels/Materials/" + colour}}


def figure(name, fid, shirt, trousers, position, turn, extra=()):
    """A person of primitives, root between the feet, its Animator on the root."""
    legs = [obj("Leg%s" % side, (x, 0, 0), children=[
        obj("Mesh", (0, -0.45, 0), scale=(0.2, 0.45, 0.2), components=[look(CAPSULE, trousers)])])
        for side, x in (("L", -0.12), ("R", 0.12))]
    arms = [obj("Arm%s" % side, (x, 0.5, 0), (-30, 0, 0), children=[
        obj("Mesh", (0, -0.28, 0), scale=(0.12, 0.3, 0.12), components=[look(CAPSULE, shirt)])])
        for side, x in (("L", -0.3), ("R", 0.3))]
    torso = obj("Torso", children=[
        obj("Mesh", (0, 0.3, 0), scale=(0.46, 0.55, 0.26), components=[look(BOX, shirt)]),
        obj("Head", (0, 0.75, 0), scale=(0.26, 0.3, 0.26), components=[look(SPHERE, "EscortSkin")])] + arms)
    pelvis = obj("Pelvis", (0, 0.9, 0), children=[torso] + legs)
    return obj(name, position, (0, turn, 0), id=fid, components=[{"type": "Animator", "fields": {"controller": FIGURE_CONTROLLER}}],
               children=[pelvis] + list(extra))


def escort_figures():
    # Facing the player across the barrier; the medic kneels at the wounded man's side.
    cross = obj("Cross", (0, 0.35, 0.135), scale=(0.16, 0.16, 0.01), components=[look(BOX, "MedicCross")])
    medic = figure("Medic", "medic", "MedicWhite", "TrousersMedic", (0.55, 0, 0), -90)
    medic["children"][0]["children"][0]["children"].append(cross)
    wounded = figure("Wounded", "wounded", "WoundedShirt", "TrousersMedic", (-0.35, 0, 0), 90)
    bomb = obj("Bomb", (0, 0.12, 0.7), scale=(0.4, 0.24, 0.3), components=[look(BOX, "BombCase")], children=[
        obj("Light", (0, 0.55, 0), scale=(0.15, 0.2, 0.2), components=[look(SPHERE, "BombLight")])])
    defuser = figure("Defuser", "defuser", "DefuserOlive", "DefuserOlive", (0, 0, 0), 0, [bomb])
    return obj("Escort", (-2.4, 0, WAVE_SPACING + 2.5), (0, 180, 0), components=[{"type": "PlayerAuxiliary", "fields": {
        "_player": {"ref": "medic"}, "_shangyuanAndZhadan": {"ref": "wounded"}, "_caidan": {"ref": "defuser"}}}],
        children=[medic, wounded, defuser])


def level_templates(level, escort=False):
    rng = random.Random(SEED + level)
    n = wave_count(level)
    points = [obj("Point0", (0, 0, 0), components=[{"type": "PathRedact", "fields": {"PlayerRunType": 0, "ActiveWave": False}}])]
    waves = []
    skins, shirts = ["ZombieSkin", "ZombieSkinPale", "ZombieSkinDark"], ["ShirtTorn", "ShirtRed", "ShirtBlue"]
    for k in range(1, n + 1):
        z = WAVE_SPACING * (1 if escort else k)
        points.append(obj("Point%d" % k, (0, 0, z), components=[{"type": "PathRedact", "fields": {"PlayerRunType": 0, "ActiveWave": True}}]))
        children = []
        for e in range(enemy_count(level, k, rng)):
            start = (rng.uniform(-6, 6), 0, rng.uniform(12, 18))
            end_z = rng.uniform(6, 10)
            end = (max(-end_z * 0.6, min(end_z * 0.6, start[0] * 0.6 + rng.uniform(-1, 1))), 0, end_z)
            mid = ((start[0] + end[0]) / 2, 0, (start[2] + end[2]) / 2)
            kinds = [WALK, rng.choice([WALK, RUN, RUN, JUMP])]
            ids = ["w%d_%d_a" % (k, e), "w%d_%d_b" % (k, e)]
            last = SQUAT if rng.random() < 0.15 else kinds[1]
            children.append(waypoint(ids[0], mid, kinds[0]))
            children.append(waypoint(ids[1], end, last))
            children.append(zombie("Zombie%d" % e, start, ids, rng.choice(skins), rng.choice(shirts)))
        waves.append(obj("Wave%d" % k, (0, 0, z), components=[{"type": "Wave"}], children=children))
    if escort:
        points.append(escort_figures())
    player = obj("Player%d" % level, components=[{"type": "PathPosMananger", "fields": {"Scale": [1, 1, 1]}}], children=points)
    wave = obj("Wave%d" % level, components=[{"type": "WaveMnanger"}], children=waves)
    return player, wave


# ---- The enemy's shared clips, attachments and role outfits (tools/artgen/enemies.py) -----------

curve = enemies.curve  # the escort figures' clips below use it too


def clips():
    return enemies.clips()


def attachments():
    return dict(enemies.attachments(), **enemies.outfits())


# Colours of the level scenes' ground and cover (the scenes themselves are layouts of tools/uigen;
# the loading screen's pictures of them, tools/artgen/pictures/levels.py, use these too).
LEVEL_MATERIALS = {
    "CityGround": "#4A4B50", "CityConcrete": "#9A9893", "CityCar": "#7A2E2A", "CityBuilding": "#6B6F78",
    "ForestGround": "#3F5E2E", "ForestRock": "#7D7A72", "ForestTrunk": "#5A3D22", "ForestCrown": "#2F5A2A",
    "DesertGround": "#C8A86A", "DesertSandbag": "#A58C5A", "DesertRock": "#9A7B55", "DesertRuin": "#B49A74",
    "HarborGround": "#6F6F6A", "HarborBarrier": "#C9A227", "HarborContainerRed": "#B0462E", "HarborContainerBlue": "#2E5E8A",
    "SnowGround": "#E6ECF0", "SnowRock": "#8A9096", "SnowPine": "#4A3A2A", "SnowPineTop": "#2F4A3A",
    # The places' dressing: the city's street and blocks (nothing green there: the zombies are).
    "CityLine": "#E8E4D8", "CityKerb": "#B8B5AE", "CityTrim": "#C9C3B8", "CityBrick": "#8A4E3C", "CityStone": "#A89C88",
    "CityGlass": "#2C3A4C", "CityDoor": "#3A2A22", "CityCarBlue": "#2E4E7A", "CityCarWhite": "#D8D8D4",
    "CityCarGlass": "#27303A", "CityTyre": "#1E1E20", "CityBarrier": "#BDB8AE", "CityCrate": "#8A6A44",
    "DesertDune": "#D6B47A", "DesertRockDark": "#7E6446", "DesertColumn": "#CBB690", "DesertSandbagTop": "#B89C66",
    "DesertDrum": "#5E6E7A",
    "ForestCrownLight": "#3F7432", "ForestDeep": "#22401F", "ForestBush": "#355F2A", "ForestLog": "#6B4A2C",
    "HarborQuay": "#5A5A56", "HarborWater": "#2D5570", "HarborShip": "#3A3E48", "HarborShipDeck": "#7A4A3A",
    "HarborShipBridge": "#E4E4E0", "HarborContainerGrey": "#8A9094", "HarborContainerOrange": "#C8742A",
    "HarborDoors": "#2E2E30", "HarborBollard": "#2A2A2C", "HarborCrane": "#D8A824", "HarborCraneDark": "#4A4A4E",
    "HarborCrate": "#9A7A4E",
    "SnowCap": "#F4F7FA", "SnowDrift": "#EEF3F7", "SnowWall": "#DCE4EA",
    # The escort figures.
    "EscortSkin": "#D9A886", "MedicWhite": "#EDEDED", "MedicCross": "#C0392B", "TrousersMedic": "#3C4A5E",
    "WoundedShirt": "#8A5A44", "DefuserOlive": "#55603A", "BombCase": "#3A3A36", "BombLight": "#FF3B2F",
}


# ---- The escort figures' animations ------------------------------------------------------------

def figure_clips():
    """Stand (idle), Treat ("jiuzhi": kneeling over the wounded), Lie ("tangzhe": on his back) and
    Defuse ("chaibao": kneeling at the bomb). Paths are below the figure's root."""
    def pose(length, pelvis_y, pelvis_pitch, torso_from, torso_to, legs=0, arms=-30):
        keys = lambda a, b: [(0, a), (length * 0.5, b), (length, a)]
        return {"length": length, "wrapMode": "loop", "curves": [
            curve("Pelvis", "position", [(0, (0, pelvis_y, 0)), (length, (0, pelvis_y, 0))]),
            curve("Pelvis", "rotation", [(0, (pelvis_pitch, 0, 0)), (length, (pelvis_pitch, 0, 0))]),
            curve("Pelvis/Torso", "rotation", keys((torso_from, 0, 0), (torso_to, 0, 0))),
            curve("Pelvis/LegL", "rotation", [(0, (legs, 0, 0)), (length, (legs, 0, 0))]),
            curve("Pelvis/LegR", "rotation", [(0, (legs, 0, 0)), (length, (legs, 0, 0))]),
            curve("Pelvis/Torso/ArmL", "rotation", keys((arms, 0, 0), (arms - 15, 0, 0))),
            curve("Pelvis/Torso/ArmR", "rotation", keys((arms, 0, 0), (arms + 15, 0, 0)))]}
    return {"Stand": pose(2.0, 0.9, 0, 0, 3), "Treat": pose(1.2, 0.45, 0, 30, 40, legs=-85, arms=-70),
            "Lie": pose(3.0, 0.12, -90, 0, -4, arms=-10), "Defuse": pose(0.8, 0.45, 0, 25, 32, legs=-85, arms=-60)}


def figure_controller():
    states = [("Stand", None), ("Treat", "jiuzhi"), ("Lie", "tangzhe"), ("Defuse", "chaibao")]
    clips_ = figure_clips()
    return {"parameters": [{"name": t, "type": "trigger"} for _, t in states if t],
            "defaultState": "Stand",
            "states": [{"name": n, "clip": "Levels/Escort/Clips/" + n, "length": clips_[n]["length"], "loop": True} for n, _ in states],
            "transitions": [{"from": "Any State", "to": n, "duration": 0.2, "conditions": [{"parameter": t, "mode": "if"}],
                             "canTransitionToSelf": False} for n, t in states if t]}


def doc(value):
    return json.dumps(value, ensure_ascii=False, indent=1) + "\n"


def bundle(assets):
    return json.dumps({"format": "vortane-bundle", "version": 1,
                       "assets": {name: {"kind": "Template", "data": doc} for name, doc in assets}},
                      ensure_ascii=False, separators=(",", ":"), sort_keys=False) + "\n"


def outputs():
    players, waves = [], []
    escorts = escort_levels()
    for level in range(LEVELS):
        p, w = level_templates(level, level in escorts)
        players.append(("Player%d" % level, p))
        waves.append(("Wave%d" % level, w))
    files = {os.path.join(BUNDLES, "playerprefab", "playerprefab.ab"): bundle(players),
             os.path.join(BUNDLES, "waveprefab", "waveprefab.ab"): bundle(waves)}
    for name, clip in clips().items():
        files[os.path.join(ENEMY, "Clips", name + ".json")] = doc(clip)
    for name, template in attachments().items():
        files[os.path.join(ENEMY, name + ".json")] = doc(template)
    escort_dir = os.path.join(ROOT, "content", "Resources", "Levels", "Escort")
    for name, clip in figure_clips().items():
        files[os.path.join(escort_dir, "Clips", name + ".json")] = doc(clip)
    files[os.path.join(escort_dir, "Animators", "Figure.json")] = doc(figure_controller())
    for name, colour in LEVEL_MATERIALS.items():
        files[os.path.join(ROOT, "content", "Resources", "Levels", "Materials", name + ".json")] = json.dumps({"colors": {"_Color": colour}}) + "\n"
    return files


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args(argv)
    stale = []
    outputs_ = outputs()
    for path, text in outputs_.items():
        data = text if isinstance(text, bytes) else text.encode("utf-8")
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old == data:
            continue
        if args.check:
            stale.append(path)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
            print("wrote", os.path.relpath(path, ROOT))
    # An enemy clip, attachment or outfit file no longer made is stale too.
    made = {os.path.normpath(p) for p in outputs_}
    for folder, _, names in os.walk(ENEMY):
        for n in sorted(names):
            path = os.path.normpath(os.path.join(folder, n))
            if n.endswith(".json") and path not in made:
                if args.check:
                    stale.append(path)
                else:
                    os.remove(path)
                    print("removed", os.path.relpath(path, ROOT))
    for path in stale:
        print("out of date (run tools/levelgen/levelgen.py):", os.path.relpath(path, ROOT))
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
