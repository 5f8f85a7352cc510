/*
 * Walks the widgets of every canvas in draw order and issues one painter call for each that has
 * something to show. Draw sets up the clip for a widget from its ancestors, then DrawWidget picks
 * the image, raw image or text method by the widget's dynamic type. Images take the longest path:
 * control state settles the tint and sprite first, then a mask, a texture or a plain colour is
 * chosen, upright or turned. The drawing methods add to the counters that Draw zeroes at its
 * start.
 */
#include "platform/render/UiRenderer.h"

#include <cmath>

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Material.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Text.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Toggle.h"
#include "platform/render/FillMask.h"
#include "platform/render/Painter.h"

namespace render {

using engine::Color;
using engine::Rect;

namespace {

// A pressed button's image: its pressed sprite, or the normal one drawn darker.
bool Pressed(const engine::GameObject& object) {
    // The Button test matters to DrawImage, which uses the object's button without a null check
    // once this returns true.
    const engine::PointerInput* input = engine::PointerInput::Current();
    return input && object.GetComponent<engine::Button>() && input->IsPressed(object);
}

// An object with neither a button nor a toggle counts as interactable, so plain images keep their
// full colour.
bool Interactable(const engine::GameObject& object) {
    if (const auto* button = object.GetComponent<engine::Button>(); button && !button->interactable) return false;
    if (const auto* toggle = object.GetComponent<engine::Toggle>(); toggle && !toggle->interactable) return false;
    return true;
}

}  // namespace

// Three corners are enough, as the fourth is origin + uAxis + vAxis. A 100 x 40 rectangle pivoted
// at its centre, placed at (200, 300) and turned 90 degrees counterclockwise, gives origin (220,
// 250), uAxis (0, 100) and vAxis (-40, 0).
std::optional<UiRenderer::Corners> UiRenderer::TurnedCorners(const engine::Widget& widget) {
    const engine::RectTransform* rect = widget.rectTransform();
    if (!rect) return std::nullopt;
    const Rect local = rect->rect();
    const engine::Vector3 o = widget.transform().TransformPoint({local.xMin(), local.yMin(), 0});
    const engine::Vector3 u = widget.transform().TransformPoint({local.xMax(), local.yMin(), 0});
    const engine::Vector3 v = widget.transform().TransformPoint({local.xMin(), local.yMax(), 0});
    const engine::Vector2 uAxis{u.x - o.x, u.y - o.y}, vAxis{v.x - o.x, v.y - o.y};
    // Upright within a hundredth of a pixel: the plain path draws it.
    if (std::abs(uAxis.y) < 0.01f && std::abs(vAxis.x) < 0.01f && uAxis.x > 0 && vAxis.y > 0) return std::nullopt;
    // The sign tests above send half turns and mirrored widgets here too: their edges lie along
    // the axes but run backwards, which an upright rectangle can't express.
    return Corners{{o.x, o.y}, uAxis, vAxis};
}

void UiRenderer::Draw(const engine::Engine& engine, Painter& painter) {
    stats_ = {};
    widgets_ = engine::Canvas::WidgetsInDrawOrder(engine);
    for (const engine::Widget* widget : widgets_) {
        if (!widget->rectTransform()) continue;
        // Each widget starts from an open clip, otherwise the scroll view of the one before would
        // still cut it.
        painter.ResetClip();
        if (!ClipToScrollViews(*widget, painter)) continue;
        DrawWidget(*widget, painter, widget->rectTransform()->worldRect());
    }
    // Leaves the painter unclipped for whatever is drawn after the interface.
    painter.ResetClip();
}

// Sets no clip itself, so the painter's current one applies. Widgets of other types draw nothing.
void UiRenderer::DrawWidget(const engine::Widget& widget, Painter& painter, const Rect& area) {
    if (const auto* image = dynamic_cast<const engine::Image*>(&widget)) {
        DrawImage(*image, painter, area);
    } else if (const auto* raw = dynamic_cast<const engine::RawImage*>(&widget)) {
        DrawRawImage(*raw, painter, area);
    } else if (const auto* text = dynamic_cast<const engine::Text*>(&widget)) {
        DrawText(*text, painter, area);
    }
}

bool UiRenderer::ClipToScrollViews(const engine::Widget& widget, Painter& painter) {
    // Starts at the parent, so a mask or scroll view doesn't clip a widget on its own object.
    for (const engine::Transform* at = widget.transform().parent(); at; at = at->parent()) {
        const engine::RectTransform* window = nullptr;
        // An enabled scroll view takes precedence over a mask on the same object; a disabled one
        // lets the mask apply.
        if (const auto* view = at->gameObject().GetComponent<engine::ScrollRect>();
            view && view->isActiveAndEnabled()) {
            window = view->rectTransform();
        } else if (const auto* mask = at->gameObject().GetComponent<engine::RectMask>();
                   mask && mask->isActiveAndEnabled()) {
            window = at->gameObject().GetComponent<engine::RectTransform>();
        }
        if (window) painter.ClipTo(painter.ToPixels(window->worldRect()));
    }
    return !painter.clip().empty();
}

void UiRenderer::DrawImage(const engine::Image& image, Painter& painter, const Rect& area) {
    Color tint = image.color;
    if (!Interactable(image.gameObject())) {
        // Opaque white becomes (0.78, 0.78, 0.78, 0.5). This scales the image's own colour, so an
        // already translucent image fades further.
        tint = {tint.r * kDisabledShade, tint.g * kDisabledShade, tint.b * kDisabledShade, tint.a * kDisabledAlpha};
    }
    const engine::Sprite* sprite = image.sprite.get();
    if (Pressed(image.gameObject())) {
        const auto* button = image.gameObject().GetComponent<engine::Button>();
        if (button->pressedSprite) {
            sprite = button->pressedSprite.get();
        } else {
            tint = {tint.r * kPressedShade, tint.g * kPressedShade, tint.b * kPressedShade, tint.a};
        }
    }
    // Tested after the state tints and before counting, so an invisible image isn't in the stats.
    // Written as a negation so that a NaN alpha is rejected as well.
    if (!(tint.a > 0)) return;
    // The mask replaces the sprite altogether but keeps the disabled or pressed tint. Without a
    // usable mask texture the image falls through to the ordinary drawing below.
    if (image.material && image.material->shaderName == engine::Material::kAlphaMaskShader) {
        const auto texture = image.material->mainTexture();
        if (texture && texture->hasPendingUpload()) texture->UploadPending();
        const TextureCache::Texture* mask = texture ? painter.textures().Get(*texture) : nullptr;
        if (mask) {
            ++stats_.widgets;
            painter.DrawMaskedFill(*mask, area, tint);
            return;
        }
    }
    const FillMask mask = FillMask::Of(image);
    // Points into the local above, so it's valid only during this call; null means the whole image
    // is drawn.
    const FillMask* filled = image.type == engine::Image::Type::Filled ? &mask : nullptr;
    ++stats_.widgets;

    // Art kept on disk is read when it is first drawn.
    if (sprite && sprite->texture && sprite->texture->hasPendingUpload()) sprite->texture->UploadPending();
    const TextureCache::Texture* pixels =
        sprite && sprite->texture ? painter.textures().Get(*sprite->texture) : nullptr;
    if (pixels) {
        const float width = static_cast<float>(pixels->width), height = static_cast<float>(pixels->height);
        // Sprite rectangles are in texture pixels and the painter takes fractions: x 64, y 0, 32 x
        // 32 in a 128 x 64 texture becomes (0.5, 0, 0.25, 0.5).
        const Rect uv{sprite->rect.x / width, sprite->rect.y / height, sprite->rect.width / width,
                      sprite->rect.height / height};
        // The quad calls take no fill mask, so a filled image goes through the upright path with
        // its area.
        if (const auto turned = TurnedCorners(image); turned && !filled) {
            painter.DrawTextureQuad(*pixels, uv, turned->origin, turned->uAxis, turned->vAxis, tint);
            return;
        }
        painter.DrawTexture(*pixels, uv, area, tint, filled);
        return;
    }
    // No picture is available here, so the tint alone fills the shape, with the same choice
    // between turned and upright.
    if (const auto turned = filled ? std::nullopt : TurnedCorners(image)) {
        painter.FillQuad(turned->origin, turned->uAxis, turned->vAxis, tint);
        return;
    }
    painter.FillRect(area, tint, filled);
}

// Unlike DrawImage, this ignores button and toggle state and draws in the upright area whatever
// the rotation. The texture part comes straight from uvRect, already in fractions.
void UiRenderer::DrawRawImage(const engine::RawImage& image, Painter& painter, const Rect& area) {
    if (!(image.color.a > 0)) return;
    ++stats_.widgets;
    const TextureCache::Texture* pixels = image.texture ? painter.textures().Get(*image.texture) : nullptr;
    if (pixels) {
        painter.DrawTexture(*pixels, image.uvRect, area, image.color);
    } else {
        painter.FillRect(area, image.color);
    }
}

void UiRenderer::DrawText(const engine::Text& text, Painter& painter, const Rect& area) {
    if (text.text.empty() || !(text.color.a > 0)) return;
    ++stats_.widgets;
    TextStyle style;
    style.fontSize = text.fontSize;
    style.color = text.color;
    style.alignment = text.alignment;
    style.outline = text.outlineColor;
    style.outlineWidth = text.outlineWidth;
    style.shadow = text.shadowColor;
    style.shadowOffset = text.shadowOffset;
    // A text that fails to draw is still in the widget count, so missingFont is a subset of it.
    if (!painter.DrawText(text.text, area, style)) ++stats_.missingFont;
}

}  // namespace render
