# The render gallery: every primitive shape, a billboard sprite and particles under a sun, and a
# side panel of UI widgets (sprites, sliced frame, rich text in two languages, a scroll list,
# radial and bar fills, a faded group). Screenshot tests look at it.
from uigen import *

NO_RAY = dict(raycast=False)


def at(x, y, w, h):
    """A rect placed by its bottom-left corner in canvas pixels (the panel is laid out from there)."""
    return rect("bottom-left", pivot="bottom-left", pos=(x, y), size=(w, h))


def row(x, y, w, h):
    """A rect hanging from its parent's top-left corner, y going down."""
    return rect("top-left", pivot="top-left", pos=(x, y), size=(w, h))


def solid(name, box, color, *parts, **props):
    return node(name, box, image(color, **NO_RAY), *parts, **props)


def label(name, box, value, size, color="#FFFFFF"):
    return node(name, box, text(value, size=size, color=color, align="middle-left", **NO_RAY))


def shape(name, kind, material, position, rotation=None, scale=None):
    return node(name, mesh(kind, f"Gallery/Materials/{material}"), position=position, rotation=rotation, scale=scale)


def list_item(i):
    return solid(f"Item{i}", row(0, -56 * (i - 1), 180, 50), "#33B24D",
                 label(f"Item{i}Label", rect("stretch", pivot="center", pos=(0, 0), size=(-20, 0)),
                       f"Item {i} 物品", 22))


def limb(name, position, material, scale):
    """A limb hung from its pivot, so the walker's clips swing it from the joint."""
    return node(name, node("Limb", mesh("capsule", f"Models/Materials/{material}"), position=(0, -scale[1], 0),
                           scale=scale), position=position)


def walker():
    """A figure of primitives driven by its animator: it rises, then shambles on the spot."""
    return node("Walker", animator(controller="Gallery/Animations/Walker"),
                limb("LegLeft", (-0.12, 0.7, 0), "TrousersTorn", (0.18, 0.35, 0.18)),
                limb("LegRight", (0.12, 0.7, 0), "TrousersTorn", (0.18, 0.35, 0.18)),
                node("Body", mesh("box", "Models/Materials/ShirtTorn"), position=(0, 1.05, 0), scale=(0.5, 0.7, 0.3)),
                node("Head", mesh("sphere", "Models/Materials/ZombieSkin"), position=(0, 1.6, 0), scale=0.36),
                limb("ArmLeft", (-0.34, 1.35, 0), "ZombieSkin", (0.13, 0.32, 0.13)),
                limb("ArmRight", (0.34, 1.35, 0), "ZombieSkin", (0.13, 0.32, 0.13)),
                position=(-1.5, 0, -4.4), rotation=(0, 120, 0), scale=0.8)


@scene("Scenes/Gallery.json")
def gallery():
    return [
        node("Main Camera", camera("solid-color", "#304C78", fov=60, near=0.1, far=100),
             tag="MainCamera", position=(-1.6, 2.4, -7.5), rotation=(14, 8, 0)),
        node("Sun", light("directional", "#FFF5E6", 1), rotation=(49.3, 35.5, 0)),
        shape("Ground", "plane", "Ground", (0, 0, 6), scale=(4, 1, 4)),
        shape("Box", "box", "Red", (-4.2, 0.6, 0), (0, 30, 0), 1.2),
        shape("Sphere", "sphere", "Blue", (-2.4, 0.7, 0), scale=1.4),
        shape("Capsule", "capsule", "Yellow", (-0.6, 1.0, 0), (0, 0, 20)),
        shape("Cylinder", "cylinder", "Purple", (1.2, 0.8, 0.5), scale=(1, 0.8, 1)),
        shape("Crate", "box", "Swatch", (-1.5, 1.2, 14), (0, 30, 0), (3, 2.4, 3)),
        node("Coin", sprite_renderer("icon_coin", (0.8, 0.8), billboard=True), position=(-3.0, 2.3, 1.0)),
        node("Sparks",
             particles("Gallery/Materials/Sparks", startColor="#FFCC4DCC", startLifetimeSeconds=1.5, startSpeed=0.8,
                       startSize=0.2, emissionRate=20, coneAngleDegrees=30, durationSeconds=5, loop=True),
             position=(0.4, 2.0, 0.2), rotation=(-90, 0, 0)),
        node("Canvas", rect(), canvas(scaleMode="constant-pixel-size", scaleFactor=1),
             solid("Panel", at(860, 20, 400, 680), "#1F1F24"),
             node("Swatch", at(880, 520, 160, 160), image("#FFFFFF", "Gallery/Sprites/Swatch", **NO_RAY)),
             node("Frame", at(1060, 520, 180, 160), image("#FFFFFF", "Gallery/Sprites/Frame", "sliced", **NO_RAY)),
             label("English", at(880, 460, 360, 44), "Vortane gallery", 30),
             label("Chinese", at(880, 404, 360, 50), "僵尸来袭，坚守阵地！", 36, "#FFD933"),
             label("Score", at(880, 366, 360, 32), "Score <color=#4DFF66>1200</color>  <color=orange>x3 金币</color>", 24),
             solid("List", at(880, 60, 200, 290), "#4D4D5C",
                   scroll_rect("content", "viewport", "clamped", horizontal=False, inertia=False),
                   node("Viewport", at(10, 40, 180, 230), comp("RectMask"),
                        node("Content", row(0, 25, 180, 336), [list_item(i) for i in range(1, 7)], id="content"),
                        id="viewport"),
                   id="list"),
             solid("RadialBack", at(1100, 150, 140, 140), "#383838"),
             node("Radial", at(1100, 150, 140, 140),
                  image("#FF801A", fill=0.5, fill_method="radial360", fillOrigin=0, fillClockwise=True, **NO_RAY)),
             solid("GroupBack", at(1100, 310, 140, 36), "#000000"),
             node("Group", at(1100, 310, 140, 36), comp("CanvasGroup", alpha=0.5),
                  solid("GroupTop", at(0, 0, 140, 36), "#FFFFFF")),
             solid("BarBack", at(1100, 360, 140, 14), "#1A1A1A"),
             node("Bar", at(1100, 360, 140, 14),
                  image("#E63333", fill=0.7, fill_method="horizontal", fillOrigin=0, **NO_RAY))),
        walker(),
    ]
