# The armory pages of the menu hub, laid out for its 1920 x 1080 canvas: the gun list (a row
# template with the named parts the gun list reads, in a clipped vertical scroll view), the talent
# page (rows "1" .. "6") and the armor page (the helmet and the armor), the tab shine and the
# effects of upgrades and arrivals. The hub's "StartScene" places `armory_pages()` between its
# header and its tab bar (and `armory_tab_shine()` over the tab bar when it passes shine=False);
# the preview scene "ArmoryPreview" shows the pages over a stand-in hub with three tab toggles.
#
# Every id starts with "armory_", so the pages can sit in a document with the hub's own ids.
from uigen import *

WHITE = "#FFFFFF"
PAGE = "#18202A"
ROW = "#263140"
ROW_FRAME = "#E0A030"
ACCENT = "#E0A030"
GREEN = "#33B24D"
GREEN_DARK = "#1F7A33"
BAR_BACK = "#0E141B"
GREY_TEXT = "#A8B4C0"
NO_RAY = dict(raycast=False)

ROW_W, ROW_H, ROW_GAP = 1080, 100, 10  # gun rows; six and a half fit the 720-high view
VIEW_W, VIEW_H = 1080, 720             # SetScrollPos puts the list at -VIEW_W / 2 across

# Talent rows in TalentData order, each with its icon; the text up to ":" is the talent's name.
TALENTS = [("HP", "Sprites/Skills/Hp"), ("Critical", "Sprites/Armory/Crit"), ("Clip", "Sprites/Skills/Bullet"),
           ("Damage", "Sprites/Skills/AddDamage"), ("Gold", "Sprites/Skills/Gold"), ("Dodge", "Sprites/Skills/Dodge")]


def aid(name):
    return "armory_" + name


def label(name, value, size, box, pos=None, color=WHITE, align="center", id=None, text_id=None, anchor=None,
          pivot=None):
    words = text(size=size, color=color, align=align, id=text_id, **NO_RAY) if text_id else \
        text(value, size=size, color=color, align=align, **NO_RAY)
    return node(name, rect(anchor, size=box, pos=pos, pivot=pivot), words, id=id)


def bar(name, box, pos, fill_color, value=0.0, id=None, back=BAR_BACK, anchor=None, pivot=None, extra_fill=None):
    """A read-only slider: a track and its fill (and a second named image under "Fill Area" when
    `extra_fill` names one)."""
    fid = (id or aid(name)) + "_fill"
    return node(name, rect(anchor, size=box, pos=pos, pivot=pivot), image(back, **NO_RAY),
                comp("Slider", fillRect=ref(fid), direction=enum("direction", "left-to-right"), minValue=0, maxValue=1,
                     value=value),
                node("Fill Area", rect("stretch", size=(-4, -4)),
                     node("Fill", rect("stretch", size=(0, 0)), image(fill_color, **NO_RAY), id=fid),
                     node(extra_fill, rect("stretch", size=(0, 0)), image("#FFFFFF00", **NO_RAY)) if extra_fill else None),
                id=id)


def effect(name, color, id, count=30, speed=260, size=18, pos=None, anchor=None):
    """A burst of sparks, played from code."""
    return node(name, rect(anchor, size=(10, 10), pos=pos),
                particles(loop=False, playOnAwake=False, durationSeconds=0.4, burstCount=count, startLifetimeSeconds=0.7,
                          startSpeed=speed, startSize=size, coneAngleDegrees=180, startColor=color, maxParticles=count),
                id=id)


def gold_price(name, box, pos, id=None, size=34):
    """A price: the coin and the number beside it."""
    return node(name, rect(size=box, pos=pos), text("0", size=size, color=WHITE, align="center", **NO_RAY),
                node("Coin", rect("left", size=(40, 40), pos=(-4, 0), pivot="right"), image(WHITE, "Sprites/Gold", **NO_RAY)),
                id=id)


# ---- The gun list ------------------------------------------------------------------------------

