/*
 * Places world canvases as flat pictures at their objects' projected points and paints their
 * widgets through the ordinary UI drawing. Draw turns canvases into Placed entries using the view
 * WorldRenderer keeps from its last drawing, so the world has to be drawn first. It then gives
 * each entry its own CanvasFit and Painter, while RectOnCanvas supplies the rectangles UiRenderer
 * draws into.
 */
#include "platform/render/WorldWidgetRenderer.h"

#include <algorithm>

#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Widget.h"
#include "platform/engine/WorldCanvas.h"
#include "platform/render/CanvasFit.h"
#include "platform/render/Painter.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/WorldRenderer.h"

namespace render {

using engine::Vector3;

namespace {

// The widget's rectangle in canvas pixels relative to the world canvas's object.
engine::Rect RectOnCanvas(const engine::Widget& widget, const engine::Transform& canvas) {
    // Takes the four corners through world space into the canvas object's space and keeps their
    // bounding box. A widget turned against its canvas gets a larger upright rectangle: 100 by 100
    // turned by 45 degrees becomes about 141 by 141.
    const engine::Rect local = widget.rectTransform()->rect();
    const engine::Transform& at = widget.transform();
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool first = true;
    for (float x : {local.xMin(), local.xMax()}) {
        for (float y : {local.yMin(), local.yMax()}) {
            const Vector3 p = canvas.InverseTransformPoint(at.TransformPoint({x, y, 0}));
            minX = first ? p.x : std::min(minX, p.x);
            maxX = first ? p.x : std::max(maxX, p.x);
            minY = first ? p.y : std::min(minY, p.y);
            maxY = first ? p.y : std::max(maxY, p.y);
            first = false;
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

void WorldWidgetRenderer::Draw(const engine::Engine& engine, const WorldRenderer& world, const Painter::Tools& tools,
                               UiRenderer& ui) {
    drawn_ = 0;
    placed_.clear();
    for (const engine::WorldCanvas* canvas : engine::WorldCanvas::All(engine)) {
        Vector3 pixel;
        float pixelsPerUnit = 0;
        // The negated comparison refuses NaN as well as zero and negative values before the
        // division below.
        if (!(canvas->pixelsPerUnit > 0) || !world.Project(canvas->transform().position(), pixel, pixelsPerUnit))
            continue;
        // Frame pixels per canvas pixel: 50 per unit over 100 per unit gives 0.5, while 1 over 100
        // gives 0.01 and is skipped.
        const float scale = pixelsPerUnit / canvas->pixelsPerUnit;
        if (scale < kMinScale) continue;
        placed_.push_back({canvas, pixel.x, pixel.y, pixel.z, scale});
    }
    // Far first: a larger depth is farther.
    std::stable_sort(placed_.begin(), placed_.end(),
                     [](const Placed& a, const Placed& b) { return a.depth > b.depth; });

    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    world.ViewArea(x0, y0, x1, y1);
    const float centreX = engine::Canvas::kReferenceWidth * 0.5f, centreY = engine::Canvas::kReferenceHeight * 0.5f;
    std::vector<engine::Widget*> widgets;
    for (const Placed& place : placed_) {
        // A fit whose reference centre is the canvas object's place in the frame.
        CanvasFit fit;
        fit.windowWidth = tools.batch.width();
        fit.windowHeight = tools.batch.height();
        fit.scale = place.scale;
        // If centreX were 960, a place.x of 400 at scale 0.5 gives -80, and -80 + 960 * 0.5 is 400
        // again.
        fit.offsetX = place.x - centreX * place.scale;
        fit.offsetY = place.y - centreY * place.scale;
        Painter painter(tools, fit);
        painter.ClipTo({x0, y0, x1, y1});
        if (painter.clip().empty()) continue;
        painter.SetDepthTest(place.depth);
        widgets.clear();
        place.canvas->CollectWidgets(widgets);
        for (const engine::Widget* widget : widgets) {
            if (!widget->rectTransform()) continue;
            engine::Rect area = RectOnCanvas(*widget, place.canvas->transform());
            // Moves object-relative coordinates to the reference centre, which the fit puts on the
            // projected point.
            area.x += centreX;
            area.y += centreY;
            ui.DrawWidget(*widget, painter, area);
        }
        ++drawn_;
    }
}

}  // namespace render
