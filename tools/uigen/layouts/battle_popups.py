# The battle's pop-up panels, opened by key under a level's canvas (1280 x 720 reference): the
# revive offer, the gun try-out offer and the level briefing. Each covers the screen with a dim
# backdrop that takes the touches (the game is paused under it) and shows a card in the middle.
from uigen import *

WHITE = "#FFFFFF"
CARD = "#1C2530F2"
ACCENT = "#E0A030"
GREEN = "#33B24D"
GREY = "#5A6572"
NO_RAY = dict(raycast=False)
SPRITES = "Sprites/Popups"


def label(name, value, size, box, pos, color=WHITE, align="center", id=None, text_id=None):
    return node(name, rect(size=box, pos=pos),
                text(None if text_id else value, size=size, color=color, align=align, raycast=False, id=text_id),
                id=id)


def button(name, box, pos, color, id, caption_id, caption_size, text_ref, active=None):
    """A coloured button with its caption (the caption's id is `text_ref`)."""
    return node(name, rect(size=box, pos=pos), image(color), comp("Button", targetGraphic=ref(id)),
                label("Text", None, caption_size, (box[0] - 20, box[1] - 10), (0, 0), id=text_ref,
                      text_id=caption_id),
                id=id, active=active)


def close_button(pos, id):
    return node("CloseButton", rect(size=(64, 64), pos=pos), image("#C0392B"), comp("Button", targetGraphic=ref(id)),
                label("X", "X", 36, (60, 60), (0, 0)), id=id)


def backdrop(name, panel, *children):
    return node(name, rect("stretch", size=(0, 0)), image("#000000A8"), *children, panel)


@template("Resources/Panels/UiResurgencePanel.json")
def resurgence_panel():
    return backdrop(
        "UiResurgencePanel",
        comp("UiResurgencePanel", _Slider=ref("ring"), _Resurgence_Buttn=ref("revive"), _GiveUp_Buttn=ref("giveup"),
             _Resurgence_ButtonText=ref("reviveText"), _GiveUp_Text=ref("giveupText"),
             _Countdown_Text=ref("count"), _des=ref("des")),
        node("Card", rect(size=(560, 620), pos=(0, 0)), image(CARD, **NO_RAY),
             label("Des", None, 52, (500, 70), (0, 245), color=ACCENT, id="des", text_id="Resurgence"),
             node("RingBack", rect(size=(260, 260), pos=(0, 60)), image("#FFFFFF30", f"{SPRITES}/Ring", **NO_RAY),
                  node("Ring", rect("stretch", size=(0, 0)),
                       image("#E0A030", f"{SPRITES}/Ring", fill=1, fill_method="radial360", raycast=False,
                             fillOrigin=2, fillClockwise=False),
                       id="ring"),
                  label("Countdown", "10", 96, (200, 120), (0, 0), id="count")),
             button("ReviveButton", (320, 96), (0, -145), GREEN, "revive", "Resurgence", 44, "reviveText"),
             # Hidden until the offer has been up 2 s.
             button("GiveUpButton", (220, 64), (0, -245), GREY, "giveup", "GiveUp", 30, "giveupText", active=False)))


@template("Resources/Panels/UiWeaponTryOut.json")
def weapon_try_out():
    return backdrop(
        "UiWeaponTryOut",
        comp("UiWeaponTryOut", _icon=ref("icon"), _Tiledes=ref("title"), _button_text=ref("getText"),
             _damage_text=ref("damage"), _bulletcount_text=ref("bullets"), _getBtton=ref("get"),
             _CloseBtton=ref("close"), _des=ref("des"), _name=ref("name"), damagetext=ref("damageLabel"),
             bullettext=ref("bulletLabel"), _qiangkouhuoyan=ref("fireLabel"), _houyanImage=ref("fire"),
             _huoyanSprite=[f"{SPRITES}/Fire{grade}" for grade in range(1, 5)], _par=ref("par")),
        # Opaque: the offer can open over the level briefing, whose texts would show through.
        node("Card", rect(size=(760, 600), pos=(0, 0)), image(CARD[:7], **NO_RAY),
             label("Title", None, 48, (640, 64), (0, 240), color=ACCENT, id="title", text_id="Try_Gun"),
             label("Des", None, 28, (680, 44), (0, 190), id="des", text_id="full_level_gun"),
             node("IconFrame", rect(size=(220, 220), pos=(-190, 40)), image("#FFFFFF18", **NO_RAY),
                  # Sparks thrown out from behind the gun while the offer is up; on real time, since
                  # the game is paused under the offer.
                  node("Sparks", rect(size=(10, 10)),
                       particles(loop=True, playOnAwake=False, durationSeconds=1, emissionRate=90, startLifetimeSeconds=0.8,
                                 startSpeed=180, startSize=20, coneAngleDegrees=180, startColor="#FFD54D",
                                 maxParticles=90, useUnscaledTime=True), id="par"),
                  # The gun's card, a little inside the frame so the sparks show round it.
                  node("Icon", rect(size=(190, 190)), image(WHITE, "Sprites/AR_15", **NO_RAY), id="icon")),
             label("Name", "", 36, (240, 50), (-190, -100), id="name"),
             label("DamageLabel", None, 30, (200, 44), (70, 110), align="left", id="damageLabel", text_id="Damage1"),
             label("Damage", "0", 36, (140, 44), (250, 110), color=ACCENT, align="right", id="damage"),
             label("BulletLabel", None, 30, (200, 44), (70, 50), align="left", id="bulletLabel", text_id="bullet"),
             label("Bullets", "0", 36, (140, 44), (250, 50), color=ACCENT, align="right", id="bullets"),
             label("FireLabel", None, 30, (200, 44), (70, -10), align="left", id="fireLabel", text_id="GUN_Muzzle"),
             node("Fire", rect(size=(64, 64), pos=(290, -10)), image(WHITE, f"{SPRITES}/Fire1", **NO_RAY), id="fire"),
             button("GetButton", (320, 96), (0, -210), GREEN, "get", "FREE", 44, "getText"),
             close_button((350, 270), "close")))


@template("Resources/Panels/UISceneDesPanel.json")
def scene_des_panel():
    return backdrop(
        "UISceneDesPanel",
        comp("UISceneDesPanel", _icon=ref("icon"), _t1=ref("t1"), _t2=ref("t2"), _t3=ref("t3"), _GetText=ref("getText"),
             _TipText=ref("tip"), _buttonGet=ref("get"), _close=ref("close"), _caibao=f"{SPRITES}/Defuse",
             _zhiliao=f"{SPRITES}/Heal"),
        node("Card", rect(size=(820, 560), pos=(0, 0)), image(CARD, **NO_RAY),
             label("T2", None, 48, (700, 64), (0, 220), color=ACCENT, id="t2", text_id="SceneDes"),
             node("Icon", rect(size=(128, 128), pos=(0, 100)), image(WHITE, f"{SPRITES}/Defuse", **NO_RAY), id="icon"),
             label("T1", "", 32, (740, 50), (0, -5), id="t1"),
             label("T3", "", 32, (740, 50), (0, -60), id="t3"),
             label("Tip", None, 28, (740, 44), (0, -120), color="#A8B4C0", id="tip", text_id="WaveTarget"),
             button("GetButton", (260, 90), (0, -205), GREEN, "get", "YES", 44, "getText"),
             close_button((380, 250), "close")))
