#pragma once
// A desktop window that shows drawn frames: an SDL window with an OpenGL ES 3.0 context
// that its Renderer draws in; each frame is stretched over the window by a blit.
#include <string>

struct SDL_Window;

namespace render {

struct WindowDef {
    std::string title = "Lane Sweep 3D";
    int width = 540;  // window points
    int height = 960;
    bool resizable = true;
};

class Window {
public:
    // Starts SDL's video; throws std::runtime_error with SDL's reason when there is no
    // display, or naming what was tried when no OpenGL ES 3.0 context can be made.
    explicit Window(const WindowDef& def);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands a web address to the desktop's browser; false (with SDL's reason on the
    // console) when it could not.
    static bool OpenUrl(const std::string& url);

    // Where events and the pointer live, in window points.
    int width() const;
    int height() const;
    // The frame size that fills the window pixel for pixel.
    void PixelSize(int& width, int& height) const;
    // The window's context becomes the calling thread's.
    void MakeCurrent() const;
    // Shows the frame in `framebuffer` (`width` x `height`) stretched over the window.
    void Show(unsigned framebuffer, int width, int height);

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace render
