/*
 * Sets up the engine, store, keys and clock for host tests and reads back what the host logged.
 * Game and host both take their time from NowMs, which follows the engine's frame time, so
 * stepping frames moves both together. A test calls StartHost itself, after the constructor has
 * installed the clock and keys.
 */
#include "support/HostFixture.h"

#include <cmath>
#include <fstream>

#include "host/CompanySDK.h"
#include "host/GlobalConfig.h"
#include "platform/engine/KeyValueStore.h"

namespace hosttest {

ConsoleCapture::ConsoleCapture() {
    id_ = engine::Console::Subscribe([this](const engine::LogMessage& message) { messages.push_back(message); });
}

ConsoleCapture::~ConsoleCapture() { engine::Console::Unsubscribe(id_); }

std::string ConsoleCapture::AllText() const {
    std::string text;
    for (const auto& message : messages) text += message.text + "\n";
    return text;
}

int ConsoleCapture::Count(engine::LogType type) const {
    int count = 0;
    for (const auto& message : messages) count += message.type == type ? 1 : 0;
    return count;
}

HostFixture::HostFixture() {
    engine.SetStore(std::make_unique<engine::KeyValueStore>(data.path() / "prefs.db"));
    CompanySDK::SetTimestampSource([this] { return NowMs(); });
    GlobalConfig::PRO_KEY = kProKey;
    GlobalConfig::ACCESS_KEY = kAccessKey;
    GlobalConfig::BONANZA_KEY = kBonanzaKey;
    GlobalConfig::BONANZA_SECRET = kBonanzaSecret;
}

HostFixture::~HostFixture() {
    // The host's clock calls back into this fixture, so the host goes first, while the engine it
    // was given still exists.
    host.reset();
    CompanySDK::SetTimestampSource(nullptr);
}

hostapp::HostApp& HostFixture::StartHost(hostapp::HostConfig config) {
    hostapp::HostAppDef def;
    def.config = std::move(config);
    def.clockMs = [this] { return NowMs(); };
    host = std::make_unique<hostapp::HostApp>(engine, std::move(def));
    return *host;
}

// Rounds to the nearest millisecond: a frame time of 0.0167 s adds 17.
int64_t HostFixture::NowMs() const { return kStartMs + std::llround(engine.frameTime() * 1000); }

std::vector<nlohmann::json> HostFixture::StatisticLines() const {
    std::ifstream in(data.path() / "host" / "statistics.jsonl");
    std::vector<nlohmann::json> lines;
    // A missing file gives an empty list, but a malformed line throws and fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

std::vector<nlohmann::json> HostFixture::StatisticLines(const std::string& method) const {
    std::vector<nlohmann::json> found;
    for (const auto& line : StatisticLines()) {
        if (line["method"] == method) found.push_back(line);
    }
    return found;
}

}  // namespace hosttest
