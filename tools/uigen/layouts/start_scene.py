# The menu scene "StartScene": the hub UiMainPanel on the canvas, with its header, side entry
# buttons, the five pages of the bottom tab bar (home, guns, talents, armor, store), the box row,
# the new-chapter banner and the guide hand. The home page holds the chapter strip, the stage map
# with its 11 nodes, the mode carousel and the battle button.
#
# Laid out on the 1920 x 1080 reference canvas of Boot (a 1280 x 720 window shows it at two
# thirds). The header sits on the top edge and the tab bar on the bottom edge (anchored there), so
# a wider or taller window only adds room in the middle.
#
# The armory's pages (guns, talents, armor) are filled by layouts/armory.py when that module
# exists: see ARMORY below for the functions it offers. Without it the pages are empty containers.
from uigen import *

import sys

# The armory's pages: the description armory.py, which the tool has already run (it runs the
# descriptions in name order). Importing it again would register its documents twice.
ARMORY = sys.modules.get("uigen_layout_armory")

WHITE = "#FFFFFF"
BACKDROP = "#141A22"
PANEL = "#1F2833"
ROW = "#2A3542"
ACCENT = "#E0A030"
GREEN = "#33B24D"
RED = "#C0392B"
BLUE = "#2E7BD6"
GREY_TEXT = "#A8B4C0"
NO_RAY = dict(raycast=False)

HEADER_H = 100   # the header strip along the top edge
TABBAR_H = 130   # the tab bar along the bottom edge
CARD_W, CARD_H = 600, 210   # a chapter card; with the spacing, one card step is 653
CARD_GAP = 53
STRIP_W = 1500  # the strip's viewport: the middle card and a part of each neighbour
NODE_X0, NODE_DX = -750, 150  # the stage nodes, left to right
MODE_Y = -205                 # the mode carousel's centre button


def label(name, value, size, box, pos=None, color=WHITE, align="center", id=None, text_id=None, anchor=None):
    words = text(size=size, color=color, align=align, id=text_id, **NO_RAY) if text_id else \
        text(value, size=size, color=color, align=align, **NO_RAY)
    return node(name, rect(anchor, size=box, pos=pos), words, id=id)


def button(name, box, pos, color, id, caption=None, caption_id=None, size=32, sprite=None, anchor=None,
           *extra):
    """A tappable image (the hub wires its click in code) with an optional caption."""
    caption_node = None
    if caption is not None or caption_id is not None:
        caption_node = label("Label", caption or "", size, (box[0] - 8, box[1] - 6), text_id=caption_id)
    return node(name, rect(anchor, size=box, pos=pos), image(color, sprite), caption_node, *extra, id=id)


def red_dot(id):
    return node("Red", rect("top-right", size=(26, 26), pos=(-4, -4)), image(RED, **NO_RAY), id=id, active=False)


# ---- Header ------------------------------------------------------------------------------------

def currency(name, x, icon, text_id, plus_id=None):
    """An icon, its amount and, when `plus_id` is given, the plus button beside it."""
    return node(name, rect(size=(330, 70), pos=(x, 0)), image("#10161DC0", **NO_RAY),
                node("Icon", rect("left", size=(56, 56), pos=(36, 0)), image(WHITE, icon, **NO_RAY)),
                node("Text", rect("left", pivot="left", size=(170, 60), pos=(72, 0)),
                     text("0", size=34, color=ACCENT, align="left", raycast=False), id=text_id),
                button("Plus", (56, 56), (-36, 0), GREEN, plus_id, caption="+", size=40, anchor="right")
                if plus_id else None)


