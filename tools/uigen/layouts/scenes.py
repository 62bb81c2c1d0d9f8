# The screens between battles: the loading screen ("LoadScene") and the results stand-in
# ("BalanceScene"); the menu scene is in layouts/start_scene.py. Laid out on a 1920 x 1080 canvas
# that scales to the window (1280 x 720 shows it at two thirds).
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


def progress_bar(pos, width, fill_id, bar_id):
    """A left-to-right slider of 0 .. 1 with a dark track and a gold fill."""
    return node("PercentSlider", rect(size=(width, 36), pos=pos), image("#303A46", **NO_RAY),
                comp("Slider", fillRect=ref(fill_id), direction=enum("direction", "left-to-right"),
                     minValue=0, maxValue=1, value=0, interactable=False),
                node("Fill Area", rect("stretch", size=(-8, -8)),
                     node("Fill", rect("stretch", size=(0, 0)), image(ACCENT, **NO_RAY), id=fill_id)),
                id=bar_id)


@scene("Scenes/LoadScene.json")
def load_scene():
    return [
        camera_node(),
        screen_canvas(
            node("Picture Frame", rect(size=(1160, 620), pos=(0, 140)), image(PANEL, **NO_RAY),
                 node("image_Scene", rect(size=(1120, 580), pos=(0, 0)), image("#2B3A4A", **NO_RAY), id="picture")),
            node("icon", rect(size=(64, 64), pos=(-760, -300)), image(WHITE, "Sprites/Emblem", **NO_RAY), id="icon"),
            label("_describleText", "", 38, (1400, 110), (60, -300), align="left", id="hint"),
            progress_bar((0, -420), 1500, "fill", "bar"),
            label("text_Percent", "0%", 36, (200, 50), (0, -375), color=ACCENT, id="percent"),
            comp("LoadScene", PercentSlider=ref("bar"), text_Percent=ref("percent"), image_Scene=ref("picture"),
                 icon=ref("icon"), _describleText=ref("hint"))),
    ]


# The results screen. UIBalancePanel scales the titles, the backgrounds and both buttons to 1.44
# once they appear, so those are laid out at their size / 1.44: the backgrounds fill 1440 x 900,
# the buttons are 430 x 130 when shown. The tally background opens downwards from its top edge.
GOLD = "#F2C200"
WIN_BG = "#1F3340"
LOSE_BG = "#3A2228"
DOUBLE = "#2E7BD6"
COLLECT = "#33B24D"


def tally_row(name, caption, y, count_id, gold_id):
    """One line of the tally: what was counted, how many, and the gold it brings."""
    return node(name, rect("top", size=(900, 80), pos=(0, y)),
                label("Caption", caption, 46, (420, 70), (-230, 0), align="left"),
                label("Count", "0", 50, (160, 70), (90, 0), id=count_id),
                label("Gold", "+ 0", 46, (260, 70), (320, 0), color=GOLD, align="right", id=gold_id))


def outcome_panel(name, bg_id, title_id, title, color, active):
    return node(name,
                rect("stretch", size=(0, 0)),
                node("Background", rect(size=(1000, 625), pos=(0, 0)), image(WIN_BG if active else LOSE_BG, **NO_RAY),
                     id=bg_id),
                node("Title", rect(size=(520, 110), pos=(0, 395)), image(color, **NO_RAY),
                     label("Text", title, 80, (500, 100), (0, 0), color="#141A22"), id=title_id),
                id=name, active=active)


def bar_button(name, container_id, button_id, caption, color, x, gold_id=None, extra=None):
    """A button of the bar (its container is what the screen shows, hides and grows), with the
    gold it pays under its caption when `gold_id` names that text."""
    return node(name, rect(size=(300, 90), pos=(x, 0)),
                node("Button", rect("stretch", size=(0, 0)), image(color), comp("Button", targetGraphic=ref(button_id)),
                     label("Label", caption, 34, (280, 40), (0, 18 if gold_id else 0)),
                     label("Gold", "0", 34, (280, 40), (0, -20), color=GOLD, id=gold_id) if gold_id else None,
                     id=button_id),
                extra, id=container_id)


def equip_slot(i, caption):
    return node(f"Slot{i}", rect(size=(300, 100), pos=((i - 1) * 330, 0)), image("#2B3A4A", **NO_RAY),
                label("Text", caption, 32, (280, 90), (0, 0), color="#A8B4C0"))


