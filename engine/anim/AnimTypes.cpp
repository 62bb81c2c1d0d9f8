/*
 * Teaches an asset database to build animator controllers and animation clips, and makes the two
 * animation components known to the component registry. Each asset type gets two loaders: one
 * parses a file's bytes first, the other takes JSON that is already parsed, and both end in the
 * same fromJson call. Controllers need a further step, looking up their clips through the
 * database.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/asset/AssetDatabase.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Parses a JSON file's bytes for `build`; null (and a log line) when they are not JSON.
template <class Build>
std::shared_ptr<Asset> fromBytes(const std::string& bytes, const std::string& name, const char* kind, Build build) {
    std::string error;
    auto json = parseJson(bytes, &error);
    if (!json) {
        log::error(log::concat(kind, " \"", name, "\" is not valid JSON: ", error));
        return nullptr;
    }
    // A null from build passes through unchanged; only the parse failure above is logged here.
    return build(*json, name);
}

}  // namespace

void registerAnimTypes(AssetDatabase& assets) {
    assets.registerType<AnimatorController>(
        "AnimatorController", {".json"},
        [](const std::string& bytes, const std::string& name, AssetDatabase& db) {
            return fromBytes(bytes, name, "animator controller", [&db](const Json& json, const std::string& n) {
                auto controller = AnimatorController::fromJson(json, n);
                // Clips are resolved only once fromJson has succeeded, since it may return null.
                // The database is captured by reference, which is fine because fromBytes calls
                // this lambda before it returns.
                if (controller) controller->resolveClips(db);
                return controller;
            });
        },
        [](const Json& data, const std::string& name, AssetDatabase& db) -> std::shared_ptr<Asset> {
            auto controller = AnimatorController::fromJson(data, name);
            if (controller) controller->resolveClips(db);
            return controller;
        });
    // Both types claim ".json", so the extension alone cannot tell a clip from a controller; the
    // requested type has to.
    assets.registerType<AnimationClipData>(
        "AnimationClip", {".json"},
        [](const std::string& bytes, const std::string& name, AssetDatabase&) {
            return fromBytes(bytes, name, "animation clip", AnimationClipData::fromJson);
        },
        [](const Json& data, const std::string& name, AssetDatabase&) -> std::shared_ptr<Asset> {
            return AnimationClipData::fromJson(data, name);
        });
    ComponentRegistry::add<Animator>();
    ComponentRegistry::add<Animation>();
}

}  // namespace engine
