/*
 * Parses the command line and defines the engine's own options. Options are registered first with
 * Add; Parse then walks the arguments, finds the option by name, settles where its value comes
 * from and passes it to the handler. A handler stores the value and returns nothing, or returns an
 * error text that Parse prints. The engine's handlers write straight into the LaunchOptions given
 * to AddEngineOptions, which must therefore outlive the parser's use.
 */
#include "engine/runtime/LaunchOptions.h"

#include <cstdio>

#include "engine/runtime/ParseNumber.h"

namespace engine {

OptionParser::OptionParser(std::string programName, std::string summaryText)
    : program(std::move(programName)), summary(std::move(summaryText)) {}

// An empty argName makes the option a flag: Help prints no placeholder and Parse refuses a value
// for it.
void OptionParser::Add(std::string name, std::string argName, std::string help, Handler handler) {
    options.push_back({std::move(name), std::move(argName), std::move(help), std::move(handler)});
}

std::string OptionParser::Help() const {
    std::string out = "Usage: " + program + " [options]\n" + summary + "\n\nOptions:\n";
    for (const auto& o : options) {
        std::string left = "  " + o.name + (o.argName.empty() ? "" : " " + o.argName);
        // Pads to 28 columns, so with the space added below the help text starts after 29
        // characters: "  --seed N" has 10 and gets 18 spaces. Longer names are not cut, they push
        // their text to the right. The two fixed lines below are spaced by hand to match.
        if (left.size() < 28) left.resize(28, ' ');
        out += left + " " + o.help + "\n";
    }
    out += "  --help                     show this help and exit\n";
    out += "  --version                  print the version and exit\n";
    return out;
}

// Returns nothing when the program should go on, or else the exit code to leave with: 0 after help
// or version, 2 after a usage error. Arguments take effect from left to right, so those before a
// bad one have already been stored when it fails.
std::optional<int> OptionParser::Parse(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(Help().c_str(), stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("%s %s\n", program.c_str(), version.c_str());
            return 0;
        }
        std::string_view value;
        bool inlineValue = false;
        // Splits at the first '=' only, so "--dump-at=5:a=b.json" gives the name "--dump-at" and
        // the value "5:a=b.json". The flag is kept apart from the value because "--scene=" does
        // carry a value, an empty one, which the handler then rejects.
        if (auto eq = arg.find('='); eq != std::string_view::npos && arg.rfind("--", 0) == 0) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const Option* match = nullptr;
        for (const auto& o : options) {
            // There is no break, so of two options with the same name the one added last wins.
            if (o.name == arg) match = &o;
        }
        if (!match) {
            std::fprintf(stderr, "%s: unknown option '%s' (see --help)\n", program.c_str(), argv[i]);
            return 2;
        }
        if (!match->argName.empty() && !inlineValue) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s: option '%s' needs a value %s\n", program.c_str(),
                             match->name.c_str(), match->argName.c_str());
                return 2;
            }
            // Takes the next word whatever it looks like: in "--frames --headless" the second word
            // becomes the value, and the handler refuses it as a number.
            value = argv[++i];
        } else if (match->argName.empty() && inlineValue) {
            std::fprintf(stderr, "%s: option '%s' takes no value\n", program.c_str(), match->name.c_str());
            return 2;
        }
        if (auto error = match->handler(value)) {
            std::fprintf(stderr, "%s: %s: %s\n", program.c_str(), match->name.c_str(), error->c_str());
            return 2;
        }
    }
    return std::nullopt;
}

namespace {

// "N:PATH" with N >= 1.
std::optional<std::string> ParseFramePath(std::string_view v,
                                          std::vector<std::pair<int64_t, std::filesystem::path>>& out) {
    // The first colon separates, so the path may hold further colons: "12:out/a.png" gives frame
    // 12 and "out/a.png". "12:" is refused for its empty path.
    size_t colon = v.find(':');
    if (colon == std::string_view::npos || colon + 1 >= v.size())
        return "expected FRAME:PATH, got '" + std::string(v) + "'";
    auto n = ParseNumber<int64_t>(v.substr(0, colon));
    // Application counts its frames from 1, so frame 0 would never come up.
    if (!n || *n < 1) return "expected a frame number >= 1 before ':', got '" + std::string(v) + "'";
    out.emplace_back(*n, std::filesystem::path(v.substr(colon + 1)));
    return std::nullopt;
}

}  // namespace

