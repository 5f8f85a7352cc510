/*
 * Draws a line chart as one SVG string. RenderSvgPlot first settles the data ranges and tick
 * steps, then builds two mappings from data to pixels that the drawing after them shares. Later
 * elements cover earlier ones in SVG, so the order of appending is the stacking order: grid and
 * axes, target range, bands, lines with markers, legend. Titles, labels and names go through
 * EscapeHtml; series colours are inserted as given.
 */
#include "app/SvgPlot.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace app {

namespace {

// Margins around the plotting area in pixels: an 800 by 400 plot leaves 560 by 304 for the data.
constexpr double kLeft = 70;
constexpr double kRight = 170;  // room for the legend
constexpr double kTop = 40;
constexpr double kBottom = 56;
constexpr int kTargetTicks = 6;
constexpr const char* kTargetColour = "#2a9d3a";
constexpr const char* kFlagColour = "#d62020";

// A step of 1, 2 or 5 times a power of ten giving about kTargetTicks ticks.
double NiceStep(double span) {
    // A zero, negative or NaN span has no usable logarithm, so it gets a step of 1.
    if (!(span > 0)) return 1;
    const double raw = span / kTargetTicks;
    // Takes the power of ten at or below the raw step, then the first factor that reaches it. A
    // span of 50 gives raw 8.33 and power 1, so the step is 10; a span of 13 gives raw 2.17 and
    // step 5.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (raw <= factor * power) return factor * power;
    }
    return 10 * power;
}

std::string Number(double value) {
    if (std::fabs(value) >= 1000 || value == std::floor(value)) return fmt::format("{:.0f}", value);
    if (std::fabs(value) >= 10) return fmt::format("{:.1f}", value);
    return fmt::format("{:.2g}", value);
}

}  // namespace

const std::string& SeriesColour(size_t index) {
    static const std::array<std::string, 8> kColours = {"#1f6fb4", "#e0701a", "#2a9d3a", "#c4302b",
                                                        "#7e57c2", "#8c564b", "#d6489f", "#5f6b6d"};
    // Wraps round, so the ninth series repeats the first colour.
    return kColours[index % kColours.size()];
}

