#pragma once
// For work in progress: a class that only answers neutral values until its feature is
// built calls WarnFirstUse from each of its entry points, and the console gets one
// warning per class and process, so a run never mistakes the stand-in for the feature.
#include <string>

namespace foundation {

class Placeholder {
public:
    // "<className> is a placeholder: <missing>" once for each class name; thread-safe.
    static void WarnFirstUse(const std::string& className, const std::string& missing);
    // Forgets which classes have warned.
    static void ResetStatics();
};

}  // namespace foundation
