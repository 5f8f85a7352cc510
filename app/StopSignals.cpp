/*
 * Keeps the last stop signal in one lock-free atomic that the handler writes and the run reads.
 */
#include "app/StopSignals.h"

#include <atomic>
#include <csignal>

namespace app {

namespace {
std::atomic<int> g_received{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

extern "C" void RecordStopSignal(int signal) { g_received.store(signal); }
}  // namespace

void StopSignals::Install() {
    // Zeroed flags leave out SA_RESTART, so a blocking system call may return early with EINTR.
    struct sigaction action {};
    action.sa_handler = RecordStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

int StopSignals::Received() { return g_received.load(); }

void StopSignals::Reset() { g_received.store(0); }

}  // namespace app
