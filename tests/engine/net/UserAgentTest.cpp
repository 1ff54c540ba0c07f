/*
 * Sends one request per case to a local HTTP server and compares the User-Agent the server noted
 * with the one expected.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LocalHttpServer.h"
#include "NetTestSupport.h"
#include "engine/net/HttpClient.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The engine names no game: a request gives the name its client was made with, else a neutral one.
TEST(HttpUserAgent, ARequestGivesTheConfiguredNameElseTheEngineDefault) {
    nettest::LocalHttpServer server;
    server.Route("/who", {200, "ok"});
    struct Case {
        std::optional<std::string> given;
        std::string sent;
    };
    const Case cases[] = {
        {"Tester/2.5 (loopback)", "Tester/2.5 (loopback)"},
        {std::nullopt, engine::HttpClientConfig::DefaultUserAgent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        engine::HttpClientConfig config;
        // For nullopt the field is left alone, so the config's own initial value is what gets
        // sent.
        if (c.given) config.userAgent = *c.given;
        engine::HttpClient client(config);
        // Set only by a successful result: a failed request leaves it false, and the wait then
        // runs to SafetyLimit and fails the assert.
        bool done = false;
        client.Get(server.Url("/who"), {}, nullptr, [&](engine::HttpResult r) { done = r.Ok(); });
        ASSERT_TRUE(nettest::DeliverUntil(client, [&] { return done; }));
        EXPECT_EQ(server.UserAgent("/who"), c.sent);
    }
    EXPECT_THAT(std::string(engine::HttpClientConfig::DefaultUserAgent), Not(HasSubstr("abrewild")));
}

}  // namespace
