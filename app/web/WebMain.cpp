// The browser build's program: plays the game in the page's canvas. The page turns its
// URL parameters into the same options the command line takes (web/shell.js), mounts
// the saved data folder from IndexedDB before this starts, and puts the game files at
// /game. Only playing is offered: the maintenance commands, sweeps and simulations are
// native.
#include <cstdlib>
#include <exception>
#include <iostream>

#include "app/ExitStatus.h"
#include "app/GameRun.h"
#include "app/LaunchOptions.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The canvas is the window; the files and saves are where the page put them.
    setenv("SDL_VIDEODRIVER", "emscripten", 1);
    setenv("LANESWEEP_DATA", "/game", 0);
    setenv("XDG_DATA_HOME", "/saves", 0);
    setenv("XDG_CACHE_HOME", "/tmp/cache", 0);
    try {
        app::LaunchOptions options = app::ParseLaunchOptions(args);
        if (options.command != app::LaunchOptions::Command::Play) {
            throw app::OptionError("the page only plays; the other commands are the native program's");
        }
        return app::GameRun(options).Run(std::cout);
    } catch (const app::OptionError& error) {
        std::cerr << "lanesweep: " << error.what() << "\n";
        return 2;
    } catch (const app::ExitError& error) {
        std::cerr << "lanesweep: " << error.what() << "\n";
        return error.exitCode();
    } catch (const std::exception& error) {
        std::cerr << "lanesweep: " << error.what() << "\n";
        return 1;
    }
}