std::string EscapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // One pass over the input, so the ampersand of an inserted entity is not escaped again. Quotes
    // are covered because the title also lands in an attribute.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string RenderSvgPlot(const PlotDef& plot) {
    // The ranges start inside out so that the first point replaces both ends; if one is still
    // inverted after the loop, it had no data.
    double xMin = std::numeric_limits<double>::max();
    double xMax = std::numeric_limits<double>::lowest();
    double yMin = std::numeric_limits<double>::max();
    double yMax = std::numeric_limits<double>::lowest();
    for (const PlotSeries& series : plot.series) {
        for (const PlotPoint& p : series.points) {
            xMin = std::min(xMin, p.x);
            xMax = std::max(xMax, p.x);
            yMin = std::min(yMin, p.y);
            yMax = std::max(yMax, p.y);
        }
        // Bands widen the y range but not the x range, which comes from the points alone.
        for (const PlotBand& b : series.band) {
            yMin = std::min(yMin, b.low);
            yMax = std::max(yMax, b.high);
        }
    }
    if (xMin > xMax) xMin = 0, xMax = 1;
    if (yMin > yMax) yMin = 0, yMax = 1;
    // Positive data get a zero baseline. The plot's own limits come afterwards and so override it.
    if (yMin > 0) yMin = 0;
    if (plot.yMin) yMin = *plot.yMin;
    if (plot.yMax) yMax = *plot.yMax;
    // A range of zero width would divide by zero in X or Y. A single x of 5 becomes 4 to 6, which
    // centres it.
    if (xMax == xMin) xMin -= 1, xMax += 1;
    if (yMax == yMin) yMax = yMin + 1;
    const double yStep = NiceStep(yMax - yMin);
    // Rounds the top up to a whole step, from 47 to 50 with a step of 10; a limit given by the
    // plot stays exact.
    if (!plot.yMax) yMax = std::ceil(yMax / yStep) * yStep;
    // At least 1, which keeps x ticks on whole numbers.
    const double xStep = std::max(1.0, NiceStep(xMax - xMin));

    const double w = plot.width;
    const double h = plot.height;
    const double plotW = w - kLeft - kRight;
    const double plotH = h - kTop - kBottom;
    const auto X = [&](double x) { return kLeft + (x - xMin) / (xMax - xMin) * plotW; };
    // SVG's y grows downwards, hence the 1 minus: yMin lands on the bottom edge and yMax at kTop.
    const auto Y = [&](double y) { return kTop + (1 - (y - yMin) / (yMax - yMin)) * plotH; };

    std::string svg = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}" role="img" aria-label="{2}">)"
        "\n",
        plot.width, plot.height, EscapeHtml(plot.title));
    svg += fmt::format(R"(<rect x="0" y="0" width="{}" height="{}" fill="#ffffff"/>)"
                       "\n",
                       plot.width, plot.height);
    svg += fmt::format(R"(<text x="{}" y="22" font-size="16" font-weight="bold" font-family="sans-serif">{}</text>)"
                       "\n",
                       kLeft, EscapeHtml(plot.title));
    // Grid and tick labels.
    for (double y = std::ceil(yMin / yStep) * yStep; y <= yMax + 1e-9; y += yStep) {
        const std::string label = plot.yPercent ? fmt::format("{:.0f}%", 100 * y) : Number(y);
        svg += fmt::format(
            R"(<line x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}" stroke="#e3e3e3"/>)"
            R"(<text x="{:.1f}" y="{:.1f}" font-size="12" text-anchor="end" font-family="sans-serif">{}</text>)"
            "\n",
            kLeft, Y(y), kLeft + plotW, Y(y), kLeft - 6, Y(y) + 4, label);
    }
    // Starts at the first multiple of the step in range, 4 for xMin 3 and step 2. The small slack
    // keeps the last tick when repeated adding has overshot slightly.
    for (double x = std::ceil(xMin / xStep) * xStep; x <= xMax + 1e-9; x += xStep) {
        svg += fmt::format(
            R"(<line x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}" stroke="#f0f0f0"/>)"
            R"(<text x="{:.1f}" y="{:.1f}" font-size="12" text-anchor="middle" font-family="sans-serif">{}</text>)"
            "\n",
            X(x), kTop, X(x), kTop + plotH, X(x), kTop + plotH + 18, Number(x));
    }
    // Axes and their labels.
    svg += fmt::format(R"(<line x1="{0:.1f}" y1="{1:.1f}" x2="{2:.1f}" y2="{1:.1f}" stroke="#333"/>)"
                       R"(<line x1="{0:.1f}" y1="{3:.1f}" x2="{0:.1f}" y2="{1:.1f}" stroke="#333"/>)"
                       "\n",
                       kLeft, kTop + plotH, kLeft + plotW, kTop);
    svg += fmt::format(
        R"(<text x="{:.1f}" y="{:.1f}" font-size="13" text-anchor="middle" font-family="sans-serif">{}</text>)"
        "\n",
        kLeft + plotW / 2, h - 14, EscapeHtml(plot.xLabel));
    // The custom raw-string delimiter is needed because the rotate(...) attribute contains a
    // closing parenthesis followed by a quote, which would end a plain raw string.
    svg += fmt::format(
        R"svg(<text x="16" y="{0:.1f}" font-size="13" text-anchor="middle" font-family="sans-serif" transform="rotate(-90 16 {0:.1f})">{1}</text>)svg"
        "\n",
        kTop + plotH / 2, EscapeHtml(plot.yLabel));

    // The target range under everything else.
    if (plot.target) {
        // Clips the range to the visible y values. A range wholly outside them would turn the
        // height negative, which the max with 0 below prevents.
        const double top = Y(std::min(plot.target->high, yMax));
        const double bottom = Y(std::max(plot.target->low, yMin));
        svg += fmt::format(
            R"(<rect x="{0:.1f}" y="{1:.1f}" width="{2:.1f}" height="{3:.1f}" fill="{4}" fill-opacity="0.10"/>)"
            R"(<line x1="{0:.1f}" y1="{1:.1f}" x2="{5:.1f}" y2="{1:.1f}" stroke="{4}" stroke-dasharray="3 3"/>)"
            R"(<line x1="{0:.1f}" y1="{6:.1f}" x2="{5:.1f}" y2="{6:.1f}" stroke="{4}" stroke-dasharray="3 3"/>)"
            "\n",
            kLeft, top, plotW, std::max(0.0, bottom - top), kTargetColour, kLeft + plotW, bottom);
    }
    // Bands under the lines, then the lines with their markers.
    for (const PlotSeries& series : plot.series) {
        if (series.band.size() < 2) continue;
        std::string points;
        for (const PlotBand& b : series.band) points += fmt::format("{:.1f},{:.1f} ", X(b.x), Y(b.high));
        // The lower edge runs backwards so that the outline closes without crossing itself: highs
        // at x 1, 2, 3, then lows at 3, 2, 1.
        for (auto it = series.band.rbegin(); it != series.band.rend(); ++it) {
            points += fmt::format("{:.1f},{:.1f} ", X(it->x), Y(it->low));
        }
        svg += fmt::format(R"(<polygon points="{}" fill="{}" fill-opacity="0.18" stroke="none"/>)"
                           "\n",
                           points, series.colour);
    }
    for (const PlotSeries& series : plot.series) {
        std::string points;
        for (const PlotPoint& p : series.points) points += fmt::format("{:.1f},{:.1f} ", X(p.x), Y(p.y));
        svg += fmt::format(R"(<polyline points="{}" fill="none" stroke="{}" stroke-width="2.5"{}/>)"
                           "\n",
                           points, series.colour, series.dashed ? R"( stroke-dasharray="6 4")" : "");
        // The markers also make a series of one point visible, as its polyline draws nothing.
        for (const PlotPoint& p : series.points) {
            svg += fmt::format(R"(<circle cx="{:.1f}" cy="{:.1f}" r="3" fill="{}"/>)", X(p.x), Y(p.y), series.colour);
        }
        for (const PlotPoint& p : series.flagged) {
            svg += fmt::format(R"(<circle cx="{:.1f}" cy="{:.1f}" r="7" fill="none" stroke="{}" stroke-width="2.5"/>)",
                               X(p.x), Y(p.y), kFlagColour);
        }
        svg += "\n";
    }
    // Legend.
    double legendY = kTop + 8;
    for (const PlotSeries& series : plot.series) {
        const double lx = kLeft + plotW + 16;
        svg +=
            fmt::format(R"(<line x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}" stroke="{}" stroke-width="3"{}/>)"
                        R"(<text x="{:.1f}" y="{:.1f}" font-size="12" font-family="sans-serif">{}</text>)"
                        "\n",
                        lx, legendY, lx + 24, legendY, series.colour, series.dashed ? R"( stroke-dasharray="6 4")" : "",
                        lx + 30, legendY + 4, EscapeHtml(series.name));
        legendY += 20;
    }
    if (plot.target) {
        const double lx = kLeft + plotW + 16;
        svg += fmt::format(R"(<rect x="{:.1f}" y="{:.1f}" width="24" height="10" fill="{}" fill-opacity="0.25"/>)"
                           R"(<text x="{:.1f}" y="{:.1f}" font-size="12" font-family="sans-serif">{}</text>)"
                           "\n",
                           lx, legendY - 5, kTargetColour, lx + 30, legendY + 4, EscapeHtml(plot.target->label));
        // The key for the rings is added only beside a target, one row of 20 pixels below it.
        const bool flagged = std::any_of(plot.series.begin(), plot.series.end(),
                                         [](const PlotSeries& series) { return !series.flagged.empty(); });
        if (flagged) {
            svg += fmt::format(R"(<circle cx="{:.1f}" cy="{:.1f}" r="6" fill="none" stroke="{}" stroke-width="2.5"/>)"
                               R"(<text x="{:.1f}" y="{:.1f}" font-size="12" font-family="sans-serif">outside</text>)"
                               "\n",
                               lx + 12, legendY + 20, kFlagColour, lx + 30, legendY + 24);
        }
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace app
