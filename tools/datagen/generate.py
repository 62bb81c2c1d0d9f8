#!/usr/bin/env python3
"""Builds the game's static data asset, content/Resources/AssetsBundle/Data.json.

The asset is one JSON object with the 25 tables of GameDB, in GameDB's order. Every table but the two
text tables is a list of row objects whose keys are the row type's field names in declaration order,
every field present. Enum fields are written as their member numbers, ints as JSON integers, floats
always with a fraction ("60.0") so a reader can tell the two apart.

Inputs, all beside this script: texts.tsv (the 200 texts in English and Chinese), guns.json (the gun
table) and tables.json (every other hand-written row). The level table, the analytics tokens and the
item descriptions are computed here. Output is deterministic: the same inputs give the same bytes.

Usage: python3 tools/datagen/generate.py [--out PATH] [--check]
  --check  builds the asset and fails (exit 1) when PATH differs from it, writing nothing.
"""

import argparse
import hashlib
import json
import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
DEFAULT_OUT = HERE.parent.parent / "content" / "Resources" / "AssetsBundle" / "Data.json"

TEXT_COUNT = 200
LEVEL_COUNT = 501           # levels 0 to 500
AUTHORED_LEVELS = 55        # levels above this replay an earlier level's waves
CHAPTER_LENGTH = 11

# Enumerations of the data format: member name -> number.
def _numbered(names, first):
    return {name: first + i for i, name in enumerate(names)}

GUN_TYPE = _numbered(["AR_15", "AUG", "FNF2000", "AK47", "M9", "SCAR", "M10", "MG34", "XM8", "G36", "G362",
                      "Kar98K", "XDM", "M4A1", "UMP9", "AWM", "M249", "M1216", "M870", "M3S90"], 100000)
GUN_PROP = _numbered(["pistol", "rifle", "submachine", "shotgun", "sniper"], 100000)
SKILL_TYPE = _numbered(["Hp", "AddHp", "AddDamage", "Gold", "Bullet", "Dodge", "Seckill"], 100000)
NOVICE_RECT_TYPE = {"Rect": 0, "Circle": 1}
PURCHASIN_TYPE = {"Box": 0, "Dia": 1}
MOVE_TYPE = _numbered(["Walk", "Run", "Jump", "Idel", "squat", "One"], 0)
WAVE_KIND = {"ChaiDan": 0, "ZhiLiao": 1, "One": 2}        # ClassEnum.Type
NPC_MODE = {"Gold": 0, "Helicopter": 1, "One": 2}          # ClassEnum.GameNpcType
ADJUST_EVENT_TYPE = _numbered([
    "AD_BalanceMultiAward", "AD_PrizeAward", "AD_GetOfflineReward", "AD_ParShopVideo", "AD_NormalTaskDouble",
    "AD_OfflineLevelUp", "AD_TaskBoxDouble", "AD_Store_AdDaimond", "AD_Store_AdBox", "AD_Store_AdGold",
    "AD_StoreOpenBox", "AD_1OpenBoxAddSpeed", "AD_2OpenBoxAddSpeed", "AD_3OpenBoxAddSpeed",
    "AD_OfflineEarningsDouble", "AD_Main0BoxAwaredAd", "AD_Main1BoxAwaredAd", "AD_Main2BoxAwaredAd",
    "AD_UIGetGoldPanel", "AD_AdCutWeapon", "AD_Isresurgence", "AD_OpenParadrop", "AD_SingInDouble", "ad",
    "TaskButton", "WeaponUpgradeSuccessfully", "ClickOnlineRewards", "DiaOpenSeniorBox", "CoinsRevive",
    "DailyCheck", "DailyReward", "WeaponUpgradeFailed", "EnterHeroMode", "PrizeButton", "FreeSeniorBox",
    "FirstEnterGame", "FreeReward", "FreeRotatePrize", "GoldOpen3Box", "GoldOpenBox", "HelpSkill", "LockGun",
    "open", "payment", "StoreButton", "PurchaseSkillGrid", "guide_step", "RankingReward", "CutWeapon",
    "set_player_id", "stage_end", "stage_start", "UserSkill", "WeaponStrengThening", "SyntheticEquipment",
    "pay_fail", "deeplink"], 700000)

