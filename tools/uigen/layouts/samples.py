# A test-only panel that uses every layout helper once, so the engine's tests load what the tool
# writes for layout groups, grids, fitters, buttons, sliders and table texts.
from uigen import *


def coin_badge(name, amount):
    """An icon and a number side by side, the widget the menu's resource bar repeats."""
    return node(name, rect(size=(220, 60)), image("#00000080"),
                layout_group("horizontal", spacing=8, padding=(10, 6), align="middle-left",
                             childControlWidth=False, childForceExpandWidth=False),
                node("Icon", rect(size=(48, 48)), image(sprite="Sprites/Gold"), layout_element(preferredWidth=48)),
                node("Amount", rect(size=(140, 48)), text(amount, size=30, align="left", color="#FFD933"),
                     size_fitter(horizontal="preferred-size")))


@template("Resources/Tests/LayoutSample.json")
def layout_sample():
    return node("LayoutSample",
                rect("stretch", size=(-40, -40)), image("#202830E0"), comp("CanvasGroup", alpha=1),
                layout_group("vertical", spacing=12, padding=20, align="upper-center"),
                node("Title", rect(size=(600, 60)), text(id="COIN", size=36, align="center")),
                coin_badge("Gold", "1,200"),
                coin_badge("Gems", "35"),
                node("Grid", rect("stretch-top", pivot="top", size=(0, 260)),
                     grid_group((120, 120), (10, 10), "fixed-column-count", 3, align="upper-center",
                                padding=(4, 4, 8, 8), start_corner="upper-left", start_axis="horizontal"),
                     [node(f"Cell{i}", rect(), image("#4D4D5C")) for i in range(6)]),
                node("Ok", rect("bottom-right", pivot="bottom-right", pos=(-20, 20), size=(160, 60)),
                     image("#33B24D"), comp("Button", targetGraphic=ref("ok")),
                     node("Label", rect("stretch", size=(0, 0)), text("OK", size=28, align="center")),
                     id="ok"),
                node("Volume", rect("stretch-bottom", pivot="bottom", pos=(0, 100), size=(-200, 20)),
                     comp("Slider", fillRect=ref("volumeFill"), direction=enum("direction", "left-to-right"),
                          minValue=0, maxValue=10, wholeNumbers=True, value=7),
                     node("Fill", rect("stretch"), image("#E63333"), id="volumeFill")))
