#include "platform/hostapp/HostToastOverlay.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/Canvas.h"
#include "platform/hostapp/HostUtilities.h"
#include "platform/render/Painter.h"

namespace hostapp {

namespace {

constexpr int kFontSize = 34;
constexpr size_t kLineChars = 40;  // what fits the pill's width at that size
constexpr int kMaxLines = 3;

}  // namespace

std::string HostToastOverlay::BreakLongWords(const std::string& text, size_t lineChars) {
    // The word wrap keeps a word whole, so an address longer than the pill would run off
    // its sides: such a word is broken after its last '/' or '.' that fits, else anywhere.
    std::string out;
    size_t begin = 0;
    while (begin < text.size()) {
        const size_t space = text.find_first_of(" \n", begin);
        const size_t end = space == std::string::npos ? text.size() : space;
        std::string_view word(text.data() + begin, end - begin);
        while (lineChars > 0 && word.size() > lineChars) {
            const size_t mark = word.substr(0, lineChars).find_last_of("/.");
            const size_t cut = mark == std::string_view::npos ? lineChars : mark + 1;
            out.append(word.substr(0, cut));
            out.push_back('\n');
            word.remove_prefix(cut);
        }
        out.append(word);
        if (end < text.size()) out.push_back(text[end]);
        begin = end + 1;
    }
    return out;
}

bool HostToastOverlay::isShown() const { return !utilities_.toastText().empty(); }

void HostToastOverlay::Draw(render::Painter& painter) {
    const std::string text = BreakLongWords(utilities_.toastText(), kLineChars);
    const int lines = std::min<int>(kMaxLines, 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')));
    const float width = 900;
    const float height = 70.0f + 42.0f * static_cast<float>(lines);
    const engine::Rect pill{(engine::Canvas::kReferenceWidth - width) / 2, 260, width, height};
    painter.FillRect(pill, {0.12f, 0.12f, 0.14f, 0.88f});
    render::TextStyle style{kFontSize, engine::Color::White(), engine::TextAnchor::MiddleCenter, true};
    painter.DrawText(text, {pill.x + 20, pill.y, pill.width - 40, pill.height}, style);
}

}  // namespace hostapp