// Repeating an option that holds one value overwrites it: "--seed 3 --seed 5" leaves 5. The asset
// roots, timed screenshots and scene dumps are lists and grow with each use.
void AddEngineOptions(OptionParser& p, LaunchOptions& o) {
    p.Add("--headless", "", "no window: offscreen video, silent audio, fixed frame step",
          [&o](std::string_view) {
              o.headless = true;
              return std::optional<std::string>();
          });
    p.Add("--frames", "N", "run frames 1 to N, then exit with code 0", [&o](std::string_view v) {
        auto n = ParseNumber<int64_t>(v);
        // Zero is allowed and runs no frame at all. A negative count means no limit to
        // Application's loop, so it cannot be asked for here.
        if (!n || *n < 0)
            return std::optional<std::string>("expected a whole number >= 0, got '" + std::string(v) + "'");
        o.frames = *n;
        return std::optional<std::string>();
    });
    p.Add("--dt", "SECONDS", "fixed frame step (headless default 1/60)", [&o](std::string_view v) {
        auto d = ParseNumber<double>(v);
        // Written as a negated range so that a NaN, for which both comparisons are false, is
        // refused too. A step accepted here also makes a windowed run use fixed steps and turns
        // vsync off.
        if (!d || !(*d > 0.0 && *d <= 1.0))
            return std::optional<std::string>("expected seconds in (0, 1], got '" + std::string(v) + "'");
        o.dt = *d;
        return std::optional<std::string>();
    });
    p.Add("--seed", "N", "seed of the random numbers (default 1)", [&o](std::string_view v) {
        auto n = ParseNumber<uint64_t>(v);
        if (!n) return std::optional<std::string>("expected a whole number, got '" + std::string(v) + "'");
        o.seed = *n;
        // Recorded separately, since the number alone cannot tell a given seed from an equal
        // default.
        o.seedGiven = true;
        return std::optional<std::string>();
    });
    p.Add("--data-dir", "DIR", "where the preference store lives (default: XDG data home)",
          [&o](std::string_view v) {
              if (v.empty()) return std::optional<std::string>("expected a directory");
              o.dataDir = std::filesystem::path(v);
              return std::optional<std::string>();
          });
    p.Add("--scene", "NAME", "start in that scene instead of scene 0", [&o](std::string_view v) {
        if (v.empty()) return std::optional<std::string>("expected a scene name");
        o.scene = std::string(v);
        return std::optional<std::string>();
    });
    p.Add("--lang", "en|zh", "language instead of the device's", [&o](std::string_view v) {
        // The match is exact, so "EN" or "en-US" is refused.
        if (v != "en" && v != "zh")
            return std::optional<std::string>("expected en or zh, got '" + std::string(v) + "'");
        o.language = std::string(v);
        return std::optional<std::string>();
    });
    p.Add("--log-file", "PATH", "also write every line of the debug log to this file",
          [&o](std::string_view v) {
              if (v.empty()) return std::optional<std::string>("expected a file path");
              o.logFile = std::filesystem::path(v);
              return std::optional<std::string>();
          });
    p.Add("--verbose", "", "show every debug-log line on the terminal, not only warnings and errors",
          [&o](std::string_view) {
              o.verbose = true;
              return std::optional<std::string>();
          });
    p.Add("--window", "WxH", "window size, also the headless screen (default 1280x720)",
          [&o](std::string_view v) {
              size_t x = v.find('x');
              // Without an 'x' both sides stay empty and the check below refuses the text.
              // "800x600" splits into 800 and 600, and each side must lie within 16 to 8192.
              auto w = x == std::string_view::npos ? std::nullopt : ParseNumber<int>(v.substr(0, x));
              auto h = x == std::string_view::npos ? std::nullopt : ParseNumber<int>(v.substr(x + 1));
              if (!w || !h || *w < 16 || *h < 16 || *w > 8192 || *h > 8192) {
                  return std::optional<std::string>("expected WIDTHxHEIGHT (16..8192), got '" +
                                                    std::string(v) + "'");
              }
              o.windowWidth = *w;
              o.windowHeight = *h;
              // Handed to the platform next to the preference store, so that it can tell a size
              // asked for from the default one.
              o.windowSizeGiven = true;
              return std::optional<std::string>();
          });
    p.Add("--screenshot", "PATH", "save the last frame as PNG at exit", [&o](std::string_view v) {
        if (v.empty()) return std::optional<std::string>("expected a file path");
        o.screenshot = std::filesystem::path(v);
        return std::optional<std::string>();
    });
    p.Add("--screenshot-at", "N:PATH", "save frame N as PNG (repeatable)",
          [&o](std::string_view v) { return ParseFramePath(v, o.screenshotsAt); });
    p.Add("--dump-at", "N:PATH", "write the live scene at frame N as JSON (repeatable)",
          [&o](std::string_view v) { return ParseFramePath(v, o.dumpsAt); });
    p.Add("--script", "PATH", "run the actions of a script file (see docs/running.md)",
          [&o](std::string_view v) {
              if (v.empty()) return std::optional<std::string>("expected a file path");
              o.script = std::filesystem::path(v);
              return std::optional<std::string>();
          });
    p.Add("--font", "PATH", "font file for all texts (default: an installed font covering Chinese)",
          [&o](std::string_view v) {
              if (v.empty()) return std::optional<std::string>("expected a font file");
              o.font = std::filesystem::path(v);
              return std::optional<std::string>();
          });
    p.Add("--assets", "DIR", "an extra resources root searched first", [&o](std::string_view v) {
        if (v.empty()) return std::optional<std::string>("expected a directory");
        // Roots keep their command-line order, and Application appends the installed or default
        // ones after them.
        o.assetRoots.emplace_back(v);
        return std::optional<std::string>();
    });
}

}  // namespace engine
