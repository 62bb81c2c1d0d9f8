"""The enemy's body, clips, attachments and role outfits, built from the engine's primitive shapes.

The level generator (tools/levelgen) puts `zombie(...)` into every wave of the wave bundle and
writes `clips()`, `attachments()` and `outfits()` under content/Resources/Enemy; modelgen.py
dresses its preview models with the same pieces. Standard library only, deterministic.

The skeleton is the one the enemy code looks up by path (Bip001 / Bip001 Pelvis / Bip001 Spine /
Bip001 Spine1 / Bip001 Neck / the clavicles, upper arms, forearms and hands, the thighs; the rifle
at "Bone001/AK47/BulletPos"); the clips animate the pelvis, the spine, the thighs and the upper
arms. Every part hangs from a bone, so no clip can pull a limb off the body.

The bones stay where the battle has always had them (the head collider, the hands and the
rifle's muzzle are where the shots and the aim expect them). The body: a hunched back with the
shoulders rolled forward and the head sunk between them, arms reaching forward, a head with dark eye sockets, a glint in
each and a hanging jaw, a torn shirt (the belly shows through, a rag hangs at the hem, one sleeve
is gone) and a boot on each foot. The role outfits go on at run time (NpcBasic dresses the elite, the
rocket carrier, the shield bearer and the grenade thrower), so each role has its own silhouette:
the elite's broad plated shoulders and helmet, the rocket carrier's rockets rising over its back,
the shield bearer's riot helmet behind its shield, the thrower's cap and grenade belt.

Conventions: +Z is forward, Y up, metres. Primitive sizes (engine/visual/Mesh.h): Box 1 x 1 x 1,
Sphere radius 0.5, Capsule and Cylinder radius 0.5 and height 2 along Y.
"""

BOX, SPHERE, CAPSULE, CYLINDER = 0, 1, 2, 3
MAT = "Models/Materials/"
ENEMY_LAYER = 8

# The enemy's colours, "Models/Materials/<name>" (modelgen.py writes the material files).
COLOURS = {
    "ZombieSkin": "#7FA05A",
    "ZombieSkinPale": "#9DB87A",
    "ZombieSkinDark": "#5E7A3F",
    "ZombieEye": "#E8E04A",
    "ZombieSocket": "#14110E",
    "ZombieMouth": "#3A0F0C",
    "ShirtTorn": "#6E6152",
    "ShirtRed": "#7A2E2A",
    "ShirtBlue": "#3C4E6B",
    "TrousersTorn": "#3E3A34",
    "TrousersJeans": "#34465E",
    "Boots": "#231F1B",
    "Blood": "#6B1010",
    "EliteArmour": "#2B2D31",
    "EliteRed": "#B8261E",
    "RiotBlue": "#2F4C7A",
    "VisorDark": "#101A24",
    "ThrowerOrange": "#D9771E",
    "Webbing": "#5B4A32",
    "ShieldMetal": "#8C9096",
    "ShieldRim": "#C9A227",
    "RocketTube": "#4A5A3A",
    "RocketWarhead": "#B03A2E",
    "DroneBody": "#3A3F47",
    "DroneRotor": "#1F1F1F",
    "DroneLight": "#E83A3A",
    "GunMetal": "#2E3136",
    "GunBlack": "#17181A",
    "GunOlive": "#4F5A38",
    "GunSteel": "#5A5F66",
}

# Bone paths below the enemy's root, as the clips name them.
PELVIS = "Bip001/Bip001 Pelvis"
SPINE = PELVIS + "/Bip001 Spine"
SPINE1 = SPINE + "/Bip001 Spine1"
NECK = SPINE1 + "/Bip001 Neck"
THIGH = PELVIS + "/Bip001 %s Thigh"
UPPER = NECK + "/Bip001 %s Clavicle/Bip001 %s UpperArm"
ARM_BASE = -80  # the upper arms' rest pose: reaching forward (and holding the rifle)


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


# ---- The body ----------------------------------------------------------------------------------
# The main parts (torso, head, the arms' sleeves, the legs, the rifle) are where they always were
# and are what the visibility check tests; every smaller piece is a child of one of them marked
# cullWithParent, so it adds drawing but no check. A detail is given in its bone's space and
# placed in its part's space here (parts are never rotated against their bone).

