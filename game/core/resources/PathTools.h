#pragma once
// ABFrameWork::PathTools: where the asset bundles live on each platform. The bundles ship in the
// package's streaming-assets folder (<content>/StreamingAssets) under "AssetBundles"; the folder
// is given as an address that engine::AssetBundleRequest opens.

#include <string>
#include <string_view>

namespace engine {
struct Paths;
}

namespace ABFrameWork {

enum class Platform { Windows, IPhone, Android, Linux, Other };

class PathTools {
public:
    PathTools() = delete;

    // Bundle names, relative to the bundle folder.
    static constexpr std::string_view AB_PlayerPath = "playerprefab/playerprefab.ab";
    static constexpr std::string_view AB_WavePath = "waveprefab/waveprefab.ab";
    static constexpr std::string_view AB_AudioPath = "audioclip/audioclip.ab";  // nothing opens it
    static constexpr std::string_view AB_ResourcesPath = "ResourcesPrefab/Prefab";

    // The platform this build runs on.
    static Platform CurrentPlatform();

    // The address of the bundle folder: "file://" + the streaming-assets folder + "/AssetBundles"
    // on Windows, iPhone and Linux (a desktop build reads its files in place), "jar:file://" + the
    // content folder + "!/assets/AssetBundles" on Android, and empty elsewhere.
    static std::string GetWWWPath(const engine::Paths& paths, Platform platform = CurrentPlatform());
    // The streaming-assets folder + "/AssetBundles" (the Windows rule's folder).
    static std::string GetABOutPath(const engine::Paths& paths);
    // The streaming-assets folder.
    static std::string GetPlatfromPath(const engine::Paths& paths);
    // "Windows", "IPhone", "Android"; empty for any other platform.
    static std::string GetPlatfromName(Platform platform = CurrentPlatform());
    // The content folder + "/ResourcesPrefab/Prefab".
    static std::string GetABResourcesPath(const engine::Paths& paths);
};

}  // namespace ABFrameWork
