// The sample ad server under clients that are slow, idle or never read: each is held to its own
// deadlines and none of them keeps a normal client waiting. Every client here is on 127.0.0.1 and
// made slow by the test itself; each read is bounded, so a server that stalls fails the test.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "channel/LocalAdServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Loopback.h"

namespace {

using namespace std::chrono_literals;

constexpr size_t BigPicture = 8u * 1024 * 1024;

struct Client {
    int fd = -1;

    // receiveBuffer > 0 keeps the client's window small, so the server cannot hand it a whole picture.
    explicit Client(int port, int receiveBuffer = 0) {
        fd = testsupport::ConnectLoopback(port, receiveBuffer);
        // A bound on every read: a stalled server fails the test instead of hanging it.
        timeval bound{30, 0};
        if (fd >= 0) setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    }
    ~Client() {
        if (fd >= 0) close(fd);
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    void Send(const std::string& text) const { send(fd, text.data(), text.size(), MSG_NOSIGNAL); }
    // Up to `limit` bytes, or what came before the server closed.
    std::string Read(size_t limit = SIZE_MAX) const {
        std::string out;
        char buffer[16384];
        while (out.size() < limit) {
            const ssize_t n = recv(fd, buffer, std::min(sizeof buffer, limit - out.size()), 0);
            if (n <= 0) break;
            out.append(buffer, static_cast<size_t>(n));
        }
        return out;
    }
    // Waits up to `pace` for the server to close (or answer); true when it has.
    bool Hears(std::chrono::milliseconds pace) const {
        pollfd p{fd, POLLIN, 0};
        return poll(&p, 1, static_cast<int>(pace.count())) > 0;
    }
};

struct AdServerLoad : ::testing::Test {
    testsupport::ScopedTempDir dir{"adserver-load"};
    testsupport::LogCapture log;

    void SetUp() override {
        std::ofstream(dir.path / "Pic.png", std::ios::binary) << "picture bytes";
        std::ofstream(dir.path / "Big.png", std::ios::binary) << std::string(BigPicture, 'b');
    }
};

TEST_F(AdServerLoad, SlowIdleAndNonReadingClientsDoNotHoldUpANormalOne) {
    LocalAdServer server(dir.path, {.head = 60s, .answer = 60s, .connections = 64});
    ASSERT_TRUE(server.Running());
    Client slow(server.Port());
    slow.Send("GET /Pic.png HTTP/1.1\r\nHost: x");  // and nothing more
    std::vector<std::unique_ptr<Client>> idle;
    for (int i = 0; i < 20; ++i)
        idle.push_back(std::make_unique<Client>(server.Port()));
    Client stuck(server.Port(), 16384);
    stuck.Send("GET /Big.png HTTP/1.1\r\n\r\n");  // and never reads

    Client normal(server.Port());
    normal.Send("GET /Pic.png HTTP/1.1\r\nHost: x\r\n\r\n");
    const std::string answer = normal.Read();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\n")) << answer.substr(0, 200);
    EXPECT_TRUE(answer.ends_with("\r\n\r\npicture bytes"));
    // Served beside them, not after them: the slow and the idle clients are still connected.
    EXPECT_FALSE(slow.Hears(0ms));
    for (const auto& c : idle)
        EXPECT_FALSE(c->Hears(0ms));
}

TEST_F(AdServerLoad, EachRequestHasOneDeadlineForItsHeadAndOneForItsAnswer) {
    LocalAdServer server(dir.path, {.head = 300ms, .answer = 300ms, .connections = 64});
    ASSERT_TRUE(server.Running());

    // A head a byte at a time, each byte well inside any per-read timeout: the deadline still ends it.
    Client trickle(server.Port());
    const std::string head = "GET /Pic.png HTTP/1.1\r\nX-Padding: " + std::string(200, 'p');
    size_t sent = 0;
    while (sent < 100 && !trickle.Hears(50ms))
        trickle.Send(head.substr(sent++, 1));
    EXPECT_LT(sent, 100u) << "the server kept waiting for the head";
    EXPECT_EQ(trickle.Read(), "");  // closed, without an answer

    // A client reading a big picture slowly (a piece each pace, so the whole would take at least
    // 1.6 s) is cut off once its answer's time is up.
    Client slowReader(server.Port(), 16384);
    slowReader.Send("GET /Big.png HTTP/1.1\r\n\r\n");
    std::string got;
    for (int step = 0; step < 1000; ++step) {
        poll(nullptr, 0, 50);
        const std::string piece = slowReader.Read(256 * 1024);
        got += piece;
        if (piece.size() < 256 * 1024) break;  // the server closed
    }
    EXPECT_TRUE(got.starts_with("HTTP/1.1 200 OK\r\n"));
    EXPECT_LT(got.size(), BigPicture) << "the whole picture went to a client past its deadline";

    // And the server goes on serving.
    Client normal(server.Port());
    normal.Send("GET /Pic.png HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(normal.Read().ends_with("picture bytes"));
}

TEST_F(AdServerLoad, AClientBeyondTheLimitIsTurnedAwayAtOnce) {
    LocalAdServer server(dir.path, {.head = 60s, .answer = 60s, .connections = 2});
    ASSERT_TRUE(server.Running());
    Client first(server.Port()), second(server.Port());
    Client third(server.Port());
    third.Send("GET /Pic.png HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(third.Read().starts_with("HTTP/1.1 503")) << "a slot was free beyond the limit";
    first.Send("GET /Pic.png HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(first.Read().ends_with("picture bytes"));
}

}  // namespace
