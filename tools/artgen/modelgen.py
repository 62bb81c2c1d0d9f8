#!/usr/bin/env python3
"""Placeholder low-poly models for Vortane, built from the engine's primitive shapes.

Writes one template document per gun (named after the HeroesName of each gunData row of
Data.json, shaped by its gunProp) and per enemy kind into the output folder, and one material per
colour into <out>/Materials/, which the parts' MeshRenderers name as "Models/Materials/<Colour>".
Standard library only, and deterministic: the same data gives byte-identical files, and files whose
content is unchanged are not rewritten.

Conventions: +Z is forward, Y up, units are metres. A gun's root is at the hand on the grip, its
muzzle points along +Z and carries an empty child "FirePoint". An enemy's root is between its feet.

Each gun also gets what the gun controller looks for: an Animator on its root whose controller
(<out>/Animators/<name>.json) has the states "Daiji", "Run", "Kaiqiang", "Huandan", "HuandanStart",
"HuandanEnd", "Fangxiaqiang" and "Taiqiqiang" with the "Tri_..." triggers; clips
(<out>/Animations/) that move the gun's root (kick, reload dip and return, lower and raise); and the
muzzle children in one of two layouts: rows 13 to 18 are "rigged" ("BSP_rig/BSP_rig_Gun" holding
"FIRESPOT", "MuzzleFlashEffect" and "Light"), the others have "Bone00n" children each holding a
"FIRESPOT" and a "Point001" with the "MuzzleFlashEffect", plus a "Light". The reload clip lasts
(ReloadTime - 0.1) / 0.9 seconds, so the reload (nine tenths of it plus 0.1 s) takes the row's
ReloadTime. Also written: the tracer and rocket projectiles and the player rig.
Primitive sizes (engine/visual/Mesh.h): Box 1 x 1 x 1, Sphere radius 0.5, Capsule and Cylinder
radius 0.5 and height 2 along Y; so a part scaled [2r, L/2, 2r] is radius r and length L.

Usage: modelgen.py [--data content/Resources/AssetsBundle/Data.json] [--out content/Resources/Models]
                   [--check]   (compare instead of writing; exit 1 when a file differs or is missing)
"""

import argparse
import json
import os
import re
import sys

BOX, SPHERE, CAPSULE, CYLINDER = 0, 1, 2, 3

MATERIAL_DIR = "Materials"
RESOURCE_PREFIX = "Models/" + MATERIAL_DIR + "/"

# Every colour a part may use: material name -> "#RRGGBB".
PALETTE = {
    "GunMetal": "#2E3136",
    "GunSteel": "#5A5F66",
    "GunBlack": "#17181A",
    "GunWood": "#7A4A26",
    "GunTan": "#A8926A",
    "GunOlive": "#4F5A38",
    "ScopeLens": "#3A7BD5",
    "ZombieSkin": "#7FA05A",
    "ZombieSkinPale": "#9DB87A",
    "ZombieSkinDark": "#5E7A3F",
    "ZombieEye": "#E8E04A",
    "ShirtTorn": "#6E6152",
    "ShirtRed": "#7A2E2A",
    "ShirtBlue": "#3C4E6B",
    "TrousersTorn": "#3E3A34",
    "TrousersJeans": "#34465E",
    "Blood": "#6B1010",
    "ShieldMetal": "#8C9096",
    "RocketTube": "#4A5A3A",
    "RocketWarhead": "#B03A2E",
    "DroneBody": "#3A3F47",
    "DroneRotor": "#1F1F1F",
    "DroneLight": "#E83A3A",
    "Tracer": "#FFD27A",
    "RigBody": "#3B4A5C",
}

