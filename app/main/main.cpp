// The game binary: parse the flags, set up the application, run it.
#include "engine/runtime/Application.h"
#include "engine/runtime/LaunchOptions.h"

int main(int argc, char** argv) {
    engine::LaunchOptions options;
    engine::OptionParser parser("sabrewild", "Sabrewild: steer a sabre-toothed predator, hunt, eat, drink and grow.");
    parser.version = SW_VERSION;
    engine::AddEngineOptions(parser, options);
    if (auto exit = parser.Parse(argc, argv)) return *exit;

    engine::Application app(options);
    return app.Run();
}
