// The scene and template reader: any document text builds what it can (logging and skipping the
// rest), and what was built saves back and rebuilds.

#include <string>

#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/SceneDocument.h"
#include "engine/visual/VisualComponents.h"
#include "game/core/Components.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vortane::fuzz::silenceLog();
    static const bool registered = [] {
        engine::registerVisualComponents();
        engine::registerPhysicsComponents();
        registerCoreComponents();
        return true;
    }();
    (void)registered;
    auto document = engine::SceneDocument::fromText(vortane::fuzz::asText(data, size), "fuzz.json");
    if (!document) return 0;
    auto roots = engine::buildObjects(document->json.value("objects", engine::Json()), nullptr, "fuzz.json");
    std::vector<const engine::Object*> built;
    for (const auto& r : roots) built.push_back(r.get());
    const engine::Json saved = engine::saveObjects(built);
    (void)engine::buildObjects(saved, nullptr, "fuzz.json (saved)");
    (void)engine::Template::fromJson(document->json, nullptr, "fuzz");
    return 0;
}
