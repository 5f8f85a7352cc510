// Feeds arbitrary text to the settings-file reader. Besides never crashing, an error must
// never quote the text: the fuzzer plants a marker as a value, and no error may show it.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/engine/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        engine::SettingsFile::Parse(text, "fuzz.json");
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        if (message.rfind("settings file \"fuzz.json\": ", 0) != 0) std::abort();
        // "QQSECRET" is a marker in the corpus; it must never be echoed.
        if (message.find("QQSECRET") != std::string::npos) std::abort();
    }
    return 0;
}