def header():
    return node("Header", rect("stretch-top", size=(0, HEADER_H), pivot="top"), image("#0C1117E0", **NO_RAY),
                currency("Gold", -620, "Sprites/Gold", "gold", "add_gold"),
                currency("Diamond", -250, "Sprites/Diamond", "diamond", "add_diamond"),
                node("Power", rect(size=(300, 70), pos=(120, 0)), image("#10161DC0", **NO_RAY),
                     label("Caption", "POWER", 26, (110, 60), (-80, 0), color=GREY_TEXT),
                     label("Text", "0", 34, (170, 60), (60, 0), align="left", id="zhanli")),
                node("Stamina", rect(size=(330, 70), pos=(480, 0)), image("#10161DC0", **NO_RAY),
                     node("Icon", rect("left", size=(56, 56), pos=(36, 0)), image(WHITE, "Sprites/Stamina", **NO_RAY)),
                     node("Text", rect("left", pivot="left", size=(70, 60), pos=(72, 0)),
                          text("10", size=34, align="left", raycast=False), id="tili"),
                     node("Time", rect("left", pivot="left", size=(110, 60), pos=(142, 0)),
                          text("", size=24, color=GREY_TEXT, align="left", raycast=False), id="tili_time"),
                     button("Plus", (56, 56), (-36, 0), GREEN, "add_tili", caption="+", size=40, anchor="right")),
                button("StoreButton", (150, 70), (820, 0), BLUE, "btn_store", caption="STORE", size=28))


# ---- Side entry buttons ------------------------------------------------------------------------

def entry(name, caption, x, y, id, color="#34495E", dot=None):
    return button(name, (120, 96), (x, y), color, id, caption, None, 22, None, None,
                  red_dot(dot) if dot else None)


def side_buttons():
    left, right = -880, 880
    return node("SideButtons", rect("stretch", size=(0, 0)),
                entry("setting", "SETTINGS", left, 380, "setting"),
                entry("rank", "RANK", left, 270, "rank"),
                entry("zhuanpan", "WHEEL", right, 380, "zhuanpan", dot="prize_red"),
                entry("task", "TASKS", right, 270, "task", dot="mission_red"),
                entry("signIn", "SIGN IN", right, 160, "sign_in", dot="sign_red"),
                entry("parShop", "EFFECTS", right, 50, "par_shop", dot="par_red"),
                entry("GetAwared", "ONLINE", left, 160, "get_awared", color="#7D5BA6"),
                node("light_Button", rect(size=(130, 106), pos=(left, 160)), image("#FFFFFF40", **NO_RAY),
                     id="light_button"),
                entry("_storeBox", "BOXES", left, 50, "store_box", color="#8E6B2E"),
                label("_storeCount", "0", 24, (60, 32), (left + 44, 86), color=ACCENT, id="store_count"))


# ---- The home page -----------------------------------------------------------------------------

def chapter_strip():
    """The chapter cards in a horizontal scroll view; CenterOnChild_byDoTween (beside the scroll
    view) snaps them. The content's grid only gives the card size and step: it is switched off,
    the cards sit at their own x (the strip moves them when it recycles one)."""
    step = CARD_W + CARD_GAP
    cards = [node(f"Card{i}", rect("left", size=(CARD_W, CARD_H), pos=(CARD_W / 2 + i * step, 0)),
                  image(WHITE, f"Sprites/Chapters/XQ_Scene_00{i}", **NO_RAY))
             for i in range(5)]
    return node("ChapterStrip", rect(size=(STRIP_W, CARD_H + 20), pos=(0, 300)),
                node("Scroll View", rect("stretch", size=(0, 0)), image("#00000001"),
                     scroll_rect("strip_content", "strip_viewport", "unrestricted", horizontal=True, vertical=False,
                                 inertia=False, scrollSensitivity=0),
                     comp("CenterOnChild_byDoTween", Dir=0, _ConX=STRIP_W / 2 - CARD_W / 2, _con=ref("strip_content")),
                     node("Viewport", rect("stretch", size=(0, 0)), comp("RectMask"),
                          node("Content", rect("left", pivot="left", size=(5 * CARD_W + 4 * CARD_GAP, CARD_H)),
                               comp("GridLayoutGroup", enabled=False, cellSize=[CARD_W, CARD_H], spacing=[CARD_GAP, 0]),
                               *cards, id="strip_content"),
                          id="strip_viewport"),
                     id="strip_scroll"),
                id="chapter_strip")


