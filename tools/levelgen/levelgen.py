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


def r3(v):
    out = []
    for x in v:
        x = round(float(x), 3)
        out.append(int(x) if x == int(x) else x)
    return out


def obj(name, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1), components=None, children=None, **extra):
    # Default placement, empty lists and absent fields are left out to keep the bundles small.
    o = {"name": name}
    for key, value, default in (("position", position, (0, 0, 0)), ("rotation", rotation, (0, 0, 0)), ("scale", scale, (1, 1, 1))):
        if tuple(value) != default:
            o[key] = r3(value)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    o.update(extra)
    return o


def mesh(shape, colour):
    return {"type": "MeshRenderer", "fields": {"shape": shape, "material": MAT + colour}}


def part(name, shape, colour, position, scale, rotation=(0, 0, 0)):
    return obj(name, position, rotation, scale, [mesh(shape, colour)])


def zombie(name, position, waypoint_ids, skin, shirt):
    """One enemy: root between the feet, facing the player (-Z of its wave) until its route turns it."""
    muzzle = obj("BulletPos", (0, 0, 0.45), children=[
        obj("MuzzleFlashEffect", components=[{"type": "ParticleSystem", "fields": {"playOnAwake": False, "loop": False}}])])
    rifle = obj("AK47", (0, -0.05, 0.1), (80, 0, 0), children=[part("Gun", BOX, "GunMetal", (0, 0, 0.1), (0.05, 0.08, 0.6)), muzzle])
    hand_r = obj("Bip001 R Hand", (0, -0.3, 0), children=[obj("Bone001", children=[rifle])])
    fore_r = obj("Bip001 R Forearm", (0, -0.3, 0), children=[hand_r])
    upper_r = obj("Bip001 R UpperArm", (0.3, 0, 0), (-80, 0, 0), children=[part("Arm", CAPSULE, skin, (0, -0.3, 0), (0.13, 0.31, 0.13)), fore_r])
    hand_l = obj("Bip001 L Hand", (0, -0.3, 0))
    fore_l = obj("Bip001 L Forearm", (0, -0.3, 0), children=[hand_l])
    upper_l = obj("Bip001 L UpperArm", (-0.3, 0, 0), (-80, 0, 0), children=[part("Arm", CAPSULE, skin, (0, -0.3, 0), (0.13, 0.31, 0.13)), fore_l])
    neck = obj("Bip001 Neck", (0, 0.32, 0), children=[
        obj("Bip001 R Clavicle", children=[upper_r]), obj("Bip001 L Clavicle", children=[upper_l]),
        obj("Head", (0, 0.2, 0), tag="Head", layer=ENEMY_LAYER,
            components=[mesh(SPHERE, skin), {"type": "SphereCollider", "fields": {"radius": 0.5}}, {"type": "ColliderBasic"}],
            scale=(0.3, 0.32, 0.3))])
    spine = obj("Bip001 Spine", (0, 0.1, 0), children=[obj("Bip001 Spine1", (0, 0.2, 0), children=[
        part("Torso", BOX, shirt, (0, 0.05, 0), (0.5, 0.55, 0.28)), neck])])
    legs = [obj("Bip001 %s Thigh" % side, (x, 0, 0), children=[part("Leg", CAPSULE, "TrousersTorn", (0, -0.45, 0), (0.2, 0.45, 0.2))])
            for side, x in (("L", -0.12), ("R", 0.12))]
    pelvis = obj("Bip001 Pelvis", (0, 0.9, 0), children=[spine] + legs)
    return obj(name, position, (0, 180, 0), layer=ENEMY_LAYER, components=[
        {"type": "CapsuleCollider", "fields": {"center": [0, 0.9, 0], "radius": 0.3, "height": 1.8}},
        {"type": "Animation", "fields": {"playAutomatically": False}},
        {"type": "Npc", "fields": {"movePosList": [{"ref": i} for i in waypoint_ids]}},
    ], children=[obj("Mesh"), obj("Bip001", children=[pelvis])])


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


# ---- The enemy's shared clips and attachments -------------------------------------------------

PELVIS = "Bip001/Bip001 Pelvis"
SPINE = PELVIS + "/Bip001 Spine"
NECK = SPINE + "/Bip001 Spine1/Bip001 Neck"
THIGH = PELVIS + "/Bip001 %s Thigh"
UPPER = NECK + "/Bip001 %s Clavicle/Bip001 %s UpperArm"
ARM_BASE = -80  # the upper arms' rest pose holds the rifle forward


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [{"time": round(t, 3), "value": r3(v)} for t, v in keys]}


