/*
 * Reads one asset bundle in a routine, then passes asset calls on to the AssetLoader built over
 * it. The constructor only works out the address; LoadAB does the reading and fills assetLoader.
 * The other calls test that pointer and log through notOpened while it is null, so LoadAB has to
 * finish before they are useful.
 */
#include "game/core/resources/SingleAssetLoader.h"

#include "engine/asset/AssetBundle.h"
#include "engine/loop/AppContext.h"
#include "engine/scene/World.h"

namespace ABFrameWork {

namespace {
constexpr const char* kClassName = "ABFrameWork.SingleAssetLoader";
}

// ABName is declared before ABDownLoadPath, so it is already set when the path is joined from it;
// reversing the two declarations would read a string not yet constructed.
SingleAssetLoader::SingleAssetLoader(const engine::Paths& paths, std::string abName, DelLoadComplete loadComplete)
    : loadCompleteHandle(std::move(loadComplete)),
      ABName(std::move(abName)),
      ABDownLoadPath(PathTools::GetWWWPath(paths) + "/" + ABName) {}

void SingleAssetLoader::notOpened(const char* operation) {
    engine::log::error(engine::log::concat(kClassName, "/", operation, " assetLoader==null,please check!"));
}

// action is taken by value so that it lives in the coroutine frame across the wait; a reference
// could dangle by then.
engine::Routine SingleAssetLoader::LoadAB(engine::World& world, std::function<void()> action) {
    engine::AppContext* app = world.findService<engine::AppContext>();
    if (!app) {
        engine::log::error(engine::log::concat(kClassName, "/ LoadAB() no asset database to open ", ABDownLoadPath));
        co_return;
    }
    // Held by this frame and by the world until it finishes; let go when the routine ends or is
    // abandoned with its owner.
    auto request = std::make_shared<engine::AssetBundleRequest>(ABDownLoadPath, app->assets);
    world.track(request);
    co_await engine::waitFor(request);
    if (request->downloadProgress() < 1.0f) {
        engine::log::error(engine::log::concat(kClassName, "/ LoadAB() can't read the bundle at ", ABDownLoadPath));
        co_return;
    }
    // assetLoader is set before the callback runs, so the callback can already load assets through
    // this loader.
    if (std::shared_ptr<engine::AssetBundle> bundle = request->bundle()) {
        assetLoader = std::make_unique<AssetLoader>(std::move(bundle));
        if (loadCompleteHandle) loadCompleteHandle(ABName);
    } else {
        engine::log::error(engine::log::concat(kClassName, "/ LoadAB() loadError ,please check! the", ABDownLoadPath,
                                               " should be null"));
    }
    // Also reached after the loadError line, so action has to test isOpened() before it counts on
    // assets.
    if (action) action();
}

void SingleAssetLoader::UnLoadAsset(const std::shared_ptr<const engine::Asset>& asset) {
    if (!assetLoader) {
        notOpened("UnLoadAsset(Object asset)");
        return;
    }
    assetLoader->UnLoadAsset(asset);
}

void SingleAssetLoader::Dispose() {
    if (!assetLoader) {
        notOpened("Dispose()");
        return;
    }
    assetLoader->Dispose();
}

void SingleAssetLoader::DisposeAll() {
    if (!assetLoader) {
        notOpened("DisposeAll()");
        return;
    }
    assetLoader->DisposeAll();
}

// nullopt means not opened, which a caller can tell from an opened bundle with an empty list.
std::optional<std::vector<std::string>> SingleAssetLoader::RetrivalAllAssetName() {
    if (!assetLoader) {
        notOpened("etrivalAllAssetName()");
        return std::nullopt;
    }
    return assetLoader->RetriveAllAssetName();
}

}  // namespace ABFrameWork
