# The pop-up widgets GameMananger pools (tips and power gain) and the panel the UI tests open.
from uigen import *

WHITE = "#FFFFFF"


def label(name, value, size, box, pos=None, *children):
    """A centred white label of font `size` in a `box` (w, h) at `pos` from its parent's centre."""
    return node(name, rect(size=box, pos=pos), text(value, size=size, align="center", color=WHITE), *children)


@template("Resources/Tests/TestPanel.json")
def test_panel():
    return node("TestPanel",
                rect(size=(800, 500)), image("#202830E0"), comp("UiBasic"),
                label("Title", "Test panel", 36, (700, 60), (0, 200)),
                node("CloseButton", rect(size=(120, 60), pos=(320, -200)), image("#E53B3B")))


@template("Resources/Prefabs/TipsContent.json")
def tips_content():
    return node("TipsContent",
                rect(size=(600, 80)), image("#000000B0"),
                label("Text", "", 32, (580, 70)))


@template("Resources/Prefabs/PowerContent.json")
def power_content():
    return node("PowerContent",
                rect(size=(420, 90)), image("#00000090"),
                label("Text", "0", 36, (200, 70), (80, 0)),
                label("Power", "POWER", 28, (140, 70), (-120, 0),
                      node("Image", rect(size=(30, 40), pos=(85, 0)), image("#4CAF50"))))
