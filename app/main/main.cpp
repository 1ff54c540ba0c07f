// The game binary: parse the flags, set up the application and the game, run.
#include "app/GameSetup.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/LaunchOptions.h"

int main(int argc, char** argv) {
    engine::LaunchOptions options;
    options.appName = "sabrewild";
    options.title = "Sabrewild";
    options.userAgent = "Sabrewild/" SW_VERSION;
    GameOptions game;
    engine::OptionParser parser("sabrewild",
                                "Sabrewild: steer a sabre-toothed predator, hunt, eat, drink and grow.");
    parser.version = SW_VERSION;
    engine::AddEngineOptions(parser, options);
    AddGameOptions(parser, game);
    // A value here means the program ends at once with that exit code, before the application is
    // created.
    if (auto exit = parser.Parse(argc, argv)) return *exit;

    engine::Application app(options);
    // Needs the application built from the parsed options: it asks it whether the run is headless
    // and adds a script action to it.
    if (auto exit = InstallGame(app, game)) return *exit;
    return app.Run();
}
