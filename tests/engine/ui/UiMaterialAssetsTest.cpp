/*
 * Writes material and template JSON into a temporary asset folder, loads it through the asset
 * database and checks what the images end up with. A file must be written before the load that
 * needs it, and a template's load also brings in the material its image names. Paths given to the
 * database leave out the ".json" that the file has on disk. The first test follows good content
 * from file to image and on to edits by code; the second feeds in broken content and reads the
 * captured log.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/asset/AssetDatabase.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/UiMaterialAssets.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::Color;
using engine::UiMaterial;
using engine::Vector4;

class UiMaterialAssetsTest : public testing::Test {
protected:
    // The folders exist before the database is opened on them, because makeRoot runs first. Both
    // registrations must precede any load: templates need the component types to build an Image,
    // and the database needs to know how to read a material.
    UiMaterialAssetsTest() : root_(makeRoot()), db_(root_) {
        engine::UiSystem::registerComponentTypes();
        engine::registerUiMaterialAssets(db_);
    }
    // The next test in the same process uses the same folder name, so files left here would leak
    // into it.
    ~UiMaterialAssetsTest() override { std::filesystem::remove_all(root_); }

    static std::filesystem::path makeRoot() {
        // The process id keeps test programs running side by side out of each other's folder.
        const auto root = std::filesystem::temp_directory_path() / ("vortane-uimaterials-" + std::to_string(getpid()));
        // An output stream does not create folders, so every folder that write uses has to be made
        // here.
        std::filesystem::create_directories(root / "Material");
        std::filesystem::create_directories(root / "Prefabs");
        return root;
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk when
    // write returns and can be loaded at once.
    void write(const std::string& path, const std::string& text) { std::ofstream(root_ / path) << text; }

    // Must stay declared before db_, which is constructed from it.
    std::filesystem::path root_;
    engine::AssetDatabase db_;
    engine::World world_;
};

// A guide template names its mask's material; every copy's image gets the loaded asset, and the
// hole set by code on one copy changes neither the asset nor the other copy.
TEST_F(UiMaterialAssetsTest, TemplatesGetTheirImagesMaterialAndCodeEditsOnlyItsOwnCopy) {
    write("Material/RectGuidanceMat.json",
          R"({"shader": "UI/RectGuidance", "vectors": {"_Center": [12, -3]}, "floats": {"_SliderX": 900, "_SliderY": 500},
              "colors": {"_Tint": "#FF0000", "_Glow": [0, 1, 0]}, "textures": {"_MaskTex": "Sprites/Ring"}})");
    write("Prefabs/Guide.json", R"({"name": "Guide", "components": [{"type": "RectTransform"},
              {"type": "Image", "fields": {"color": "#000000B4", "material": "Material/RectGuidanceMat"}}]})");
    auto guide = db_.load<engine::Template>("Prefabs/Guide");
    ASSERT_TRUE(guide);
    engine::Object* a = world_.instantiate(guide->root());
    engine::Object* b = world_.instantiate(guide->root());
    auto* maskA = a->getComponent<engine::Image>();
    auto* maskB = b->getComponent<engine::Image>();
    ASSERT_TRUE(maskA && maskB);
    const auto asset = db_.load<UiMaterial>("Material/RectGuidanceMat");
    ASSERT_TRUE(asset);
    // This compares pointers: the image and a later load by the same path must share one object,
    // not two equal ones.
    EXPECT_EQ(maskA->sharedMaterial(), asset);
    EXPECT_EQ(asset->name(), "Material/RectGuidanceMat");
    EXPECT_EQ(asset->shaderName(), "UI/RectGuidance");
    // The file gives two numbers; the missing ones are filled with zero.
    EXPECT_EQ(asset->getVector("_Center"), Vector4(12, -3, 0, 0));
    EXPECT_EQ(asset->getFloat("_SliderY"), 500.0f);
    // The two colours cover both spellings, hex text and a list of numbers, each without an alpha.
    EXPECT_EQ(asset->getColor("_Tint"), Color::red());
    EXPECT_EQ(asset->getColor("_Glow"), Color::green());
    ASSERT_TRUE(asset->getTexture("_MaskTex"));
    // The test writes no Sprites/Ring file, so the name is what shows that the reference was read.
    EXPECT_EQ(asset->getTexture("_MaskTex")->name(), "Sprites/Ring");

    // The first call of material() gives this image its own copy. Reading the version after that
    // call means the later comparison sees only the two edits, not the copying.
    const std::uint32_t before = maskA->material().version();
    maskA->material().setVector("_Center", {40, 50, 0, 0});
    maskA->material().setFloat("_SliderX", 100.0f);
    EXPECT_GT(maskA->renderMaterial()->version(), before) << "the renderer must see the change";
    EXPECT_EQ(maskA->renderMaterial()->getFloat("_SliderX"), 100.0f);
    EXPECT_EQ(maskA->renderMaterial()->getFloat("_SliderY"), 500.0f) << "the copy starts from the asset";
    EXPECT_EQ(maskA->renderMaterial()->shaderName(), "UI/RectGuidance");
    // Image b never asked for its own copy, so it still draws with the asset itself.
    EXPECT_EQ(maskB->renderMaterial(), asset.get());
    EXPECT_EQ(asset->getFloat("_SliderX"), 900.0f);
    EXPECT_EQ(asset->getVector("_Center"), Vector4(12, -3, 0, 0));

    // Code swapping the material (the guide's next step) drops the edited copy.
    write("Material/CircleGuidanceMat.json", R"({"shader": "UI/CircleGuidance", "floats": {"_Slider": 0}})");
    maskA->setMaterial(db_.load<UiMaterial>("Material/CircleGuidanceMat"));
    ASSERT_TRUE(maskA->renderMaterial());
    EXPECT_EQ(maskA->renderMaterial()->shaderName(), "UI/CircleGuidance");
    // A property of the old material still being present would mean the two had been merged.
    EXPECT_FALSE(maskA->renderMaterial()->hasProperty("_SliderX"));

    // The same JSON as a bundle entry.
    auto fromBundle = db_.fromJson("UiMaterial", engine::Json::parse(R"({"shader": "UI/Shine"})"), "Bundle/Shine");
    ASSERT_TRUE(fromBundle);
    // The type is chosen by a string at run time, so the result comes back as a general asset and
    // has to be cast.
    EXPECT_EQ(std::dynamic_pointer_cast<UiMaterial>(fromBundle)->shaderName(), "UI/Shine");
}

// Bad content is logged with the material's name; the good entries beside a bad one are kept, and
// a material that cannot be read at all leaves the image without one (it draws plainly).
TEST_F(UiMaterialAssetsTest, BadEntriesAreLoggedAndSkipped) {
    struct Case {
        const char* json;
        const char* logged;
        const char* keptFloat;  // a good entry that must survive, or null
    };
    // Each row spoils one thing and names a part of the expected log line. Vectors of one and of
    // five numbers are both refused, while the first test's two numbers are accepted. The last two
    // rows have no entry to keep, because the whole block or the whole file has the wrong shape.
    const Case cases[] = {
        {R"({"shader": 3, "floats": {"_A": 1}})", "'shader' is not a text", "_A"},
        {R"({"floats": {"_A": 1, "_B": "wide"}})", "skipping floats entry '_B'", "_A"},
        {R"({"floats": {"_A": 1}, "vectors": {"_Center": [1]}})", "skipping vectors entry '_Center'", "_A"},
        {R"({"floats": {"_A": 1}, "vectors": {"_Center": [1, 2, 3, 4, 5]}})", "skipping vectors entry '_Center'", "_A"},
        {R"({"floats": {"_A": 1}, "colors": {"_Tint": "#GG0000"}})", "skipping colors entry '_Tint'", "_A"},
        {R"({"floats": {"_A": 1}, "colors": {"_Tint": [1, "x", 0]}})", "skipping colors entry '_Tint'", "_A"},
        {R"({"floats": {"_A": 1}, "textures": {"_Tex": 7}})", "skipping textures entry '_Tex'", "_A"},
        {R"({"floats": [1, 2]})", "'floats' is not an object", nullptr},
        {R"([1, 2])", "not a JSON object", nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A fresh name for each row, so no load can be answered with the material of an earlier
        // row.
        const std::string name = "Material/Bad" + std::to_string(n++);
        write(name + ".json", c.json);
        // A new capture for each row keeps an earlier row's message from satisfying this one.
        engine::LogCapture log;
        auto m = db_.load<UiMaterial>(name);
        // Even the row that is a plain array yields a material; only text that cannot be parsed,
        // as below, yields none.
        ASSERT_TRUE(m) << c.json;
        EXPECT_TRUE(log.contains(name)) << c.json << ": the log line names the material";
        EXPECT_TRUE(log.contains(c.logged)) << c.json;
        if (c.keptFloat) {
            EXPECT_EQ(m->getFloat(c.keptFloat), 1.0f) << c.json;
        }
    }

    write("Material/Broken.json", "{\"shader\": ");
    write("Prefabs/Broken.json", R"({"name": "Mask", "components": [{"type": "RectTransform"},
              {"type": "Image", "fields": {"material": "Material/Broken"}}]})");
    // The capture starts before the template is loaded, since that load is what reads the material
    // and logs the error.
    engine::LogCapture log;
    auto broken = db_.load<engine::Template>("Prefabs/Broken");
    ASSERT_TRUE(broken);
    EXPECT_TRUE(log.contains("UI material Material/Broken is malformed"));
    // The image is read from the template's own root, with no copy made in the world.
    const auto* image = broken->root().getComponent<engine::Image>();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->renderMaterial(), nullptr);
}

}  // namespace
