/*
 * Holds the state of one exchange and decides, when it ends, what the caller gets to see. Http
 * fills the reply fields while the transfer runs, then calls complete(), or failWithoutSending()
 * if the request never left. Both settle the error fields first and call finish() last, so whoever
 * finish() wakes finds the final values.
 */
#include "engine/net/HttpRequest.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

HttpRequest::HttpRequest(std::string method, std::string url, HttpHeaders headers, std::string body)
    : method_(std::move(method)),
      url_(std::move(url)),
      requestHeaders_(std::move(headers)),
      requestBody_(std::move(body)) {}

// Returns a copy, so the result does not depend on the request staying alive. A header that is
// present but empty gives an empty string, not nullopt.
std::optional<std::string> HttpRequest::responseHeader(std::string_view name) const {
    for (const auto& [key, value] : responseHeaders_)
        if (equalsIgnoringCase(key, name)) return value;
    return std::nullopt;
}

void HttpRequest::failWithoutSending(std::string reason) {
    error_ = std::move(reason);
    networkError_ = true;
    finish();
}

// Three outcomes: a transport error or missing status becomes a network error, a status of 300 or
// more gets an error text but keeps its body, and anything lower leaves error_ empty.
void HttpRequest::complete(int statusCode, std::string transportError) {
    statusCode_ = statusCode;
    if (!transportError.empty() || statusCode_ <= 0) {
        // Whatever arrived of a reply that didn't complete is not the reply: a caller checking
        // only the status must not read a partial body as a whole one.
        networkError_ = true;
        error_ = transportError.empty() ? "no reply" : std::move(transportError);
        // A connection dropped after "200 OK" arrives here with status 200, which would otherwise
        // look like success.
        statusCode_ = 0;
        std::string().swap(body_);
    } else if (statusCode_ >= 300) {
        // Gives "HTTP 404 Not Found", or just "HTTP 404" when the status line had no reason.
        error_ = log::concat("HTTP ", statusCode_, statusReason_.empty() ? "" : " ", statusReason_,
                             statusCode_ < 400 ? " (redirect not followed)" : "");
    }
    finish();
}

}  // namespace engine
