// Feeds arbitrary text to the host configuration reader: it must accept it or refuse it
// with an error naming the source, never crash or wrap a number.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/hostapp/HostConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const hostapp::HostConfig config = hostapp::HostConfig::Parse(text, "fuzz");
        for (const auto& change : config.buy.userTypeChanges) {
            if (!(change.atSeconds >= 0)) std::abort();
        }
    } catch (const std::runtime_error& error) {
        if (std::string(error.what()).rfind("host config fuzz: ", 0) != 0) std::abort();
    }
    return 0;
}
