# The first scene: the game's managers, the first screen (its canvas, which the managers' pop-ups
# are also shown under, with the bar that loads the menu) and the camera.
from uigen import *

# Pictures of the guns in gun-type order (AR_15 first).
GUNS = ["AR_15", "AUG", "FNF2000", "AK47", "M9", "SCAR", "M10", "MG34", "XM8", "G36", "G362", "Kar98K",
        "XDM", "M4A1", "UMP9", "AWM", "M249", "M1216", "M870", "M3S90"]

# Sound clips in sound-id order; the first has id 100000.
SOUNDS = ["Upgrade", "Failure", "BulletFly", "HitDie", "Clik", "Headshot", "Victory", "Run", "A3", "A5", "A7",
          "A9", "A11", "A13", "A15", "A17", "GameStart", "CutGun", "Hp", "XQBg", "Die2", "Die3", "XQUiCon", "UIBg",
          "GetMoney", "Win", "Unlock", "Spnie", "FlashBomb", "HitFe", "HuoJianBaoZa", "HuoJianHit", "Blue",
          "ColorCompose", "Green", "TakeUp", "Yellow", "CompuseEquip", "FlyDing", "FeiJIFeixing", "HitFeiJi",
          "BoxOpen", "OpenCard", "level2card", "level3card", "obtaiBox", "Buy", "LevelUp", "ChooseGun"]
FIRST_SOUND_ID = 100000

# Panel templates the panel manager opens by key (each named as its key), one a line.
PANELS = [
    "Prefabs/UISettingPanel",
    "Panels/UiWeaponTryOut",
    "Panels/UiResurgencePanel",
    "Panels/UISceneDesPanel",
]

# Hero skill icons in skill-id order; the first has id 100000.
SKILLS = ["Hp", "AddHp", "AddDamage", "Gold", "Bullet", "Dodge", "Seckill"]
FIRST_SKILL_ID = 100000
# Pictures of the equipment pieces, each kind in its four tiers (Hp1 .. Dodge4, as EquipData names them).
EQUIP_KINDS = ["Hp", "Power", "Crit", "Clip", "Gold", "Dodge"]


# Every clip an enemy plays (its clip list is shared by all enemies).
ENEMY_CLIPS = ["Idel", "Attack", "Walk", "Run", "Jump", "Jumpxh", "squat", "Idelsquat", "dunxiazhanqi", "Hit",
               "Walk_R", "Walk_L", "ShouLei", "Die1", "Die2", "Die3", "Die4", "Die5", "Death_From_Stroke_2",
               "Baotousiwang", "huojianidel", "huojiandie", "huojianmove", "dunpaiIdel", "dunpaidie", "dunpaiMove"]


def manager(name, *parts):
    """An object holding the one component of the same name, plus any more."""
    return node(name, comp(name), *parts)


LEVEL_SCENES = ["Level_City", "Level_Desert", "Level_Forest", "Level_Harbor", "Level_Snow"]


@scene("Scenes/Boot.json")
def boot():
    return [
        manager("MyGame"),
        node("GameMananger",
             comp("GameMananger", TipsContent="Prefabs/TipsContent", PowerContent="Prefabs/PowerContent"),
             node("TipsPool"), node("PowerPool")),
        node("AdManager", comp("AdManager", url=""), comp("IronSourceManager", appKey="8e3f51c2")),
        manager("LogServerManager"),
        manager("IOSPush"),
        node("Resource", comp("Resource",
                              bulletPrefab="Models/Tracer", HuoJianPrefab="Models/Rocket",
                              playerpefab="Models/PlayerRig", WeaponPrefab=[f"Models/{gun}" for gun in GUNS],
                              bulletParsystem="Effects/BulletParsystem", Npcshot="Audio/Npcshot", UIPanelObjs=PANELS,
                              ColdDiaSprites=["Sprites/Gold", "Sprites/Diamond"],
                              WeaponSprites=[f"Sprites/{gun}" for gun in GUNS],
                              skillSprites=[{"skillsprite": f"Sprites/Skills/{skill}", "SkillType": FIRST_SKILL_ID + i}
                                            for i, skill in enumerate(SKILLS)],
                              # The loading screen's level pictures, drawn by tools/artgen.
                              # The chapter strip's cards first (the menu hub's strip takes them by
                              # position), then the loading screen's level pictures; both by tools/artgen.
                              SceneSprites=[f"Sprites/Chapters/XQ_Scene_00{i}" for i in range(5)] +
                                           [f"Levels/Pictures/{scene}" for scene in LEVEL_SCENES],
                              # The menu hub's stage map: the picked node's highlight, the current
                              # node's ring in the normal (0) and True (1) mode, the level markers.
                              seleLevelPrefab="Prefabs/SeleLevel",
                              seleSprites=[{part.lower(): f"Sprites/Map/Sele{part}{mode}"
                                            for part in ("Scale", "Bg", "Rotate", "Target")} for mode in ("", "True")],
                              _Wavegold="Sprites/Map/Wavegold", _WaveUAV="Sprites/Map/WaveUAV",
                              EquipSprites=[f"Sprites/{kind}{tier}" for kind in EQUIP_KINDS for tier in range(1, 5)],
                              AudioDic=[{"ID": FIRST_SOUND_ID + i, "audioClip": f"Audio/{clip}"}
                                        for i, clip in enumerate(SOUNDS)],
                              # The battle's lists: the enemy's shared clips, its attachments and
                              # role outfits, written by tools/levelgen from tools/artgen/enemies.py
                              # (its ground shadow drawn by tools/artgen).
                              animationClips=[f"Enemy/Clips/{clip}" for clip in ENEMY_CLIPS],
                              dunpai="Enemy/dunpai", huojian="Enemy/huojian", wurenji="Enemy/wurenji",
                              shoulei="Enemy/shoulei", shadow="Enemy/Shadow", goldBigGore="Enemy/GoldBigGore",
                              roleOutfits=[f"Enemy/Outfit_{role}" for role in ("Elite", "Rocket", "Shield", "Thrower")],
                              _Gunmaterials=[f"Models/Materials/{m}" for m in ("GunMetal", "GunBlack", "GunSteel")])),
        node("Scene", rect(), canvas(referenceResolution=[1920, 1080], matchWidthOrHeight=0.5),
             node("Backdrop", rect("stretch", size=(0, 0)), image("#141A22", raycast=False)),
             node("Title", rect(size=(1400, 160), pos=(0, 200)),
                  text("VORTANE", size=120, color="#E0A030", align="center", raycast=False)),
             node("newicon", rect(size=(64, 64), pos=(0, 30)), image("#FFFFFF", "Sprites/Emblem", raycast=False),
                  id="newicon"),
             node("PercentSlider", rect(size=(1500, 36), pos=(0, -380)), image("#303A46", raycast=False),
                  comp("Slider", fillRect=ref("fill"), direction=enum("direction", "left-to-right"),
                       minValue=0, maxValue=1, value=0, interactable=False),
                  node("Fill Area", rect("stretch", size=(-8, -8)),
                       node("Fill", rect("stretch", size=(0, 0)), image("#E0A030", raycast=False), id="fill")),
                  id="bar"),
             node("text_Percent", rect(size=(200, 50), pos=(0, -335)),
                  text("0%", size=36, color="#E0A030", align="center", raycast=False), id="percent"),
             comp("Scene", PercentSlider=ref("bar"), text_Percent=ref("percent"), newicon=ref("newicon")),
             tag="Canvas"),
        node("Main Camera", camera("solid-color", "#141A22"), tag="MainCamera", position=(0, 1, -10)),
    ]
