# The settings panel (opened by key from the menu and the battle screen) and the battle screen's gun
# switch list with its row, laid out for a 1280 x 720 canvas; and two preview scenes that show
# each over a level's ground and cover, for the windowed screenshot tests.
from uigen import *

WHITE = "#FFFFFF"
DIM = "#000000A0"       # over the game behind a dialog
WINDOW = "#1E2630F2"
ROW = "#2A3542"
ACCENT = "#E0A030"
GREEN = "#33B24D"
GREY_TEXT = "#A8B4C0"
NO_RAY = dict(raycast=False)


def label(name, value, size, box, pos=None, color=WHITE, align="center", id=None, text_id=None):
    """A label of font `size` in a `box` (w, h) at `pos` from its parent's centre; `text_id` takes
    the text table's English text instead of `value`."""
    words = text(size=size, color=color, align=align, id=text_id, **NO_RAY) if text_id else \
        text(value, size=size, color=color, align=align, **NO_RAY)
    return node(name, rect(size=box, pos=pos), words, id=id)


def button(name, box, pos, color, id, caption=None, caption_id=None, size=34, sprite=None):
    """A coloured button (a sprite's picture when given) with an optional caption."""
    caption_node = None
    if caption is not None or caption_id is not None:
        caption_node = label("Label", caption or "", size, (box[0] - 10, box[1] - 6), text_id=caption_id)
    return node(name, rect(size=box, pos=pos), image(color, sprite), comp("Button", targetGraphic=ref(id)),
                caption_node, id=id)


# ---- The settings panel ------------------------------------------------------------------------

def switch_row(name, caption_id, pos, button_id):
    return node(name, rect(size=(640, 84), pos=pos), image(ROW, **NO_RAY),
                label("Label", "", 36, (360, 70), (-120, 0), align="left", text_id=caption_id),
                button("Switch", (120, 64), (240, 0), WHITE, button_id, sprite="Sprites/SettingOn"))


def sensitivity_row(pos):
    return node("Sensitivity", rect(size=(640, 150), pos=pos), image(ROW, **NO_RAY),
                label("Label", "", 36, (400, 56), (-100, 36), align="left", text_id="SLIDINGSPEED"),
                label("text_Speed", "10", 40, (120, 56), (250, 36), color=ACCENT, id="speedText"),
                button("btn_Reduce", (64, 64), (-270, -30), "#4A5868", "reduce", caption="-", size=44),
                node("slider_Speed", rect(size=(400, 24), pos=(0, -30)), image("#141A22"),
                     comp("Slider", fillRect=ref("speedFill"), handleRect=ref("speedHandle"),
                          direction=enum("direction", "left-to-right"), minValue=0, maxValue=1, value=0),
                     node("Fill Area", rect("stretch", size=(-8, -8)),
                          node("Fill", rect("stretch", size=(0, 0)), image(ACCENT, **NO_RAY), id="speedFill")),
                     node("Handle Slide Area", rect("stretch", size=(-20, 0)),
                          node("Handle", rect(size=(28, 44)), image(WHITE, **NO_RAY), id="speedHandle")),
                     id="speedSlider"),
                button("btn_Add", (64, 64), (270, -30), "#4A5868", "add", caption="+", size=44))


@template("Resources/Prefabs/UISettingPanel.json")
def setting_panel():
    return node("UISettingPanel",
                rect("stretch", size=(0, 0)), image(DIM),
                node("Window", rect(size=(720, 600)), image(WINDOW),
                     label("Title", "", 48, (500, 70), (0, 250), color=ACCENT, text_id="SETTING"),
                     button("btn_Close", (64, 64), (314, 254), "#C0392B", "close", caption="X", size=36),
                     switch_row("Music", "MUSIC", (0, 150), "music"),
                     switch_row("Sound", "SOUND", (0, 54), "sound"),
                     sensitivity_row((0, -86)),
                     button("btn_MainPage", (300, 84), (-160, -236), "#4A5868", "home", caption_id="HOME", size=36),
                     button("btn_Yes", (300, 84), (160, -236), GREEN, "yes", caption_id="YES", size=36)),
                comp("UISettingPanel", btn_Close=ref("close"), btn_Music=ref("music"), btn_Sound=ref("sound"),
                     btn_MainPage=ref("home"), btn_Yes=ref("yes"), btn_Add=ref("add"), btn_Reduce=ref("reduce"),
                     slider_Speed=ref("speedSlider"), text_Speed=ref("speedText"),
                     sprite_Open="Sprites/SettingOff", sprite_Close="Sprites/SettingOn"))


