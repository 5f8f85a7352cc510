/*
 * Prints the stored cash-out account to `out` and returns 0, or writes the reason to `err` and
 * returns 1.
 */
#include "app/HostAccountCommand.h"

#include <memory>
#include <nlohmann/json.hpp>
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
    // OpenExisting signals failure by a null account and puts the reason in `error`; the JSON is
    // then never touched.
    const std::unique_ptr<hostapp::CashOutAccount> account = hostapp::CashOutAccount::OpenExisting(file, error);
    if (!account) {
        err << error << "\n";
        return 1;
    }
    out << account->ToJson().dump(2) << "\n";
    return 0;
}

}  // namespace app