def chapter_title():
    """The chapter number in digit pictures between two gold bars (the prefix and the suffix), the
    chapter's name under it ("CHAPTER 12")."""
    return node("ChapterTitle", rect(size=(700, 110), pos=(0, 150)),
                node("di", rect(size=(90, 8), pos=(-90, 8)), image(ACCENT, **NO_RAY), id="di"),
                node("ji1", rect(size=(36, 64), pos=(0, 8)), image(WHITE, "Sprite/1", **NO_RAY), id="ji1"),
                node("ji2", rect(size=(72, 64), pos=(36, 8)), image(WHITE, "Sprite/0", **NO_RAY), id="ji2",
                     active=False),
                node("zhang", rect(size=(90, 8), pos=(90, 8)), image(ACCENT, **NO_RAY), id="zhang"),
                label("text_Stage", "", 30, (400, 40), (0, -46), color=GREY_TEXT, id="text_stage"))


def stage_node(i):
    """Anchor "1" .. "11" of the path; the hub reads the children by these names."""
    x = NODE_X0 + i * NODE_DX
    y = 40 if i % 2 == 0 else -40
    return node(str(i + 1), rect(size=(110, 110), pos=(x, y)),
                node("onLine", rect(size=(NODE_DX, 10), pos=(-NODE_DX / 2, -y)), image(WHITE, "Sprite/E", **NO_RAY),
                     rotation=(0, 0, 28 if i % 2 == 0 else -28)),
                node("Image", rect(size=(96, 96)), image("#2A3542", **NO_RAY)),
                node("Select", rect(size=(130, 130)),
                     node("Bg", rect(size=(130, 130)), image(WHITE, "Sprites/Map/SeleBg", **NO_RAY)),
                     node("Scale", rect(size=(120, 120)), image(WHITE, "Sprites/Map/SeleScale", **NO_RAY)),
                     node("Rotate", rect(size=(130, 130)), image(WHITE, "Sprites/Map/SeleRotate", **NO_RAY)),
                     node("Target", rect(size=(64, 64)), image(WHITE, "Sprites/Map/SeleTarget", **NO_RAY)),
                     active=False),
                node("Icon", rect(size=(72, 72)), image(WHITE, "Sprites/Map/Current")),
                node("Di", rect(size=(70, 34), pos=(0, -68)), image("#10161DD0", **NO_RAY),
                     label("Num", str(i + 1), 24, (70, 34))),
                node("Special", rect(size=(44, 44), pos=(38, 40)), image(WHITE, "Sprites/Map/Wavegold", **NO_RAY),
                     active=False))


def stage_map():
    return node("StageMap", rect(size=(1700, 240), pos=(0, -10)),
                node("levelCon", rect("stretch", size=(0, 0)), [stage_node(i) for i in range(11)], id="level_con"),
                node("heroCon", rect("stretch", size=(0, 0)), image("#10161DA0", **NO_RAY),
                     label("Title", "HERO RUN", 44, (600, 60), (0, 60), color=ACCENT),
                     label("Text", "( 0/11 )", 36, (400, 50), (0, -10), id="hero_text"),
                     node("Bar", rect(size=(900, 30), pos=(0, -70)), image("#303A46", **NO_RAY),
                          comp("Slider", fillRect=ref("hero_fill"), direction=enum("direction", "left-to-right"),
                               minValue=0, maxValue=1, value=0, interactable=False),
                          node("Fill Area", rect("stretch", size=(-6, -6)),
                               node("Fill", rect("stretch", size=(0, 0)), image(ACCENT, **NO_RAY), id="hero_fill")),
                          id="hero_bar"),
                     id="hero_con", active=False),
                # Below the side buttons' columns.
                button("L", (90, 110), (-880, -65), "#34495E", "arrow_l", caption="<", size=60),
                button("R", (90, 110), (880, -65), "#34495E", "arrow_r", caption=">", size=60))