def swing(path, length, amplitude, axis=0, base=(0, 0, 0), phase=1):
    """A rotation that swings +amplitude, 0, -amplitude about `axis` over one cycle."""
    def at(a):
        v = list(base)
        v[axis] += a * phase
        return v
    return curve(path, "rotation", [(0, at(0)), (length * 0.25, at(amplitude)), (length * 0.5, at(0)),
                                     (length * 0.75, at(-amplitude)), (length, at(0))])


def gait(length, legs, arms, bob):
    return [swing(THIGH % "L", length, legs), swing(THIGH % "R", length, legs, phase=-1),
            swing(UPPER % ("L", "L"), length, arms, base=(ARM_BASE, 0, 0), phase=-1),
            swing(UPPER % ("R", "R"), length, arms, base=(ARM_BASE, 0, 0)),
            curve(PELVIS, "position", [(0, (0, 0.9, 0)), (length * 0.25, (0, 0.9 + bob, 0)), (length * 0.5, (0, 0.9, 0)),
                                       (length * 0.75, (0, 0.9 + bob, 0)), (length, (0, 0.9, 0))])]


def fall(length, pitch, roll, drop=0.75):
    return [curve(PELVIS, "rotation", [(0, (0, 0, 0)), (length * 0.6, (pitch * 0.8, 0, roll * 0.8)), (length, (pitch, 0, roll))]),
            curve(PELVIS, "position", [(0, (0, 0.9, 0)), (length * 0.6, (0, 0.9 - drop * 0.5, 0)), (length, (0, 0.9 - drop, 0))]),
            curve(UPPER % ("L", "L"), "rotation", [(0, (ARM_BASE, 0, 0)), (length, (-150, 0, -30))]),
            curve(UPPER % ("R", "R"), "rotation", [(0, (ARM_BASE, 0, 0)), (length, (-150, 0, 30))])]


def crouch(length, start, end):
    return [curve(PELVIS, "position", [(0, (0, start, 0)), (length, (0, end, 0))]),
            curve(THIGH % "L", "rotation", [(0, (-(0.9 - start) * 200, 0, 0)), (length, (-(0.9 - end) * 200, 0, 0))]),
            curve(THIGH % "R", "rotation", [(0, (-(0.9 - start) * 200, 0, 0)), (length, (-(0.9 - end) * 200, 0, 0))])]


def idle(length, arm=ARM_BASE):
    return [curve(SPINE, "rotation", [(0, (0, 0, 0)), (length * 0.5, (4, 0, 2)), (length, (0, 0, 0))]),
            curve(UPPER % ("R", "R"), "rotation", [(0, (arm, 0, 0)), (length * 0.5, (arm + 5, 0, 0)), (length, (arm, 0, 0))])]


def side_step(length, direction):
    return [swing(THIGH % "L", length, 20, axis=2), swing(THIGH % "R", length, 20, axis=2, phase=-1),
            curve(SPINE, "rotation", [(0, (0, 0, 0)), (length * 0.5, (0, 0, 6 * direction)), (length, (0, 0, 0))])]


def clips():
    loop, once = "loop", "once"
    table = {
        "Idel": (2.0, loop, idle(2.0)), "Attack": (1.0, loop, idle(1.0, -90)),
        "Walk": (1.0, loop, gait(1.0, 25, 12, 0.04)), "Run": (0.7, loop, gait(0.7, 40, 25, 0.07)),
        "Jump": (0.9, once, crouch(0.45, 0.9, 0.7) + [curve(PELVIS, "position", [(0, (0, 0.9, 0)), (0.45, (0, 1.5, 0)), (0.9, (0, 0.9, 0))])]),
        "Jumpxh": (0.9, once, [curve(PELVIS, "position", [(0, (0, 0.9, 0)), (0.2, (0, 0.75, 0)), (0.45, (0, 1.5, 0)), (0.9, (0, 0.9, 0))]),
                               swing(THIGH % "L", 0.9, 35), swing(THIGH % "R", 0.9, 35, phase=-1)]),
        "squat": (1.0, loop, crouch(1.0, 0.6, 0.6) + idle(1.0)), "Idelsquat": (0.5, once, crouch(0.5, 0.9, 0.6)),
        "dunxiazhanqi": (0.5, once, crouch(0.5, 0.6, 0.9)),
        "Hit": (0.4, once, [curve(SPINE, "rotation", [(0, (0, 0, 0)), (0.1, (-22, 0, 6)), (0.4, (0, 0, 0))])]),
        "Walk_R": (0.8, loop, side_step(0.8, 1)), "Walk_L": (0.8, loop, side_step(0.8, -1)),
        "ShouLei": (1.2, once, [curve(UPPER % ("R", "R"), "rotation", [(0, (ARM_BASE, 0, 0)), (0.45, (-170, 0, 20)), (0.65, (-30, 0, 0)), (1.2, (ARM_BASE, 0, 0))]),
                                curve(SPINE, "rotation", [(0, (0, 0, 0)), (0.45, (-10, -25, 0)), (0.65, (12, 20, 0)), (1.2, (0, 0, 0))])]),
        "Die1": (1.0, once, fall(1.0, -90, 0)), "Die2": (1.0, once, fall(1.0, 90, 0)), "Die3": (1.1, once, fall(1.1, -20, 88)),
        "Die4": (1.1, once, fall(1.1, -20, -88)), "Die5": (1.3, once, fall(1.3, -95, 15, 0.8)),
        "Death_From_Stroke_2": (1.4, once, fall(1.4, 92, -12)), "Baotousiwang": (0.9, once, fall(0.9, -100, 0)),
        "huojianidel": (2.0, loop, idle(2.0, -100)), "huojiandie": (1.0, once, fall(1.0, -90, 10)),
        "huojianmove": (1.0, loop, gait(1.0, 25, 5, 0.04)), "dunpaiIdel": (2.0, loop, idle(2.0, -60)),
        "dunpaidie": (1.0, once, fall(1.0, 90, -10)), "dunpaiMove": (1.0, loop, gait(1.0, 22, 5, 0.03)),
    }
    return {name: {"length": length, "wrapMode": wrap, "curves": curves} for name, (length, wrap, curves) in table.items()}


