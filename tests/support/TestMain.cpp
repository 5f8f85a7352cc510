// Entry point of every test executable.
#include <gtest/gtest.h>

// The loopback test servers run in the distribution's cpp-httplib library, which is
// built without ThreadSanitizer. Its function-local statics are read on a fast path the
// tool cannot see, so two server threads touching one look like a race. Reports whose
// stack passes through that library are the test servers' own; every other report
// still fails.
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions() { return "race:libcpp-httplib.so\n"; }
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
