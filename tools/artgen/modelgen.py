#!/usr/bin/env python3
"""Low-poly models for Vortane, built from the engine's primitive shapes.

Writes one template document per gun (named after the HeroesName of each gunData row of
Data.json, shaped by its entry of GUNS, or by its gunProp when it has none), held in the player's
gloved hands, and the preview zombies (the battle's enemy of enemies.py in each role's outfit)
into the output folder, and one material per colour into <out>/Materials/, which the parts'
MeshRenderers name as "Models/Materials/<Colour>".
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
                   [--check]   (compare instead of writing; exit 1 when a file differs, is missing
                                or is no longer made)
                   [--counts]  (print each model's vertices and meshes)
"""

import argparse
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import enemies  # noqa: E402  the enemy's body, attachments and outfits

BOX, SPHERE, CAPSULE, CYLINDER = 0, 1, 2, 3

MATERIAL_DIR = "Materials"
RESOURCE_PREFIX = "Models/" + MATERIAL_DIR + "/"

# Every colour a part may use: material name -> "#RRGGBB" (the enemy's own are in enemies.py).
PALETTE = dict(enemies.COLOURS, **{
    "GunMetal": "#2E3136",
    "GunSteel": "#5A5F66",
    "GunBlack": "#17181A",
    "GunWood": "#7A4A26",
    "GunTan": "#A8926A",
    "GunOlive": "#4F5A38",
    "ScopeLens": "#3A7BD5",
    "SightRed": "#E0352B",
    "Glove": "#1E1E1F",
    "Sleeve": "#8C7B58",
    "Tracer": "#FFD27A",
    "RigBody": "#3B4A5C",
})

def part(name, shape, colour, position, scale, rotation=(0, 0, 0)):
    return dict(name=name, shape=shape, colour=colour, position=position, rotation=rotation, scale=scale)


def rod_z(name, shape, colour, centre, radius, length):
    """A cylinder or capsule of `radius` and total `length` lying along Z."""
    return part(name, shape, colour, centre, (2 * radius, length / 2, 2 * radius), (90, 0, 0))


