/*
 * Builds the shared reward panel, fills the controllers that hand out the scene's pictures and
 * sounds, and draws numbers as rows of digit images. The reward component gets ShowDigits as its
 * showNumber callback. ShowDigits looks its glyphs up through LDResCtrl's shared instance, so
 * digits are visible only while there is one; without it the row is laid out but transparent.
 */
#include <cmath>

#include "economy/LDGetRewardPanel.h"
#include "economy/LDResCtrl.h"
#include "economy/LDSoundCtrl.h"
#include "foundation/NumberFormats.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Text.h"
#include "scenes/LuckyDrawArt.h"
#include "scenes/LuckyDrawPanels.h"
#include "scenes/LuckyDrawSounds.h"
#include "scenes/MenuKit.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneKit.h"

namespace scenes {

using engine::GameObject;

void BuildLuckyDrawResources(GameObject& parent) {
    GameObject& object = parent.engine().CreateObject("LD Resources", &parent.transform());
    const LuckyDrawArt& art = LuckyDrawArt::Get();
    auto& res = object.AddComponent<LDResCtrl>();
    res.digitAtlas = art.digitAtlas;
    res.themeAtlas = art.themeAtlas;
    res.ggkIconAtlas = art.ggkIconAtlas;
    res.dotSpr = art.dotSpr;
    res.pointSpr = art.pointSpr;

    const LuckyDrawSounds& sounds = LuckyDrawSounds::Load();
    // The audio source sits on the same object as the sound controller that points at it, so the
    // two are destroyed together.
    auto& source = object.AddComponent<engine::AudioSource>();
    auto& sound = object.AddComponent<LDSoundCtrl>();
    sound.audioSource = &source;
    sound.jacketPot = sounds.jacketPot;
    sound.unJacketPot = sounds.unJacketPot;
    sound.slot = sounds.slot;
    sound.spin = sounds.spin;
    sound.spinStart = sounds.spinStart;
    sound.spinStop = sounds.spinStop;
    sound.popGGKPanel = sounds.popGGKPanel;
}

void ShowDigits(GameObject& digit, float value) {
    engine::Engine& engine = digit.engine();
    for (engine::Transform* child : digit.transform().children()) engine.Destroy(child->gameObject());
    const LDResCtrl* res = LDResCtrl::sInstance.get();
    const std::string text = foundation::NumberFormats::Shortest(value);
    const float width = static_cast<float>(LuckyDrawArt::kDigitWidth), height = LuckyDrawArt::kDigitHeight;
    // Centre of the first glyph, chosen so that the whole row is centred on the object. Four
    // characters at width 40 give -80 + 20 = -60, so the glyphs stand at -60, -20, 20 and 60.
    const float left = -width * static_cast<float>(text.size()) / 2 + width / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        GameObject& glyph =
            Widget(digit, std::string("Digit ") + text[i], {left + width * static_cast<float>(i), 0}, {width, height});
        auto& image = glyph.AddComponent<engine::Image>();
        image.raycastTarget = false;
        image.sprite = res ? res->GetDigit(text[i]) : nullptr;
        // An image with no sprite would show as a plain coloured box, as the scene's bars do.
        // Clearing it leaves a gap of one glyph and keeps the other characters in place.
        if (!image.sprite) image.color = engine::Color::Clear();
    }
}

// The component goes on the holder, which stays active, and not on the panel, which FramedPanel
// leaves inactive. Showing the panel is then a matter of activating mainObj.
LDGetRewardPanel& BuildLuckyDrawRewardPanel(GameObject& parent) {
    GameObject& holder = parent.engine().CreateObject("LD Reward", &parent.transform());
    Stretch(holder);
    GameObject& panel = FramedPanel(holder, kLuckyDrawRewardPanelName, "You won!", {820, 900});
    GameObject& body = PanelBody(panel);
    auto& reward = holder.AddComponent<LDGetRewardPanel>();
    reward.mainObj = &panel;
    reward.mainAni = &TriggerAnimator(panel, {LDGetRewardPanel::kShowState});

    const LuckyDrawArt& art = LuckyDrawArt::Get();
    // Makes one reward row, an icon with a number beside it, and stores the number's object in
    // `digit` for ShowDigits to fill. Both rows take the same spot on the body and start hidden,
    // so they would overlap if shown together.
    auto part = [&](const std::string& name, const std::string& icon, const std::shared_ptr<engine::Sprite>& fallback,
                    engine::Handle<GameObject>& digit) -> GameObject& {
        GameObject& object = Widget(body, name, {0, 120}, {700, 200});
        GameObject& iconObject = Widget(object, name + " Icon", {-260, 0}, {150, 150});
        auto& image = iconObject.AddComponent<engine::Image>();
        image.raycastTarget = false;
        // The drawn picture stands in when Dress finds no art under the icon's name.
        if (!Dress(image, icon)) image.sprite = fallback;
        GameObject& number = Widget(object, name + " Digits", {60, 0}, {440, LuckyDrawArt::kDigitHeight});
        digit = &number;
        // ShowDigits lays glyphs out 40 apart, and this scale makes that 64 on the panel. The
        // icon's right edge is at -185 and the number's centre at 60, so seven characters (from
        // -164) clear the icon and eight (from -196) run into it.
        number.transform().SetLocalScale({1.6f, 1.6f, 1});
        object.SetActive(false);
        return object;
    };
    reward.moneyPart = &part("LD Reward Cash", "icon_cash", art.cashIcon, reward.moneyDigit);
    reward.coinPart = &part("LD Reward Coins", "icon_coin", art.coinIcon, reward.coinDigit);
    reward.statusText = &Label(body, "LD Reward Status", {0, -80}, {700, 140}, LDGetRewardPanel::kCreditingText, 52);
    reward.okBtn = &MenuButton(body, kLuckyDrawRewardOkName, {0, -300}, "OK");
    reward.showNumber = &ShowDigits;
    return reward;
}

}  // namespace scenes