TORSO = ((0, 0.05, 0), (0.5, 0.55, 0.28))  # in Bip001 Spine1
HEAD = ((0, 0.2, 0), (0.3, 0.32, 0.3))      # in Bip001 Neck
SLEEVE = ((0, -0.3, 0), (0.13, 0.31, 0.13))  # in each Bip001 UpperArm
LEG = ((0, -0.45, 0), (0.2, 0.45, 0.2))      # in each Bip001 Thigh


def detail(name, shape, colour, position, scale, rotation=(0, 0, 0), on=None):
    """A piece drawn with its part and culled with it; `on` is the part's (position, scale) in
    the same bone, None when the placement is already in the part's space."""
    if on is not None:
        (pp, ps) = on
        position = [(v - o) / k for v, o, k in zip(position, pp, ps)]
        scale = [v / k for v, k in zip(scale, ps)]
    o = part(name, shape, colour, position, scale, rotation)
    o["components"][0]["fields"]["cullWithParent"] = True
    return o


def head(skin, dark):
    """The head sphere (the headshot collider) and its face, in the sphere's own unit space."""
    face = [
        detail("SocketL", SPHERE, "ZombieSocket", (-0.19, 0.1, 0.38), (0.28, 0.24, 0.2)),
        detail("SocketR", SPHERE, "ZombieSocket", (0.19, 0.1, 0.38), (0.28, 0.24, 0.2)),
        detail("EyeL", BOX, "ZombieEye", (-0.19, 0.09, 0.46), (0.08, 0.06, 0.04)),
        detail("EyeR", BOX, "ZombieEye", (0.19, 0.09, 0.46), (0.08, 0.06, 0.04)),
        detail("Mouth", BOX, "ZombieMouth", (0, -0.27, 0.36), (0.46, 0.14, 0.2)),
        detail("Jaw", BOX, dark, (0, -0.45, 0.24), (0.58, 0.16, 0.5), (22, 0, 0)),
    ]
    return obj("Head", HEAD[0], tag="Head", layer=ENEMY_LAYER,
               components=[mesh(SPHERE, skin), {"type": "SphereCollider", "fields": {"radius": 0.5}}, {"type": "ColliderBasic"}],
               scale=HEAD[1], children=face)


def arm(side, skin, shirt, hand_children=()):
    """One arm reaching forward: the sleeve (ripped short on the left), the bare forearm, the claw."""
    x = 0.3 if side == "R" else -0.3
    cuff = -0.36 if side == "R" else -0.2  # where the sleeve ends and the rotting skin shows
    bare = [detail("Forearm", CAPSULE, skin, (0, (cuff - 0.6) / 2, 0), (0.14, (0.6 + cuff) / 2 + 0.07, 0.14), on=SLEEVE),
            detail("Claw", BOX, skin, (0, -0.64, 0.01), (0.11, 0.14, 0.05), on=SLEEVE)]
    sleeve = obj("Arm", SLEEVE[0], scale=SLEEVE[1], components=[mesh(CAPSULE, shirt)], children=bare)
    hand = obj("Bip001 %s Hand" % side, (0, -0.3, 0), children=list(hand_children))
    fore = obj("Bip001 %s Forearm" % side, (0, -0.3, 0), children=[hand])
    upper = obj("Bip001 %s UpperArm" % side, (x, 0, 0), (ARM_BASE, 0, 0), children=[sleeve, fore])
    return obj("Bip001 %s Clavicle" % side, children=[upper])


def leg(side, trousers, skin):
    x = 0.12 if side == "R" else -0.12
    extra = [detail("Boot", BOX, "Boots", (0, -0.86, 0.05), (0.16, 0.1, 0.28), on=LEG)]
    return obj("Bip001 %s Thigh" % side, (x, 0, 0), children=[
        obj("Leg", LEG[0], scale=LEG[1], components=[mesh(CAPSULE, trousers)], children=extra)])


