// Entry point of every test executable.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/ProcessServices.h"

// The loopback test servers run in the distribution's cpp-httplib library, which is
// built without ThreadSanitizer. Its function-local statics are read on a fast path the
// tool cannot see, so two server threads touching one look like a race. Reports whose
// stack passes through that library are the test servers' own; every other report
// still fails.
//
// Mesa's software driver draws on threads of its own, which wait for each other on
// futexes the tool cannot see either; reports from inside the driver are its own.
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions() { return "race:libcpp-httplib.so\nrace:swrast_dri.so\n"; }
#endif

namespace {
// The shared fixture of every test: each test starts with the process-wide statics as
// a fresh process has them, so a test program passes run whole and in any order.
class FreshProcessStatics : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ProcessServices::ResetAll(); }
    void OnTestEnd(const ::testing::TestInfo&) override { ProcessServices::ResetAll(); }
};
}  // namespace

int main(int argc, char** argv) {
    // Frames are drawn by Mesa's software driver, the same pixels on every machine (a
    // GPU could differ in the last bit; the pixel tests allow a small tolerance), on
    // one thread a process, as CTest runs many at once; compiled shaders are kept in
    // the build folder. The programs a test starts inherit all of it.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("LP_NUM_THREADS", "1", 0);
    setenv("MESA_SHADER_CACHE_DIR", LANESWEEP_BIN_DIR "/../mesa-shader-cache", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessStatics);
    return RUN_ALL_TESTS();
}
