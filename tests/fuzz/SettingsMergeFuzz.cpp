// The settings merge (--settings FILE over content/settings.json): any text is either refused as
// a whole or merged, the shipped sections stay sections, and the typed getters the game uses
// answer without throwing.

#include <cstdlib>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Settings.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vortane::fuzz::silenceLog();
    static const engine::Json base = engine::Json::parse(R"({"save":{"cipher_key":"58203716",
        "cipher_iv":"9E4B21C7D3085AF6"},"app":{"version":"1.0.0"},"servers":{"event":"","rank":""},
        "net":{"max_reply_bytes":1048576,"timeout_seconds":15}})");
    engine::Settings settings(base);
    std::string error;
    auto parsed = engine::parseJson(vortane::fuzz::asText(data, size), &error);
    if (!parsed) return 0;
    settings.merge(*parsed);
    for (const char* key : {"save.cipher_key", "save.cipher_iv", "app.version", "servers.event", "servers.rank",
                            "net.max_reply_bytes", "net.timeout_seconds", "net.connect_timeout_seconds"}) {
        (void)settings.getString(key);
        (void)settings.getInt(key);
        (void)settings.getDouble(key);
        (void)settings.getBool(key);
        (void)settings.has(key);
    }
    // A section of the shipped settings stays a section whatever the file gives for it.
    for (const char* section : {"save", "app", "servers", "net"})
        if (const engine::Json* found = settings.find(section); !found || !found->is_object()) std::abort();
    (void)engine::dumpJson(settings.root());
    return 0;
}
