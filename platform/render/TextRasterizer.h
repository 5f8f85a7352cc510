#pragma once
// Turns texts into lines of glyph coverage with SDL2_ttf and a DejaVu font, wrapped at
// word boundaries to a width, and keeps what it made for the frames that draw the same
// text again. Unity-style rich-text tags (<color=...>, <b>, <i>, <size=...>) are left
// out of what is drawn.
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace render {

class TextRasterizer {
public:
    static constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
    static constexpr const char* kFontFile = "DejaVuSans-Bold.ttf";
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 512;
    static constexpr uint64_t kKeepFrames = 120;  // unused blocks are dropped after this

    // One line: glyph coverage in the alpha of white pixels (ARGB8888).
    struct Line {
        SDL_Surface* glyphs = nullptr;
        int width = 0;
        uint64_t id = 0;  // never reused, so copies of the glyphs elsewhere can be found by it
    };
    struct Block {
        std::vector<Line> lines;
        int lineSkip = 0;  // pixels from one line's top to the next
        int height = 0;
        int width = 0;  // of the widest line
    };

    TextRasterizer();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // The text laid out at a pixel size, wrapped to wrapWidth pixels (0: no wrapping).
    // Null when the font cannot be opened (reported once on the console).
    const Block* Layout(const std::string& text, int pixelSize, int wrapWidth);
    // Call once per drawn frame.
    void EndFrame();

    static std::string WithoutRichTextTags(const std::string& text);

private:
    struct Cached {
        Block block;
        uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int>;

    TTF_Font* Font(int pixelSize);
    std::vector<std::string> Wrap(TTF_Font* font, const std::string& text, int wrapWidth) const;
    static void Free(Block& block);

    bool ttfReady_ = false;
    bool fontFailed_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::map<Key, Cached> blocks_;
    uint64_t frame_ = 0;
    uint64_t lastLineId_ = 0;
};

}  // namespace render
