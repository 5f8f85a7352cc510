/*
 * Warns once per class name by keeping the names already seen in one process-wide set, which a
 * mutex guards and ResetStatics empties.
 */
#include "foundation/Placeholder.h"

#include <mutex>
#include <set>

#include "platform/engine/Console.h"

namespace foundation {

namespace {
struct Warned {
    std::mutex mutex;
    std::set<std::string> classes;
};
Warned& TheWarned() {
    static Warned warned;
    return warned;
}
}  // namespace

void Placeholder::WarnFirstUse(const std::string& className, const std::string& missing) {
    {
        auto& warned = TheWarned();
        std::lock_guard lock(warned.mutex);
        // The second member of insert's result is false for a name already present.
        if (!warned.classes.insert(className).second) return;
    }
    engine::Console::Warning(className + " is a placeholder: " + missing);
}

void Placeholder::ResetStatics() {
    auto& warned = TheWarned();
    std::lock_guard lock(warned.mutex);
    warned.classes.clear();
}

}  // namespace foundation