def mode_button(name, caption, x, color, id, lock):
    """One mode button on its parent; the carousel moves and fades the parent."""
    y = MODE_Y if x == 0 else MODE_Y + 41
    scale = 1 if x == 0 else 0.7
    return node(f"{name}Parent", rect(size=(260, 86), pos=(x, y)), image(WHITE, **NO_RAY),
                comp("CanvasGroup", alpha=1 if x == 0 else 0.5),
                node(name, rect("stretch", size=(-10, -10)), image(color), label("Label", caption, 36, (250, 80)), id=id),
                node("lock", rect(size=(48, 48), pos=(110, 28)), image(WHITE, "Sprite/Lock", **NO_RAY), active=False)
                if lock else None,
                scale=scale, id=f"{id}_parent")


def mode_carousel():
    return node("Modes", rect(size=(1100, 180), pos=(0, 0)),
                mode_button("heroGame", "HERO", -275, BLUE, "hero_game", True),
                mode_button("startGame", "NORMAL", 0, GREEN, "start_game", False),
                mode_button("trueGame", "TRUE", 275, RED, "true_game", True),
                button("gameL", (80, 90), (-470, MODE_Y), "#34495E", "game_l", caption="<", size=50),
                button("gameR", (80, 90), (470, MODE_Y), "#34495E", "game_r", caption=">", size=50))


def box_slot(i):
    """One of the four box slots; the shop's box widget goes on it."""
    return node(f"Box_{i + 1}", rect(size=(126, 90), pos=(-210 + i * 140, 0)), image(ROW),
                label("Text", "EMPTY", 22, (120, 40), (0, -22), color=GREY_TEXT))


def home_page():
    return node("HomePage", rect("stretch", size=(0, 0)),
                chapter_strip(),
                chapter_title(),
                stage_map(),
                # Between the chapter strip and the nodes, left of the title.
                node("LevelGunShow", rect(size=(380, 84), pos=(-615, 140)), image("#10161DC0", **NO_RAY),
                     node("_name", rect(size=(120, 48), pos=(-120, 4)), image(WHITE, "Sprites/AK47", **NO_RAY),
                          id="gift_name"),
                     node("_icon", rect(size=(28, 28), pos=(-172, -26)), image(WHITE, "Sprites/AK47", **NO_RAY),
                          id="gift_icon"),
                     label("_des", "", 22, (220, 30), (75, 20), color=ACCENT, align="left", id="gift_des"),
                     label("DamageCaption", "DAMAGE", 18, (70, 28), (0, -18), color=GREY_TEXT, align="left"),
                     label("_damage", "", 22, (50, 28), (68, -18), align="left", id="gift_damage"),
                     label("BulletCaption", "AMMO", 18, (60, 28), (120, -18), color=GREY_TEXT, align="left"),
                     label("_bullet", "", 22, (40, 28), (170, -18), align="left", id="gift_bullet"),
                     comp("LevelGunShowMananager", _AK47="Sprites/AK47", _AWM="Sprites/AWM", _MG34="Sprites/MG34",
                          _name=ref("gift_name"), _icon=ref("gift_icon"), _des=ref("gift_des"),
                          _damage=ref("gift_damage"), _bullet=ref("gift_bullet")),
                     id="gift_show"),
                mode_carousel(),
                node("SlierButton", rect(size=(420, 90), pos=(0, -330)), image(ACCENT),
                     label("Label", "BATTLE", 54, (400, 86), color=BACKDROP), id="battle"),
                node("boxTran", rect(size=(560, 90), pos=(-640, -330)), [box_slot(i) for i in range(4)], id="box_tran"),
                node("WaveRecommend", rect(size=(420, 90), pos=(640, -330)), image("#10161DC0", **NO_RAY),
                     label("_ATKDes", "", 26, (190, 40), (-100, 20), color=GREY_TEXT, align="right", id="atk_des"),
                     label("_ATK", "", 28, (190, 40), (100, 20), color=ACCENT, align="left", id="atk"),
                     label("_GunDes", "", 26, (190, 40), (-100, -20), color=GREY_TEXT, align="right", id="gun_des"),
                     label("_Gun", "", 28, (190, 40), (100, -20), color=ACCENT, align="left", id="gun"),
                     comp("WaveRecommend", _ATKDes=ref("atk_des"), _GunDes=ref("gun_des"), _ATK=ref("atk"),
                          _Gun=ref("gun"))),
                node("_waveGuide", rect(size=(90, 90), pos=(200, -345)), image(WHITE, "Sprites/Map/Hand", **NO_RAY),
                     scale=0.5, id="wave_guide"),
                # The desktop's keys, shown when the window has a keyboard.
                node("KeyLegend", rect(size=(1600, 30), pos=(0, -393)),
                     text("Left / Right: chapter     Wheel over the cards: chapter     Enter: battle     "
                          "Esc: close / settings", size=22, color=GREY_TEXT, align="center", raycast=False),
                     id="key_legend", active=False),
                id="home_page")


