// SDL2 and SDL2_ttf, loaded by the first call that needs them: a window run, a run
// that draws frames, or the sound device. Headless runs that draw nothing never map
// SDL and what it drags in (X11, Wayland, PulseAudio, ALSA, FreeType, HarfBuzz, GLib).
// The program is linked against none of them; each function the engine calls is
// forwarded here to the library's own. A new SDL call needs one line below (the link
// fails, naming the function, until it has it).
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "platform/engine/SharedLibrary.h"

namespace {
const engine::SharedLibrary& Sdl() {
    static const engine::SharedLibrary library("libSDL2-2.0.so.0");
    return library;
}
const engine::SharedLibrary& SdlTtf() {
    Sdl();  // SDL_ttf's own calls go to the same SDL
    static const engine::SharedLibrary library("libSDL2_ttf-2.0.so.0");
    return library;
}
}  // namespace

// Start, errors
LANESWEEP_FORWARD(Sdl, int, SDL_InitSubSystem, (Uint32 flags), (flags))
LANESWEEP_FORWARD(Sdl, void, SDL_QuitSubSystem, (Uint32 flags), (flags))
LANESWEEP_FORWARD(Sdl, Uint32, SDL_WasInit, (Uint32 flags), (flags))
LANESWEEP_FORWARD(Sdl, const char*, SDL_GetError, (void), ())
LANESWEEP_FORWARD(Sdl, int, SDL_OpenURL, (const char* url), (url))

// Surfaces
LANESWEEP_FORWARD(Sdl, SDL_Surface*, SDL_CreateRGBSurfaceWithFormat,
                  (Uint32 flags, int width, int height, int depth, Uint32 format),
                  (flags, width, height, depth, format))
LANESWEEP_FORWARD(Sdl, SDL_Surface*, SDL_ConvertSurfaceFormat, (SDL_Surface * src, Uint32 format, Uint32 flags),
                  (src, format, flags))
LANESWEEP_FORWARD(Sdl, int, SDL_SetSurfaceBlendMode, (SDL_Surface * surface, SDL_BlendMode mode), (surface, mode))
LANESWEEP_FORWARD(Sdl, void, SDL_FreeSurface, (SDL_Surface * surface), (surface))

// Window and its renderer
LANESWEEP_FORWARD(Sdl, SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
                  (title, x, y, w, h, flags))
LANESWEEP_FORWARD(Sdl, void, SDL_DestroyWindow, (SDL_Window * window), (window))
LANESWEEP_FORWARD(Sdl, void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))

// The window's OpenGL ES context
LANESWEEP_FORWARD(Sdl, int, SDL_GL_LoadLibrary, (const char* path), (path))
LANESWEEP_FORWARD(Sdl, int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
LANESWEEP_FORWARD(Sdl, SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
LANESWEEP_FORWARD(Sdl, int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context))
LANESWEEP_FORWARD(Sdl, SDL_GLContext, SDL_GL_GetCurrentContext, (void), ())
LANESWEEP_FORWARD(Sdl, void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
LANESWEEP_FORWARD(Sdl, int, SDL_GL_SetSwapInterval, (int interval), (interval))
LANESWEEP_FORWARD(Sdl, void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
LANESWEEP_FORWARD(Sdl, void, SDL_GL_SwapWindow, (SDL_Window * window), (window))

// Events
LANESWEEP_FORWARD(Sdl, int, SDL_PollEvent, (SDL_Event * event), (event))
LANESWEEP_FORWARD(Sdl, int, SDL_PushEvent, (SDL_Event * event), (event))
LANESWEEP_FORWARD(Sdl, int, SDL_PeepEvents,
                  (SDL_Event * events, int count, SDL_eventaction action, Uint32 minType, Uint32 maxType),
                  (events, count, action, minType, maxType))

// Sound
LANESWEEP_FORWARD(Sdl, SDL_AudioDeviceID, SDL_OpenAudioDevice,
                  (const char* device, int capture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained, int changes),
                  (device, capture, desired, obtained, changes))
LANESWEEP_FORWARD(Sdl, void, SDL_CloseAudioDevice, (SDL_AudioDeviceID device), (device))
LANESWEEP_FORWARD(Sdl, void, SDL_PauseAudioDevice, (SDL_AudioDeviceID device, int pause), (device, pause))
LANESWEEP_FORWARD(Sdl, int, SDL_QueueAudio, (SDL_AudioDeviceID device, const void* data, Uint32 length),
                  (device, data, length))
LANESWEEP_FORWARD(Sdl, Uint32, SDL_GetQueuedAudioSize, (SDL_AudioDeviceID device), (device))
LANESWEEP_FORWARD(Sdl, void, SDL_ClearQueuedAudio, (SDL_AudioDeviceID device), (device))

// Fonts
LANESWEEP_FORWARD(SdlTtf, int, TTF_Init, (void), ())
LANESWEEP_FORWARD(SdlTtf, void, TTF_Quit, (void), ())
LANESWEEP_FORWARD(SdlTtf, TTF_Font*, TTF_OpenFont, (const char* file, int size), (file, size))
LANESWEEP_FORWARD(SdlTtf, void, TTF_CloseFont, (TTF_Font * font), (font))
LANESWEEP_FORWARD(SdlTtf, int, TTF_FontLineSkip, (const TTF_Font* font), (font))
LANESWEEP_FORWARD(SdlTtf, int, TTF_SizeUTF8, (TTF_Font * font, const char* text, int* w, int* h), (font, text, w, h))
LANESWEEP_FORWARD(SdlTtf, SDL_Surface*, TTF_RenderUTF8_Blended, (TTF_Font * font, const char* text, SDL_Color colour),
                  (font, text, colour))