def zombie(name, position, waypoint_ids, skin, shirt, trousers="TrousersTorn"):
    """One enemy: root between the feet, facing the player (-Z of its wave) until its route turns it."""
    dark = "ZombieSkinDark" if skin != "ZombieSkinDark" else "ZombieSkin"
    muzzle = obj("BulletPos", (0, 0, 0.45), children=[
        obj("MuzzleFlashEffect", components=[{"type": "ParticleSystem", "fields": {"playOnAwake": False, "loop": False}}])])
    rifle = obj("AK47", (0, -0.05, 0.1), (80, 0, 0), children=[part("Gun", BOX, "GunMetal", (0, 0, 0.1), (0.05, 0.08, 0.6)), muzzle])
    neck = obj("Bip001 Neck", (0, 0.32, 0), children=[
        arm("R", skin, shirt, [obj("Bone001", children=[rifle])]), arm("L", skin, shirt), head(skin, dark)])
    rags = [
        detail("Belly", BOX, skin, (0.07, -0.08, 0.141), (0.17, 0.15, 0.01), (0, 0, 12), on=TORSO),
        detail("BloodStain", BOX, "Blood", (-0.12, 0.15, 0.141), (0.11, 0.09, 0.01), (0, 0, -8), on=TORSO),
        detail("Rag", BOX, shirt, (-0.14, -0.27, 0.06), (0.12, 0.16, 0.16), (0, 0, 9), on=TORSO),
        # The hunch: the back bowed up behind the neck and the shoulders rolled forward.
        detail("Hunch", BOX, shirt, (0, 0.24, -0.1), (0.46, 0.26, 0.2), on=TORSO),
        detail("Shoulders", BOX, shirt, (0, 0.3, 0.06), (0.56, 0.12, 0.22), on=TORSO),
    ]
    torso = obj("Torso", TORSO[0], scale=TORSO[1], components=[mesh(BOX, shirt)], children=rags)
    spine = obj("Bip001 Spine", (0, 0.1, 0), children=[obj("Bip001 Spine1", (0, 0.2, 0), children=[torso, neck])])
    pelvis = obj("Bip001 Pelvis", (0, 0.9, 0), children=[spine, leg("L", trousers, skin), leg("R", trousers, skin)])
    return obj(name, position, (0, 180, 0), layer=ENEMY_LAYER, components=[
        {"type": "CapsuleCollider", "fields": {"center": [0, 0.9, 0], "radius": 0.3, "height": 1.8}},
        {"type": "Animation", "fields": {"playAutomatically": False}},
        {"type": "Npc", "fields": {"movePosList": [{"ref": i} for i in waypoint_ids]}},
    ], children=[obj("Mesh"), obj("Bip001", children=[pelvis])])


# ---- Role outfits ------------------------------------------------------------------------------
# An outfit's top-level children are named after the part they go on ("Torso" or "Head"; their
# placements are in that part's space); NpcBasic moves each onto that part of the enemy it
# dresses, keeping the local placement. Every piece is culled with its part.