def attachments():
    def ps(name, colour, **fields):
        f = {"playOnAwake": False, "loop": False, "startColor": colour}
        f.update(fields)
        return obj(name, components=[{"type": "ParticleSystem", "fields": f}])

    shield = obj("dunpai", tag="Weapon", layer=ENEMY_LAYER, children=[
        part("Plate", BOX, "ShieldMetal", (0, 0.5, 0.1), (0.55, 0.9, 0.05)),
        part("Visor", BOX, "GunBlack", (0, 0.75, 0.13), (0.3, 0.06, 0.02))])
    launcher = obj("huojian", children=[
        part("Tube", CYLINDER, "RocketTube", (0, 0, 0.05), (0.02, 0.06, 0.02), (90, 0, 0)),
        part("Warhead", SPHERE, "RocketWarhead", (0, 0, 0.11), (0.025, 0.025, 0.03)),
        obj("BulletPos", (0, 0, 0.12))])
    rotors = [part("Ro%d" % (i + 1), BOX, "DroneRotor", (0.3 * ((i % 3) - 1), 0.1, 0.25 if i < 3 else -0.25), (0.22, 0.01, 0.03))
              for i in range(6)]
    rotor_ids = [dict(r, id="ro%d" % (i + 1)) for i, r in enumerate(rotors)]
    light = part("Light", SPHERE, "DroneLight", (0, -0.05, 0.2), (0.05, 0.05, 0.05))
    light["id"] = "light"
    body = obj("Mesh", id="mesh", children=[
        part("Hull", BOX, "DroneBody", (0, 0, 0), (0.45, 0.1, 0.35)),
        obj("BulletPos", (0, -0.08, 0.2)),
        dict(ps("MuzzleFlashEffect", [1, 0.8, 0.3, 1], durationSeconds=0.1, burstCount=6), position=[0, -0.08, 0.2])])
    weapon_fields = {"IsFily": False, "mesh": {"ref": "mesh"}, "Light": {"ref": "light"}, "speed": 20, "explode": {"ref": "boom"}}
    for i in range(6):
        weapon_fields["Ro%d" % (i + 1)] = {"ref": "ro%d" % (i + 1)}
    flying = obj("无人机", tag="Weapon", layer=ENEMY_LAYER, components=[
        {"type": "SphereCollider", "fields": {"radius": 0.35}}, {"type": "Weapon", "fields": weapon_fields}],
        children=[body, light] + rotor_ids)
    boom = ps("Explode", [1, 0.5, 0.1, 1], durationSeconds=0.5, burstCount=40)
    boom["id"] = "boom"
    drone = obj("wurenji", children=[flying, boom])
    grenade = obj("shoulei", children=[part("Body", SPHERE, "GunOlive", (0, 0, 0), (0.08, 0.1, 0.08)),
                                       ps("烟雾弹", [0.7, 0.7, 0.7, 0.6], durationSeconds=1.0, emissionRate=20)])
    gold = obj("GoldBigGore", children=[ps("Gold", [1, 0.85, 0.2, 1], durationSeconds=0.4, burstCount=20)])
    return {"dunpai": shield, "huojian": launcher, "wurenji": drone, "shoulei": grenade, "GoldBigGore": gold}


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
    for path, text in outputs().items():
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
    for path in stale:
        print("out of date (run tools/levelgen/levelgen.py):", os.path.relpath(path, ROOT))
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
