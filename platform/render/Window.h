#pragma once
// A desktop window that shows drawn frames: an SDL window whose renderer stretches a
// streaming texture of the frame over it. The frame is drawn on the CPU, so any SDL
// renderer (accelerated or software) will do.
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace render {

class FrameBuffer;

struct WindowDef {
    std::string title = "Lane Sweep 3D";
    int width = 540;  // window points
    int height = 960;
    bool resizable = true;
};

class Window {
public:
    // Starts SDL's video; throws std::runtime_error with SDL's reason when there is no
    // display or the window cannot be made.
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
    // Shows the frame stretched over the whole window.
    void Present(const FrameBuffer& frame);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    bool presentFailed_ = false;  // reported once
};

}  // namespace render