# Row types: fields in declaration order with their kind (i int, f float, s text, e enum number).
ROW_FIELDS = {
    "GunData": "ID:i gunType:e gunProp:e HeroesName:s Damage:f Interval:f BulletCount:i remineBullet:i "
               "FirePointNum:i Hand:i Dps:f Number:i DamageAdd:f BulletAdd:f MoneyAdd:i Money:i Unlock:i "
               "DamageMoney:i DamageMoneyAdd:i ReloadTime:f Grade:i",
    "SceneData": "Scene:i elude:f SceneName:s Gold:i Diamond:i Hp:f Attack:f SnipeCount:i GrenadeProbability:i "
                 "DunPai:i HuoJianPao:i UAV:i SceneDesA:i SceneDesB:i SceneType:i Type:e GameType:e WaveTime:i "
                 "RecommendGUN:s RecommendATK:i WaveID:i",
    "MissionData": "ID:i Content:s Target:i English:s Chinese:s AwardNum:i AwardType:s Title:s",
    "SignInData": "ID:i Type:s Num:i",
    "PrizeData": "ID:i Type:s Num:i Ro:i",
    "ArmorData": "ID:i ArmorType:s ArmorName:s Hp:i Percentage:i icon:s Upgrade:i PriceAdd:i",
    "DiffData": "ID:i Init:f Add:f Reduce:f ALimit:f RLimit:f LevelUpReduce:f",
    "OfflineData": "ID:i Income:f",
    "ParticleData": "ID:i Name:s Type:s Target:i Power:i",
    "TalentData": "ID:i Name:s Type:s Add:i Money:i AddMoney:i LevelLimit:i",
    "EquipData": "ID:i EquipName:s Bei:f Add:f Max:i Rate:i",
    "SkillData": "ID:i Type:e Probability:s Number:s Des:s des:s",
    "BoxData": "ID:i des:s Probability:i Machinery:s Equip:s Diamond:s RewardCount:s OpenTime:f "
               "AccelerationTime:f DiamondOpenCount:i Boxprobability:i",
    "NewPlayerWaveAward": "ID:i AwardID:i",
    "NoviceGuideData": "ID:i NoviceType:e IsNext:i AwaredID:i Des:i Tag:i NovDes:s",
    "EventData": "ToKen:s EventName:e Des:s",
    "AndroidEvntData": "ToKen:s EventName:e",
    "IOSEvntData": "ToKen:s EventName:e",
    "PurchasingData": "Code:s Price:s PurchasinType:e DiaCount:i SeniorBox:i GoldCount:i EquipID:s GunID:s",
    "IPData": "CPM0:f country_code:s upper_country_code:s",
    "ItemData": "ItemName:s Name:i RGB:s Level:s Des:s WeaponDes:s EquipDes:s Type:s icon:s",
    "NpcName": "ID:i Name:s",
    "AniData": "Name:e MoveSpeed:f AniRate:f Rate:f",
}
ROW_FIELDS = {row: [tuple(item.split(":")) for item in spec.split()] for row, spec in ROW_FIELDS.items()}

# GameDB's fields in order, with the row type of each list (None for the two text tables).
GAME_DB = [
    ("strTableCN", None), ("strTableEN", None), ("gunData", "GunData"), ("npcNames", "NpcName"),
    ("aniDatas", "AniData"), ("sceneDatas", "SceneData"), ("missionDatas", "MissionData"),
    ("signInDatas", "SignInData"), ("prizeDatas", "PrizeData"), ("armorDatas", "ArmorData"),
    ("diffDatas", "DiffData"), ("offlineDatas", "OfflineData"), ("particleDatas", "ParticleData"),
    ("talentDatas", "TalentData"), ("equipDatas", "EquipData"), ("skillDatas", "SkillData"),
    ("boxDatas", "BoxData"), ("newBehaviourScripts", "NewPlayerWaveAward"),
    ("noviceGuideDatas", "NoviceGuideData"), ("iOSEvntDatas", "IOSEvntData"),
    ("androidEvntDatas", "AndroidEvntData"), ("eventDatas", "EventData"), ("purchasers", "PurchasingData"),
    ("iPDatas", "IPData"), ("itemDatas", "ItemData"),
]

