# The level scenes, one per scene name of the level table: the place round the path the player
# walks (start at z 0, a firing point every 10 m along +Z, up to four waves), its sky, fog and sun.
# The level's path and waves come from the level bundles; these scenes are the place around them.
#
# What the battle needs of a place, and every builder below keeps:
# - Enemies walk inside x -6..6 from 6 to 18 m ahead of the firing point they are fought from
#   (z 16..58). Nothing standing stands there: only flat things (street lines, a low drift) lie on
#   that ground, so no prop hides an enemy or stands in a route. Tall things keep |x| >= 6.5 in
#   that stretch; a thing beside the path at |x| >= 6.5 is never between the eye (x = 0) and an
#   enemy inside |x| <= 6.
# - Each firing point has its cover: a low wall 3.5 m ahead, in two halves with a gap on the
#   path (below the eye line at 1.6 m, so it hides at most the feet of the nearest enemies), and
#   low pieces at its sides. The next firing point lies inside the wave's ground, so all of them
#   stay under 0.8 m: a sightline to an enemy's chest passes over them.
# - No prop has a collider: shots and the aim ray meet only enemies.
# - The city has nothing green: the wave screenshot test finds the zombies by their green skin.
# The ground plane reaches far past the fog's end, so no edge shows against the sky. Deterministic:
# one seed per scene. Materials are tools/levelgen's (LEVEL_MATERIALS).
import random

from uigen import *

WAVES = 4
SPACING = 10
FIRING_POINTS = [SPACING * k for k in range(1, WAVES + 1)]


def r(v):
    return round(float(v), 3)


def shape(kind, name, material, position, size, rotation=(0, 0, 0)):
    """A primitive in a level material: `position` its centre, `size` its scale (a box of that
    size; a sphere of that diameter; a cylinder `size[1]` half-height, standing on Y)."""
    return node(name, mesh(kind, f"Levels/Materials/{material}"), position=tuple(r(x) for x in position),
                rotation=tuple(r(x) for x in rotation) if any(rotation) else None, scale=tuple(r(x) for x in size))


def box(name, material, position, size, rotation=(0, 0, 0)):
    return shape("box", name, material, position, size, rotation)


def ball(name, material, position, size, rotation=(0, 0, 0)):
    return shape("sphere", name, material, position, size, rotation)


def post(name, material, x, z, radius, height, y=0.0):
    """A cylinder standing on the ground (or on `y`)."""
    return shape("cylinder", name, material, (x, y + height / 2, z), (radius * 2, height / 2, radius * 2))


def log_along_x(name, material, x, z, length, radius, turn=0):
    """A cylinder lying on the ground, its axis across the path (turned `turn` degrees about Y)."""
    return shape("cylinder", name, material, (x, radius, z), (radius * 2, length / 2, radius * 2), (0, turn, 90))


def on_ground(name, material, x, z, size, turn=0):
    """A box standing on the ground."""
    return box(name, material, (x, size[1] / 2, z), size, (0, turn, 0))


def front_walls(make):
    """The low wall 3.5 m ahead of each firing point, in two halves with the path's gap between:
    `make(name, x, z)` builds one half centred at x."""
    return [make(f"Barrier{k}{side}", x, z + 3.5) for k, z in enumerate(FIRING_POINTS, 1)
            for side, x in (("L", -2.1), ("R", 2.1))]


def ground(material, x0=-60, x1=60, z0=-20, z1=130):
    return node("Ground", mesh("plane", f"Levels/Materials/{material}"),
                position=(r((x0 + x1) / 2), 0, r((z0 + z1) / 2)), scale=(r((x1 - x0) / 10), 1, r((z1 - z0) / 10)))


# ---- City: a street between blocks, parked cars, sandbag and jersey barriers ------------------

