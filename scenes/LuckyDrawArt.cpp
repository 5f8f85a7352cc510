/*
 * Paints the lucky-draw pictures from shapes held as signed-distance functions. Get builds one
 * shared set on its first call: each texture has its size at once and sprites are cut from it by
 * rectangle, while the painting waits in a closure until the upload. When that runs, a transparent
 * Sheet is filled by blending shapes in call order, so dark outlines go down first and coloured
 * bodies on top. The cell positions are worked out once for painting and again for cutting the
 * sprites, and the two must agree.
 */
#include "scenes/LuckyDrawArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteAtlas.h"
#include "platform/engine/Texture2D.h"

namespace scenes {

namespace {

using engine::Color32;

// Signed distance of a point to a shape, in pixels: negative inside.
using Distance = std::function<float(float x, float y)>;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

Distance Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return Length(x - cx, y - cy) - r; };
}
// Measures from the middle line of the band, so the width is split evenly to both sides: radius 38
// and width 18 cover 29 to 47 from the centre.
Distance Ring(float cx, float cy, float r, float width) {
    return [=](float x, float y) { return std::abs(Length(x - cx, y - cy) - r) - width / 2; };
}
Distance Box(float cx, float cy, float hw, float hh, float round = 0) {
    return [=](float x, float y) {
        // Measures against a box shrunk by the corner radius, which the last term adds back. For
        // half sizes 44 and 28 with round 8, the centre gives dx -36 and dy -20, so the result is
        // -20 - 8 = -28, the distance to the nearest side.
        const float dx = std::abs(x - cx) - hw + round, dy = std::abs(y - cy) - hh + round;
        return Length(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - round;
    };
}
// A stroke from (ax, ay) to (bx, by) with round ends.
Distance Capsule(float ax, float ay, float bx, float by, float r) {
    return [=](float x, float y) {
        const float px = x - ax, py = y - ay, vx = bx - ax, vy = by - ay;
        // Finds the nearest point of the segment as a share of its length. The clamp holds it
        // between the ends, which is what makes them round. The two ends must differ, since the
        // squared length is the divisor.
        const float t = std::clamp((px * vx + py * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
        return Length(px - vx * t, py - vy * t) - r;
    };
}
// A convex polygon, corners counter-clockwise.
Distance Polygon(std::vector<std::pair<float, float>> corners) {
    return [corners = std::move(corners)](float x, float y) {
        // Takes the largest of the signed distances to the edge lines, so a point is inside only
        // when it is on the inner side of every edge. Clockwise corners would flip the signs, and
        // two equal neighbouring corners would divide by zero.
        float inside = -1e9f;
        for (size_t i = 0; i < corners.size(); ++i) {
            const auto [ax, ay] = corners[i];
            const auto [bx, by] = corners[(i + 1) % corners.size()];
            const float ex = bx - ax, ey = by - ay, len = Length(ex, ey);
            inside = std::max(inside, ((x - ax) * ey - (y - ay) * ex) / len);
        }
        return inside;
    };
}
Distance Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        // Here k is 1 on the outline, so the sign is right everywhere, but the size is an estimate
        // scaled by the shorter radius. Along the longer axis the distance is understated, which
        // makes the edge there a little softer.
        const float k = Length((x - cx) / rx, (y - cy) / ry);
        return (k - 1) * std::min(rx, ry);
    };
}
// A star is not convex, so it is made of one four-cornered piece per point and the nearest piece
// wins. The first tip points straight up. With 5 points the tips are 72 degrees apart and the
// inner corners lie 36 degrees to either side of each.
Distance Star(float cx, float cy, float outer, float inner, int points) {
    std::vector<Distance> parts;
    for (int i = 0; i < points; ++i) {
        const float a0 =
            static_cast<float>(std::numbers::pi) * 2 * i / points + static_cast<float>(std::numbers::pi) / 2;
        const float aL = a0 - static_cast<float>(std::numbers::pi) / points;
        const float aR = a0 + static_cast<float>(std::numbers::pi) / points;
        // Centre, right inner corner, tip, left inner corner: this is the counter-clockwise order
        // Polygon needs.
        parts.push_back(Polygon({{cx, cy},
                                 {cx + inner * std::cos(aL), cy + inner * std::sin(aL)},
                                 {cx + outer * std::cos(a0), cy + outer * std::sin(a0)},
                                 {cx + inner * std::cos(aR), cy + inner * std::sin(aR)}}));
    }
    return [parts](float x, float y) {
        float d = 1e9f;
        for (const Distance& part : parts) d = std::min(d, part(x, y));
        return d;
    };
}

// One atlas texture being drawn; y grows upwards as in the texture.
class Sheet {
public:
    Sheet(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), {0, 0, 0, 0}) {}

    // Covers the shape inside [x0, x1) x [y0, y1) with the colour, edges smoothed.
    void Draw(const Distance& shape, Color32 color, int x0, int y0, int x1, int y1) {
        // The rectangle is cut to the sheet, so a shape may reach past the border without writing
        // outside the pixels.
        for (int y = std::max(0, y0); y < std::min(height_, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) {
                // The distance is taken at the pixel's centre: -0.5 or less covers it fully, 0
                // covers half and 0.5 or more nothing. The colour's own alpha then scales the
                // cover.
                const float cover = std::clamp(0.5f - shape(x + 0.5f, y + 0.5f), 0.0f, 1.0f) * color.a / 255.0f;
                if (cover <= 0) continue;
                Color32& p = pixels_[static_cast<size_t>(y * width_ + x)];
                const float keep = 1 - cover;
                // Source-over blending with colours not premultiplied by alpha, hence the division
                // by the resulting alpha in mix. White at alpha 60 over an opaque 231 gives 60 +
                // 176.65, rounded to 237.
                const float outA = cover + p.a / 255.0f * keep;
                auto mix = [&](uint8_t src, uint8_t dst) {
                    const float v = (src * cover + dst * (p.a / 255.0f) * keep) / std::max(outA, 1e-6f);
                    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
                };
                // All four values are worked out before the pixel is replaced, so each mix still
                // reads the old alpha.
                p = {mix(color.r, p.r), mix(color.g, p.g), mix(color.b, p.b),
                     static_cast<uint8_t>(std::lround(outA * 255))};
            }
        }
    }

    // Replaces the pixel without blending or a bounds check, so the caller must stay within the
    // sheet.
    void Set(int x, int y, Color32 color) { pixels_[static_cast<size_t>(y * width_ + x)] = color; }

    // The pixels as RGBA32 texel bytes.
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> bytes(pixels_.size() * 4);
        for (size_t i = 0; i < pixels_.size(); ++i) {
            bytes[i * 4 + 0] = pixels_[i].r;
            bytes[i * 4 + 1] = pixels_[i].g;
            bytes[i * 4 + 2] = pixels_[i].b;
            bytes[i * 4 + 3] = pixels_[i].a;
        }
        return bytes;
    }

