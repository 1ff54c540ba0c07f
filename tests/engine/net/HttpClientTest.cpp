/*
 * Runs the HTTP client against a local server and checks when, where and in which form results
 * arrive. A request is started with Get or Fetch, the transfer goes on in the background, and the
 * callback runs only when the test thread delivers finished results, through DeliverUntil,
 * DeliverFinished or an engine frame. Tests steer the timing with the server's held and hanging
 * replies and read its request counts, so they wait for conditions and not for fixed times.
 * Callbacks capture locals by reference, which must therefore outlive the delivery.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "LocalHttpServer.h"
#include "NetTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"

namespace {

using nettest::DeliverUntil;
using nettest::Reply;
using ::testing::HasSubstr;

std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// Each test gets a new server and client, so request counts start at zero. Members are destroyed
// in reverse order: the client goes first, while the server still runs.
struct HttpClientTest : ::testing::Test {
    nettest::LocalHttpServer server;
    engine::HttpClient client;
};

TEST_F(HttpClientTest, GetDeliversBodyAndStatusLaterOnTheCallingThread) {
    server.Route("/hello", {200, "hello there"});
    server.Route("/moved", {302, "", {"Location: /hello"}});
    std::vector<engine::HttpResult> results;
    const auto caller = std::this_thread::get_id();
    bool otherThread = false;
    auto collect = [&](engine::HttpResult r) {
        // The |= keeps a single call on a wrong thread visible after later calls on the right one.
        otherThread |= std::this_thread::get_id() != caller;
        results.push_back(std::move(r));
    };
    client.Get(server.Url("/hello"), {}, nullptr, collect);
    client.Get(server.Url("/moved"), {}, nullptr, collect);
    // Holds even if a transfer has already finished, as nothing has been delivered yet; for the
    // same reason both requests still count as pending.
    EXPECT_TRUE(results.empty());  // never inside Get
    EXPECT_EQ(client.PendingCount(), 2u);

    ASSERT_TRUE(DeliverUntil(client, [&] { return results.size() == 2; }));
    EXPECT_FALSE(otherThread);
    EXPECT_EQ(client.PendingCount(), 0u);
    for (const auto& r : results) {
        EXPECT_TRUE(r.Ok()) << r.url << ": " << r.error;
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.body, Bytes("hello there"));
    }
    // One request came directly and one through the redirect from "/moved".
    EXPECT_EQ(server.Requests("/hello"), 2);
}

TEST_F(HttpClientTest, FailuresComeBackAsErrorResults) {
    const std::string big(5000, 'x');
    server.Route("/missing", {404, "gone"});
    server.Route("/slow", Reply::Hanging());
    server.Route("/big", {200, big});
    server.Route("/big-chunked", Reply::Chunked(big));
    server.Route("/to-ftp", {302, "", {"Location: ftp://127.0.0.1/secret"}});
    server.Route("/to-file", {302, "", {"Location: file:///etc/passwd"}});
    server.Route("/loop", {302, "", {"Location: /loop"}});

    engine::HttpOptions fast;
    fast.timeoutSeconds = 0.3;
    engine::HttpOptions small;
    small.maxBodyBytes = 1000;
    // Status 0 stands for requests that got no response head: the timeout and the refused schemes.
    // Where a head did arrive, its status stays beside the error, so an oversized body still
    // reports 200 and a refused redirect 302. The big body is sent both with a Content-Length and
    // in chunks, as a chunked one does not tell its size in advance.
    const struct {
        std::string url;
        engine::HttpOptions options;
        int status;
        const char* error;
    } cases[] = {
        {server.Url("/missing"), {}, 404, "HTTP status 404"},
        {server.Url("/slow"), fast, 0, "timed out"},
        {server.Url("/big"), small, 200, "larger than 1000 bytes"},
        {server.Url("/big-chunked"), small, 200, "larger than 1000 bytes"},
        {server.Url("/to-ftp"), {}, 302, "\"ftp\" not supported"},
        {server.Url("/to-file"), {}, 302, "\"file\" not supported"},
        {server.Url("/loop"), {}, 302, "redirects"},
        {"ftp://127.0.0.1:" + std::to_string(server.Port()) + "/x", {}, 0, "only http and https"},
        {"file:///etc/passwd", {}, 0, "only http and https"},
        {"127.0.0.1/no-scheme", {}, 0, "only http and https"},
    };
    // Keyed by the URL that was asked for, which the result keeps even after redirects. The URLs
    // in the table must differ, or the map never reaches the size awaited below.
    std::map<std::string, engine::HttpResult> results;
    for (const auto& c : cases) {
        client.Get(c.url, c.options, nullptr, [&results](engine::HttpResult r) { results[r.url] = r; });
    }
    ASSERT_TRUE(DeliverUntil(client, [&] { return results.size() == std::size(cases); }));
    for (const auto& c : cases) {
        const auto& r = results[c.url];
        EXPECT_FALSE(r.Ok()) << c.url;
        EXPECT_EQ(r.status, c.status) << c.url << ": " << r.error;
        EXPECT_THAT(r.error, HasSubstr(c.error)) << c.url;
        // An error status keeps the body the server sent, while the other failures hand over none.
        if (c.status == 404) {
            EXPECT_EQ(r.body, Bytes("gone"));
        } else {
            EXPECT_TRUE(r.body.empty()) << c.url;
        }
    }
    // Exactly at the size limit is fine.
    small.maxBodyBytes = big.size();
    // Chunked again, so the limit of 5000 is met by the bytes that arrive and not by a declared
    // length. The earlier cases hold their own copies of the options, so raising the limit does
    // not touch them.
    std::optional<engine::HttpResult> atLimit;
    client.Get(server.Url("/big-chunked"), small, nullptr, [&](engine::HttpResult r) { atLimit = r; });
    ASSERT_TRUE(DeliverUntil(client, [&] { return atLimit.has_value(); }));
    EXPECT_TRUE(atLimit->Ok()) << atLimit->error;
    EXPECT_EQ(atLimit->body.size(), big.size());
    // A redirect loop stops after a few hops.
    EXPECT_LE(server.Requests("/loop"), 10);
}

// The third argument ties a request to an object's lifetime; nullptr ties it to nothing. Results
// are delivered only inside DeliverUntil, so the object is surely gone before its callback could
// run, however fast the transfer was.
TEST_F(HttpClientTest, RequestsOfAGoneRequesterAreDroppedOthersStillArrive) {
    server.Route("/a", {200, "a"});
    auto gone = std::make_unique<engine::Object>();
    engine::Object stays;
    int goneCalls = 0;
    std::vector<std::string> arrived;
    client.Get(server.Url("/a"), {}, gone.get(), [&](engine::HttpResult) { ++goneCalls; });
    client.Get(server.Url("/a"), {}, &stays, [&](engine::HttpResult r) { arrived.push_back(r.url); });
    client.Get(server.Url("/a"), {}, nullptr, [&](engine::HttpResult r) { arrived.push_back(r.url); });
    gone.reset();
    // Waits for the pending count and not for two arrivals, so the dropped request is settled too
    // before goneCalls is checked.
    ASSERT_TRUE(DeliverUntil(client, [&] { return client.PendingCount() == 0; }));
    EXPECT_EQ(goneCalls, 0);
    EXPECT_EQ(arrived.size(), 2u);
}

TEST_F(HttpClientTest, CallbacksMayAskForMoreAndAThrowingCallbackLosesNothing) {
    server.Route("/a", {200, "a"});
    std::vector<std::string> order;
    client.Get(server.Url("/a"), {}, nullptr, [&](engine::HttpResult) {
        order.push_back("first");
        // Starts a request while the client is in the middle of delivering, which must neither
        // deadlock nor lose the new one.
        client.Get(server.Url("/a"), {}, nullptr, [&](engine::HttpResult) { order.push_back("second"); });
    });
    ASSERT_TRUE(DeliverUntil(client, [&] { return order.size() == 2; }));

    int calls = 0;
    for (int i = 0; i < 3; ++i) {
        client.Get(server.Url("/a"), {}, nullptr, [&](engine::HttpResult) {
            if (++calls == 1) throw std::runtime_error("callback failed");
        });
    }
    // Two requests from the first half plus these three make 5.
    ASSERT_TRUE(nettest::WaitUntil([&] { return server.Requests("/a") == 5; }));
    bool threw = false;
    // Delivers by hand because the exception leaves DeliverFinished and has to be caught on each
    // round. The throwing call is counted before it throws, so 3 is reached only if the results
    // behind it survive.
    ASSERT_TRUE(nettest::WaitUntil([&] {
        try {
            client.DeliverFinished();
        } catch (const std::runtime_error&) {
            threw = true;
        }
        return calls == 3;
    }));
    EXPECT_TRUE(threw);
}

TEST_F(HttpClientTest, ASlowTransferOrPrepareStepHoldsBackNoOtherResult) {
    // "/late" is answered only once "/early" has been, and early's prepare step waits until
    // late's result has reached the main thread: run one after the other, neither arrives.
    server.Route("/early", {200, "early"});
    // The server opens the gate "/early" once it has sent that answer completely.
    server.Route("/late", Reply::HeldUntil("/early", "late"));
    std::atomic<bool> lateArrived{false};
    std::vector<std::string> order;
    // The first callback prepares a value away from the main thread, and the second receives it on
    // delivery. Run on the main thread, the wait below would block the very delivery that ends it.
    client.Fetch<std::string>(
        server.Url("/early"), {}, nullptr,
        [&](engine::HttpResult r) {
            // Returns at once if the flag is already true, so it does not matter which side gets
            // here first.
            lateArrived.wait(false);
            return std::string(r.body.begin(), r.body.end());
        },
        [&](std::string body) { order.push_back(body); });
    client.Get(server.Url("/late"), {}, nullptr, [&](engine::HttpResult r) {
        order.push_back(std::string(r.body.begin(), r.body.end()));
        lateArrived = true;
        lateArrived.notify_all();
    });
    // Kept in a variable, because a failing ASSERT here would leave the test before the waiting
    // step is released.
    const bool both = DeliverUntil(client, [&] { return order.size() == 2; });
    lateArrived = true;  // frees a stuck prepare step, so the client can close
    lateArrived.notify_all();
    ASSERT_TRUE(both);
    EXPECT_EQ(order, (std::vector<std::string>{"late", "early"}));
}

TEST(HttpClientBound, TransfersBeyondTheBoundWaitForAFreeSlotInTurn) {
    nettest::LocalHttpServer server;
    // "go" is no path, so this gate opens only through the Open call below.
    server.Route("/held", Reply::HeldUntil("go", "held"));
    server.Route("/next", {200, "next"});
    engine::HttpClient client(2);
    std::vector<std::string> arrived;
    auto collect = [&](engine::HttpResult r) { arrived.push_back(r.url); };
    client.Get(server.Url("/held"), {}, nullptr, collect);
    client.Get(server.Url("/held"), {}, nullptr, collect);
    client.Get(server.Url("/next"), {}, nullptr, collect);
    // The sum reaches 3 once the client has taken in all the requests, and two hits on "/held"
    // show that both slots are really in use. Checking earlier could find "/next" unasked merely
    // because nothing had started.
    ASSERT_TRUE(nettest::WaitUntil([&] {
        return client.RunningTransfers() + client.QueuedTransfers() == 3 && server.Requests("/held") == 2;
    }));
    EXPECT_EQ(client.RunningTransfers(), 2u);
    EXPECT_EQ(client.QueuedTransfers(), 1u);
    EXPECT_EQ(server.Requests("/next"), 0);

    server.Open("go");
    ASSERT_TRUE(DeliverUntil(client, [&] { return arrived.size() == 3; }));
    EXPECT_EQ(server.Requests("/next"), 1);
    // The worker publishes its load after it hands the results over.
    EXPECT_TRUE(
        nettest::WaitUntil([&] { return client.RunningTransfers() + client.QueuedTransfers() == 0; }));
}

TEST(HttpClientLifetime, DestroyingTheClientAbortsTransfersAtOnce) {
    nettest::LocalHttpServer server;
    server.Route("/slow", Reply::Hanging());
    bool called = false;
    auto client = std::make_unique<engine::HttpClient>();
    engine::HttpOptions patient;
    // Far longer than the test waits, so a closed connection can only come from destroying the
    // client.
    patient.timeoutSeconds = 600;
    client->Get(server.Url("/slow"), patient, nullptr, [&](engine::HttpResult) { called = true; });
    client->Get(server.Url("/slow"), patient, nullptr, [&](engine::HttpResult) { called = true; });
    // Both requests must have reached the server first, or there would be no open connection to
    // abort.
    ASSERT_TRUE(nettest::WaitUntil([&] { return server.Requests("/slow") == 2; }));
    client.reset();
    // The connections closed: the transfers were aborted, not left running.
    EXPECT_TRUE(nettest::WaitUntil([&] { return server.Abandoned() == 2; }));
    EXPECT_FALSE(called);
}

// Nothing here calls DeliverFinished: the result has to arrive through RunFrame alone. The engine
// owns the client and hands back a reference. A failed result leaves the flag false, so it ends as
// a timeout.
TEST(HttpClientLifetime, AsAFrameSystemItDeliversAtTheStartOfAFrame) {
    nettest::LocalHttpServer server;
    server.Route("/a", {200, "a"});
    engine::Engine engine;
    auto& client = engine.AddSystem(std::make_unique<engine::HttpClient>());
    bool delivered = false;
    client.Get(server.Url("/a"), {}, nullptr, [&](engine::HttpResult r) { delivered = r.Ok(); });
    ASSERT_TRUE(nettest::WaitUntil([&] {
        engine.RunFrame(1.0 / 60);
        return delivered;
    }));
}

}  // namespace
