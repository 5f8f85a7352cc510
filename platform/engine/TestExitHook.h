#pragma once
// Fault injection for the tests of money paths: the places where a process may die
// between two messages (a request sent, a credit applied, an answer delivered, a
// durable commit) call Pass. With LANESWEEP_EXIT_AT_BOUNDARY=N in the environment the
// N-th pass ends the process at once, as a kill -9 would (no destructors, no commit);
// with LANESWEEP_BOUNDARY_LOG=FILE every pass appends its name to FILE, so a test can
// count the boundaries of a session first. Without either, Pass costs one check.
namespace engine {

struct TestExitHook {
    static void Pass(const char* boundary);
};

}  // namespace engine