private:
    int width_;
    int height_;
    std::vector<Color32> pixels_;
};

// An atlas texture of its size at once, its sheet painted when the renderer first draws
// it: a run that draws no lucky-draw frame paints nothing.
std::shared_ptr<engine::Texture2D> Painted(const std::string& name, int width, int height,
                                           std::function<void(Sheet&)> paint) {
    auto texture = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32);
    texture->name = name;
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    // The closure runs after the function that made it has returned, so a paint function must hold
    // what it needs by value and never by reference to that function's locals.
    texture->SetPendingUpload([width, height, paint = std::move(paint)] {
        Sheet sheet(width, height);
        paint(sheet);
        return sheet.Bytes();
    });
    return texture;
}

// A cell of a sheet: drawing in cell coordinates (origin at the cell's lower left).
struct Cell {
    Sheet& sheet;
    int x0, y0, w, h;
    // The cell's corner is passed to the shape maker as an offset, and drawing is clipped to the
    // cell, so nothing spills into a neighbouring sprite.
    void Draw(const std::function<Distance(float ox, float oy)>& make, Color32 color) {
        sheet.Draw(make(static_cast<float>(x0), static_cast<float>(y0)), color, x0, y0, x0 + w, y0 + h);
    }
};

constexpr Color32 kInk{40, 24, 64, 255};
constexpr Color32 kGold{255, 200, 48, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

// Seven segments: a b c d e f g as in a digital display.
void DrawDigit(Cell cell, int digit) {
    // Indexed by the digit, which must be 0 to 9. For example, 1 is "bc", the two strokes down the
    // right side.
    static const char* kSegments[10] = {"abcdef", "bc",     "abged", "abgcd",   "fgbc",
                                        "afgcd",  "afgedc", "abc",   "abcdefg", "abcdfg"};
    const float l = 9, r = 31, top = 56, mid = 32, bottom = 8, stroke = 4.5f;
    auto seg = [&](char s) -> std::array<float, 4> {
        switch (s) {
            case 'a':
                return {l, top, r, top};
            case 'b':
                return {r, top, r, mid};
            case 'c':
                return {r, mid, r, bottom};
            case 'd':
                return {l, bottom, r, bottom};
            case 'e':
                return {l, mid, l, bottom};
            case 'f':
                return {l, top, l, mid};
            default:
                return {l, mid, r, mid};
        }
    };
    // The outline of the whole digit is laid down before any gold. Drawing each segment complete
    // in turn would let the dark rim of one cut across the gold of another where they join.
    for (const char* s = kSegments[digit]; *s; ++s) {
        const auto p = seg(*s);
        cell.Draw(
            [&](float ox, float oy) { return Capsule(ox + p[0], oy + p[1], ox + p[2], oy + p[3], stroke + 2.5f); },
            kInk);
    }
    for (const char* s = kSegments[digit]; *s; ++s) {
        const auto p = seg(*s);
        cell.Draw([&](float ox, float oy) { return Capsule(ox + p[0], oy + p[1], ox + p[2], oy + p[3], stroke); },
                  kGold);
    }
}

std::shared_ptr<engine::Sprite> Region(const std::string& name, const std::shared_ptr<engine::Texture2D>& texture,
                                       int x, int y, int w, int h) {
    return std::make_shared<engine::Sprite>(
        name, texture,
        engine::Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)});
}