# ---- Guns --------------------------------------------------------------------------------------
# Each gun is a "Body" box on the hand (the visibility check's part, with every piece on it a
# cullWithParent child), a "Grip" under it holding the right hand, and the left forearm and
# sleeve. Pieces are given in the gun's space and placed in the body's space by `on_body`.
#
# The 20 guns by name: kind, colours, and what sets them apart. Sizes in metres.
#   body (width, height, length), back: the body's rear end behind the grip, barrel (radius,
#   length), mag: "grip" (in the grip), "box", "boxbig", "curved", "drum", "tube" (a shotgun's
#   under the barrel), "rotary" (two tubes), "behind" (a bullpup's, behind the grip), "floor"
#   (a bolt rifle's floor plate); stock: "fixed",
#   "tube", "wood", "thumbhole", "skeleton", "none"; sight: "iron", "carry", "dot", "scope",
#   "bigscope", "ghost"; extras: "bipod", "pump", "bolt", "gas", "brake", "shroud", "rail".
GUNS = {
    "M9": dict(kind="pistol", colour="GunBlack", trim="GunSteel", body=(0.034, 0.042, 0.2), back=-0.05,
               barrel=(0.009, 0.015), mag="grip", stock="none", sight="iron"),
    "XDM": dict(kind="pistol", colour="GunMetal", trim="GunBlack", body=(0.036, 0.046, 0.22), back=-0.05,
                barrel=(0.01, 0.015), mag="grip", stock="none", sight="dot", extras=("rail",)),
    "M10": dict(kind="smg", colour="GunBlack", trim="GunBlack", body=(0.055, 0.085, 0.24), back=-0.1,
                barrel=(0.012, 0.1), mag="grip", stock="skeleton", sight="iron", extras=("brake",)),
    "UMP9": dict(kind="smg", colour="GunMetal", trim="GunBlack", body=(0.055, 0.085, 0.36), back=-0.12,
                 barrel=(0.013, 0.06), mag="box", mag_size=(0.03, 0.16, 0.05), stock="skeleton", sight="dot", extras=("rail",)),
    "AR_15": dict(kind="rifle", colour="GunBlack", trim="GunBlack", body=(0.055, 0.075, 0.46), back=-0.12,
                  barrel=(0.012, 0.26), mag="box", stock="fixed", sight="carry", extras=("brake",)),
    "M4A1": dict(kind="rifle", colour="GunBlack", trim="GunMetal", body=(0.055, 0.075, 0.42), back=-0.12,
                 barrel=(0.012, 0.2), mag="box", stock="tube", sight="dot", extras=("rail", "brake")),
    "AK47": dict(kind="rifle", colour="GunMetal", trim="GunWood", body=(0.055, 0.07, 0.44), back=-0.12,
                 barrel=(0.012, 0.26), mag="curved", stock="wood", sight="iron", extras=("gas",)),
    "SCAR": dict(kind="rifle", colour="GunTan", trim="GunBlack", body=(0.06, 0.085, 0.44), back=-0.12,
                 barrel=(0.013, 0.2), mag="box", stock="tube", sight="dot", extras=("rail", "brake")),
    "XM8": dict(kind="rifle", colour="GunSteel", trim="GunBlack", body=(0.065, 0.1, 0.48), back=-0.12,
                barrel=(0.012, 0.14), mag="box", stock="fixed", sight="scope", extras=()),
    "G36": dict(kind="rifle", colour="GunBlack", trim="GunBlack", body=(0.06, 0.085, 0.46), back=-0.12,
                barrel=(0.012, 0.2), mag="box", mag_size=(0.03, 0.15, 0.06), stock="skeleton", sight="carry", extras=("brake",)),
    "G362": dict(kind="rifle", colour="GunOlive", trim="GunBlack", body=(0.06, 0.085, 0.42), back=-0.12,
                 barrel=(0.012, 0.16), mag="box", mag_size=(0.03, 0.15, 0.06), stock="skeleton", sight="dot", extras=("rail",)),
    "AUG": dict(kind="bullpup", colour="GunOlive", trim="GunBlack", body=(0.07, 0.1, 0.56), back=-0.34,
                barrel=(0.012, 0.2), mag="behind", stock="none", sight="scope", extras=()),
    "FNF2000": dict(kind="bullpup", colour="GunTan", trim="GunBlack", body=(0.07, 0.11, 0.52), back=-0.3,
                    barrel=(0.012, 0.14), mag="behind", stock="none", sight="dot", extras=("rail",)),
    "MG34": dict(kind="mg", colour="GunBlack", trim="GunWood", body=(0.06, 0.08, 0.4), back=-0.12,
                 barrel=(0.014, 0.42), mag="drum", stock="wood", sight="iron", extras=("shroud", "bipod")),
    "M249": dict(kind="mg", colour="GunMetal", trim="GunBlack", body=(0.08, 0.1, 0.46), back=-0.12,
                 barrel=(0.015, 0.36), mag="boxbig", stock="fixed", sight="carry", extras=("bipod", "rail")),
    "Kar98K": dict(kind="sniper", colour="GunMetal", trim="GunWood", body=(0.05, 0.06, 0.46), back=-0.12,
                   barrel=(0.011, 0.5), mag="floor", stock="wood", sight="scope", extras=("bolt",)),
    "AWM": dict(kind="sniper", colour="GunOlive", trim="GunBlack", body=(0.065, 0.08, 0.5), back=-0.12,
                barrel=(0.013, 0.5), mag="box", mag_size=(0.03, 0.07, 0.08), stock="thumbhole", sight="bigscope",
                extras=("bolt", "brake", "bipod")),
    "M870": dict(kind="shotgun", colour="GunMetal", trim="GunWood", body=(0.055, 0.08, 0.36), back=-0.12,
                 barrel=(0.017, 0.42), mag="tube", stock="wood", sight="iron", extras=("pump",)),
    "M3S90": dict(kind="shotgun", colour="GunBlack", trim="GunBlack", body=(0.06, 0.085, 0.38), back=-0.12,
                  barrel=(0.018, 0.38), mag="tube", stock="fixed", sight="ghost", extras=("pump",)),
    "M1216": dict(kind="shotgun", colour="GunTan", trim="GunBlack", body=(0.07, 0.09, 0.42), back=-0.14,
                  barrel=(0.018, 0.24), mag="rotary", stock="tube", sight="dot", extras=("rail",)),
}

