// The command-line flags of the game binary. An input is the argument list,
// one argument per line. Flags that pass must leave values the run can use.
#include <cmath>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/runtime/LaunchOptions.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/Harnesses.h"

int FuzzLaunchOptions(const uint8_t* data, size_t size) {
    const std::string input = fuzz::Text(data, size);
    std::vector<std::string> args{"sabrewild"};
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        args.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const char*> argv;
    for (const auto& a : args)
        argv.push_back(a.c_str());

    engine::LaunchOptions options;
    GameOptions game;
    engine::OptionParser parser("sabrewild", "fuzzing");
    engine::AddEngineOptions(parser, options);
    AddGameOptions(parser, game);
    auto exit = parser.Parse(static_cast<int>(argv.size()), argv.data());
    if (exit && *exit != 0 && *exit != 2) fuzz::Fail("exit code " + std::to_string(*exit));
    if (exit) return 0;
    // 0 means "measured"; any other step must be a real number of seconds in (0, 1].
    if (options.dt != 0.0 && !(std::isfinite(options.dt) && options.dt > 0.0 && options.dt <= 1.0))
        fuzz::Fail("a frame step of " + std::to_string(options.dt) + " s was accepted");
    if (options.frames < -1) fuzz::Fail("a negative frame count was accepted");
    for (const auto& list : {options.screenshotsAt, options.dumpsAt}) {
        for (const auto& [frame, path] : list) {
            if (frame < 1) fuzz::Fail("a frame number below 1 was accepted");
        }
    }
    return 0;
}