# Gun class (GunProp) -> proportions in metres.
GUN_SHAPES = {
    100000: dict(kind="pistol", body=(0.035, 0.045, 0.19), barrel=(0.012, 0.06), stock=None, mag_in_grip=True),
    100001: dict(kind="rifle", body=(0.06, 0.08, 0.42), barrel=(0.014, 0.30), stock=(0.05, 0.1, 0.26), mag_in_grip=False),
    100002: dict(kind="submachine", body=(0.055, 0.075, 0.30), barrel=(0.013, 0.12), stock=(0.03, 0.05, 0.18), mag_in_grip=False),
    100003: dict(kind="shotgun", body=(0.065, 0.08, 0.40), barrel=(0.02, 0.42), stock=(0.05, 0.11, 0.30), mag_in_grip=False),
    100004: dict(kind="sniper", body=(0.06, 0.07, 0.50), barrel=(0.012, 0.55), stock=(0.05, 0.12, 0.32), mag_in_grip=False),
}

GUN_COLOURS = [("GunMetal", "GunBlack"), ("GunBlack", "GunSteel"), ("GunOlive", "GunBlack"),
               ("GunMetal", "GunWood"), ("GunTan", "GunBlack")]


def part(name, shape, colour, position, scale, rotation=(0, 0, 0)):
    return dict(name=name, shape=shape, colour=colour, position=position, rotation=rotation, scale=scale)


def rod_z(name, shape, colour, centre, radius, length):
    """A cylinder or capsule of `radius` and total `length` lying along Z."""
    return part(name, shape, colour, centre, (2 * radius, length / 2, 2 * radius), (90, 0, 0))


def gun_parts(row):
    shape = GUN_SHAPES.get(row["gunProp"], GUN_SHAPES[100001])
    colour, trim = GUN_COLOURS[(row["ID"] - 1) % len(GUN_COLOURS)]
    if shape["kind"] == "rifle" and row["ID"] % 3 == 1:
        trim = "GunWood"
    bw, bh, bl = shape["body"]
    # The body sits above the hand, reaching from a little behind it to the front.
    body_back = -0.06 if shape["kind"] == "pistol" else -0.12
    body_y = 0.05 + bh / 2
    body_z = body_back + bl / 2
    parts = [part("Body", BOX, colour, (0, body_y, body_z), (bw, bh, bl))]

    radius, length = shape["barrel"]
    barrel_start = body_back + bl
    barrel_y = body_y + bh * 0.15
    parts.append(rod_z("Barrel", CYLINDER, "GunSteel", (0, barrel_y, barrel_start + length / 2), radius, length))
    muzzle_z = barrel_start + length

    grip_h = 0.10 if shape["kind"] == "pistol" else 0.11
    parts.append(part("Grip", BOX, trim, (0, 0.05 - grip_h / 2 + 0.01, 0), (bw * 0.8, grip_h, 0.035), (-15, 0, 0)))

    # Bigger magazines are longer; belt-fed guns (60 rounds and more) get a box drum.
    bullets = row["BulletCount"]
    if shape["mag_in_grip"]:
        parts.append(part("Magazine", BOX, "GunBlack", (0, 0.05 - grip_h - 0.005, -0.012), (bw * 0.7, 0.02, 0.03), (-15, 0, 0)))
    elif shape["kind"] == "shotgun":
        parts.append(rod_z("Magazine", CYLINDER, "GunBlack", (0, body_y - bh * 0.55, barrel_start + length * 0.35),
                           radius * 0.8, length * 0.7))
        parts.append(part("Pump", BOX, trim, (0, body_y - bh * 0.55, barrel_start + length * 0.3), (0.05, 0.045, 0.14)))
    elif bullets >= 60:
        parts.append(part("Magazine", BOX, "GunOlive", (0, body_y - bh / 2 - 0.05, body_z + 0.04), (0.09, 0.10, 0.10)))
    else:
        mag_len = 0.05 + min(bullets, 40) * 0.004
        parts.append(part("Magazine", BOX, "GunBlack", (0, body_y - bh / 2 - mag_len / 2 + 0.01, body_z + bl * 0.2),
                          (bw * 0.55, mag_len, 0.045), (12, 0, 0)))

    if shape["stock"]:
        sw, sh, sl = shape["stock"]
        parts.append(part("Stock", BOX, trim, (0, body_y - bh * 0.2, body_back - sl / 2), (sw, sh, sl)))
    if shape["kind"] == "sniper":
        scope_y = body_y + bh / 2 + 0.035
        parts.append(rod_z("Scope", CYLINDER, "GunBlack", (0, scope_y, body_z), 0.022, 0.26))
        parts.append(part("ScopeLens", CYLINDER, "ScopeLens", (0, scope_y, body_z + 0.131), (0.04, 0.002, 0.04), (90, 0, 0)))
        for i, z in enumerate((body_z - 0.06, body_z + 0.06)):
            parts.append(part("ScopeMount" + str(i + 1), BOX, "GunSteel", (0, body_y + bh / 2 + 0.01, z), (0.02, 0.02, 0.02)))
    elif shape["kind"] != "pistol":
        parts.append(part("Sight", BOX, "GunBlack", (0, body_y + bh / 2 + 0.012, body_z + bl * 0.3), (0.012, 0.025, 0.02)))
    return parts, (0, barrel_y, muzzle_z)


