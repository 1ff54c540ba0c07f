#pragma once
// Shared helpers of the image tests: fixture bytes, pictures encoded by
// SDL_image on the spot, and a log capture.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPaths.h"

namespace imagetest {

inline std::filesystem::path FixtureRoot() {
    return testsupport::FixturesDir() / "image";
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A scratch directory of its own for each test.
inline std::filesystem::path ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::path(::testing::TempDir()) / "sw-image" /
               (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

enum class Encoding { Jpeg, Bmp };

// A w x h picture of one colour, encoded by SDL itself.
inline std::vector<uint8_t> EncodeSolid(Encoding encoding, int w, int h, SDL_Color colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, colour.r, colour.g, colour.b, colour.a));
    auto file = ScratchDir() / (encoding == Encoding::Jpeg ? "solid.jpg" : "solid.bmp");
    const int rc = encoding == Encoding::Jpeg ? IMG_SaveJPG(s, file.string().c_str(), 95)
                                              : SDL_SaveBMP(s, file.string().c_str());
    SDL_FreeSurface(s);
    EXPECT_EQ(rc, 0) << SDL_GetError();
    return ReadBytes(file);
}

using LogCapture = testsupport::LogCapture;

}  // namespace imagetest
