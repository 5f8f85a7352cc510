#include "platform/hostapp/HostToastOverlay.h"

#include "platform/engine/Canvas.h"
#include "platform/hostapp/HostUtilities.h"
#include "platform/render/Painter.h"

namespace hostapp {

bool HostToastOverlay::isShown() const { return !utilities_.toastText().empty(); }

void HostToastOverlay::Draw(render::Painter& painter) {
    const float width = 900;
    const engine::Rect pill{(engine::Canvas::kReferenceWidth - width) / 2, 260, width, 110};
    painter.FillRect(pill, {0.12f, 0.12f, 0.14f, 0.88f});
    render::TextStyle style{40, engine::Color::White(), engine::TextAnchor::MiddleCenter, false};
    painter.DrawText(utilities_.toastText(), {pill.x + 20, pill.y, pill.width - 40, pill.height}, style);
}

}  // namespace hostapp
