// Numbers on the command line and in scripts are taken only when they are plain, finite and in
// range; anything else stops the run before it starts (exit code 2).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/EngineActions.h"
#include "engine/runtime/LaunchOptions.h"
#include "engine/runtime/Script.h"
#include "tests/support/LogCapture.h"

namespace {

// Returns what the parser returns: 2 for refused arguments, nullopt when the run may go on. The
// program name goes in front because the parser gets a normal argv, whose first entry is the
// program. The argv pointers lead into the strings of args, so args must not change once they are
// collected.
std::optional<int> ParseFlags(std::vector<std::string> args, engine::LaunchOptions& options) {
    engine::OptionParser parser("sabrewild", "test");
    engine::AddEngineOptions(parser, options);
    args.insert(args.begin(), "sabrewild");
    std::vector<const char*> argv;
    for (const auto& a : args)
        argv.push_back(a.c_str());
    return parser.Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(FlagValues, NumbersThatAreNotPlainFiniteNumbersInRangeAreRefused) {
    // Several values would pass a careless conversion: 18446744073709551616 is 2^64, one more than
    // a 64-bit seed holds, and 4294968576 is 2^32 + 1280, which cut to 32 bits would look like a
    // width of 1280. 1e-400 is too small for a double and would turn into 0.
    const std::vector<std::vector<std::string>> bad = {
        {"--dt", "nan"},
        {"--dt", "-nan"},
        {"--dt", "inf"},
        {"--dt", "infinity"},
        {"--dt", "1e-400"},
        {"--dt", "0.5s"},
        {"--frames", "99999999999999999999"},
        {"--frames", "1e3"},
        {"--frames", "-1"},
        {"--seed", "-1"},
        {"--seed", "18446744073709551616"},
        {"--seed", "nan"},
        {"--window", "nanx720"},
        {"--window", "4294968576x720"},
        {"--screenshot-at", "nan:x.png"},
        {"--screenshot-at", "99999999999999999999:x.png"},
        {"--dump-at", "-1:x.json"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        engine::LaunchOptions options;
        EXPECT_EQ(ParseFlags(args, options), 2);
    }
    // The accepted side of the same limits: zero frames, the largest 64-bit seed (2^64 - 1) and a
    // height of 8192 all parse.
    engine::LaunchOptions options;
    EXPECT_EQ(ParseFlags({"--dt", "0.05", "--frames", "0", "--seed", "18446744073709551615", "--window",
                          "16x8192", "--dump-at", "3:x.json"},
                         options),
              std::nullopt);
    EXPECT_DOUBLE_EQ(options.dt, 0.05);
    EXPECT_EQ(options.seed, 18446744073709551615u);
    EXPECT_EQ(options.windowHeight, 8192);
}

// Members are built in the order written, and that order matters: input takes engine.time, and the
// constructor body registers the actions only once engine, input and releases exist.
struct ScriptValues : ::testing::Test {
    testsupport::ScopedTempDir dir{"script-values"};
    engine::Engine engine;
    engine::InputSystem& input = engine.AddSystem(std::make_unique<engine::InputSystem>(engine.time));
    engine::PendingReleases releases;
    engine::ScriptActions actions;

    ScriptValues() { engine::AddEngineActions(actions, engine, input, releases); }
    std::optional<engine::Script> Parse(const std::string& text, std::string& error) {
        return engine::Script::Parse(text, "s.txt", actions, error);
    }
};

TEST_F(ScriptValues, PointerAndAxisValuesMustBeFiniteAndNearTheScreen) {
    // 1e39 does not fit in a float, whose largest value is about 3.4e38, while 1e38 does fit and
    // is refused for being far off the screen.
    const char* bad[] = {
        "1 pointer-down nan 5",      "1 pointer-move inf 0",   "1 pointer-up 0 -inf",
        "1 pointer-down 1e38 0",     "1 pointer-move 0 1e39",  "1 pointer-down -2147483648 0",
        "1 pointer-up 12abc 5",      "1 pointer-down 0x10 5",  "1 axis Horizontal nan",
        "1 axis Vertical -infinity", "1 axis Horizontal 0.5x",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        std::string error;
        EXPECT_FALSE(Parse(line, error));
        // Searching backwards from position 0 can match only at the very start, so the message has
        // to open with the script's name and line.
        EXPECT_EQ(error.rfind("s.txt:1: ", 0), 0u) << error;
    }
    std::string error;
    auto ok = Parse("1 pointer-down -20.5 1e3\n2 pointer-up 1280 720\n3 axis Horizontal -1\n", error);
    ASSERT_TRUE(ok) << error;
    // The script's actions for a frame run before the engine's frame. After frame 1, -20.5 has
    // become -21, where dropping the fraction would give -20.
    for (int64_t frame = 1; frame <= 3; ++frame) {
        ok->RunFrame(frame, actions);
        engine.RunFrame(1.0 / 60);
        if (frame == 1) {
            EXPECT_EQ(input.MousePosition(), glm::vec2(-21, 1000));
        }
    }
    EXPECT_EQ(input.MousePosition(), glm::vec2(1280, 720));
    EXPECT_EQ(input.GetAxis("Horizontal"), -1.0f);
}

TEST_F(ScriptValues, AFolderIsNoScript) {
    std::string error;
    // The folder exists, so a check for existence alone would let it through; the file loaded from
    // inside it below shows that the same loader works.
    EXPECT_FALSE(engine::Script::Load(dir.path, actions, error));
    EXPECT_NE(error.find("cannot read the script " + dir.path.string()), std::string::npos) << error;
    std::ofstream(dir.path / "s.txt") << "2 quit\n";
    EXPECT_TRUE(engine::Script::Load(dir.path / "s.txt", actions, error));
}

}  // namespace
