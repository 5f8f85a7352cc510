#pragma once
// How a surface is drawn: a shader name, a main colour, named textures, shader keywords
// and named float and colour properties. Materials are shared by the renderers and
// widgets that hold them; copy one (the copy constructor) to change it for one user.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/MathTypes.h"

namespace engine {

class Texture2D;

class Material {
public:
    static constexpr const char* kMainTexture = "_MainTex";
    static constexpr const char* kMainColor = "_Color";
    // An Image drawn with this shader shows its colour only where the material's main
    // texture is opaque, as much as the texel's alpha says (a cover rubbed away).
    static constexpr const char* kAlphaMaskShader = "UI/AlphaMask";

    explicit Material(std::string shaderName = "Standard");

    std::string name;
    std::string shaderName;
    int renderQueue = -1;  // -1: the shader's own

    Color color() const { return GetColor(kMainColor); }
    void SetColor(Color color) { SetColor(kMainColor, color); }
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture(kMainTexture, std::move(texture)); }

    // Unset properties read as 0, white and no texture.
    std::shared_ptr<Texture2D> GetTexture(const std::string& property) const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture2D> texture);
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value);
    // Integers are stored as floats, as shaders read them.
    int GetInt(const std::string& property) const;
    void SetInt(const std::string& property, int value) { SetFloat(property, static_cast<float>(value)); }
    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, Color color);
    bool HasProperty(const std::string& property) const;

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }
    const std::set<std::string>& enabledKeywords() const { return keywords_; }

private:
    std::map<std::string, std::shared_ptr<Texture2D>> textures_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::set<std::string> keywords_;
};

}  // namespace engine
