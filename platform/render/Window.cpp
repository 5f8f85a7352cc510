/*
 * Opens an SDL window and puts CPU-drawn frames on it through one streaming texture. The
 * constructor acquires video, window and renderer in that order and, on failure, undoes what it
 * holds before throwing, since no destructor runs for a half-built object. Present makes the
 * texture on first use and again when the frame size changes; the destructor releases everything
 * in reverse order.
 */
#include "platform/render/Window.h"

#include <SDL2/SDL.h>

#include <stdexcept>
#include <string>

#include "platform/engine/Console.h"
#include "platform/render/FrameBuffer.h"

namespace render {

Window::Window(const WindowDef& def) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("no window: ") + SDL_GetError());
    }
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width, def.height,
                               flags);
    if (!window_) {
        // SDL's message is copied before the clean-up calls, which could replace it.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open a " + std::to_string(def.width) + " x " + std::to_string(def.height) +
                                 " window: " + reason);
    }
    // Frames are paced by the game loop, so no vertical sync.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    // A failed first try costs a warning and a second try in software; the constructor throws only
    // when that fails too.
    if (!renderer_) {
        engine::Console::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "); using software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot draw into the window: " + reason);
    }
}

Window::~Window() {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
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
    // Falls back to the window's size in points when the renderer reports an error or an empty
    // output.
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) {
        SDL_GetWindowSize(window_, &width, &height);
    }
}

void Window::Present(const FrameBuffer& frame) {
    if (!texture_ || textureWidth_ != frame.width() || textureHeight_ != frame.height()) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width(),
                                     frame.height());
        if (!texture_) {
            // texture_ is null here, so the next Present tries again, while presentFailed_ keeps
            // the console to one message.
            if (!presentFailed_) engine::Console::Error(std::string("cannot show frames: ") + SDL_GetError());
            presentFailed_ = true;
            return;
        }
        textureWidth_ = frame.width();
        textureHeight_ = frame.height();
    }
    // The surface's own pitch is passed because its rows may be longer than width times 4 bytes.
    SDL_UpdateTexture(texture_, nullptr, frame.surface()->pixels, frame.surface()->pitch);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

bool Window::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    engine::Console::Warning("cannot open " + url + " in the browser: " + SDL_GetError());
    return false;
}

}  // namespace render