def gun_row():
    """One row of the gun list, the template the list copies: its parts are found by name."""
    return node("GunRow",
                rect(size=(ROW_W, ROW_H)), image(ROW),
                node("seleimage", rect("stretch", size=(0, 0)), image("#E0A03040", **NO_RAY), comp("CanvasGroup", alpha=0),
                     node("Frame", rect("stretch-left", size=(10, 0), pos=(5, 0)), image(ROW_FRAME, **NO_RAY))),
                node("IconBack", rect("left", size=(150, 90), pos=(100, 0)), image("#111820", **NO_RAY)),
                node("Icon", rect("left", size=(88, 88), pos=(100, 0)), image(WHITE, "Sprites/AR_15", **NO_RAY)),
                label("Name", "", 30, (150, 40), (192, 20), align="left", anchor="left", pivot="left"),
                node("zhuabbei", rect("left", size=(140, 32), pos=(192, -22), pivot="left"), image(GREEN_DARK, **NO_RAY),
                     comp("CanvasGroup"), label("Label", "", 24, (136, 32), text_id="Equipped_1")),
                node("LockInfo", rect(size=(360, 96), pos=(-10, 0)),
                     label("Lv", "Lv:1", 32, (160, 40), (-100, 24), color=ACCENT, align="left"),
                     bar("LevelSlider", (330, 30), (0, -20), "#3D81B3", extra_fill="Sum"),
                     label("SliderText", "0/4", 26, (330, 30), (0, -20)),
                     node("Mask", rect(size=(342, 42), pos=(0, -20)), image("#5FBB3260", **NO_RAY), active=False)),
                node("Damage", rect(size=(200, 96), pos=(225, 0)),
                     label("Caption", "", 22, (200, 30), (0, 30), color=GREY_TEXT, align="left", text_id="Damage1"),
                     label("Text", "", 26, (200, 32), (0, 0), id=aid("damageText")),
                     bar("Next", (200, 14), (0, -28), "#5FBB32A0", id=aid("damageNext")),
                     bar("Now", (200, 14), (0, -28), "#F2C200", id=aid("damageNow"), back="#00000000"),
                     # The clip bars are kept for the damage bar's fields; every gun shows them half
                     # full, so they stay hidden.
                     node("Clip", rect(size=(200, 30), pos=(0, -60)),
                          bar("Next", (200, 8), (0, 0), "#3D81B3", id=aid("clipNext")),
                          bar("Now", (200, 8), (0, 0), "#90C2F5", id=aid("clipNow"), back="#00000000"),
                          label("Text", "", 20, (200, 20), (0, 0), id=aid("clipText")), active=False),
                     comp("GunSlider", _Slider=ref(aid("damageNow")), _Slider2=ref(aid("damageNext")),
                          _BulletSlider=ref(aid("clipNow")), _BulletSlider2=ref(aid("clipNext")),
                          _text=ref(aid("damageText")), _BulletText=ref(aid("clipText")))),
                node("Upgrade", rect("right", size=(190, 84), pos=(-110, 0)), image(GREEN), comp("CanvasGroup"),
                     comp("RectMask"),
                     node("Gold", rect(size=(120, 60), pos=(22, 0)), text("200", size=34, color=WHITE, align="center", **NO_RAY),
                          node("Coin", rect("left", size=(40, 40), pos=(-4, 0), pivot="right"),
                               image(WHITE, "Sprites/Gold", **NO_RAY))),
                     # The shine that sweeps the button while the row shows.
                     node("Shine", rect(size=(40, 84)), image("#FFFFFF50", **NO_RAY), comp("CanvasGroup", alpha=0),
                          comp("WeaponMakMove"))),
                node("UpgradeIcon", rect("right", size=(34, 34), pos=(-30, 30)), image("#5FBB32", **NO_RAY), active=False),
                effect("effects", "#FFD54D", None, pos=(-110, 0), anchor="right"))


def list_container(name, id, *rows):
    """A list container: rows top to bottom, its pivot at its top-left so that x = -VIEW_W / 2 puts
    its left edge on the view's."""
    return node(name, rect("top", pivot="top-left", pos=(-VIEW_W / 2, 0), size=(VIEW_W, 0)),
                grid_group((ROW_W, ROW_H), spacing=(0, ROW_GAP), constraint="fixed-column-count", count=1,
                           align="upper-center"),
                size_fitter(vertical="preferred-size"), *rows, id=id)


