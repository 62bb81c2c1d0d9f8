/*
 * Turns a request into a curl easy handle, drives all handles through one multi handle, and
 * settles each request when its transfer ends. A request passes its checks in send(), gets a
 * Transfer whose sinks point into the request itself, and is then moved along by poll(). While
 * poll() runs curl, the two receive callbacks write headers and body straight into the request's
 * own fields. Handles, header lists and requests are tied together by the Transfer, which has no
 * destructor of its own, so each path that drops one with a live handle frees the curl parts by
 * hand.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace engine {

namespace {

// Where the header callback files the reply's header lines and status reason.
struct HeaderSink {
    // Borrowed pointers into the HttpRequest; they hold only while the Transfer keeps that request
    // alive.
    HttpHeaders* headers = nullptr;
    std::string* reason = nullptr;
};

// Where the body callback files the reply body, and the cap it enforces.
struct BodySink {
    std::string* body = nullptr;
    // Copied from the limits when the request is sent, so a later setLimits() does not change the
    // cap of a running transfer.
    std::size_t maxBytes = 0;
    bool overLimit = false;  // set when the cap cut the transfer off
};

}  // namespace

// One request on the wire: the curl handle and what curl reads from us while it runs. The
// transfer keeps its request alive, so the pointers curl holds into it stay valid.
struct Http::Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    // curl does not copy this list, so it is freed only after the easy handle is cleaned up.
    curl_slist* headerList = nullptr;
    HeaderSink headerSink;
    BodySink bodySink;
    // Starts empty so that poll() can tell whether curl wrote a detail message for this transfer.
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

// The header stores the multi handle as void* so that including it does not pull in curl; this
// cast brings the type back.
CURLM* asMulti(void* p) { return static_cast<CURLM*>(p); }

// Takes unsigned char because std::isalnum is undefined for negative values, which a plain char
// can hold for bytes above 127.
bool isTokenChar(unsigned char c) {
    static constexpr std::string_view kExtra = "!#$%&'*+-.^_`|~";
    return std::isalnum(c) || kExtra.find(static_cast<char>(c)) != std::string_view::npos;
}

// Used for method and header names alike: an empty name fails, as does one with a space, colon or
// control character.
bool isToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return isTokenChar(static_cast<unsigned char>(c)); });
}

// A CR or LF would end the header line early and let the rest pass as another header, and a NUL
// would cut the text short when it goes to curl as a C string. The explicit length 3 is needed so
// that the NUL counts as part of the search set.
bool isSafeHeaderValue(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool hasHeader(const HttpHeaders& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return equalsIgnoringCase(h.first, name); });
}

// Why the address can't be sent, or empty when it names an http(s) host.
std::string addressProblem(const std::string& address) {
    if (address.empty()) return "the address is empty (no server host configured)";
    // curl reads "http:///event/" as the host "event"; an empty authority means no host was set.
    const auto schemeEnd = address.find("://");
    if (address.front() == '/' || (schemeEnd != std::string::npos && (schemeEnd + 3 == address.size() ||
                                                                      address[schemeEnd + 3] == '/')))
        return "the address has no server host (no server host configured)";
    CURLU* parsed = curl_url();
    std::string problem;
    // With no flags set, curl does not guess a scheme, so "host/path" ends up here as malformed.
    if (CURLUcode rc = curl_url_set(parsed, CURLUPART_URL, address.c_str(), 0); rc != CURLUE_OK) {
        problem = log::concat("the address is malformed (", curl_url_strerror(rc), ")");
    } else {
        char* scheme = nullptr;
        char* host = nullptr;
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
        const CURLUcode hostRc = curl_url_get(parsed, CURLUPART_HOST, &host, 0);
        const std::string_view s = scheme ? scheme : "";
        // The message copies the scheme text, which must happen before curl_free releases the
        // string that the view points into.
        if (s != "http" && s != "https")
            problem = log::concat("only http and https addresses are sent, not \"", s, "\"");
        else if (hostRc != CURLUE_OK || !host || !*host)
            problem = "the address has no server host (no server host configured)";
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return problem;
}

// Servers compare methods case-sensitively; the mixed-case "Post" some callers write is meant
// as the standard method.
std::string normalisedMethod(std::string_view method) {
    if (method == "Post" || method == "post") return "POST";
    return std::string(method);
}

// curl may call this many times per reply, each time with the next piece of the body. The room
// left is worked out with std::min so the unsigned subtraction cannot wrap. With a cap of 1000 and
// 900 bytes stored, a piece of 100 still fits, while one of 200 sets overLimit and ends the
// transfer.
size_t receiveBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t length = size * count;
    if (length > sink->maxBytes - std::min(sink->maxBytes, sink->body->size())) {
        // Returning less than was handed over makes curl end the transfer (CURLE_WRITE_ERROR).
        sink->overLimit = true;
        return 0;
    }
    sink->body->append(data, length);
    return length;
}

// Milliseconds for curl's long options; the limits are kept within a day.
long asMilliseconds(double seconds) { return static_cast<long>(std::clamp(seconds, 0.001, 86400.0) * 1000.0); }

// The finite check turns away NaN and infinity; the upper bound is the same day that
// asMilliseconds clamps to.
bool isUsableSeconds(double seconds) { return std::isfinite(seconds) && seconds > 0.0 && seconds <= 86400.0; }

// Called by curl once per header line, status line and closing blank line included. It returns the
// full length even for lines it ignores, since any other count makes curl abort the transfer.
size_t receiveHeader(char* data, size_t size, size_t count, void* user) {
    const size_t length = size * count;
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    auto* sink = static_cast<HeaderSink*>(user);
    if (line.starts_with("HTTP/")) {
        // A new status line (after 100 Continue or a redirect): the headers before it were not
        // the final reply's.
        sink->headers->clear();
        sink->reason->clear();
        const auto firstSpace = line.find(' ');
        // For "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the reason becomes "Not
        // Found". A status line without a second space leaves the reason empty.
        const auto secondSpace = firstSpace == std::string_view::npos ? firstSpace : line.find(' ', firstSpace + 1);
        if (secondSpace != std::string_view::npos) sink->reason->assign(line.substr(secondSpace + 1));
        return length;
    }
    // Splits at the first colon only, so a value that holds colons itself, such as an address,
    // stays whole. The blank line that ends the headers has none and is skipped.
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return length;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    sink->headers->emplace_back(std::string(line.substr(0, colon)), std::string(value));
    return length;
}

}  // namespace

HttpLimits HttpLimits::fromSettings(const Settings& settings) {
    HttpLimits limits;
    // Overwrites the field only with a usable value, so on a bad one `into` still holds the
    // default, which the warning then reports.
    auto readSeconds = [&](const char* key, double& into) {
        if (!settings.has(key)) return;
        const Json* value = settings.find(key);
        if (value && value->is_number() && isUsableSeconds(value->get<double>())) {
            into = value->get<double>();
            return;
        }
        log::warning(log::concat("settings: '", key, "' should be a number of seconds above 0 (at most a day); using ",
                                 into));
    };
    readSeconds("net.timeout_seconds", limits.timeoutSeconds);
    readSeconds("net.connect_timeout_seconds", limits.connectTimeoutSeconds);
    if (settings.has("net.max_reply_bytes")) {
        const Json* value = settings.find("net.max_reply_bytes");
        constexpr double kMaxCap = 2147483648.0;  // 2 GiB
        // The number is read as a double and checked for range and wholeness before the cast:
        // 1048576 is taken, while 0, 1.5 and 4294967296 are refused with a warning.
        if (value && value->is_number() && value->get<double>() >= 1.0 && value->get<double>() <= kMaxCap &&
            std::floor(value->get<double>()) == value->get<double>()) {
            limits.maxReplyBytes = static_cast<std::size_t>(value->get<double>());
        } else {
            log::warning(log::concat("settings: 'net.max_reply_bytes' should be a whole number of bytes from 1 to 2 GiB; using ",
                                     limits.maxReplyBytes));
        }
    }
    return limits;
}

// curl's global setup is done once per process, however many Http objects are made. If the multi
// handle cannot be created, multi_ stays null; send() then rejects each request and poll() does
// nothing.
Http::Http() {
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

// Each easy handle leaves the multi handle before it is cleaned up, its header list goes after it,
// and the multi handle goes last. No request is completed here, so code still holding one sees it
// stay unfinished.
Http::~Http() {
    for (auto& t : transfers_) {
        curl_multi_remove_handle(asMulti(multi_), t->easy);
        curl_easy_cleanup(t->easy);
        curl_slist_free_all(t->headerList);
    }
    transfers_.clear();
    curl_multi_cleanup(asMulti(multi_));
}

// Each field is judged by itself: an unusable one keeps its current value while the others still
// take effect.
void Http::setLimits(const HttpLimits& limits) {
    if (limits.maxReplyBytes > 0) limits_.maxReplyBytes = limits.maxReplyBytes;
    if (isUsableSeconds(limits.timeoutSeconds)) limits_.timeoutSeconds = limits.timeoutSeconds;
    if (isUsableSeconds(limits.connectTimeoutSeconds)) limits_.connectTimeoutSeconds = limits.connectTimeoutSeconds;
}

void Http::setDefaultTimeoutSeconds(double seconds) {
    if (isUsableSeconds(seconds)) limits_.timeoutSeconds = seconds;
}

std::shared_ptr<HttpRequest> Http::get(std::string url, HttpHeaders headers) {
    return send("GET", std::move(url), {}, std::move(headers));
}

std::shared_ptr<HttpRequest> Http::post(std::string url, std::string body, HttpHeaders headers) {
    return send("POST", std::move(url), std::move(body), std::move(headers));
}

std::shared_ptr<HttpRequest> Http::postForm(std::string url, const HttpFields& fields, HttpHeaders headers) {
    // A Content-Type given by the caller wins, in whatever case its name is written, so the header
    // is not sent twice.
    if (!hasHeader(headers, "Content-Type")) headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    return send("POST", std::move(url), url::encodeForm(fields), std::move(headers));
}

// The common exit for requests that cannot go out: it logs the address without its query, finishes
// the request as a network error and hands the same object back, so callers of send() do not get
// null.
std::shared_ptr<HttpRequest> Http::reject(std::shared_ptr<HttpRequest> request, const std::string& why) {
    log::info(log::concat("HTTP ", request->method(), " ", url::withoutQuery(request->url()), " not sent: ", why));
    request->failWithoutSending(why);
    return request;
}

// Checks run before any curl object exists, so an early rejection has nothing to release. Once the
// easy handle is made, a failure must free it and the header list explicitly.
std::shared_ptr<HttpRequest> Http::send(std::string method, std::string url, std::string body, HttpHeaders headers,
                                        std::optional<double> timeoutSeconds) {
    auto request =
        std::make_shared<HttpRequest>(normalisedMethod(method), std::move(url), std::move(headers), std::move(body));
    if (!isToken(request->method()))
        return reject(request, log::concat("\"", request->method(), "\" is not a valid method"));
    for (const auto& [name, value] : request->requestHeaders())
        if (!isToken(name) || !isSafeHeaderValue(value))
            return reject(request, log::concat("the header \"", name, "\" is not valid (bad name or line break in value)"));
    if (std::string problem = addressProblem(request->url()); !problem.empty()) return reject(request, problem);
    if (!multi_) return reject(request, "the HTTP client could not be created");

    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    CURL* easy = curl_easy_init();
    if (!easy) return reject(request, "curl could not make a transfer");
    transfer->easy = easy;
    HttpRequest& r = *request;

    curl_easy_setopt(easy, CURLOPT_URL, r.url_.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &receiveBody);
    // The sinks live inside the heap-allocated Transfer, so their addresses stay the same when the
    // unique_ptr moves into transfers_ and when that vector grows.
    transfer->bodySink = {&r.body_, limits_.maxReplyBytes, false};
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->bodySink);
    // An announced length past the cap fails before any of the body is read.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxReplyBytes));
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &receiveHeader);
    transfer->headerSink = {&r.responseHeaders_, &r.statusReason_};
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer->headerSink);

    // An override that is zero, negative, NaN or beyond a day is ignored in favour of the
    // configured limit.
    const double timeout = timeoutSeconds && isUsableSeconds(*timeoutSeconds) ? *timeoutSeconds : limits_.timeoutSeconds;
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, asMilliseconds(timeout));
    // Connecting may not outlast the whole exchange: with a total of 3 s and a connect limit of 5
    // s, both become 3 s. asMilliseconds yields at least 1, which matters because curl does not
    // read 0 as an immediate timeout.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, asMilliseconds(std::min(timeout, limits_.connectTimeoutSeconds)));

    const std::string& m = r.method_;
    const bool hasBody = !r.requestBody_.empty();
    // Chooses how curl treats the exchange. Plain GET and HEAD use curl's own modes, and HEAD
    // needs NOBODY so that curl does not wait for a body. Anything with a body goes through the
    // POST path, with CUSTOMREQUEST replacing the method name: a PUT with data is a POST to curl
    // but "PUT" on the wire. A DELETE without a body only has its name replaced.
    if (m == "GET" && !hasBody) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (m == "HEAD" && !hasBody) {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        if (m == "POST" || hasBody) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // curl keeps this pointer rather than copying the bytes, so the request body must not
            // change or go away while the transfer runs. The explicit size lets the body contain
            // NUL bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.requestBody_.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.requestBody_.size()));
        }
        if (m != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, m.c_str());
    }

    for (const auto& [name, value] : r.requestHeaders_) {
        // curl drops a header written "Name:" with nothing after it; "Name;" sends it empty.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer->headerList = curl_slist_append(transfer->headerList, line.c_str());
    }
    // A bare "Name:" line tells curl to leave out a header it would otherwise add by itself. Each
    // one is appended only when the caller has not set that header.
    if (m == "POST" || hasBody) {
        if (!hasHeader(r.requestHeaders_, "Content-Type"))
            transfer->headerList = curl_slist_append(transfer->headerList, "Content-Type:");
        // Waiting for "100 Continue" costs a round trip, or a second with servers that never send it.
        if (!hasHeader(r.requestHeaders_, "Expect"))
            transfer->headerList = curl_slist_append(transfer->headerList, "Expect:");
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);

    if (curl_multi_add_handle(asMulti(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer->headerList);
        return reject(request, "curl refused the transfer");
    }
    transfers_.push_back(std::move(transfer));
    return request;
}

// Called only for transfers still running. The length is -1 when the server did not announce one,
// and progress is then left as it was. With 512 of 1024 bytes in, it becomes 0.5.
void Http::refreshProgress(Transfer& transfer) {
    curl_off_t expected = -1;
    curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
    if (expected <= 0) return;
    const double fraction = static_cast<double>(transfer.request->body_.size()) / static_cast<double>(expected);
    // 1 is kept for "done": the reply may be complete while curl still has the transfer open.
    transfer.request->setProgress(static_cast<float>(std::min(fraction, 0.99)));
}

void Http::poll() {
    if (!multi_ || transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(asMulti(multi_), &running);

    // Holds its own reference to the request, which keeps it alive after its Transfer has been
    // erased and until complete() has run.
    struct Finished {
        std::shared_ptr<HttpRequest> request;
        int status;
        std::string error;
    };
    std::vector<Finished> finished;
    int left = 0;
    // Drains every message curl has queued, since several transfers may end in the same call. The
    // message belongs to curl and is not valid after its handle is removed, so the result is read
    // first.
    while (CURLMsg* message = curl_multi_info_read(asMulti(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(transfers_.begin(), transfers_.end(),
                               [&](const auto& t) { return t->easy == message->easy_handle; });
        if (it == transfers_.end()) continue;
        Transfer& t = **it;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        std::string error;
        // The cap shows up in two ways: overLimit when the received bytes passed it, and
        // CURLE_FILESIZE_EXCEEDED when the announced length already did. Testing the flag first
        // keeps the first case from being reported as a plain write error.
        if (t.bodySink.overLimit || message->data.result == CURLE_FILESIZE_EXCEEDED) {
            error = log::concat("the reply is larger than ", limits_.maxReplyBytes, " bytes (net.max_reply_bytes)");
            log::warning(log::concat("HTTP ", t.request->method(), " ", url::withoutQuery(t.request->url()), ": ", error,
                                     "; cut off"));
        } else if (message->data.result != CURLE_OK) {
            error = curl_easy_strerror(message->data.result);
            if (t.errorBuffer[0] != '\0') error += log::concat(": ", t.errorBuffer);
        }
        // The status is 0 if no status line arrived, which complete() treats as a failed exchange.
        finished.push_back({t.request, static_cast<int>(status), std::move(error)});
        curl_multi_remove_handle(asMulti(multi_), t.easy);
        curl_easy_cleanup(t.easy);
        curl_slist_free_all(t.headerList);
        // Ends the life of `t` and invalidates `it`, so this has to be the last step for this
        // message.
        transfers_.erase(it);
    }
    for (auto& t : transfers_) refreshProgress(*t);
    // Completion callbacks may send new requests; they run once the transfer list is settled.
    for (auto& f : finished) f.request->complete(f.status, std::move(f.error));
}

}  // namespace engine
