#pragma once
// TestAB: a debug component that tries the bundle loader. When it starts it opens the player-path
// bundle, keeps its asset names, then loads "Player1" (uncached) and places a copy under itself.
// Nothing in the game places it.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/resources/SingleAssetLoader.h"

class TestAB final : public engine::Component {
    ENGINE_COMPONENT(TestAB)
public:
    std::string PATH;
    std::unique_ptr<ABFrameWork::SingleAssetLoader> loader;
    std::vector<std::string> assetNames;  // the bundle's, once open

protected:
    void onStarted() override;
};
