#pragma once
// The interface art as the scene data uses it: sprites by name from the shared atlas
// (data/art, loaded at start; docs/graphics-and-sound.md lists the names), and buttons
// and images dressed in them. Without the art loaded (some tests) everything keeps its plain colour.
#include <memory>
#include <string>

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

namespace scenes {

// Null when the art is not loaded or has no sprite of that name.
std::shared_ptr<engine::Sprite> Art(const std::string& name);

// The image shows the sprite untinted; false (image unchanged) without it.
bool Dress(engine::Image& image, const std::string& spriteName);

// A button in a style of data/art ("green", "blue", "orange", "grey", "red", "round"):
// its image shows "button_<style>", pressed "button_<style>_pressed".
void DressButton(engine::Button& button, engine::Image& image, const std::string& style);

}  // namespace scenes
