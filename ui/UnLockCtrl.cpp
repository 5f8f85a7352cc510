/*
 * Presents a new power-up as a model or a new skin as a picture, switching between two parts of
 * one panel. UnlockItem and UnlockSkin each remove the previous model before showing their own
 * content, and OnCloseView removes it too, then hides the panel and resumes the game through
 * MenuFlow. At most one model, held in fakeItemObj, exists at a time.
 */
#include "ui/UnLockCtrl.h"

#include <functional>

#include "gameplay/SoundManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "ui/MenuFlow.h"

namespace {
// The layer is set object by object, so the whole tree below the copy has to be walked.
void SetLayerDeep(engine::GameObject& object, int layer) {
    object.layer = layer;
    for (engine::Transform* child : object.transform().children()) SetLayerDeep(child->gameObject(), layer);
}

void PlayUnlockSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayUnlock();
}
}  // namespace

void UnLockCtrl::BindButtons() {
    const engine::Handle<UnLockCtrl> self(this);
    if (closeBtn)
        closeBtn->onClick.AddListener([self] {
            if (self) self->OnCloseView();
        });
}

void UnLockCtrl::UnlockItem(int itemID) {
    if (lockText) lockText->text = kItemText;
    if (itemPart) itemPart->SetActive(true);
    if (skinPart) skinPart->SetActive(false);
    // Recorded before the checks below, so the id is kept even when there is no model to show.
    lastUnlockItemID = itemID;
    PlayUnlockSound();
    DestroyModel();
    // Ids count from 1 and the list from 0: item 1 uses entry 0, and 0 or an id past the end shows
    // no model.
    if (itemID < 1 || itemID > static_cast<int>(UnlockItemObjList.size()) || !modelRoot) return;
    const engine::Template& model = UnlockItemObjList[static_cast<size_t>(itemID - 1)];
    if (!model.valid()) return;
    engine::GameObject& copy = gameObject().engine().Instantiate(model, &modelRoot->transform());
    copy.transform().SetLocalPosition({0, 0, 0});
    copy.transform().SetLocalScale({1, 1, 1});
    SetLayerDeep(copy, kModelLayer);
    fakeItemObj = &copy;
}

void UnLockCtrl::UnlockSkin(int skinID) {
    PlayUnlockSound();
    if (lockText) lockText->text = kSkinText;
    if (itemPart) itemPart->SetActive(false);
    if (skinPart) skinPart->SetActive(true);
    DestroyModel();
    if (!skinImage) return;
    // The two lists are offset differently: pictures start at skin 1, colours at skin 0, so skin 3
    // takes skinSprList[2] and skinColors[3].
    if (skinID >= 1 && skinID <= static_cast<int>(skinSprList.size()) && skinSprList[static_cast<size_t>(skinID - 1)]) {
        skinImage->sprite = skinSprList[static_cast<size_t>(skinID - 1)];
    }
    if (skinID >= 0 && skinID < static_cast<int>(skinColors.size()))
        skinImage->color = skinColors[static_cast<size_t>(skinID)];
}

void UnLockCtrl::OnCloseView() {
    DestroyModel();
    gameObject().SetActive(false);
    if (MenuFlow::current) MenuFlow::current->RecoverGame();
}

void UnLockCtrl::DestroyModel() {
    if (fakeItemObj) gameObject().engine().Destroy(*fakeItemObj);
    // Clearing the handle makes a repeated call harmless when no new model was made in between.
    fakeItemObj = nullptr;
}