@scene("Scenes/BalanceScene.json")
def balance_scene():
    return [
        camera_node(),
        screen_canvas(
            node("UIBalancePanel", rect("stretch", size=(0, 0)),
                 outcome_panel("WinPanel", "win_bg", "victory", "VICTORY", ACCENT, True),
                 outcome_panel("LosePanel", "lose_bg", "failure", text_by_id("LOSE"), "#C0392B", False),
                 # The tally: it opens downwards from its top edge.
                 node("InfoBg", rect(size=(1000, 330), pos=(0, 300), pivot="top"), image("#141A22C0", **NO_RAY),
                      tally_row("KillRow", text_by_id("KILL"), -60, "kills", "kill_gold"),
                      tally_row("HeadRow", text_by_id("HEADSHOT"), -150, "heads", "head_gold"),
                      node("Line", rect("top", size=(900, 4), pos=(0, -205)), image("#A8B4C060", **NO_RAY)),
                      node("TotalRow", rect("top", size=(900, 90), pos=(0, -260)),
                           node("Coin", rect(size=(64, 64), pos=(-150, 0)), image(WHITE, "Sprites/Gold", **NO_RAY)),
                           label("Total", "0", 64, (300, 80), (40, 0), color=GOLD, align="left", id="money")),
                      id="info_bg"),
                 # Shown after a defeat: what makes the next battle easier.
                 node("EquipInfo", rect(size=(1000, 100), pos=(0, -120)),
                      equip_slot(0, "Upgrade your guns"), equip_slot(1, "Merge equipment"),
                      equip_slot(2, "Level up talents"), id="equip_info"),
                 node("ButtonBar", rect(size=(1000, 130), pos=(0, -330)),
                      bar_button("DoubleButton", "double", "double_btn", text_by_id("Double"), DOUBLE, -250, "money2",
                                 node("DoubleCaption", rect(size=(430, 40), pos=(0, 95)),
                                      text("Watch a video to double", size=30, color="#A8B4C0", align="center",
                                           raycast=False), id="double_caption")),
                      bar_button("GetHomeButton", "collect", "collect_btn", text_by_id("Receive"), COLLECT, 250),
                      id="button_bar"),
                 # A burst of sparks from behind the title when the screen comes up.
                 node("Sparks", rect(size=(10, 10), pos=(0, 395)),
                      particles(loop=False, playOnAwake=False, durationSeconds=0.5, burstCount=60,
                                startLifetimeSeconds=1.2, startSpeed=420, startSize=18, coneAngleDegrees=180,
                                startColor="#F2C200", maxParticles=60), id="sparks"),
                 node("SkipButton", rect(size=(260, 70), pos=(780, 470)), image("#2B3A4A"),
                      comp("Button", targetGraphic=ref("skip")),
                      label("Label", text_by_id("ViewMore"), 32, (240, 60), (0, 0)), id="skip", active=False),
                 # The first-time award of the first levels; UIBalancePanel pops it up over the tally.
                 node("NewPlayerAward", rect(size=(760, 460), pos=(0, 70)), image("#101820F0"),
                      node("Shine", rect(size=(10, 10), pos=(0, 40)),
                           particles(loop=True, playOnAwake=False, durationSeconds=1, emissionRate=40,
                                     startLifetimeSeconds=1, startSpeed=160, startSize=24, coneAngleDegrees=180,
                                     startColor="#FFD54D", maxParticles=80), id="shine", active=False),
                      node("IconCon", rect(size=(200, 200), pos=(0, 40)),
                           node("Icon", rect(size=(64, 64)), image(WHITE, "Sprites/Box", **NO_RAY), id="award_icon"),
                           id="icon_con"),
                      label("Des", "", 46, (700, 70), (0, -150), color=GOLD, id="award_des"),
                      node("Close", rect(size=(80, 80), pos=(330, 180)), image("#C0392B"),
                           comp("Button", targetGraphic=ref("award_close")),
                           label("X", "X", 44, (70, 70), (0, 0)), id="award_close"),
                      id="award", active=False),
                 comp("UIBalancePanel", WinPanel=ref("WinPanel"), LosePanel=ref("LosePanel"), text_Money=ref("money2"),
                      text_VirMoney=ref("money"), text_Kill=ref("kills"), text_Head=ref("heads"),
                      _awardDes=ref("award_des"), text_AddKillMoney=ref("kill_gold"), text_AddHeadMoney=ref("head_gold"),
                      btn_Get=ref("collect_btn"), btn_DoubleGet=ref("double_btn"), EquipInfo=ref("equip_info"),
                      _newPlayerAwardCon=ref("award"), _doubleButton=ref("double"), _GetHomeButotn=ref("collect"),
                      _doublegoldText_con=ref("double_caption"), _awardClose_Button=ref("award_close"),
                      _skip_button=ref("skip"), _awardIocn=ref("award_icon"), Failure=ref("failure"),
                      victory=ref("victory"), _iconCon=ref("icon_con"), _infoBgTran=ref("info_bg"),
                      _buttonConTran=ref("button_bar"), _getnewAwaredEffects=ref("shine"), _mianBox="Sprites/Box", ParticleSystem=ref("sparks"),
                      Win=ref("win_bg"), lose=ref("lose_bg"))),
            ),
    ]