void DrawDigits(LuckyDrawArt& art) {
    constexpr int w = LuckyDrawArt::kDigitWidth, h = LuckyDrawArt::kDigitHeight;
    // Twelve cells in a row: digits 0 to 9, then the point in cell 10 and the slanted dot in cell
    // 11.
    auto texture = Painted("ld_digits", w * 12, h, [](Sheet& sheet) {
        for (int d = 0; d < 10; ++d) DrawDigit({sheet, d * w, 0, w, h}, d);
        Cell point{sheet, 10 * w, 0, w, h};
        point.Draw([](float ox, float oy) { return Circle(ox + 20, oy + 10, 7); }, kInk);
        point.Draw([](float ox, float oy) { return Circle(ox + 20, oy + 10, 4.5f); }, kGold);
        Cell dot{sheet, 11 * w, 0, w, h};
        dot.Draw([](float ox, float oy) { return Capsule(ox + 22, oy + 12, ox + 16, oy + 2, 6); }, kInk);
        dot.Draw([](float ox, float oy) { return Capsule(ox + 22, oy + 12, ox + 16, oy + 2, 3.5f); }, kGold);
    });
    art.digitAtlas = std::make_shared<engine::SpriteAtlas>();
    // Digits go into the atlas under their own numeral as the name, while the two marks below stay
    // separate sprites.
    for (int d = 0; d < 10; ++d) art.digitAtlas->Add(Region(std::to_string(d), texture, d * w, 0, w, h));
    art.pointSpr = Region("point", texture, 10 * w, 0, w, h);
    art.dotSpr = Region("dot", texture, 11 * w, 0, w, h);
}

// Shared by the cards and the icons, so changing an entry recolours both.
const Color32 kThemeColours[5] = {
    {231, 76, 60, 255}, {52, 152, 219, 255}, {46, 204, 113, 255}, {155, 89, 182, 255}, {243, 156, 18, 255}};

void DrawThemes(LuckyDrawArt& art) {
    constexpr int w = 300, h = 400;
    auto texture = Painted("ld_themes", w * 5, h, [](Sheet& sheet) {
        for (int t = 0; t < 5; ++t) {
            Cell cell{sheet, t * w, 0, w, h};
            const Color32 c = kThemeColours[t];
            // The white box is 8 pixels larger on each side than the coloured one drawn over it,
            // which leaves a white border.
            cell.Draw([](float ox, float oy) { return Box(ox + 150, oy + 200, 146, 196, 28); }, kWhite);
            cell.Draw([](float ox, float oy) { return Box(ox + 150, oy + 200, 138, 188, 22); }, c);
            for (int s = 0; s < 6; ++s) {
                // Six faint stripes start at heights 40 to 360, and each rises 30 towards the
                // right.
                const float y = 40.0f + s * 64;
                cell.Draw([y](float ox, float oy) { return Capsule(ox + 20, oy + y, ox + 280, oy + y + 30, 6); },
                          {255, 255, 255, 60});
            }
            cell.Draw([](float ox, float oy) { return Star(ox + 150, oy + 300, 56, 24, 5); }, kGold);
        }
    });
    art.themeAtlas = std::make_shared<engine::SpriteAtlas>();
    // Cells count from 0 but sprite names from 1, so cell 0 is "Card1".
    for (int t = 0; t < 5; ++t) art.themeAtlas->Add(Region("Card" + std::to_string(t + 1), texture, t * w, 0, w, h));
}

