#pragma once
// Common set-up for the host bridge tests: the engine with a store, a simulated host
// app started per test with its own configuration, one clock for game and host
// (a fixed date plus game time), and test values for the SDK secrets.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/hostapp/HostApp.h"
#include "support/EngineFixture.h"

namespace hosttest {

// Every console message written while it lives.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    std::vector<engine::LogMessage> messages;
    std::string AllText() const;
    int Count(engine::LogType type) const;

private:
    int id_ = 0;
};

class HostFixture : public testsupport::EngineTest {
protected:
    static constexpr int64_t kStartMs = 1767225600000;  // 2026-01-01 00:00 UTC
    static constexpr const char* kProKey = "PK24PRODUCTKEYVALUE00001";
    static constexpr const char* kAccessKey = "AK32ACCESSKEYVALUE00000000000001";
    static constexpr const char* kBonanzaKey = "BK25BONANZAKEYVALUE000001";
    static constexpr const char* kBonanzaSecret = "BS32BONANZASECRETVALUE0000000001";

    HostFixture();
    ~HostFixture() override;

    hostapp::HostApp& StartHost(hostapp::HostConfig config = {});
    int64_t NowMs() const;
    // statistics.jsonl as the maker's server would read it.
    std::vector<nlohmann::json> StatisticLines() const;
    std::vector<nlohmann::json> StatisticLines(const std::string& method) const;

    std::unique_ptr<hostapp::HostApp> host;
};

}  // namespace hosttest
