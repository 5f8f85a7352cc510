// The lucky-draw scene's pictures and sounds as its games use them: the scratch-card
// themes' icons, the atlases' sprites, and which sounds play over others or replace them.
#include <gtest/gtest.h>

#include <set>

#include "economy/LDResCtrl.h"
#include "economy/LDSoundCtrl.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteAtlas.h"
#include "platform/engine/Texture2D.h"
#include "support/LuckyDrawFixture.h"

namespace {

using LDResCtrlTest = ldtest::LuckyDrawFixture;

TEST_F(LDResCtrlTest, ThemesNameTheirIconsAndTheAtlasesHoldRealPictures) {
    StartServices();
    Open(0);
    const LDResCtrl& res = *LDResCtrl::sInstance;
    struct Case {
        int theme, main;
        std::vector<int> grey;
    };
    for (const Case& c : {Case{0, 1, {6, 15, 16, 21}}, Case{2, 4, {7, 8, 13, 23}}, Case{4, 3, {9, 14, 19, 25}},
                          Case{5, 0, {}}, Case{-1, 0, {}}}) {
        EXPECT_EQ(res.GetThemeMainIcon(c.theme), c.main) << c.theme;
        EXPECT_EQ(res.GetGreyIcon(c.theme), c.grey) << c.theme;
    }
    // Every icon is a region of one texture, painted when first drawn (as the renderer
    // does: it uploads a pending texture first), and no two icons look the same.
    std::set<uint64_t> looks;  // a digest of each icon's pixels
    for (int icon = 1; icon <= 25; ++icon) {
        const auto sprite = LDResCtrl::GetThemeIcon(icon);
        ASSERT_TRUE(sprite) << icon;
        EXPECT_EQ(sprite->name, "cardIcon" + std::to_string(icon));
        ASSERT_TRUE(sprite->texture);
        sprite->texture->UploadPending();
        const auto& texture = *sprite->texture;
        uint64_t look = 1469598103934665603ull;
        for (int y = 0; y < static_cast<int>(sprite->rect.height); y += 8) {
            for (int x = 0; x < static_cast<int>(sprite->rect.width); x += 8) {
                const size_t at = (static_cast<size_t>(sprite->rect.y + y) * texture.width() + sprite->rect.x + x) * 4;
                for (size_t i = 0; i < 4; ++i) look = (look ^ texture.uploadedData()[at + i]) * 1099511628211ull;
            }
        }
        looks.insert(look);
    }
    EXPECT_EQ(looks.size(), 25u);
    EXPECT_FALSE(LDResCtrl::GetThemeIcon(26));
    for (char c : std::string("0123456789.,")) EXPECT_TRUE(res.GetDigit(c)) << c;
    EXPECT_FALSE(res.GetDigit('x'));
    for (int t = 0; t < 5; ++t) EXPECT_TRUE(res.themeAtlas->GetSprite("Card" + std::to_string(t + 1))) << t;
}

TEST_F(LDResCtrlTest, WinSoundsPlayOverTheWheelsSoundsWhichReplaceEachOther) {
    StartServices();
    Open(0);
    LDSoundCtrl& sound = *LDSoundCtrl::sInstance;
    engine::AudioSource& source = *sound.audioSource;
    EXPECT_FLOAT_EQ(source.volume(), 1);
    sound.SpinStart();
    sound.JacketPot();
    EXPECT_EQ(source.clip, sound.spinStart);
    sound.Spin();
    EXPECT_EQ(source.clip, sound.spin) << "the turning replaces the start";
    sound.UnJacketPot();
    sound.SpinStop();
    std::vector<std::pair<std::string, bool>> played;
    for (const auto& record : source.history()) played.emplace_back(record.clipName, record.oneShot);
    EXPECT_EQ(
        played,
        (std::vector<std::pair<std::string, bool>>{
            {"LDSpinStart", false}, {"LDJackpot", true}, {"LDSpin", false}, {"LDWin", true}, {"LDSpinStop", false}}));

    // The sound switch off: the scene's source is silent.
    engine::Prefs::SetInt(LDSoundCtrl::kSoundStateKey, 0);
    Open(1);
    EXPECT_FLOAT_EQ(LDSoundCtrl::sInstance->audioSource->volume(), 0);
}

}  // namespace