# Enemy kind -> (overall size factor, skin, shirt, trousers, running lean in degrees).
ZOMBIES = {
    "Zombie_Walker": (1.0, "ZombieSkin", "ShirtTorn", "TrousersTorn", 0),
    "Zombie_Runner": (0.95, "ZombieSkinPale", "ShirtRed", "TrousersJeans", 18),
    "Zombie_Brute": (1.45, "ZombieSkinDark", "ShirtTorn", "TrousersTorn", 0),
    "Zombie_Shield": (1.05, "ZombieSkin", "ShirtBlue", "TrousersJeans", 0),
    "Zombie_Rocket": (1.05, "ZombieSkinDark", "ShirtTorn", "TrousersTorn", 0),
}


def zombie_parts(name):
    size, skin, shirt, trousers, lean = ZOMBIES[name]
    wide = 1.25 if name == "Zombie_Brute" else 1.0
    stride = 20 if lean else 6
    parts = [
        part("LegLeft", CAPSULE, trousers, (-0.12, 0.44, 0), (0.2, 0.44, 0.2), (stride, 0, 0)),
        part("LegRight", CAPSULE, trousers, (0.12, 0.44, 0), (0.2, 0.44, 0.2), (-stride, 0, 0)),
        part("Torso", BOX, shirt, (0, 1.16, 0.05 * lean / 18), (0.5 * wide, 0.62, 0.28 * wide), (lean, 0, 0)),
        part("ShirtTear", BOX, skin, (0.08, 1.05, 0.15 + 0.05 * lean / 18), (0.16, 0.14, 0.01), (lean, 0, 12)),
        part("BloodStain", BOX, "Blood", (-0.12, 1.28, 0.15 + 0.05 * lean / 18), (0.1, 0.08, 0.01), (lean, 0, -8)),
        rod_z("ArmLeft", CAPSULE, skin, (-0.31 * wide, 1.36, 0.28), 0.07 * wide, 0.62),
        rod_z("ArmRight", CAPSULE, skin, (0.31 * wide, 1.38, 0.3), 0.07 * wide, 0.62),
        part("Head", SPHERE, skin, (0, 1.64, 0.04 + 0.12 * lean / 18), (0.3, 0.32, 0.3)),
        part("EyeLeft", SPHERE, "ZombieEye", (-0.06, 1.67, 0.18 + 0.12 * lean / 18), (0.05, 0.04, 0.03)),
        part("EyeRight", SPHERE, "ZombieEye", (0.06, 1.67, 0.18 + 0.12 * lean / 18), (0.05, 0.04, 0.03)),
    ]
    if name == "Zombie_Shield":
        parts.append(part("Shield", BOX, "ShieldMetal", (0, 1.0, 0.62), (0.8, 1.25, 0.06)))
        parts.append(part("ShieldSlit", BOX, "GunBlack", (0, 1.5, 0.655), (0.3, 0.05, 0.01)))
    if name == "Zombie_Rocket":
        parts.append(rod_z("RocketTube", CYLINDER, "RocketTube", (0.3, 1.62, 0.05), 0.09, 1.0))
        parts.append(part("RocketWarhead", SPHERE, "RocketWarhead", (0.3, 1.62, 0.56), (0.16, 0.16, 0.24)))
    for p in parts:
        p["position"] = tuple(v * size for v in p["position"])
        p["scale"] = tuple(v * size for v in p["scale"])
    return parts