def gun_page():
    return node("WeaponCon", rect("stretch", size=(0, 0)), image(PAGE, **NO_RAY),
                label("Title", "", 44, (600, 56), (0, 360), color=ACCENT, text_id="Weapon"),
                node("GunScroll", rect(size=(VIEW_W, VIEW_H), pos=(-60, -50)), image("#00000000"),
                     scroll_rect(aid("scrollbar"), aid("viewport"), "elastic", horizontal=False, scrollSensitivity=60),
                     node("Viewport", rect("stretch", size=(0, 0)), image("#00000000"), comp("RectMask"),
                          list_container("scrollbar", aid("scrollbar"), gun_row()),
                          list_container("scrollbar2", aid("scrollbar2")),
                          id=aid("viewport"))),
                node("sizebutton", rect(size=(200, 84), pos=(620, 60)), image("#4A5868"),
                     label("Label", "", 30, (190, 70), text_id="Clip"), effect("卖金币", "#FFD54D", None),
                     id=aid("sizebutton")),
                node("damagebutton", rect(size=(200, 84), pos=(620, -60)), image("#4A5868"),
                     label("Label", "", 30, (190, 70), text_id="Damage"), effect("卖金币", "#FFD54D", None),
                     id=aid("damagebutton")),
                effect("NovCutGun", "#9EE6DD", aid("novCutGun"), pos=(-60, 300)),
                id=aid("weaponCon"))


# ---- The talent page ---------------------------------------------------------------------------