# A gun row whose name is not above: drawn by its gunProp.
DEFAULT_BY_PROP = {100000: "M9", 100001: "AR_15", 100002: "UMP9", 100003: "M870", 100004: "Kar98K"}


def on_body(name, shape, colour, position, scale, rotation, body):
    """A piece given in the gun's space, as a cullWithParent child of the body box (centre and
    size `body`). Only turns about X by a multiple of 90 degrees (a rod along Z) keep a
    non-uniformly scaled parent from shearing the piece, so no other turn is allowed here."""
    (bx, by, bz), (sx, sy, sz) = body
    turn = round(rotation[0]) % 180
    assert rotation[1] == 0 and rotation[2] == 0 and turn in (0, 90), name
    local = ((position[0] - bx) / sx, (position[1] - by) / sy, (position[2] - bz) / sz)
    # A rod turned 90 degrees about X lies along Z with its own Y, and its Z along the body's Y.
    size = (scale[0] / sx, scale[1] / sz, scale[2] / sy) if turn == 90 else (scale[0] / sx, scale[1] / sy, scale[2] / sz)
    p = part(name, shape, colour, local, size, rotation)
    p["cull"] = True
    return p


def gun_parts(row):
    g = GUNS.get(row["HeroesName"]) or GUNS[DEFAULT_BY_PROP.get(row.get("gunProp"), "AR_15")]
    kind, colour, trim = g["kind"], g["colour"], g["trim"]
    extras = g.get("extras", ())
    bw, bh, bl = g["body"]
    back = g["back"]
    body_y = 0.05 + bh / 2
    body_z = back + bl / 2
    front = back + bl
    top = body_y + bh / 2
    bottom = body_y - bh / 2
    body = ((0, body_y, body_z), (bw, bh, bl))
    pieces = []

    def add(name, shape, col, position, scale, rotation=(0, 0, 0)):
        pieces.append(on_body(name, shape, col, position, scale, rotation, body))

    def rod(name, shape, col, centre, radius, length):
        add(name, shape, col, centre, (2 * radius, length / 2, 2 * radius), (90, 0, 0))

    # Barrel, from inside the body's front to the muzzle, and what sits on it.
    radius, length = g["barrel"]
    barrel_y = top - bh * 0.3 if kind == "pistol" else body_y + bh * 0.12
    rod("Barrel", CYLINDER, "GunSteel", (0, barrel_y, front + length / 2 - 0.01), radius, length + 0.02)
    muzzle_z = front + length
    if "brake" in extras:
        rod("MuzzleBrake", CYLINDER, "GunBlack", (0, barrel_y, muzzle_z - 0.02), radius * 1.7, 0.05)
    if "shroud" in extras:
        rod("Shroud", CYLINDER, "GunBlack", (0, barrel_y, front + length * 0.35), radius * 2.1, length * 0.7)
    if kind in ("rifle", "mg", "sniper", "shotgun") and "shroud" not in extras:
        # The handguard: the body's front third a little wider, where the left hand holds.
        add("Handguard", BOX, trim if kind in ("shotgun", "sniper") or trim == "GunWood" else colour,
            (0, body_y - bh * 0.05, front - bl * 0.17), (bw * 1.12, bh * 0.9, bl * 0.34))
    if "gas" in extras:
        rod("GasTube", CYLINDER, "GunSteel", (0, barrel_y + bh * 0.45, front + length * 0.3), radius * 0.8, length * 0.6)
    if kind == "pistol":
        add("Slide", BOX, colour, (0, top - bh * 0.2, body_z + 0.005), (bw * 1.02, bh * 0.45, bl * 1.0))
        add("TriggerGuard", BOX, trim, (0, bottom - 0.012, 0.035), (bw * 0.35, 0.01, 0.05))

    # Magazine.
    mag = g["mag"]
    bullets = row.get("BulletCount", 30)
    if mag == "box":
        mw, mh, md = g.get("mag_size", (0.028, 0.06 + min(bullets, 40) * 0.0025, 0.05))
        add("Magazine", BOX, "GunBlack", (0, bottom - mh / 2 + 0.01, 0.07), (mw, mh, md))
    elif mag == "curved":
        # A curved box: a straight top and its lower half swept forward (a part of its own).
        add("Magazine", BOX, "GunBlack", (0, bottom - 0.04, 0.075), (0.028, 0.09, 0.05))
    elif mag == "drum":
        add("Magazine", CYLINDER, "GunOlive", (0, bottom - 0.05, 0.08), (0.1, 0.035, 0.1))
    elif mag == "boxbig":
        add("Magazine", BOX, "GunOlive", (-0.01, bottom - 0.055, 0.08), (0.1, 0.1, 0.11))
    elif mag == "tube":
        rod("Magazine", CYLINDER, "GunBlack", (0, barrel_y - radius - 0.016, front + length * 0.4), 0.014, length * 0.8)
    elif mag == "rotary":
        for i, x in enumerate((-0.018, 0.018)):
            rod("Magazine" if i == 0 else "Magazine2", CYLINDER, "GunBlack", (x, bottom - 0.012, front - bl * 0.35 + length * 0.2), 0.016, bl * 0.5)
    elif mag == "floor":  # a bolt rifle's own magazine: only its floor plate shows under the body
        add("Magazine", BOX, "GunSteel", (0, bottom - 0.008, 0.07), (bw * 0.7, 0.016, 0.09))
    elif mag == "behind":
        add("Magazine", BOX, "GunBlack", (0, bottom - 0.045, back + 0.1), (0.028, 0.1, 0.05))
    if "pump" in extras:
        rod("Pump", CAPSULE, trim, (0, barrel_y - radius - 0.016, front + length * 0.3), 0.024, 0.14)

    # Stock.
    stock = g["stock"]
    if stock == "fixed":
        add("Stock", BOX, trim, (0, body_y - bh * 0.15, back - 0.13), (bw * 0.8, bh * 1.25, 0.26))
        add("ButtPad", BOX, "GunBlack", (0, body_y - bh * 0.15, back - 0.265), (bw * 0.85, bh * 1.4, 0.015))
    elif stock == "tube":
        rod("Stock", CYLINDER, "GunBlack", (0, body_y + bh * 0.1, back - 0.1), 0.014, 0.2)
        add("ButtPad", BOX, trim, (0, body_y - bh * 0.1, back - 0.21), (bw * 0.75, bh * 1.5, 0.04))
    elif stock == "wood":
        add("Stock", BOX, trim, (0, body_y - bh * 0.3, back - 0.16), (bw * 0.85, bh * 1.35, 0.32))
        add("Wrist", BOX, trim, (0, body_y - bh * 0.1, back - 0.02), (bw * 0.8, bh * 0.9, 0.06))
    elif stock == "thumbhole":
        add("Stock", BOX, trim, (0, body_y - bh * 0.35, back - 0.17), (bw * 0.85, bh * 1.6, 0.34))
        add("CheekRest", BOX, trim, (0, top + 0.01, back - 0.15), (bw * 0.7, 0.025, 0.2))
    elif stock == "skeleton":
        add("Stock", BOX, trim, (0, top - 0.012, back - 0.1), (bw * 0.5, 0.02, 0.2))
        add("StockLow", BOX, trim, (0, bottom + 0.01, back - 0.1), (bw * 0.5, 0.02, 0.2))
        add("ButtPad", BOX, trim, (0, body_y, back - 0.2), (bw * 0.6, bh * 1.1, 0.025))

    # Sight.
    sight = g["sight"]
    if "rail" in extras and kind != "pistol":
        add("Rail", BOX, "GunBlack", (0, top + 0.006, body_z + bl * 0.1), (bw * 0.45, 0.012, bl * 0.6))
    elif "rail" in extras:
        add("Rail", BOX, "GunBlack", (0, bottom - 0.006, front - 0.04), (bw * 0.6, 0.012, 0.05))
    if sight == "iron":
        add("Sight", BOX, "GunBlack", (0, top + 0.012, front - 0.02), (0.008, 0.024, 0.012))
        add("RearSight", BOX, "GunBlack", (0, top + 0.01, back + 0.04), (0.022, 0.02, 0.012))
    elif sight == "ghost":
        add("Sight", BOX, "GunBlack", (0, top + 0.014, front - 0.02), (0.008, 0.028, 0.012))
        add("RearSight", CYLINDER, "GunBlack", (0, top + 0.022, back + 0.05), (0.032, 0.006, 0.032), (90, 0, 0))
    elif sight == "carry":
        add("Sight", BOX, colour, (0, top + 0.025, body_z - bl * 0.1), (0.024, 0.05, bl * 0.45))
        add("FrontPost", BOX, "GunBlack", (0, barrel_y + 0.045, front + min(length * 0.6, 0.14)), (0.01, 0.06, 0.014))
    elif sight == "dot":
        add("Sight", BOX, "GunBlack", (0, top + 0.033, body_z), (0.034, 0.042, 0.07))
        add("SightLens", BOX, "SightRed", (0, top + 0.036, body_z + 0.0355), (0.022, 0.026, 0.002))
    elif sight in ("scope", "bigscope"):
        r, l = (0.02, 0.22) if sight == "scope" else (0.028, 0.3)
        rod("Scope", CYLINDER, "GunBlack", (0, top + r + 0.022, body_z + 0.02), r, l)
        add("ScopeLens", CYLINDER, "ScopeLens", (0, top + r + 0.022, body_z + 0.02 + l / 2 + 0.001), (r * 1.8, 0.002, r * 1.8), (90, 0, 0))
        add("ScopeMount", BOX, "GunSteel", (0, top + 0.01, body_z + 0.02), (0.018, 0.02, l * 0.5))
    if "bolt" in extras:
        add("Bolt", BOX, "GunSteel", (bw / 2 + 0.02, top - 0.01, back + 0.08), (0.04, 0.012, 0.012))
    if "bipod" in extras:
        for i, x in enumerate((-0.03, 0.03)):
            add("Bipod%d" % (i + 1), BOX, "GunBlack", (x, bottom - 0.01, front - 0.02), (0.01, 0.01, 0.16))

    parts = [part("Body", BOX, colour, (0, body_y, body_z), (bw, bh, bl))]
    parts[0]["children"] = pieces
    # The grip under the body at the hand, and the right hand round it.
    grip = part("Grip", BOX, trim if kind != "pistol" else "GunBlack", (0, 0.01, 0), (bw * 0.8, 0.11, 0.035), (-15, 0, 0))
    gw, gh, gd = grip["scale"]
    grip["children"] = [dict(part("HandRight", BOX, "Glove", (0, -0.005 / gh, 0.008 / gd),
                                  ((bw * 0.8 + 0.03) / gw, 0.085 / gh, 0.075 / gd)), cull=True)]
    if mag == "grip":
        grip["children"].append(dict(part("Magazine", BOX, "GunBlack", (0, -0.55, -0.1), (0.85, 0.12, 0.9)), cull=True))
    if mag == "curved":
        # The curved magazine's swept-forward lower half.
        parts.append(part("MagazineLower", BOX, "GunBlack", (0, bottom - 0.11, 0.095), (0.028, 0.08, 0.05), (-20, 0, 0)))
    parts.append(grip)
    parts.extend(hands(kind, bw, bottom, front, bl, barrel_y, radius))
    return parts, (0, barrel_y, muzzle_z)


