/*
 * Opens an off-screen OpenGL ES context by trying the surfaceless platform first and a 1 x 1
 * pbuffer on the default display second. Headless gets a display from Display, then picks a
 * configuration, creates the context and makes it current, collecting the reason whenever a step
 * fails. The first way that leaves no failure text is returned, already current on the calling
 * thread. Contexts share the displays, so the destructor releases the context and surface but
 * leaves the display open.
 */
#include "platform/render/GlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace render {

namespace {

// eglGetError also resets the thread's error, so this has to run straight after the failing call,
// before another EGL call replaces the code.
std::string EglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

// One display per platform for the whole process, initialised at first use.
EGLDisplay Display(bool surfaceless, std::string& failure) {
    static EGLDisplay surfacelessDisplay = EGL_NO_DISPLAY;
    static EGLDisplay defaultDisplay = EGL_NO_DISPLAY;
    // A reference, so the assignment at the end fills the right static. A failed attempt leaves it
    // at EGL_NO_DISPLAY and the next call tries again.
    EGLDisplay& display = surfaceless ? surfacelessDisplay : defaultDisplay;
    if (display != EGL_NO_DISPLAY) return display;
    EGLDisplay made = EGL_NO_DISPLAY;
    if (surfaceless) {
        // Asking without a display gives the client extensions. An EGL that cannot answer returns
        // null, which becomes an empty list and so counts as not offered.
        const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        const std::string list = extensions ? extensions : "";
        if (list.find("EGL_MESA_platform_surfaceless") == std::string::npos) {
            failure = "EGL_MESA_platform_surfaceless is not offered";
            return EGL_NO_DISPLAY;
        }
        const auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) {
            failure = "eglGetPlatformDisplayEXT is missing";
            return EGL_NO_DISPLAY;
        }
        made = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    } else {
        made = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    }
    if (made == EGL_NO_DISPLAY) {
        failure = EglError("opening the display");
        return EGL_NO_DISPLAY;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(made, &major, &minor)) {
        failure = EglError("eglInitialize");
        return EGL_NO_DISPLAY;
    }
    // Stored only once initialised, so a later call cannot be given a display that failed
    // eglInitialize.
    display = made;
    return display;
}

}  // namespace

std::unique_ptr<GlContext> GlContext::Headless() {
    std::string tried;
    for (const bool surfaceless : {true, false}) {
        const char* name = surfaceless ? "surfaceless" : "pbuffer";
        std::string failure;
        EGLDisplay display = Display(surfaceless, failure);
        // Made anew for each way tried: when a step fails after the context exists, leaving this
        // pass destroys the object and with it the half-made context and surface.
        std::unique_ptr<GlContext> made(new GlContext);
        if (display != EGL_NO_DISPLAY) {
            const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                               EGL_OPENGL_ES3_BIT,
                                               EGL_SURFACE_TYPE,
                                               EGL_PBUFFER_BIT,
                                               EGL_RED_SIZE,
                                               8,
                                               EGL_GREEN_SIZE,
                                               8,
                                               EGL_BLUE_SIZE,
                                               8,
                                               EGL_NONE};
            EGLConfig config = nullptr;
            EGLint count = 0;
            const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
            const EGLint surfaceAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
            if (!eglBindAPI(EGL_OPENGL_ES_API)) {
                failure = EglError("eglBindAPI(OpenGL ES)");
            } else if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
                failure = "no configuration with OpenGL ES 3 and 8-bit colour";
            } else if (EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
                       context == EGL_NO_CONTEXT) {
                failure = EglError("creating an OpenGL ES 3.0 context");
            } else {
                made->display_ = display;
                made->context_ = context;
                // On the surfaceless platform surface_ stays null, which is EGL_NO_SURFACE, and
                // the context is made current without a surface. Drawing then has to go to
                // framebuffer objects.
                if (!surfaceless) {
                    made->surface_ = eglCreatePbufferSurface(display, config, surfaceAttributes);
                    if (made->surface_ == EGL_NO_SURFACE) failure = EglError("creating a pbuffer");
                }
                // The failure check keeps a failed pbuffer from being bound and its message from
                // being overwritten.
                if (failure.empty() && !eglMakeCurrent(display, made->surface_, made->surface_, context)) {
                    failure = EglError("making the context current");
                }
            }
        }
        // Empty failure text means the context is current, which glGetString needs to return the
        // renderer's name.
        if (failure.empty()) {
            made->platform_ = name;
            const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
            made->rendererName_ = renderer ? renderer : "?";
            return made;
        }
        // Joins the reasons into one line, as in "EGL surfaceless: reason; EGL pbuffer: reason".
        tried += std::string(tried.empty() ? "" : "; ") + "EGL " + name + ": " + failure;
    }
    throw std::runtime_error("no OpenGL ES 3.0 context (tried " + tried + ")");
}

GlContext::~GlContext() {
    // display_ is set together with context_, so null means that no context was created and there
    // is nothing to release.
    if (!display_) return;
    // EGL puts off destroying a context or surface while it is current, so it is unbound first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    if (context_) eglDestroyContext(display_, context_);
}

void GlContext::MakeCurrent() const {
    if (eglGetCurrentContext() == context_) return;
    if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
        throw std::runtime_error(EglError("making the drawing context current"));
    }
}

}  // namespace render
