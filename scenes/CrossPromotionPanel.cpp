/*
 * Builds two hidden parts under the slot, the advert and the install dialog, and then gives their
 * pieces to a CrossPromotionWidget on the slot itself. The slot's own active state is left alone,
 * so hiding either part does not switch off the widget.
 */
#include "scenes/CrossPromotionPanel.h"

#include "host/CrossPromotionWidget.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Palette.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/video/VideoPlayer.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneKit.h"

namespace scenes {

namespace {
// The advert pictures are 16:9; the icon keeps that shape.
constexpr float kIconWidth = 352;
// 352 * 9 / 16 = 198, so a change of width needs a matching change here.
constexpr float kIconHeight = 198;
}  // namespace

CrossPromotionWidget& BuildCrossPromotionWidget(engine::GameObject& slot) {
    engine::GameObject& main = Widget(slot, "Main Part", {0, 0}, {500, 300});
    auto& frame = main.AddComponent<engine::Image>();
    frame.color = {0.12f, 0.12f, 0.2f, 0.85f};
    frame.raycastTarget = false;
    Dress(frame, "panel_frame");

    engine::GameObject& icon = Widget(main, kCrossPromotionIconName, {0, 40}, {kIconWidth, kIconHeight});
    auto& picture = icon.AddComponent<engine::RawImage>();
    icon.AddComponent<engine::Button>();
    icon.SetActive(false);

    // The player renders into a texture the icon shows; its sound plays from here.
    engine::GameObject& video = Child(main, "Video Player");
    // No `url` is set and `playOnAwake` stays false, so nothing is opened until one is set and
    // Play is called. The object must also be active for the video to decode.
    auto& player = video.AddComponent<video::VideoPlayer>();
    // On the same object as the player, because that is where the player looks for its sound
    // output.
    video.AddComponent<engine::AudioSource>().SetVolume(0.5f);
    video.SetActive(false);

    auto& name = Ink(Label(main, "Game Name", {0, -88}, {480, 50}, "", 36));
    auto& slogan = Ink(Label(main, "Slogan", {0, -128}, {480, 36}, "", 26));
    // Shown once an advert has arrived, so the slot never shows an empty frame.
    main.SetActive(false);

    // A child of the slot rather than of the main part, so it can show while the advert is hidden.
    engine::GameObject& dialog = Widget(slot, "Verified Dialog", {0, 0}, {520, 300});
    auto& dialogImage = dialog.AddComponent<engine::Image>();
    dialogImage.color = {0.1f, 0.1f, 0.15f, 0.95f};
    auto& verified = Label(dialog, "Verified Text", {0, 50}, {480, 120}, "Thanks for installing!", 40);
    engine::GameObject& ok = Widget(dialog, "Verified OK", {0, -90}, {240, 100});
    auto& okImage = ok.AddComponent<engine::Image>();
    auto& okButton = ok.AddComponent<engine::Button>();
    DressButton(okButton, okImage, "green");
    Label(ok, "Verified OK Text", {0, 0}, {220, 80}, "OK", 44);
    dialog.SetActive(false);

    // Added last, when all the parts exist. The fields are filled only after AddComponent returns,
    // so they are not yet set while the component is being added.
    auto& widget = slot.AddComponent<CrossPromotionWidget>();
    widget.mainPartObj = &main;
    widget.m_Icon = &picture;
    widget.m_VideoPlayer = &player;
    widget.m_InfoText = &name;
    widget.m_SloganText = &slogan;
    widget.m_VerifiedDialog = &dialog;
    widget.m_VerifiedText = &verified;
    return widget;
}

}  // namespace scenes
