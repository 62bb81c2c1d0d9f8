/*
 * Runs an HTTP client against a scripted server on the loopback address and compares both ends:
 * what the request object reports and what the server recorded. The fixture tests set up a reply,
 * send through the world's client service and step frames until the request is done, because a
 * transfer advances with the world and not inside the sending call. Later groups tighten the
 * client's limits on size, total time and connect time and check that each ends the request with
 * status 0. Two tests of the limits themselves need neither world nor server.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/Http.h"
#include "tests/support/TestServer.h"

namespace {

using vortane::test::ProgrammedReply;

class HttpTest : public vortane::test::TestServerTest {
protected:
    void SetUp() override {
        TestServerTest::SetUp();
        // A fatal assertion or a skip in the base SetUp only returns from that call, so it has to
        // be looked at here before the world is used.
        if (IsSkipped() || HasFatalFailure()) return;
        http = &world.addService<engine::Http>();
    }
    engine::Http* http = nullptr;
};

TEST_F(HttpTest, GetAndPostArriveByteForByteAndTheReplyIsReadBack) {
    auto get = http->get(server.url("/event/country/?lang=en&x=%20"), {{"X-Game", "Vortane"}, {"X-Empty", ""}});
    // UTF-8 text and a zero byte: the body is bytes, not a C string.
    const std::string body = std::string("{\"app_name\":\"自己项目名称\"}") + '\0' + "tail";
    auto post = http->post(server.url("/event/"), body, {{"Content-Type", "application/json"}, {"X-Token", "a:b c"}});
    ASSERT_TRUE(stepUntil([&] { return get->isDone() && post->isDone(); }));

    EXPECT_TRUE(get->succeeded()) << get->error();
    EXPECT_EQ(get->statusCode(), 200);
    EXPECT_EQ(get->body(), R"({"ip": "127.0.0.1", "country": "US"})");
    EXPECT_EQ(get->responseHeader("content-type"), "application/json");
    EXPECT_EQ(get->responseHeader("Content-Length"), std::to_string(get->body().size()));
    EXPECT_EQ(get->downloadedBytes(), static_cast<std::int64_t>(get->body().size()));
    EXPECT_FLOAT_EQ(get->downloadProgress(), 1.0f);
    EXPECT_TRUE(post->succeeded()) << post->error();

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    // The two transfers overlap, so either may be recorded first; each is picked by its path and
    // not by its position.
    const auto& g = requests[0].path == "/event/country/" ? requests[0] : requests[1];
    const auto& p = requests[0].path == "/event/" ? requests[0] : requests[1];
    EXPECT_EQ(g.method, "GET");
    EXPECT_EQ(g.query, "lang=en&x=%20");
    EXPECT_EQ(g.header("X-Game"), "Vortane");
    // A header that was not sent reads as an empty optional, which differs from "", so this passes
    // only if the name went out with an empty value.
    EXPECT_EQ(g.header("X-Empty"), "");
    EXPECT_EQ(g.body, "");
    EXPECT_EQ(p.method, "POST");
    EXPECT_EQ(p.body, body);
    EXPECT_EQ(p.header("Content-Type"), "application/json");
    EXPECT_EQ(p.header("X-Token"), "a:b c");
    // The length counts bytes and not characters: 13 up to the name, 6 characters of 3 bytes each,
    // 2 to close, the zero and 4 for the tail make 38.
    EXPECT_EQ(p.header("Content-Length"), std::to_string(body.size()));
    // An Expect: 100-continue header would have the client hold the body back until an interim
    // reply came.
    EXPECT_FALSE(p.header("Expect"));
}

TEST_F(HttpTest, ARawBodyWithoutContentTypeGoesWithoutOne) {
    auto request = http->send("POST", server.url("/event/game_configure/"), R"({"app_name":"x"})");
    ASSERT_TRUE(stepUntilDone(*request));
    EXPECT_EQ(request->body(), R"({"configure": {"CrossPromote": 5}})");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    // The streamed text is built only when the check fails, and the header then has a value to
    // dereference.
    EXPECT_FALSE(requests[0].header("Content-Type")) << *requests[0].header("Content-Type");
}

TEST_F(HttpTest, AnUnknownPathIsRecordedAndAnswered404) {
    auto request = http->post(server.url("/event"), "{}");  // the event path wants its slash
    ASSERT_TRUE(stepUntilDone(*request));
    EXPECT_EQ(request->statusCode(), 404);
    EXPECT_TRUE(request->isHttpError());
    EXPECT_EQ(request->error(), "HTTP 404 Not Found");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/event");
}

TEST_F(HttpTest, FormPostEscapesNamesAndValuesInOrder) {
    const engine::HttpFields fields = {{"app_name", "New XQ"},
                                       {"uid", "a&b=c+d"},
                                       {"ad", "vortane://open?x=1&y=战"},
                                       {"k e~y", "-._~%"}};
    auto request = http->postForm(server.url("/event/adtracker/facebook/deeplink/"), fields);
    ASSERT_TRUE(stepUntilDone(*request));
    EXPECT_EQ(request->statusCode(), 200);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/x-www-form-urlencoded");
    // A space becomes +, so a real + must become %2B; & and = inside a value turn into %26 and %3D
    // so that they do not split the pair. 战 is three UTF-8 bytes and gives three escapes. The
    // marks - . _ ~ pass through, and names are escaped by the same rules as values.
    EXPECT_EQ(requests[0].body,
              "app_name=New+XQ&uid=a%26b%3Dc%2Bd&ad=vortane%3A%2F%2Fopen%3Fx%3D1%26y%3D%E6%88%98&k+e~y=-._~%25");
}

TEST_F(HttpTest, MethodsAreSentAsGivenExceptMixedCasePost) {
    // Each pair is the method given and the method expected on the wire. Spellings of POST are
    // brought to upper case; "Get" keeps its own, since method names are case-sensitive in HTTP.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Post", "POST"}, {"post", "POST"}, {"POST", "POST"}, {"PUT", "PUT"}, {"Get", "Get"}};
    for (const auto& [given, sent] : cases) {
        // Clears the requests of the previous pass; without it the count of 1 below would fail
        // from the second case on.
        server.reset();
        auto request = http->send(given, server.url("/pushserver/onelink_click?media_source=XQ_NEW&app_name=Vortane&"));
        ASSERT_TRUE(stepUntilDone(*request)) << given;
        EXPECT_EQ(request->method(), sent);
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1u) << given;
        EXPECT_EQ(requests[0].method, sent);
        EXPECT_EQ(requests[0].query, "media_source=XQ_NEW&app_name=Vortane&");
        // Only the standard POST is what the server accepts on this path.
        EXPECT_EQ(request->statusCode(), sent == "POST" ? 200 : 405) << given;
    }
}

// Server failures end the request with a status and an error text; nothing crashes and the
// client keeps working for the next request.
struct FailureCase {
    // Becomes the last part of the test's name, so it must be unique in the table and keep to
    // letters and digits.
    std::string name;
    ProgrammedReply reply;
    double timeoutSeconds;
    int status;
    bool networkError;
    // Part of the expected error text; empty means that the request must succeed, and this choice
    // steers the test body.
    std::string errorFragment;
    std::string body;
};

// HttpTest already derives from the gtest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second copy of that base.
class HttpFailureTest : public HttpTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(HttpFailureTest, SurfacesAsStatusAndError) {
    const FailureCase& c = GetParam();
    server.program("/event/", c.reply);
    auto request = http->send("POST", server.url("/event/"), "{}", {{"Content-Type", "application/json"}},
                              c.timeoutSeconds);
    ASSERT_TRUE(stepUntilDone(*request));
    EXPECT_EQ(request->statusCode(), c.status);
    EXPECT_EQ(request->isNetworkError(), c.networkError);
    EXPECT_EQ(request->succeeded(), c.errorFragment.empty());
    if (c.errorFragment.empty())
        EXPECT_EQ(request->error(), "");
    else
        EXPECT_NE(request->error().find(c.errorFragment), std::string::npos) << request->error();
    EXPECT_EQ(request->body(), c.body);
    EXPECT_EQ(server.requestsTo("/event/").size(), 1u) << "sent once, never retried";

    auto next = http->get(server.url("/event/country/"));
    ASSERT_TRUE(stepUntilDone(*next));
    EXPECT_EQ(next->statusCode(), 200);
}

// A 500 and a dropped connection differ: the first keeps status and body as an HTTP error, the
// second has status 0 and is a network error. The client does not judge content, so HTML with a
// 200 succeeds. The two slow rows differ in their limits: 300 ms with no limit of its own arrives,
// while 3000 ms against 0.2 s ends in a timeout.
INSTANTIATE_TEST_SUITE_P(
    Http, HttpFailureTest,
    testing::Values(
        FailureCase{"ServerError", {.status = 500, .body = "boom"}, 0.0, 500, false, "HTTP 500 Internal Server Error", "boom"},
        FailureCase{"DroppedConnection", {.drop = true}, 0.0, 0, true, "Server returned nothing", ""},
        FailureCase{"NotJson", {.body = "<html>not json</html>", .contentType = "text/html"}, 0.0, 200, false, "",
                    "<html>not json</html>"},
        FailureCase{"SlowReplyWithoutTimeout", {.body = "late", .delayMs = 300}, 0.0, 200, false, "", "late"},
        FailureCase{"SlowReplyPastTimeout", {.body = "late", .delayMs = 3000}, 0.2, 0, true, "Timeout", ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(HttpTest, ARefusedConnectionIsANetworkError) {
    const std::string address = server.url("/event/");
    server.stop();  // nothing listens on the port now
    auto request = http->post(address, "{}");
    ASSERT_TRUE(stepUntilDone(*request));
    EXPECT_EQ(request->statusCode(), 0);
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_NE(request->error().find("connect"), std::string::npos) << request->error();
}

TEST_F(HttpTest, AddressesWithoutAHostOrWithUnsafePartsAreNotSent) {
    struct Case {
        std::string method, url;
        engine::HttpHeaders headers;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"POST", "", {}, "no server host"},
        {"POST", "/event/", {}, "no server host"},
        {"Post", "/pushserver/onelink_click?media_source=XQ_NEW&app_name=Vortane&SECRET-ADID", {}, "no server host"},
        {"GET", "http:///event/country/", {}, "no server host"},
        {"GET", "file://localhost/etc/passwd", {}, "only http and https"},
        {"POST", server.url("/event/"), {{"X-Bad", "a\r\nInjected: yes"}}, "not valid"},
        {"PO ST", server.url("/event/"), {}, "not a valid method"},
    };
    // At Info the capture also sees lines below a warning, so the count of one line per request
    // covers those too.
    engine::log::setMinimumLevel(engine::LogLevel::Info);
    for (const auto& c : cases) {
        engine::LogCapture capture;
        auto request = http->send(c.method, c.url, "{}", c.headers);
        EXPECT_TRUE(request->isDone()) << c.url << ": finished at once, without a frame";
        EXPECT_TRUE(request->isNetworkError());
        EXPECT_EQ(request->statusCode(), 0);
        EXPECT_NE(request->error().find(c.reason), std::string::npos) << request->error();
        ASSERT_EQ(capture.lines.size(), 1u) << c.url;
        EXPECT_NE(capture.lines[0].text.find("not sent"), std::string::npos) << capture.lines[0].text;
        EXPECT_EQ(capture.lines[0].text.find("SECRET-ADID"), std::string::npos) << "queries never reach the log";
    }
    engine::log::setMinimumLevel(engine::LogLevel::Warning);
    EXPECT_EQ(http->activeCount(), 0u);
    EXPECT_TRUE(server.requests().empty());
}

// Runs two requests in a row from a routine and stores what it sees, so the test can check the
// state at the moment of resuming.
class Caller : public engine::Component {
    ENGINE_COMPONENT(Caller)
public:
    // The address is taken by value because the routine goes on after the call returns, when a
    // temporary passed by reference would be gone. The client is a reference and must outlive the
    // routine.
    engine::Routine fetch(engine::Http& http, std::string address) {
        auto request = http.get(address);
        co_await engine::waitFor(request);
        resumedWhenDone = request->isDone();
        status = request->statusCode();
        body = request->body();
        const engine::HttpFields fields = {{"a", "1"}};
        co_await engine::waitFor(http.postForm(address + "?again", fields));
        secondDone = true;
    }
    bool resumedWhenDone = false;
    bool secondDone = false;
    // -1 is neither a reply status nor the 0 of a failed request, so it means that the routine has
    // not got past its first wait.
    int status = -1;
    std::string body;
};

TEST_F(HttpTest, ARoutineAwaitingARequestResumesOnceItCompletes) {
    auto* caller = world.createObject("Caller")->addComponent<Caller>();
    caller->startRoutine(caller->fetch(*http, server.url("/rank_server/api/get_rank/")));
    EXPECT_EQ(caller->status, -1) << "a request never completes inside the call that sends it";
    ASSERT_TRUE(stepUntil([&] { return caller->secondDone; }));
    EXPECT_TRUE(caller->resumedWhenDone);
    EXPECT_EQ(caller->status, 405) << "the ranking list is a POST";
    EXPECT_NE(caller->body.find("method not allowed"), std::string::npos);
    EXPECT_EQ(server.requests().size(), 2u);
}

// ---- Limits: reply size, time, redirects ------------------------------------------------------

TEST(HttpLimitsTest, EveryClientStartsWithACapATimeLimitAndAConnectLimit) {
    engine::Http http;
    EXPECT_EQ(http.limits().maxReplyBytes, 1024u * 1024u);
    EXPECT_DOUBLE_EQ(http.limits().timeoutSeconds, 15.0);
    EXPECT_DOUBLE_EQ(http.limits().connectTimeoutSeconds, 5.0);
    http.setDefaultTimeoutSeconds(0.0);  // "no limit" is not on offer any more
    EXPECT_DOUBLE_EQ(http.defaultTimeoutSeconds(), 15.0);
}

TEST(HttpLimitsTest, SettingsSetTheLimitsAndBadValuesKeepTheDefaults) {
    struct Case {
        std::string net;  // the "net" object of the settings, or "" for none
        std::size_t maxReplyBytes;
        double timeout;
        double connectTimeout;
        int warnings;
    };
    // Each unusable value costs one warning and leaves the default in place: a string, zero, a
    // negative, a fraction of a byte, null, a boolean or a number too large. A key left out is no
    // error, so the last row has two warnings and not three.
    const std::vector<Case> cases = {
        {"", 1048576, 15.0, 5.0, 0},
        {R"({"max_reply_bytes":4096,"timeout_seconds":2.5,"connect_timeout_seconds":1})", 4096, 2.5, 1.0, 0},
        {R"({"max_reply_bytes":"big","timeout_seconds":0,"connect_timeout_seconds":-3})", 1048576, 15.0, 5.0, 3},
        {R"({"max_reply_bytes":1.5,"timeout_seconds":1e300,"connect_timeout_seconds":null})", 1048576, 15.0, 5.0, 3},
        {R"({"max_reply_bytes":1e12,"timeout_seconds":true})", 1048576, 15.0, 5.0, 2},
    };
    for (const auto& c : cases) {
        engine::Settings settings;
        if (!c.net.empty()) settings.set("net", engine::Json::parse(c.net));
        engine::LogCapture capture;
        const engine::HttpLimits limits = engine::HttpLimits::fromSettings(settings);
        EXPECT_EQ(limits.maxReplyBytes, c.maxReplyBytes) << c.net;
        EXPECT_DOUBLE_EQ(limits.timeoutSeconds, c.timeout) << c.net;
        EXPECT_DOUBLE_EQ(limits.connectTimeoutSeconds, c.connectTimeout) << c.net;
        EXPECT_EQ(capture.count("settings: 'net."), c.warnings) << c.net;
    }
}

// Runs frames until `request` is done, noting the slowest frame and the most body held.
struct FrameWatch {
    // Filled, like the frame count, by the loop of the reply size test; watch() records only the
    // bytes held.
    double slowestFrameSeconds = 0.0;
    std::int64_t mostBytesHeld = 0;
    int frames = 0;
};

class HttpLimitTest : public HttpTest {
protected:
    // The condition doubles as the probe: it notes the bytes held before it tells whether to stop.
    // Running out of frames also returns, so callers must check isDone() themselves.
    FrameWatch watch(const engine::HttpRequest& request, int maxFrames = 3000) {
        FrameWatch w;
        stepUntil(
            [&] {
                w.mostBytesHeld = std::max(w.mostBytesHeld, request.downloadedBytes());
                return request.isDone();
            },
            maxFrames);
        return w;
    }
    // One frame's wall time, the frame the loop would have drawn.
    double timedStep() {
        const auto start = std::chrono::steady_clock::now();
        world.step(1.0 / 60.0);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

struct SizeCase {
    std::string name;
    ProgrammedReply reply;
    std::size_t cap;
    bool succeeds;
};

class HttpReplySizeTest : public HttpLimitTest, public testing::WithParamInterface<SizeCase> {};

// A reply past the cap is cut off as soon as the cap is passed: memory stays at the cap, the
// request fails with one log line, and nothing of the body is handed on.
TEST_P(HttpReplySizeTest, ARepliesPastTheCapIsCutOffWithOneLogLine) {
    const SizeCase& c = GetParam();
    http->setLimits({.maxReplyBytes = c.cap});
    server.program("/event/", c.reply);
    engine::log::setMinimumLevel(engine::LogLevel::Info);
    engine::LogCapture capture;
    auto request = http->post(server.url("/event/"), "{}");
    FrameWatch w;
    // Steps by hand and not through watch() because each frame is timed. The pause of 1 ms gives
    // the server time to send; without it 3000 frames could run out before the reply is there.
    while (!request->isDone() && w.frames < 3000) {
        w.slowestFrameSeconds = std::max(w.slowestFrameSeconds, timedStep());
        w.mostBytesHeld = std::max(w.mostBytesHeld, request->downloadedBytes());
        ++w.frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine::log::setMinimumLevel(engine::LogLevel::Warning);
    ASSERT_TRUE(request->isDone());
    EXPECT_LE(w.mostBytesHeld, static_cast<std::int64_t>(c.cap));
    EXPECT_LT(w.slowestFrameSeconds, 0.5) << "a transfer never holds up a frame";
    EXPECT_EQ(request->succeeded(), c.succeeds) << request->error();
    if (c.succeeds) {
        EXPECT_EQ(request->body().size(), c.reply.body.size());
        EXPECT_EQ(capture.count("larger than"), 0);
    } else {
        // A reply cut off by the client counts as a network error with status 0, although the
        // server had begun to answer.
        EXPECT_TRUE(request->isNetworkError());
        EXPECT_EQ(request->statusCode(), 0);
        EXPECT_TRUE(request->body().empty());
        EXPECT_NE(request->error().find("larger than " + std::to_string(c.cap) + " bytes"), std::string::npos)
            << request->error();
        EXPECT_EQ(capture.count("cut off"), 1);
    }
    EXPECT_EQ(http->activeCount(), 0u);
}

// The last two rows fix the border: 4097 bytes against 4096 fail, exactly 4096 succeed. Chunks of
// 1000 step over the cap without landing on it, as four make 4000 and five make 5000. The
// announced length is 2 to the power of 31, one more than a signed 32-bit integer holds.
INSTANTIATE_TEST_SUITE_P(
    Http, HttpReplySizeTest,
    testing::Values(SizeCase{"EndlessReplyAtTheDefaultCap", {.endless = true}, 1024 * 1024, false},
                    SizeCase{"EndlessReplyAtASmallCap", {.endless = true, .chunkBytes = 1000}, 4096, false},
                    SizeCase{"AnnouncedTwoGigabytes", {.endless = true, .announceLength = 2147483648LL}, 1024 * 1024,
                             false},
                    SizeCase{"OneByteOverTheCap", {.body = std::string(4097, 'a')}, 4096, false},
                    SizeCase{"ExactlyTheCap", {.body = std::string(4096, 'a')}, 4096, true}),
    [](const auto& info) { return info.param.name; });

// The time limit covers the whole exchange: a reply that keeps trickling in, which never goes
// quiet long enough for an idle limit, still ends. A request without its own limit gets the
// client's.
TEST_F(HttpLimitTest, ATricklingReplyEndsAtTheTimeLimit) {
    // One byte every 20 ms is about 20 bytes in the 0.4 s allowed, far below the size cap, so only
    // the time limit can end it.
    server.program("/event/", {.endless = true, .chunkBytes = 1, .intervalMs = 20});
    http->setDefaultTimeoutSeconds(0.4);
    const auto start = std::chrono::steady_clock::now();
    auto request = http->post(server.url("/event/"), "{}");
    watch(*request);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_NE(request->error().find("Timeout"), std::string::npos) << request->error();
    EXPECT_EQ(request->statusCode(), 0);
    EXPECT_TRUE(request->body().empty()) << "a partial body is not handed on";
    EXPECT_LT(seconds, 5.0);
}

// A server that takes the connection into its backlog but never accepts: connecting stalls.
// The connect limit ends it long before the total limit.
TEST_F(HttpLimitTest, AConnectionThatNeverCompletesEndsAtTheConnectLimit) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is left at 0, so the system picks a free one, and getsockname reads back which.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    // Fill the backlog so that further handshakes go unanswered.
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, so connect returns at once even when no answer comes; a blocking socket
        // could hang the test here.
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers.push_back(s);
    }
    // The two limits lie far apart, 0.3 s against 10 s, so that the elapsed time shows which one
    // ended the request.
    http->setLimits({.timeoutSeconds = 10.0, .connectTimeoutSeconds = 0.3});
    const auto start = std::chrono::steady_clock::now();
    auto request = http->get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/event/country/");
    watch(*request);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Closed ahead of the assertions below, since a fatal one would leave the test without closing
    // them.
    for (int s : fillers) ::close(s);
    ::close(listener);
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_NE(request->error().find("Timeout"), std::string::npos) << request->error();
    EXPECT_LT(seconds, 5.0) << "ended by the connect limit, not the total one";
}

// A redirect is the request's error path: the request and its body never go anywhere else.
TEST_F(HttpLimitTest, RedirectsAreNotFollowed) {
    vortane::test::TestServer elsewhere;
    std::string error;
    ASSERT_TRUE(elsewhere.start(error)) << error;
    // With 307 and 308 a client that follows must repeat the method and the body, so these would
    // carry the body to the other server.
    for (int status : {301, 302, 303, 307, 308}) {
        server.reset();
        server.program("/event/", {.status = status, .headers = {{"Location", elsewhere.url("/event/")}}});
        auto request = http->post(server.url("/event/"), R"({"secret":"body"})", {{"Content-Type", "application/json"}});
        ASSERT_TRUE(stepUntilDone(*request)) << status;
        EXPECT_EQ(request->statusCode(), status);
        EXPECT_FALSE(request->succeeded()) << status;
        EXPECT_TRUE(request->isHttpError()) << status;
        EXPECT_NE(request->error().find("redirect not followed"), std::string::npos) << request->error();
        EXPECT_EQ(server.requestsTo("/event/").size(), 1u) << status;
    }
    EXPECT_TRUE(elsewhere.requests().empty()) << "nothing reached the other host";
}

}  // namespace
