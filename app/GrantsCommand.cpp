/*
 * Prints the grant queue kept in the data folder's store as JSON indented by two spaces and
 * returns 0. If the store file does not exist, it writes one error line and returns 1.
 */
#include "app/GrantsCommand.h"

#include <nlohmann/json.hpp>

#include "app/RunInputs.h"
#include "app/StoreFile.h"
#include "economy/GrantQueue.h"
#include "platform/engine/KeyValueStore.h"

namespace app {

int RunGrantsCommand(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    const std::filesystem::path file = StoreFileIn(DataFolderOf(options));
    if (!std::filesystem::exists(file)) {
        err << "no store at " << file.string() << "\n";
        return 1;
    }
    const engine::KeyValueStore store(file, engine::StoreAccess::ReadOnly);
    out << GrantQueue::ToJson(GrantQueue::Parse(store.GetString(GrantQueue::kStoreKey, ""))).dump(2) << "\n";
    return 0;
}

}  // namespace app
