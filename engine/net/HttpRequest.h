#pragma once
// HttpRequest: one HTTP exchange, made by engine::Http and finished by it on the main thread.
// It is an AsyncOperation, so a routine waits for it with co_await engine::waitFor(request):
//
//   auto request = http.post(host + "/event/", body, {{"Content-Type", "application/json"}});
//   co_await engine::waitFor(request);
//   engine::log::info(engine::log::concat("Status Code: ", request->statusCode()));
//
// Everything a caller reads is stable once isDone() is true. Before that the reply fields hold
// what has arrived so far.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/routine/AsyncOperation.h"

namespace engine {

// Header lines in the order they are sent or were received; names keep their case.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

class HttpRequest final : public AsyncOperation {
public:
    HttpRequest(std::string method, std::string url, HttpHeaders headers, std::string body);

    // --- What was asked -----------------------------------------------------------------------
    const std::string& method() const { return method_; }  // as sent on the wire
    const std::string& url() const { return url_; }
    const HttpHeaders& requestHeaders() const { return requestHeaders_; }
    const std::string& requestBody() const { return requestBody_; }

    // --- What came back -----------------------------------------------------------------------
    // The reply's status code, 0 when no complete reply arrived (refused, dropped, timed out, cut
    // off past the size cap, not sent).
    int statusCode() const { return statusCode_; }
    // The reply's header lines.
    const HttpHeaders& responseHeaders() const { return responseHeaders_; }
    // The first header of that name, compared without regard to case.
    std::optional<std::string> responseHeader(std::string_view name) const;
    // The reply body as received, byte for byte (not necessarily text); empty once the request
    // failed as a network error, so a cut-off reply is never read as a whole one.
    const std::string& body() const { return body_; }
    // Why the request failed: a transport failure ("Couldn't connect to server: ...", "Timeout was
    // reached: ...", "Server returned nothing ...", "the reply is larger than ..."), the reason it
    // was not sent, or "HTTP 500 Internal Server Error" for an error status ("HTTP 302 Found
    // (redirect not followed)" for a redirect). Empty on success.
    const std::string& error() const { return error_; }
    // No complete reply: refused, dropped, timed out, too large, or never sent.
    bool isNetworkError() const { return networkError_; }
    // A reply arrived with a redirect (3xx, never followed) or error status (400 or more).
    bool isHttpError() const { return !networkError_ && statusCode_ >= 300; }
    // Done, with a complete reply whose status is below 300.
    bool succeeded() const { return isDone() && !networkError_ && statusCode_ > 0 && statusCode_ < 300; }

    // Bytes of the body received so far, and that as a fraction of the announced length (0 while
    // the length is unknown, 1 once done).
    std::int64_t downloadedBytes() const { return static_cast<std::int64_t>(body_.size()); }
    float downloadProgress() const { return progress(); }

private:
    friend class Http;
    void failWithoutSending(std::string reason);
    void complete(int statusCode, std::string transportError);

    std::string method_;
    std::string url_;
    HttpHeaders requestHeaders_;
    std::string requestBody_;

    int statusCode_ = 0;
    std::string statusReason_;  // the reason phrase of the last status line
    HttpHeaders responseHeaders_;
    std::string body_;
    std::string error_;
    bool networkError_ = false;
};

}  // namespace engine