def drone_parts():
    parts = [
        part("Body", BOX, "DroneBody", (0, 0, 0), (0.4, 0.14, 0.4)),
        part("Camera", SPHERE, "DroneLight", (0, -0.07, 0.16), (0.1, 0.1, 0.1)),
    ]
    for i, (x, z) in enumerate(((-1, 1), (1, 1), (-1, -1), (1, -1))):
        parts.append(part("Arm" + str(i + 1), BOX, "DroneBody", (0.18 * x, 0.03, 0.18 * z), (0.06, 0.04, 0.3), (0, 45 * x * z, 0)))
        parts.append(part("Rotor" + str(i + 1), CYLINDER, "DroneRotor", (0.32 * x, 0.08, 0.32 * z), (0.3, 0.01, 0.3)))
    return parts


RIGGED_ROWS = range(13, 19)
ANIMATOR_DIR = "Animators"
CLIP_DIR = "Animations"
MODEL_PREFIX = "Models/"
LOWERED = dict(position=[0, -0.28, -0.05], rotation=[55, 0, 0])  # the gun put away, below the view
REST = dict(position=[0, 0, 0], rotation=[0, 0, 0])


def flash_object(name, position):
    return {"name": name, "position": vec(position),
            "components": [{"type": "ParticleSystem", "fields": {
                "playOnAwake": False, "loop": False, "durationSeconds": 0.05, "emissionRate": 0,
                "burstCount": 6, "startLifetimeSeconds": 0.06, "startSpeed": 1.5, "startSize": 0.06,
                "coneAngleDegrees": 20, "maxParticles": 12}}]}


def light_object(position):
    return {"name": "Light", "position": vec(position),
            "components": [{"type": "Light", "fields": {"type": 1, "intensity": 2, "range": 0.1}}]}


def muzzle_children(row, muzzle):
    """The fire points, muzzle flashes and light in the layout the gun controller expects."""
    x, y, z = muzzle
    if row["ID"] in RIGGED_ROWS:
        gun = {"name": "BSP_rig_Gun", "position": [0, 0, 0], "children": [
            {"name": "FIRESPOT", "position": vec(muzzle)},
            flash_object("MuzzleFlashEffect", muzzle),
            light_object((x, y, z - 0.02))]}
        return [{"name": "BSP_rig", "position": [0, 0, 0], "children": [gun]}]
    children = [light_object((x, y, z - 0.02))]  # just behind the muzzle, which stays frontmost
    count = max(1, int(row.get("FirePointNum", 1)))
    for i in range(count):
        offset = (i - (count - 1) / 2) * 0.03  # side by side across the muzzle
        point = (x + offset, y, z)
        children.append({"name": "Bone00%d" % (i + 1), "position": [0, 0, 0], "children": [
            {"name": "FIRESPOT", "position": vec(point)},
            {"name": "Point001", "position": vec(point), "children": [flash_object("MuzzleFlashEffect", (0, 0, 0))]}]})
    return children


def reload_seconds(row):
    return max(0.3, (float(row.get("ReloadTime", 2.0)) - 0.1) / 0.9)


def key(time, value):
    return {"time": clean(time), "value": vec(value)}


def root_curves(frames):
    """Position and rotation curves of the gun's root from (time, pose) pairs."""
    return [{"path": "", "property": "position", "keys": [key(t, p["position"]) for t, p in frames]},
            {"path": "", "property": "rotation", "keys": [key(t, p["rotation"]) for t, p in frames]}]