def building(name, side, z, width, height, depth, rng, wall, trim):
    """A block whose front faces the street at |x| = 11: window rows (one glass band a floor, cut
    into windows by the piers), a door, a roof ledge."""
    x_front = 11.0 * side
    cx = side * (11.0 + depth / 2)
    face = x_front - side * 0.06  # just proud of the wall, towards the street
    parts = [box("Block", wall, (cx, height / 2, z), (depth, height, width))]
    floors = int((height - 1.5) // 3.2)
    for f in range(1, floors + 1):
        parts.append(box(f"Windows{f}", "CityGlass", (face, f * 3.2 + 0.1, z), (0.1, 1.5, width - 1.0)))
    for i in range(3):  # piers between the windows, over the glass
        pz = z - width / 2 + 0.5 + i * (width - 1.0) / 2
        parts.append(box(f"Pier{i}", trim, (x_front - side * 0.1, height / 2 + 1.2, pz), (0.16, height - 2.4, 0.5)))
    door_z = z + rng.uniform(-width / 4, width / 4)
    parts.append(box("Door", "CityDoor", (face, 1.2, door_z), (0.12, 2.4, 1.6)))
    parts.append(box("Awning", trim, (x_front - side * 0.5, 2.7, door_z), (1.0, 0.12, 2.2)))
    parts.append(box("Ledge", trim, (cx - side * 0.2, height + 0.2, z), (depth + 0.4, 0.4, width + 0.2)))
    return node(name, *parts)


def car(name, x, z, turn, paint):
    return node(name,
                box("Body", paint, (x, 0.55, z), (1.8, 0.7, 4.2), (0, turn, 0)),
                box("Cabin", "CityCarGlass", (x, 1.15, z), (1.6, 0.55, 2.2), (0, turn, 0)),
                *[post(f"Wheel{i}", "CityTyre", x + dx, z + dz, 0.32, 0.25, y=0.2) for i, (dx, dz) in
                  enumerate(((-0.85, 1.3), (0.85, 1.3), (-0.85, -1.3), (0.85, -1.3)))])


def city(rng):
    parts = [box("SidewalkL", "CityConcrete", (-9.0, 0.08, 50), (4, 0.16, 160)),
             box("SidewalkR", "CityConcrete", (9.0, 0.08, 50), (4, 0.16, 160))]
    # Street lines: the lane dashes either side of the path, and a crossing at the start.
    for i in range(18):
        z = -6 + i * 6
        parts += [box(f"Dash{i}L", "CityLine", (-3.5, 0.01, z), (0.15, 0.02, 2.2)),
                  box(f"Dash{i}R", "CityLine", (3.5, 0.01, z), (0.15, 0.02, 2.2))]
    parts += [box(f"Crossing{i}", "CityLine", (-5.25 + i * 1.5, 0.01, 4), (0.7, 0.02, 3.5)) for i in range(8)]
    parts += [box(f"Kerb{label}", "CityKerb", (side * 7.0, 0.1, 50), (0.2, 0.2, 160)) for label, side in (("L", -1), ("R", 1))]
    # The blocks, fronts on the street, heights and colours varied.
    walls = [("CityBuilding", "CityTrim"), ("CityBrick", "CityConcrete"), ("CityStone", "CityTrim")]
    for side, label in ((-1, "L"), (1, "R")):
        z = -12.0
        i = 0
        while z < 105:
            width = rng.uniform(8, 13)
            wall, trim = walls[rng.randrange(len(walls))]
            parts.append(building(f"Building{label}{i}", side, z + width / 2, width - 0.6, rng.choice([9.6, 12.8, 16, 19.2]),
                                  rng.uniform(7, 10), rng, wall, trim))
            z += width
            i += 1
    # Cars parked along the kerbs, clear of the enemies' ground.
    paints = ["CityCar", "CityCarBlue", "CityCarWhite"]
    for i, z in enumerate((7, 19, 33, 46, 61)):
        side = -1 if i % 2 == 0 else 1
        parts.append(car(f"Car{i}", side * 8.6, z + rng.uniform(-2, 2), rng.uniform(-6, 6), paints[i % 3]))
    # Street lamps on the sidewalks.
    for i, z in enumerate(range(0, 80, 16)):
        for side in (-1, 1):
            parts += [post(f"Lamp{i}{side}", "CityTrim", side * 7.6, z + 8, 0.08, 4.5),
                      box(f"LampHead{i}{side}", "CityTrim", (side * 7.1, 4.5, z + 8), (1.1, 0.12, 0.3))]
    # Cover at the firing points: jersey barriers ahead, a sandbag nest and a crate at the side.
    parts += front_walls(lambda name, x, z: on_ground(name, "CityBarrier", x, z, (2.6, 0.85, 0.6)))
    for k, z in enumerate(FIRING_POINTS, 1):
        side = -1 if k % 2 else 1
        parts += [on_ground(f"Sandbags{k}", "DesertSandbag", side * 3.4, z + 0.5, (1.6, 0.7, 0.9), side * 10),
                  on_ground(f"Crate{k}", "CityCrate", -side * 3.6, z - 0.5, (0.8, 0.75, 0.8), 15)]
    return parts


# ---- Desert: dunes, rocks, a ruined village -----------------------------------------------------

def ruin_wall(name, x, z, length, height, turn, rng):
    """A broken mud-brick wall: segments of uneven height with a doorway gap."""
    parts = []
    pieces = 3
    seg = length / pieces
    for i in range(pieces):
        if i == 1:  # the doorway with its lintel fallen in
            parts.append(box("Lintel", "DesertRuin", (0, height * 0.55, 0), (seg * 1.2, 0.4, 0.7), (0, 0, rng.uniform(-12, 12))))
            continue
        h = height * rng.uniform(0.55, 1.0)
        parts.append(box(f"Wall{i}", "DesertRuin", (-length / 2 + seg * (i + 0.5), h / 2, 0), (seg, h, 0.6)))
    return node(name, *parts, position=(r(x), 0, r(z)), rotation=(0, r(turn), 0))


def desert(rng):
    parts = []
    # Dunes far out both sides and across the end of the valley.
    for i in range(7):
        side = -1 if i % 2 == 0 else 1
        parts.append(ball(f"Dune{i}", "DesertDune", (side * rng.uniform(18, 34), -rng.uniform(0.5, 1.5), -10 + i * 16),
                          (rng.uniform(16, 26), rng.uniform(4, 8), rng.uniform(14, 22)), (0, rng.uniform(0, 180), 0)))
    for i in range(3):
        parts.append(ball(f"FarDune{i}", "DesertDune", (-30 + i * 30, -1, rng.uniform(85, 100)),
                          (rng.uniform(24, 34), rng.uniform(7, 11), 18)))
    # Rocks: boulders with a flat slab beside them.
    for i in range(10):
        side = -1 if i % 2 == 0 else 1
        x, z = side * rng.uniform(7.5, 12), rng.uniform(-4, 70)
        parts += [ball(f"Rock{i}", "DesertRock", (x, 0.3, z), (rng.uniform(1.4, 2.6), rng.uniform(1.1, 1.8), rng.uniform(1.3, 2.2)),
                       (rng.uniform(-10, 10), rng.uniform(0, 180), 0)),
                  box(f"Slab{i}", "DesertRockDark", (x + side * 0.9, 0.25, z + 0.8), (1.2, 0.6, 1.0), (8, rng.uniform(0, 90), 12))]
    # The ruined village: broken walls and columns, one fallen.
    for i in range(7):
        side = -1 if i % 2 == 0 else 1
        parts.append(ruin_wall(f"Ruin{i}", side * rng.uniform(12, 15), 2 + i * 10.5, rng.uniform(5, 7), rng.uniform(2.6, 3.8),
                               side * 90 + rng.uniform(-15, 15), rng))
    for i in range(4):
        side = 1 if i % 2 == 0 else -1
        parts.append(post(f"Column{i}", "DesertColumn", side * 9.5, 9 + i * 14, 0.35, rng.uniform(2.5, 4)))
    parts.append(log_along_x("FallenColumn", "DesertColumn", -10, 27, 4, 0.35, 70))
    # Cover at the firing points: sandbag walls ahead (a top row over a bottom row), an oil drum pair.
    def sandbags(name, x, z):
        return node(name, on_ground("Bottom", "DesertSandbag", x, z, (2.6, 0.5, 0.8)),
                    box("Top", "DesertSandbagTop", (x, 0.7, z), (2.2, 0.35, 0.7)))
    parts += front_walls(sandbags)
    for k, z in enumerate(FIRING_POINTS, 1):
        side = 1 if k % 2 else -1
        parts += [post(f"Drum{k}a", "DesertDrum", side * 3.4, z + 0.4, 0.3, 0.8), post(f"Drum{k}b", "DesertDrum", side * 3.9, z - 0.3, 0.3, 0.8)]
    return parts


# ---- Forest: trunks under canopies, fallen logs, rocks and bushes ------------------------------

def tree(name, x, z, height, crown, rng, top=True):
    """A trunk under a canopy; `top`: a lighter crown on top (the trees near the path)."""
    return node(name, post("Trunk", "ForestTrunk", x, z, 0.22 + crown * 0.03, height),
                ball("Crown", "ForestCrown", (x, height + crown * 0.25, z), (crown, crown * 0.9, crown)),
                ball("CrownTop", "ForestCrownLight", (x + rng.uniform(-0.4, 0.4), height + crown * 0.65, z + rng.uniform(-0.4, 0.4)),
                     (crown * 0.65, crown * 0.6, crown * 0.65)) if top else None)


def forest(rng):
    parts = []
    # Trees beside the path, a second row further out, and a dark wall of woods behind them.
    for i in range(16):
        side = -1 if i % 2 == 0 else 1
        parts.append(tree(f"Tree{i}", side * rng.uniform(7.5, 10.5), -6 + i * 5.2 + rng.uniform(-1, 1), rng.uniform(3.2, 4.5),
                          rng.uniform(3.0, 4.2), rng))
    for i in range(8):
        side = -1 if i % 2 == 0 else 1
        parts.append(tree(f"Back{i}", side * rng.uniform(12, 16), -4 + i * 11, rng.uniform(4.5, 6), rng.uniform(4.5, 5.5), rng,
                          top=False))
    for side, label in ((-1, "L"), (1, "R")):
        parts.append(box(f"Woods{label}", "ForestDeep", (side * 22, 5, 50), (6, 10, 160)))
    parts.append(box("WoodsEnd", "ForestDeep", (0, 6, 95), (50, 12, 4)))
    # Bushes and rocks along the path's edges.
    for i in range(8):
        side = -1 if i % 2 == 0 else 1
        parts.append(ball(f"Bush{i}", "ForestBush", (side * rng.uniform(6.6, 8), 0.3, rng.uniform(-2, 72)),
                          (rng.uniform(1.2, 2), rng.uniform(0.9, 1.3), rng.uniform(1.2, 2))))
    for i in range(6):
        side = 1 if i % 2 == 0 else -1
        parts.append(ball(f"Rock{i}", "ForestRock", (side * rng.uniform(7, 11), 0.25, rng.uniform(0, 70)),
                          (rng.uniform(1.2, 1.8), rng.uniform(0.8, 1.1), rng.uniform(1.1, 1.5)), (0, rng.uniform(0, 180), 0)))
    # Cover at the firing points: fallen logs ahead, a stump and a log pile at the side.
    parts += front_walls(lambda name, x, z: log_along_x(name, "ForestLog", x, z, 2.8, 0.38, rng.uniform(-8, 8)))
    for k, z in enumerate(FIRING_POINTS, 1):
        side = -1 if k % 2 else 1
        parts += [post(f"Stump{k}", "ForestTrunk", side * 3.3, z + 0.6, 0.45, 0.7),
                  log_along_x(f"Pile{k}a", "ForestLog", -side * 3.6, z - 0.4, 2.0, 0.3, 90),
                  shape("cylinder", f"Pile{k}b", "ForestLog", (-side * 3.6, 0.3, z + 0.3), (0.6, 1.0, 0.6), (90, 0, 0))]
    return parts


# ---- Harbour: the quay, containers, cranes, the water and a ship -------------------------------

def container(name, x, y, z, paint):
    """A shipping container lying along the path, its dark doors at the end facing the start."""
    return node(name, box("Box", paint, (x, y + 1.3, z), (2.5, 2.6, 6.0)),
                box("Doors", "HarborDoors", (x, y + 1.3, z - 3.02), (2.3, 2.4, 0.06)))


def crane(name, z, rng):
    """A quayside gantry crane: two leg frames astride the quay edge, the girder, the boom out over
    the water and the operator's cab."""
    legs = [box(f"Leg{i}", "HarborCrane", (x, 9, z + dz), (0.7, 18, 0.7)) for i, (x, dz) in
            enumerate(((8.5, -3.5), (8.5, 3.5), (15.5, -3.5), (15.5, 3.5)))]
    return node(name, *legs,
                box("Sill", "HarborCrane", (12, 4, z), (8, 0.6, 0.6)),
                box("Girder", "HarborCrane", (16, 18.5, z), (26, 1.2, 1.6)),
                box("Tie", "HarborCraneDark", (12, 22, z), (0.5, 7, 0.5)),
                box("Cab", "HarborCraneDark", (18, 17.2, z), (2.2, 1.6, 2.0)),
                box("Cable", "HarborCraneDark", (22 + rng.uniform(-1, 2), 12, z), (0.06, 12, 0.06)),
                box("Spreader", "HarborContainerBlue", (22, 6.5, z), (2.6, 0.5, 6.0)))


def harbor(rng):
    parts = [box("QuayEdge", "HarborQuay", (12.5, -0.6, 50), (1, 1.2, 160)),
             node("Water", mesh("plane", "Levels/Materials/HarborWater"), position=(80, -0.8, 50), scale=(13.5, 1, 16)),
             box("Ship", "HarborShip", (34, 1.5, 58), (9, 6, 50)),
             box("ShipDeck", "HarborShipDeck", (34, 4.6, 58), (8.4, 0.3, 49)),
             box("ShipBridge", "HarborShipBridge", (34, 8.5, 78), (7, 7.5, 6))]
    parts += [container(f"ShipLoad{i}", 34 + (i % 2) * 2.6 - 1.3, 4.75, 40 + (i // 2) * 6.5, ("HarborContainerRed", "HarborContainerBlue",
                                                                                              "HarborContainerGrey")[i % 3])
              for i in range(8)]
    # The quay's edge: yellow safety line, bollards.
    parts.append(box("EdgeLine", "HarborBarrier", (11.6, 0.01, 50), (0.3, 0.02, 160)))
    parts += [post(f"Bollard{i}", "HarborBollard", 11.4, -4 + i * 9, 0.25, 0.6) for i in range(11)]
    # Cranes along the quay, the first beside the start.
    parts += [crane(f"Crane{i}", z, rng) for i, z in enumerate((6, 34, 62))]
    # Container stacks on the land side, one to three high.
    paints = ["HarborContainerRed", "HarborContainerBlue", "HarborContainerGrey", "HarborContainerOrange"]
    for row, x in enumerate((-9.5, -12.2, -14.9)):
        for i in range(11):
            z = -6 + i * 7 + rng.uniform(-0.3, 0.3)
            for level in range(rng.choice([1, 1, 2, 2, 3]) if row else rng.choice([1, 2])):
                parts.append(container(f"Stack{row}_{i}_{level}", x, level * 2.6, z, paints[rng.randrange(len(paints))]))
    # Mooring lines from the bollards to the ship, and a gangway.
    parts += [box(f"Line{i}", "HarborCraneDark", (20.5, 1.2, 40 + i * 18), (18, 0.05, 0.05), (0, 0, -7)) for i in range(3)]
    parts.append(box("Gangway", "HarborCraneDark", (20.5, 2.2, 52), (18, 0.12, 1.2), (0, 0, -12)))
    # Cover at the firing points: yellow barriers ahead, a pallet of crates at the side.
    parts += front_walls(lambda name, x, z: on_ground(name, "HarborBarrier", x, z, (2.6, 0.9, 0.6)))
    for k, z in enumerate(FIRING_POINTS, 1):
        side = -1 if k % 2 else 1
        parts += [on_ground(f"Pallet{k}", "HarborCrate", side * 3.5, z + 0.4, (1.3, 0.75, 1.3), 8),
                  on_ground(f"Tyre{k}", "CityTyre", -side * 3.5, z - 0.2, (0.9, 0.5, 0.9), 0)]
    return parts


# ---- Snow: drifts, pines with white caps, rocks -----------------------------------------------

def pine(name, x, z, height, rng, tiers_shown=3):
    """A trunk under tiers of needles (three near the path, two further out), each a box turned on
    its edge (a diamond from the side), the top tier capped white."""
    tiers = []
    for i, (width, y) in enumerate(((2.3, 0.42), (1.8, 0.64), (1.2, 0.84))[3 - tiers_shown:]):
        w = width * height / 5
        tiers.append(box(f"Tier{i}", "SnowPineTop", (x, height * y, z), (w, w, w), (0, rng.uniform(0, 90), 45)))
    cap = height / 5 * 0.9
    return node(name, post("Trunk", "SnowPine", x, z, 0.2, height * 0.4), *tiers,
                box("Cap", "SnowCap", (x, height * 0.84 + cap * 0.45, z), (cap, cap, cap), (0, 0, 45)))


def snow(rng):
    parts = []
    for i in range(14):
        side = -1 if i % 2 == 0 else 1
        parts.append(pine(f"Pine{i}", side * rng.uniform(9, 12), -6 + i * 5.9 + rng.uniform(-1, 1), rng.uniform(4.5, 6.5), rng))
    for i in range(10):
        side = -1 if i % 2 == 0 else 1
        parts.append(pine(f"Back{i}", side * rng.uniform(13, 18), -4 + i * 9, rng.uniform(6.5, 8.5), rng, tiers_shown=2))
    # Drifts: big ones off the path, low ones on it (below the enemies' knees).
    for i in range(8):
        side = -1 if i % 2 == 0 else 1
        parts.append(ball(f"Drift{i}", "SnowDrift", (side * rng.uniform(8, 20), -0.4, -6 + i * 11),
                          (rng.uniform(6, 12), rng.uniform(1.6, 3), rng.uniform(5, 9)), (0, rng.uniform(0, 180), 0)))
    parts += [ball(f"LowDrift{i}", "SnowDrift", (rng.uniform(-5, 5), -0.12, 15 + i * 8), (rng.uniform(3, 6), 0.4, 1.8))
              for i in range(5)]
    for i in range(3):
        parts.append(ball(f"FarDrift{i}", "SnowDrift", (-32 + i * 32, -1, rng.uniform(80, 95)), (34, 10, 16)))
    for i in range(6):
        side = 1 if i % 2 == 0 else -1
        x, z = side * rng.uniform(7, 10), rng.uniform(0, 70)
        parts += [ball(f"Rock{i}", "SnowRock", (x, 0.3, z), (1.6, 1.1, 1.4), (0, rng.uniform(0, 180), 0)),
                  ball(f"RockSnow{i}", "SnowDrift", (x, 0.75, z), (1.3, 0.45, 1.1))]
    # Cover at the firing points: snow walls ahead (a packed wall under a rounded top), a drift
    # over a log at the side.
    def snow_wall(name, x, z):
        return node(name, on_ground("Wall", "SnowWall", x, z, (2.6, 0.65, 0.8)),
                    ball("Top", "SnowDrift", (x, 0.68, z), (2.7, 0.45, 0.9)))
    parts += front_walls(snow_wall)
    for k, z in enumerate(FIRING_POINTS, 1):
        side = 1 if k % 2 else -1
        parts += [log_along_x(f"Log{k}", "SnowPine", side * 3.5, z + 0.3, 2.2, 0.3, 80),
                  ball(f"LogSnow{k}", "SnowDrift", (side * 3.5, 0.55, z + 0.3), (0.9, 0.35, 2.3))]
    return parts


# name -> builder, ground, ground span, the sun's colour and turn, and the air: sky (zenith,
# horizon, below the horizon), fog start and end in metres, ambient light.
# Each level's signal mast: the pole's material, then the radar bar's.
MAST = {
    "Level_City": ("CityTrim", "CityConcrete"),
    "Level_Desert": ("DesertColumn", "DesertRockDark"),
    "Level_Forest": ("ForestTrunk", "ForestRock"),
    "Level_Harbor": ("HarborCrane", "HarborCraneDark"),
    "Level_Snow": ("SnowRock", "SnowWall"),
}

PLACES = {
    "Level_City": (city, "CityGround", {}, "#FFF1DC", (50, 30, 0),
                   ("#5E86B8", "#C4D0DA", "#8C9096"), (28, 100), "#5E6068"),
    "Level_Desert": (desert, "DesertGround", {}, "#FFE8C0", (55, -35, 0),
                     ("#5F97D0", "#F0DDB4", "#C8A86A"), (30, 115), "#6E6458"),
    "Level_Forest": (forest, "ForestGround", {}, "#FFF6E0", (48, 40, 0),
                     ("#5A8EBE", "#BFD3C2", "#3F5E2E"), (22, 85), "#4A5A4A"),
    "Level_Harbor": (harbor, "HarborGround", {"x1": 12}, "#F2F4FF", (45, -50, 0),
                     ("#6A88A6", "#BAC6CE", "#5C7284"), (24, 95), "#5A6068"),
    "Level_Snow": (snow, "SnowGround", {}, "#FFFFFF", (38, 25, 0),
                   ("#8CA6C2", "#E2E8EE", "#CCD6DE"), (16, 75), "#7A8088"),
}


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


# Keys of a desktop window, shown only when the window has a keyboard (the desktop controls write
# the text of the run's mode over this one).
KEY_LEGEND = ("Drag (left or right button): aim    Space / FIRE: fire    R: reload\n"
              "Q / wheel: swap gun    Tab: gun list    Esc: settings")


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
        comp("BattleDesktopControls", aimPad=ref("aimPad"), fireButton=ref("fire"), reloadButton=ref("reload"),
             legend=ref("legend"), legendText=ref("legendText")),
        # The Hero run's panels (skill pick, revive, displays), placed on the canvas in Hero runs.
        comp("HeroScreen", panels="Prefabs/HeroPanels", normalStatus=ref("health")),
        # Under everything: the aim pad takes every drag that starts off the buttons.
        node("AimPad", rect("stretch", size=(0, 0)), image("#FFFFFF00"), comp("UITouchMove", Speed=0.2), id="aimPad"),
        node("HardShootArea", rect("stretch", size=(0, 0)), image("#FFFFFF00", raycast=False), id="hardArea", active=False),
        # A hit and low health glow red round the edges (the screen fades them to full strength);
        # the middle stays clear.
        overlay("HitOverlay", "#E0202000", "hitOverlay", sprite="Sprites/Battle/EdgeGlow", type="sliced"),
        overlay("LowHealth", "#FF000000", "lowHealth", sprite="Sprites/Battle/EdgeGlow", type="sliced"),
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
        node("EnemyNumber", rect("center", size=(160, 44)), label("", 34), comp("TextMove", text=ref("enemyNumber"),
                                                                              _Gold=ref("coin")),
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
        # The objective of a defuse or heal level, under the enemy counter: its icon, its hit-point
        # bar and, on a defuse level, the clock. Hidden until the screen shows it on such a level.
        node("WaveDes", rect(anchor_min=(0.5, 1), anchor_max=(0.5, 1), pivot=(0.5, 1), pos=(0, -86), size=(360, 56)),
             image("#00000090", raycast=False),
             node("Icon", rect("left", pos=(8, 0), size=(44, 44), pivot="left"),
                  image(sprite="Sprites/Popups/Defuse", raycast=False), id="objectiveIcon"),
             node("Bar", rect("left", pos=(60, 0), size=(180, 22), pivot="left"), image("#1B3A1B", raycast=False),
                  node("Fill", rect("stretch", size=(-4, -4)), image("#43A047", raycast=False, fill=1, fill_method="horizontal"),
                       id="objectiveFill")),
             node("Clock", rect("right", pos=(-8, 0), size=(104, 42), pivot="right"), image("#000000C0", raycast=False),
                  node("Text", rect("stretch", size=(0, 0)), label("00:00", 30, "#FFD54F"), id="objectiveClock"),
                  id="objectiveClockBack"),
             active=False),
        # The objective itself, at the panel's place (each hit it takes floats down from under the
        # bar): present on every level, idle on an ordinary one.
        node("SpecificWave", rect(anchor_min=(0.5, 1), anchor_max=(0.5, 1), pivot=(0.5, 1), pos=(0, -86), size=(360, 56)),
             comp("SpecificWaveMananger", _time_Text=ref("objectiveClock"), _icon=ref("objectiveIcon"),
                  _slider=ref("objectiveFill"), _caidan="Sprites/Popups/Defuse", _zhiliao="Sprites/Popups/Heal",
                  _timeImage=ref("objectiveClockBack"), _damageprefab="Prefabs/ObjectiveHit")),
        # Top right: settings, and the kill feed under it, four lines tall, clear of the ammunition (the
        # newest line at the bottom; older ones beyond four are cut off at the top).
        button("Settings", "top-right", (-20, -20), (120, 48), "#37474FD0", "SETTINGS", 20, "settings",
               comp("Button", targetGraphic=ref("settings"))),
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
        # Each button's face darkens while it is held (the toolkit's pressed tint).
        button("Swap", "bottom-right", (-40, 312), (160, 56), "#546E7AC0", "GUNS", 22, "swap",
               comp("Button", targetGraphic=ref("swap"))),
        button("Reload", "bottom-right", (-40, 216), (160, 80), "#1E88E5C0", "RELOAD", 24, "reload",
               comp("Button", targetGraphic=ref("reload"))),
        button("FireButton", "bottom-right", (-40, 40), (160, 160), "#C0392BC0", "FIRE", 30, "fire",
               comp("ShootButton", targetGraphic=ref("fire"))),
        # Bottom left: the keys of a desktop window.
        node("KeyLegend", corner("bottom-left", (20, 20), (620, 86)), image("#00000090", raycast=False),
             node("Text", rect("stretch", size=(-20, -8)), label(KEY_LEGEND, 19, "#E0E0E0", "left"),
                  id="legendText"),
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


def level(name, seed):
    build, ground_material, span, sun, sun_turn, (zenith, horizon, below), (fog_start, fog_end), ambient = PLACES[name]
    rng = random.Random(seed)
    return [
        # The air: the sky every camera clearing to a colour shows, the fog fading far things into
        # the horizon's colour, the ambient light.
        node("Sky", comp("Atmosphere", skyZenithColor=zenith, skyHorizonColor=horizon, skyGroundColor=below,
                         fog=True, fogColor=horizon, fogStart=fog_start, fogEnd=fog_end, ambientColor=ambient)),
        node("Sun", light("directional", sun, 1), rotation=sun_turn),
        ground(ground_material, **span),
        # The level's path (with the player rig) and its waves, from the level bundles.
        node("StartLoad", comp("StartLoad")),
        battle_screen(),
        # Last: a search of the scene for a battle component (the autoplay driver makes several a
        # frame) meets the canvas and the waves before the hundreds of props.
        node("Cover", *build(rng)),
        # A signal mast at the far end of the path with a radar bar spinning on top (Rotate).
        node("Mast", mesh("cylinder", f"Levels/Materials/{MAST[name][0]}"), position=(-12, 3, 64), scale=(0.35, 6, 0.35)),
        node("Radar", mesh("box", f"Levels/Materials/{MAST[name][1]}"), comp("Rotate"), position=(-12, 6.3, 64),
             scale=(2.4, 0.3, 0.5)),
    ]


for _i, _name in enumerate(sorted(PLACES)):
    def _build(name=_name, seed=_i + 1):
        return level(name, seed)
    scene(f"Scenes/{_name}.json")(_build)
