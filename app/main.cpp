// The game executable: plays the game, or runs one of its maintenance commands.
#include <exception>
#include <iostream>

#include "app/ExitStatus.h"
#include "app/GameRun.h"
#include "app/LaunchOptions.h"
#include "app/StoreCommand.h"
#include "economy/TableCheck.h"
#include "platform/engine/TextResources.h"

int main(int argc, char** argv) {
    app::LaunchOptions options;
    try {
        options = app::ParseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const app::OptionError& error) {
        std::cerr << "lanesweep: " << error.what() << "\n";
        return 2;
    }
    try {
        switch (options.command) {
            case app::LaunchOptions::Command::Help:
                std::cout << app::LaunchHelpText();
                return 0;
            case app::LaunchOptions::Command::StoreDump:
            case app::LaunchOptions::Command::StoreGet:
                return app::RunStoreCommand(options, std::cout, std::cerr);
            case app::LaunchOptions::Command::CheckTables:
                return RunCheckTables(options.commandArgs.empty() ? engine::TextResources::Root()
                                                                  : std::filesystem::path(options.commandArgs[0]),
                                      std::cout);
            case app::LaunchOptions::Command::Play:
                return app::GameRun(options).Run(std::cout);
        }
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
    return 0;
}
