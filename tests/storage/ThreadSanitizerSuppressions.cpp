// The loopback download server of the bundle tests runs in the distribution's
// cpp-httplib library, which is built without ThreadSanitizer; its function-local
// statics look like races to the tool. Reports whose stack passes through that library
// are the test server's own; every other report still fails.
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions() { return "race:libcpp-httplib.so\n"; }
#endif
