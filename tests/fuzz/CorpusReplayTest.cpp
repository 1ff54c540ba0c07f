// Every seed and every regression input goes through its harness as an
// ordinary test, so a fixed crash stays fixed without a fuzzer build.
// Inputs under pending/ still crash and wait for their fix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/fuzz/Harnesses.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

struct Harness {
    const char* name;  // also the folder of its inputs
    int (*run)(const uint8_t*, size_t);
};

// AllInputs and EveryHarnessHasSeeds both walk this table, so a harness left out of it is neither
// replayed nor reported. A new entry also needs a non-empty folder of its name under corpus/.
constexpr Harness Harnesses[] = {
    {"JsonRead", FuzzJsonRead},           {"PlayerData", FuzzPlayerData},
    {"Receiver", FuzzReceiver},           {"NativeAdData", FuzzNativeAdData},
    {"NativeConfig", FuzzNativeConfig},   {"Script", FuzzScript},
    {"LaunchOptions", FuzzLaunchOptions}, {"Instantiate", FuzzInstantiate},
    {"Animation", FuzzAnimation},         {"Base64", FuzzBase64},
    {"ImageHeader", FuzzImageHeader},
};

fs::path FuzzDir() {
    return testsupport::FixturesDir().parent_path() / "fuzz";
}

struct Input {
    // Points into Harnesses, which lives as long as the process, so copies of an Input stay valid.
    const Harness* harness;
    fs::path file;
    std::string folder;
};

// Test lists name the input by its file, not by its bytes.
void PrintTo(const Input& input, std::ostream* os) {
    *os << input.folder << "/" << input.file.filename().string();
}

std::vector<Input> AllInputs() {
    std::vector<Input> inputs;
    for (const Harness& h : Harnesses) {
        for (const char* folder : {"corpus", "regressions"}) {
            const fs::path dir = FuzzDir() / folder / h.name;
            // directory_iterator throws on a missing folder. A harness without regressions is
            // simply skipped; a missing corpus folder is caught by EveryHarnessHasSeeds.
            if (!fs::is_directory(dir)) continue;
            std::vector<fs::path> files;
            for (const auto& entry : fs::directory_iterator(dir)) {
                if (entry.is_regular_file()) files.push_back(entry.path());
            }
            // Directory order is unspecified, so sorting keeps the test order stable between runs.
            std::sort(files.begin(), files.end());
            for (auto& f : files)
                inputs.push_back({&h, f, folder});
        }
    }
    return inputs;
}

std::string TestName(const ::testing::TestParamInfo<Input>& info) {
    std::string name = std::string(info.param.harness->name) + "_" + info.param.folder + "_" +
                       info.param.file.filename().string();
    // GoogleTest takes only letters, digits and underscores here: corpus/a-b.txt of Script becomes
    // Script_corpus_a_b_txt. Names must also be unique, so two files in one folder must not differ
    // in punctuation alone.
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return name;
}

class FuzzInput : public ::testing::TestWithParam<Input> {};

TEST_P(FuzzInput, PassesItsHarness) {
    std::ifstream in(GetParam().file, std::ios::binary);
    ASSERT_TRUE(in) << GetParam().file;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A harness that finds a broken promise aborts in fuzz::Fail, which ends the run at this input
    // instead of failing this line. An empty file arrives as size 0, possibly with a null pointer.
    EXPECT_EQ(GetParam().harness->run(bytes.data(), bytes.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzInput, ::testing::ValuesIn(AllInputs()), TestName);

TEST(FuzzCorpus, EveryHarnessHasSeeds) {
    for (const Harness& h : Harnesses) {
        const fs::path dir = FuzzDir() / "corpus" / h.name;
        // The folder check comes first because is_empty throws on a missing path.
        EXPECT_TRUE(fs::is_directory(dir) && !fs::is_empty(dir)) << dir;
    }
}

}  // namespace
