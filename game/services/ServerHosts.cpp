/*
 * Reads the server addresses and version text from the settings of a world's AppContext, falling
 * back to defaults without one.
 */
#include "game/services/ServerHosts.h"

#include "engine/loop/AppContext.h"
#include "engine/scene/World.h"

namespace {

constexpr const char* kDefaultVersion = "1.0";

std::string host(const engine::Settings& settings, const std::string& key) {
    std::string base = settings.getString(key);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

}  // namespace

ServerHosts ServerHosts::of(const engine::World& world) {
    ServerHosts hosts;
    hosts.version = kDefaultVersion;
    const auto* app = world.findService<engine::AppContext>();
    if (!app) return hosts;
    hosts.event = host(app->settings, "servers.event");
    hosts.rank = host(app->settings, "servers.rank");
    hosts.deeplink = host(app->settings, "servers.deeplink");
    hosts.push = host(app->settings, "servers.push");
    hosts.version = app->settings.getString("app.version", kDefaultVersion);
    return hosts;
}