def hands(kind, bw, bottom, front, bl, barrel_y, radius):
    """The player's forearms in sleeves: the right one back from the grip, the left one from the
    hand holding the gun's front (under the grip on a pistol)."""
    def forearm(name, hand, direction, length):
        dx, dy, dz = direction
        n = (dx * dx + dy * dy + dz * dz) ** 0.5
        dx, dy, dz = dx / n, dy / n, dz / n
        # A capsule along Y turned X then Y (Euler order Z, X, Y) to lie along the direction.
        ax = math.degrees(math.acos(max(-1.0, min(1.0, -dy))))
        ay = math.degrees(math.atan2(-dx, -dz))
        centre = tuple(h + d * length / 2 for h, d in zip(hand, (dx, dy, dz)))
        return part(name, CAPSULE, "Sleeve", centre, (0.085, length / 2, 0.085), (ax, ay, 0))
    right = forearm("SleeveRight", (0.01, -0.05, -0.03), (0.12, -0.45, -0.88), 0.42)
    if kind == "pistol":
        left_hand = dict(part("HandLeft", BOX, "Glove", (-0.02, -0.03, 0.01), (0.05, 0.08, 0.08)))
        left = forearm("SleeveLeft", (-0.03, -0.06, -0.02), (-0.35, -0.5, -0.8), 0.42)
    else:
        z = front - bl * 0.15 if kind != "bullpup" else front - bl * 0.2
        y = min(bottom, barrel_y - radius) - 0.025
        left_hand = part("HandLeft", BOX, "Glove", (-0.005, y, z), (bw + 0.03, 0.05, 0.09))
        left = forearm("SleeveLeft", (-0.02, y - 0.02, z - 0.02), (-0.5, -0.45, -0.75), 0.46)
    return [left_hand, left, right]


