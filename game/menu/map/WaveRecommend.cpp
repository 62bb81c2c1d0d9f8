/*
 * Fills the recommendation box: onStarted sets the two captions once, and each Info call replaces
 * both values from the level's table row. Every text is checked first, so a box with a part
 * missing still shows the rest.
 */
#include "game/menu/map/WaveRecommend.h"

#include <algorithm>

#include "game/core/MyGame.h"
#include "game/core/data/Data.h"
#include "game/core/data/STR.h"
#include "game/menu/map/StageMapRules.h"

engine::Handle<WaveRecommend> WaveRecommend::_instance;

void WaveRecommend::onStarted() {
    if (engine::Text* t = _ATKDes.get()) t->setText(MyGame::GetStrLanguage(STR::Advice_Atk));
    if (engine::Text* t = _GunDes.get()) t->setText(MyGame::GetStrLanguage(STR::Advice_Gun));
}

void WaveRecommend::Info(int level) {
    const ::SceneData* row = Data::GetSceneData(level);
    if (!row) {
        if (engine::Text* t = _ATK.get()) t->setText("");
        if (engine::Text* t = _Gun.get()) t->setText("");
        return;
    }
    if (engine::Text* t = _ATK.get()) t->setText(std::to_string(row->RecommendATK));
    std::string gun = row->RecommendGUN;
    // A gun given as a whole number is looked up as a text, and underscores become spaces in that
    // text alone; anything else is shown exactly as the row has it.
    if (const std::optional<int> id = stagemap::recommendedGunTextId(gun)) {
        gun = MyGame::GetStrLanguage(static_cast<STR>(*id));
        std::replace(gun.begin(), gun.end(), '_', ' ');
    }
    if (engine::Text* t = _Gun.get()) t->setText(gun);
}
