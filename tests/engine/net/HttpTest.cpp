#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "tests/support/TestServer.h"

namespace {

using vortane::test::ProgrammedReply;

class HttpTest : public vortane::test::TestServerTest {
protected:
    void SetUp() override {
        TestServerTest::SetUp();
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
    const auto& g = requests[0].path == "/event/country/" ? requests[0] : requests[1];
    const auto& p = requests[0].path == "/event/" ? requests[0] : requests[1];
    EXPECT_EQ(g.method, "GET");
    EXPECT_EQ(g.query, "lang=en&x=%20");
    EXPECT_EQ(g.header("X-Game"), "Vortane");
    EXPECT_EQ(g.header("X-Empty"), "");
    EXPECT_EQ(g.body, "");
    EXPECT_EQ(p.method, "POST");
    EXPECT_EQ(p.body, body);
    EXPECT_EQ(p.header("Content-Type"), "application/json");
    EXPECT_EQ(p.header("X-Token"), "a:b c");
    EXPECT_EQ(p.header("Content-Length"), std::to_string(body.size()));
    EXPECT_FALSE(p.header("Expect"));
}

TEST_F(HttpTest, ARawBodyWithoutContentTypeGoesWithoutOne) {
    auto request = http->send("POST", server.url("/event/game_configure/"), R"({"app_name":"x"})");
    ASSERT_TRUE(stepUntilDone(*request));
    EXPECT_EQ(request->body(), R"({"configure": {"CrossPromote": 5}})");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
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
    EXPECT_EQ(requests[0].body,
              "app_name=New+XQ&uid=a%26b%3Dc%2Bd&ad=vortane%3A%2F%2Fopen%3Fx%3D1%26y%3D%E6%88%98&k+e~y=-._~%25");
}

TEST_F(HttpTest, MethodsAreSentAsGivenExceptMixedCasePost) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Post", "POST"}, {"post", "POST"}, {"POST", "POST"}, {"PUT", "PUT"}, {"Get", "Get"}};
    for (const auto& [given, sent] : cases) {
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
    std::string name;
    ProgrammedReply reply;
    double timeoutSeconds;
    int status;
    bool networkError;
    std::string errorFragment;
    std::string body;
};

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

class Caller : public engine::Component {
    ENGINE_COMPONENT(Caller)
public:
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

}  // namespace
