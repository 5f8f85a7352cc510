// Feeds arbitrary text to the replay reader as a recording file. A JSON object gets its
// check digest (and tables digest) made to fit first, so the fuzzer reaches every field
// past them: each is read within its range or refused with a line naming the file.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzDataFolder.h"
#include "app/Recording.h"
#include "platform/crypto/Sha256.h"

namespace {

void Replay(const std::string& text, const std::string& tables) {
    const auto file = WriteFuzzInput("replay.json", reinterpret_cast<const uint8_t*>(text.data()), text.size());
    try {
        const app::Recording recording = app::Recording::Load(file, tables);
        if (recording.frames == 0 || recording.frames > static_cast<uint64_t>(INT64_MAX)) std::abort();
        for (const app::RecordedInput& input : recording.inputs) {
            if (input.frame > recording.frames) std::abort();
        }
    } catch (const app::OptionError& error) {
        if (std::string(error.what()).rfind("replay ", 0) != 0) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Replay(text, "tables");
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) return 0;
    const std::string tables =
        root.contains("tables") && root["tables"].is_string() ? root["tables"].get<std::string>() : "";
    root.erase("check");
    root["check"] = crypto::Sha256::HexHash(root.dump());
    Replay(root.dump(), tables);
    return 0;
}