GRADE_COLOURS = {1: "255,255,255", 2: "95,187,50", 3: "61,129,179", 4: "209,175,112"}


class DataError(Exception):
    """An input file breaks a rule the game relies on."""


def make_row(row_type, **values):
    """Returns the row as an ordered dict, every field present and of its declared kind."""
    fields = ROW_FIELDS[row_type]
    names = [name for name, _ in fields]
    missing = [n for n in names if n not in values]
    extra = [n for n in values if n not in names]
    if missing or extra:
        raise DataError(f"{row_type}: missing {missing}, unknown {extra}")
    row = {}
    for name, kind in fields:
        value = values[name]
        if kind in ("i", "e"):
            if isinstance(value, float) and not value.is_integer():
                raise DataError(f"{row_type}.{name}: {value} is not a whole number")
            row[name] = int(value)
        elif kind == "f":
            row[name] = float(value)
        else:
            row[name] = str(value)
    return row


# ---------------------------------------------------------------- texts

def load_texts(path):
    """Returns (names, english, chinese), one entry per text id."""
    names, english, chinese = [], [], []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        if not line or line.startswith("#"):
            continue
        parts = line.split("\t")
        if len(parts) != 3 or not parts[1] or not parts[2]:
            raise DataError(f"{path.name}:{number}: want name, English and Chinese separated by tabs")
        names.append(parts[0])
        english.append(parts[1])
        chinese.append(parts[2])
    if len(names) != TEXT_COUNT:
        raise DataError(f"{path.name}: {len(names)} texts, want {TEXT_COUNT}")
    return names, english, chinese


# ---------------------------------------------------------------- guns

def shot_damage(gun, level):
    """Damage of one shot at a gun level with no talents, equipment or effects (the battle's formula)."""
    per_shot = gun["interval"] + gun["reloadTime"] / gun["bulletCount"]
    return per_shot * gun["dps"] + level * gun["damageAdd"]


def build_guns(spec):
    rows = []
    for gun in spec["guns"]:
        rows.append(make_row(
            "GunData", ID=gun["id"], gunType=GUN_TYPE[gun["gunType"]], gunProp=GUN_PROP[gun["gunProp"]],
            HeroesName=gun["gunType"], Damage=round(shot_damage(gun, 1), 1), Interval=gun["interval"],
            BulletCount=gun["bulletCount"], remineBullet=gun["bulletCount"], FirePointNum=1,
            Hand=1 if gun["gunProp"] == "pistol" else 2, Dps=gun["dps"], Number=gun["id"],
            DamageAdd=gun["damageAdd"], BulletAdd=gun["bulletAdd"],
            MoneyAdd=100, Money=200,                 # the armory's price: 100 x level + 100
            Unlock=gun["unlock"], DamageMoney=300, DamageMoneyAdd=150,
            ReloadTime=gun["reloadTime"], Grade=gun["grade"]))
    return rows


# ---------------------------------------------------------------- levels

def level_curves(level):
    """The numbers that rise with the level: enemy health and attack, gold, dodging, recommendation."""
    n = max(level, 1)
    return {
        "Hp": round(40.0 * (1.0 + 0.055 * n) ** 1.75, 1),
        "Attack": round(6.0 + 0.5 * n, 1),
        "Gold": 100 + 15 * (n - 1),
        "Diamond": 1 + n // 20,
        "elude": -1.0 if n < 6 else round(min(3.0, (n - 6) / 40.0), 2),
        "RecommendATK": 30 + 3 * n,
    }


