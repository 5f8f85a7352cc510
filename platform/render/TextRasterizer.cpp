/*
 * Lays a text out in stages and caches the result under the text, pixel size and wrap width.
 * Layout looks in the cache first; on a miss it gets a font for the size, strips the tags, splits
 * the rest into lines and renders each line to its own surface. The surfaces belong to the cached
 * block, so the pointer Layout returns holds only until EndFrame drops that block or the
 * rasterizer is destroyed. A frame counter shared by Layout and EndFrame decides when a block is
 * old enough to go.
 */
#include "platform/render/TextRasterizer.h"

#include <algorithm>

#include "platform/engine/Console.h"

namespace render {

namespace {

// Zero for empty text and for a failed measurement, so Wrap takes both as fitting the line.
int TextWidth(TTF_Font* font, const std::string& text) {
    int width = 0, height = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

// Takes what stands between the angle brackets: "/color" and "color=#fff" both reduce to "color".
// The comparison is exact, so "B" or "3" is no tag and stays in the text.
bool IsRichTextTag(const std::string& tag) {
    static const char* const kTags[] = {"color", "b", "i", "size"};
    std::string name = tag;
    if (!name.empty() && name[0] == '/') name.erase(0, 1);
    name = name.substr(0, name.find('='));
    return std::any_of(std::begin(kTags), std::end(kTags), [&](const char* known) { return name == known; });
}

}  // namespace

TextRasterizer::TextRasterizer() {
    if (TTF_Init() != 0) {
        engine::Console::Error(std::string("text drawing is off: SDL_ttf did not start: ") + TTF_GetError());
        return;
    }
    ttfReady_ = true;
}

// Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last, and only if
// TTF_Init succeeded.
TextRasterizer::~TextRasterizer() {
    for (auto& [key, cached] : blocks_) Free(cached.block);
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

void TextRasterizer::Free(Block& block) {
    for (Line& line : block.lines) SDL_FreeSurface(line.glyphs);
    block.lines.clear();
}

// Opens one font per size and keeps it until destruction. A single failure at any size turns off
// every later lookup, which also keeps the error from being repeated each frame; blocks already
// cached can still be returned by Layout.
TTF_Font* TextRasterizer::Font(int pixelSize) {
    if (!ttfReady_ || fontFailed_) return nullptr;
    if (auto found = fonts_.find(pixelSize); found != fonts_.end()) return found->second;
    const std::string path = std::string(kFontFolder) + kFontFile;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        fontFailed_ = true;
        engine::Console::Error("text drawing is off: cannot open the font " + path + ": " + TTF_GetError());
        return nullptr;
    }
    fonts_[pixelSize] = font;
    return font;
}

// "HP <b>5</b> <3" becomes "HP 5 <3": both b tags go, while the last '<' has no '>' after it and
// is copied.
std::string TextRasterizer::WithoutRichTextTags(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string::npos && IsRichTextTag(text.substr(i + 1, close - i - 1))) {
                i = close;
                continue;
            }
        }
        // When a '<' opens no known tag only that one character is copied, so a real tag starting
        // before the same '>' is still found.
        out += text[i];
    }
    return out;
}

std::vector<std::string> TextRasterizer::Wrap(TTF_Font* font, const std::string& text, int wrapWidth) const {
    std::vector<std::string> lines;
    size_t start = 0;
    // The bound includes text.size(), so "a\n" gives "a" and an empty line, and an empty text
    // gives one empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string paragraph = text.substr(start, end - start);
        if (wrapWidth <= 0 || TextWidth(font, paragraph) <= wrapWidth) {
            lines.push_back(paragraph);
        } else {
            // Greedy word wrap; a single word wider than the line stands on its own.
            std::string line;
            // The candidate is measured as a whole each time a word is added. The space at a break
            // is dropped, as are spaces that lead a paragraph being wrapped; doubled spaces inside
            // a line survive as empty words.
            size_t at = 0;
            while (at < paragraph.size()) {
                size_t space = paragraph.find(' ', at);
                if (space == std::string::npos) space = paragraph.size();
                const std::string word = paragraph.substr(at, space - at);
                const std::string candidate = line.empty() ? word : line + " " + word;
                if (!line.empty() && TextWidth(font, candidate) > wrapWidth) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                at = space + 1;
            }
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

const TextRasterizer::Block* TextRasterizer::Layout(const std::string& text, int pixelSize, int wrapWidth) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    // The key holds the clamped size, so sizes 2 and 4 share one block, and the text with its tags
    // still in it.
    const Key key{text, pixelSize, wrapWidth};
    if (auto found = blocks_.find(key); found != blocks_.end()) {
        found->second.lastUsed = frame_;
        return &found->second.block;
    }
    TTF_Font* font = Font(pixelSize);
    if (!font) return nullptr;

    Cached cached;
    cached.lastUsed = frame_;
    Block& block = cached.block;
    block.lineSkip = TTF_FontLineSkip(font);
    for (const std::string& line : Wrap(font, WithoutRichTextTags(text), wrapWidth)) {
        Line drawn;
        // A blank line gets no surface and keeps id 0, but still takes its place in the block's
        // height.
        if (!line.empty()) {
            drawn.glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
            if (!drawn.glyphs) {
                engine::Console::Warning("cannot draw the text \"" + line + "\": " + TTF_GetError());
            } else if (drawn.glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
                // The converted copy replaces the original, which is freed here. If rendering or
                // conversion gives null, the line stays in the block with width 0.
                SDL_Surface* converted = SDL_ConvertSurfaceFormat(drawn.glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(drawn.glyphs);
                drawn.glyphs = converted;
            }
            drawn.width = drawn.glyphs ? drawn.glyphs->w : 0;
            drawn.id = ++lastLineId_;
        }
        block.width = std::max(block.width, drawn.width);
        block.lines.push_back(drawn);
    }
    block.height = static_cast<int>(block.lines.size()) * block.lineSkip;
    // Map nodes don't move when others are added, so the returned pointer survives later Layout
    // calls.
    return &blocks_.emplace(key, std::move(cached)).first->second.block;
}

// A block last used in frame 10 is still kept when the counter reaches 130 and is freed at 131.
void TextRasterizer::EndFrame() {
    ++frame_;
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            Free(it->second.block);
            it = blocks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace render
