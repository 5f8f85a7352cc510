#pragma once
// The page's main loop: the browser calls `frame` once per display refresh
// (emscripten_set_main_loop) until it returns false. RunMainLoop never returns to its
// caller: the caller's stack frames, and everything they hold, stay in place under the
// loop (each call of `frame` runs on the stack below them), so a run can set up its
// world as locals and hand the loop references to them, as a native loop would.
#include <functional>

namespace web {

[[noreturn]] void RunMainLoop(std::function<bool()> frame);

}  // namespace web
