// Checks the documents written by tools/uigen/uigen.py against the engine that reads them: each
// loads without a log line, and every field the tool writes is one the component has, read back
// with the value written. The loader skips a field it does not know, so a misspelt field name or
// a value in the wrong shape in the tool would otherwise pass unnoticed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/asset/AssetDatabase.h"
#include "engine/core/FileIO.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/SceneDocument.h"
#include "engine/ui/UiSystem.h"
#include "engine/visual/VisualComponents.h"
#include "game/battle/BattleComponents.h"
#include "game/menu/MenuComponents.h"
#include "game/core/Components.h"
#include "game/services/Components.h"

namespace {

// The content paths the tool makes, from its own --list.
std::vector<std::string> toolDocuments() {
    std::vector<std::string> paths;
    FILE* pipe = popen("python3 '" VORTANE_SOURCE_DIR "/tools/uigen/uigen.py' --list 2>/dev/null", "r");
    if (pipe == nullptr) return paths;
    std::string out;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    if (pclose(pipe) != 0) return {};
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) paths.push_back(line);
    return paths;
}

// "#RRGGBB" or "#RRGGBBAA" as the four 0..1 channels the engine saves a colour as.
engine::Json colourChannels(const std::string& hex) {
    engine::Json out = engine::Json::array();
    for (std::size_t i = 1; i + 1 < hex.size(); i += 2) out.push_back(std::stoi(hex.substr(i, 2), nullptr, 16) / 255.0);
    if (out.size() == 3) out.push_back(1.0);
    return out;
}

// Whether the engine's saved value is what the document wrote: numbers within float precision,
// colours as their channels, objects key by key. Loaded without an asset database, a field that
// names an asset (a sprite, a material, a template) reads back as null: only its key is checked.
bool sameValue(const engine::Json& written, const engine::Json& saved) {
    // A reference is saved as its target's id, in a nested record too.
    if (written.is_object() && written.contains("ref")) return saved.is_object() && saved.contains("ref");
    if (written.is_number() && saved.is_number()) {
        const double a = written.get<double>(), b = saved.get<double>();
        return std::fabs(a - b) <= 1e-5 * std::max(1.0, std::fabs(a));
    }
    if (written.is_string() && saved.is_null()) return true;
    if (written.is_string() && saved.is_array()) {
        const std::string hex = written.get<std::string>();
        return (hex.size() == 7 || hex.size() == 9) && hex[0] == '#' && sameValue(colourChannels(hex), saved);
    }
    if (written.is_array() && saved.is_array()) {
        if (written.size() != saved.size()) return false;
        for (std::size_t i = 0; i < written.size(); ++i)
            if (!sameValue(written[i], saved[i])) return false;
        return true;
    }
    if (written.is_object() && saved.is_object()) {
        for (const auto& [key, value] : written.items())
            if (!saved.contains(key) || !sameValue(value, saved[key])) return false;
        return true;
    }
    return written == saved;
}

// Walks a written object entry and the engine's save of what it built side by side.
void compareObject(const engine::Json& written, const engine::Json& saved, const std::string& where) {
    const std::string here = where + "/" + written.value("name", std::string("?"));
    const engine::Json empty = engine::Json::array();
    const engine::Json& components = written.contains("components") ? written["components"] : empty;
    ASSERT_EQ(components.size(), saved["components"].size()) << here;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const engine::Json& c = components[i];
        if (!c.contains("fields")) continue;
        const engine::Json& savedFields = saved["components"][i]["fields"];
        for (const auto& [key, value] : c["fields"].items()) {
            const std::string field = here + " " + c.value("type", std::string()) + "." + key;
            if (!savedFields.contains(key)) {
                ADD_FAILURE() << field << " is not a field of the component";
                continue;
            }
            if (value.is_object() && value.contains("ref")) continue;  // saved as the target's id
            EXPECT_TRUE(sameValue(value, savedFields[key])) << field << ": wrote " << value.dump() << ", read "
                                                             << savedFields[key].dump();
        }
    }
    const engine::Json& children = written.contains("children") ? written["children"] : empty;
    ASSERT_EQ(children.size(), saved["children"].size()) << here;
    for (std::size_t i = 0; i < children.size(); ++i) compareObject(children[i], saved["children"][i], here);
}

TEST(LayoutDocuments, EveryDocumentLoadsSilentlyAndKeepsEveryFieldItWrites) {
    const auto paths = toolDocuments();
    if (paths.empty()) GTEST_SKIP() << "python3 or tools/uigen/uigen.py --list is not available";
    engine::UiSystem::registerComponentTypes();
    engine::registerVisualComponents();
    engine::registerPhysicsComponents();
    engine::AssetDatabase assets(std::filesystem::path(VORTANE_CONTENT_DIR) / "Resources");
    engine::registerAnimTypes(assets);  // the animator and clip-list components
    registerCoreComponents();
    registerServicesComponents();
    registerBattleComponents();  // the level scenes carry the battle screen and the objective
    registerMenuComponents();    // the menu scene carries the hub

    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        const auto text = engine::fileio::readAll(std::filesystem::path(VORTANE_CONTENT_DIR) / path);
        ASSERT_TRUE(text);
        const auto doc = engine::parseJson(*text);
        ASSERT_TRUE(doc && doc->is_object());
        engine::Json entries = doc->contains("objects") ? (*doc)["objects"] : engine::Json::array({*doc});

        engine::LogCapture log;
        const auto roots = engine::buildObjects(entries, nullptr, path);
        for (const auto& line : log.lines) ADD_FAILURE() << line.text;
        ASSERT_EQ(roots.size(), entries.size());
        std::vector<const engine::Object*> rootPointers;
        for (const auto& root : roots) rootPointers.push_back(root.get());
        const engine::Json saved = engine::saveObjects(rootPointers);
        for (std::size_t i = 0; i < entries.size(); ++i) compareObject(entries[i], saved[i], "");
    }
}

}  // namespace