def pose(position, rotation):
    return dict(position=position, rotation=rotation)


def shared_clips():
    """The clips every gun shares: name -> clip document."""
    kick = pose([0, 0.004, -0.035], [-5, 0, 0])
    dip = pose([0, -0.12, -0.02], [35, 0, -10])
    shell = pose([0, -0.1, -0.06], [30, 0, -10])
    return {
        "Gun_Daiji": {"length": 1.0, "wrapMode": "loop", "curves": []},
        "Gun_Run": {"length": 0.6, "wrapMode": "loop",
                    "curves": root_curves([(0, REST), (0.15, pose([0.01, -0.015, 0], [2, 0, 0])),
                                           (0.3, REST), (0.45, pose([-0.01, -0.015, 0], [2, 0, 0])), (0.6, REST)])},
        "Gun_Kaiqiang": {"length": 0.1, "wrapMode": "once",
                         "curves": root_curves([(0, REST), (0.03, kick), (0.1, REST)])},
        "Gun_Fangxiaqiang": {"length": 0.3, "wrapMode": "clampForever",
                             "curves": root_curves([(0, REST), (0.3, LOWERED)])},
        "Gun_Taiqiqiang": {"length": 0.3, "wrapMode": "clampForever",
                           "curves": root_curves([(0, LOWERED), (0.3, REST)])},
        "Gun_HuandanStart": {"length": 0.4, "wrapMode": "clampForever",
                             "curves": root_curves([(0, REST), (0.4, dip)])},
        "Gun_HuandanShell": {"length": 0.5, "wrapMode": "once",
                             "curves": root_curves([(0, dip), (0.25, shell), (0.5, dip)])},
        "Gun_HuandanEnd": {"length": 0.4, "wrapMode": "clampForever",
                           "curves": root_curves([(0, dip), (0.4, REST)])},
    }


def reload_clip(row):
    length = reload_seconds(row)
    dip = pose([0, -0.16, -0.03], [40, 0, -15])
    return {"length": clean(length), "wrapMode": "once",
            "curves": root_curves([(0, REST), (length * 0.25, dip), (length * 0.75, dip), (length, REST)])}


def controller(row):
    """The gun's animator: every trigger jumps to its state from any state; the shot and the reload
    run out into idle, the other clips hold their last pose until the next trigger (so the gun
    controller's waits for 0.95 of them can't fall between two frames)."""
    name = row["HeroesName"]
    shotgun = row.get("gunProp") == 100003
    clip = lambda n: MODEL_PREFIX + CLIP_DIR + "/" + n
    states = [
        {"name": "Daiji", "clip": clip("Gun_Daiji"), "length": 1.0, "loop": True},
        {"name": "Run", "clip": clip("Gun_Run"), "length": 0.6, "loop": True},
        {"name": "Kaiqiang", "clip": clip("Gun_Kaiqiang"), "length": 0.1},
        {"name": "Huandan", "clip": clip("Gun_HuandanShell") if shotgun else clip(name + "_Huandan"),
         "length": 0.5 if shotgun else clean(reload_seconds(row))},
        {"name": "HuandanStart", "clip": clip("Gun_HuandanStart"), "length": 0.4},
        {"name": "HuandanEnd", "clip": clip("Gun_HuandanEnd"), "length": 0.4},
        {"name": "Fangxiaqiang", "clip": clip("Gun_Fangxiaqiang"), "length": 0.3},
        {"name": "Taiqiqiang", "clip": clip("Gun_Taiqiqiang"), "length": 0.3},
    ]
    triggers = [("Tri_Daiji", "Daiji"), ("Tri_Run", "Run"), ("Tri_Kaiqiang", "Kaiqiang"),
                ("Tri_Huandan", "Huandan"), ("Tri_HuandanStart", "HuandanStart"), ("Tri_HuandanEnd", "HuandanEnd"),
                ("Tri_Fangxiaqiang", "Fangxiaqiang"), ("Tri_Taiqiqiang", "Taiqiqiang")]
    transitions = []
    for trigger, state in triggers:
        t = {"from": "Any State", "to": state, "duration": 0,
             "conditions": [{"parameter": trigger, "mode": "if"}]}
        if state in ("Daiji", "Run"):
            t["canTransitionToSelf"] = False
        transitions.append(t)
    for state in ("Kaiqiang", "Huandan"):
        transitions.append({"from": state, "to": "Daiji", "hasExitTime": True, "exitTime": 1, "duration": 0})
    return {"parameters": [{"name": t, "type": "trigger"} for t, _ in triggers],
            "defaultState": "Daiji", "states": states, "transitions": transitions}