def enemy_roles(level, kind):
    """Grenade thrower, shield, rocket and drone carriers of an authored level."""
    if level < 6:
        return dict(GrenadeProbability=0, DunPai=0, HuoJianPao=0, UAV=0)
    grenade = 1 if level % 3 == 0 else 0
    if kind == "drone":                   # every enemy of a drone level flies a drone anyway
        return dict(GrenadeProbability=grenade, DunPai=0, HuoJianPao=0, UAV=0)
    shields = 0 if level < 7 else 1 + (level >= 25) + (level >= 45)
    rockets = 0 if level < 15 else (level % 2) + (1 if level >= 40 and level % 4 == 0 else 0)
    drones = 0 if level < 20 else (1 if level % 4 == 0 else 0) + (1 if level >= 45 and level % 3 == 0 else 0)
    return dict(GrenadeProbability=grenade, DunPai=int(shields), HuoJianPao=rockets, UAV=drones)


def recommended_gun(level, kind, spec, text_ids):
    if str(level) in spec["recommendedGunByLevel"]:
        return spec["recommendedGunByLevel"][str(level)]
    name = {"defuse": "Sniper_rifle", "heal": "Shotgun"}.get(kind)
    if name is None:
        name = "Sniper_rifle" if kind == "normal" and level % 3 == 0 else "Automatic_rifle"
    return str(text_ids[name])


def authored_level(level, spec, text_ids):
    """Structure of a level of the first five chapters: scene, kind and enemy roles."""
    chapter = (max(level, 1) - 1) // CHAPTER_LENGTH + 1
    position = (max(level, 1) - 1) % CHAPTER_LENGTH + 1
    kind = spec["specialsByChapter"].get(str(chapter), {}).get(str(position), "normal")
    if level < 4:
        kind = "normal"
    fields = dict(SceneName=spec["scenes"][chapter - 1], SceneType=0, Type=WAVE_KIND["One"],
                  GameType=NPC_MODE["One"], WaveTime=0,
                  SceneDesA=text_ids["SceneDes"], SceneDesB=text_ids["WaveTarget"])
    if kind in ("heal", "defuse"):
        fields.update(SceneType=1)
        if kind == "heal":
            fields.update(Type=WAVE_KIND["ZhiLiao"], SceneDesA=text_ids["Scene5"], SceneDesB=text_ids["Scene5_1"])
        else:
            fields.update(Type=WAVE_KIND["ChaiDan"], WaveTime=spec["defuseMinutes"],
                          SceneDesA=text_ids["Scene11"], SceneDesB=text_ids["Scene11_1"])
    elif kind == "gold":
        fields.update(GameType=NPC_MODE["Gold"])
    elif kind == "drone":
        fields.update(GameType=NPC_MODE["Helicopter"])
    fields.update(enemy_roles(level, kind))
    return kind, fields


def reused_level(level):
    """The authored level whose waves a level above 55 replays.

    Chapters 6, 7, 8, 9, ... replay chapters 2, 3, 4, 5, 2, ... at the same place in the chapter, so the
    level kind keeps its place in the pattern. The tutorial chapter is never replayed: the battle takes
    the enemies' attack from the replayed level, and chapter 1 hits too softly. The battle also gives
    enemies the health of the player's progress W only while the replayed level is below W div 2; the
    choice keeps that true when the level is the newest, so replays keep getting harder."""
    chapter = (level - 1) // CHAPTER_LENGTH + 1
    position = (level - 1) % CHAPTER_LENGTH + 1
    replayed_chapter = 2 + (chapter - 6) % 4
    wave_id = (replayed_chapter - 1) * CHAPTER_LENGTH + position
    while wave_id >= level // 2:
        wave_id -= CHAPTER_LENGTH
    return wave_id


STRUCTURE_FIELDS = ["SceneName", "GrenadeProbability", "DunPai", "HuoJianPao", "UAV", "SceneDesA",
                    "SceneDesB", "SceneType", "Type", "GameType", "WaveTime"]


def build_levels(spec, text_ids):
    rows, kinds = [], {}
    for level in range(LEVEL_COUNT):
        if level <= AUTHORED_LEVELS:
            kind, structure = authored_level(level, spec, text_ids)
            wave_id = level
        else:
            wave_id = reused_level(level)
            kind = kinds[wave_id]
            structure = {name: rows[wave_id][name] for name in STRUCTURE_FIELDS}
        kinds[level] = kind
        curves = level_curves(level)
        rows.append(make_row("SceneData", Scene=level, SnipeCount=0, WaveID=wave_id,
                             RecommendGUN=recommended_gun(level, kind, spec, text_ids),
                             **structure, **curves))
    return rows


