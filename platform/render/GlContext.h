#pragma once
// An OpenGL ES 3.0 context for drawing off-screen, without a display: Mesa's EGL on
// its surfaceless platform (a GPU when the driver picks one, else llvmpipe), with a
// pbuffer on the default display as the fallback. The EGL display is opened once per
// process and never terminated: tearing it down at exit unloads the driver before the
// leak checker has looked at its allocations.
#include <memory>
#include <string>

namespace render {

class GlContext {
public:
    // Makes the context; throws std::runtime_error with one line naming every way tried
    // and why each failed.
    static std::unique_ptr<GlContext> Headless();
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // The calling thread draws into this context from now on.
    void MakeCurrent() const;
    // "surfaceless" or "pbuffer", and the driver's renderer string.
    const std::string& platform() const { return platform_; }
    const std::string& rendererName() const { return rendererName_; }

private:
    GlContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    std::string platform_;
    std::string rendererName_;
};

}  // namespace render
