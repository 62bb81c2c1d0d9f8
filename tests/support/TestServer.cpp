/*
 * Runs a Python script as a child process and talks to it over two channels: pipes for its start
 * and end, HTTP for everything between. start() spawns it and reads the port from its first output
 * line, and url() builds addresses from that port, so start() must succeed before any request.
 * control() carries the bookkeeping requests; requests(), reset() and program() check its status
 * with EXPECT, so a failure there marks the test failed but lets it go on. stop() releases the
 * process and both pipes.
 */
#include "tests/support/TestServer.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

extern char** environ;

namespace vortane::test {
namespace {

std::string scriptPath() { return std::string(VORTANE_SOURCE_DIR) + "/tests/support/vortane_test_server.py"; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Two digits make one byte: "4f" gives 4 * 16 + 15 = 79, the letter O. An odd last digit is
// dropped, and a character that is not a hex digit counts as 0.
std::string fromHex(std::string_view hex) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return 0;
    };
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1]));
    return out;
}

// libcurl may call this several times for one body, so it appends. It must return the full byte
// count: any other number makes libcurl abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

}  // namespace

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (equalsIgnoringCase(key, name)) return value;
    return std::nullopt;
}

bool TestServer::pythonAvailable() {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest(path);
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        // For the last entry `colon` is npos, so substr takes all that remains and the loop then
        // breaks. Empty entries are skipped.
        const std::string dir(rest.substr(0, colon));
        if (!dir.empty() && ::access((dir + "/python3").c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return false;
}

bool TestServer::start(std::string& error) {
    stop();
    int input[2];
    int output[2];
    // Close-on-exec keeps the parent's pipe ends out of the child. If the script inherited the
    // write end of its own input, closing toServer_ would never give it end of file. The dup2
    // copies made below lose the flag, so descriptors 0 and 1 do survive into the script.
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) {
        error = "pipe failed";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    const std::string script = scriptPath();
    const char* argv[] = {"python3", script.c_str(), "--host", "127.0.0.1", "--port", "0", "--watch-stdin", nullptr};
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, "python3", &actions, nullptr, const_cast<char* const*>(argv), environ);
    // The child now holds its own copies, so the parent closes the child's ends, started or not.
    // With output[1] left open here, read() could never report end of file after the script died.
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    if (rc != 0) {
        ::close(input[1]);
        ::close(output[0]);
        error = "could not start python3";
        return false;
    }
    // The members are set before the port is known so that stop() can clean up if the wait below
    // fails.
    pid_ = pid;
    toServer_ = input[1];
    fromServer_ = output[0];

    // The first line is "PORT <n>".
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        // Polls in slices of 100 ms so the deadline is checked even while the script is silent.
        // End of file means the script has closed its output, and the loop ends early instead of
        // waiting out the 10 s.
        pollfd p{fromServer_, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buffer[256];
        const ssize_t n = ::read(fromServer_, buffer, sizeof buffer);
        if (n <= 0) break;
        line.append(buffer, static_cast<std::size_t>(n));
    }
    if (line.rfind("PORT ", 0) != 0) {
        error = "the test server did not report its port (got \"" + line + "\")";
        stop();
        return false;
    }
    // Skips the five characters of "PORT "; atoi stops at the newline, so "PORT 40123" gives
    // 40123.
    port_ = std::atoi(line.c_str() + 5);
    return port_ > 0;
}

// Can be called repeatedly, or without a start: each member goes back to its unset value, so a
// second call finds nothing to close or wait for.
void TestServer::stop() {
    // Must come before the wait: this end of file is what tells the script to quit, and without it
    // the loop would run to the kill.
    if (toServer_ >= 0) ::close(toServer_);
    toServer_ = -1;
    if (pid_ > 0) {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // With WNOHANG, waitpid returns 0 only while the script still runs. Its process id (now
        // reaped, so no zombie stays) or an error ends the loop.
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    pid_ = -1;
    // Closed only after the script has ended, so that output printed during its shutdown does not
    // hit a broken pipe.
    if (fromServer_ >= 0) ::close(fromServer_);
    fromServer_ = -1;
    port_ = 0;
}

std::string TestServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string TestServer::url(std::string_view path) const { return baseUrl() + std::string(path); }

// Methods other than "POST" go out as curl's default GET, without `body`. The answer is appended
// to `reply`, so callers pass an empty string.
int TestServer::control(const std::string& method, const std::string& path, const std::string& body, std::string& reply) {
    CURL* easy = curl_easy_init();
    if (!easy) return 0;
    const std::string address = url(path);
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &reply);
    if (method == "POST") {
        // curl keeps this pointer without copying, so `body` must live until the transfer ends.
        // The explicit size lets it contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    long status = 0;
    // An HTTP error such as 404 still counts as CURLE_OK here, so its status reaches the caller; 0
    // is left for transfers that failed.
    if (curl_easy_perform(easy) == CURLE_OK) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(easy);
    return static_cast<int>(status);
}

std::vector<RecordedRequest> TestServer::requests() {
    std::string reply;
    const int status = control("GET", "/__requests", "", reply);
    EXPECT_EQ(status, 200) << "the test server's record could not be read";
    std::vector<RecordedRequest> out;
    auto parsed = engine::parseJson(reply);
    // A reply that can't be parsed gives an empty list.
    if (!parsed || !parsed->contains("requests")) return out;
    for (const auto& r : (*parsed)["requests"]) {
        RecordedRequest record;
        record.method = r.value("method", "");
        record.path = r.value("path", "");
        record.query = r.value("query", "");
        // Each header arrives as a [name, value] pair, so repeated names and their order are kept.
        for (const auto& h : r["headers"]) record.headers.emplace_back(h[0].get<std::string>(), h[1].get<std::string>());
        // The body travels as hex because JSON strings can't carry arbitrary bytes.
        record.body = fromHex(r.value("body_hex", ""));
        out.push_back(std::move(record));
    }
    return out;
}

std::vector<RecordedRequest> TestServer::requestsTo(std::string_view path) {
    auto all = requests();
    // The match is exact and ignores the query: "/a" does not select "/a/", but does select a
    // request for "/a?x=1".
    std::erase_if(all, [&](const RecordedRequest& r) { return r.path != path; });
    return all;
}

void TestServer::reset() {
    std::string reply;
    EXPECT_EQ(control("POST", "/__reset", "", reply), 200) << "the test server could not be reset";
}

void TestServer::program(const std::string& path, const ProgrammedReply& reply) {
    engine::Json spec = {{"path", path},
                         {"status", reply.status},
                         {"body", reply.body},
                         {"content_type", reply.contentType},
                         {"delay_ms", reply.delayMs},
                         {"drop", reply.drop},
                         {"endless", reply.endless},
                         {"chunk_bytes", reply.chunkBytes},
                         {"interval_ms", reply.intervalMs}};
    // Starts as an array so that a reply without extra headers sends [] and not null.
    engine::Json headers = engine::Json::array();
    for (const auto& [name, value] : reply.headers) headers.push_back({name, value});
    spec["headers"] = std::move(headers);
    // Left out when negative, so the script sees the key only when a length is to be announced, 0
    // included.
    if (reply.announceLength >= 0) spec["announce_length"] = reply.announceLength;
    std::string answer;
    EXPECT_EQ(control("POST", "/__program", engine::dumpJson(spec), answer), 200) << answer;
}

void TestServerTest::SetUp() {
    // A skip or a failed ASSERT in SetUp keeps gtest from running the test body, so tests can rely
    // on a running server.
    if (!TestServer::pythonAvailable()) GTEST_SKIP() << "python3 is not installed: the local test server can't run";
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
}

bool TestServerTest::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        // Checked before the step, so a condition that already holds costs no frame, and again
        // after it, so success skips the pause. The default 5000 frames are about 83 s of world
        // time and at least 5 s of real pauses.
        if (done()) return true;
        world.step(1.0 / 60.0);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace vortane::test