def zombie_parts(name):
    """The preview models: the battle's enemy (enemies.py) in each role's outfit, as plain
    pictures (no colliders or behaviour)."""
    role = {"Zombie_Walker": None, "Zombie_Runner": "Outfit_Thrower", "Zombie_Brute": "Outfit_Elite",
            "Zombie_Shield": "Outfit_Shield", "Zombie_Rocket": "Outfit_Rocket"}[name]
    skin = {"Zombie_Runner": "ZombieSkinPale", "Zombie_Brute": "ZombieSkinDark"}.get(name, "ZombieSkin")
    shirt = {"Zombie_Runner": "ShirtRed", "Zombie_Shield": "ShirtBlue"}.get(name, "ShirtTorn")
    body = enemies.zombie(name, (0, 0, 0), [], skin, shirt)
    if role:
        wear(body, enemies.outfits()[role])
    extra = {"Zombie_Shield": "dunpai", "Zombie_Rocket": "huojian"}.get(name)
    if extra:
        hand = find(body, "Bip001 L Hand" if extra == "dunpai" else "Bip001 R Hand")
        kit = enemies.attachments()[extra]
        # Held out in front of the hand, about as NpcBasic fits them in battle.
        kit.update(position=[0, -0.05, 0.1], rotation=[80, 0, 0], scale=[0.6, 0.6, 0.6] if extra == "dunpai" else [7, 7, 7])
        hand.setdefault("children", []).append(kit)
    return [plain(c) for c in body["children"] if c["name"] == "Bip001"]


