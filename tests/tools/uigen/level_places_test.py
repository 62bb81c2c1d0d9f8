"""Checks of the level scenes' places (tools/uigen/layouts/levels.py) against the battles fought in
them: the committed scenes, the generated waves (content/StreamingAssets/AssetBundles/waveprefab)
and the level table's scene names. A prop that hid an enemy from the firing point it is fought
from, stood in the aim's way or coloured the city green would pass every other check."""

import json
import math
import pathlib
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[3]
CONTENT = ROOT / "content"
SCENES = ["Level_City", "Level_Desert", "Level_Forest", "Level_Harbor", "Level_Snow"]
EYE = 1.6  # the player rig's camera height
# The unit shapes' half extents (tools/uigen: box 0, sphere 1, capsule 2, cylinder 3, plane 4, quad 5).
HALF = {0: (0.5, 0.5, 0.5), 1: (0.5, 0.5, 0.5), 2: (0.5, 1.0, 0.5), 3: (0.5, 1.0, 0.5), 4: (5, 0, 5), 5: (0.5, 0.5, 0)}


def rotation(degrees):
    """Ry * Rx * Rz, as the engine turns Euler angles."""
    x, y, z = (math.radians(a) for a in degrees)
    rx = [[1, 0, 0], [0, math.cos(x), -math.sin(x)], [0, math.sin(x), math.cos(x)]]
    ry = [[math.cos(y), 0, math.sin(y)], [0, 1, 0], [-math.sin(y), 0, math.cos(y)]]
    rz = [[math.cos(z), -math.sin(z), 0], [math.sin(z), math.cos(z), 0], [0, 0, 1]]
    mul = lambda a, b: [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
    return mul(mul(ry, rx), rz)


def compose(parent, obj):
    """The object's transform (a function of a local point) under its parent's."""
    pos, rot, scale = obj.get("position", [0, 0, 0]), rotation(obj.get("rotation", [0, 0, 0])), obj.get("scale", [1, 1, 1])

    def local(p):
        s = [p[i] * scale[i] for i in range(3)]
        return parent([sum(rot[i][k] * s[k] for k in range(3)) + pos[i] for i in range(3)])
    return local


def meshes(obj, parent=lambda p: p):
    """(name, shape, material, world box min, world box max) of every mesh under `obj`."""
    here = compose(parent, obj)
    for component in obj.get("components", []):
        if component["type"] == "MeshRenderer":
            hx, hy, hz = HALF[component["fields"]["shape"]]
            corners = [here([sx * hx, sy * hy, sz * hz]) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
            yield (obj["name"], component["fields"]["shape"], component["fields"].get("material", ""),
                   [min(c[i] for c in corners) for i in range(3)], [max(c[i] for c in corners) for i in range(3)])
    for child in obj.get("children", []):
        yield from meshes(child, here)


def crosses(a, b, lo, hi):
    """Whether the segment a-b passes through the box lo..hi (slabs)."""
    t0, t1 = 0.0, 1.0
    for i in range(3):
        d = b[i] - a[i]
        if abs(d) < 1e-9:
            if a[i] < lo[i] or a[i] > hi[i]:
                return False
            continue
        u, v = (lo[i] - a[i]) / d, (hi[i] - a[i]) / d
        t0, t1 = max(t0, min(u, v)), min(t1, max(u, v))
        if t0 > t1:
            return False
    return True


def scene_objects(name):
    return json.loads((CONTENT / "Scenes" / f"{name}.json").read_text(encoding="utf-8"))["objects"]


def props(name):
    cover = next(o for o in scene_objects(name) if o["name"] == "Cover")
    return list(meshes(cover))


def enemy_sightlines(level, waves):
    """(eye, enemy point) pairs: from the firing point of each wave to its enemies' start, every
    waypoint, at chest and head height."""
    for wave in waves[f"Wave{level}"]["data"].get("children", []):
        z0 = wave.get("position", [0, 0, 0])[2]
        eye = [0, EYE, z0]
        for child in wave.get("children", []):
            x, _, z = child.get("position", [0, 0, 0])
            for height in (1.0, 1.7):
                yield eye, [x, height, z0 + z]


class LevelPlacesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        bundle = CONTENT / "StreamingAssets" / "AssetBundles" / "waveprefab" / "waveprefab.ab"
        cls.waves = json.loads(bundle.read_text(encoding="utf-8"))["assets"]
        rows = json.loads((CONTENT / "Resources" / "AssetsBundle" / "Data.json").read_text(encoding="utf-8"))["sceneDatas"]
        cls.levels = {name: [r["Scene"] for r in rows if r["SceneName"] == name and f"Wave{r['Scene']}" in cls.waves]
                      for name in SCENES}

    def test_every_scene_is_fought_in(self):
        for name in SCENES:
            self.assertTrue(self.levels[name], name)

    def test_no_prop_stands_between_a_firing_point_and_its_enemies(self):
        for name in SCENES:
            boxes = props(name)
            self.assertGreater(len(boxes), 40, f"{name} is dressed")
            for level in self.levels[name]:
                for eye, target in enemy_sightlines(level, self.waves):
                    hidden = [b[0] for b in boxes if crosses(eye, target, b[3], b[4])]
                    self.assertEqual(hidden, [], f"{name}, level {level}: {hidden} between {eye} and the enemy at {target}")

    def test_each_firing_point_has_cover_ahead_below_the_eye(self):
        for name in SCENES:
            boxes = props(name)
            for z in (10, 20, 30, 40):
                ahead = [b for b in boxes if z + 2.5 < (b[3][2] + b[4][2]) / 2 < z + 4.5 and abs((b[3][0] + b[4][0]) / 2) < 4]
                self.assertTrue(ahead, f"{name}: cover ahead of the firing point at {z}")
                self.assertTrue(all(b[4][1] < EYE - 0.4 for b in ahead), f"{name}: the cover at {z} stays below the eye")

    def test_props_have_no_colliders_and_the_city_no_green(self):
        def components(obj):
            for c in obj.get("components", []):
                yield c["type"]
            for child in obj.get("children", []):
                yield from components(child)
        materials = CONTENT / "Resources"
        for name in SCENES:
            for obj in scene_objects(name):
                if obj["name"] in ("Cover", "Ground"):
                    self.assertFalse([t for t in components(obj) if "Collider" in t], f"{name}: a prop with a collider")
        for _, _, material, _, _ in props("Level_City"):
            colour = json.loads((materials / f"{material}.json").read_text(encoding="utf-8"))["colors"]["_Color"]
            r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
            self.assertFalse(g > r + 12 and g > b + 25, f"{material} {colour} is as green as a zombie")


if __name__ == "__main__":
    unittest.main()