// One of five shapes, in one of five colours: icon n (1 to 25) is shape (n-1)/5, colour (n-1)%5.
Distance IconShape(int shape, float cx, float cy, float r) {
    // Any number outside 0 to 3 gives the rounded square.
    switch (shape) {
        case 0:
            return Circle(cx, cy, r);
        case 1:
            return Polygon({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}});
        case 2:
            return Star(cx, cy, r, r * 0.45f, 5);
        case 3:
            return Polygon({{cx - r, cy - r * 0.8f}, {cx + r, cy - r * 0.8f}, {cx, cy + r}});
        default:
            return Box(cx, cy, r * 0.8f, r * 0.8f, r * 0.25f);
    }
}

void DrawIcons(LuckyDrawArt& art) {
    constexpr int s = 120;
    auto texture = Painted("ld_icons", s * 5, s * 5, [](Sheet& sheet) {
        for (int n = 1; n <= LuckyDrawArt::kIconCount; ++n) {
            const int shape = (n - 1) / 5, colour = (n - 1) % 5;
            // Icons fill the 5 by 5 grid from the bottom row up. Icon 7 has shape 1 and colour 1,
            // and sits in column 1 of row 1. The grid has room for 25, and the sprite rectangles
            // below repeat this arithmetic.
            Cell cell{sheet, ((n - 1) % 5) * s, ((n - 1) / 5) * s, s, s};
            cell.Draw([&](float ox, float oy) { return IconShape(shape, ox + 60, oy + 60, 52); }, kInk);
            cell.Draw([&](float ox, float oy) { return IconShape(shape, ox + 60, oy + 60, 44); },
                      kThemeColours[colour]);
            // A half-transparent spot up and left of the cell's centre serves as a highlight, so
            // it goes on last.
            cell.Draw([&](float ox, float oy) { return Circle(ox + 46, oy + 74, 9); }, {255, 255, 255, 150});
        }
    });
    art.ggkIconAtlas = std::make_shared<engine::SpriteAtlas>();
    for (int n = 1; n <= LuckyDrawArt::kIconCount; ++n) {
        art.ggkIconAtlas->Add(
            Region("cardIcon" + std::to_string(n), texture, ((n - 1) % 5) * s, ((n - 1) / 5) * s, s, s));
    }
}

