/*
 * Turns a number into text, finds a sprite for each character and hands it to Place, which clones
 * the template and records the clone in digitList. Both SetNumber overloads clear the earlier
 * clones first, so a drawing replaces the last one. Sprites are looked up in LDResCtrl's static
 * instance on every call; a missing one leaves a gap and a log line while the other characters are
 * still drawn.
 */
#include "ui/DigitSpr.h"

#include <string>

#include "economy/LDResCtrl.h"
#include "foundation/Log.h"
#include "foundation/NumberFormats.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/SpriteAtlas.h"

void DigitSpr::SetNumber(float n) {
    ClearDigitList();
    const std::string text = foundation::NumberFormats::Shortest(n);
    for (size_t i = 0; i < text.size(); ++i) {
        Place(text[i] == '.' ? PointSprite() : DigitSprite(text[i]), kCharacterStep * static_cast<float>(i));
    }
}

void DigitSpr::SetNumber(int n) {
    ClearDigitList();
    const std::string text = std::to_string(n);
    const int length = static_cast<int>(text.size());
    // The leading character (a digit or the minus sign) does not start a group of its own.
    const int firstDigit = text[0] == '-' ? 1 : 0;
    // Subtracting one keeps a separator from landing before the first digit: 123 gives 2 / 3 = 0,
    // 1234 gives 3 / 3 = 1.
    int separatorsLeft = (length - firstDigit - 1) / kDigitsPerGroup;
    for (int i = length - 1; i >= 1; --i) {
        // Every separator still to come on the left pushes the character one step right: the 4 of
        // 1234 stands at (3 + 1) * 40 = 160.
        const float x = kCharacterStep * static_cast<float>(i + separatorsLeft);
        Place(DigitSprite(text[static_cast<size_t>(i)]), x);
        const int fromRight = length - i;
        if (fromRight % kDigitsPerGroup == 0 && separatorsLeft > 0 && i > firstDigit) {
            Place(DotSprite(), x - kCharacterStep);
            --separatorsLeft;
        }
    }
    Place(DigitSprite(text[0]), 0);
}

void DigitSpr::ClearDigitList() {
    for (const auto& image : digitList) {
        // The handle is empty if the picture was already destroyed elsewhere.
        if (image) gameObject().engine().Destroy(image->gameObject());
    }
    digitList.clear();
}

std::shared_ptr<engine::Sprite> DigitSpr::DigitSprite(char c) {
    const LDResCtrl* res = LDResCtrl::sInstance.get();
    return res && res->digitAtlas ? res->digitAtlas->GetSprite(std::string(1, c)) : nullptr;
}

std::shared_ptr<engine::Sprite> DigitSpr::PointSprite() {
    return LDResCtrl::sInstance ? LDResCtrl::sInstance->pointSpr : nullptr;
}

std::shared_ptr<engine::Sprite> DigitSpr::DotSprite() {
    return LDResCtrl::sInstance ? LDResCtrl::sInstance->dotSpr : nullptr;
}

void DigitSpr::Place(const std::shared_ptr<engine::Sprite>& sprite, float x) {
    if (!digit) {
        Log::printc("DigitSpr: no template picture on ", gameObject().name);
        return;
    }
    if (!sprite) {
        Log::printc("DigitSpr: no picture at ", x, " on ", gameObject().name);
        return;
    }
    engine::GameObject& copy = gameObject().engine().Clone(digit->gameObject(), &transform());
    // The template is inactive, and so is its copy until now.
    copy.SetActive(true);
    auto* image = copy.GetComponent<engine::Image>();
    if (!image) return;
    image->sprite = sprite;
    // Takes the size from the sprite, so the sprite must be set first.
    image->SetNativeSize();
    copy.transform().SetLocalScale({1, 1, 1});
    copy.transform().SetLocalPosition({x, 0, 0});
    digitList.emplace_back(image);
}
