#pragma once
// A shared library opened at run time, by the first call that needs it. The engine
// loads its window, sound, font and network libraries this way (see the *OnDemand.cpp
// files beside their users), so a run that opens no window and makes no request never
// maps them, nor the dozens of libraries they depend on, and starts in a few ms.
#include <string>

namespace engine {

class SharedLibrary {
public:
    // Opens the library by its run-time name ("libSDL2-2.0.so.0"); throws
    // std::runtime_error naming it and the loader's reason when it cannot.
    explicit SharedLibrary(std::string soname);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The address of a function of the library; throws std::runtime_error naming it.
    void* Symbol(const char* name) const;
    const std::string& soname() const { return soname_; }

private:
    std::string soname_;
    void* handle_ = nullptr;
};

}  // namespace engine

// Defines the C function `name` of a library's header as a forwarder to the library's
// own, looked up once on the first call. `library` names a function returning the
// engine::SharedLibrary; `params` and `args` are the parenthesised parameter and
// argument lists. The compiler checks each definition against the header's declaration.
#define LANESWEEP_FORWARD(library, result, name, params, args)                               \
    extern "C" result name params {                                                          \
        static const auto real = reinterpret_cast<decltype(&name)>(library().Symbol(#name)); \
        return real args;                                                                    \
    }