void DrawSlotSymbols(LuckyDrawArt& art) {
    constexpr int s = 140;
    auto texture = Painted("ld_slot_symbols", s * LuckyDrawArt::kSlotSymbolCount, s, [](Sheet& sheet) {
        // Symbol i occupies the i-th square from the left, the same place its sprite is cut from
        // below.
        auto cell = [&](int i) { return Cell{sheet, i * s, 0, s, s}; };
        // Seven: a red 7.
        for (const auto& [width, c] : {std::pair{16.0f, kInk}, std::pair{11.0f, Color32{230, 40, 50, 255}}}) {
            const float r = width;  // a lambda may capture a variable, not a structured binding
            cell(0).Draw([r](float ox, float oy) { return Capsule(ox + 34, oy + 112, ox + 106, oy + 112, r); }, c);
            cell(0).Draw([r](float ox, float oy) { return Capsule(ox + 106, oy + 112, ox + 58, oy + 24, r); }, c);
        }
        // Hoe: a wooden handle with a steel blade.
        cell(1).Draw([](float ox, float oy) { return Capsule(ox + 30, oy + 22, ox + 100, oy + 112, 10); }, kInk);
        cell(1).Draw([](float ox, float oy) { return Capsule(ox + 30, oy + 22, ox + 100, oy + 112, 6); },
                     {176, 112, 56, 255});
        // The blade follows the finished handle so that it covers the handle's upper end.
        cell(1).Draw([](float ox, float oy) { return Box(ox + 96, oy + 104, 28, 14, 4); }, kInk);
        cell(1).Draw([](float ox, float oy) { return Box(ox + 96, oy + 104, 23, 9, 3); }, {190, 200, 215, 255});
        // Ring: a gold band with a stone.
        cell(2).Draw([](float ox, float oy) { return Ring(ox + 70, oy + 60, 38, 18); }, kInk);
        // The gold spans 33 to 43 from the centre within the dark 29 to 47, leaving a 4 pixel rim
        // inside and out. The stone is drawn next and overlaps the top of the band.
        cell(2).Draw([](float ox, float oy) { return Ring(ox + 70, oy + 60, 38, 10); }, kGold);
        cell(2).Draw(
            [](float ox, float oy) {
                return Polygon({{ox + 70, oy + 92}, {ox + 90, oy + 110}, {ox + 70, oy + 130}, {ox + 50, oy + 110}});
            },
            {120, 220, 255, 255});
        // Diamond.
        cell(3).Draw(
            [](float ox, float oy) {
                return Polygon({{ox + 70, oy + 14},
                                {ox + 124, oy + 84},
                                {ox + 100, oy + 118},
                                {ox + 40, oy + 118},
                                {ox + 16, oy + 84}});
            },
            kInk);
        cell(3).Draw(
            [](float ox, float oy) {
                return Polygon({{ox + 70, oy + 24},
                                {ox + 114, oy + 84},
                                {ox + 95, oy + 110},
                                {ox + 45, oy + 110},
                                {ox + 26, oy + 84}});
            },
            {90, 200, 250, 255});
        // The paler upper facet reuses the four upper corners of the blue shape, so a change to
        // one needs the same change in the other.
        cell(3).Draw(
            [](float ox, float oy) {
                return Polygon({{ox + 45, oy + 110}, {ox + 26, oy + 84}, {ox + 114, oy + 84}, {ox + 95, oy + 110}});
            },
            {180, 235, 255, 255});
        // Lemon.
        cell(4).Draw([](float ox, float oy) { return Ellipse(ox + 70, oy + 70, 58, 42); }, kInk);
        cell(4).Draw([](float ox, float oy) { return Ellipse(ox + 70, oy + 70, 52, 36); }, {250, 225, 40, 255});
        cell(4).Draw([](float ox, float oy) { return Ellipse(ox + 55, oy + 82, 16, 8); }, {255, 250, 180, 255});
    });
    // The order must match the cells painted above, and the count must not exceed the names
    // listed.
    static const char* kNames[] = {"seven", "hoe", "ring", "diamond", "lemon"};
    for (int i = 0; i < LuckyDrawArt::kSlotSymbolCount; ++i) {
        art.slotSymbols.push_back(Region(std::string("slot_") + kNames[i], texture, i * s, 0, s, s));
    }
}

