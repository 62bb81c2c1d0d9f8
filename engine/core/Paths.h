#pragma once
// Where the game keeps things on disk: the persistent data folder (the save, preferences, logs
// of the stand-in SDKs) and the content folder (scenes, data, templates, bundles, art, sounds).

#include <filesystem>
#include <string>

namespace engine {

struct Paths {
    std::filesystem::path dataDir;     // created when missing
    std::filesystem::path contentDir;  // read only
    std::filesystem::path resourcesDir() const { return contentDir / "Resources"; }
    std::filesystem::path scenesDir() const { return contentDir / "Scenes"; }
    std::filesystem::path streamingAssetsDir() const { return contentDir / "StreamingAssets"; }

    // $XDG_DATA_HOME/vortane when that is set and absolute, else $HOME/.local/share/vortane, else
    // vortane-data in the working folder. Not created here.
    static std::filesystem::path defaultDataDir();
};

}  // namespace engine
