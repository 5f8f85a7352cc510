#pragma once
// The score shop: texture skins for the vehicle, bought with the stored score. On
// creation it loads every skin asset of the "Skins" folder, gives each a holder in the
// shop's grid and puts the selected skin's texture on the vehicle.
#include <memory>
#include <string>
#include <vector>

#include "foundation/MonoSingletonManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"

namespace engine {
class GameObject;
class Material;
class Text;
}  // namespace engine

class SkinData;
class SkinHolder;

class ShopManager : public MonoSingletonManager<ShopManager> {
public:
    static constexpr const char* kSelectedSkinKey = "selected_skin";
    static constexpr const char* kDefaultSkin = "skin_default";

    engine::Template holder;                       // one holder (a SkinHolder) per skin
    engine::Handle<engine::GameObject> selector;   // the mark on the selected holder
    engine::Handle<engine::GameObject> skinPanel;  // the holders' parent
    engine::Handle<engine::GameObject> shopPanel;  // what the entrances open
    std::shared_ptr<engine::Material> playerMat;
    engine::Handle<engine::Text> shopMoneyText;
    std::vector<std::shared_ptr<SkinData>> skins;
    std::vector<engine::Handle<SkinHolder>> holders;

    void Awake() override;
    // Texture on the vehicle, the mark on the holder, the name stored.
    void SelectSkin(SkinHolder& holder);
    static bool IsSelected(const SkinData& skin);
    // The stored score.
    void UpdateMoneyText();
    // The entrances: the panel with the score as it is now.
    void ShowShop();
    void HideShop();
};
