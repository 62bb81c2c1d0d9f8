#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/asset/AssetDatabase.h"
#include "engine/render/UiShaderLibrary.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/UiMaterialAssets.h"

namespace {

// The materials the menus load by name exist, name a shader the canvas pass has (a typo would
// draw the guide mask as a plain black sheet over its own target) and carry the properties the
// menus set on them.
TEST(UiShaderLibrary, TheMenusMaterialsNameBuiltInShaders) {
    engine::AssetDatabase db(std::filesystem::path(VORTANE_CONTENT_DIR) / "Resources");
    engine::registerUiMaterialAssets(db);
    struct Case {
        const char* material;
        const char* shader;
        std::vector<const char*> properties;
    };
    const Case cases[] = {
        {"Material/RectGuidanceMat", "UI/RectGuidance", {"_Center", "_SliderX", "_SliderY"}},
        {"Material/CircleGuidanceMat", "UI/CircleGuidance", {"_Center", "_Slider"}},
        {"Material/ShineShader", "UI/Shine", {}},
        {"Material/OpenLineMat", "UI/OpenLine", {"_OpenLine"}},
    };
    for (const Case& c : cases) {
        auto m = db.load<engine::UiMaterial>(c.material);
        ASSERT_TRUE(m) << c.material;
        EXPECT_EQ(m->shaderName(), c.shader) << c.material;
        EXPECT_TRUE(engine::UiShaderLibrary::isKnown(m->shaderName())) << c.material;
        for (const char* p : c.properties) EXPECT_TRUE(m->hasProperty(p)) << c.material << " " << p;
    }
    EXPECT_TRUE(engine::UiShaderLibrary::isKnown(""));
    EXPECT_FALSE(engine::UiShaderLibrary::isKnown("UI/RectGuidanse"));
}

}  // namespace