def wear(body, outfit):
    for piece in outfit["children"]:
        target = find(body, piece["name"])
        target.setdefault("children", []).extend(piece.get("children", []))


def find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None


def plain(node):
    """A copy of an enemy object with only its placement, meshes and children."""
    out = {"name": node["name"]}
    for key in ("position", "rotation", "scale"):
        if key in node:
            out[key] = node[key]
    meshes = [c for c in node.get("components", []) if c["type"] == "MeshRenderer"]
    if meshes:
        out["components"] = meshes
    if node.get("children"):
        out["children"] = [plain(c) for c in node["children"]]
    return out


def drone_parts():
    return [plain(c) for c in enemies.attachments()["wurenji"]["children"][0]["children"]]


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
    dip = pose([0, -0.3, -0.04], [28, 0, -10])
    shell = pose([0, -0.28, -0.08], [24, 0, -10])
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
    dip = pose([0, -0.32, -0.05], [30, 0, -15])  # down out of the way: the stock must not rise into view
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
    """The pooled tracer (a thin stretched box, scaled by the shot) and the enemies' rocket. The
    streak lies ahead of the tracer's origin: a shot starts it at the muzzle, pointing at the aim,
    so it leaves the muzzle in front of the gun rather than reaching back through it."""
    tracer = template("Tracer", [part("Streak", BOX, "Tracer", (0, 0, 0.5), (0.2, 0.2, 1))])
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
    """A part (name, shape, colour, placement, maybe children) as a document object; an object
    already made (the enemy's pieces) as it is."""
    if "shape" not in p:
        return p
    fields = {"shape": p["shape"], "material": RESOURCE_PREFIX + p["colour"]}
    if p.get("cull"):
        fields["cullWithParent"] = True
    o = {
        "name": p["name"],
        "position": vec(p["position"]),
        "rotation": vec(p["rotation"]),
        "scale": vec(p["scale"]),
        "components": [{"type": "MeshRenderer", "fields": fields}],
    }
    if p.get("children"):
        o["children"] = [object_of(c) for c in p["children"]]
    return o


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


