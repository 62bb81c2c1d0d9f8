#pragma once
// WaveRecommend: the box beside the stage map with the recommended attack and gun of a level. It
// makes itself the scene's one instance when created; the map calls Info for the current level
// and for every node tapped.

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

class WaveRecommend final : public engine::Component {
    ENGINE_COMPONENT(WaveRecommend)
public:
    template <class F>
    static void describe(F& f) {
        f.field("_ATKDes", &WaveRecommend::_ATKDes);
        f.field("_GunDes", &WaveRecommend::_GunDes);
        f.field("_ATK", &WaveRecommend::_ATK);
        f.field("_Gun", &WaveRecommend::_Gun);
    }

    static engine::Handle<WaveRecommend> _instance;

    // Shows the recommendation of `level`. A level without a row (the last chapter reaches past
    // the table, Hero mode asks for level 0) clears both values.
    void Info(int level);

    engine::Handle<engine::Text> _ATKDes, _GunDes, _ATK, _Gun;

protected:
    void onCreated() override { _instance = this; }
    void onStarted() override;
};
