#include "platform/web/MainLoop.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <exception>

// The C stack pointer, from emscripten's compiler runtime.
extern "C" uintptr_t stackSave(void);
extern "C" void stackRestore(uintptr_t top);

namespace web {

namespace {

std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}
// Below the frames of RunMainLoop's caller: where every frame's calls start.
uintptr_t g_loopStack = 0;

[[gnu::noinline]] void RunFrame() {
    const double start = emscripten_get_now();
    bool more = false;
    try {
        more = Frame()();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lanesweep: %s\n", error.what());
    }
    // What the frame saved goes to the browser's storage (platform/web/SavedFolder.js).
    // The page counts the passes and their time (its first-frame time, tests' figures).
    EM_ASM(
        {
            Module['lanesweepFrames'] = (Module['lanesweepFrames'] || 0) + 1;
            Module['lanesweepFrameMs'] = (Module['lanesweepFrameMs'] || 0) + $0;
            if (Module['lanesweepWriteSaves']) Module['lanesweepWriteSaves']();
        },
        emscripten_get_now() - start);
    if (!more) {
        emscripten_cancel_main_loop();
        std::printf("lanesweep: the run has ended\n");
        std::fflush(stdout);
    }
}

// Takes no memory of its own on the C stack, so moving the stack pointer is safe here.
// It is left below the waiting frames: the page's other calls into the program (input
// events, fetch answers) then also run below them.
void Tick() {
    stackRestore(g_loopStack);
    RunFrame();
}

}  // namespace

void RunMainLoop(std::function<bool()> frame) {
    Frame() = std::move(frame);
    // A margin below the current frame for this function's own locals.
    g_loopStack = (stackSave() - 1024) & ~uintptr_t{15};
    // 0: the browser's own refresh rate; true: this call does not return.
    emscripten_set_main_loop(Tick, 0, true);
    __builtin_unreachable();
}

}  // namespace web
