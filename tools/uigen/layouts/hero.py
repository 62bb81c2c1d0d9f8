# The Hero panels a level's battle screen puts under its canvas in a Hero run (HeroScreen): the
# run's status at the top left (place in the section, hit points, gold, spare magazines, owned
# skills), the skill pick with its three cards, the revive offer and the exit confirmation. Laid
# out for the battle canvas's 1280 x 720 reference; the modal panels start hidden.
from uigen import *

WHITE = "#FFFFFF"
PANEL = "#1F2833"
ACCENT = "#E0A030"
NO_RAY = dict(raycast=False)


def label(name, value, size, box, pos=None, color=WHITE, align="center", anchor=None):
    return node(name, rect(anchor, size=box, pos=pos), text(value, size=size, color=color, align=align, raycast=False))


def bar(name, pos, width, height, fill_color, track="#303A46", value=1):
    """A left-to-right slider of 0 .. 1 that the player cannot drag."""
    fill = f"{name}Fill"
    return node(name, rect("top-left", pivot="top-left", pos=pos, size=(width, height)), image(track, **NO_RAY),
                comp("Slider", fillRect=ref(fill), direction=enum("direction", "left-to-right"),
                     minValue=0, maxValue=1, value=value, interactable=False),
                node("Fill Area", rect("stretch", size=(0, 0)),
                     node("Fill", rect("stretch", size=(0, 0)), image(fill_color, **NO_RAY), id=fill)))


def button(name, caption, pos, size, color, id):
    return node(name, rect(size=size, pos=pos), image(color), comp("Button", targetGraphic=ref(id)),
                label("Label", caption, 30, (size[0] - 20, size[1] - 10)), id=id)


def status():
    """The run's status at the top left: segments of the section, hit points, gold, magazines."""
    return node("skillConObj", rect("top-left", pivot="top-left", pos=(16, -16), size=(360, 196)),
                image("#10161DB0", **NO_RAY),
                node("levelsliderCon", rect("top-left", pivot="top-left", pos=(12, -10), size=(336, 34)),
                     label("Text", "1/11", 26, (90, 34), (45, -17), color=ACCENT, align="left", anchor="top-left"),
                     [bar(f"Segment{i}", (100 + i * 80, -9), 72, 16, ACCENT, value=0) for i in range(3)]),
                node("Hp", rect("top-left", pivot="top-left", pos=(12, -52), size=(336, 30)),
                     bar("Bar2", (0, -4), 250, 22, "#F5F5F5"),
                     bar("Bar", (0, -4), 250, 22, "#E53935", track="#00000000"),
                     label("Text", "100", 24, (80, 30), (296, -15), align="right", anchor="top-left")),
                node("Gold", rect("top-left", pivot="top-left", pos=(12, -92), size=(160, 36)),
                     node("Icon", rect("left", pivot="left", pos=(0, 0), size=(30, 30)), image(WHITE, "Sprites/Gold", **NO_RAY)),
                     label("Text", "0", 26, (120, 34), (100, 0), color=ACCENT, align="left", anchor="left")),
                node("Bullet", rect("top-left", pivot="top-left", pos=(190, -92), size=(160, 36)),
                     node("Icon", rect("left", pivot="left", pos=(0, 0), size=(30, 30)),
                          image(WHITE, "Sprites/Skills/Bullet", **NO_RAY)),
                     label("Text", "x3", 26, (120, 34), (100, 0), align="left", anchor="left")),
                node("skillIconCon", rect("top-left", pivot="top-left", pos=(12, -138), size=(336, 48)),
                     [node(f"Slot{i}", rect("left", pivot="left", pos=(i * 50, 0), size=(96, 96)),
                           image(WHITE, "Sprites/Skills/Hp", **NO_RAY), scale=0.4, active=False) for i in range(4)]))


def card(i):
    """One skill card: the skill's icon, its name and what it does; a click picks it."""
    return node(f"Card{i}", rect(size=(300, 360), pos=((i - 1) * 340, -10)), image(PANEL),
                comp("Button", targetGraphic=ref(f"card{i}")),
                node("Icon", rect(size=(96, 96), pos=(0, 70)), image(WHITE, "Sprites/Skills/Hp", **NO_RAY), scale=1.5),
                label("Text", "Hp", 20, (280, 40), (0, -70), color=ACCENT),
                label("Des", "", 22, (260, 90), (0, -130)), id=f"card{i}")


def pick():
    return node("skillButonConObj", rect("stretch", size=(0, 0)), image("#000000"),
                label("Title", "Choose a skill", 40, (900, 60), (0, 215), color=ACCENT),
                node("buttoncon", rect(size=(1000, 380), pos=(0, -50)), [card(i) for i in range(3)]),
                active=False)


def revive():
    return node("ResurrectionPanel", rect("stretch", size=(0, 0)), image("#000000"),
                node("Box", rect(size=(620, 340)), image(PANEL, **NO_RAY),
                     label("Title", "You are down", 44, (560, 60), (0, 110), color=ACCENT),
                     label("Note", "Watch a video to get back up with full hit points", 26, (560, 70), (0, 30))),
                button("Resurrection", "Revive (video)", (-140, -90), (260, 80), "#33B24D", "revive"),
                button("ButtonExit", "Give up", (140, -90), (260, 80), "#C0392B", "giveup"),
                active=False)


def leave():
    return node("HeroExitPanel", rect("stretch", size=(0, 0)),
                node("Bg", rect(size=(620, 300)), image(PANEL),
                     label("Title", "Leave the Hero run?", 40, (560, 60), (0, 80), color=ACCENT),
                     label("Note", "The levels won so far stay won", 26, (560, 50), (0, 20))),
                button("ButtonExit", "Leave", (-140, -80), (260, 80), "#C0392B", "leave"),
                button("ButtonCancel", "Keep fighting", (140, -80), (260, 80), "#33B24D", "cancel"),
                active=False)


@template("Resources/Prefabs/HeroPanels.json")
def hero_panels():
    return node("HeroPanels", rect("stretch", size=(0, 0)), status(), pick(), revive(), leave())