# ---- The armory's pages ------------------------------------------------------------------------
# Each page is a container the size of the space between header and tab bar. When layouts/armory.py
# exists it fills them:
#   ARMORY.gun_page()     -> list of nodes under "WeaponPage"  (the gun list)
#   ARMORY.talent_page()  -> list of nodes under "TalentPage"  (the talent rows)
#   ARMORY.armor_page()   -> list of nodes under "ArmorPage"   (helmet and armor)
#   ARMORY.hub_fields()   -> dict of extra UiMainPanel fields (refs to ids on those pages)
#   ARMORY.overlay()      -> nodes over the tab bar (the armory's object, its effects, the tab shine)
# Missing functions are skipped, so the module may grow one page at a time.

def armory_parts(function_name):
    made = getattr(ARMORY, function_name, None) if ARMORY else None
    return made() if made else []


def page(name, id, parts):
    return node(name, rect("stretch", size=(0, -(HEADER_H + TABBAR_H)), pos=(0, (TABBAR_H - HEADER_H) / 2)),
                image(BACKDROP + "F0", **NO_RAY), parts, id=id, active=False)


def pages():
    return node("Pages", rect("stretch", size=(0, 0)),
                home_page(),
                page("WeaponPage", "weapon_page", armory_parts("gun_page")),
                page("TalentPage", "talent_page", armory_parts("talent_page")),
                page("ArmorPage", "armor_page", armory_parts("armor_page")),
                page("StorePage", "store_page",
                     [label("_storeGold_text", "0", 30, (300, 50), (-700, 380), color=ACCENT, id="store_gold"),
                      label("_storeDia_text", "0", 30, (300, 50), (-380, 380), color=ACCENT, id="store_dia")]))


# ---- Tab bar -----------------------------------------------------------------------------------

TABS = [("ToggleHome", "HOME", "tab_home"), ("ToggleweaponA", "GUNS", "tab_guns"),
        ("ToggleweaponB", "TALENTS", "tab_talents"), ("ToggleArmor", "ARMOR", "tab_armor"),
        ("ToggleStore", "STORE", "tab_store")]


def tab(i, name, caption, id):
    mark = f"{id}_on"
    return node(name, rect(size=(372, 110), pos=((i - 2) * 384, 0)), image("#2A3542"),
                comp("Toggle", isOn=(i == 0), group=ref("tab_group"), graphic=ref(mark), targetGraphic=ref(id)),
                node("On", rect("stretch", size=(0, 0)), image("#3E5A78", **NO_RAY), id=mark),
                label("Label", caption, 34, (360, 100)),
                red_dot("store_red") if name == "ToggleStore" else None,
                id=id)


def tab_bar():
    return node("TabBar", rect("stretch-bottom", size=(0, TABBAR_H), pivot="bottom"), image("#0C1117F0", **NO_RAY),
                comp("ToggleGroup"), [tab(i, *t) for i, t in enumerate(TABS)], id="tab_group")


