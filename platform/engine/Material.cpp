/*
 * Keeps a material's textures, floats and colours in separate maps, so one name can hold a value
 * of each kind at once. Getters search with find and fall back to a default, so a read never adds
 * an entry that HasProperty would then report.
 */
#include "platform/engine/Material.h"

#include <cmath>

namespace engine {

Material::Material(std::string shaderName_) : shaderName(std::move(shaderName_)) {
    colors_[kMainColor] = Color::White();
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& property) const {
    auto found = textures_.find(property);
    return found == textures_.end() ? nullptr : found->second;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture2D> texture) {
    textures_[property] = std::move(texture);
}

float Material::GetFloat(const std::string& property) const {
    auto found = floats_.find(property);
    return found == floats_.end() ? 0.0f : found->second;
}

void Material::SetFloat(const std::string& property, float value) { floats_[property] = value; }

// Rounds to nearest rather than truncating, halves away from zero: a stored 2.5 reads as 3.
int Material::GetInt(const std::string& property) const { return static_cast<int>(std::lround(GetFloat(property))); }

Color Material::GetColor(const std::string& property) const {
    auto found = colors_.find(property);
    return found == colors_.end() ? Color::White() : found->second;
}

void Material::SetColor(const std::string& property, Color color) { colors_[property] = color; }

// A texture set to null still counts, because its entry stays in the map.
bool Material::HasProperty(const std::string& property) const {
    return textures_.count(property) || floats_.count(property) || colors_.count(property);
}

}  // namespace engine