void DrawWheel(LuckyDrawArt& art) {
    constexpr int size = 720, iconSize = 100;
    // The face is centred at 360 with radius 354, which leaves 6 pixels free to the edge. The
    // icons start at x 730 and 840, and the pointer stands above the first one from y 120.
    const float c = size / 2.0f, radius = size / 2.0f - 6;
    const int ix = size + 10;
    const int jx = ix + iconSize + 10;
    const int py = iconSize + 20;
    auto texture = Painted("ld_wheel", size + iconSize * 2 + 80, size, [=](Sheet& sheet) {
        const Color32 sectorColours[2] = {{255, 120, 90, 255}, {255, 214, 102, 255}};
        // Sector i is centred at angle 18 i below the centre (as a sector's position
        // (sin a, -cos a) places it), so a turn of 18 i degrees brings it to the bottom.
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float dx = x + 0.5f - c, dy = y + 0.5f - c;
                const float d = Length(dx, dy);
                // Pixels well outside the disc are skipped and stay transparent.
                if (d > radius + 1) continue;
                float angle = std::atan2(dx, -dy) * 180 / static_cast<float>(std::numbers::pi);  // 0 at the bottom
                if (angle < 0) angle += 360;
                // Adding 9, half a sector, centres sector 0 on the bottom. The width of 18 degrees
                // goes with 20 sectors: angle 355 then gives floor(364 / 18) = 20, and the
                // remainder wraps it to 0. The alternating colours need an even count.
                const int sector = static_cast<int>(std::floor((angle + 9) / 18)) % LuckyDrawArt::kWheelSectors;
                Color32 colour = sectorColours[sector % 2];
                // Fades the rim over one pixel, from opaque at distance 353.5 to clear at 354.5.
                colour.a = static_cast<uint8_t>(std::lround(std::clamp(radius + 0.5f - d, 0.0f, 1.0f) * 255));
                sheet.Set(x, y, colour);
            }
        }
        // The rings lie over the rim of the face, the dark one from 343 to 357 and the gold one
        // from 346 to 354.
        sheet.Draw(Ring(c, c, radius - 4, 14), kInk, 0, 0, size, size);
        sheet.Draw(Ring(c, c, radius - 4, 8), kGold, 0, 0, size, size);
        for (int i = 0; i < LuckyDrawArt::kWheelSectors; ++i) {
            // The extra 9 degrees puts each line on the border between sector i and the next one,
            // not through a sector's middle.
            const float a = (18.0f * i + 9) * static_cast<float>(std::numbers::pi) / 180;
            const float ax = c + 60 * std::sin(a), ay = c - 60 * std::cos(a);
            const float bx = c + (radius - 12) * std::sin(a), by = c - (radius - 12) * std::cos(a);
            // A tight box around the line, with a few pixels to spare for its width and soft edge,
            // saves testing all 518,400 pixels of the face for each line.
            const int x0 = static_cast<int>(std::min(ax, bx)) - 4, x1 = static_cast<int>(std::max(ax, bx)) + 5;
            const int y0 = static_cast<int>(std::min(ay, by)) - 4, y1 = static_cast<int>(std::max(ay, by)) + 5;
            sheet.Draw(Capsule(ax, ay, bx, by, 2), {255, 255, 255, 200}, x0, y0, x1, y1);
            const float dx = c + (radius - 10) * std::sin(a), dy = c - (radius - 10) * std::cos(a);
            sheet.Draw(Circle(dx, dy, 7), kWhite, static_cast<int>(dx) - 9, static_cast<int>(dy) - 9,
                       static_cast<int>(dx) + 10, static_cast<int>(dy) + 10);
        }
        // The hub comes after the dividing lines because they begin 60 from the centre, and its
        // radius of 64 hides their inner ends. The box of 70 to each side holds it whole.
        sheet.Draw(Circle(c, c, 64), kInk, 290, 290, 430, 430);
        sheet.Draw(Circle(c, c, 56), kGold, 290, 290, 430, 430);
        // The cash and coin icons of the sectors, and the pointer, beside the face.
        sheet.Draw(Box(ix + 50, 50, 44, 28, 8), kInk, ix, 0, ix + iconSize, iconSize);
        sheet.Draw(Box(ix + 50, 50, 38, 22, 6), {70, 190, 90, 255}, ix, 0, ix + iconSize, iconSize);
        sheet.Draw(Circle(ix + 50, 50, 12), {200, 255, 200, 255}, ix, 0, ix + iconSize, iconSize);
        sheet.Draw(Circle(jx + 50, 50, 44), kInk, jx, 0, jx + iconSize, iconSize);
        sheet.Draw(Circle(jx + 50, 50, 38), kGold, jx, 0, jx + iconSize, iconSize);
        sheet.Draw(Circle(jx + 50, 50, 24), {255, 230, 120, 255}, jx, 0, jx + iconSize, iconSize);
        // The pointer is a triangle with its tip at the bottom, and the smaller red one on top
        // leaves a dark rim.
        sheet.Draw(Polygon({{ix + 50.0f, py + 0.0f}, {ix + 95.0f, py + 120.0f}, {ix + 5.0f, py + 120.0f}}), kInk, ix,
                   py, ix + 100, py + 130);
        sheet.Draw(Polygon({{ix + 50.0f, py + 14.0f}, {ix + 84.0f, py + 112.0f}, {ix + 16.0f, py + 112.0f}}),
                   {230, 40, 50, 255}, ix, py, ix + 100, py + 130);
    });
    // These rectangles repeat the positions used in painting. All four sprites share one texture,
    // so the first one drawn paints the whole sheet.
    art.wheelFace = Region("wheel_face", texture, 0, 0, size, size);
    art.cashIcon = Region("wheel_cash", texture, ix, 0, iconSize, iconSize);
    art.coinIcon = Region("wheel_coin", texture, jx, 0, iconSize, iconSize);
    art.wheelPointer = Region("wheel_pointer", texture, ix, py, 100, 130);
}

// Sets up textures and sprites only. The paint closures run later, at upload.
LuckyDrawArt Draw() {
    LuckyDrawArt art;
    DrawDigits(art);
    DrawThemes(art);
    DrawIcons(art);
    DrawSlotSymbols(art);
    DrawWheel(art);
    return art;
}

}  // namespace

const LuckyDrawArt& LuckyDrawArt::Get() {
    // Built once on the first call and kept until the program ends, so callers may hold the
    // reference.
    static const LuckyDrawArt art = Draw();
    return art;
}

}  // namespace scenes
