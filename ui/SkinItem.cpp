/*
 * Keeps the unlock rules of the colour skins in Prefs and draws one cell from them. The static
 * methods answer for any id and are shared with SkinPanel; SetSkinIdx binds a cell to an id and
 * rereads lock and choice, so calling it again with the same id refreshes the cell.
 */
#include "ui/SkinItem.h"

#include <algorithm>
#include <string>

#include "foundation/MessageCtrl.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "ui/MenuFlow.h"
#include "ui/SkinPanel.h"

bool SkinItem::IsUnlockSkin(int id) {
    return id == 0 || engine::Prefs::GetInt(kUnlockKeyPrefix + std::to_string(id), 0) == 1;
}

void SkinItem::UnlockSkin(int id) {
    // Skin 0 needs no record, and ids beyond the total are ignored.
    if (id < 1 || id > skinTotalAmount) return;
    engine::Prefs::SetInt(kUnlockKeyPrefix + std::to_string(id), 1);
}

bool SkinItem::IsChooseSkin(int id) { return engine::Prefs::GetInt(kSelectKey, 0) == id; }

int SkinItem::GetUnlockSkinID() {
    std::vector<int> locked;
    for (int id = 1; id <= skinTotalAmount; ++id) {
        if (!IsUnlockSkin(id)) locked.push_back(id);
    }
    if (locked.empty()) return -1;
    // The draw is over positions in the list, not ids: with 2 and 5 locked, index 0 gives 2 and
    // index 1 gives 5.
    return locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
}

void SkinItem::BindButtons() {
    const engine::Handle<SkinItem> self(this);
    if (greyBtn)
        greyBtn->onClick.AddListener([self] {
            if (self) self->OnClickLocked();
        });
    if (useBtn)
        useBtn->onClick.AddListener([self] {
            if (self) self->OnClickUse();
        });
}

void SkinItem::SetSkinIdx(int id) {
    // An id is valid if either list covers it: with no pictures and six colours, 5 is kept and 6
    // falls back to skin 0.
    const size_t icons = std::max(iconSprs.size(), iconColors.size());
    if (id < 0 || static_cast<size_t>(id) >= icons) id = 0;
    skinID = id;
    if (iconImage) {
        const auto index = static_cast<size_t>(id);
        if (index < iconSprs.size() && iconSprs[index]) iconImage->sprite = iconSprs[index];
        if (index < iconColors.size()) iconImage->color = iconColors[index];
    }
    if (greyBtn) greyBtn->gameObject().SetActive(!IsUnlockSkin(id));
    if (selObj) selObj->SetActive(IsChooseSkin(id));
}

void SkinItem::OnClickLocked() { MessageCtrl::ShowMessage(kLockedToast); }

void SkinItem::OnClickUse() {
    if (!IsUnlockSkin(skinID)) return;
    // The choice is passed on first, since the panel's refresh makes each cell read kSelectKey
    // again.
    if (MenuFlow::current) MenuFlow::current->UpdatePlayerSkin(skinID);
    if (parentPanel) parentPanel->OnUseSkin();
}
