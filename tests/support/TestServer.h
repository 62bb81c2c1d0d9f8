#pragma once
// TestServer: runs tests/support/vortane_test_server.py (the stand-in for the event, ranking,
// deep-link and push servers) on 127.0.0.1 and a free port for one test, and talks to its
// control endpoints: what arrived, forget everything, answer a path in a given way.
//
// TestServerTest is the fixture: it starts the server in SetUp (the test is skipped when python3
// is not installed), stops it in TearDown, and steps a world until a request completes.
//
//   TEST_F(TestServerTest, Something) {
//       auto& http = world.addService<engine::Http>();
//       auto request = http.get(server.url("/event/country/"));
//       ASSERT_TRUE(stepUntilDone(*request));
//       EXPECT_EQ(server.requests().at(0).method, "GET");
//   }

#include <gtest/gtest.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/World.h"

namespace vortane::test {

// One request as the server received it.
struct RecordedRequest {
    std::string method;  // exactly as sent ("Post" stays "Post")
    std::string path;    // without the query
    std::string query;   // after "?", still encoded
    engine::HttpHeaders headers;
    std::string body;    // the raw bytes
    // The first header of that name, compared without regard to case.
    std::optional<std::string> header(std::string_view name) const;
};

// How the server answers a path until reset() (any method). Defaults: 200, empty text body.
struct ProgrammedReply {
    int status = 200;
    std::string body{};
    std::string contentType = "text/plain; charset=utf-8";
    int delayMs = 0;
    bool drop = false;  // close the connection without any reply
    engine::HttpHeaders headers{};  // extra reply headers ("Location" for a redirect)
    // An endless body: chunks of `chunkBytes` every `intervalMs` until the client hangs up, with
    // `announceLength` as Content-Length when not negative.
    bool endless = false;
    int chunkBytes = 65536;
    int intervalMs = 0;
    long long announceLength = -1;
};

class TestServer {
public:
    TestServer() = default;
    ~TestServer() { stop(); }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    static bool pythonAvailable();
    // Starts the script and waits (up to 10 s) for the port it chose; false with `error` set when
    // it didn't come up.
    bool start(std::string& error);
    // Closes the script's input (it shuts down on that), then waits for it; kills it after 5 s.
    void stop();
    bool running() const { return pid_ > 0; }

    int port() const { return port_; }
    std::string baseUrl() const;                      // "http://127.0.0.1:<port>"
    std::string url(std::string_view path) const;     // baseUrl() + path

    // Every recorded request in arrival order; each call asks the server (blocking, with its own
    // connection, not the engine's client). Empty, with a test failure, when the server can't
    // be reached.
    std::vector<RecordedRequest> requests();
    std::vector<RecordedRequest> requestsTo(std::string_view path);
    void reset();
    void program(const std::string& path, const ProgrammedReply& reply);

private:
    // A blocking request to a control endpoint: the status (0 on failure) and the body.
    int control(const std::string& method, const std::string& path, const std::string& body, std::string& reply);

    pid_t pid_ = -1;
    int toServer_ = -1;    // the script's standard input
    int fromServer_ = -1;  // the script's standard output
    int port_ = 0;
};

class TestServerTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { server.stop(); }

    // Steps `world` (a frame of 1/60 s at a time, with a 1 ms pause between frames so the
    // server's threads can answer) until `done` is true or `maxFrames` frames have run. True
    // when `done` came true.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 5000);
    bool stepUntilDone(const engine::AsyncOperation& operation, int maxFrames = 5000) {
        return stepUntil([&] { return operation.isDone(); }, maxFrames);
    }

    TestServer server;
    engine::World world;
};

}  // namespace vortane::test