def talent_row(i, name, icon):
    """Talent row i + 1 of the pool: icon, "Name" (the talent's name up to ":", then its bonus),
    "Add" (the level), "Money" (the price) and "LevelUpButton"."""
    x = -390 if i % 2 == 0 else 390  # clear of the hub's side buttons
    y = 230 - (i // 2) * 220
    bid = aid(f"talentButton{i + 1}")
    return node(str(i + 1), rect(size=(740, 190), pos=(x, y)), image(ROW, **NO_RAY),
                node("IconBack", rect("left", size=(150, 150), pos=(95, 0)), image("#111820", **NO_RAY)),
                node("Icon", rect("left", size=(128, 128), pos=(95, 0)), image(WHITE, icon, **NO_RAY)),
                label("Name", f"{name}: +0%", 38, (300, 56), (190, 40), align="left", anchor="left", pivot="left"),
                label("Add", "Lv:0", 32, (200, 48), (190, -30), color=ACCENT, align="left", anchor="left", pivot="left"),
                node("LevelUpButton", rect("right", size=(230, 110), pos=(-135, 0)), image(GREEN),
                     comp("Button", targetGraphic=ref(bid)),
                     label("Caption", "", 26, (210, 34), (0, 28), text_id="Upgrade"), id=bid),
                # The price, drawn on the button's lower half (a row part of its own, as the page
                # finds it by name under the row).
                node("Money", rect("right", size=(170, 50), pos=(-115, -18)),
                     text("0", size=34, color=WHITE, align="center", **NO_RAY),
                     node("Coin", rect("left", size=(40, 40), pos=(-4, 0), pivot="right"),
                          image(WHITE, "Sprites/Gold", **NO_RAY))))


def talent_page():
    return node("TalentCon", rect("stretch", size=(0, 0)), image(PAGE, **NO_RAY),
                label("Title", "", 44, (600, 56), (0, 360), color=ACCENT, text_id="Talent"),
                node("TalentPool", rect(size=(1800, 680), pos=(0, -40)),
                     [talent_row(i, name, icon) for i, (name, icon) in enumerate(TALENTS)], id=aid("talentPool")),
                id=aid("talentCon"), active=False)


# ---- The armor page ----------------------------------------------------------------------------

def armor_piece(name, icon, x, id):
    """The helmet or the armor: "Icon", "Text" (level), "Slider", "Health" and "StrongButton" (its
    price "Text" and the effect "卖金币")."""
    bid = id + "Button"
    return node(name, rect(size=(700, 600), pos=(x, -20)), image(ROW, **NO_RAY),
                node("Icon", rect(size=(200, 200), pos=(0, 150)), image(WHITE, icon, **NO_RAY)),
                label("Text", "Lv0", 40, (300, 56), (0, 20), color=ACCENT),
                bar("Slider", (520, 30), (0, -40), "#E53935", id=id + "Slider"),
                label("Health", "HP+0", 34, (400, 50), (0, -90)),
                node("StrongButton", rect(size=(300, 110), pos=(0, -200)), image(GREEN),
                     comp("Button", targetGraphic=ref(bid)),
                     node("Text", rect(size=(180, 60), pos=(25, 0)), text("0", size=38, color=WHITE, align="center", **NO_RAY)),
                     node("Coin", rect(size=(48, 48), pos=(-90, 0)), image(WHITE, "Sprites/Gold", **NO_RAY)),
                     effect("卖金币", "#FFD54D", None), id=bid),
                id=id)


def armor_page():
    # Under the other two pages: they hide when the armor tab opens, and this one then shows.
    return node("ArmorCon", rect("stretch", size=(0, 0)), image(PAGE, **NO_RAY),
                armor_piece("HelmetDataObj", "Sprites/Armory/Helmet", -420, aid("helmet")),
                armor_piece("ArmorDataObj", "Sprites/Armory/Armor", 420, aid("armor")),
                # An arrow bobbing beside the helmet's button: the hint that gold buys levels here.
                # Each showing starts it at the world position `startpos` (screen pixels) and bobs
                # it at local x = startpos x: the parent sits where both agree in a 1280 x 720
                # window (canvas scale 2/3), beside the helmet's button.
                node("Hint", rect(size=(10, 10), pos=(-726, -471)),
                     node("Arrow", rect(size=(48, 48)), image(WHITE, "Sprites/Skills/AddDamage", **NO_RAY),
                          comp("UpgradeIconMove", startpos=[467, 225, 0]))),
                id=aid("armorCon"))


# ---- The pages ---------------------------------------------------------------------------------

SHINE_H = 150  # the tab bar's height: the shine sweeps along it


def armory_tab_shine(height=SHINE_H):
    """The tab shine: a light band that sweeps along the tab bar (a full-width strip `height` high
    at the bottom) when an armory tab opens."""
    return node("TabShine", rect("stretch-bottom", pivot="bottom", size=(0, height)),
                node("ShineImage", rect(size=(220, height)), image("#FFFFFF00", **NO_RAY), id=aid("shine")))


def armory_component(id="armory_pages", shine=None, *parts):
    """The object carrying ArmoryPages: the effects of talent upgrades and arrivals (over every
    page), the tab shine when given, and the references into the three pages."""
    return node("ArmoryPages", rect("stretch", size=(0, 0)),
                shine, *parts,
                effect("LevelUpPar", "#FFD54D", aid("levelUpPar"), count=40),
                effect("GetPar_Equip", "#90C2F5", aid("getParEquip"), count=50, pos=(400, -400)),
                effect("GetPar_Gun", "#FFE680", aid("getParGun"), count=50, pos=(-400, -400)),
                comp("ArmoryPages", scrollbar=ref(aid("scrollbar")), scrollbar2=ref(aid("scrollbar2")),
                     _weaponMaskGridLayoutGroup=ref(aid("scrollbar")), _novCutGun=ref(aid("novCutGun")),
                     sizebutton=ref(aid("sizebutton")), damagebutton=ref(aid("damagebutton")),
                     WeaponCon=ref(aid("weaponCon")), TalentCon=ref(aid("talentCon")),
                     TalentPool=ref(aid("talentPool")), HelmetDataObj=ref(aid("helmet")),
                     ArmorDataObj=ref(aid("armor")), ShineImage=ref(aid("shine")), LevelUpPar=ref(aid("levelUpPar")),
                     GetPar_Equip=ref(aid("getParEquip")), GetPar_Gun=ref(aid("getParGun"))),
                id=id)


HUB_TABS = ["tab_home", "tab_guns", "tab_talents", "tab_armor", "tab_store"]


def overlay():
    """For the hub: the armory's object over everything (after the tab bar), with the tab shine
    along the hub's 130-high tab bar. The three pages go into the hub's pages (gun_page(),
    talent_page(), armor_page())."""
    return [armory_component("armory_pages", armory_tab_shine(130)),
            # The number keys of the hub's five tabs (its toggles' ids).
            node("TabKeys", comp("ArmoryTabKeys", toggles=[ref(t) for t in HUB_TABS]))]


def armory_pages(top=120, bottom=SHINE_H, shine=True, id="armory_pages"):
    """The three armory pages between a header `top` high and a tab bar `bottom` high, with the
    armory's object. With shine=False the document must hold `armory_tab_shine()` elsewhere (over
    the tab bar)."""
    return armory_component(id, armory_tab_shine() if shine else None,
                            node("Pages", rect("stretch", pos=(0, (bottom - top) / 2), size=(0, -(top + bottom))),
                                 armor_page(), gun_page(), talent_page()))


# ---- The preview -------------------------------------------------------------------------------

GUNS = ["AR_15", "AUG", "FNF2000", "AK47", "M9", "SCAR", "M10", "MG34", "XM8", "G36", "G362", "Kar98K",
        "XDM", "M4A1", "UMP9", "AWM", "M249", "M1216", "M870", "M3S90"]


def preview_tab(name, caption_id, x, id):
    return node(name, rect("bottom", pivot="bottom", size=(360, 130), pos=(x, 10)), image("#2A3542"),
                comp("Toggle", graphic=ref(id + "On"), group=ref(aid("tabs"))),
                node("On", rect("stretch", size=(0, 0)), image("#E0A03070", **NO_RAY), id=id + "On"),
                label("Label", "", 40, (340, 110), text_id=caption_id), id=id)


@scene("Scenes/ArmoryPreview.json")
def armory_preview():
    """The armory pages over a stand-in hub: a header with gold and power, a tab bar of the three
    armory tabs (keys 2, 3 and 4 turn them on), on a 1920 x 1080 canvas."""
    return [
        node("MyGame", comp("MyGame")),
        node("GameMananger", comp("GameMananger", TipsContent="Prefabs/TipsContent", PowerContent="Prefabs/PowerContent"),
             node("TipsPool"), node("PowerPool")),
        node("Resource", comp("Resource", WeaponSprites=[f"Sprites/{gun}" for gun in GUNS],
                              ColdDiaSprites=["Sprites/Gold", "Sprites/Diamond"])),
        node("Main Camera", camera("solid-color", "#0E141B"), tag="MainCamera"),
        node("Canvas", rect(), canvas(referenceResolution=[1920, 1080], matchWidthOrHeight=0.5),
             node("Header", rect("stretch-top", pivot="top", size=(0, 120)), image("#101820", **NO_RAY),
                  node("GoldIcon", rect("left", size=(64, 64), pos=(60, 0)), image(WHITE, "Sprites/Gold", **NO_RAY)),
                  label("Gold", "0", 44, (300, 60), (110, 0), color=ACCENT, align="left", anchor="left", pivot="left",
                        id=aid("previewGold")),
                  label("PowerCaption", "", 34, (200, 60), (-330, 0), color=GREY_TEXT, align="right", anchor="right",
                        pivot="right", text_id="Power"),
                  label("Power", "0", 44, (300, 60), (-60, 0), color=WHITE, align="right", anchor="right", pivot="right",
                        id=aid("previewPower"))),
             armory_pages(shine=False),
             node("TabBar", rect("stretch-bottom", pivot="bottom", size=(0, 150)), image("#101820"),
                  comp("ToggleGroup"),
                  preview_tab("ToggleweaponA", "Weapon", -400, aid("tabGuns")),
                  preview_tab("ToggleweaponB", "Talent", 0, aid("tabTalents")),
                  preview_tab("ToggleArmor", "EQUIPMENT", 400, aid("tabArmor")),
                  id=aid("tabs")),
             armory_tab_shine(),
             tag="Canvas"),
        node("ArmoryPreview",
             comp("ArmoryPreview", pages=ref(aid("pages")), ToggleweaponA=ref(aid("tabGuns")),
                  ToggleweaponB=ref(aid("tabTalents")), ToggleArmor=ref(aid("tabArmor")), gold=ref(aid("previewGold")),
                  _zhanli=ref(aid("previewPower"))),
             comp("ArmoryTabKeys", toggles=[None, ref(aid("tabGuns")), ref(aid("tabTalents")), ref(aid("tabArmor")), None])),
    ]


@template("Resources/Prefabs/ArmoryPages.json")
def armory_pages_template():
    """The pages alone (with their shine), for the armory's tests and for a hub that embeds them."""
    return armory_pages()