# ---- The gun switch list -----------------------------------------------------------------------

@template("Resources/Prefabs/CutWeaponItem.json")
def cut_weapon_item():
    """One row: icon, name and level; the mark "Select" holds the switch button "CutBtn"."""
    return node("CutWeaponItem",
                rect(size=(560, 88)), image(ROW, **NO_RAY), layout_element(preferredWidth=560, preferredHeight=88),
                node("Select", rect("stretch", size=(0, 0)), image("#E0A03055", **NO_RAY),
                     node("CutBtn", rect(anchor="right", pivot="right", pos=(-10, 0), size=(150, 64)), image(GREEN),
                          label("Label", "EQUIP", 30, (140, 56)))),
                node("Icon", rect(anchor="left", pivot="left", pos=(12, 0), size=(72, 72)), image(WHITE)),
                label("Name", "", 34, (190, 60), (-85, 0), align="left"),
                label("LvCaption", "Lv", 26, (40, 60), (30, 0), color=GREY_TEXT, align="left"),
                label("Lv", "", 30, (60, 60), (80, 0), color=GREY_TEXT, align="left"))


def cut_gun_panel(id=None, active=None):
    """The list over the battle screen: a window with a title, a close button and the rows under
    "Con" (a vertical layout group scrolling in a clipped view), built from the save's guns when
    it is first shown."""
    return node("CutGunPanel",
                rect("stretch", size=(0, 0)), image(DIM),
                node("Window", rect(size=(620, 660)), image(WINDOW),
                     label("Title", "", 44, (440, 64), (0, 290), color=ACCENT, text_id="Weapon"),
                     button("btn_Close", (64, 64), (266, 290), "#C0392B", "gunListClose", caption="X", size=36),
                     # Twenty owned guns don't fit: the rows scroll inside a clipped view.
                     node("Viewport", rect(anchor="top", pivot="top", pos=(0, -80), size=(560, 560)),
                          image("#00000000"), comp("RectMask"),
                          scroll_rect("gunRows", "gunView", "clamped", horizontal=False, inertia=False),
                          node("Con", rect("stretch-top", pivot="top", size=(0, 0)),
                               layout_group("vertical", spacing=8, align="upper-center", childForceExpandHeight=False),
                               size_fitter(vertical="preferred-size"), id="gunRows"),
                          id="gunView")),
                comp("CutGunPanel", ItemPrefab="Prefabs/CutWeaponItem", Con=ref("gunRows"),
                     btn_Close=ref("gunListClose")),
                id=id, active=active)


@template("Resources/Prefabs/CutGunPanel.json")
def cut_gun_panel_template():
    return cut_gun_panel()


# ---- Previews ------------------------------------------------------------------------------------

def preview(*panel):
    """A level's ground and cover under a sun, seen from the firing point, with `panel` on a
    1280 x 720 canvas over it; the game's data tables loaded as the first scene loads them."""
    cover = [node(f"Cover{i}", mesh("box", "Levels/Materials/DesertSandbag"), position=(x, 0.4, z), scale=(3, 0.8, 0.8))
             for i, (x, z) in enumerate([(-3, 6), (2.5, 9), (-1, 14), (4, 18)])]
    return [
        node("MyGame", comp("MyGame")),  # the data tables: gun rows and texts
        node("Main Camera", camera("solid-color", "#E9D3A0", fov=60, near=0.1, far=120), tag="MainCamera",
             position=(0, 1.7, 0)),
        node("Sun", light("directional", "#FFE8C0", 1), rotation=(50, 30, 0)),
        node("Ground", mesh("plane", "Levels/Materials/DesertGround"), position=(0, 0, 30), scale=(3.2, 1, 8)),
        node("Cover", *cover),
        node("Canvas", rect(), canvas(referenceResolution=[1280, 720], matchWidthOrHeight=0.5), *panel, tag="Canvas"),
    ]


@scene("Scenes/SettingPanelPreview.json")
def setting_panel_preview():
    return preview(setting_panel())


@scene("Scenes/GunListPreview.json")
def gun_list_preview():
    # The list's gun icons come from the resource holder, as in the game.
    return [node("Resource", comp("Resource", WeaponSprites=[f"Sprites/{gun}" for gun in GUNS]))] + \
        preview(cut_gun_panel())


GUNS = ["AR_15", "AUG", "FNF2000", "AK47", "M9", "SCAR", "M10", "MG34", "XM8", "G36", "G362", "Kar98K",
        "XDM", "M4A1", "UMP9", "AWM", "M249", "M1216", "M870", "M3S90"]
