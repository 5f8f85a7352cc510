#pragma once
// A line plot written as inline SVG: labelled axes with ticks and grid lines, one
// polyline per series with optional interval band and markers, and a legend. Readable in
// any browser without scripts or network.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct PlotPoint {
    double x = 0;
    double y = 0;
};

struct PlotBand {
    double x = 0;
    double low = 0;
    double high = 0;
};

struct PlotSeries {
    std::string name;
    std::string colour;  // "#rrggbb"
    std::vector<PlotPoint> points;
    std::vector<PlotBand> band;  // shaded between low and high, when given
    bool dashed = false;
    std::vector<PlotPoint> flagged;  // points ringed in red (outside a target band)
};

// A range of y the data should stay in, drawn across the plot between two lines.
struct PlotTarget {
    double low = 0;
    double high = 1;
    std::string label;
};

struct PlotDef {
    std::string title;
    std::string xLabel;
    std::string yLabel;
    std::vector<PlotSeries> series;
    std::optional<double> yMin;  // default: from the data (0 when all are positive)
    std::optional<double> yMax;
    bool yPercent = false;  // tick labels as percentages of 1
    std::optional<PlotTarget> target;
    int width = 760;
    int height = 360;
};

// The plot as one <svg> element.
std::string RenderSvgPlot(const PlotDef& plot);

// Colours of the report's series, in order; one palette for every plot.
const std::string& SeriesColour(size_t index);

// Text made safe inside HTML and SVG.
std::string EscapeHtml(const std::string& text);

}  // namespace app