def gun_template(row):
    name = row["HeroesName"]
    parts, muzzle = gun_parts(row)
    document = template(name, parts, muzzle)
    document["components"] = [{"type": "Animator",
                               "fields": {"controller": MODEL_PREFIX + ANIMATOR_DIR + "/" + name}}]
    document["children"].extend(muzzle_children(row, muzzle))
    return document


def projectile_templates():
    """The pooled tracer (a thin stretched box, scaled by the shot) and the enemies' rocket."""
    tracer = template("Tracer", [part("Streak", BOX, "Tracer", (0, 0, 0), (0.2, 0.2, 1))])
    rocket = template("Rocket", [rod_z("Body", CYLINDER, "RocketTube", (0, 0, 0), 0.06, 0.5),
                                 part("Warhead", SPHERE, "RocketWarhead", (0, 0, 0.27), (0.12, 0.12, 0.18))])
    return {"Tracer": tracer, "Rocket": rocket}


def player_rig():
    """The player: body and gun controller on the root, the main camera (with the listener) at eye
    height, and the turning pivot "Rotate" whose "GunPosition" holds the guns in view."""
    camera = {"name": "Camera", "id": "camera", "tag": "MainCamera", "position": [0, 1.6, 0],
              "components": [{"type": "Camera", "fields": {"fieldOfView": 45, "nearClipPlane": 0.05,
                                                           "farClipPlane": 3000}},
                             {"type": "AudioListener"}]}
    rotate = {"name": "Rotate", "id": "rotate", "position": [0, 1.6, 0], "children": [
        {"name": "GunPosition", "position": [0.2, -0.22, 0.62]}]}
    return {"name": "PlayerRig", "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
            "components": [{"type": "PlayerMove"},
                           {"type": "PlayerCon", "fields": {"camera": {"ref": "camera"},
                                                            "RotateTrans": {"ref": "rotate"}}}],
            "children": [camera, rotate]}


def range_labels():
    """The range's ammunition (over the fire button, filled by the battle screen) and its one-line
    hint of the controls along the top."""
    ammo = {"name": "Ammo", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                             "anchoredPosition": [-40, 216], "sizeDelta": [200, 64]}},
        {"type": "Image", "fields": {"color": "#00000090", "raycastTarget": False}}],
        "children": [{"name": "Value", "id": "ammo", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0]}},
            {"type": "Text", "fields": {"text": "--/--", "fontSize": 44, "color": "#FFFFFF", "alignment": 5,
                                        "raycastTarget": False}}]}]}
    hint = {"name": "Hint", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                             "anchoredPosition": [0, -16], "sizeDelta": [1040, 44]}},
        {"type": "Image", "fields": {"color": "#00000090", "raycastTarget": False}}],
        "children": [{"name": "Text", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0]}},
            {"type": "Text", "fields": {"text": RANGE_HINT, "fontSize": 22, "color": "#E0E0E0", "alignment": 4,
                                        "raycastTarget": False}}]}]}
    return ammo, hint


RANGE_HINT = "Fire: hold the red button or Space    Turn: drag or arrow keys    R: reload    Esc: leave"


