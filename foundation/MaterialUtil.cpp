/*
 * Switches a material between opaque, cutout and blended drawing, and copies or frees textures
 * with control over whether pixel data stays in CPU memory. The functions keep no state between
 * calls. Readability decides the path: a readable texture is copied from its raw data and can be
 * shrunk before it is destroyed, while an unreadable one is copied by drawing it and reading the
 * result back.
 */
#include "foundation/MaterialUtil.h"

#include <stdexcept>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/engine/Material.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Texture2D.h"

namespace foundation {

namespace {
constexpr const char* kAlphaTest = "_ALPHATEST_ON";
constexpr const char* kAlphaBlend = "_ALPHABLEND_ON";
constexpr const char* kAlphaPremultiply = "_ALPHAPREMULTIPLY_ON";

}  // namespace

void MaterialUtil::SetMaterialRenderingMode(engine::Material& material, RenderingMode mode) {
    struct Setting {
        int queue, src, dst, zWrite;
        const char* on;
        const char* off[3];
    };
    // Rows are indexed by the RenderingMode value, so their order must follow the enum. Each row
    // names all three keywords, split between on and off, so no keyword of the previous mode
    // survives a switch. With source alpha 0.25, Fade gives 0.25 of the source plus 0.75 of the
    // background; Transparent adds the source at full strength, which suits colours already
    // multiplied by alpha.
    static constexpr Setting kSettings[] = {
        {-1, kBlendOne, kBlendZero, 1, nullptr, {kAlphaTest, kAlphaBlend, kAlphaPremultiply}},
        {kCutoutQueue, kBlendOne, kBlendZero, 1, kAlphaTest, {kAlphaBlend, kAlphaPremultiply, nullptr}},
        {kTransparentQueue,
         kBlendSrcAlpha,
         kBlendOneMinusSrcAlpha,
         0,
         kAlphaBlend,
         {kAlphaTest, kAlphaPremultiply, nullptr}},
        {kTransparentQueue,
         kBlendOne,
         kBlendOneMinusSrcAlpha,
         0,
         kAlphaPremultiply,
         {kAlphaTest, kAlphaBlend, nullptr}},
    };
    const auto index = static_cast<size_t>(mode);
    // The unsigned cast turns a negative mode into a huge index, so this one test rejects both
    // ends before the material is touched.
    if (index >= std::size(kSettings)) {
        engine::Console::Error("SetMaterialRenderingMode: unknown mode " + std::to_string(index));
        return;
    }
    const Setting& setting = kSettings[index];
    material.renderQueue = setting.queue;
    material.SetInt("_SrcBlend", setting.src);
    material.SetInt("_DstBlend", setting.dst);
    material.SetInt("_ZWrite", setting.zWrite);
    if (setting.on) material.EnableKeyword(setting.on);
    for (const char* keyword : setting.off) {
        if (keyword) material.DisableKeyword(keyword);
    }
}

void MaterialUtil::DestroyTexture(engine::Texture2D& texture, bool readable) {
    if (readable) DoReleaseTextureData(texture, readable);
    texture.Destroy();
}

void MaterialUtil::DoReleaseTextureData(engine::Texture2D& texture, bool readable) {
    // Widened before multiplying, since the product of two large sides may not fit an int.
    if (!readable || static_cast<long long>(texture.width()) * texture.height() <= 1) return;
    // One pixel in a one-byte format needs exactly the single byte loaded next.
    texture.Reinitialize(1, 1, engine::TextureFormat::Alpha8, false);
    texture.LoadRawTextureData({0});
    texture.Apply(false, true);
}

std::shared_ptr<engine::Texture2D> MaterialUtil::CopyTexture(const engine::Texture2D& texture, bool dstReadable) {
    if (!texture.isReadable()) {
        engine::Console::Error("CopyTexture: texture \"" + texture.name + "\" is not readable");
        return nullptr;
    }
    auto copy = std::make_shared<engine::Texture2D>(texture.width(), texture.height(), texture.format(), false, true);
    copy->name = texture.name;
    copy->LoadRawTextureData(texture.GetRawTextureData());
    // The second flag asks for the CPU data to be dropped, hence the negation of dstReadable.
    copy->Apply(true, !dstReadable);
    return copy;
}

std::shared_ptr<engine::Texture2D> MaterialUtil::CopyNonReadableTexture(const engine::Texture2D& texture, bool hasAlpha,
                                                                        bool dstReadable) {
    engine::RenderTexture target(texture.width(), texture.height());
    target.Blit(texture);
    auto copy = std::make_shared<engine::Texture2D>(
        texture.width(), texture.height(), hasAlpha ? engine::TextureFormat::RGBA32 : engine::TextureFormat::RGB24);
    copy->name = texture.name;
    target.ReadPixels(*copy);
    copy->Apply(true, !dstReadable);
    return copy;
}

}  // namespace foundation
