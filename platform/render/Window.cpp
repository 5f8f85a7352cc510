#include "platform/render/Window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <stdexcept>
#include <string>

#include "platform/engine/Console.h"

namespace render {

Window::Window(const WindowDef& def) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("no window: ") + SDL_GetError());
    }
    // Loaded once more than the windows hold it, so the GL driver stays for the rest of
    // the process: SDL unloads it with the last GL window otherwise, and the leak checker
    // then reports the driver's allocations from a module that is gone.
    static const bool driverHeld = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)driverHeld;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Frames are drawn multisampled off-screen, so the window needs neither depth nor samples.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL;
    if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width, def.height,
                               flags);
    if (!window_) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open a " + std::to_string(def.width) + " x " + std::to_string(def.height) +
                                 " window with OpenGL ES: " + reason);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no OpenGL ES 3.0 context (tried SDL's window context: " + reason + ")");
    }
    // Frames are paced by the game loop, so no vertical sync (a display server may
    // refuse either way; the loop paces itself regardless).
    SDL_GL_SetSwapInterval(0);
}

Window::~Window() {
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    // SDL's video stays up for the rest of the process: shutting it down unloads the GL
    // driver too.
}

int Window::width() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return width;
}

int Window::height() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return height;
}

void Window::PixelSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
    if (width <= 0 || height <= 0) SDL_GetWindowSize(window_, &width, &height);
}

void Window::MakeCurrent() const {
    if (SDL_GL_GetCurrentContext() == context_) return;
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        throw std::runtime_error(std::string("cannot draw into the window: ") + SDL_GetError());
    }
}

void Window::Show(unsigned framebuffer, int width, int height) {
    int drawableWidth = 0, drawableHeight = 0;
    PixelSize(drawableWidth, drawableHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, width, height, 0, 0, drawableWidth, drawableHeight, GL_COLOR_BUFFER_BIT,
                      width == drawableWidth && height == drawableHeight ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(window_);
}

bool Window::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    engine::Console::Warning("cannot open " + url + " in the browser: " + SDL_GetError());
    return false;
}

}  // namespace render