def hub_fields():
    fields = dict(
        UIType=0, gold=ref("gold"), Diamond=ref("diamond"), _zhanli=ref("zhanli"), tili=ref("tili"),
        _storeGold_text=ref("store_gold"), _storeDia_text=ref("store_dia"), GetAwared=ref("get_awared"),
        light_Button=ref("light_button"), setting=ref("setting"), zhuanpan=ref("zhuanpan"), task=ref("task"),
        signIn=ref("sign_in"), rank=ref("rank"), parShop=ref("par_shop"), ADDGlod=ref("add_gold"),
        ADDDiamond=ref("add_diamond"), btnStore=ref("btn_store"), ADDTiLi=ref("add_tili"),
        _storeBox=ref("store_box"), _storeCount=ref("store_count"), ParShopRed=ref("par_red"),
        StoreRed=ref("store_red"), ToggleHome=ref("tab_home"), ToggleweaponA=ref("tab_guns"),
        ToggleweaponB=ref("tab_talents"), ToggleArmor=ref("tab_armor"), ToggleStore=ref("tab_store"),
        boxTran=ref("box_tran"), cutboxBg=ref("cutbox_bg"), middleRoot=ref("middle_root"),
        awardRoot=[{"Root": ref("middle_root"), "awaredType": kind} for kind in range(4)],
        _OpenNewWaveTran=ref("banner"), _waveGuide=ref("wave_guide"), SlierButton=ref("battle"),
        homePage=ref("home_page"), weaponPage=ref("weapon_page"), talentPage=ref("talent_page"),
        armorPage=ref("armor_page"), storePage=ref("store_page"),
        levelCon=ref("level_con"), heroCon=ref("hero_con"), L=ref("arrow_l"), R=ref("arrow_r"),
        di=ref("di"), zhang=ref("zhang"), ji1=ref("ji1"), ji2=ref("ji2"), text_Stage=ref("text_stage"),
        heroSlidertext=ref("hero_text"), heroScrollbarSlider=ref("hero_bar"),
        startGame=ref("start_game"), heroGame=ref("hero_game"), trueGame=ref("true_game"),
        gameL=ref("game_l"), gameR=ref("game_r"),
        prizeRed=ref("prize_red"), missionRed=ref("mission_red"), signInRed=ref("sign_red"),
        tiliTime=ref("tili_time"))
    extra = armory_parts("hub_fields") if ARMORY and hasattr(ARMORY, "hub_fields") else {}
    fields.update(extra or {})
    return fields


@template("Resources/Prefabs/SeleLevel.json")
def sele_level():
    """The highlight under the picked stage node: a ring that grows and a spot that fades."""
    return node("SeleLevel", rect(size=(150, 150)),
                node("Rotate", rect(size=(150, 150)), image(WHITE, "Sprites/Map/SeleRing", **NO_RAY), id="ring"),
                node("Spot", rect(size=(110, 110)), image("#FFE08A80", **NO_RAY), id="spot"),
                comp("SeleLevel", spot=ref("spot"), Rotate=ref("ring")))


@scene("Scenes/StartScene.json")
def start_scene():
    return [
        node("Main Camera", camera("solid-color", BACKDROP), tag="MainCamera", position=(0, 1, -10)),
        node("Canvas", rect(), canvas(referenceResolution=[1920, 1080], matchWidthOrHeight=0.5),
             node("Backdrop", rect("stretch", size=(0, 0)), image(BACKDROP, **NO_RAY)),
             node("UiMainPanel", rect("stretch", size=(0, 0)),
                  # A tap on the backdrop deselects the box slot.
                  node("cutboxBg", rect("stretch", size=(0, 0)), image("#00000000"), id="cutbox_bg"),
                  pages(),
                  header(),
                  side_buttons(),
                  tab_bar(),
                  # The armory's object: its effects and the tab shine, over the tab bar.
                  armory_parts("overlay"),
                  node("middleRoot", rect(size=(10, 10), pos=(0, 0)), id="middle_root"),
                  node("_OpenNewWaveTran", rect(size=(900, 130), pos=(-3000, 150)), image("#0C1117F0", **NO_RAY),
                       label("Text", "NEW CHAPTER UNLOCKED", 52, (880, 110), color=ACCENT), id="banner"),
                  comp("UiMainPanel", **hub_fields()),
                  comp("MenuDesktopControls", legend=ref("key_legend")),
                  id="hub"),
             tag="Canvas"),
    ]
