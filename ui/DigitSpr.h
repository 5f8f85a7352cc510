#pragma once
// A number drawn with digit pictures: one copy of the template picture per character,
// 40 units apart, with a decimal point or thousands separators between the digits.
// The pictures are the lucky-draw scene's shared images (LDResCtrl: digit atlas, point
// and separator); without them nothing is drawn.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class DigitSpr : public engine::Component {
public:
    static constexpr float kCharacterStep = 40;
    static constexpr int kDigitsPerGroup = 3;

    engine::Handle<engine::Image> digit;  // the template picture, hidden
    std::vector<engine::Handle<engine::Image>> digitList;

    // The float's default decimal text ("0.39"), left to right.
    void SetNumber(float n);
    // The integer with a separator after every third digit from the right ("1,234").
    void SetNumber(int n);
    void ClearDigitList();

private:
    void Place(const std::shared_ptr<engine::Sprite>& sprite, float x);
    static std::shared_ptr<engine::Sprite> DigitSprite(char c);
    static std::shared_ptr<engine::Sprite> PointSprite();
    static std::shared_ptr<engine::Sprite> DotSprite();
};
