#pragma once
// Http: the engine's HTTP client, a world service. Requests run over libcurl's multi interface
// on the main thread, with no threads of their own: each frame, before the updates, the service
// moves every transfer forward without blocking and finishes the requests whose reply is in, so
// their completion callbacks and the routines waiting on them run on the main thread.
//
//   auto& http = world.addService<engine::Http>();
//   auto request = http.get("http://127.0.0.1:8080/event/country/");
//
// Rules the game relies on:
// - A request is sent exactly once: the engine never retries.
// - Every request has a total time limit (15 s unless configured; a request may set its own) and
//   a limit on connecting (5 s): a server that never answers costs a request, never the game.
// - A reply body is capped (1 MiB unless configured; the game's largest real reply is a few KiB).
//   A reply past the cap is cut off: the request fails as a network error with one log line, and
//   nothing of the body is kept.
// - Redirects are not followed (the game's servers use none): a 3xx reply ends the request as an
//   HTTP error, so no request or body is ever re-sent to a host it wasn't addressed to.
// - An address that is empty or names no host (an unset server setting followed by a path, such
//   as "/event/") is not sent: the request finishes at once as a network error, with one log line.
//   So the game sends nothing anywhere until a server host is configured.
// - Methods are sent as given, except that "Post" and "post" are sent as "POST": servers compare
//   methods case-sensitively and reject the mixed-case form.
// - Only http and https addresses are sent; TLS certificates are checked with curl's defaults.
// - Headers are sent as given; curl adds Host, Accept and Content-Length. A body sent without a
//   Content-Type header goes without one (curl would otherwise label it as a form).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/net/UrlEncoding.h"
#include "engine/scene/WorldService.h"

namespace engine {

class Settings;

// What bounds every transfer. Read from the settings net.max_reply_bytes,
// net.timeout_seconds and net.connect_timeout_seconds (see fromSettings).
struct HttpLimits {
    static constexpr std::size_t kDefaultMaxReplyBytes = 1024 * 1024;
    static constexpr double kDefaultTimeoutSeconds = 15.0;
    static constexpr double kDefaultConnectTimeoutSeconds = 5.0;

    std::size_t maxReplyBytes = kDefaultMaxReplyBytes;  // bytes of body, headers not counted
    double timeoutSeconds = kDefaultTimeoutSeconds;     // the whole exchange, connecting included
    double connectTimeoutSeconds = kDefaultConnectTimeoutSeconds;

    // Absent keys keep the defaults; a value that is not a positive number (or beyond a day, or
    // for the size beyond 2 GiB) is logged naming the key and the default is kept.
    static HttpLimits fromSettings(const Settings& settings);
};

class Http final : public WorldService {
public:
    Http();
    // Transfers still running are abandoned: they never finish and their callbacks never run,
    // since their owners are already gone when the world tears its services down.
    ~Http() override;
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Sends `body` (may be empty) with `method`. `timeoutSeconds` overrides the total time limit
    // for this request when above 0. The request is under way when this returns (or already finished
    // when it could not be sent).
    std::shared_ptr<HttpRequest> send(std::string method, std::string url, std::string body = {},
                                      HttpHeaders headers = {}, std::optional<double> timeoutSeconds = std::nullopt);
    std::shared_ptr<HttpRequest> get(std::string url, HttpHeaders headers = {});
    std::shared_ptr<HttpRequest> post(std::string url, std::string body, HttpHeaders headers = {});
    // POST of the fields as application/x-www-form-urlencoded, in their order (url::encodeForm).
    std::shared_ptr<HttpRequest> postForm(std::string url, const HttpFields& fields, HttpHeaders headers = {});

    // Apply to requests sent afterwards. A time limit is always kept: 0 or less (or NaN) leaves
    // the current one, as does a cap of 0 bytes.
    void setLimits(const HttpLimits& limits);
    const HttpLimits& limits() const { return limits_; }
    void setDefaultTimeoutSeconds(double seconds);
    double defaultTimeoutSeconds() const { return limits_.timeoutSeconds; }

    // Moves every transfer forward without blocking and finishes those that are complete. The
    // world calls it once a frame (beforeUpdate); code without a world may call it directly.
    void poll();
    std::size_t activeCount() const { return transfers_.size(); }

    void beforeUpdate(World&) override { poll(); }

private:
    struct Transfer;
    std::shared_ptr<HttpRequest> reject(std::shared_ptr<HttpRequest> request, const std::string& why);
    void refreshProgress(Transfer& transfer);

    void* multi_ = nullptr;  // the curl multi handle
    std::vector<std::unique_ptr<Transfer>> transfers_;
    HttpLimits limits_;
};

}  // namespace engine