# ---------------------------------------------------------------- analytics

def token(platform, event_name):
    """A stable six-character analytics token; lower case, so it never holds the text "AD"."""
    return hashlib.sha256(f"vortane/{platform}/{event_name}".encode()).hexdigest()[:6]


def build_events(labels):
    unknown = set(labels) - set(ADJUST_EVENT_TYPE)
    if unknown:
        raise DataError(f"labels for unknown analytics kinds {sorted(unknown)}")
    events, android, ios = [], [], []
    for name, number in ADJUST_EVENT_TYPE.items():
        if name.startswith("AD_") and name not in labels:
            raise DataError(f"rewarded-video kind {name} needs a label")
        # The starting token is the other platform's; start-up swaps in this platform's token.
        events.append(make_row("EventData", ToKen=token("ios", name), EventName=number,
                               Des=labels.get(name, name)))
        android.append(make_row("AndroidEvntData", ToKen=token("android", name), EventName=number))
        ios.append(make_row("IOSEvntData", ToKen=token("ios", name), EventName=number))
    return events, android, ios


# ---------------------------------------------------------------- items

def build_items(guns, equipment, text_ids):
    """Tooltips of every item an offer can show: currencies, boxes, each gun and each equipment piece."""
    def item(name, title, colour, stars, des, weapon_des="", equip_des="", kind="Other"):
        return make_row("ItemData", ItemName="Item_" + name, Name=text_ids[title], RGB=colour, Level=str(stars),
                        Des=des, WeaponDes=weapon_des, EquipDes=equip_des, Type=kind, icon="Item_" + name)

    rows = [
        item("Gold", "COIN", "255,210,60", 0, "", kind="Gold"),
        item("Diamond", "GEM", "120,200,255", 0, "", kind="Diamond"),
        item("SmallBox", "SmallBox", GRADE_COLOURS[2], 0, str(text_ids["gift_box"]), kind="Box"),
        item("BigBox", "BigBox", GRADE_COLOURS[4], 0, str(text_ids["gift_box"]), kind="Box"),
    ]
    class_title = {"pistol": "Weapon", "submachine": "Automatic_rifle", "rifle": "Automatic_rifle",
                   "shotgun": "Shotgun", "sniper": "Sniper_rifle"}
    for gun in guns["guns"]:
        rows.append(item(gun["gunType"], class_title[gun["gunProp"]], GRADE_COLOURS[gun["grade"]], gun["grade"],
                         gun["gunType"], weapon_des=f"{text_ids['Damage']}: {gun['dps']}", kind="Weapon"))
    kind_title = ["HP", "Damage", "CritDamage", "Clip", "COIN", "Defence"]
    for kind, entry in enumerate(equipment["kinds"]):
        for tier in range(1, 5):
            name = f"{entry['word']}{tier}"
            rows.append(item(name, kind_title[kind], GRADE_COLOURS[tier], tier, name,
                             equip_des=f"{text_ids[kind_title[kind]]}: +{entry['add'][tier - 1]:.2f}%/Lv",
                             kind="Equip"))
    return rows


# ---------------------------------------------------------------- the rest

