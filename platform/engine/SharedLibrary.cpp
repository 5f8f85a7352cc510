#include "platform/engine/SharedLibrary.h"

#include <dlfcn.h>

#include <stdexcept>

namespace engine {

SharedLibrary::SharedLibrary(std::string soname) : soname_(std::move(soname)) {
    // Global, so libraries opened later (SDL_ttf) find the ones they build on (SDL).
    handle_ = dlopen(soname_.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle_) {
        const char* reason = dlerror();
        throw std::runtime_error("cannot load " + soname_ + ": " + (reason ? reason : "unknown reason"));
    }
}

// Never closed: a library's threads and exit handlers may outlive any owner.
SharedLibrary::~SharedLibrary() = default;

void* SharedLibrary::Symbol(const char* name) const {
    dlerror();
    void* address = dlsym(handle_, name);
    if (!address) {
        const char* reason = dlerror();
        throw std::runtime_error(std::string("cannot find ") + name + " in " + soname_ + ": " +
                                 (reason ? reason : "no such function"));
    }
    return address;
}

}  // namespace engine
