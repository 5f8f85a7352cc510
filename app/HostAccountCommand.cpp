/*
 * Opens the cash-out account file below the data folder and prints it as indented JSON, returning
 * 0, or 1 with a line on the error stream.
 */
#include "app/HostAccountCommand.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/engine/KeyValueStore.h"
#include "platform/hostapp/CashOutAccount.h"
#include "platform/hostapp/HostApp.h"

namespace app {

int RunHostAccountCommand(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    const std::filesystem::path dataFolder =
        options.dataDir.empty() ? engine::DefaultDataFolder() : std::filesystem::path(options.dataDir);
    const std::filesystem::path file = dataFolder / hostapp::HostApp::kFolderName / hostapp::CashOutAccount::kFileName;
    std::string error;
    const std::unique_ptr<hostapp::CashOutAccount> account = hostapp::CashOutAccount::OpenExisting(file, error);
    // A null account means it could not be opened, and OpenExisting has put the reason in `error`.
    if (!account) {
        err << error << "\n";
        return 1;
    }
    // Damage deeper in the file shows only while its rows are read.
    try {
        // ToJson finishes before dump's text is streamed, so a failed read leaves no partial JSON
        // on `out`.
        out << account->ToJson().dump(2) << "\n";
    } catch (const std::runtime_error& damage) {
        err << "lanesweep: the cash-out account " << file << " cannot be read: " << damage.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace app
