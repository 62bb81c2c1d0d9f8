/*
 * Registers the two ways to make an AudioClip, from .wav bytes and from a bundle entry of which
 * only the length is used, and adds the two audio components to the registry.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/asset/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

namespace engine {

void registerAudioTypes(AssetDatabase& assets) {
    assets.registerType<AudioClip>(
        "AudioClip", {".wav"},
        [](const std::string& bytes, const std::string& name, AssetDatabase& db) -> std::shared_ptr<Asset> {
            // The loader is given the name without its extension, so the path is rebuilt here for
            // back ends that open the file themselves.
            const std::string path = (db.resourcesDir() / (name + ".wav")).string();
            auto clip = WavReader::readBytes(bytes, name, path);
            if (clip) clip->setSourcePath(path);
            return clip;
        },
        [](const Json& data, const std::string& name, AssetDatabase&) -> std::shared_ptr<Asset> {
            // A negative length passes this check and becomes a zero-length clip.
            if (!data.is_object() || !data.contains("length") || !data["length"].is_number()) {
                log::error("audio clip \"" + name + "\" in a bundle has no \"length\"");
                return nullptr;
            }
            return std::make_shared<AudioClip>(AudioClip::silent(name, data["length"].get<double>()));
        });
    ComponentRegistry::add<AudioSource>();
    ComponentRegistry::add<AudioListener>();
}

}  // namespace engine
