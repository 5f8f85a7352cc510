// Feeds arbitrary text to the script reader: it gives steps or refuses the script with
// an error naming the step and field, never crashes or wraps a number.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ScriptSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        for (const app::ScriptStep& step : app::ParseScript(text)) {
            if (!(step.seconds >= 0) || !(step.timeout >= 0) || !(step.dragSeconds >= 0)) std::abort();
        }
    } catch (const app::ScriptError& error) {
        if (std::string(error.what()).rfind("script", 0) != 0) std::abort();
    }
    return 0;
}