# Vertices of each built-in shape as the window's renderer makes them (engine/render/PrimitiveMeshes:
# a box of 6 quads, a sphere of 24 x 16 cells, a capsule of 24 slices with 8-stack caps, a
# cylinder of 24 slices with its two discs).
SHAPE_VERTICES = {BOX: 24, SPHERE: 25 * 17, CAPSULE: 25 * 9 * 2 + 25 * 2, CYLINDER: 25 * 2 + 2 * 26}


def counts(document):
    """(vertices, meshes, meshes the visibility check tests) of an object tree."""
    vertices = meshes = tested = 0
    for c in document.get("components", []):
        if c.get("type") == "MeshRenderer":
            fields = c.get("fields", {})
            vertices += SHAPE_VERTICES.get(fields.get("shape", BOX), 0)
            meshes += 1
            tested += 0 if fields.get("cullWithParent") else 1
    for child in document.get("children", []):
        v, m, t = counts(child)
        vertices, meshes, tested = vertices + v, meshes + m, tested + t
    return vertices, meshes, tested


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
    parser.add_argument("--counts", action="store_true",
                        help="print each model's vertices, meshes and tested meshes instead of writing")
    args = parser.parse_args(argv)
    CHECK["on"] = args.check

    try:
        with open(args.data, "r", encoding="utf-8") as f:
            rows = json.load(f)["gunData"]
    except (OSError, ValueError, KeyError) as e:
        print("modelgen: can't read gunData from %s: %s" % (args.data, e), file=sys.stderr)
        return 1

    if args.counts:
        for row in rows:
            print("%-14s %6d vertices %3d meshes %2d tested" % ((row["HeroesName"],) + counts(gun_template(row))))
        body = enemies.zombie("Zombie", (0, 0, 0), [], "ZombieSkin", "ShirtTorn")
        print("%-14s %6d vertices %3d meshes %2d tested" % (("battle zombie",) + counts(body)))
        for name, outfit in list(enemies.outfits().items()) + list(enemies.attachments().items()):
            print("%-14s %6d vertices %3d meshes %2d tested" % ((name,) + counts(outfit)))
        return 0

    written = []
    used = set()
    order = {}
    for row in rows:
        name = row.get("HeroesName") if isinstance(row, dict) else None
        if not isinstance(name, str) or not re.fullmatch(r"[A-Za-z0-9_]+", name) or name in used:
            print("modelgen: skipping gun row %r: bad or repeated HeroesName" % (row,), file=sys.stderr)
            continue
        if name not in GUNS and row.get("gunProp") not in DEFAULT_BY_PROP:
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
    for name in ("Zombie_Walker", "Zombie_Runner", "Zombie_Brute", "Zombie_Shield", "Zombie_Rocket"):
        write(os.path.join(args.out, name + ".json"), dumps(template(name, zombie_parts(name))), written)
    write(os.path.join(args.out, "Drone.json"), dumps(template("Drone", drone_parts())), written)
    for colour, hex_value in PALETTE.items():
        write(os.path.join(args.out, MATERIAL_DIR, colour + ".json"),
              dumps({"colors": {"_Color": hex_value}}), written)
    # A model file no part of the generator writes (a gun row removed, a renamed colour) is stale.
    made = {os.path.normpath(p) for p in written}
    for folder, _, files in os.walk(args.out):
        for f in sorted(files):
            path = os.path.normpath(os.path.join(folder, f))
            if f.endswith(".json") and path not in made:
                if CHECK["on"]:
                    CHECK["bad"].append(path)
                else:
                    os.remove(path)
                    print("modelgen: removed %s (no longer made)" % path)
    if CHECK["on"]:
        for path in CHECK["bad"]:
            print("modelgen: %s differs from the generator's output (run tools/artgen/modelgen.py)" % path,
                  file=sys.stderr)
        return 1 if CHECK["bad"] else 0
    print("modelgen: %d files in %s" % (len(written), args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
