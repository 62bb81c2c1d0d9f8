/*
 * Builds the bundle folder's address by joining fixed suffixes to the folders in engine::Paths. It
 * is plain text work: nothing checks that a folder exists.
 */
#include "game/core/resources/PathTools.h"

#include "engine/core/Paths.h"

namespace ABFrameWork {

// The choice is made at compile time. Android compilers define __linux__ too, so __ANDROID__ has
// to be tested first or an Android build would pass for Linux.
Platform PathTools::CurrentPlatform() {
#if defined(_WIN32)
    return Platform::Windows;
#elif defined(__ANDROID__)
    return Platform::Android;
#elif defined(__APPLE__)
    return Platform::IPhone;
#elif defined(__linux__)
    return Platform::Linux;
#else
    return Platform::Other;
#endif
}

std::string PathTools::GetWWWPath(const engine::Paths& paths, Platform platform) {
    switch (platform) {
        case Platform::Windows: return "file://" + GetABOutPath(paths);
        case Platform::IPhone:
        case Platform::Linux: return "file://" + GetPlatfromPath(paths) + "/AssetBundles";
        case Platform::Android: return "jar:file://" + paths.contentDir.generic_string() + "!/assets/AssetBundles";
        case Platform::Other: break;
    }
    return {};
}

std::string PathTools::GetABOutPath(const engine::Paths& paths) { return GetPlatfromPath(paths) + "/AssetBundles"; }

// generic_string uses forward slashes on Windows as well, matching the "/" suffixes added by the
// callers.
std::string PathTools::GetPlatfromPath(const engine::Paths& paths) { return paths.streamingAssetsDir().generic_string(); }

std::string PathTools::GetPlatfromName(Platform platform) {
    switch (platform) {
        case Platform::Windows: return "Windows";
        case Platform::IPhone: return "IPhone";
        case Platform::Android: return "Android";
        case Platform::Linux:
        case Platform::Other: break;
    }
    return {};
}

std::string PathTools::GetABResourcesPath(const engine::Paths& paths) {
    return paths.contentDir.generic_string() + "/ResourcesPrefab/Prefab";
}

}  // namespace ABFrameWork