def outfits():
    t = dict(on=TORSO)
    elite = obj("Outfit_Elite", children=[
        obj("Torso", children=[
            detail("Vest", BOX, "EliteArmour", (0, 0.07, 0), (0.56, 0.46, 0.34), **t),
            detail("Collar", BOX, "EliteArmour", (0, 0.3, -0.02), (0.44, 0.1, 0.3), **t),
            detail("PadL", BOX, "EliteArmour", (-0.33, 0.31, 0), (0.24, 0.14, 0.3), (0, 0, 18), **t),
            detail("PadR", BOX, "EliteArmour", (0.33, 0.31, 0), (0.24, 0.14, 0.3), (0, 0, -18), **t),
            detail("Stripe", BOX, "EliteRed", (0, 0.12, 0.175), (0.56, 0.07, 0.01), **t)]),
        obj("Head", children=[
            detail("Helmet", SPHERE, "EliteArmour", (0, 0.22, -0.03), (1.12, 0.72, 1.12)),
            detail("Band", CYLINDER, "EliteRed", (0, 0.02, 0), (1.06, 0.06, 1.06))]),
    ])
    rockets = [detail("Rocket%d" % (i + 1), CYLINDER, "RocketTube", (x, 0.42, -0.28), (0.1, 0.24, 0.1), **t)
               for i, x in enumerate((-0.12, 0.12))]
    tips = [detail("Tip%d" % (i + 1), SPHERE, "RocketWarhead", (x, 0.7, -0.28), (0.1, 0.16, 0.1), **t)
            for i, x in enumerate((-0.12, 0.12))]
    rocket = obj("Outfit_Rocket", children=[
        obj("Torso", children=[detail("Pack", BOX, "Webbing", (0, 0.08, -0.24), (0.42, 0.46, 0.2), **t)] + rockets + tips),
        obj("Head", children=[detail("Goggles", BOX, "VisorDark", (0, 0.28, 0.3), (0.9, 0.18, 0.5))]),
    ])
    shield = obj("Outfit_Shield", children=[
        obj("Head", children=[
            detail("Riot", SPHERE, "RiotBlue", (0, 0.18, -0.04), (1.14, 0.86, 1.14)),
            detail("Visor", BOX, "VisorDark", (0, 0.05, 0.42), (0.86, 0.3, 0.22), (-10, 0, 0))]),
        obj("Torso", children=[detail("Pads", BOX, "RiotBlue", (0, 0.1, 0.02), (0.54, 0.4, 0.32), **t)]),
    ])
    grenades = [detail("Grenade%d" % (i + 1), CYLINDER, "GunOlive", (x, y, 0.165), (0.08, 0.05, 0.08), **t)
                for i, (x, y) in enumerate(((-0.14, 0.2), (0.0, 0.07), (0.14, -0.06)))]
    thrower = obj("Outfit_Thrower", children=[
        obj("Torso", children=[detail("Belt", BOX, "Webbing", (0, 0.07, 0.147), (0.08, 0.62, 0.02), (0, 0, 42), **t),
                               detail("Satchel", BOX, "Webbing", (0.27, -0.22, 0.02), (0.1, 0.2, 0.24), **t)] + grenades),
        obj("Head", children=[
            detail("Cap", SPHERE, "ThrowerOrange", (0, 0.25, -0.02), (1.06, 0.66, 1.06)),
            detail("Brim", BOX, "ThrowerOrange", (0, 0.2, 0.42), (0.7, 0.06, 0.36))]),
    ])
    return {"Outfit_Elite": elite, "Outfit_Rocket": rocket, "Outfit_Shield": shield, "Outfit_Thrower": thrower}


# ---- Attachments -------------------------------------------------------------------------------

