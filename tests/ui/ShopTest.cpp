// The score shop through the real game scene: texture skins bought with the stored
// score, the selected one on the vehicle, and skin assets that cannot be used.
#include <mutex>
#include <string>
#include <vector>

#include "gameplay/GameplayFixture.h"
#include "platform/engine/Console.h"
#include "platform/engine/Image.h"
#include "platform/engine/Material.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextResources.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/Renderer.h"
#include "scenes/MenuPanels.h"
#include "scenes/SceneAssets.h"
#include "ui/ShopManager.h"
#include "ui/SkinData.h"
#include "ui/SkinHolder.h"

namespace {

// The engine's log lines while it lives.
class ConsoleLines {
public:
    ConsoleLines() {
        // The callback keeps a pointer to this object, so the destructor has to unsubscribe before
        // the lines and the mutex are gone.
        id_ = engine::Console::Subscribe([this](const engine::LogMessage& message) {
            // Guards the list in case a message is logged from another thread while the test reads
            // it.
            const std::lock_guard lock(mutex_);
            lines_.push_back(message.text);
        });
    }
    ~ConsoleLines() { engine::Console::Unsubscribe(id_); }
    // Looks for a part of a line, among the lines logged since this object was made.
    bool Has(const std::string& part) {
        const std::lock_guard lock(mutex_);
        for (const std::string& line : lines_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

private:
    int id_ = 0;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Holders are numbered from 1 here, as in their object names, while the shop's list starts at 0.
// Holder 2 is therefore holders[1].
class ShopTest : public GameplayTest {
protected:
    bool Visible(const std::string& name) {
        engine::GameObject* object = engine.Find(name);
        return object && object->activeInHierarchy();
    }
    ShopManager& Shop() { return *ShopManager::GetInstance(); }
    std::string Holder(int index) { return std::string(scenes::kShopHolderName) + " " + std::to_string(index); }
    // Takes the number from 1: SkinOf(2) reads entry 1. A number of 0 or past the end makes at()
    // throw instead of reading outside the list.
    std::string SkinOf(int index) { return Shop().holders.at(static_cast<size_t>(index - 1))->GetSkin()->name; }
    bool Locked(int index) { return Shop().holders.at(static_cast<size_t>(index - 1))->locker->activeSelf(); }
    std::string Money() { return engine.Find(scenes::kShopMoneyTextName)->GetComponent<engine::Text>()->text; }
    // Falls back to the default skin, so a player who has not chosen yet also gets a name.
    std::string Selected() {
        return engine::Prefs::GetString(ShopManager::kSelectedSkinKey, ShopManager::kDefaultSkin);
    }
    // The holder that carries the selection mark.
    std::string Marked() {
        // The mark is moved by giving it a new parent, so the holder is found by comparing that
        // parent with each holder's transform. An empty name means that no holder has it.
        for (size_t i = 0; i < Shop().holders.size(); ++i) {
            if (Shop().selector->transform().parent() == &Shop().holders[i]->transform())
                return Holder(static_cast<int>(i) + 1);
        }
        return "";
    }
};

TEST_F(ShopTest, ASkinIsBoughtWithTheStoredScoreAndDressesTheVehicle) {
    LoadGame();
    Tap(scenes::kShopButtonName);
    ASSERT_TRUE(Visible(scenes::kShopPanelName));
    ASSERT_EQ(Shop().holders.size(), 5u);
    EXPECT_EQ(SkinOf(1), "skin_default") << "the free skin leads, then the cheapest";
    EXPECT_EQ(SkinOf(2), "skin_stripes");
    EXPECT_EQ(Money(), "0");
    EXPECT_EQ(Marked(), Holder(1));
    EXPECT_FALSE(Locked(1));
    for (int i = 2; i <= 5; ++i) EXPECT_TRUE(Locked(i)) << i;
    EXPECT_EQ(Shop().holders[1]->priceText->text, "300");

    // The score starts at 0 with every load of the scene: nothing to buy from the menu.
    ConsoleLines console;
    // The price is 300 and the score 0, so the tap must change neither the lock nor the choice.
    Tap(Holder(2));
    EXPECT_TRUE(console.Has("[SkinHolder] Not enough money to buy this skin"));
    EXPECT_TRUE(Locked(2));
    EXPECT_EQ(Selected(), "skin_default");

    // The score a run has made so far, as a start line's entrance finds it.
    engine::Prefs::SetInt(GameManager::kScoreKey, 500);
    render::Renderer renderer(540, 960);
    const auto before = renderer.Draw(engine).PixelAt(270, 640);
    // The score was written straight to the preferences while the panel was open; closing and
    // opening it makes the panel read the new amount.
    Tap(scenes::kShopCloseButtonName);
    Tap(scenes::kShopButtonName);
    EXPECT_EQ(Money(), "500");
    Tap(Holder(2));
    EXPECT_FALSE(Locked(2));
    // The stored key is the skin's name followed by _unlocked. It is written out so that a change
    // of the format, which would lose purchases, fails here.
    EXPECT_EQ(engine::Prefs::GetInt("skin_stripes_unlocked", 0), 1);
    EXPECT_EQ(Selected(), "skin_stripes");
    EXPECT_EQ(Marked(), Holder(2));
    // 500 less the price of 300 leaves 200, in the stored score and in the text on the panel.
    EXPECT_EQ(engine::Prefs::GetInt(GameManager::kScoreKey, 0), 200);
    EXPECT_EQ(Money(), "200");
    // Compares the texture objects themselves: the material must use the very texture that the
    // skin holds.
    EXPECT_EQ(scenes::Assets().vehicle->mainTexture(), Shop().holders[1]->GetSkin()->skinTexture);
    Tap(scenes::kShopCloseButtonName);
    const auto after = renderer.Draw(engine).PixelAt(270, 640);
    EXPECT_GT(before.g, after.g + 20) << "the red and white stripes tint the vehicle";

    // A bought skin is chosen again for nothing; the choice and the purchase survive a reload.
    Tap(scenes::kShopButtonName);
    Tap(Holder(1));
    EXPECT_EQ(Selected(), "skin_default");
    Tap(Holder(2));
    // Still 200, so neither going back to the free skin nor choosing the bought one again took
    // anything.
    EXPECT_EQ(engine::Prefs::GetInt(GameManager::kScoreKey, 0), 200);
    LoadGame();
    EXPECT_FALSE(Locked(2));
    EXPECT_EQ(Marked(), Holder(2));
    EXPECT_EQ(scenes::Assets().vehicle->mainTexture(), Shop().holders[1]->GetSkin()->skinTexture);
}

TEST_F(ShopTest, TheStartLineEntranceOpensTheShopWhileTheVehicleWaits) {
    LoadGame();
    EXPECT_FALSE(Visible(scenes::kShopStartLineButtonName)) << "the menu has its own entrance";
    // Shows the start line's controls directly, without driving a stage to reach them.
    game().ShowStartButton();
    StepFrames(1);
    Tap(scenes::kShopStartLineButtonName);
    EXPECT_TRUE(Visible(scenes::kShopPanelName));
    Tap(scenes::kShopCloseButtonName);
    EXPECT_FALSE(Visible(scenes::kShopPanelName));
}

TEST_F(ShopTest, AHolderWithoutASkinOnlySaysSo) {
    LoadGame();
    // Built by hand and given no skin, which the shop's own holders have.
    engine::GameObject& object = engine.CreateObject("Empty Holder");
    SkinHolder& holder = object.AddComponent<SkinHolder>();
    ConsoleLines console;
    holder.OnClick();
    holder.SelectSkin();
    // This call logs as well, so it has to come before the console checks: the third message below
    // is its own.
    EXPECT_EQ(holder.GetSkin(), nullptr);
    EXPECT_TRUE(console.Has("[SkinHolder] Trying to buy a null skin."));
    EXPECT_TRUE(console.Has("[SkinHolder] Trying to set a null skin."));
    EXPECT_TRUE(console.Has("[SkinHolder] Trying to get a null skin."));
    EXPECT_EQ(Selected(), "skin_default");
}

TEST(SkinDataTest, UnusableAssetsAreLeftOutNamingTheFileAndTheField) {
    const std::string folder = std::string(SkinData::kFolder);
    // The asset's text, and the part of the log line that must point at its fault.
    struct Case {
        const char* text;
        const char* field;
    };
    // Apart from the first, which is no object at all, the cases have one fault each. Where the
    // price or the flag is at fault the texture is a usable one, so the message cannot come from
    // another field.
    const std::vector<Case> cases = {
        {"[1, 2]", "not a JSON object"},
        {R"({"price": 5})", "\"texture\""},
        {R"({"texture": "skin_default.png", "price": -1})", "\"price\""},
        {R"({"texture": "skin_default.png", "price": 1.5})", "\"price\""},
        {R"({"texture": "skin_default.png", "price": 1, "isPreunlocked": 1})", "\"isPreunlocked\""},
        {R"({"texture": "../art/dot.svg", "price": 1})", "must be a file name"},
        {R"({"texture": "missing.png", "price": 1})", "missing.png"},
        {R"({"texture": "skin_default.json", "price": 1})", "\"texture\""},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so a line logged for an earlier one cannot satisfy the checks.
        ConsoleLines console;
        EXPECT_EQ(SkinData::Parse("bad", c.text, folder), nullptr) << c.text;
        // The file name in the message is built from the name given to Parse, here bad.
        EXPECT_TRUE(console.Has("Skins/bad.json")) << c.text;
        EXPECT_TRUE(console.Has(c.field)) << c.text;
    }
    const auto good = SkinData::Parse("good", R"({"texture": "skin_camo.png", "price": 7})", folder);
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->price, 7);
    // The asset leaves the flag out, which is allowed and means false; a flag that is present must
    // be a boolean, as the case with 1 shows.
    EXPECT_FALSE(good->isPreunlocked);
    EXPECT_EQ(good->skinTexture->width(), 32);
    // The icon is a sprite over the same texture object, not a second image.
    EXPECT_EQ(good->skinIcon->texture, good->skinTexture);
    // A folder that does not exist gives an empty list and no exception.
    EXPECT_TRUE(SkinData::LoadAll("no such folder").empty());
}

}  // namespace
