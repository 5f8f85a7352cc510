/*
 * Draws a warning band in reference coordinates while the store reports a failed commit.
 */
#include "app/UnsavedNotice.h"

#include "platform/engine/Canvas.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/render/Painter.h"

namespace app {

// Both are needed: unsaved changes alone show nothing without a failure message, and a message is
// ignored once the store is saved.
bool UnsavedNotice::isShown() const { return !store_.Saved() && !store_.CommitFailure().empty(); }

void UnsavedNotice::Draw(render::Painter& painter) {
    // y grows upwards, so this is the top edge.
    const engine::Rect band{0, engine::Canvas::kReferenceHeight - 150.0f, engine::Canvas::kReferenceWidth, 150};
    painter.FillRect(band, {0.75f, 0.08f, 0.08f, 0.92f});
    render::TextStyle title{54, engine::Color::White(), engine::TextAnchor::MiddleCenter, false};
    painter.DrawText(kText, {band.x, band.y + 55, band.width, 80}, title);
    render::TextStyle detail{32, {1, 0.9f, 0.9f, 1}, engine::TextAnchor::MiddleCenter, false};
    painter.DrawText("the disk or the data folder refuses the store's writes", {band.x, band.y + 10, band.width, 50},
                     detail);
}

}  // namespace app
