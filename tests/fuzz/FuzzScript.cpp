// Script files (--script): parsed against the actions of the game binary, and
// every line that passes the checks is run, as the run loop would.
#include <set>
#include <string>

#include "app/GameSetup.h"
#include "channel/NativeBridge.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Script.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/Harnesses.h"

namespace {

// One headless application for the whole process: building one per input would
// dwarf the parse. Never destroyed, so no input runs after its teardown.
engine::Application& App() {
    static engine::Application* app = [] {
        engine::LaunchOptions options;
        options.headless = true;
        options.dataDir = fuzz::ScratchDir() / "data";
        auto* made = new engine::Application(options);
        GameOptions game;
        game.native = "script";
        if (InstallGame(*made, game)) fuzz::Fail("the game did not install");
        return made;
    }();
    return *app;
}

}  // namespace

int FuzzScript(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    engine::Application& app = App();
    std::string error;
    auto script = engine::Script::Parse(fuzz::Text(data, size), "fuzz.txt", app.Actions(), error);
    if (!script) {
        if (error.rfind("fuzz.txt:", 0) != 0) fuzz::Fail("an error that names no line: " + error);
        return 0;
    }
    std::set<int64_t> frames;
    for (const auto& line : script->Lines())
        frames.insert(line.frame);
    for (int64_t frame : frames)
        script->RunFrame(frame, app.Actions());
    // Native invocations wait for a receiver that this harness never has.
    NativeBridge::Instance().Reset();
    return 0;
}
