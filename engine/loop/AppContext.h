#pragma once
// AppContext: what the application hands to the game: the command line, settings, the folders,
// stored preferences and the asset database. It is a world service, so any component reaches it
// with world().findService<engine::AppContext>(); it exists before the first scene loads.

#include <memory>

#include "engine/asset/AssetDatabase.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"
#include "engine/scene/WorldService.h"

namespace engine {

class AppContext final : public WorldService {
public:
    AppContext(CommandLine commandLine, Settings settings, Paths paths)
        : commandLine(std::move(commandLine)),
          settings(std::move(settings)),
          paths(std::move(paths)),
          preferences(this->paths.dataDir / "prefs.json"),
          assets(this->paths.resourcesDir()) {}

    CommandLine commandLine;
    Settings settings;
    Paths paths;
    Preferences preferences;
    AssetDatabase assets;
};

}  // namespace engine
