#pragma once
// Builders shared by the menu panels: a shaded full-screen panel with a framed body and
// a title ribbon, text buttons, round icon buttons with a caption. Controls keep out of
// the strip across the screen where a finger starts play and steers (reference y 540 to
// 660, body y -420 to -300): a drag there must never end as a tap.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"

namespace engine {
class Button;
}

namespace scenes {

// A hidden full-screen panel that keeps the pointer from what lies below, with a
// framed body of `bodySize` and its title; the body is the returned object's child
// "<name>/Body".
engine::GameObject& FramedPanel(engine::GameObject& parent, const std::string& name, const std::string& title,
                                engine::Vector2 bodySize = {920, 1200});
engine::GameObject& PanelBody(engine::GameObject& panel);

// A button in one of the art's styles ("green", "blue", ...), with a centred label.
engine::Button& MenuButton(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                           const std::string& text, const std::string& style = "green",
                           engine::Vector2 size = {520, 160});
// A round button showing the icon sprite `icon`, with a caption below it.
engine::Button& IconButton(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                           const std::string& icon, const std::string& caption, engine::Color plain);

}  // namespace scenes
