// Feeds arbitrary text as the host configuration's "ads" and "crosspromo" sections: each
// is accepted or refused with an error naming the source, never a crash or a wrapped
// number.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/hostapp/HostConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string section(reinterpret_cast<const char*>(data), size);
    for (const char* name : {"ads", "crosspromo"}) {
        try {
            const hostapp::HostConfig config =
                hostapp::HostConfig::Parse(std::string("{\"") + name + "\": " + section + "}", "fuzz");
            if (!(config.crosspromo.answerDelaySeconds >= 0)) std::abort();
        } catch (const std::runtime_error& error) {
            if (std::string(error.what()).rfind("host config fuzz: ", 0) != 0) std::abort();
        }
    }
    return 0;
}
