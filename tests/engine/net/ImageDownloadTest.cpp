/*
 * Checks engine::DownloadImage from the HTTP reply to the decoded picture. The server sends the
 * bytes of a fixture file or something broken, the client fetches them, and the callback receives
 * an ImageResult with either an image or an error text. The callback runs while the test delivers
 * the client's results, so the fixture's Download keeps delivering until it has fired and then
 * returns the result like a plain function.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "LocalHttpServer.h"
#include "NetTestSupport.h"
#include "engine/net/ImageDownload.h"
#include "tests/support/TestPaths.h"

namespace {

using ::testing::HasSubstr;

// Read in binary mode so the bytes, and the size used for a limit below, match the file exactly.
std::string FixturePng() {
    std::ifstream in(testsupport::FixturesDir() / "image/UI/Quad.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ImageDownloadTest : ::testing::Test {
    nettest::LocalHttpServer server;
    engine::HttpClient client;

    // The callback writes to a local variable, which works because this waits for it before
    // returning. If the wait gives up, the test is marked as failed and an empty result is
    // returned instead of reading an unset optional.
    engine::ImageResult Download(const std::string& path, engine::ImageLimits limits = {}) {
        std::optional<engine::ImageResult> result;
        engine::DownloadImage(
            client, server.Url(path), nullptr, [&](engine::ImageResult r) { result = std::move(r); }, {},
            limits);
        EXPECT_TRUE(nettest::DeliverUntil(client, [&] { return result.has_value(); }));
        return result.value_or(engine::ImageResult{});
    }
};

TEST_F(ImageDownloadTest, AGoodPictureArrivesDecoded) {
    server.Route("/quad.png", {200, FixturePng()});
    auto result = Download("/quad.png");
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.image->Width(), 2);
    // The alpha of 128 shows that partial transparency survives decoding.
    EXPECT_EQ(result.image->PixelAt(1, 1), glm::u8vec4(255, 255, 255, 128));
}

TEST_F(ImageDownloadTest, EveryFailureIsAnErrorNamingTheUrl) {
    const std::string png = FixturePng();
    server.Route("/missing.png", {404, png});  // an error page that happens to be an image
    server.Route("/junk.png", {200, "<html>not a picture</html>"});
    server.Route("/quad.png", {200, png});
    // The limits are bytes, then pixels. One byte less than the file trips the first. For the
    // second, a picture 2 wide with a pixel at (1, 1) has at least 4 pixels, one more than the 3
    // allowed.
    const struct {
        const char* path;
        engine::ImageLimits limits;
        const char* error;
    } cases[] = {
        {"/missing.png", {}, "HTTP status 404"},
        {"/junk.png", {}, "not a PNG or JPEG"},
        {"/quad.png", {png.size() - 1, 100}, "larger than"},
        {"/quad.png", {1000, 3}, "over the limit of 3 pixels"},
    };
    for (const auto& c : cases) {
        auto result = Download(c.path, c.limits);
        EXPECT_FALSE(result) << c.path;
        EXPECT_THAT(result.error, HasSubstr(c.error)) << c.path;
        EXPECT_THAT(result.error, HasSubstr(server.Url(c.path))) << c.path;
    }
}

TEST_F(ImageDownloadTest, AGoneRequesterGetsNothing) {
    server.Route("/quad.png", {200, FixturePng()});
    auto card = std::make_unique<engine::Object>();
    bool called = false;
    engine::DownloadImage(client, server.Url("/quad.png"), card.get(),
                          [&](engine::ImageResult) { called = true; });
    // Gone before the first delivery, so the callback cannot have run earlier.
    card.reset();
    ASSERT_TRUE(nettest::DeliverUntil(client, [&] { return client.PendingCount() == 0; }));
    EXPECT_FALSE(called);
}

}  // namespace