def attachments():
    def ps(name, colour, **fields):
        f = {"playOnAwake": False, "loop": False, "startColor": colour}
        f.update(fields)
        return obj(name, components=[{"type": "ParticleSystem", "fields": f}])

    # The riot shield, carried on the forearm: a tall plate with a window, a gold rim and a boss.
    plate = ((0, 0.5, 0.1), (0.55, 0.9, 0.05))
    shield = obj("dunpai", tag="Weapon", layer=ENEMY_LAYER, children=[
        obj("Plate", plate[0], scale=plate[1], components=[mesh(BOX, "ShieldMetal")], children=[
            detail("RimTop", BOX, "ShieldRim", (0, 0.95, 0.1), (0.57, 0.04, 0.06), on=plate),
            detail("RimBottom", BOX, "ShieldRim", (0, 0.05, 0.1), (0.57, 0.04, 0.06), on=plate),
            detail("RimLeft", BOX, "ShieldRim", (-0.275, 0.5, 0.1), (0.03, 0.9, 0.06), on=plate),
            detail("RimRight", BOX, "ShieldRim", (0.275, 0.5, 0.1), (0.03, 0.9, 0.06), on=plate),
            detail("Boss", BOX, "ShieldRim", (0, 0.42, 0.13), (0.12, 0.12, 0.03), on=plate)]),
        part("Visor", BOX, "GunBlack", (0, 0.75, 0.13), (0.3, 0.08, 0.02))])
    # The rocket launcher (its holder scales it up seven times): a tube with a flared back, a grip
    # and sight, and the red warhead in its mouth.
    launcher = obj("huojian", children=[
        part("Tube", CYLINDER, "RocketTube", (0, 0, 0.05), (0.02, 0.06, 0.02), (90, 0, 0)),
        part("Flare", CYLINDER, "GunBlack", (0, 0, -0.012), (0.027, 0.008, 0.027), (90, 0, 0)),
        part("Grip", BOX, "GunBlack", (0, -0.014, 0.03), (0.005, 0.014, 0.006), (-15, 0, 0)),
        part("Sight", BOX, "GunBlack", (-0.012, 0.008, 0.06), (0.006, 0.008, 0.012)),
        part("Warhead", SPHERE, "RocketWarhead", (0, 0, 0.11), (0.025, 0.025, 0.03)),
        obj("BulletPos", (0, 0, 0.12))])
    rotors = [part("Ro%d" % (i + 1), BOX, "DroneRotor", (0.3 * ((i % 3) - 1), 0.1, 0.25 if i < 3 else -0.25), (0.22, 0.01, 0.03))
              for i in range(6)]
    rotor_ids = [dict(r, id="ro%d" % (i + 1)) for i, r in enumerate(rotors)]
    light = part("Light", SPHERE, "DroneLight", (0, -0.05, 0.2), (0.05, 0.05, 0.05))
    light["id"] = "light"
    # The drone: a hull with a dome, two booms carrying the six rotors' hubs, a gun underneath.
    hull = ((0, 0, 0), (0.45, 0.1, 0.35))
    body = obj("Mesh", id="mesh", children=[
        obj("Hull", hull[0], scale=hull[1], components=[mesh(BOX, "DroneBody")], children=[
            detail("Dome", SPHERE, "DroneBody", (0, 0.05, 0.02), (0.26, 0.12, 0.22), on=hull),
            detail("BoomFront", BOX, "DroneBody", (0, 0.06, 0.25), (0.66, 0.03, 0.04), on=hull),
            detail("BoomBack", BOX, "DroneBody", (0, 0.06, -0.25), (0.66, 0.03, 0.04), on=hull),
            detail("GunBarrel", BOX, "GunBlack", (0, -0.07, 0.14), (0.03, 0.03, 0.16), on=hull)]),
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
    # The hand grenade: an olive egg with its lever and pull ring.
    egg = ((0, 0, 0), (0.08, 0.1, 0.08))
    grenade = obj("shoulei", children=[obj("Body", egg[0], scale=egg[1], components=[mesh(SPHERE, "GunOlive")], children=[
                                           detail("Lever", BOX, "GunSteel", (0.018, 0.05, 0), (0.014, 0.05, 0.02), on=egg),
                                           detail("Ring", BOX, "GunSteel", (-0.022, 0.058, 0), (0.004, 0.026, 0.026), on=egg)]),
                                       ps("烟雾弹", [0.7, 0.7, 0.7, 0.6], durationSeconds=1.0, emissionRate=20)])
    gold = obj("GoldBigGore", children=[ps("Gold", [1, 0.85, 0.2, 1], durationSeconds=0.4, burstCount=20)])
    return {"dunpai": shield, "huojian": launcher, "wurenji": drone, "shoulei": grenade, "GoldBigGore": gold}


# ---- Clips -------------------------------------------------------------------------------------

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
    """A fall to the ground in one piece: the knees give (the thighs swing forward and the body
    sinks), then the whole body topples about the pelvis, backwards (pitch < 0), forwards
    (pitch > 0) or to a side (roll), and settles lying on the ground with the arms flung out."""
    buckle, lie = length * 0.35, length * 0.8
    knees = -25 if pitch <= 0 else 20
    arm_end = (-150, 0, 0) if pitch <= 0 else (-40, 0, 0)
    return [curve(PELVIS, "rotation", [(0, (0, 0, 0)), (buckle, (pitch * 0.15, 0, roll * 0.15)), (lie, (pitch * 1.04, 0, roll * 1.04)),
                                       (length, (pitch, 0, roll))]),
            curve(PELVIS, "position", [(0, (0, 0.9, 0)), (buckle, (0, 0.9 - drop * 0.3, 0)), (lie, (0, 0.9 - drop, 0)),
                                       (length, (0, 0.9 - drop, 0))]),
            curve(THIGH % "L", "rotation", [(0, (0, 0, 0)), (buckle, (knees, 0, -6)), (length, (knees * 0.4, 0, -10))]),
            curve(THIGH % "R", "rotation", [(0, (0, 0, 0)), (buckle, (knees * 0.6, 0, 6)), (length, (knees * 0.2, 0, 12))]),
            curve(UPPER % ("L", "L"), "rotation", [(0, (ARM_BASE, 0, 0)), (lie, (arm_end[0], 0, -35)), (length, (arm_end[0], 0, -30))]),
            curve(UPPER % ("R", "R"), "rotation", [(0, (ARM_BASE, 0, 0)), (lie, (arm_end[0], 0, 35)), (length, (arm_end[0], 0, 30))])]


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