def range_scene(gun_names):
    """The firing range: the start-up services the gun controller needs (the data tables, the
    resource holder with every gun and the tracer), the player rig looking down the range, a dummy
    zombie 10 m ahead with a body and a "Head" collider on layer 8 (the layer the aim ray sees), and
    a screen canvas with an aim pad (drag, or the arrow keys, to turn) and a fire button (hold it
    to fire; the clip runs into a reload)."""
    rig = player_rig()
    rig["id"] = "player"
    dummy_parts = [object_of(p) for p in zombie_parts("Zombie_Walker")]
    head = {"name": "Head", "tag": "Head", "layer": 8, "position": [0, 1.64, 0.04],
            "components": [{"type": "BoxCollider", "fields": {"size": [0.34, 0.36, 0.34]}},
                           {"type": "ColliderBasic", "fields": {"npc": {"ref": "dummy"}}}]}
    dummy = {"name": "Dummy", "id": "dummy", "layer": 8, "position": [0, 0, 10], "rotation": [0, 180, 0],
             "components": [{"type": "BoxCollider", "fields": {"center": [0, 0.85, 0], "size": [0.7, 1.45, 0.4]}},
                            {"type": "NpcBasic", "fields": {"hp": 1000, "m_hp": 1000}}],
             "children": dummy_parts + [head]}
    ground = {"name": "Ground", "position": [0, 0, 10], "scale": [3, 1, 4],
              "components": [{"type": "MeshRenderer", "fields": {"shape": 4, "material": RESOURCE_PREFIX + "GunTan"}}]}
    wall = {"name": "BackWall", "position": [0, 2, 18], "scale": [14, 4, 0.3],
            "components": [{"type": "MeshRenderer", "fields": {"shape": 0, "material": RESOURCE_PREFIX + "GunOlive"}}]}
    fire = {"name": "FireButton", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                             "anchoredPosition": [-40, 40], "sizeDelta": [160, 160]}},
        {"type": "Image", "fields": {"color": "#C0392BC0"}},
        {"type": "ShootButton"}]}
    pad = {"name": "AimPad", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0.75, 1], "sizeDelta": [0, 0]}},
        {"type": "Image", "fields": {"color": "#FFFFFF00"}},
        {"type": "UITouchMove", "fields": {"Speed": 0.2}}]}
    marker = {"name": "AimMarker", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [10, 10]}},
        {"type": "Image", "fields": {"color": "#FFFFFFE0"}}]}
    ammo, hint = range_labels()
    canvas = {"name": "Canvas", "tag": "Canvas", "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}},
        {"type": "UICon", "fields": {"tex_BulletCount": {"ref": "ammo"}}},
        {"type": "FiringRangeKeys", "fields": {"fireButton": {"ref": "fire"}}}], "children": [pad, marker, fire, ammo, hint]}
    fire["id"] = "fire"
    return {"name": "FiringRange", "objects": [
        {"name": "MyGame", "components": [{"type": "MyGame"}]},
        {"name": "Resource", "components": [{"type": "Resource", "fields": {
            "bulletPrefab": MODEL_PREFIX + "Tracer", "HuoJianPrefab": MODEL_PREFIX + "Rocket",
            "WeaponPrefab": [MODEL_PREFIX + n for n in gun_names]}}]},
        {"name": "Sun", "rotation": [50, 30, 0],
         "components": [{"type": "Light", "fields": {"type": 0, "color": "#FFF5E6", "intensity": 1}}]},
        ground, wall, dummy, rig, canvas]}


def clean(v):
    v = round(float(v), 4)
    if v == int(v):
        return int(v)
    return v


def vec(values):
    return [clean(v) for v in values]


def object_of(p):
    return {
        "name": p["name"],
        "position": vec(p["position"]),
        "rotation": vec(p["rotation"]),
        "scale": vec(p["scale"]),
        "components": [{"type": "MeshRenderer",
                        "fields": {"shape": p["shape"], "material": RESOURCE_PREFIX + p["colour"]}}],
    }