def build_asset(texts_path, guns_path, tables_path):
    names, english, chinese = load_texts(texts_path)
    text_ids = {name: i for i, name in enumerate(names)}
    guns = json.loads(guns_path.read_text(encoding="utf-8"))
    t = json.loads(tables_path.read_text(encoding="utf-8"))

    missions = [make_row("MissionData", ID=i + 1, Content=m["English"], **m) for i, m in enumerate(t["missions"])]
    sign_in = [make_row("SignInData", ID=i + 1, Type="Diamond", Num=n) for i, n in enumerate(t["signInDiamonds"])]
    prizes = [make_row("PrizeData", ID=i + 1, **p) for i, p in enumerate(t["prizes"])]
    armor = [make_row("ArmorData", **a) for a in t["armor"]]
    difficulty = [make_row("DiffData", **d) for d in t["difficulty"]]
    offline = t["offline"]
    offline_rows = [make_row("OfflineData", ID=level, Income=offline["baseIncome"] + offline["incomePerLevel"] * level)
                    for level in range(1, offline["levels"] + 1)]
    particles = [make_row("ParticleData", ID=i + 1, Name=f"GunFire{i + 1:02d}", Type=kind, Target=target, Power=power)
                 for i, (kind, target, power) in enumerate(t["particles"])]
    talents = [make_row("TalentData", ID=i + 1, **row) for i, row in enumerate(t["talents"])]
    equipment = t["equipment"]
    equip_rows = []
    for kind, entry in enumerate(equipment["kinds"]):
        for tier in range(1, 5):
            equip_rows.append(make_row("EquipData", ID=4 * kind + tier, EquipName=f"{entry['word']}{tier}",
                                       Bei=equipment["beiPerTier"][tier - 1], Add=entry["add"][tier - 1],
                                       Max=equipment["maxLevel"], Rate=equipment["ratePerTier"][tier - 1]))
    skills = [make_row("SkillData", ID=i + 1, **{**s, "Type": SKILL_TYPE[s["Type"]]}) for i, s in enumerate(t["skills"])]
    boxes = [make_row("BoxData", ID=i + 1, **b) for i, b in enumerate(t["boxes"])]
    awards = [make_row("NewPlayerWaveAward", ID=i + 1, AwardID=a) for i, a in enumerate(t["newPlayerAwards"]["awardIds"])]
    guide = [make_row("NoviceGuideData", ID=i + 1, AwaredID=0, **{**g, "NoviceType": NOVICE_RECT_TYPE[g["NoviceType"]],
                                                                 "Des": text_ids[g["Des"]]})
             for i, g in enumerate(t["guideSteps"])]
    events, android, ios = build_events(t["adEventLabels"])
    purchases = [make_row("PurchasingData", **{**p, "PurchasinType": PURCHASIN_TYPE[p["PurchasinType"]]})
                 for p in t["purchases"]]
    countries = [make_row("IPData", CPM0=cpm, country_code=code, upper_country_code=code.upper())
                 for code, cpm in t["countries"]]
    npc_names = [make_row("NpcName", ID=i + 1, Name=n) for i, n in enumerate(t["enemyNames"])]
    moves = [make_row("AniData", **{**m, "Name": MOVE_TYPE[m["Name"]]}) for m in t["moveSpeeds"]]

    tables = {
        "strTableCN": chinese, "strTableEN": english, "gunData": build_guns(guns), "npcNames": npc_names,
        "aniDatas": moves, "sceneDatas": build_levels(t["levels"], text_ids), "missionDatas": missions,
        "signInDatas": sign_in, "prizeDatas": prizes, "armorDatas": armor, "diffDatas": difficulty,
        "offlineDatas": offline_rows, "particleDatas": particles, "talentDatas": talents,
        "equipDatas": equip_rows, "skillDatas": skills, "boxDatas": boxes, "newBehaviourScripts": awards,
        "noviceGuideDatas": guide, "iOSEvntDatas": ios, "androidEvntDatas": android, "eventDatas": events,
        "purchasers": purchases, "iPDatas": countries, "itemDatas": build_items(guns, equipment, text_ids),
    }
    return {key: tables[key] for key, _ in GAME_DB}


def render(asset):
    return json.dumps(asset, ensure_ascii=False, indent=1) + "\n"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=DEFAULT_OUT)
    parser.add_argument("--check", action="store_true", help="fail when --out is not up to date")
    args = parser.parse_args(argv)
    try:
        text = render(build_asset(HERE / "texts.tsv", HERE / "guns.json", HERE / "tables.json"))
    except DataError as error:
        print(f"generate.py: {error}", file=sys.stderr)
        return 2
    if args.check:
        current = args.out.read_text(encoding="utf-8") if args.out.exists() else ""
        if current != text:
            print(f"generate.py: {args.out} is out of date; run tools/datagen/generate.py", file=sys.stderr)
            return 1
        return 0
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
