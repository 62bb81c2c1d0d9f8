#pragma once
// ServerHosts: where the services send their requests, from the application's settings:
//   servers.event     the event server (named events, stage records, configuration, country)
//   servers.rank      the ranking server
//   servers.deeplink  the deep-link tracker (its own host and port)
//   servers.push      the push server (promotion clicks)
// Base addresses such as "http://127.0.0.1:8080", without a trailing "/". All are empty by
// default; a request to an empty host is not sent (the engine's HTTP client logs and fails it),
// so nothing leaves the machine unless configured.
//
// `app.version` is the application's version text that events carry.

#include <string>

namespace engine {
class World;
}

struct ServerHosts {
    std::string event;
    std::string rank;
    std::string deeplink;
    std::string push;
    std::string version;

    // From the world's AppContext; all empty (version "1.0") when it has none.
    static ServerHosts of(const engine::World& world);
};