def template(name, parts, fire_point=None):
    children = [object_of(p) for p in parts]
    if fire_point is not None:
        children.append({"name": "FirePoint", "position": vec(fire_point)})
    return {"name": name, "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
            "components": [], "children": children}


def dumps(document):
    return compact(document, 0) + "\n"


def compact(value, depth):
    """JSON with anything that fits in 100 characters on one line, so parts read one per block."""
    flat = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if len(flat) + depth <= 100 or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (depth + 1)
    if isinstance(value, dict):
        items = [pad + json.dumps(k, ensure_ascii=False) + ": " + compact(v, depth + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * depth + "}"
    items = [pad + compact(v, depth + 1) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * depth + "]"


CHECK = {"on": False, "bad": []}


def write(path, text, written):
    old = None
    if os.path.exists(path):
        with open(path, "r", encoding="utf-8") as f:
            old = f.read()
    if old != text:
        if CHECK["on"]:
            CHECK["bad"].append(path)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    written.append(path)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, "..", ".."))
    parser = argparse.ArgumentParser(description="Writes placeholder gun and enemy templates.")
    parser.add_argument("--data", default=os.path.join(root, "content/Resources/AssetsBundle/Data.json"))
    parser.add_argument("--out", default=os.path.join(root, "content/Resources/Models"))
    parser.add_argument("--scenes", default=os.path.join(root, "content/Scenes"))
    parser.add_argument("--check", action="store_true", help="compare with the files instead of writing")
    args = parser.parse_args(argv)
    CHECK["on"] = args.check

    try:
        with open(args.data, "r", encoding="utf-8") as f:
            rows = json.load(f)["gunData"]
    except (OSError, ValueError, KeyError) as e:
        print("modelgen: can't read gunData from %s: %s" % (args.data, e), file=sys.stderr)
        return 1

    written = []
    used = set()
    order = {}
    for row in rows:
        name = row.get("HeroesName") if isinstance(row, dict) else None
        if not isinstance(name, str) or not re.fullmatch(r"[A-Za-z0-9_]+", name) or name in used:
            print("modelgen: skipping gun row %r: bad or repeated HeroesName" % (row,), file=sys.stderr)
            continue
        if row.get("gunProp") not in GUN_SHAPES:
            print("modelgen: gun %s has unknown gunProp %r; drawn as a rifle" % (name, row.get("gunProp")),
                  file=sys.stderr)
        used.add(name)
        order[name] = len(order)
        write(os.path.join(args.out, name + ".json"), dumps(gun_template(row)), written)
        write(os.path.join(args.out, ANIMATOR_DIR, name + ".json"), dumps(controller(row)), written)
        if row.get("gunProp") != 100003:
            write(os.path.join(args.out, CLIP_DIR, name + "_Huandan.json"), dumps(reload_clip(row)), written)
    for clip_name, clip in shared_clips().items():
        write(os.path.join(args.out, CLIP_DIR, clip_name + ".json"), dumps(clip), written)
    for name, document in projectile_templates().items():
        write(os.path.join(args.out, name + ".json"), dumps(document), written)
    write(os.path.join(args.out, "PlayerRig.json"), dumps(player_rig()), written)
    write(os.path.join(args.scenes, "FiringRange.json"), dumps(range_scene(sorted(used, key=order.get))), written)
    for name in ZOMBIES:
        write(os.path.join(args.out, name + ".json"), dumps(template(name, zombie_parts(name))), written)
    write(os.path.join(args.out, "Drone.json"), dumps(template("Drone", drone_parts())), written)
    for colour, hex_value in PALETTE.items():
        write(os.path.join(args.out, MATERIAL_DIR, colour + ".json"),
              dumps({"colors": {"_Color": hex_value}}), written)
    if CHECK["on"]:
        for path in CHECK["bad"]:
            print("modelgen: %s differs from the generator's output (run tools/artgen/modelgen.py)" % path,
                  file=sys.stderr)
        return 1 if CHECK["bad"] else 0
    print("modelgen: %d files in %s" % (len(written), args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
