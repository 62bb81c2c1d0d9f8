# The screens between battles: the menu stand-in ("StartScene"), the loading screen ("LoadScene")
# and the results stand-in ("BalanceScene"). Laid out on a 1920 x 1080 canvas that scales to the
# window (1280 x 720 shows it at two thirds).
from uigen import *

WHITE = "#FFFFFF"
BACKDROP = "#141A22"
PANEL = "#1F2833"
ACCENT = "#E0A030"
NO_RAY = dict(raycast=False)


def screen_canvas(*parts):
    """The scene's canvas (tagged "Canvas" for the panel manager) over a plain backdrop."""
    return node("Canvas", rect(), canvas(referenceResolution=[1920, 1080], matchWidthOrHeight=0.5),
                node("Backdrop", rect("stretch", size=(0, 0)), image(BACKDROP, **NO_RAY)),
                *parts, tag="Canvas")


def camera_node():
    return node("Main Camera", camera("solid-color", BACKDROP), tag="MainCamera", position=(0, 1, -10))


def label(name, value, size, box, pos, color=WHITE, align="center", id=None):
    return node(name, rect(size=box, pos=pos), text(value, size=size, color=color, align=align, raycast=False),
                id=id)


def button(name, caption, pos, color, id):
    """A coloured button with its caption; the screen's component binds its click."""
    return node(name, rect(size=(420, 120), pos=pos), image(color), comp("Button", targetGraphic=ref(id)),
                label("Label", caption, 44, (400, 100), (0, 0)), id=id)


def progress_bar(pos, width, fill_id, bar_id):
    """A left-to-right slider of 0 .. 1 with a dark track and a gold fill."""
    return node("PercentSlider", rect(size=(width, 36), pos=pos), image("#303A46", **NO_RAY),
                comp("Slider", fillRect=ref(fill_id), direction=enum("direction", "left-to-right"),
                     minValue=0, maxValue=1, value=0, interactable=False),
                node("Fill Area", rect("stretch", size=(-8, -8)),
                     node("Fill", rect("stretch", size=(0, 0)), image(ACCENT, **NO_RAY), id=fill_id)),
                id=bar_id)


@scene("Scenes/StartScene.json")
def start_scene():
    return [
        camera_node(),
        screen_canvas(
            label("Title", "VORTANE", 120, (1400, 160), (0, 330), color=ACCENT),
            label("Subtitle", "Hold the line against the dead", 40, (1400, 60), (0, 220)),
            node("Progress", rect(size=(1300, 110), pos=(0, 70)), image(PANEL, **NO_RAY),
                 label("Levels", "", 46, (1260, 90), (0, 0), id="levels")),
            button("NormalButton", "Normal", (-480, -160), "#33B24D", "normal"),
            button("TrueButton", "True", (0, -160), "#C0392B", "true"),
            button("HeroButton", "Hero", (480, -160), "#2E7BD6", "hero"),
            label("Hint", "Pick a mode to start its newest level", 34, (1400, 60), (0, -320), color="#A8B4C0"),
            comp("StartMenuStandIn", levels=ref("levels"), normalButton=ref("normal"), trueButton=ref("true"),
                 heroButton=ref("hero"))),
    ]


@scene("Scenes/LoadScene.json")
def load_scene():
    return [
        camera_node(),
        screen_canvas(
            node("Picture Frame", rect(size=(1160, 620), pos=(0, 140)), image(PANEL, **NO_RAY),
                 node("image_Scene", rect(size=(1120, 580), pos=(0, 0)), image("#2B3A4A", **NO_RAY), id="picture")),
            node("icon", rect(size=(64, 64), pos=(-760, -300)), image(WHITE, "Sprites/AR_15", **NO_RAY), id="icon"),
            label("_describleText", "", 38, (1400, 110), (60, -300), align="left", id="hint"),
            progress_bar((0, -420), 1500, "fill", "bar"),
            label("text_Percent", "0%", 36, (200, 50), (0, -375), color=ACCENT, id="percent"),
            comp("LoadScene", PercentSlider=ref("bar"), text_Percent=ref("percent"), image_Scene=ref("picture"),
                 icon=ref("icon"), _describleText=ref("hint"))),
    ]


@scene("Scenes/BalanceScene.json")
def balance_scene():
    return [
        camera_node(),
        screen_canvas(
            node("Panel", rect(size=(1100, 640), pos=(0, 20)), image(PANEL, **NO_RAY),
                 label("Outcome", "", 110, (1000, 150), (0, 170), color=ACCENT, id="outcome"),
                 label("Note", "The battle is over.", 44, (1000, 70), (0, 20)),
                 button("BackButton", "Back to menu", (0, -170), "#33B24D", "back")),
            comp("BalanceStandIn", outcome=ref("outcome"), backButton=ref("back"))),
    ]
