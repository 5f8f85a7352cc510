// The game executable: plays the game, or runs one of its maintenance commands.
#include <exception>
#include <iostream>
#include <stdexcept>

#include "app/ExitStatus.h"
#include "app/GameRun.h"
#include "app/GrantsCommand.h"
#include "app/HostAccountCommand.h"
#include "app/LaunchOptions.h"
#include "app/ReportCommand.h"
#include "app/SimulateCommand.h"
#include "app/StoreCommand.h"
#include "app/SweepCommand.h"
#include "app/TablesDigest.h"
#include "app/Version.h"
#include "app/VideoCommand.h"
#include "economy/TableCheck.h"
#include "platform/engine/ResourceFolder.h"
#include "platform/engine/TextResources.h"

namespace {

// The designer's tools, each with options of its own.
int RunTool(const std::string& tool, const std::vector<std::string>& args) {
    // The parsers throw on bad options before any work starts, and main turns that into an exit
    // code. The last return serves "report", as main passes only the three tool names.
    if (tool == "sweep") return app::RunSweepCommand(app::ParseSweepOptions(args), std::cout, std::cerr);
    if (tool == "video") return app::RunVideoCommand(app::ParseVideoOptions(args), std::cout, std::cerr);
    return app::RunReportCommand(app::ParseReportOptions(args), std::cout);
}

// The shipped files' folder must be there before anything reads a table from it.
void RequireResourceFolder() {
    std::error_code error;
    const std::filesystem::path& folder = engine::TextResources::Root();
    // With the error_code overload a missing or unreadable folder just gives false, so each such
    // case ends in the one message below, which names the folder tried and the variable that
    // changes it.
    if (std::filesystem::is_directory(folder, error)) return;
    throw std::runtime_error("no game files at \"" + folder.string() + "\" (set " + engine::kResourceFolderVariable +
                             " to the folder of the tables and art, or install them in share/lanesweep beside the "
                             "executable's folder)");
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // A tool is recognised only as the very first argument. Anything else goes to
    // ParseLaunchOptions, so a tool name after another option is not picked up here.
    if (!args.empty() && (args[0] == "sweep" || args[0] == "report" || args[0] == "video")) {
        try {
            // The tool's own name is dropped, so its parser sees only what follows it.
            return RunTool(args[0], std::vector<std::string>(args.begin() + 1, args.end()));
        } catch (const app::OptionError& error) {
            std::cerr << "lanesweep " << args[0] << ": " << error.what() << "\n";
            // Handlers are tried in order, so the OptionError one must stay ahead of
            // std::exception for a usage mistake to give 2 and other failures 1.
            return 2;
        } catch (const std::exception& error) {
            std::cerr << "lanesweep " << args[0] << ": " << error.what() << "\n";
            return 1;
        }
    }
    // Declared outside the try because the second try block below uses it as well.
    app::LaunchOptions options;
    try {
        options = app::ParseLaunchOptions(args);
    } catch (const app::OptionError& error) {
        std::cerr << "lanesweep: " << error.what() << "\n";
        return 2;
    }
    try {
        // Only commands that read the shipped tables need the folder: playing, the version's table
        // digest, and a table check given no folder of its own. The rest skip the test, so help or
        // a store command is not refused for missing game files.
        if (options.command == app::LaunchOptions::Command::Play ||
            options.command == app::LaunchOptions::Command::Version ||
            (options.command == app::LaunchOptions::Command::CheckTables && options.commandArgs.empty())) {
            RequireResourceFolder();
        }
        switch (options.command) {
            case app::LaunchOptions::Command::Help:
                std::cout << app::LaunchHelpText();
                return 0;
            case app::LaunchOptions::Command::Version:
                std::cout << "lanesweep " << app::kVersion << "\ntables "
                          << app::TablesDigest(engine::TextResources::Root()) << "\n";
                return 0;
            case app::LaunchOptions::Command::StoreDump:
            case app::LaunchOptions::Command::StoreGet:
            case app::LaunchOptions::Command::StoreSet:
            case app::LaunchOptions::Command::StoreDelete:
                // One function serves all four store commands; it gets the whole options, with
                // `command` telling them apart.
                return app::RunStoreCommand(options, std::cout, std::cerr);
            case app::LaunchOptions::Command::Simulate:
                return app::RunSimulateCommand(options.commandArgs, std::cout, std::cerr);
            case app::LaunchOptions::Command::HostAccount:
                return app::RunHostAccountCommand(options, std::cout, std::cerr);
            case app::LaunchOptions::Command::Grants:
                return app::RunGrantsCommand(options, std::cout, std::cerr);
            case app::LaunchOptions::Command::CheckTables:
                // A folder given as the first argument is checked in place of the shipped one, for
                // example tables still being edited.
                return RunCheckTables(options.commandArgs.empty() ? engine::TextResources::Root()
                                                                  : std::filesystem::path(options.commandArgs[0]),
                                      std::cout);
            case app::LaunchOptions::Command::Play:
                // The GameRun is a temporary inside the try, so exceptions from building it as
                // well as from running it reach the handlers below.
                return app::GameRun(options).Run(std::cout);
        }
    } catch (const app::OptionError& error) {
        std::cerr << "lanesweep: " << error.what() << "\n";
        return 2;
    } catch (const app::ExitError& error) {
        std::cerr << "lanesweep: " << error.what() << "\n";
        // ExitError carries its own exit code, which a caller such as a script can tell from the
        // general 1; it too must come before std::exception.
        return error.exitCode();
    } catch (const std::exception& error) {
        std::cerr << "lanesweep: " << error.what() << "\n";
        return 1;
    }
    // Every case above returns, so this is reached only if `command` holds a value that has no
    // case.
    return 0;
}
