// Feeds arbitrary bytes as the cash-out account file: read-only it is read or refused;
// opened for play it is read, or set aside whole as damage and a new account starts.
// Never a crash, never a damaged file taken for an account.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzDataFolder.h"
#include "platform/hostapp/CashOutAccount.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path folder = FuzzDataFolder() / "host";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto file = WriteFuzzInput("host/cashout.sqlite", data, size);
    std::string error;
    if (const auto account = hostapp::CashOutAccount::OpenExisting(file, error)) {
        // Damage found only while the rows are read is an error the reader reports.
        try {
            (void)account->ToJson();
        } catch (const std::runtime_error&) {}
    } else if (error.empty()) {
        std::abort();
    }
    try {
        hostapp::CashOutAccount account(file, hostapp::BonanzaConfig{});
        (void)account.ToJson();
        // A new account starts only with the old file set aside, never over it.
        if (account.isNew() && size > 0) {
            bool setAside = false;
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                if (entry.path().filename().string().find(".damaged-") != std::string::npos) setAside = true;
            }
            if (!setAside) std::abort();
        }
    } catch (const std::runtime_error&) {}
    return 0;
}
